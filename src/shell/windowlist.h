#pragma once

class PageSet;
class QMenu;

// The Window menu's list of pages: an item per page ("navwin"), the current one checked; an
// item selects its page.
namespace WindowList {

void follow(QMenu *menu, PageSet &pages);

} // namespace WindowList
