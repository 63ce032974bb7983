#include "base/menuorder.h"

#include <cstring>

namespace MenuOrder {
namespace {

using Action::Owner;

// The menu bar.
const char *const MenuBar[] = {"FileMnu", "EditMnu", "ViewMnu", "AmassMnu", "ToolMnu", "WinMnu",
                               "HelpMnu"};

const char *const FileMnu[] = {
    "newmnu", "-",
    "openMnu", "saveasmnu", "-",
    "closemnu", "clsallmnu", "clsalltmnu", "-",
    "pagesetmnu", "printmnu", "printview", "-",
    "fileSLink", "promnu", "-",
    "exitmnu",
};
const char *const NewMnu[] = {"newpage1", "newpage2", "newpage3", "newpage4", "filenewmail"};

const char *const EditMnu[] = {
    "editcut", "editcopy", "editcoll", "editpaste", "-",
    "editallsel", "-",
    "editfind",
};

const char *const ViewMnu[] = {
    "viewtls", "viewsbar", "viewBrowbar", "-",
    "viewgo", "stop1", "ref1", "-",
    "viewNext", "viewPre", "viewList", "-",
    "viewdrop", "viewcollpanel", "-",
    "viewsrcode", "viewFull", "-",
    "viewLang",
};
const char *const ViewToolbars[] = {
    "viewtls1", "viewtls2", "viewtls3", "-",
    "ViewShowText", "ViewTextRight", "-",
    "viewFlatTab", "ViewTabBottom", "-",
    "ViewCustomToolbar",
};
const char *const ViewBars[] = {"viewbar(1)", "viewbar(2)", "viewbar(3)", "viewbar(4)",
                                "viewbar(5)"};
const char *const ViewGo[] = {"viewback", "viewforward", "viewhome"};
const char *const ViewStop[] = {"viewstop", "viewstopall"};
const char *const ViewRefresh[] = {"viewref", "viewrefall"};
const char *const ViewLanguage[] = {"LangSel(0)", "LangSel(1)"};

// The Favorites folders and links follow the last separator, added as the folder is read.
const char *const AmassMnu[] = {
    "favadd", "favmng", "-",
    "favimp", "favexp", "favCol", "-",
};

const char *const ToolMnu[] = {
    "filefav", "-",
    "toolsIPList", "toolUpdate", "tooldialmenu", "toolstools", "toolstran", "-",
    "tool3721", "ToolNew", "toolshowip", "-",
    "toolblankused", "tooladdblank", "tooleditblank", "-",
    "tooldownloads", "-",
    "toolopennew", "toolactnew", "-",
    "tooldef", "-",
    "viewinet", "tooloption",
};
const char *const ToolDial[] = {"tooldial", "ToolNewDial", "toolMngdial"};
// The user's tools follow the separator, added from the tools list.
const char *const ToolTools[] = {"softlist(0)", "-"};
const char *const ToolTranslate[] = {"tranlist(0)", "tranlist(1)", "tranlist(2)", "-",
                                     "tranlist(4)", "tranlist(5)", "tranlist(6)"};

// The window list follows the separator, an item per page.
const char *const WinMnu[] = {"winreopen", "winclosed", "-"};

const char *const HelpMnu[] = {
    "aboutUserManual", "-",
    "helpmail", "helpFriend", "abouthome", "-",
    "aboutVer", "helpabout",
};
const char *const HelpWeb[] = {"helphome", "helpfws", "helpbbs", "HelpFk", "helpjy"};

const char *const TabMenu[] = {
    "rrrrfav", "rrrrfavie", "rrrrBlack", "-",
    "rrrrPre", "rrrrNext", "rrrrlist", "-",
    "rrrrSlink", "rrrrSaveas", "-",
    "rrrrclosetall", "rrrrcloseall", "rrrrclose",
};

const char *const WindowBar[] = {"top", "new", "save", "-", "pre", "next", "close", "clsall"};
const char *const WindowBarClose[] = {"bclose", "bcloseall", "bcloseallt", "bpre", "bnext"};

// Toolbar1 in its twenty positions, separators included: a stored customisation names them by
// position.
const char *const MainToolbar[] = {
    "back", "forward", "stop", "refresh", "home", "-",
    "new", "-",
    "search", "fav", "mail", "favie", "hist", "-",
    "fullscr", "print", "iplist", "tran", "tools", "option",
};
const char *const ToolbarStop[] = {"stop/cur", "stop/all"};
const char *const ToolbarRefresh[] = {"refresh/cur", "refresh/all"};
const char *const ToolbarNew[] = {"new/curpage", "new/blank", "new/homepage", "new/cliblink", "-",
                                  "new/mail"};
const char *const ToolbarTranslate[] = {"tran/t0", "tran/t1", "tran/t2", "-",
                                        "tran/t4", "tran/t5", "tran/t6"};
// The user's tools follow the separator.
const char *const ToolbarTools[] = {"tools/setup", "-"};

const char *const TrayMenu[] = {
    "showhide", "-",
    "drop", "dial", "ip", "-",
    "web", "email", "bbs", "5161", "-",
    "setup", "about", "-",
    "exit",
};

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

std::span<const Menu> menus()
{
    return Menus;
}

std::span<const char *const> names(Action::Owner owner, const QString &parent)
{
    for (const Menu &menu : Menus) {
        if (menu.owner == owner && QLatin1String(menu.parent) == parent)
            return menu.names;
    }
    return {};
}

bool isSeparator(const char *name)
{
    return std::strcmp(name, Separator) == 0;
}

bool places(Action::Owner owner, const QString &parent, const char *name)
{
    for (const char *placed : names(owner, parent)) {
        if (std::strcmp(placed, name) == 0)
            return true;
    }
    return false;
}

} // namespace MenuOrder
