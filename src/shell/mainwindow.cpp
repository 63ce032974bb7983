#include "mainwindow.h"

#include "custom/languagetable.h"
#include "pages/browserview.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "platform/windowactivation.h"
#include "serviceendpoints.h"
#include "settingsstore.h"
#include "versioninfo.h"

#include "resources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr int TwipsPerPixel = 15;

const QString Blank = QStringLiteral("about:blank");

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

// A status bar panel that reports a left click.
class ClickLabel final : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (clicked)
            clicked();
        QLabel::mousePressEvent(event);
    }
};

} // namespace

MainWindow::MainWindow(SettingsStore &settings, const ServiceEndpoints &endpoints, PageSet &pages,
                       PageEvents &events, const QString &appPath, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(settings)
    , m_endpoints(endpoints)
    , m_pages(pages)
    , m_events(events)
    , m_appPath(appPath)
{
    initResources();
    setObjectName(QStringLiteral("Nav1"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/velaro.svg")));
    setWindowTitle(PageSet::windowCaptionFor({}));
    buildMenus();
    buildCentre();
    buildStatusBar();
    wirePages();
}

QAction *MainWindow::action(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name));
}

void MainWindow::buildMenus()
{
    auto makeAction = [this](QMenu *menu, const char *name, auto slot) {
        auto *action = menu->addAction(LanguageTable::caption(QString::fromLatin1(name), 1));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    auto makeMenu = [this](QMenu *parentMenu, const char *name) {
        const QString title = LanguageTable::caption(QString::fromLatin1(name), 1);
        QMenu *menu = parentMenu ? parentMenu->addMenu(title) : menuBar()->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name));
        return menu;
    };

    QMenu *file = makeMenu(nullptr, "FileMnu");
    QMenu *newMenu = makeMenu(file, "newmnu");
    for (int index = 1; index <= 3; ++index) {
        const QByteArray name = "newpage" + QByteArray::number(index);
        makeAction(newMenu, name.constData(), [this, index] { m_pages.newPage(index); });
    }
    file->addSeparator();
    QAction *exit = makeAction(file, "exitmnu", [this] { emit exitRequested(); });
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *tools = makeMenu(nullptr, "ToolMnu");
    QAction *openNew = makeAction(tools, "toolopennew", [this] { m_pages.toolopennew(); });
    openNew->setCheckable(true);
    QAction *activate = makeAction(tools, "toolactnew", [this] { m_pages.toolactnew(); });
    activate->setCheckable(true);

    m_windowMenu = makeMenu(nullptr, "WinMnu");
    rebuildWindowList();
}

void MainWindow::buildCentre()
{
    auto *centre = new QWidget(this);
    auto *layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_tabs = new QTabBar(centre);
    m_tabs->setObjectName(QStringLiteral("Tab1"));
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    m_tabs->setElideMode(Qt::ElideRight);
    m_tabs->setUsesScrollButtons(true);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index + 1 != m_pages.currentPosition())
            m_pages.select(index + 1);
    });

    m_pageArea = new QStackedWidget(centre);
    m_pageArea->setObjectName(QStringLiteral("Picture1"));

    layout->addWidget(m_tabs);
    layout->addWidget(m_pageArea, 1);
    setCentralWidget(centre);
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sbar1"));

    m_statusText = new QLabel(bar);
    m_statusText->setObjectName(QStringLiteral("status"));
    bar->addWidget(m_statusText, 1);

    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("PBar1"));
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(120);
    m_progress->setMaximumHeight(14);
    m_progress->setVisible(false);
    bar->addPermanentWidget(m_progress);

    auto *winlist = new ClickLabel(bar);
    winlist->setObjectName(QStringLiteral("winlist"));
    winlist->setAlignment(Qt::AlignCenter);
    winlist->setMinimumWidth(48);
    winlist->clicked = [this, winlist] {
        m_windowMenu->popup(winlist->mapToGlobal(QPoint(0, 0))
                            - QPoint(0, m_windowMenu->sizeHint().height()));
    };
    m_winlist = winlist;
    bar->addPermanentWidget(m_winlist);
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
    });
    connect(&m_pages, &PageSet::pageChanged, this, [this](int position) {
        const Page &page = m_pages.pageAt(position);
        m_tabs->setTabText(position - 1, QString(page.caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        m_tabs->setTabToolTip(position - 1, page.toolTip);
        m_tabs->setTabIcon(position - 1, tabIcon(page.picture));
    });
    connect(&m_pages, &PageSet::currentChanged, this, [this](int position) {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(position - 1);
        showPageWidget();
    });
    connect(&m_pages, &PageSet::windowListChanged, this, &MainWindow::rebuildWindowList);
    connect(&m_pages, &PageSet::windowCaptionChanged, this, &QWidget::setWindowTitle);
    connect(&m_pages, &PageSet::statusTextChanged, m_statusText, &QLabel::setText);
    connect(&m_pages, &PageSet::progressChanged, this, [this](int value, int maximum) {
        m_progress->setMaximum(maximum);
        m_progress->setValue(qMin(value, maximum));
        const bool show = value > 0;
        if (m_progress->isVisible() != show)
            m_progress->setVisible(show);
    });
    connect(&m_pages, &PageSet::statusPanelsChanged, this, &MainWindow::updateStatusPanels);
    connect(&m_pages, &PageSet::alwaysOpenNewChanged, this,
            [this](bool on) { action("toolopennew")->setChecked(on); });
    connect(&m_pages, &PageSet::alwaysActivateChanged, this, &MainWindow::applyAlwaysActivate);
}

void MainWindow::showPageWidget()
{
    BrowserView *view = m_pages.currentView();
    QWidget *widget = view ? view->widget() : nullptr;
    if (widget && m_pageArea->indexOf(widget) >= 0)
        m_pageArea->setCurrentWidget(widget);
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

void MainWindow::updateStatusPanels()
{
    m_winlist->setText(QString::number(m_pages.currentPosition()) + QLatin1Char('/')
                       + QString::number(m_pages.count()));
}

void MainWindow::applyAlwaysActivate(bool on)
{
    action("toolactnew")->setChecked(on);
}

void MainWindow::load(const StatusLine &status)
{
    status(QStringLiteral("正在进行程序初始化..."));
    for (const char *folder : {"data", "data/web", "data/html"})
        QDir().mkpath(m_appPath + QString::fromLatin1(folder));

    status(QStringLiteral("正在载入窗体布局设置..."));
    m_pages.setPageLimit(m_settings.number(QStringLiteral("PageLimit"), 0) == 1,
                         m_settings.number(QStringLiteral("PageCnt"), 15));
    applyGeometry();

    const int tabWidth = m_settings.number(QStringLiteral("WinBtnWidth"), 90);
    if (m_settings.number(QStringLiteral("LimitBtnWidth"), 1) == 1 && tabWidth > 0)
        m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(tabWidth));

    LangSel_Click(m_settings.number(QStringLiteral("softlang"), 1));
    m_pages.setAlwaysActivate(m_settings.flag(QStringLiteral("actnewwin"), false));
    // Every start ends out of full screen, whatever was stored.
    m_pages.setFullScreen(false);
}

void MainWindow::applyGeometry()
{
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 1024, 768);
    const double screenWidth = screen.width() * TwipsPerPixel;
    const double screenHeight = screen.height() * TwipsPerPixel;
    const double width = m_settings.single(QStringLiteral("nWidth"), 9475);
    const double height = m_settings.single(QStringLiteral("nHeight"), 6765);
    const double left = m_settings.single(QStringLiteral("nLeft"), (screenWidth - width) / 2);
    const double top = m_settings.single(QStringLiteral("nTop"), (screenHeight - height) / 2);
    resize(qMax(1, qRound(width / TwipsPerPixel)), qMax(1, qRound(height / TwipsPerPixel)));
    move(screen.left() + qRound(left / TwipsPerPixel), screen.top() + qRound(top / TwipsPerPixel));
}

void MainWindow::deferredStartup(const StatusLine &status, const std::function<void()> &closeSplash,
                                 const QString &commandLine)
{
    const int storedState = m_settings.number(QStringLiteral("nWindowState"), 0);
    const Qt::WindowStates state = storedState == 2 ? Qt::WindowMaximized : Qt::WindowNoState;
    if (m_settings.number(QStringLiteral("StartHide"), 0) != 0) {
        status(VersionInfo::productName() + QStringLiteral(" 载入完毕，最小化到系统托盘中"));
    } else {
        status(VersionInfo::productName() + QStringLiteral(" 载入完毕，正在转到启动页面..."));
        setWindowState(state);
        show();
        raise();
        activateWindow();
    }
    m_restoreWindowState = state;
    closeSplash();

    OpenStartPage(commandLine);
    m_events.setLoadFinished(true);
    m_pages.ShowCurrentPage();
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
    case 2: // the last visit's pages, until their list is kept: none stored
    case 3: // the clipboard's address, until typed addresses are resolved
    case 4:
        newPageNavigating([](BrowserView *view) { view->Navigate(Blank); });
        break;
    default:
        break;
    }
}

void MainWindow::raiseFromHandoff()
{
    if (!isVisible())
        showMaximized();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    raise();
    activateWindow();
    ActivateByTitle(VersionInfo::captionTail());
}

void MainWindow::savePlacement()
{
    const Qt::WindowStates state = windowState();
    const bool normal = !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (normal && isVisible()) {
        const QRect screen = this->screen() ? this->screen()->geometry() : QRect();
        m_settings.setNumber(QStringLiteral("nWidth"), width() * TwipsPerPixel);
        m_settings.setNumber(QStringLiteral("nHeight"), height() * TwipsPerPixel);
        m_settings.setNumber(QStringLiteral("nLeft"), (x() - screen.left()) * TwipsPerPixel);
        m_settings.setNumber(QStringLiteral("nTop"), (y() - screen.top()) * TwipsPerPixel);
    }
    if (!(state & Qt::WindowMinimized) && isVisible())
        m_settings.setNumber(QStringLiteral("nWindowState"), (state & Qt::WindowMaximized) ? 2 : 0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    savePlacement();
    event->ignore();
    if (m_settings.number(QStringLiteral("ClsExit"), 0) == 0) {
        m_restoreWindowState = windowState() & ~Qt::WindowMinimized;
        hide();
        return;
    }
    m_events.requestExit();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)
        && m_settings.number(QStringLiteral("MinCls"), 0) != 0) {
        // Hide once the minimise has finished, as the window manager expects.
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }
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
    const QList<QAction *> actions = findChildren<QAction *>();
    for (QAction *item : actions) {
        const QString caption = LanguageTable::caption(item->objectName(), langID);
        if (!caption.isEmpty())
            item->setText(caption);
    }
    m_winlist->setToolTip(LanguageTable::pick(langID, "Click Show Windows List", "单击显示窗口列表"));
}
