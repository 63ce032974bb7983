#pragma once

#include "base/actiontable.h"

class ActionRegistry;
class QMenu;
class QMenuBar;
class QToolBar;

// Builds menus and toolbars from the rows of the action table, in the menu order. Sub-menus and
// drop-down menus are named after their rows, so they can be found by name; a menu records where
// its named lists go (MenuOrder::placeEnd).
namespace ActionMenus {

void fillMenuBar(QMenuBar *bar, ActionRegistry &actions);
// The rows of an owner under a parent (empty: its top level).
void fillMenu(QMenu *menu, ActionRegistry &actions, Action::Owner owner,
              const QString &parent = {});
void fillToolbar(QToolBar *bar, ActionRegistry &actions, Action::Owner owner);

} // namespace ActionMenus
