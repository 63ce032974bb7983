/*
 * Builds the main window's bands under the menu bar and keeps them in step with the page set.
 * Inserted pages go into a stacked page area, the current page is shown and focused, and the title
 * and address follow it. Form_Resize is the single layout pass: it gathers sizes and hidden flags
 * in twips into a WindowLayout input, lets WindowLayout::compute place each band, then converts
 * the rectangles back to pixels. It runs on resizes of the central widget, state changes, band
 * changes and full-screen switches. Closing either hides the window to the tray or hands the exit
 * to the page events, depending on ClsExit.
 */
#include "shell/mainwindow.h"

#include "address/addressbar.h"
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/resources.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"
#include "pages/droprules.h"
#include "pages/browserview.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "pages/tabrow.h"
#include "platform/windowactivation.h"
#include "shell/actionmenus.h"
#include "shell/splitterhandle.h"
#include "shell/statusbar.h"
#include "window/windowbands.h"
#include "shell/windowkeys.h"
#include "shell/windowlist.h"
#include "shell/windowlayout.h"
#include "shell/windowplacement.h"
#include "window/windowsettings.h"

#include <QCloseEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>

namespace {

using WindowLayout::toPixels;
using WindowLayout::toTwips;

// The central widget: every resize runs the band layout.
class Central final : public QWidget
{
public:
    // Each size change of the central widget, including those during construction, lays the bands
    // out again.
    explicit Central(MainWindow *window) : QWidget(window), m_window(window) {}

protected:
    void resizeEvent(QResizeEvent *) override { m_window->Form_Resize(); }

private:
    MainWindow *m_window;
};

// Creates a frameless QFrame as a band container with the given object name; Form_Resize sets its
// geometry.
QFrame *band(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

} // namespace

MainWindow::MainWindow(SettingsStore &settings, PageSet &pages, PageEvents &events,
                       AddressServices &address, ActionRegistry &actions, WindowBands &bands,
                       Language &language, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_pages(pages)
    , m_events(events)
    , m_address(address)
    , m_actions(actions)
    , m_bands(bands)
    , m_language(language)
{
    // Resources are registered before the window icon is loaded from them.
    initResources();
    setObjectName(QStringLiteral("Nav1"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/velaro.svg")));
    setWindowTitle(PageSet::windowCaptionFor({}));
    ActionMenus::fillMenuBar(menuBar(), actions);
    // The Window menu is looked up by object name in the filled menu bar, before buildBands hands
    // it to the status bar and WindowList follows it.
    m_windowMenu = menuBar()->findChild<QMenu *>(QStringLiteral("WinMnu"));
    m_tabMenu = new QMenu(this);
    m_tabMenu->setObjectName(QStringLiteral("rrrrmnu"));
    ActionMenus::fillMenu(m_tabMenu, actions, Action::Owner::TabMenu);
    // buildBands must run first, because wirePages connects to the address row and status bar it
    // creates.
    buildBands();
    wirePages();
    WindowList::follow(m_windowMenu, m_pages, actions);
    // Closing goes through closeEvent, so this action hides or exits by the same rules as the
    // title bar's close.
    actions.on("closeWindow", [this] { close(); });
    connect(&m_bands, &WindowBands::changed, this, &MainWindow::applyTabAppearance);
    connect(&m_pages, &PageSet::fullScreenChanged, this, &MainWindow::applyFullScreen);
    connect(&m_language, &Language::changed, m_addressRow, &AddressBar::chglang);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildBands()
{
    // Until m_statusBar is set near the end of this method, resizes of the central widget reach
    // Form_Resize, which then only updates the title.
    m_central = new Central(this);
    m_central->setObjectName(QStringLiteral("bands"));
    setCentralWidget(m_central);

    m_addressBar = band(m_central, "UrlBar1");
    m_addressRow = new AddressBar(m_address, m_addressBar);
    m_windowToolbar = new QToolBar(m_addressBar);
    m_windowToolbar->setObjectName(QStringLiteral("Toolbar4"));
    m_windowToolbar->setIconSize(QSize(16, 16));
    m_windowToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ActionMenus::fillToolbar(m_windowToolbar, m_actions, Action::Owner::WindowBar);

    m_windowBar = band(m_central, "Frame2");
    m_tabs = new TabRow(m_windowBar);

    m_browseFrame = band(m_central, "FBrow");
    m_pageArea = new QStackedWidget(m_browseFrame);
    m_pageArea->setObjectName(QStringLiteral("Picture1"));
    m_splitter = new SplitterHandle(m_browseFrame);
    // The strip shows only while an explorer bar is open; Form_Resize sets that.
    m_splitter->hide();
    // A finished drag stores the new splitter position and lays out once; during the drag only the
    // indicator moves.
    connect(m_splitter, &SplitterHandle::released, this, [this](int twips) {
        m_bands.setSplitter(twips);
        Form_Resize();
    });
    m_statusBar = new StatusBar(m_pages, m_language, m_windowMenu, m_central);

    m_tabs->follow(m_pages);
    // A tab's close button triggers the same closemnu action as the menu command.
    connect(m_tabs, &TabRow::closeRequested, this, [this] { m_actions.trigger("closemnu"); });
    connect(m_tabs, &TabRow::contextMenuRequested, this,
            [this](int, const QPoint &globalPos) { m_tabMenu->popup(globalPos); });

    // The window's keys come before any page or control sees them; a right press on the
    // address bar or the window bar offers the bars menu.
    auto *keys = new WindowKeys(this, m_actions, this);
    keys->setBarsMenu(menuBar()->findChild<QMenu *>(QStringLiteral("viewtls")),
                      {m_addressBar, m_addressRow,
                       m_addressRow->findChild<QWidget *>(QStringLiteral("Label1")),
                       m_addressRow->findChild<QWidget *>(QStringLiteral("gotobar")),
                       m_windowToolbar, m_windowBar});
}

void MainWindow::wirePages()
{
    connect(&m_pages, &PageSet::pageInserted, this, [this](int position) {
        // The page's widget joins the stack here so showPageWidget can find it with indexOf; a
        // page without a widget is never shown.
        if (QWidget *widget = m_pages.pageAt(position).view->widget())
            m_pageArea->addWidget(widget);
    });
    connect(&m_pages, &PageSet::currentChanged, this, &MainWindow::showPageWidget);
    connect(&m_pages, &PageSet::windowCaptionChanged, this, [this](const QString &caption) {
        // In full screen the title stays empty, as applyFullScreen set it.
        if (!m_pages.fullScreen())
            setWindowTitle(caption);
    });
    connect(&m_pages, &PageSet::addressChanged, m_addressRow, &AddressBar::showAddress);
    // Addresses and files dropped on the address box or the status bar open as pages.
    auto open = [this](const QMimeData &mime) {
        DropRules::OleNav(DropData::fromMimeData(mime), m_pages);
    };
    connect(m_addressRow, &AddressBar::dataDropped, this, open);
    connect(m_statusBar, &StatusBar::dataDropped, this, open);
}

void MainWindow::showPageWidget()
{
    BrowserView *view = m_pages.currentView();
    QWidget *widget = view ? view->widget() : nullptr;
    // The stack is switched only to a widget it already holds.
    if (widget && m_pageArea->indexOf(widget) >= 0) {
        m_pageArea->setCurrentWidget(widget);
        // Focus stays in the address bar while the user is typing there.
        if (!m_addressRow->UrlBarFocused())
            focusCurrentPage();
    }
}

void MainWindow::focusCurrentPage()
{
    // The keyboard goes to the page shown (scrolling, find), not to an idle address field whose
    // blinking caret would keep the window repainting.
    BrowserView *view = m_pages.currentView();
    if (QWidget *widget = view ? view->widget() : nullptr)
        widget->setFocus();
}

void MainWindow::load()
{
    // Restores the stored placement, then applies the tab settings, which also lay out.
    WindowPlacement::restore(this, m_settings);
    applyTabAppearance();
}

void MainWindow::applyTabAppearance()
{
    const int width = m_settings.number(WindowSettings::WinBtnWidth);
    // A fixed tab width applies only when LimitBtnWidth is 1, clamped to 1..2000; 0 tells the tab
    // row the width is free. For example, WinBtnWidth 5000 with LimitBtnWidth 1 gives 2000, and
    // any WinBtnWidth with LimitBtnWidth 0 gives 0.
    const bool fixed = m_settings.number(WindowSettings::LimitBtnWidth) == 1;
    m_tabs->setAppearance(m_bands.flatTabs(), fixed ? qBound(1, width, 2000) : 0);
    Form_Resize();
}

void MainWindow::Form_Resize()
{
    // Before the window is first shown its widgets have no real size, and the splitter clamp
    // would take that for the window's width.
    if (!isVisible() || !m_statusBar) {
        // The title is still updated, so a caption change before the first show is not lost.
        updateTitle();
        return;
    }
    WindowLayout::Input in;
    // The layout works in twips: each pixel size goes in converted, and each result rectangle
    // comes out through toPixels.
    in.width = toTwips(m_central->width());
    in.height = toTwips(m_central->height());
    in.minimised = windowState() & Qt::WindowMinimized;
    // Without a main toolbar band, the layout treats the toolbar as hidden with zero height.
    in.toolbarHidden = m_bands.hidden(WindowBands::Toolbar) || !m_mainToolbar;
    in.toolbarHeight = m_mainToolbar ? toTwips(m_mainToolbar->sizeHint().height()) : 0;
    in.addressBarHidden = m_bands.hidden(WindowBands::AddressBar);
    in.windowBarHidden = m_bands.hidden(WindowBands::WindowBar);
    in.statusBarHidden = m_bands.hidden(WindowBands::StatusBar);
    in.fullScreen = m_pages.fullScreen();
    in.tabsAtBottom = m_bands.tabsAtBottom();
    in.tabStripHeight = toTwips(m_tabs->sizeHint().height());
    // The explorer counts as open only when an area has set a bar and opened it.
    in.explorerOpen = m_explorer && m_explorerOpen;
    in.splitter = m_bands.splitter();
    // The explorer's width is the splitter position, measured in twips from the browse frame's
    // left edge.
    in.explorerWidth = m_bands.splitter();
    in.windowToolbarWidth = toTwips(m_windowToolbar->sizeHint().width());
    // The status bar fills in its own part of the input.
    m_statusBar->describe(in);

    const WindowLayout::Result out = WindowLayout::compute(in);
    // When compute reports nothing laid out, no widget moves and only the title is refreshed.
    if (out.laidOut) {
        // The splitter value compute returns is stored back, so the position used by the layout is
        // the one kept.
        m_bands.setSplitter(out.splitter);
        // Geometry is set only for visible bands, and visibility changes only when it differs. An
        // unchanged band therefore gets no show or hide event, which for the find bar would queue
        // another layout.
        auto place = [](QWidget *widget, const QRect &twips, bool visible) {
            if (visible)
                widget->setGeometry(toPixels(twips));
            if (widget->isVisibleTo(widget->parentWidget()) != visible)
                widget->setVisible(visible);
        };
        if (m_mainToolbar)
            place(m_mainToolbar, out.toolbar, out.toolbarVisible);
        place(m_addressBar, out.addressBar, out.addressBarVisible);
        place(m_windowBar, out.windowBar, out.windowBarVisible);
        place(m_browseFrame, out.browseFrame, true);
        place(m_statusBar, out.statusBar, out.statusBarVisible);

        // The tab row's shape follows the computed side, top or bottom.
        m_tabs->setShape(out.tabsAtBottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
        m_tabs->setGeometry(toPixels(out.tabStrip));
        if (m_explorer)
            place(m_explorer, out.explorerPanel, in.explorerOpen);
        // The splitter strip shows exactly when the explorer does, and is raised above the page
        // area.
        place(m_splitter, out.splitterBar, in.explorerOpen);
        m_splitter->raise();
        // The page area takes the layout's page rectangle but the view's height, and gives up the
        // find bar's height at the bottom while the bar is shown. For example, a page 500 px high
        // at top 0 with a 30 px find bar gives the stack 470 px and puts the bar at y = 499 + 1 -
        // 30 = 470.
        const QRect page = toPixels(QRect(out.pageArea.left(), out.pageArea.top(),
                                          out.pageArea.width(), out.view.height()));
        const bool finding = m_findBar && m_findBar->isVisibleTo(m_browseFrame);
        const int findHeight = finding ? m_findBar->sizeHint().height() : 0;
        m_pageArea->setGeometry(page.adjusted(0, 0, 0, -findHeight));
        if (finding)
            m_findBar->setGeometry(page.left(), page.bottom() + 1 - findHeight, page.width(),
                                   findHeight);

        const QRect toolbar = toPixels(out.windowToolbar);
        // The address row fills from the left edge to the window toolbar's left, clamped at 0, at
        // the fixed address bar height. The toolbar keeps its hinted width and takes the rest of
        // that height below its top.
        m_addressRow->setGeometry(0, 0, qMax(0, toolbar.left()),
                                  toPixels(WindowLayout::AddressBarHeight));
        m_windowToolbar->setGeometry(toolbar.left(), toolbar.top(),
                                     m_windowToolbar->sizeHint().width(),
                                     toPixels(WindowLayout::AddressBarHeight) - toolbar.top());

        // The status bar's panels are placed last, from the same input and result.
        m_statusBar->placePanels(in, out);
    }
    updateTitle();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The find bar showing or going changes the page area.
    const QEvent::Type type = event->type();
    // Queued with a zero timer, so the layout runs after the show or hide has finished rather than
    // inside the event.
    if (watched == m_findBar && (type == QEvent::ShowToParent || type == QEvent::HideToParent))
        QTimer::singleShot(0, this, &MainWindow::Form_Resize);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::updateTitle()
{
    // In full screen the title stays empty.
    if (m_pages.fullScreen())
        return;
    const int position = m_pages.currentPosition();
    // Position 0 uses an empty caption, the same one the constructor sets.
    setWindowTitle(PageSet::windowCaptionFor(position ? m_pages.pageAt(position).caption
                                                      : QString()));
}

void MainWindow::applyFullScreen(bool on)
{
    // The menu bar hides in full screen and comes back with it.
    menuBar()->setVisible(!on);
    if (on) {
        // The state before full screen is kept without the full-screen flag, so leaving restores
        // maximised or normal.
        m_fullScreenPrevState = windowState() & ~Qt::WindowFullScreen;
        setWindowTitle(QString());
        showFullScreen();
    } else {
        setWindowState(m_fullScreenPrevState);
        // A window hidden to the tray stays hidden when full screen ends.
        if (isVisible())
            show();
    }
    Form_Resize();
    // A window left above the screen's top after the switch is moved back to y = 0.
    if (!on && y() < 0)
        move(x(), 0);
}

void MainWindow::showAtStart()
{
    const int storedState = m_settings.number(WindowSettings::nWindowState);
    // Only a stored nWindowState of 2 starts maximised; any other value starts normal.
    const Qt::WindowStates state = storedState == 2 ? Qt::WindowMaximized : Qt::WindowNoState;
    // With StartHide set, the window stays hidden, but the state is still kept for ShowHide to
    // show it in.
    if (m_settings.number(WindowSettings::StartHide) == 0) {
        setWindowState(state);
        show();
        raise();
        activateWindow();
    }
    m_restoreWindowState = state;
}

void MainWindow::finishStart()
{
    Form_Resize();
    m_pages.ShowCurrentPage();
    focusCurrentPage();
}

void MainWindow::raiseFromHandoff()
{
    // A hidden window comes back maximised; unless in full screen, a minimised one is also turned
    // maximised.
    if (!isVisible())
        showMaximized();
    if (!m_pages.fullScreen())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    raise();
    activateWindow();
    // Also activates by the caption tail, after Qt's own activation.
    ActivateByTitle(VersionInfo::captionTail());
    focusCurrentPage();
    emit frameEvents().raisedFromHandoff();
}

void MainWindow::ShowHide()
{
    if (isHidden()) {
        // A window shown again takes the state it had when hidden, or the one showAtStart chose.
        setWindowState(m_restoreWindowState);
        show();
        raise();
        activateWindow();
    } else if (isMinimized()) {
        setWindowState(m_restoreWindowState);
    } else {
        // Hidden to the tray, whatever ClsExit says.
        m_hideRequested = true;
        // closeEvent sees m_hideRequested and hides instead of exiting.
        close();
    }
}

void MainWindow::savePlacement()
{
    WindowPlacement::save(this, m_settings);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    emit shown();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Placement is saved on every close request, whether the window then hides or exits.
    savePlacement();
    // The close is always ignored, so the window never closes here; any exit goes through the page
    // events.
    event->ignore();
    if (m_settings.number(WindowSettings::ClsExit) == 0 || m_hideRequested) {
        m_hideRequested = false;
        // The state to restore leaves out minimised, so showing from the tray never brings back a
        // minimised window.
        m_restoreWindowState = windowState() & ~Qt::WindowMinimized;
        hide();
        return;
    }
    // With ClsExit set, a close asks for the program's exit instead.
    m_events.requestExit();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // With MinCls set, minimising sends the window to the tray.
    if ((windowState() & Qt::WindowMinimized)
        && m_settings.number(WindowSettings::MinCls) != 0) {
        // Hide once the minimise has finished, as the window manager expects.
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }
    // Every state change lays out again; a minimised window reaches Form_Resize with in.minimised
    // set.
    Form_Resize();
}
