#pragma once

#include "base/actiontable.h"
#include "base/command.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QObject>

#include <functional>

class QAction;

// The program's commands as actions, one per row of the action table. An area binds the handler
// of a name once; the menu item, the key, the toolbar button and the tray row that name it all
// trigger that one action. Captions follow the interface language.
class ActionRegistry final : public QObject
{
    Q_OBJECT
public:
    explicit ActionRegistry(const ActionTable &table, QObject *parent = nullptr);
    ~ActionRegistry() override;

    const ActionTable &table() const { return m_table; }

    // The action of a row; null when there is none.
    QAction *action(Action::Owner owner, const QString &name) const;
    // The menu bar's action of that name, else the first owner's that has one.
    QAction *action(const QString &name) const;

    // Binds what a command does. A row that repeats another command triggers that one instead.
    void on(const char *name, std::function<void()> handler);
    void onToggled(const char *name, std::function<void(bool checked)> handler);
    // Runs the named command as its menu item would; false when there is no such action.
    bool trigger(const QString &name);
    // The handle of a command of another area; asked for once, when the asking area binds.
    Command command(const char *name);
    Command command(CommandName name) { return command(name.name); }
    // Shows the state of a switch on its action and every row that repeats it.
    void setChecked(const char *name, bool checked);

    // Captions and tooltips in the language (Language::pick).
    void retranslate(int language);

    // The commands no handler was bound to, neither directly nor through the row they repeat:
    // a menu item or button among them would do nothing.
    QStringList unboundNames() const;
    // The commands handed out by command() that have no row or no handler, once every area
    // has bound.
    QStringList unservedCommands() const;

private:
    const ActionTable &m_table;
    QHash<QString, QAction *> m_actions; // by owner and name
    QSet<QAction *> m_bound;
    QStringList m_requested;
};
