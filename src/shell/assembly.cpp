#include "shell/assembly.h"

#include "address/addressfeature.h"
#include "address/addressservices.h"
#include "bars/barsfeature.h"
#include "base/actionregistry.h"
#include "base/componentupdates.h"
#include "bookmarks/bookmarksfeature.h"
#include "commands/pagecommandsfeature.h"
#include "base/language.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"
#include "window/windowsettings.h"
#include "companions/companionsfeature.h"
#include "downloads/downloadsfeature.h"
#include "favorites/favoritesfeature.h"
#include "filter/filterfeature.h"
#include "internet/internetoptionsfeature.h"
#include "network/networkfeature.h"
#include "options/optionsfeature.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "pages/pagesfeature.h"
#include "platform/desktopshellrunner.h"
#include "platform/sessionend.h"
#include "platform/qtfiledialogs.h"
#include "services/defaultbrowserfeature.h"
#include "shell/browsingcore.h"
#include "shell/framefeature.h"
#include "shell/lifecycle.h"
#include "shell/mainwindow.h"
#include "shell/startpage.h"
#include "window/windowbands.h"
#include "toolbar/toolbarfeature.h"
#include "tools/toolsfeature.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// One area of the program: its rows of the action table and how it is built.
struct Area
{
    std::span<const Action::Row> (*rows)();
    std::unique_ptr<Feature> (*make)(const Ground &ground, const Assembly::Inputs &in);
    // The first page does not need its start-up step: it runs once the first page's navigation
    // has been issued, while the page loads.
    bool whileFirstPageLoads = false;
};

enum class Step { BeforeFirstPage, WhileFirstPageLoads };

// The longest the window waits for the first page before it shows.
constexpr int FirstShowWaitMs = 1000;

template <typename T>
constexpr Area area(Step step = Step::BeforeFirstPage)
{
    return {&T::rows,
            [](const Ground &ground, const Assembly::Inputs &) -> std::unique_ptr<Feature> {
                if constexpr (requires { typename T::Inputs; })
                    return std::make_unique<T>(T::Inputs::from(ground));
                else
                    return std::make_unique<T>(ground);
            },
            step == Step::WhileFirstPageLoads};
}

// Every area, in the order of their start-up steps.
const Area Areas[] = {
    area<CompanionsFeature>(),
    area<FrameFeature>(),
    area<BarsFeature>(Step::WhileFirstPageLoads),
    area<PagesFeature>(),
    area<AddressFeature>(),
    area<BookmarksFeature>(Step::WhileFirstPageLoads),
    area<FavoritesFeature>(Step::WhileFirstPageLoads),
    area<FilterFeature>(),
    {&DefaultBrowserFeature::rows,
     [](const Ground &, const Assembly::Inputs &in) -> std::unique_ptr<Feature> {
         return std::make_unique<DefaultBrowserFeature>(in.desktop, in.programPath);
     }},
    {&DownloadsFeature::rows,
     [](const Ground &, const Assembly::Inputs &in) -> std::unique_ptr<Feature> {
         return std::make_unique<DownloadsFeature>(in.showDownloads);
     }},
    area<PageCommandsFeature>(),
    area<ToolbarFeature>(),
    area<ToolsFeature>(),
    area<OptionsFeature>(),
    area<InternetOptionsFeature>(),
    area<NetworkFeature>(Step::WhileFirstPageLoads),
};

} // namespace

Assembly::Assembly(Inputs inputs)
    : m_in(std::move(inputs))
    , m_table(std::make_unique<ActionTable>())
{
    fillTable(*m_table);
    m_actions = std::make_unique<ActionRegistry>(*m_table);

    SettingsStore &settings = m_in.settings;
    m_core = std::make_unique<BrowsingCore>(BrowsingCore::Inputs{
        settings, m_in.prompter, m_in.views, m_in.appPath, m_in.registryFile});
    m_bands = std::make_unique<WindowBands>(settings);
    m_components = std::make_unique<ComponentUpdates>();
    m_window = std::make_unique<MainWindow>(settings, pages(), events(), address(), *m_actions,
                                            *m_bands, m_in.language);
    if (!m_in.fileDialogs) {
        m_ownFileDialogs = std::make_unique<QtFileDialogs>(m_window.get());
        m_in.fileDialogs = m_ownFileDialogs.get();
    }
    if (!m_in.shell) {
        m_ownShell = std::make_unique<DesktopShellRunner>();
        m_in.shell = m_ownShell.get();
    }

    const Ground ground{.settings = settings,
                        .language = m_in.language,
                        .prompter = m_in.prompter,
                        .pages = pages(),
                        .events = events(),
                        .address = address(),
                        .bands = *m_bands,
                        .endpoints = endpoints(),
                        .appPath = m_in.appPath,
                        .fileDialogs = *m_in.fileDialogs,
                        .shell = *m_in.shell,
                        .components = *m_components,
                        .dialogParent = m_window.get(),
                        .profile = m_in.profile};
    for (const Area &area : Areas) {
        m_features.push_back(area.make(ground, m_in));
        if (area.whileFirstPageLoads)
            m_laterSteps.push_back(m_features.back().get());
    }
    for (const auto &feature : m_features)
        feature->bind(*m_actions);
    for (const auto &feature : m_features)
        feature->attach(*m_window);
    // A command one area runs of another's that has no row or no handler would do nothing.
    for (const QString &name : m_actions->unservedCommands())
        qWarning("Command \"%s\" was asked for but has no row or no handler", qPrintable(name));
    wireExit();
}

void Assembly::fillTable(ActionTable &table)
{
    for (const Area &area : Areas)
        table.add(area.rows());
}

Assembly::~Assembly()
{
    m_sessionEnd.reset();
    m_lifecycle.reset();
    m_features.clear();
    m_window.reset();
}

const ServiceEndpoints &Assembly::endpoints() const
{
    return m_core->endpoints();
}

PageSet &Assembly::pages() const
{
    return m_core->pages();
}

PageEvents &Assembly::events() const
{
    return m_core->events();
}

AddressServices &Assembly::address() const
{
    return m_core->address();
}

void Assembly::wireExit()
{
    m_lifecycle = std::make_unique<Lifecycle>(m_in.settings, m_in.language, m_in.prompter);
    std::vector<Feature *> areas;
    for (const auto &feature : m_features)
        areas.push_back(feature.get());
    m_lifecycle->setAreas(std::move(areas));

    // Every way out: an area's through the frame, a page's deferred exit.
    Lifecycle *lifecycle = m_lifecycle.get();
    MainWindow *window = m_window.get();
    QObject::connect(&window->frameEvents(), &FrameEvents::exitRequested, window,
                     [lifecycle] { lifecycle->exit(); });
    QObject::connect(&events(), &PageEvents::exitRequested, window,
                     [lifecycle] { lifecycle->exit(); });

    AddressServices *lists = &address();
    lifecycle->setStep(Lifecycle::Step::Savehist,
                       [lists] { lists->Savehist(lists->historyPath()); });
    lifecycle->setStep(Lifecycle::Step::SaveLastVisit,
                       [lists] { lists->SaveLastVisit(lists->lastVisitPath()); });
    lifecycle->setStep(Lifecycle::Step::SavePlacement, [window] { window->savePlacement(); });

    // Logging out asks the exit question when the session lets us, and saves in any case.
    m_sessionEnd = std::make_unique<SessionEnd>(
        [lifecycle](const SessionEnd::AllowsInteraction &allows) {
            return lifecycle->commitData(allows);
        },
        [lifecycle] { lifecycle->Unload(); });
}

void Assembly::load(const Feature::StatusLine &status)
{
    status(QStringLiteral("正在进行程序初始化..."));
    for (const char *folder : {"data", "data/web", "data/html"})
        QDir().mkpath(m_in.appPath + QString::fromLatin1(folder));
    status(QStringLiteral("正在载入窗体布局设置..."));
    m_bands->load();
    m_window->load();
    for (const auto &feature : m_features)
        feature->load(status);
    m_window->Form_Resize();
}

void Assembly::deferredStartup(const Feature::StatusLine &status,
                               const std::function<void()> &closeSplash,
                               const QString &commandLine)
{
    const auto later = [this](const Feature *feature) {
        return std::find(m_laterSteps.begin(), m_laterSteps.end(), feature) != m_laterSteps.end();
    };
    for (const auto &feature : m_features) {
        if (!later(feature.get()))
            feature->startup(status);
    }
    // The first page is made before the window shows: a window that gains its first engine view
    // after showing has to be rebuilt for the engine's drawing, which costs the start-up time.
    // Its navigation starts before the steps it does not need (bookmarks, Favorites, the
    // explorer bar, the network state), which then run while it loads, in their usual order.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    StartPage(m_in.settings, endpoints(), pages(), address())
        .OpenStartPage(commandLine, clipboard ? clipboard->text() : QString());
    for (Feature *feature : m_laterSteps)
        feature->startup(status);
    const bool startHidden = m_in.settings.number(WindowSettings::StartHide) != 0;
    status(VersionInfo::productName()
           + (startHidden ? QStringLiteral(" 载入完毕，最小化到系统托盘中")
                          : QStringLiteral(" 载入完毕，正在转到启动页面...")));
    address().startJournal();
    events().setLoadFinished(true);

    // The window's first show takes the thread the engine loads the first page on: it waits
    // for that page to load, or FirstShowWaitMs at most, while the splash stays up.
    auto shown = std::make_shared<bool>(false);
    const auto show = [this, closeSplash, shown] {
        if (std::exchange(*shown, true))
            return;
        // A running instance handed an address over meanwhile and had the window shown.
        if (!m_window->isVisible())
            m_window->showAtStart();
        closeSplash();
        m_window->finishStart();
        for (const auto &feature : m_features)
            feature->started();
        offerCrashedRun();
    };
    BrowserView *first = pages().currentView();
    const bool loading = first && (first->Busy() || !first->requestedURL().isEmpty());
    if (startHidden || !loading) {
        show();
        return;
    }
    QObject::connect(first, &BrowserView::downloadComplete, m_window.get(), show);
    QTimer::singleShot(FirstShowWaitMs, m_window.get(), show);
}

void Assembly::offerCrashedRun()
{
    if (address().previousRunPages().isEmpty())
        return;
    // Asked once the start has finished, and never while the window waits hidden in the tray:
    // then when it is first shown.
    MainWindow *window = m_window.get();
    AddressServices *lists = &address();
    Language *language = &m_in.language;
    auto offer = [lists, language] { lists->offerCrashRecovery(language->value()); };
    if (window->isVisible()) {
        QTimer::singleShot(0, window, offer);
        return;
    }
    QObject::connect(
        window, &MainWindow::shown, window,
        [window, offer] { QTimer::singleShot(0, window, offer); }, Qt::SingleShotConnection);
}
