/*
 * Builds the tray menu from the registry's table. Each top-level tray-menu row, in table order,
 * becomes a separator or the registry's shared action of that name, and rows with no action are
 * skipped.
 */
#include "companions/traymenu.h"

#include "base/actionregistry.h"

TrayMenu::TrayMenu(ActionRegistry &actions, QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("TaskMnu"));
    for (const Action::Row *row : actions.table().children(Action::Owner::TrayMenu, QString())) {
        if (row->kind == Action::Kind::Separator)
            addSeparator();
        else if (QAction *action = actions.action(Action::Owner::TrayMenu,
                                                  QString::fromLatin1(row->name)))
            addAction(action);
    }
}
