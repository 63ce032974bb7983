#pragma once

#include <QMenu>

class ActionRegistry;

// The tray menu: the tray rows of every area (show or hide the main window, the drop zone,
// dial-up, the address query, the maker's pages, mail to the author, options, about, exit) in
// their order. Its items are the registry's actions, so their captions follow the interface
// language with the rest.
class TrayMenu final : public QMenu
{
    Q_OBJECT
public:
    explicit TrayMenu(ActionRegistry &actions, QWidget *parent = nullptr);
};
