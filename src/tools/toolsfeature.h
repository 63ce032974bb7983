#pragma once

#include "base/actiontable.h"
#include "base/feature.h"
#include "base/command.h"
#include "tools/softlist.h"

#include <QObject>
#include <QPointer>

#include <span>

class ToolsEditor;
class FileDialogs;
class Language;
class PageSet;
class Prompter;
class QAction;
class QUrl;
class QWidget;
class ShellRunner;

// The user's external tools: Tools > 用户自定制工具 and the toolbar's "tools" drop-down list
// them from the tools file (reload), each item keeping the path it runs; the tools dialog edits
// the file.
class ToolsFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    struct Inputs
    {
        Language &language;
        Prompter &prompter;
        FileDialogs &dialogs;
        ShellRunner &runner;
        PageSet &pages;
        QString appPath;
        // The dialogs' owner.
        QWidget *window = nullptr;

        // The parts the program builds the area from.
        static Inputs from(const Ground &ground);
    };

    explicit ToolsFeature(Inputs inputs, QObject *parent = nullptr);
    ~ToolsFeature() override;

    static std::span<const Action::Row> rows();
    QString listPath() const;

    void bind(ActionRegistry &actions) override;
    // Lists the tools in both menus.
    void load() override;

    // Rebuilds the tool items of the Tools menu and the toolbar's drop-down from the file.
    void reload();
    // The tools as the menus offer them.
    QList<SoftList::Tool> tools() const { return m_tools; }
    // Starts a tool; says so when it cannot be started.
    void run(const SoftList::Tool &tool);
    // The tools dialog, modal over the window; a second call raises the open one.
    void showDialog();
    ToolsEditor *dialog() const;

private:
    QAction *makeItem(QObject *parent, const QString &name, const QString &text,
                      const SoftList::Tool &tool);
    void openPage(const QUrl &url);

    Inputs m_in;
    ActionRegistry *m_actions = nullptr;
    // The main toolbar's drop-down that lists the tools too.
    Command m_toolsButton;
    QList<SoftList::Tool> m_tools;
    QList<QPointer<QAction>> m_items;
    QPointer<ToolsEditor> m_dialog;
};
