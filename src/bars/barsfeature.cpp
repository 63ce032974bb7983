/*
 * Wires the explorer bar into the program: its menu rows and actions, the five bar panels, and
 * saving and restoring which bar is shown. BarSwitch holds the shown bar, and ExplorerBar gets a
 * maker per bar that calls makePanel. Search and mail panels host WebBar views on the bar scheme,
 * served by one handler. Bookmark and favorite panels take their content from the Frame, and
 * history is a HistoryBar. bind must come before checks can update, and attach before the bookmark
 * and favorite panels are made, since both only record a pointer that later code tests.
 */
#include "bars/barsfeature.h"

#include "address/addresslists.h"
#include "bars/barpages.h"
#include "bars/barscheme.h"
#include "bars/barswitch.h"
#include "bars/explorerbar.h"
#include "bars/historybar.h"
#include "bars/webbar.h"
#include "base/actionregistry.h"
#include "base/componentupdates.h"
#include "base/serviceendpoints.h"
#include "base/frame.h"
#include "address/addressservices.h"
#include "pages/pageevents.h"
#include "base/language.h"
#include "engine/webenginebrowserview.h"
#include "pages/pageset.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>

namespace {

using Action::Kind;

// The Explorer submenu and its five checkable bar entries. The names viewbar(1) to viewbar(5)
// match BarActions by index.
const Action::Row Rows[] = {
    {.name = "viewBrowbar", .parent = "ViewMnu", .kind = Kind::SubMenu, .english = "&Explorer", .chinese = "浏览栏(&E)"},
    {.name = "viewbar(1)", .parent = "viewBrowbar", .kind = Kind::Check, .english = "&Search", .chinese = "搜索引擎(&S)", .key = "Ctrl+E", .windowKey = true},
    {.name = "viewbar(2)", .parent = "viewBrowbar", .kind = Kind::Check, .english = "&Bookmark", .chinese = "书签(&B)", .key = "Ctrl+R", .windowKey = true},
    {.name = "viewbar(3)", .parent = "viewBrowbar", .kind = Kind::Check, .english = "&Web Mail", .chinese = "邮件登录(&M)", .key = "Ctrl+M", .windowKey = true},
    {.name = "viewbar(4)", .parent = "viewBrowbar", .kind = Kind::Check, .english = "&Favorite", .chinese = "收藏夹(&F)", .key = "Ctrl+T", .windowKey = true},
    {.name = "viewbar(5)", .parent = "viewBrowbar", .kind = Kind::Check, .english = "&History", .chinese = "历史记录(&H)", .key = "Ctrl+H", .windowKey = true},
};

// Indexed by bar number 1 to 5. The empty entry 0 lets bar numbers index the table directly.
const char *const BarActions[] = {"", "viewbar(1)", "viewbar(2)", "viewbar(3)", "viewbar(4)",
                                  "viewbar(5)"};

// Per bar: its panel, its header's caption label and close toolbar, and the captions.
struct PanelNames
{
    const char *panel;
    const char *label;
    const char *close;
    const char *english;
    const char *chinese;
};
// Entries 0 and 5 are empty: the history panel is made by makeHistory and never reads this table,
// and retranslate stops at 4.
const PanelNames Panels[] = {
    {},
    {"Picture3", "Label3", "Toolbar6", "Search", "搜索引擎"},
    {"Picture2", "Label2", "Toolbar2", "Bookmark", "书签"},
    {"Picture4", "Label4", "Toolbar5", "Web Email", "邮件登录"},
    {"Picture5", "Label5", "Toolbar8", "Favorite", "收藏夹"},
    {},
};

} // namespace

// loadFinished is wrapped in a lambda so that it is read at each call rather than once. The lambda
// holds a pointer to ground.events, so ground must outlive the feature.
BarsFeature::Inputs BarsFeature::Inputs::from(const Ground &ground)
{
    return Inputs{ground.settings, ground.language, ground.pages, ground.address.lists(),
                  ground.appPath, ground.profile,
                  [events = &ground.events] { return events->loadFinished(); },
                  &ground.components};
}

BarsFeature::BarsFeature(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_bars(std::make_unique<BarSwitch>())
    , m_explorer(std::make_unique<ExplorerBar>(*m_bars))
{
    // One maker is registered per bar number, 1 to 5.
    for (int bar = 1; bar <= 5; ++bar)
        m_explorer->setMaker(bar, [this, bar](QWidget *parent) { return makePanel(bar, parent); });
    connect(m_bars.get(), &BarSwitch::shownChanged, this, &BarsFeature::showChecks);
    connect(&m_in.language, &Language::changed, this, &BarsFeature::retranslate);
    // A change to the visited list refreshes a visible history bar at once. Otherwise the bar is
    // marked stale, and showChecks refreshes it when it is next shown.
    connect(&m_in.lists, &AddressLists::visitedChanged, this, [this] {
        if (m_history && m_history->isVisible())
            m_history->refresh();
        else
            m_historyStale = true;
    });
    // components may be null, and then bar pages are never reloaded after an update.
    if (m_in.components)
        connect(m_in.components, &ComponentUpdates::installed, this, &BarsFeature::reload);
}

BarsFeature::~BarsFeature()
{
    // The panels (and the bars' engine pages) go while the profile is still there.
    m_explorer.reset();
}

std::span<const Action::Row> BarsFeature::rows()
{
    return Rows;
}

void BarsFeature::bind(ActionRegistry &actions)
{
    m_actions = &actions;
    // The same viewbar call serves the menu, the panels' close buttons and the restore at startup.
    for (int bar = 1; bar <= 5; ++bar)
        actions.on(BarActions[bar], [this, bar] { m_bars->viewbar(bar); });
}

void BarsFeature::attach(Frame &frame)
{
    m_frame = &frame;
    frame.setBand(Frame::Band::ExplorerBar, m_explorer.get());
    // The frame's explorer state follows the shown bar, and None closes it.
    connect(m_explorer.get(), &ExplorerBar::shownChanged, this,
            [&frame](int bar) { frame.setExplorerOpen(bar != BarSwitch::None); });
    connect(m_explorer.get(), &ExplorerBar::keyboardReleased, this, [&frame] { frame.focusPage(); });
}

void BarsFeature::saveState(SettingsStore &settings) const
{
    m_bars->store(settings);
}

void BarsFeature::load(const StatusLine &status)
{
    // The bars' views load their pages when their bar first shows.
    BarPages::installMissing(QStringLiteral(":/bars"), m_in.appPath);
    // These three calls only pass messages to status; nothing is loaded here.
    status(QStringLiteral("正在载入搜索栏搜索引擎列表..."));
    status(QStringLiteral("正在载入邮件栏邮件服务器列表..."));
    status(QStringLiteral("正在载入历史栏访问历史数据..."));
}

void BarsFeature::startup(const StatusLine &)
{
    // The saved bar is shown only when it is not None.
    const int bar = BarSwitch::restored(m_in.settings);
    if (bar != BarSwitch::None)
        m_bars->viewbar(bar);
}

QWebEngineProfile *BarsFeature::profile() const
{
    // Falls back to the default profile when no profile was given.
    return m_in.profile ? m_in.profile : QWebEngineProfile::defaultProfile();
}

QWidget *BarsFeature::makePanel(int bar, QWidget *parent)
{
    // History skips BarPanel and the Panels table altogether.
    if (bar == BarSwitch::History)
        return makeHistory(parent);
    const PanelNames &names = Panels[bar];
    auto *panel = new BarPanel(QString::fromLatin1(names.panel), QString::fromLatin1(names.label),
                               QString::fromLatin1(names.close), parent);
    connect(panel, &BarPanel::closeRequested, this, [this, bar] { m_bars->viewbar(bar); });
    // The panel is stored before its content is set, so the retranslate at the end finds it and
    // sets its caption.
    m_panels[bar] = panel;
    if (bar == BarSwitch::Search || bar == BarSwitch::Mail) {
        const bool mail = bar == BarSwitch::Mail;
        WebBar::Owner owner;
        owner.loadFinished = m_in.loadFinished;
        // The address goes to OpenAsCurrentPage fully encoded.
        owner.openPage = [this](const QUrl &url) {
            m_in.pages.OpenAsCurrentPage(url.toString(QUrl::FullyEncoded));
        };
        if (mail)
            owner.newWindow = [this](QWebEngineNewWindowRequest &request) {
                openMailWindow(request);
            };
        const BarPages::Page barPage = mail ? BarPages::Page::Mail : BarPages::Page::Search;
        owner.update = [this, barPage] {
            if (m_in.components)
                m_in.components->open(barPage);
        };
        // Tells the bar only whether an update server address is configured.
        owner.updateServer = !ServiceEndpoints(m_in.settings).updateServer().isEmpty();
        // One scheme handler is shared by both web bars. It is made and installed on the profile
        // when the first of them is built.
        if (!m_scheme) {
            m_scheme = new BarSchemeHandler(m_in.appPath, this);
            m_scheme->install(profile());
        }
        const QUrl page = BarPages::url(mail ? BarPages::Page::Mail : BarPages::Page::Search);
        panel->setContent(new WebBar(mail ? BarNavigation::BarKind::Mail
                                          : BarNavigation::BarKind::Search,
                                     profile(), page, owner));
    } else if (const Frame::ExplorerBarMaker maker =
                   m_frame ? m_frame->explorerBar(bar) : Frame::ExplorerBarMaker()) {
        const Frame::ExplorerBarContent content = maker();
        if (content.content)
            panel->setContent(content.content, content.tools);
    }
    // Captions for every panel made so far are set in the current language.
    retranslate();
    return panel;
}

QWidget *BarsFeature::makeHistory(QWidget *parent)
{
    AddressLists *lists = &m_in.lists;
    Language *language = &m_in.language;
    m_history = new HistoryBar(
        profile(), [lists] { return lists->visited(); }, [language] { return language->value(); },
        parent);
    m_history->setTitles([lists](const QString &address) { return lists->titleOf(address); });
    // A fresh history bar shows current data, so any earlier stale mark is dropped.
    m_historyStale = false;
    connect(m_history, &HistoryBar::openRequested, this,
            [this](const QString &address) { m_in.pages.OpenAsCurrentPage(address); });
    connect(m_history, &HistoryBar::closeRequested, this,
            [this] { m_bars->viewbar(BarSwitch::History); });
    connect(m_history, &HistoryBar::deleteRequested, lists, &AddressLists::removeVisited);
    connect(&m_in.language, &Language::changed, m_history, &HistoryBar::chglang);
    return m_history;
}

void BarsFeature::showChecks(int shown)
{
    if (m_actions) {
        for (int bar = 1; bar <= 5; ++bar)
            m_actions->setChecked(BarActions[bar], bar == shown);
    }
    // std::exchange clears the flag as it tests it, so each stale mark causes a single refresh.
    if (shown == BarSwitch::History && m_history && std::exchange(m_historyStale, false))
        m_history->refresh();
}

void BarsFeature::retranslate()
{
    const int language = m_in.language.value();
    // Only bars 1 to 4 are covered; the history bar follows language changes through chglang.
    for (int bar = 1; bar <= 4; ++bar) {
        if (BarPanel *panel = m_panels[bar])
            panel->setCaption(Language::pick(language, Panels[bar].english, Panels[bar].chinese),
                              Language::pick(language, "Close", "关闭"));
    }
}

void BarsFeature::reload(BarPages::Page page)
{
    // The page picks the panel slot. If that panel has not been made yet, or holds no WebBar,
    // nothing happens.
    BarPanel *panel = m_panels[page == BarPages::Page::Mail ? BarSwitch::Mail : BarSwitch::Search];
    if (auto *bar = panel ? qobject_cast<WebBar *>(panel->content()) : nullptr)
        bar->reload();
}

// The current page counts as blank when its address equals about:blank in any case. Without a
// current view, the address is empty and the page is not blank.
void BarsFeature::openMailWindow(QWebEngineNewWindowRequest &request)
{
    const QString current = m_in.pages.currentView() ? m_in.pages.currentView()->LocationURL()
                                                     : QString();
    const bool blank = current.toLower() == QLatin1String("about:blank");
    const bool possible = m_in.pages.canAddPage();
    BrowserView *target = m_in.pages.currentView();
    if (BarNavigation::mailNewWindow(blank, possible) == BarNavigation::NewWindowTarget::NewPage) {
        // gotopage returns the new page's position, and the page is selected only when that
        // position is above 0. If viewAt gives no view, the request is not handled.
        const int position = m_in.pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("New"));
        target = m_in.pages.viewAt(position);
        if (position > 0)
            m_in.pages.select(position);
    }
    // An engine view adopts the request itself. Any other view is only navigated to the requested
    // address.
    if (auto *view = qobject_cast<WebEngineBrowserView *>(target))
        view->adoptNewWindow(request);
    else if (target)
        target->Navigate(request.requestedUrl().toString(QUrl::FullyEncoded));
}
