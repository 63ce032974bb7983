#pragma once

#include <QList>
#include <QString>

#include <span>

// The rows that describe every command the user can reach: menu items, tab-menu items, window-bar
// and toolbar buttons, tray rows. Each area declares its own rows; the menus and toolbars are
// built from them and the captions of both languages come from them.
//
//   {.owner = MenuBar, .name = "closemnu", .parent = "FileMnu", .order = 400,
//    .english = "&Close", .chinese = "关闭(&C)", .key = "Ctrl+W"}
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

enum class Kind { Item, Check, Separator, SubMenu, Button, CheckButton, DropDownButton };

struct Row
{
    Owner owner = Owner::MenuBar;
    // The control's name, which is also the object name; unique in its owner. Empty for a
    // separator.
    const char *name = "";
    // The sub-menu or drop-down button the row sits in; empty for a top-level menu or a button.
    const char *parent = "";
    // The place among the rows of the same parent, smallest first.
    int order = 0;
    Kind kind = Kind::Item;
    const char *english = "";
    const char *chinese = ""; // also the designed caption
    const char *tipEnglish = "";
    const char *tipChinese = "";
    // A shortcut in QKeySequence's portable text, shown beside the caption.
    const char *key = "";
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
    // The rows whose parent is the given one (empty: the top level), in their order.
    QList<const Action::Row *> children(Action::Owner owner, const QString &parent) const;

private:
    QList<const Action::Row *> m_rows;
};
