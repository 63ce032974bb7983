/*
 * Holds the fixed order of every menu, sub-menu and toolbar as name lists, keyed by owner and
 * parent name. It also keeps marks that remember where a named place ends inside a built menu.
 * Each list mixes row names, "-" separators and "@" places, with "@merge" as the merge point.
 * names() finds a list by a linear search. PlaceMarks::place opens a place, the next added() item
 * closes every open place, and placeEnd reads that item back from the menu's property.
 */
#include "base/menuorder.h"

#include <QAction>
#include <QPointer>
#include <QVariant>

#include <cstring>

namespace MenuOrder {
namespace {

using Action::Owner;

// The menu bar.
const char *const MenuBar[] = {"FileMnu", "EditMnu", "ViewMnu", "AmassMnu", "ToolMnu", "WinMnu",
                               "@merge", "HelpMnu"};

// Each name is a menu-bar row whose parent is FileMnu. "newmnu" is itself a parent, and its
// children come from NewMnu.
const char *const FileMnu[] = {
    "newmnu", "-",
    "openMnu", "saveasmnu", "-",
    "closemnu", "clsallmnu", "clsalltmnu", "-",
    "pagesetmnu", "printmnu", "printview", "-",
    "fileSLink", "promnu", "-",
    "@merge", "-",
    "exitmnu",
};
const char *const NewMnu[] = {"newpage1", "newpage2", "newpage3", "newpage4", "filenewmail",
                               "-", "@merge"};

const char *const EditMnu[] = {
    "editcut", "editcopy", "editcoll", "editpaste", "-",
    "editallsel", "-",
    "editfind", "-",
    "@merge",
};

// viewtls, viewBrowbar, viewgo, stop1, ref1 and viewLang are parents of the sub-menu lists that
// Menus pairs with those names.
const char *const ViewMnu[] = {
    "viewtls", "viewsbar", "viewBrowbar", "-",
    "viewgo", "stop1", "ref1", "-",
    "viewNext", "viewPre", "viewList", "-",
    "viewdrop", "viewcollpanel", "-",
    "viewsrcode", "viewFull", "-",
    "@merge", "-",
    "viewLang",
};
const char *const ViewToolbars[] = {
    "viewtls1", "viewtls2", "viewtls3", "-",
    "ViewShowText", "ViewTextRight", "-",
    "viewFlatTab", "ViewTabBottom", "-",
    "ViewCustomToolbar", "-",
    "@merge",
};
const char *const ViewBars[] = {"viewbar(1)", "viewbar(2)", "viewbar(3)", "viewbar(4)",
                                "viewbar(5)",
                                "-", "@merge"};
const char *const ViewGo[] = {"viewback", "viewforward", "viewhome", "-", "@merge"};
const char *const ViewStop[] = {"viewstop", "viewstopall", "-", "@merge"};
const char *const ViewRefresh[] = {"viewref", "viewrefall", "-", "@merge"};
const char *const ViewLanguage[] = {"LangSel(0)", "LangSel(1)", "-", "@merge"};

// The Favorites folders and links come last, built as the folder is read.
const char *const AmassMnu[] = {
    "favadd", "favmng", "-",
    "favimp", "favexp", "favCol", "-",
    "@merge", "-",
    "@favorites",
};

// tooldialmenu, toolstools and toolstran are the parents of ToolDial, ToolTools and ToolTranslate.
const char *const ToolMnu[] = {
    "filefav", "-",
    "toolsIPList", "toolUpdate", "tooldialmenu", "toolstools", "toolstran", "-",
    "tool3721", "ToolNew", "toolshowip", "-",
    "toolblankused", "tooladdblank", "tooleditblank", "-",
    "tooldownloads", "-",
    "toolopennew", "toolactnew", "-",
    "tooldef", "-",
    "@merge", "-",
    "viewinet", "tooloption",
};
const char *const ToolDial[] = {"tooldial", "ToolNewDial", "toolMngdial", "-", "@merge"};
// The user's tools, built from the tools list.
const char *const ToolTools[] = {"softlist(0)", "-", "@merge", "-", "@tools"};
const char *const ToolTranslate[] = {"tranlist(0)", "tranlist(1)", "tranlist(2)", "-",
                                     "tranlist(4)", "tranlist(5)", "tranlist(6)", "-",
                                     "@merge"};

// The window list, an item per page.
const char *const WinMnu[] = {"winreopen", "winclosed", "-", "@merge", "-", "@windows"};
// The closed pages fill @closed at the top, ahead of the merge point.
const char *const WinClosed[] = {"@closed", "-", "@merge"};

const char *const HelpMnu[] = {
    "aboutUserManual", "-",
    "helpmail", "helpFriend", "abouthome", "-",
    "@merge", "-",
    "aboutVer", "helpabout",
};
const char *const HelpWeb[] = {"helphome", "helpfws", "helpbbs", "HelpFk", "helpjy", "-",
                               "@merge"};

// The tab menu's close items stay last, after the merge point.
const char *const TabMenu[] = {
    "rrrrfav", "rrrrfavie", "rrrrBlack", "-",
    "rrrrPre", "rrrrNext", "rrrrlist", "-",
    "rrrrSlink", "rrrrSaveas", "-",
    "@merge", "-",
    "rrrrclosetall", "rrrrcloseall", "rrrrclose",
};

// "close" is the parent whose rows WindowBarClose orders.
const char *const WindowBar[] = {"top", "new", "save", "-", "pre", "next", "close", "clsall", "-",
                                 "@merge"};
const char *const WindowBarClose[] = {"bclose", "bcloseall", "bcloseallt", "bpre", "bnext", "-",
                                      "@merge"};

// Toolbar1 by position, separators included: a stored customisation names them by number. The
// merge point stays last, so the designed twenty keep 1 to 20 and a new button takes the next.
const char *const MainToolbar[] = {
    "back", "forward", "stop", "refresh", "home", "-",
    "new", "-",
    "search", "fav", "mail", "favie", "hist", "-",
    "fullscr", "print", "iplist", "tran", "tools", "option",
    "@merge",
};
// These are the lists of Toolbar1's stop, refresh, new, tran and tools buttons. Each name repeats
// the button's name before a slash.
const char *const ToolbarStop[] = {"stop/cur", "stop/all", "-", "@merge"};
const char *const ToolbarRefresh[] = {"refresh/cur", "refresh/all", "-", "@merge"};
const char *const ToolbarNew[] = {"new/curpage", "new/blank", "new/homepage", "new/cliblink", "-",
                                  "new/mail", "-", "@merge"};
const char *const ToolbarTranslate[] = {"tran/t0", "tran/t1", "tran/t2", "-",
                                        "tran/t4", "tran/t5", "tran/t6", "-", "@merge"};
// The user's tools, numbered.
const char *const ToolbarTools[] = {"tools/setup", "-", "@merge", "-", "@tools"};

// The tray menu has a single list, and "exit" stays last, after the merge point.
const char *const TrayMenu[] = {
    "showhide", "-",
    "drop", "dial", "ip", "-",
    "web", "email", "bbs", "5161", "-",
    "setup", "about", "-",
    "@merge", "-",
    "exit",
};

// An empty parent stands for the owner's top level. Owners without an entry here (StatusBar,
// ExplorerBar, Window) have no order, so names() returns an empty span for them.
const Menu Menus[] = {
    {Owner::MenuBar, "", MenuBar},
    {Owner::MenuBar, "FileMnu", FileMnu},
    {Owner::MenuBar, "newmnu", NewMnu},
    {Owner::MenuBar, "EditMnu", EditMnu},
    {Owner::MenuBar, "ViewMnu", ViewMnu},
    {Owner::MenuBar, "viewtls", ViewToolbars},
    {Owner::MenuBar, "viewBrowbar", ViewBars},
    {Owner::MenuBar, "viewgo", ViewGo},
    {Owner::MenuBar, "stop1", ViewStop},
    {Owner::MenuBar, "ref1", ViewRefresh},
    {Owner::MenuBar, "viewLang", ViewLanguage},
    {Owner::MenuBar, "AmassMnu", AmassMnu},
    {Owner::MenuBar, "ToolMnu", ToolMnu},
    {Owner::MenuBar, "tooldialmenu", ToolDial},
    {Owner::MenuBar, "toolstools", ToolTools},
    {Owner::MenuBar, "toolstran", ToolTranslate},
    {Owner::MenuBar, "WinMnu", WinMnu},
    {Owner::MenuBar, "winclosed", WinClosed},
    {Owner::MenuBar, "HelpMnu", HelpMnu},
    {Owner::MenuBar, "abouthome", HelpWeb},
    {Owner::TabMenu, "", TabMenu},
    {Owner::WindowBar, "", WindowBar},
    {Owner::WindowBar, "close", WindowBarClose},
    {Owner::MainToolbar, "", MainToolbar},
    {Owner::MainToolbar, "stop", ToolbarStop},
    {Owner::MainToolbar, "refresh", ToolbarRefresh},
    {Owner::MainToolbar, "new", ToolbarNew},
    {Owner::MainToolbar, "tran", ToolbarTranslate},
    {Owner::MainToolbar, "tools", ToolbarTools},
    {Owner::TrayMenu, "", TrayMenu},
};

} // namespace

// Gives the whole table in the order declared above.
std::span<const Menu> menus()
{
    return Menus;
}

// The first entry whose owner and parent match wins. The parent is compared as Latin-1 text, so ""
// matches the empty QString of the top level.
std::span<const char *const> names(Action::Owner owner, const QString &parent)
{
    for (const Menu &menu : Menus) {
        if (menu.owner == owner && QLatin1String(menu.parent) == parent)
            return menu.names;
    }
    return {};
}

// The whole text is compared, so only an exact separator name counts.
bool isSeparator(const char *name)
{
    return std::strcmp(name, Separator) == 0;
}

// Any name that starts with '@' counts, the merge point included. isMergePoint tells "@merge"
// apart from filled lists such as "@tools". An empty name gives false, and a null name must not be
// passed.
bool isPlace(const char *name)
{
    return name[0] == '@';
}

bool isMergePoint(const char *name)
{
    return std::strcmp(name, MergePoint) == 0;
}

// False for a pair with no list. Example: places(MenuBar, "ViewMnu", "viewsrcode") is true, while
// places(MenuBar, "ViewMnu", "editcut") is false.
bool places(Action::Owner owner, const QString &parent, const char *name)
{
    for (const char *placed : names(owner, parent)) {
        if (std::strcmp(placed, name) == 0)
            return true;
    }
    return false;
}

namespace {

// Gives each place its own dynamic property, such as "menuOrderPlace@tools", so the marks of one
// menu do not overwrite each other.
QByteArray placeProperty(const char *place)
{
    return QByteArrayLiteral("menuOrderPlace") + place;
}

// The item is held through a QPointer, so a mark whose action is later deleted reads back as null
// instead of dangling.
void setPlaceEnd(QObject *menu, const char *place, QAction *before)
{
    menu->setProperty(placeProperty(place).constData(),
                      QVariant::fromValue(QPointer<QAction>(before)));
}

} // namespace

// Returns null for a null menu, for a place never marked, for a place with no item added after it
// and for a deleted item.
QAction *placeEnd(const QObject *menu, const char *place)
{
    if (!menu)
        return nullptr;
    return menu->property(placeProperty(place).constData()).value<QPointer<QAction>>().data();
}

// Marks the end as null until an item follows, and keeps the place open so the next added() sets
// its real end.
void PlaceMarks::place(const char *name)
{
    setPlaceEnd(m_menu, name, nullptr);
    m_open << name;
}

// The first item added after one or more places becomes the end of all of them. Example:
// place("@merge") and place("@tools") with nothing between, then added(x), ends both at x.
// Clearing the open list keeps later items from moving those ends.
void PlaceMarks::added(QAction *item)
{
    for (const char *name : std::as_const(m_open))
        setPlaceEnd(m_menu, name, item);
    m_open.clear();
}

} // namespace MenuOrder
