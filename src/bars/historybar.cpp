/*
 * Shows generated history pages in a locked-down web view and routes navigation out of it. Every
 * navigation the page receives goes through mayNavigate, where BarNavigation decides whether the
 * view stays, the address is handed out as openRequested, or nothing happens; new-window requests
 * take the same path as links. Loads the bar starts itself are recorded in m_ownLoad so only those
 * count as the program's own. Refreshes are collapsed by a single-shot timer, and the context menu
 * maps a link back to visited addresses for deleteRequested.
 */
#include "bars/historybar.h"

#include "bars/barnavigation.h"
#include "bars/historypages.h"
#include "bars/historyscheme.h"
#include "base/language.h"
#include "engine/webenginebrowserview.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The bar's own pages are those on the history scheme; any other URL is a visited or foreign
// address.
bool isHistoryPage(const QUrl &url)
{
    return url.scheme() == QLatin1String(HistoryPages::Scheme);
}

// An address as the engine writes it in a link: "http://Example.COM" becomes
// "http://example.com/".
QUrl linkForm(const QString &address)
{
    QUrl url(address);
    // Only an address with a host and no path gets the slash; one with a path keeps it, and dot
    // segments are resolved so both sides of a comparison look the same.
    if (url.isValid() && url.path().isEmpty() && !url.host().isEmpty())
        url.setPath(QStringLiteral("/"));
    return url.adjusted(QUrl::NormalizePathSegments);
}

} // namespace

class HistoryBarPage final : public QWebEnginePage
{
public:
    // The page is parented to the bar, so Qt would delete it with the bar; the destructor deletes
    // it earlier.
    HistoryBarPage(QWebEngineProfile *profile, HistoryBar *bar)
        : QWebEnginePage(profile, bar), m_bar(bar) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        BarNavigation::Navigation navigation;
        navigation.bar = BarNavigation::BarKind::History;
        navigation.url = url;
        navigation.kind = kindOf(type, url);
        navigation.mainFrame = isMainFrame;
        // The decision, including clearing m_ownLoad, lives in HistoryBar, so the page holds no
        // state beyond the bar pointer.
        return m_bar->mayNavigate(navigation);
    }

private:
    BrowserView::NavigationKind kindOf(NavigationType type, const QUrl &url) const
    {
        // Example: the bar loads the root URL, m_ownLoad equals it and the load stays Program; a
        // load of any other URL that the engine also reports as Program is judged as a Link.
        const auto kind = WebEngineBrowserView::navigationKind(type);
        // Only the bar's own loads count as the program's; anyone else's load of the view is
        // judged like a link.
        if (kind == BrowserView::NavigationKind::Program && url != m_bar->m_ownLoad)
            return BrowserView::NavigationKind::Link;
        return kind;
    }

    HistoryBar *m_bar;
};

HistoryBar::HistoryBar(QWebEngineProfile *profile, Visited visited, LanguageValue language,
                       QWidget *parent)
    : QWidget(parent)
    , m_visited(std::move(visited))
    , m_language(language ? language() : 1)
{
    setObjectName(QStringLiteral("Picture6"));

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Label6"));
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("Toolbar10"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_back = m_toolBar->addAction(QIcon(QStringLiteral(":/icons/win-pre.svg")), QString());
    m_back->setObjectName(QStringLiteral("back"));
    // Back starts disabled; updateBack enables it once the view leaves the root page.
    m_back->setEnabled(false);
    m_close = m_toolBar->addAction(QIcon(QStringLiteral(":/icons/win-close.svg")), QString());
    m_close->setObjectName(QStringLiteral("close"));
    connect(m_back, &QAction::triggered, this, &HistoryBar::goBack);
    connect(m_close, &QAction::triggered, this, &HistoryBar::closeRequested);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(4, 2, 2, 2);
    header->addWidget(m_caption, 1);
    header->addWidget(m_toolBar);

    // Only the first bar on a profile installs a handler; a later bar on the same profile installs
    // nothing and is served by the existing one.
    if (profile && !profile->urlSchemeHandler(HistoryPages::Scheme)) {
        // Titles and language are read through lambdas at request time, so setTitles and
        // setLanguage take effect on the next load without installing again.
        m_handler = new HistorySchemeHandler(
            m_visited,
            [this](const QString &address) { return m_titles ? m_titles(address) : QString(); },
            [this] { return m_language; }, this);
        m_handler->install(profile);
    }

    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("HistBar"));
    m_page = new HistoryBarPage(profile, this);
    QWebEngineSettings *settings = m_page->settings();
    // The generated pages need no script, local file access or plugins, so all are off for this
    // page alone.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // Nothing leaves the bar through the desktop's handlers of other schemes.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &HistoryBar::showContextMenu);
    connect(m_view, &QWebEngineView::urlChanged, this, &HistoryBar::updateBack);
    connect(m_page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) { onNewWindow(request.requestedUrl()); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(m_view, 1);

    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(RefreshDelayMs);
    // Reloads whatever page is shown, so a site or search page stays on screen after the visited
    // list changes; an empty URL, meaning nothing loaded yet, falls back to the root.
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        const QUrl shown = m_view->url();
        load(shown.isEmpty() ? HistoryPages::rootUrl() : shown);
    });

    updateCaptions();
    // The root is loaded at once, which is why the handler is installed above before the view
    // exists.
    showRoot();
}

HistoryBar::~HistoryBar()
{
    // The page goes before the view and the handler it uses.
    delete m_page;
    m_page = nullptr;
}

void HistoryBar::setTitles(HistoryPages::Titles titles)
{
    m_titles = std::move(titles);
    // New titles change what the pages show, so the shown page reloads after the delay.
    refresh();
}

void HistoryBar::showRoot()
{
    load(HistoryPages::rootUrl());
}

void HistoryBar::refresh()
{
    // start() restarts a running timer, so each call pushes the reload back: five visits 100 ms
    // apart reload once, 300 ms after the last.
    m_refreshTimer.start();
}

void HistoryBar::setLanguage(int language)
{
    m_language = language;
    updateCaptions();
    refresh();
}

QStringList HistoryBar::addressesAt(const QUrl &linkUrl) const
{
    // The link URL is empty when the menu was not opened over a link.
    if (!linkUrl.isValid() || linkUrl.isEmpty())
        return {};
    const QStringList visited = m_visited ? m_visited() : QStringList();
    // On the bar's own pages only a site folder link stands for addresses; the root, search and
    // back links give none.
    if (isHistoryPage(linkUrl)) {
        const HistoryPages::Request request = HistoryPages::parseRequest(linkUrl);
        if (request.page != HistoryPages::Request::Page::Site)
            return {};
        return HistoryPages::addressesOf(request.site, visited);
    }
    const QUrl link = linkUrl.adjusted(QUrl::NormalizePathSegments);
    QStringList addresses;
    for (const QString &address : visited) {
        if (HistoryPages::isLinkable(address) && linkForm(address) == link)
            addresses.append(address);
    }
    return addresses;
}

bool HistoryBar::mayNavigate(const BarNavigation::Navigation &navigation)
{
    // The bar's own load has now started, so m_ownLoad is cleared; a later Program load of the
    // same URL from elsewhere is then judged as a link.
    if (navigation.kind == BrowserView::NavigationKind::Program)
        m_ownLoad.clear();
    switch (BarNavigation::decide(navigation)) {
    case BarNavigation::Outcome::Stay:
        return true;
    case BarNavigation::Outcome::OpenPage:
        emit openRequested(navigation.url.toString());
        // Returning false keeps the view on the bar's page while the owner opens the address
        // elsewhere.
        return false;
    // Any other outcome blocks the navigation without telling anyone.
    default:
        return false;
    }
}

void HistoryBar::onNewWindow(const QUrl &url)
{
    BarNavigation::Navigation navigation;
    navigation.bar = BarNavigation::BarKind::History;
    navigation.url = url;
    // Judged as a link, since a new window is never the bar's own load.
    navigation.kind = BrowserView::NavigationKind::Link;
    switch (BarNavigation::decide(navigation)) {
    case BarNavigation::Outcome::Stay:
        // A target the bar may show is loaded in this view instead of a new window.
        load(url);
        break;
    case BarNavigation::Outcome::OpenPage:
        emit openRequested(url.toString());
        break;
    default:
        break;
    }
}

void HistoryBar::load(const QUrl &url)
{
    // Stops a pending refresh so it cannot replace the page just asked for.
    m_refreshTimer.stop();
    // Set before the load, since the engine asks acceptNavigationRequest during it and kindOf
    // compares against this.
    m_ownLoad = url;
    m_view->load(url);
}

void HistoryBar::goBack()
{
    // With nothing to go back through, back returns to the root.
    if (m_view->history()->canGoBack())
        m_view->back();
    else
        showRoot();
}

void HistoryBar::updateBack()
{
    const QUrl shown = m_view->url();
    // Enabled on any bar page except the root; a foreign URL shown in the view disables it.
    m_back->setEnabled(isHistoryPage(shown)
                       && HistoryPages::parseRequest(shown).page
                              != HistoryPages::Request::Page::Root);
}

void HistoryBar::updateCaptions()
{
    m_caption->setText(Language::pick(m_language, "History", "历史记录"));
    m_back->setToolTip(Language::pick(m_language, "Back", "返回"));
    // The text mirrors the tooltip so the action is named in either language.
    m_back->setText(m_back->toolTip());
    m_close->setToolTip(Language::pick(m_language, "Close", "关闭"));
    m_close->setText(m_close->toolTip());
}

void HistoryBar::showContextMenu(const QPoint &position)
{
    // The request describes the view's latest context menu, the one being answered here.
    const QWebEngineContextMenuRequest *request = m_view->lastContextMenuRequest();
    if (!request)
        return;
    const QStringList addresses = addressesAt(request->linkUrl());
    // No menu at all for anything but a link that stands for visited addresses.
    if (addresses.isEmpty())
        return;
    // Parented to the view and deleted on close, so each right-click makes a fresh menu that does
    // not pile up.
    auto *menu = new QMenu(m_view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *remove = menu->addAction(Language::pick(m_language, "Delete", "删除"));
    remove->setObjectName(QStringLiteral("delete"));
    // addresses is captured by value, so the delete covers the list the menu was built for even if
    // the visited list changes before the click.
    connect(remove, &QAction::triggered, this,
            [this, addresses] { emit deleteRequested(addresses); });
    menu->popup(m_view->mapToGlobal(position));
}
