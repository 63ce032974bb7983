/*
 * Turns the action table's rows for an owner and parent into menu entries, separators, sub-menus
 * and toolbar buttons, using the registry's QAction for each named row. subMenu and fillMenu call
 * each other, so nested sub-menu rows are built to any depth before their own entry is added. Each
 * menu is parented to the widget it hangs from.
 */
#include "shell/actionmenus.h"

#include "base/actionregistry.h"
#include "base/menuorder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace ActionMenus {
namespace {

// Makes the row's action open a menu of its children.
QMenu *subMenu(QWidget *parent, ActionRegistry &actions, const Action::Row &row)
{
    const QString name = QString::fromLatin1(row.name);
    auto *menu = new QMenu(parent);
    menu->setObjectName(name);
    fillMenu(menu, actions, row.owner, name);
    // The parent bar or menu adds this same action, so its entry opens the menu.
    actions.action(row.owner, name)->setMenu(menu);
    return menu;
}

} // namespace

void fillMenuBar(QMenuBar *bar, ActionRegistry &actions)
{
    for (const Action::Row *row : actions.table().children(Action::Owner::MenuBar, {})) {
        // Only sub-menu rows appear on the menu bar; other top-level rows are skipped.
        if (row->kind != Action::Kind::SubMenu)
            continue;
        subMenu(bar, actions, *row);
        bar->addAction(actions.action(row->owner, QString::fromLatin1(row->name)));
    }
}

void fillMenu(QMenu *menu, ActionRegistry &actions, Action::Owner owner, const QString &parent)
{
    MenuOrder::PlaceMarks marks(menu);
    for (const Action::Row *row : actions.table().children(owner, parent)) {
        if (row->kind == Action::Kind::Place) {
            // A place row adds no entry; it tells the marks where a named list goes, and every
            // separator and item added after it is reported so the marks can track positions.
            marks.place(row->name);
            continue;
        }
        if (row->kind == Action::Kind::Separator) {
            marks.added(menu->addSeparator());
            continue;
        }
        if (row->kind == Action::Kind::SubMenu)
            subMenu(menu, actions, *row);
        QAction *item = actions.action(owner, QString::fromLatin1(row->name));
        menu->addAction(item);
        marks.added(item);
    }
}

void fillToolbar(QToolBar *bar, ActionRegistry &actions, Action::Owner owner)
{
    for (const Action::Row *row : actions.table().children(owner, {})) {
        if (row->kind == Action::Kind::Place)
            continue;
        if (row->kind == Action::Kind::Separator) {
            bar->addSeparator();
            continue;
        }
        QAction *action = actions.action(owner, QString::fromLatin1(row->name));
        if (row->kind == Action::Kind::DropDownButton)
            subMenu(bar, actions, *row);
        bar->addAction(action);
        if (row->kind != Action::Kind::DropDownButton)
            continue;
        // MenuButtonPopup lets a click run the action while the arrow opens the menu; when the
        // widget is not a QToolButton, the cast gives null and the popup mode is left unchanged.
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

} // namespace ActionMenus
