#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>

class AddressBar;
class AddressServices;
class BrowserView;
class DefaultBrowser;
class PageCommands;
class PageEvents;
class PageSet;
class Prompter;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QToolBar;
class ServiceEndpoints;
class SettingsStore;
class TabRow;
class UrlFilter;

// The main window: its menus and bands (address bar with the window toolbar, tab row, page area,
// status bar), loaded from the stored settings and laid out by the band arithmetic. It mirrors the
// page set and turns user events into calls of the page commands.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
public:
    using StatusLine = std::function<void(const QString &)>;
    enum class Band { Toolbar, AddressBar, WindowBar, StatusBar };

    MainWindow(SettingsStore &settings, const ServiceEndpoints &endpoints, PageSet &pages,
               PageEvents &events, AddressServices &address, Prompter &prompter,
               const QString &appPath, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Builds the window from the settings, reporting each step on the splash's status line.
    void load(const StatusLine &status);
    // The deferred start-up: shows (or keeps hidden) the window and opens the command line or
    // the start page. closeSplash runs right before the first page opens.
    void deferredStartup(const StatusLine &status, const std::function<void()> &closeSplash,
                         const QString &commandLine);
    bool loadFinished() const;

    // Opens the stored start page (or the command line when one was given).
    void OpenStartPage(const QString &commandLine);
    // Brings the window back from the tray or from behind others, maximised.
    void raiseFromHandoff();
    // Stores nWidth, nHeight, nLeft, nTop and nWindowState as the close handling does.
    void savePlacement();

    // The interface language: 0 English, 1 Chinese; other values leave the captions.
    void LangSel_Click(int index);
    void chglang(int langID);

    // The layout of the bands; runs on every resize and after every change of a band.
    void Form_Resize();
    bool bandHidden(Band band) const;
    void setBandHidden(Band band, bool hidden);
    bool isFullScreenOn() const { return m_fullScreen; }
    void setFullScreenOn(bool on);
    int splitterPosition() const { return m_splitter; }


    // The URL filter and its commands: F9 (and the tab menu's item) adds the current page to the
    // list after asking, then closes the page.
    UrlFilter &urlFilter() const { return *m_filter; }
    void addCurrentPageToFilter();
    Qt::WindowStates restoreWindowState() const { return m_restoreWindowState; }
    // Set by the drop zone right before it closes the window to hide it, whatever ClsExit says.
    void setHideRequested(bool on) { m_hideRequested = on; }

signals:
    // The user asked to end the program (File > Exit, or closing while the close button exits).
    void exitRequested();
    // Tools > Downloads: the downloads window comes back.
    void downloadsRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildBands();
    void buildStatusBar();
    void wirePages();
    void applyGeometry();
    void applyTabAppearance();
    void rebuildWindowList();
    void popupWindowList(const QPoint &globalPos);
    void showPageWidget();
    void focusCurrentPage();
    void updateStatusPanels();
    void updateTitle();
    void applyAlwaysActivate(bool on);
    bool runKey(int key, Qt::KeyboardModifiers modifiers);
    QAction *action(const char *name) const;
    // The address bar, its switches and lists.
    void wireAddress();
    void openClipboardLink();

    SettingsStore &m_settings;
    const ServiceEndpoints &m_endpoints;
    PageSet &m_pages;
    PageEvents &m_events;
    AddressServices &m_address;
    Prompter &m_prompter;
    QString m_appPath;
    std::unique_ptr<PageCommands> m_commands;
    UrlFilter *m_filter;
    std::unique_ptr<DefaultBrowser> m_defaultBrowser;

    QMenu *m_windowMenu = nullptr;
    QMenu *m_barsMenu = nullptr; // "工具栏(&T)", also the bars' right-click menu
    QMenu *m_tabMenu = nullptr;  // rrrrmnu
    QList<QObject *> m_barsMenuSources; // a right press on these offers the bars menu
    QWidget *m_bands = nullptr;
    QFrame *m_addressBar = nullptr; // UrlBar1
    AddressBar *m_addressRow = nullptr;
    QToolBar *m_windowToolbar = nullptr; // Toolbar4
    QFrame *m_windowBar = nullptr; // Frame2
    TabRow *m_tabs = nullptr;
    QFrame *m_browseFrame = nullptr; // FBrow
    QStackedWidget *m_pageArea = nullptr; // Picture1
    QFrame *m_statusBar = nullptr; // sbar1
    QLabel *m_statusText = nullptr;
    QLabel *m_proc = nullptr;
    QLabel *m_winlist = nullptr;
    QProgressBar *m_progress = nullptr;

    bool m_hidden[4] = {false, false, false, false};
    bool m_fullScreen = false;
    Qt::WindowStates m_fullScreenPrevState = Qt::WindowNoState;
    int m_splitter = 3500;
    Qt::WindowStates m_restoreWindowState = Qt::WindowNoState;
    bool m_hideRequested = false;
    int m_language = 1;
};
