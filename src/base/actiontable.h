#pragma once

#include <QList>
#include <QString>

#include <span>

// The rows that describe every command the user can reach: menu items, tab-menu items, window-bar
// and toolbar buttons, tray rows. Each area declares its own rows; the menus and toolbars are
// built from them, in the places the menu order (base/menuorder.h) gives them, and the captions
// of both languages and the keys come from them.
//
//   {.name = "closemnu", .parent = "FileMnu", .english = "&Close", .chinese = "关闭(&C)",
//    .key = "Ctrl+W", .windowKey = true}
namespace Action {

enum class Owner {
    MenuBar,     // the main window's menus
    TabMenu,     // rrrrmnu, the tab row's context menu
    WindowBar,   // Toolbar4, the window toolbar in the address bar
    MainToolbar, // Toolbar1
    TrayMenu,
    StatusBar,
    ExplorerBar,
    Window,      // reached by a key of the window only
};

// A separator or a place is no row of an area: the menu order writes it, and children() gives it
// as a row. A place is a named list the program fills while it runs, named like "@tools".
enum class Kind { Item, Check, Separator, SubMenu, Button, CheckButton, DropDownButton, Place };

struct Row
{
    Owner owner = Owner::MenuBar;
    // The control's name, which is also the object name; unique in its owner.
    const char *name = "";
    // The sub-menu or drop-down button the row sits in; empty for a top-level menu or a button.
    const char *parent = "";
    Kind kind = Kind::Item;
    const char *english = "";
    const char *chinese = ""; // also the caption of any language value but 0
    const char *tipEnglish = "";
    const char *tipChinese = "";
    // The row's keys in QKeySequence's portable text, several separated by "; "
    // ("Ctrl+Down; Ctrl+Tab"). The menu shows the first beside the caption, unless the caption
    // already ends in the key's text after ideographic spaces.
    const char *key = "";
    // The window takes the keys before the page or the field that has the keyboard.
    bool windowKey = false;
    // Kept in its menu and bound, but never shown.
    bool hidden = false;
    // A picture of resources/icons/, without ".svg".
    const char *icon = "";
    // For a row that repeats a command of another owner: the menu bar name it triggers.
    const char *triggers = "";
};

QString ownerName(Owner owner);

} // namespace Action

// Every area's rows together. Rows are added at assembly; lookups are by owner and name.
class ActionTable final
{
public:
    void add(std::span<const Action::Row> rows);

    const QList<const Action::Row *> &rows() const { return m_rows; }
    const Action::Row *find(Action::Owner owner, const QString &name) const;
    // The rows whose parent is the given one (empty: the top level), in the menu order, with its
    // separators (one where two would meet, none at the end) and its named lists. The rows its
    // list does not name stand at its merge point; without a list, in table order.
    QList<const Action::Row *> children(Action::Owner owner, const QString &parent) const;
    // The rows under the parent that its list does not name, in table order.
    QList<const Action::Row *> merged(Action::Owner owner, const QString &parent) const;

private:
    QList<const Action::Row *> m_rows;
};
