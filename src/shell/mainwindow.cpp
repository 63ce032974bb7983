#include "mainwindow.h"

#include "address/addressbar.h"
#include "address/addressnavigator.h"
#include "address/addressservices.h"
#include "address/lastvisit.h"
#include "custom/languagetable.h"
#include "filter/frmburl.h"
#include "filter/urlfilter.h"
#include "pages/browserview.h"
#include "pages/keytable.h"
#include "pages/pagecommands.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "pages/tabrow.h"
#include "pages/windowlayout.h"
#include "platform/windowactivation.h"
#include "prompter.h"
#include "resources.h"
#include "serviceendpoints.h"
#include "services/defaultbrowser.h"
#include "settingsstore.h"
#include "versioninfo.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

using WindowLayout::toPixels;
using WindowLayout::toTwips;

const QString Blank = QStringLiteral("about:blank");

// Status panel widths in twips, beside the "status" panel that takes the rest.
constexpr int ProcPanelWidth = 1800;
constexpr int WinlistPanelWidth = 900;
constexpr int StatusBarHeight = 300;

QIcon tabIcon(TabPicture picture)
{
    switch (picture) {
    case TabPicture::Loading:
        return QIcon(QStringLiteral(":/icons/tab-loading.svg"));
    case TabPicture::Complete:
        return QIcon(QStringLiteral(":/icons/tab-complete.svg"));
    case TabPicture::Idle:
        return QIcon(QStringLiteral(":/icons/tab-idle.svg"));
    case TabPicture::None:
        break;
    }
    return {};
}

QIcon icon(const char *name)
{
    return QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg"));
}

// The central widget: every resize runs the band layout.
class Bands final : public QWidget
{
public:
    Bands(MainWindow *window) : QWidget(window), m_window(window) {}

protected:
    void resizeEvent(QResizeEvent *) override { m_window->Form_Resize(); }

private:
    MainWindow *m_window;
};

// A status bar panel that reports a left click.
class ClickLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (clicked && event->button() == Qt::LeftButton)
            clicked();
        QLabel::mousePressEvent(event);
    }
};

QFrame *band(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

} // namespace

MainWindow::MainWindow(SettingsStore &settings, const ServiceEndpoints &endpoints, PageSet &pages,
                       PageEvents &events, AddressServices &address, Prompter &prompter,
                       const QString &appPath, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_endpoints(endpoints)
    , m_pages(pages)
    , m_events(events)
    , m_address(address)
    , m_prompter(prompter)
    , m_appPath(appPath)
    , m_commands(std::make_unique<PageCommands>(pages, prompter))
    , m_filter(new UrlFilter(appPath + QStringLiteral("BlackList.ini"), this))
    , m_defaultBrowser(std::make_unique<DefaultBrowser>(
          DefaultBrowser::Locations::fromEnvironment(), QCoreApplication::applicationFilePath()))
{
    initResources();
    // The filter stops listed addresses in every navigation and in the address bar.
    auto filterOn = [this] { return m_filter->enabled(); };
    auto blocked = [this](const QString &address) { return m_filter->IsBlockedUrl(address); };
    m_events.setFilter(filterOn, blocked);
    m_address.navigator().setFilter(filterOn, blocked);
    setObjectName(QStringLiteral("Nav1"));
    setWindowIcon(icon("velaro"));
    setWindowTitle(PageSet::windowCaptionFor({}));
    buildBands();
    buildStatusBar();
    buildMenus();
    wirePages();
    wireAddress();
    // The window's keys come before any page or control sees them.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // The page events and the address bar may outlive this window; its filter goes with it.
    m_events.setFilter({}, {});
    m_address.navigator().setFilter({}, {});
}

QAction *MainWindow::action(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name));
}

void MainWindow::buildMenus()
{
    auto caption = [](const char *name) {
        return LanguageTable::caption(QString::fromLatin1(name), LanguageTable::Chinese);
    };
    auto makeAction = [this, caption](QMenu *menu, const char *name, auto slot) {
        auto *item = menu->addAction(caption(name));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, slot);
        return item;
    };
    auto makeMenu = [this, caption](QMenu *parentMenu, const char *name) {
        QMenu *menu = parentMenu ? parentMenu->addMenu(caption(name))
                                 : menuBar()->addMenu(caption(name));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto checkable = [](QAction *item) {
        item->setCheckable(true);
        return item;
    };
    PageCommands &commands = *m_commands;

    QMenu *file = makeMenu(nullptr, "FileMnu");
    QMenu *newMenu = makeMenu(file, "newmnu");
    for (int index = 1; index <= 3; ++index) {
        const QByteArray name = "newpage" + QByteArray::number(index);
        makeAction(newMenu, name.constData(), [this, index] { m_pages.newPage(index); });
    }
    makeAction(newMenu, "newpage4", [this] { openClipboardLink(); })->setShortcut(Qt::CTRL | Qt::Key_L);
    file->addSeparator();
    makeAction(file, "closemnu", [&commands] { commands.Close(); })->setShortcut(Qt::CTRL | Qt::Key_W);
    makeAction(file, "clsallmnu", [&commands] { commands.CloseAll(); })->setShortcut(Qt::CTRL | Qt::Key_U);
    makeAction(file, "clsalltmnu", [&commands] { commands.CloseAllButCurrent(); });
    file->addSeparator();
    makeAction(file, "exitmnu", [this] { emit exitRequested(); })->setShortcut(Qt::CTRL | Qt::Key_Q);

    QMenu *view = makeMenu(nullptr, "ViewMnu");
    m_barsMenu = makeMenu(view, "viewtls");
    checkable(makeAction(m_barsMenu, "viewtls2", [this] {
        setBandHidden(Band::AddressBar, !bandHidden(Band::AddressBar));
    }));
    checkable(makeAction(m_barsMenu, "viewtls3", [this] {
        setBandHidden(Band::WindowBar, !bandHidden(Band::WindowBar));
    }));
    checkable(makeAction(view, "viewsbar", [this] {
        setBandHidden(Band::StatusBar, !bandHidden(Band::StatusBar));
    }));
    view->addSeparator();
    checkable(makeAction(view, "viewFlatTab", [this] {
        m_settings.setFlag10(QStringLiteral("TabStyle"), action("viewFlatTab")->isChecked());
        applyTabAppearance();
    }));
    checkable(makeAction(view, "ViewTabBottom", [this] {
        m_settings.setFlag10(QStringLiteral("TabPosBottom"), action("ViewTabBottom")->isChecked());
        Form_Resize();
    }));
    view->addSeparator();
    QMenu *go = makeMenu(view, "viewgo");
    makeAction(go, "viewback", [&commands] { commands.Back(); });
    makeAction(go, "viewforward", [&commands] { commands.Forward(); });
    makeAction(go, "viewhome", [&commands] { commands.Home(); });
    QMenu *stop = makeMenu(view, "stop1");
    makeAction(stop, "viewstop", [&commands] { commands.Stop(); })->setShortcut(Qt::Key_F7);
    makeAction(stop, "viewstopall", [&commands] { commands.StopAll(); })->setShortcut(Qt::Key_F8);
    QMenu *refresh = makeMenu(view, "ref1");
    makeAction(refresh, "viewref", [&commands] { commands.Refresh(); })->setShortcut(Qt::Key_F5);
    makeAction(refresh, "viewrefall", [&commands] { commands.RefreshAll(); })->setShortcut(Qt::Key_F6);
    view->addSeparator();
    makeAction(view, "viewNext", [&commands] { commands.Next(); });
    makeAction(view, "viewPre", [&commands] { commands.Previous(); });
    makeAction(view, "viewList", [this] { popupWindowList(QCursor::pos()); });
    // The drop zone's switch; the drop zone connects to it.
    QAction *viewdrop = checkable(view->addAction(caption("viewdrop")));
    viewdrop->setObjectName(QStringLiteral("viewdrop"));
    view->addSeparator();
    checkable(makeAction(view, "viewFull", [this] { setFullScreenOn(!m_fullScreen); }));

    QMenu *tools = makeMenu(nullptr, "ToolMnu");
    checkable(makeAction(tools, "tool3721", [this] { m_address.navigator().tool3721(); }));
    checkable(makeAction(tools, "ToolNew", [this] { m_address.navigator().ToolNew(); }));
    QAction *filterOn = checkable(makeAction(tools, "toolblankused", [this](bool on) {
        m_filter->setEnabled(on);
        m_settings.setFlag10(QStringLiteral("BlackUrl"), on);
    }));
    connect(m_filter, &UrlFilter::enabledChanged, filterOn, &QAction::setChecked);
    makeAction(tools, "tooladdblank", [this] { addCurrentPageToFilter(); })
        ->setShortcut(Qt::Key_F9);
    makeAction(tools, "tooleditblank", [this] {
        FrmBurl editor(*m_filter, m_settings.number(QStringLiteral("softlang"), 1), m_prompter,
                       this);
        editor.exec();
    })->setShortcut(Qt::CTRL | Qt::Key_F9);
    tools->addSeparator();
    makeAction(tools, "tooldownloads", [this] { emit downloadsRequested(); });
    tools->addSeparator();
    checkable(makeAction(tools, "toolopennew", [this] { m_pages.toolopennew(); }));
    checkable(makeAction(tools, "toolactnew", [this] { m_pages.toolactnew(); }));
    tools->addSeparator();
    checkable(makeAction(tools, "tooldef", [this](bool on) {
        // The check mark shows what the desktop now says, also when the change failed.
        m_defaultBrowser->SetDefaultBrowser(on);
        action("tooldef")->setChecked(m_defaultBrowser->IsDefaultBrowser());
    }));

    m_windowMenu = makeMenu(nullptr, "WinMnu");
    rebuildWindowList();

    // The tab row's context menu; shown only as a pop-up.
    m_tabMenu = new QMenu(this);
    m_tabMenu->setObjectName(QStringLiteral("rrrrmnu"));
    makeAction(m_tabMenu, "rrrrBlack", [this] { addCurrentPageToFilter(); });
    m_tabMenu->addSeparator();
    makeAction(m_tabMenu, "rrrrPre", [&commands] { commands.Previous(); });
    makeAction(m_tabMenu, "rrrrNext", [&commands] { commands.Next(); });
    // The list waits until the context menu has closed.
    makeAction(m_tabMenu, "rrrrlist", [this] {
        QTimer::singleShot(1, this, [this] { popupWindowList(QCursor::pos()); });
    });
    m_tabMenu->addSeparator();
    makeAction(m_tabMenu, "rrrrclosetall", [&commands] { commands.CloseAllButCurrent(); });
    makeAction(m_tabMenu, "rrrrcloseall", [&commands] { commands.CloseAll(); });
    makeAction(m_tabMenu, "rrrrclose", [&commands] { commands.Close(); });

    // The window toolbar in the address bar.
    auto button = [this](const char *key, const char *iconName, auto slot) {
        QAction *item = m_windowToolbar->addAction(icon(iconName), QString());
        item->setObjectName(QString::fromLatin1(key));
        connect(item, &QAction::triggered, this, slot);
        return item;
    };
    checkable(button("top", "win-top-off", [this] { m_pages.toolactnew(); }));
    checkable(button("new", "win-new", [this] { m_pages.toolopennew(); }));
    m_windowToolbar->addSeparator();
    button("pre", "win-pre", [&commands] { commands.Previous(); });
    button("next", "win-next", [&commands] { commands.Next(); });
    QAction *close = button("close", "win-close", [&commands] { commands.Close(); });
    auto *closeMenu = new QMenu(this);
    makeAction(closeMenu, "bclose", [&commands] { commands.Close(); });
    makeAction(closeMenu, "bcloseall", [&commands] { commands.CloseAll(); });
    makeAction(closeMenu, "bcloseallt", [&commands] { commands.CloseAllButCurrent(); });
    makeAction(closeMenu, "bpre", [&commands] { commands.Previous(); });
    makeAction(closeMenu, "bnext", [&commands] { commands.Next(); });
    close->setMenu(closeMenu);
    if (auto *closeButton = qobject_cast<QToolButton *>(m_windowToolbar->widgetForAction(close)))
        closeButton->setPopupMode(QToolButton::MenuButtonPopup);
    button("clsall", "win-clsall", [&commands] { commands.CloseAll(); });
}

void MainWindow::buildBands()
{
    m_bands = new Bands(this);
    m_bands->setObjectName(QStringLiteral("bands"));
    setCentralWidget(m_bands);

    m_addressBar = band(m_bands, "UrlBar1");
    m_addressRow = new AddressBar(m_address, m_addressBar);
    m_windowToolbar = new QToolBar(m_addressBar);
    m_windowToolbar->setObjectName(QStringLiteral("Toolbar4"));
    m_windowToolbar->setIconSize(QSize(16, 16));
    m_windowToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    m_windowBar = band(m_bands, "Frame2");
    m_tabs = new TabRow(m_windowBar);

    m_browseFrame = band(m_bands, "FBrow");
    m_pageArea = new QStackedWidget(m_browseFrame);
    m_pageArea->setObjectName(QStringLiteral("Picture1"));

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index + 1 != m_pages.currentPosition())
            m_pages.select(index + 1);
    });
    connect(m_tabs, &TabRow::closeRequested, this, [this] { m_commands->Close(); });
    connect(m_tabs, &TabRow::contextMenuRequested, this,
            [this](int, const QPoint &globalPos) { m_tabMenu->popup(globalPos); });

    // A right press on the address bar or the window bar offers the bars menu.
    for (QWidget *widget : {static_cast<QWidget *>(m_addressBar),
                            static_cast<QWidget *>(m_addressRow),
                            m_addressRow->findChild<QWidget *>(QStringLiteral("Label1")),
                            m_addressRow->findChild<QWidget *>(QStringLiteral("gotobar")),
                            static_cast<QWidget *>(m_windowToolbar),
                            static_cast<QWidget *>(m_windowBar)})
        m_barsMenuSources.append(widget);
    for (QObject *widget : std::as_const(m_barsMenuSources))
        widget->installEventFilter(this);
}

void MainWindow::buildStatusBar()
{
    m_statusBar = band(m_bands, "sbar1");
    m_statusBar->setFrameShape(QFrame::NoFrame);

    auto panel = [this](QLabel *label, const char *name) {
        label->setParent(m_statusBar);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        return label;
    };
    m_statusText = panel(new QLabel, "status");
    m_proc = panel(new QLabel, "proc");
    auto *winlist = new ClickLabel;
    panel(winlist, "winlist")->setAlignment(Qt::AlignCenter);
    winlist->clicked = [this, winlist] {
        // The Window menu opens at the panel's left edge, above the bar.
        const QPoint corner = winlist->mapToGlobal(QPoint(0, 0));
        m_windowMenu->popup(QPoint(corner.x(), corner.y() - m_windowMenu->sizeHint().height()));
    };
    m_winlist = winlist;

    m_progress = new QProgressBar(m_statusBar);
    m_progress->setObjectName(QStringLiteral("PBar1"));
    m_progress->setTextVisible(false);
    m_progress->setVisible(false);
}

void MainWindow::wirePages()
{
    connect(&m_pages, &PageSet::pageInserted, this, [this](int position) {
        const Page &page = m_pages.pageAt(position);
        const QSignalBlocker blocker(m_tabs);
        m_tabs->insertTab(position - 1, tabIcon(page.picture), page.caption);
        if (QWidget *widget = page.view->widget())
            m_pageArea->addWidget(widget);
    });
    connect(&m_pages, &PageSet::pageRemoved, this, [this](int position) {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->removeTab(position - 1);
        m_tabs->setCurrentIndex(m_pages.currentPosition() - 1);
        m_tabs->clearClick();
    });
    connect(&m_pages, &PageSet::pageChanged, this, [this](int position) {
        const Page &page = m_pages.pageAt(position);
        m_tabs->setTabText(position - 1,
                           QString(page.caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        m_tabs->setTabToolTip(position - 1, page.toolTip);
        m_tabs->setTabIcon(position - 1, tabIcon(page.picture));
    });
    connect(&m_pages, &PageSet::currentChanged, this, [this](int position) {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(position - 1);
        showPageWidget();
    });
    connect(&m_pages, &PageSet::windowListChanged, this, &MainWindow::rebuildWindowList);
    connect(&m_pages, &PageSet::windowCaptionChanged, this, [this](const QString &caption) {
        if (!m_fullScreen)
            setWindowTitle(caption);
    });
    connect(&m_pages, &PageSet::statusTextChanged, m_statusText, &QLabel::setText);
    connect(&m_pages, &PageSet::progressChanged, this, [this](int value, int maximum) {
        m_progress->setMaximum(maximum);
        m_progress->setValue(qMin(value, maximum));
        const bool show = value > 0;
        if (m_progress->isVisible() != show)
            m_progress->setVisible(show);
    });
    connect(&m_pages, &PageSet::statusPanelsChanged, this, &MainWindow::updateStatusPanels);
    connect(&m_pages, &PageSet::alwaysOpenNewChanged, this, [this](bool on) {
        action("toolopennew")->setChecked(on);
        action("new")->setChecked(on);
    });
    connect(&m_pages, &PageSet::alwaysActivateChanged, this, &MainWindow::applyAlwaysActivate);
}

void MainWindow::wireAddress()
{
    connect(&m_pages, &PageSet::addressChanged, m_addressRow, &AddressBar::showAddress);
    AddressNavigator *navigator = &m_address.navigator();
    connect(navigator, &AddressNavigator::switchesChanged, this, [this, navigator] {
        action("tool3721")->setChecked(navigator->keywordService());
        action("ToolNew")->setChecked(navigator->typedInNewPage());
    });
}

void MainWindow::openClipboardLink()
{
    if (const QClipboard *clipboard = QGuiApplication::clipboard())
        m_address.navigator().openClipboardLink(clipboard->text());
}

void MainWindow::showPageWidget()
{
    BrowserView *view = m_pages.currentView();
    QWidget *widget = view ? view->widget() : nullptr;
    if (widget && m_pageArea->indexOf(widget) >= 0) {
        m_pageArea->setCurrentWidget(widget);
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

void MainWindow::rebuildWindowList()
{
    const QList<QAction *> old = m_windowMenu->actions();
    for (QAction *item : old) {
        if (item->objectName() == QLatin1String("navwin"))
            delete item;
    }
    const QStringList items = m_pages.windowList();
    const int current = m_pages.currentPosition();
    for (int k = 0; k < items.size(); ++k) {
        QAction *item = m_windowMenu->addAction(items.at(k));
        item->setObjectName(QStringLiteral("navwin"));
        item->setCheckable(true);
        item->setChecked(k + 1 == current);
        connect(item, &QAction::triggered, this, [this, k] { m_pages.select(k + 1); });
    }
}

void MainWindow::popupWindowList(const QPoint &globalPos)
{
    m_windowMenu->popup(globalPos);
}

void MainWindow::updateStatusPanels()
{
    m_winlist->setText(QString::number(m_pages.currentPosition()) + QLatin1Char('/')
                       + QString::number(m_pages.count()));
}

void MainWindow::applyAlwaysActivate(bool on)
{
    action("toolactnew")->setChecked(on);
    // The button shows what a click does: pressed while the switch is off.
    QAction *top = action("top");
    top->setChecked(!on);
    top->setIcon(icon(on ? "win-top-on" : "win-top-off"));
    top->setToolTip(on ? LanguageTable::pick(m_language, "Open New Window in the Background",
                                             "后台打开新窗口")
                       : LanguageTable::pick(m_language, "Always Active New Window",
                                             "总是激活新窗口"));
}

void MainWindow::load(const StatusLine &status)
{
    status(QStringLiteral("正在进行程序初始化..."));
    for (const char *folder : {"data", "data/web", "data/html"})
        QDir().mkpath(m_appPath + QString::fromLatin1(folder));
    m_splitter = m_settings.number(QStringLiteral("spleft"), 3500);

    status(QStringLiteral("正在载入窗体布局设置..."));
    m_pages.setPageLimit(m_settings.number(QStringLiteral("PageLimit"), 0) == 1,
                         m_settings.number(QStringLiteral("PageCnt"), 15));
    applyGeometry();
    applyTabAppearance();

    LangSel_Click(m_settings.number(QStringLiteral("softlang"), 1));
    m_address.navigator().loadSwitches();
    action("viewdrop")->setChecked(m_settings.flag(QStringLiteral("DropZone"), true));
    action("ViewTabBottom")->setChecked(m_settings.number(QStringLiteral("TabPosBottom"), 0) != 0);
    m_hidden[int(Band::Toolbar)] = m_settings.flag(QStringLiteral("showtoolbar"), false);
    m_hidden[int(Band::AddressBar)] = m_settings.flag(QStringLiteral("showurlbar"), false);
    m_hidden[int(Band::WindowBar)] = m_settings.flag(QStringLiteral("showwinbar"), false);
    m_hidden[int(Band::StatusBar)] = m_settings.flag(QStringLiteral("showstatusbar"), false);
    m_pages.setAlwaysActivate(m_settings.flag(QStringLiteral("actnewwin"), false));
    action("tooldef")->setChecked(m_defaultBrowser->IsDefaultBrowser());
    m_filter->setEnabled(m_settings.flag(QStringLiteral("BlackUrl"), true));
    action("toolblankused")->setChecked(m_filter->enabled());
    // Every start ends out of full screen, whatever was stored.
    m_fullScreen = false;
    m_pages.setFullScreen(false);
    Form_Resize();
}

void MainWindow::applyTabAppearance()
{
    const bool flat = m_settings.number(QStringLiteral("TabStyle"), 0) == 1;
    action("viewFlatTab")->setChecked(flat);
    const int width = m_settings.number(QStringLiteral("WinBtnWidth"), 90);
    const bool fixed = m_settings.number(QStringLiteral("LimitBtnWidth"), 1) == 1;
    m_tabs->setAppearance(flat, fixed ? qBound(1, width, 2000) : 0);
    Form_Resize();
}

void MainWindow::applyGeometry()
{
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 1024, 768);
    const double screenWidth = toTwips(screen.width());
    const double screenHeight = toTwips(screen.height());
    const double width = m_settings.single(QStringLiteral("nWidth"), 9475);
    const double height = m_settings.single(QStringLiteral("nHeight"), 6765);
    const double left = m_settings.single(QStringLiteral("nLeft"), (screenWidth - width) / 2);
    const double top = m_settings.single(QStringLiteral("nTop"), (screenHeight - height) / 2);
    constexpr double Twips = WindowLayout::TwipsPerPixel;
    resize(qMax(1, qRound(width / Twips)), qMax(1, qRound(height / Twips)));
    move(screen.left() + qRound(left / Twips), screen.top() + qRound(top / Twips));
}

bool MainWindow::bandHidden(Band band) const
{
    return m_hidden[int(band)];
}

void MainWindow::setBandHidden(Band band, bool hidden)
{
    m_hidden[int(band)] = hidden;
    Form_Resize();
}

void MainWindow::Form_Resize()
{
    if (!m_bands || !m_statusBar || !m_tabs)
        return;
    // Before the window is first shown its widgets have no real size, and the splitter clamp
    // would take that for the window's width.
    if (!isVisible()) {
        updateTitle();
        return;
    }
    WindowLayout::Input in;
    in.width = toTwips(m_bands->width());
    in.height = toTwips(m_bands->height());
    in.minimised = windowState() & Qt::WindowMinimized;
    in.toolbarHidden = m_hidden[int(Band::Toolbar)];
    in.addressBarHidden = m_hidden[int(Band::AddressBar)];
    in.windowBarHidden = m_hidden[int(Band::WindowBar)];
    in.statusBarHidden = m_hidden[int(Band::StatusBar)];
    in.fullScreen = m_fullScreen;
    in.tabsAtBottom = m_settings.number(QStringLiteral("TabPosBottom"), 0) != 0;
    in.tabStripHeight = toTwips(m_tabs->sizeHint().height());
    in.statusBarHeight = StatusBarHeight;
    in.splitter = m_splitter;
    in.explorerWidth = m_splitter;
    in.windowToolbarWidth = toTwips(m_windowToolbar->sizeHint().width());
    in.procWidth = ProcPanelWidth;
    in.winlistWidth = WinlistPanelWidth;
    in.procLeft = in.width - in.winlistWidth - in.procWidth;

    const WindowLayout::Result out = WindowLayout::compute(in);
    if (out.laidOut) {
        m_splitter = out.splitter;
        auto place = [](QWidget *widget, const QRect &twips, bool visible) {
            if (visible)
                widget->setGeometry(toPixels(twips));
            if (widget->isVisibleTo(widget->parentWidget()) != visible)
                widget->setVisible(visible);
        };
        place(m_addressBar, out.addressBar, out.addressBarVisible);
        place(m_windowBar, out.windowBar, out.windowBarVisible);
        place(m_browseFrame, out.browseFrame, true);
        place(m_statusBar, out.statusBar, out.statusBarVisible);

        m_tabs->setShape(out.tabsAtBottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
        m_tabs->setGeometry(toPixels(out.tabStrip));
        const QRect page = out.pageArea;
        m_pageArea->setGeometry(toPixels(QRect(page.left(), page.top(), page.width(),
                                               out.view.height())));

        const QRect toolbar = toPixels(out.windowToolbar);
        m_addressRow->setGeometry(0, 0, qMax(0, toolbar.left()),
                                  toPixels(WindowLayout::AddressBarHeight));
        m_windowToolbar->setGeometry(toolbar.left(), toolbar.top(),
                                     m_windowToolbar->sizeHint().width(),
                                     toPixels(WindowLayout::AddressBarHeight) - toolbar.top());

        const int statusHeight = toPixels(StatusBarHeight);
        const int statusWidth = toPixels(out.statusPanelWidth);
        m_statusText->setGeometry(0, 0, statusWidth, statusHeight);
        m_proc->setGeometry(toPixels(in.procLeft), 0, toPixels(in.procWidth), statusHeight);
        m_winlist->setGeometry(toPixels(in.procLeft + in.procWidth), 0,
                               toPixels(in.winlistWidth), statusHeight);
        const QRect progress = toPixels(out.progressBar);
        m_progress->setGeometry(progress.left(), toPixels(50), progress.width(),
                                progress.height());

        action("viewtls2")->setChecked(!m_hidden[int(Band::AddressBar)]);
        action("viewtls3")->setChecked(!m_hidden[int(Band::WindowBar)]);
        action("viewsbar")->setChecked(!m_hidden[int(Band::StatusBar)]);
    }
    updateTitle();
}

void MainWindow::updateTitle()
{
    if (m_fullScreen)
        return;
    const int position = m_pages.currentPosition();
    setWindowTitle(PageSet::windowCaptionFor(position ? m_pages.pageAt(position).caption
                                                      : QString()));
}

void MainWindow::setFullScreenOn(bool on)
{
    m_fullScreen = on;
    m_settings.setFlagTF(QStringLiteral("FullScreen"), on);
    action("viewFull")->setChecked(on);
    menuBar()->setVisible(!on);
    m_pages.setFullScreen(on);
    if (on) {
        m_fullScreenPrevState = windowState() & ~Qt::WindowFullScreen;
        setWindowTitle(QString());
        showFullScreen();
    } else {
        setWindowState(m_fullScreenPrevState);
        if (isVisible())
            show();
    }
    Form_Resize();
    if (!on && y() < 0)
        move(x(), 0);
}

void MainWindow::deferredStartup(const StatusLine &status, const std::function<void()> &closeSplash,
                                 const QString &commandLine)
{
    status(QStringLiteral("正在载入最后访问的网页数据..."));
    m_address.ReadLastVisit(m_address.lastVisitPath());
    status(QStringLiteral("正在载入网址栏访问网址数据..."));
    m_address.Loadhist(m_address.historyPath());
    status(QStringLiteral("正在载入网页过滤列表数据..."));
    m_filter->load();

    const int storedState = m_settings.number(QStringLiteral("nWindowState"), 0);
    const Qt::WindowStates state = storedState == 2 ? Qt::WindowMaximized : Qt::WindowNoState;
    const bool startHidden = m_settings.number(QStringLiteral("StartHide"), 0) != 0;
    status(VersionInfo::productName()
           + (startHidden ? QStringLiteral(" 载入完毕，最小化到系统托盘中")
                          : QStringLiteral(" 载入完毕，正在转到启动页面...")));
    // The first page is made before the window shows: a window that gains its first engine view
    // after showing has to be rebuilt for the engine's drawing, which costs the start-up time.
    OpenStartPage(commandLine);
    if (!startHidden) {
        setWindowState(state);
        show();
        raise();
        activateWindow();
    }
    m_restoreWindowState = state;
    closeSplash();

    m_address.offerCrashRecovery(m_language);
    m_events.setLoadFinished(true);
    Form_Resize();
    m_pages.ShowCurrentPage();
    focusCurrentPage();
}

bool MainWindow::loadFinished() const
{
    return m_events.loadFinished();
}

void MainWindow::OpenStartPage(const QString &commandLine)
{
    if (!commandLine.isEmpty()) {
        m_pages.NavNewPage(commandLine);
        return;
    }
    auto newPageNavigating = [this](const std::function<void(BrowserView *)> &load) {
        const int position = m_pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
        if (BrowserView *view = m_pages.viewAt(position))
            load(view);
    };
    switch (m_settings.number(QStringLiteral("openpage"), 0)) {
    case 0:
        newPageNavigating([this](BrowserView *view) {
            view->Navigate(m_endpoints.makerHomePage().toString());
        });
        break;
    case 1:
        newPageNavigating([](BrowserView *view) { view->GoHome(); });
        break;
    case 2: {
        const QStringList lastVisit = m_address.lastVisit().take();
        for (const QString &address : lastVisit)
            m_pages.gotopage(PageSet::NewPage, address);
        if (lastVisit.isEmpty())
            newPageNavigating([](BrowserView *view) { view->Navigate(Blank); });
        break;
    }
    case 3:
        if (m_address.navigator().openClipboardLink(QGuiApplication::clipboard()->text()))
            break;
        [[fallthrough]];
    case 4:
        newPageNavigating([](BrowserView *view) { view->Navigate(Blank); });
        break;
    default:
        break;
    }
}

void MainWindow::addCurrentPageToFilter()
{
    BrowserView *view = m_pages.currentView();
    if (!view)
        return;
    using Result = UrlFilter::AddResult;
    const Result result = m_filter->addCurrentPage(view->LocationURL(), m_prompter);
    if (result == Result::AddedNotSaved) {
        const int language = m_settings.number(QStringLiteral("softlang"), 1);
        m_prompter.inform(m_filter->saveFailedMessage(language), Prompter::Icon::Warning);
    }
    if (result == Result::Added || result == Result::AddedNotSaved)
        m_commands->Close();
}

void MainWindow::raiseFromHandoff()
{
    if (!isVisible())
        showMaximized();
    if (!m_fullScreen)
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    raise();
    activateWindow();
    ActivateByTitle(VersionInfo::captionTail());
    focusCurrentPage();
}

void MainWindow::savePlacement()
{
    const Qt::WindowStates state = windowState();
    const bool normal = !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (normal && isVisible()) {
        const QRect screen = this->screen() ? this->screen()->geometry() : QRect();
        m_settings.setNumber(QStringLiteral("nWidth"), toTwips(width()));
        m_settings.setNumber(QStringLiteral("nHeight"), toTwips(height()));
        m_settings.setNumber(QStringLiteral("nLeft"), toTwips(x() - screen.left()));
        m_settings.setNumber(QStringLiteral("nTop"), toTwips(y() - screen.top()));
    }
    if (!(state & Qt::WindowMinimized) && isVisible())
        m_settings.setNumber(QStringLiteral("nWindowState"), (state & Qt::WindowMaximized) ? 2 : 0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    savePlacement();
    event->ignore();
    if (m_settings.number(QStringLiteral("ClsExit"), 0) == 0 || m_hideRequested) {
        m_hideRequested = false;
        m_restoreWindowState = windowState() & ~Qt::WindowMinimized;
        hide();
        return;
    }
    m_events.requestExit();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if ((windowState() & Qt::WindowMinimized)
        && m_settings.number(QStringLiteral("MinCls"), 0) != 0) {
        // Hide once the minimise has finished, as the window manager expects.
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }
    Form_Resize();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != this)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const KeyTable::Command command = KeyTable::commandFor(key->key(), key->modifiers());
        if (command == KeyTable::Command::None)
            return false;
        if (type == QEvent::ShortcutOverride) {
            // Claims the key so that neither a page nor a shortcut takes it first.
            event->accept();
            return true;
        }
        runKey(key->key(), key->modifiers());
        return true;
    }
    if (type == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton
        && m_barsMenuSources.contains(watched)) {
        m_barsMenu->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::runKey(int key, Qt::KeyboardModifiers modifiers)
{
    using KeyTable::Command;
    PageCommands &commands = *m_commands;
    switch (KeyTable::commandFor(key, modifiers)) {
    case Command::None:
        return false;
    case Command::FullScreen:
        setFullScreenOn(!m_fullScreen);
        break;
    case Command::Next:
        commands.Next();
        break;
    case Command::Previous:
        commands.Previous();
        break;
    case Command::WindowList:
        popupWindowList(QCursor::pos());
        break;
    case Command::Home:
        commands.Home();
        break;
    case Command::CloseWindow:
        close();
        break;
    case Command::DropZone:
        action("viewdrop")->trigger();
        break;
    case Command::Chinese:
        LangSel_Click(LanguageTable::Chinese);
        break;
    case Command::English:
        LangSel_Click(LanguageTable::English);
        break;
    case Command::Close:
        commands.Close();
        break;
    case Command::CloseAll:
        commands.CloseAll();
        break;
    case Command::Stop:
        commands.Stop();
        break;
    case Command::StopAll:
        commands.StopAll();
        break;
    case Command::Refresh:
        commands.Refresh();
        break;
    case Command::RefreshAll:
        commands.RefreshAll();
        break;
    case Command::Back:
        commands.Back();
        break;
    case Command::Forward:
        commands.Forward();
        break;
    }
    return true;
}

void MainWindow::LangSel_Click(int index)
{
    m_settings.setNumber(QStringLiteral("softlang"), index);
    chglang(index);
}

void MainWindow::chglang(int langID)
{
    if (langID != LanguageTable::English && langID != LanguageTable::Chinese)
        return;
    m_language = langID;
    m_addressRow->chglang(langID);
    const QList<QAction *> actions = findChildren<QAction *>();
    for (QAction *item : actions) {
        const QString caption = LanguageTable::caption(item->objectName(), langID);
        if (!caption.isEmpty())
            item->setText(caption);
    }
    auto tip = [this, langID](const char *name, const char *english, const char *chinese) {
        action(name)->setToolTip(LanguageTable::pick(langID, english, chinese));
    };
    tip("new", "Always Open New Window", "总是打开新窗口");
    tip("pre", "Prev Window", "上一窗口");
    tip("next", "Next Window", "下一窗口");
    tip("close", "Close", "关闭");
    tip("clsall", "Close All", "全部关闭");
    applyAlwaysActivate(m_pages.alwaysActivate());
    m_winlist->setToolTip(LanguageTable::pick(langID, "Click Show Windows List", "单击显示窗口列表"));
}
