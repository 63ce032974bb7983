#pragma once

#include "base/frame.h"

#include <QHash>
#include <QMainWindow>

class ActionRegistry;
class AddressBar;
class AddressServices;
class Language;
class PageEvents;
class PageSet;
class QFrame;
class QMenu;
class QStackedWidget;
class QToolBar;
class SettingsStore;
class SplitterHandle;
class StatusBar;
class TabRow;
class WindowBands;

// The main window Nav1: a frame of bands (address bar with the window toolbar, tab row, explorer
// bar and page area, status bar) under menus built from the action table, laid out by the band arithmetic. It
// mirrors the page set; every command it offers is an action of the registry, and its own keys
// trigger those actions before a page or a control sees them.
class MainWindow final : public QMainWindow, public Frame
{
    Q_OBJECT
public:
    MainWindow(SettingsStore &settings, PageSet &pages, PageEvents &events,
               AddressServices &address, ActionRegistry &actions, WindowBands &bands,
               Language &language, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Places the window and applies the tab row's appearance from the settings.
    void load();
    // Shows the window in its stored state unless it starts hidden in the tray.
    void showAtStart();
    // After the first page opened: lays out and gives the page the keyboard.
    void finishStart();

    // Brings the window back from the tray or from behind others, maximised, and announces it.
    void raiseFromHandoff();
    // The drop zone's and the tray icon's toggle: shows a hidden window, restores a minimised one
    // and hides a shown one.
    void ShowHide() override;
    void activateIfVisible() override;
    // Stores nWidth, nHeight, nLeft, nTop and nWindowState as the close handling does.
    void savePlacement();

    // What areas put into the frame.
    QWidget *window() const override;
    QLineEdit *addressEdit() const override;
    void setBand(Band band, QWidget *widget) override;
    void setExplorerOpen(bool open) override;
    QLabel *addStatusPanel(const StatusPanel &panel) override;
    void relayout() override;
    void focusPage() override;
    void addExplorerBar(int number, ExplorerBarMaker maker) override;
    ExplorerBarMaker explorerBar(int number) const override;
    StatusBar &statusBar() const { return *m_statusBar; }
    AddressBar &addressBar() const { return *m_addressRow; }

    // The layout of the bands; runs on every resize and after every change of a band.
    void Form_Resize();

signals:
    // The window became visible (also when it comes back from the tray).
    void shown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildBands();
    void wirePages();
    void applyTabAppearance();
    void applyFullScreen(bool on);
    void showPageWidget();
    void focusCurrentPage();
    void updateTitle();

    SettingsStore &m_settings;
    PageSet &m_pages;
    PageEvents &m_events;
    AddressServices &m_address;
    ActionRegistry &m_actions;
    WindowBands &m_bands;
    Language &m_language;

    QMenu *m_windowMenu = nullptr;
    QMenu *m_tabMenu = nullptr;  // rrrrmnu
    QWidget *m_central = nullptr; // the bands' parent
    QFrame *m_addressBar = nullptr; // UrlBar1
    AddressBar *m_addressRow = nullptr;
    QToolBar *m_mainToolbar = nullptr;   // Toolbar1
    QWidget *m_findBar = nullptr;
    QWidget *m_explorer = nullptr; // the explorer bar, beside the splitter while open
    bool m_explorerOpen = false;
    QHash<int, ExplorerBarMaker> m_explorerBars; // the areas' bars by their number
    QToolBar *m_windowToolbar = nullptr; // Toolbar4
    QFrame *m_windowBar = nullptr;       // Frame2
    TabRow *m_tabs = nullptr;
    QFrame *m_browseFrame = nullptr;       // FBrow
    QStackedWidget *m_pageArea = nullptr;  // Picture1
    SplitterHandle *m_splitter = nullptr;  // SP1
    StatusBar *m_statusBar = nullptr;      // sbar1

    Qt::WindowStates m_fullScreenPrevState = Qt::WindowNoState;
    Qt::WindowStates m_restoreWindowState = Qt::WindowNoState;
    bool m_hideRequested = false;
};
