#pragma once

#include "toolbar/toolbarrules.h"

#include <QToolBar>

class ActionRegistry;
class QMenu;

// The main toolbar Toolbar1, built from the MainToolbar rows of the action table in its
// positions (ToolbarRules::Positions). A button that repeats a command follows that command's
// enabled state and is disabled while the command does not exist, so a stored position keeps its
// meaning.
class MainToolbar final : public QToolBar
{
    Q_OBJECT
public:
    MainToolbar(ActionRegistry &actions, QWidget *parent = nullptr);

    const ToolbarRules::Positions &positions() const { return m_layout; }
    // The button or separator at a position (1 to positions().count()).
    QAction *positionAction(int position) const;
    // The drop-down menu of a button key ("stop", "new", "tools" ...); null for a plain button.
    // Those of "back" and "forward" are left empty for the page's history.
    QMenu *dropDown(const QString &key) const;
    // The entry of the caption list for a position: the separator mark, or the button's caption
    // in the language (Chinese for a value other than 0 or 1).
    QString captionEntry(int position, int language) const;

    // ApplyToolbarCustom: every position is shown unless the value hides it.
    void applyCustom(const QString &custom);
    // Captions from the caption list and the text's place.
    void applyText(ToolbarRules::TextPlace place, int language);

private:
    QAction *addRow(const QString &key);
    void fillMenu(QMenu *menu, const QString &parent);
    void follow(QAction *action, const char *command);

    ActionRegistry &m_actions;
    const ToolbarRules::Positions m_layout;
    QList<QAction *> m_positions;
};
