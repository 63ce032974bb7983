#pragma once

#include <QMainWindow>

#include <functional>

class BrowserView;
class PageEvents;
class PageSet;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QTabBar;
class ServiceEndpoints;
class SettingsStore;

// The main window: its menus, the tab row, the page area and the status bar, loaded from the
// stored settings. It mirrors the page set and turns user events into its calls.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
public:
    using StatusLine = std::function<void(const QString &)>;

    MainWindow(SettingsStore &settings, const ServiceEndpoints &endpoints, PageSet &pages,
               PageEvents &events, const QString &appPath, QWidget *parent = nullptr);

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

    Qt::WindowStates restoreWindowState() const { return m_restoreWindowState; }

signals:
    // The user asked to end the program (File > Exit, or closing while the close button exits).
    void exitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildMenus();
    void buildCentre();
    void buildStatusBar();
    void wirePages();
    void applyGeometry();
    void rebuildWindowList();
    void showPageWidget();
    void updateStatusPanels();
    void applyAlwaysActivate(bool on);
    QAction *action(const char *name) const;

    SettingsStore &m_settings;
    const ServiceEndpoints &m_endpoints;
    PageSet &m_pages;
    PageEvents &m_events;
    QString m_appPath;

    QMenu *m_windowMenu = nullptr;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_pageArea = nullptr;
    QLabel *m_statusText = nullptr;
    QLabel *m_winlist = nullptr;
    QProgressBar *m_progress = nullptr;
    Qt::WindowStates m_restoreWindowState = Qt::WindowNoState;
    int m_language = 1;
};
