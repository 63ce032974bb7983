#pragma once

#include "base/actiontable.h"

#include <QList>
#include <QString>

#include <span>

class QAction;
class QObject;

// The order of every menu, toolbar and drop-down the action table builds, written in one place:
// for each owner and parent, the names of its rows from top to bottom (or left to right), a
// separator written as "-". Two kinds of place start with "@":
//
//   "@merge"      the merge point: the rows of the table under this parent that the list does not
//                 name, in the order the areas added them. Every list has one, so an area brings
//                 its rows without a line here; the separators written around it stay single.
//   "@favorites"  a named list the program fills while it runs (below: the Favorites links, the
//                 user's tools, the pages, the closed pages); its items go where the list writes
//                 it, whatever rows follow. placeEnd() finds it in a built menu.
//
// A menu without a list shows its rows in table order. An area that is not in the program leaves
// its places empty.
namespace MenuOrder {

inline constexpr char Separator[] = "-";
inline constexpr char MergePoint[] = "@merge";

// The named lists.
inline constexpr char FavoritesList[] = "@favorites"; // AmassMnu: folders, then links
inline constexpr char ToolsList[] = "@tools";         // toolstools and the tools drop-down
inline constexpr char WindowList[] = "@windows";      // WinMnu: an item per page
inline constexpr char ClosedList[] = "@closed";       // winclosed: the closed pages

struct Menu
{
    Action::Owner owner;
    // The row that opens the menu; empty for the owner's top level.
    const char *parent;
    std::span<const char *const> names;
};

std::span<const Menu> menus();
// The names of a menu in their order; empty for a menu that is not listed.
std::span<const char *const> names(Action::Owner owner, const QString &parent);
bool isSeparator(const char *name);
// A merge point or a named list, not a row.
bool isPlace(const char *name);
bool isMergePoint(const char *name);
// Whether the menu's list names the row.
bool places(Action::Owner owner, const QString &parent, const char *name);

// The action to insert a named list's items before (QWidget::insertAction) in a built menu or
// drop-down; null for the end of the menu, also for a menu that was not built with the list.
QAction *placeEnd(const QObject *menu, const char *place);

// What a menu builder tells about each entry it adds, so that the menu knows where its named
// lists end: at the next item or separator, else at the menu's end.
class PlaceMarks
{
public:
    explicit PlaceMarks(QObject *menu)
        : m_menu(menu)
    {
    }
    void place(const char *name);
    void added(QAction *item);

private:
    QObject *m_menu;
    QList<const char *> m_open;
};

} // namespace MenuOrder
