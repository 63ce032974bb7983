#pragma once

class ActionRegistry;
class PageSet;
class QMenu;

// The Window menu's list of pages, in its place MenuOrder::WindowList: an item per page
// ("navwin"), the current one checked; an item selects its page. View > Windows List (Ctrl+~)
// pops the menu up at the pointer.
namespace WindowList {

void follow(QMenu *menu, PageSet &pages, ActionRegistry &actions);

} // namespace WindowList
