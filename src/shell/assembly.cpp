#include "shell/assembly.h"

#include "address/addressbar.h"
#include "address/addressfeature.h"
#include "address/addressnavigator.h"
#include "address/addressservices.h"
#include "bars/barsfeature.h"
#include "bars/barswitch.h"
#include "bars/explorerbar.h"
#include "base/actionregistry.h"
#include "bookmarks/bookmarksfeature.h"
#include "commands/findbar.h"
#include "commands/frmabout.h"
#include "commands/pagecommandsfeature.h"
#include "commands/propertiesdialog.h"
#include "base/language.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"
#include "companions/companionsfeature.h"
#include "companions/exitsequence.h"
#include "companions/frmcoll.h"
#include "companions/frmdl.h"
#include "downloads/downloadsfeature.h"
#include "favorites/favoritesfeature.h"
#include "filter/filterfeature.h"
#include "internet/internetoptionsfeature.h"
#include "network/networkfeature.h"
#include "options/optionsfeature.h"
#include "filter/urlfilter.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "pages/pagesfeature.h"
#include "platform/desktopshellrunner.h"
#include "platform/qtfiledialogs.h"
#include "services/defaultbrowserfeature.h"
#include "shell/browsingcore.h"
#include "shell/framefeature.h"
#include "shell/mainwindow.h"
#include "shell/startpage.h"
#include "shell/statusbar.h"
#include "window/windowbands.h"
#include "window/windowsettings.h"
#include "toolbar/toolbarfeature.h"
#include "tools/toolsfeature.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTimer>

Assembly::Assembly(Inputs inputs)
    : m_in(std::move(inputs))
    , m_table(std::make_unique<ActionTable>())
{
    fillTable(*m_table);
    m_actions = std::make_unique<ActionRegistry>(*m_table);
    m_defaultBrowser = std::make_unique<DefaultBrowser>(m_in.desktop, m_in.programPath);

    SettingsStore &settings = m_in.settings;
    m_core = std::make_unique<BrowsingCore>(BrowsingCore::Inputs{
        settings, m_in.prompter, m_in.views, m_in.appPath, m_in.registryFile});
    PageSet &pageSet = m_core->pages();
    m_bands = std::make_unique<WindowBands>(settings);
    PageEvents *pageEvents = &events();
    auto bars = std::make_unique<BarsFeature>(BarsFeature::Inputs{
        settings, m_in.language, pageSet, address().lists(), m_in.appPath, m_in.profile,
        [pageEvents] { return pageEvents->loadFinished(); }});
    m_bars = bars.get();
    m_window = std::make_unique<MainWindow>(settings, pageSet, events(), address(), *m_actions,
                                            *m_bands, m_in.language, m_bars->explorer());

    auto companions = std::make_unique<CompanionsFeature>(settings, m_in.language, m_in.prompter,
                                                          pageSet, m_in.appPath);
    auto pages = std::make_unique<PagesFeature>(pageSet, m_in.prompter, m_in.language, settings);
    auto filter = std::make_unique<FilterFeature>(settings, m_in.language, m_in.prompter, pageSet,
                                                  pages->commands(), m_in.appPath,
                                                  m_window.get());
    m_companions = companions.get();
    m_filterFeature = filter.get();
    m_features.push_back(std::move(companions));
    m_features.push_back(std::make_unique<FrameFeature>(settings, m_in.language, *m_bands, pageSet));
    m_features.push_back(std::move(bars));
    m_features.push_back(std::move(pages));
    m_features.push_back(std::make_unique<AddressFeature>(address()));
    if (!m_in.fileDialogs) {
        m_ownFileDialogs = std::make_unique<QtFileDialogs>(m_window.get());
        m_in.fileDialogs = m_ownFileDialogs.get();
    }
    auto bookmarks = std::make_unique<BookmarksFeature>(settings, m_in.language, m_in.prompter,
                                                        pageSet, m_in.appPath, m_window.get());
    auto favorites = std::make_unique<FavoritesFeature>(
        settings, m_in.language, m_in.prompter, pageSet, *m_in.fileDialogs, m_window.get(),
        FavoritesFeature::folderFor(settings));
    BookmarksFeature *bookmarkBar = bookmarks.get();
    FavoritesFeature *favoritesBar = favorites.get();
    m_bars->setContent(BarSwitch::Bookmarks, [bookmarkBar] {
        return BarsFeature::Content{bookmarkBar->content(), bookmarkBar->headerTools()};
    });
    m_bars->setContent(BarSwitch::Favorites, [favoritesBar] {
        return BarsFeature::Content{favoritesBar->content(), favoritesBar->headerTools()};
    });
    if (!m_in.shell) {
        m_ownShell = std::make_unique<DesktopShellRunner>();
        m_in.shell = m_ownShell.get();
    }
    MainWindow *window = m_window.get();
    AddressBar *addressBar = &window->addressBar();
    auto commands = std::make_unique<PageCommandsFeature>(PageCommandsFeature::Inputs{
        pageSet, endpoints(), settings, m_in.language, m_in.prompter, *m_in.fileDialogs,
        *m_in.shell, [addressBar]() -> QLineEdit * { return addressBar->combo()->lineEdit(); },
        [window]() -> QWidget * { return window; }});
    auto toolbar = std::make_unique<ToolbarFeature>(ToolbarFeature::Inputs{
        settings, m_in.language, *m_bands, pageSet, m_in.prompter, window});
    toolbar->setAfterFavorites([favoritesBar] {
        if (favoritesBar->favChanged())
            favoritesBar->RefFavMnu();
    });
    auto tools = std::make_unique<ToolsFeature>(ToolsFeature::Inputs{
        m_in.language, m_in.prompter, *m_in.fileDialogs, *m_in.shell, pageSet, m_in.appPath,
        window});
    AddressServices *lists = &address();
    auto options = std::make_unique<OptionsFeature>(OptionsFeature::Inputs{
        settings, m_in.language, m_in.prompter, pageSet, *m_bands, m_in.appPath, window,
        [lists] { lists->clearAddressRecords(); }});
    auto internet = std::make_unique<InternetOptionsFeature>(InternetOptionsFeature::Inputs{
        settings, m_in.language, m_in.prompter, pageSet, m_in.profile,
        [lists] { lists->clearAddressRecords(); }, window});
    m_internet = internet.get();
    auto network = std::make_unique<NetworkFeature>(NetworkFeature::Inputs{
        settings, m_in.language, m_in.prompter, *m_in.shell, m_in.appPath, window,
        [&pageSet](const QUrl &url) { pageSet.OpenAsCurrentPage(url.toString()); }});
    m_commands = commands.get();
    m_toolbar = toolbar.get();
    m_network = network.get();
    m_features.push_back(std::move(bookmarks));
    m_features.push_back(std::move(favorites));
    m_features.push_back(std::move(filter));
    m_features.push_back(std::make_unique<DefaultBrowserFeature>(*m_defaultBrowser));
    m_features.push_back(std::make_unique<DownloadsFeature>(m_in.showDownloads));
    m_features.push_back(std::move(commands));
    m_features.push_back(std::move(toolbar));
    m_features.push_back(std::move(tools));
    m_features.push_back(std::move(options));
    m_features.push_back(std::move(internet));
    m_features.push_back(std::move(network));
    for (const auto &feature : m_features)
        feature->bind(*m_actions);

    // The filter stops listed addresses in every navigation and in the address bar.
    UrlFilter *urlFilter = &m_filterFeature->filter();
    auto filterOn = [urlFilter] { return urlFilter->enabled(); };
    auto blocked = [urlFilter](const QString &address) { return urlFilter->IsBlockedUrl(address); };
    events().setFilter(filterOn, blocked);
    address().navigator().setFilter(filterOn, blocked);
    wireWindow();
    wireExit();
}

void Assembly::fillTable(ActionTable &table)
{
    for (auto rows : {FrameFeature::rows(), BarsFeature::rows(), PagesFeature::rows(),
                      AddressFeature::rows(), FilterFeature::rows(), BookmarksFeature::rows(),
                      FavoritesFeature::rows(), DownloadsFeature::rows(),
                      DefaultBrowserFeature::rows(), CompanionsFeature::rows(),
                      PageCommandsFeature::rows(), ToolbarFeature::rows(), ToolsFeature::rows(),
                      OptionsFeature::rows(), InternetOptionsFeature::rows(),
                      NetworkFeature::rows()})
        table.add(rows);
}

Assembly::~Assembly()
{
    // The page events and the address bar may see a navigation while the filter goes.
    events().setFilter({}, {});
    address().navigator().setFilter({}, {});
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

UrlFilter &Assembly::filter() const
{
    return m_filterFeature->filter();
}

void Assembly::wireWindow()
{
    MainWindow *window = m_window.get();
    window->setMainToolbar(m_toolbar->toolbar());
    window->setFindBar(&m_commands->findBar());
    QObject::connect(m_toolbar, &ToolbarFeature::layoutChanged, window, &MainWindow::Form_Resize);

    CompanionsFeature *companions = m_companions;
    PageCommandsFeature *commands = m_commands;
    companions->setMainWindow(window);
    companions->setFileDialogs(m_in.fileDialogs);
    companions->setSelectionSource([commands] { return commands->selectionText(); });

    // The status panels: the collect panel switch, the local address and the dial-up state.
    StatusBar *status = &window->statusBar();
    ActionRegistry *actions = m_actions.get();
    NetworkFeature *network = m_network;
    QObject::connect(status, &StatusBar::collClicked, status,
                     [actions] { actions->trigger("viewcollpanel"); });
    QObject::connect(status, &StatusBar::procDoubleClicked, network,
                     &NetworkFeature::procDoubleClicked);
    QObject::connect(status, &StatusBar::dialDoubleClicked, network,
                     &NetworkFeature::connectOrHangUp);
    QObject::connect(status, &StatusBar::inetDoubleClicked, m_internet,
                     &InternetOptionsFeature::showOptions);
    // The drop zone comes back on top of what the dialog covered.
    FrmDl *dropZone = &companions->dropZone();
    QObject::connect(m_internet, &InternetOptionsFeature::closed, dropZone, &FrmDl::SETWINPOS);
    auto showProc = [status, network] {
        status->setProc(network->procPanelText(), network->procPanelToolTip());
    };
    auto showDial = [status, network] {
        status->setDial(network->dialPanelText(), network->dialPanelToolTip());
    };
    QObject::connect(network, &NetworkFeature::procPanelChanged, status, showProc);
    QObject::connect(network, &NetworkFeature::dialPanelChanged, status, showDial);
    showProc();
    showDial();

    // The bars' update links open the component update; a bar whose page it replaced reloads.
    BarsFeature *bars = m_bars;
    bars->setUpdate([network](BarPages::Page page) {
        network->showUpdate(ComponentUpdate::Request::single(page));
    });
    QObject::connect(network, &NetworkFeature::componentInstalled, bars, &BarsFeature::reload);
}

void Assembly::wireExit()
{
    FrmDl *dropZone = &m_companions->dropZone();
    MainWindow *window = m_window.get();
    QObject::connect(dropZone, &FrmDl::showHideRequested, window, &MainWindow::ShowHide);
    QObject::connect(dropZone, &FrmDl::mainWindowActivationRequested, window, [window] {
        if (window->isVisible())
            window->activateWindow();
    });
    CompanionsFeature *companions = m_companions;
    QObject::connect(&events(), &PageEvents::exitRequested, companions,
                     &CompanionsFeature::exit);

    ExitSequence &exit = m_companions->exitSequence();
    WindowBands *bands = m_bands.get();
    BarSwitch *barSwitch = &m_bars->bars();
    exit.setStateSource([bands, dropZone, barSwitch, companions] {
        ExitState state;
        state.browBar = barSwitch->shown();
        companions->collectPanel().fillExitState(state);
        state.barsHidden = bands->hiddenFlags();
        state.spleft = bands->splitter();
        state.dropPosition = dropZone->positionTwips();
        return state;
    });
    AddressServices *lists = &address();
    exit.setStep(ExitSequence::Step::Savehist, [lists] { lists->Savehist(lists->historyPath()); });
    exit.setStep(ExitSequence::Step::SaveLastVisit,
                 [lists] { lists->SaveLastVisit(lists->lastVisitPath()); });
    exit.setStep(ExitSequence::Step::SavePlacement, [window] { window->savePlacement(); });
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
    for (const auto &feature : m_features)
        feature->startup(status);
    const bool startHidden = m_in.settings.number(WindowSettings::StartHide) != 0;
    status(VersionInfo::productName()
           + (startHidden ? QStringLiteral(" 载入完毕，最小化到系统托盘中")
                          : QStringLiteral(" 载入完毕，正在转到启动页面...")));
    // The first page is made before the window shows: a window that gains its first engine view
    // after showing has to be rebuilt for the engine's drawing, which costs the start-up time.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    StartPage(m_in.settings, endpoints(), pages(), address())
        .OpenStartPage(commandLine, clipboard ? clipboard->text() : QString());
    m_window->showAtStart();
    closeSplash();

    address().startJournal();
    events().setLoadFinished(true);
    m_window->finishStart();
    m_companions->dropZone().SETWINPOS();
    offerCrashedRun();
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
