/*
 * Builds a bar's web view around a page subclass that hands each navigation and each new-window
 * request to the bar. The bar fills a BarNavigation::Navigation, asks BarNavigation::decide, and
 * carries the outcome out through the owner's callbacks. reload writes the bar's address into
 * m_ownLoad before loading, so the page can tell the bar's own load from any other. The page has
 * the bar as its parent and is deleted in the destructor, before the view goes.
 */
#include "bars/webbar.h"

#include "engine/webenginebrowserview.h"

#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

// Gives every navigation check to its bar, whose private members it reaches as a friend.
class WebBarPage final : public QWebEnginePage
{
public:
    WebBarPage(QWebEngineProfile *profile, WebBar *bar) : QWebEnginePage(profile, bar), m_bar(bar)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        BarNavigation::Navigation navigation;
        navigation.bar = m_bar->m_kind;
        navigation.url = url;
        navigation.kind = WebEngineBrowserView::navigationKind(type);
        // Only the bar's own loads count as the program's; anyone else's load of the view is
        // judged like a link.
        if (navigation.kind == BrowserView::NavigationKind::Program) {
            // The mark matches once and is then cleared, so a later program-started load of the
            // same address counts as a link.
            if (url == m_bar->m_ownLoad)
                m_bar->m_ownLoad.clear();
            else
                navigation.kind = BrowserView::NavigationKind::Link;
        }
        navigation.mainFrame = isMainFrame;
        return m_bar->mayNavigate(navigation);
    }

private:
    WebBar *m_bar;
};

WebBar::WebBar(BarNavigation::BarKind kind, QWebEngineProfile *profile, const QUrl &page,
               Owner owner, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_pageUrl(page)
    , m_owner(std::move(owner))
{
    m_view = new QWebEngineView(this);
    m_view->setObjectName(kind == BarNavigation::BarKind::Mail ? QStringLiteral("Mailbar")
                                                               : QStringLiteral("Searchbar"));
    m_page = new WebBarPage(profile, this);
    QWebEngineSettings *settings = m_page->settings();
    // Set on this page's settings only, so the shared profile's other pages keep their own.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // A navigation to a scheme the engine does not know is refused.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    m_view->setPage(m_page);
    connect(m_page, &QWebEnginePage::newWindowRequested, this, &WebBar::onNewWindow);
    if (m_owner.updateServer) {
        // Set apart from the page's own scripts, on its top document only.
        QWebEngineScript mark;
        mark.setName(QStringLiteral("update-server"));
        // DocumentReady runs the script once the document has been parsed, so the root element
        // exists. ApplicationWorld keeps the page's scripts away from this script's globals, while
        // the attribute on the shared DOM stays visible to them.
        mark.setInjectionPoint(QWebEngineScript::DocumentReady);
        mark.setWorldId(QWebEngineScript::ApplicationWorld);
        mark.setRunsOnSubFrames(false);
        mark.setSourceCode(QStringLiteral(
            "document.documentElement.setAttribute('data-update-server', '');"));
        m_page->scripts().insert(mark);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Loaded last, so that the settings, the script and the navigation hook already apply to the
    // first load.
    reload();
}

WebBar::~WebBar()
{
    // The page goes before the view that shows it.
    delete m_page;
    m_page = nullptr;
}

void WebBar::reload()
{
    // Marked before the load starts, so the check of its navigation finds the address as the bar's
    // own.
    m_ownLoad = m_pageUrl;
    m_view->load(m_pageUrl);
}

bool WebBar::mayNavigate(BarNavigation::Navigation navigation)
{
    // Without a loadFinished callback, the start counts as finished.
    navigation.loadFinished = !m_owner.loadFinished || m_owner.loadFinished();
    // Only Stay lets the view move on. Every other outcome keeps the bar on its page.
    switch (BarNavigation::decide(navigation)) {
    case BarNavigation::Outcome::Stay:
        return true;
    case BarNavigation::Outcome::OpenPage:
        // The owner opens the address as a page while the bar stays where it is.
        if (m_owner.openPage)
            m_owner.openPage(navigation.url);
        return false;
    case BarNavigation::Outcome::Update:
        // Shown once the navigation has been refused.
        if (m_owner.update)
            QMetaObject::invokeMethod(this, m_owner.update, Qt::QueuedConnection);
        return false;
    case BarNavigation::Outcome::Drop:
        return false;
    }
    // Reached only for a value outside the four outcomes, which is refused.
    return false;
}

// Judges the new window as a main-frame link. Only Update and OpenPage lead anywhere; any other
// outcome drops the request.
void WebBar::onNewWindow(QWebEngineNewWindowRequest &request)
{
    BarNavigation::Navigation navigation;
    navigation.bar = BarNavigation::BarKind::Search;
    navigation.url = request.requestedUrl();
    navigation.kind = BrowserView::NavigationKind::Link;
    navigation.mainFrame = true;
    navigation.loadFinished = !m_owner.loadFinished || m_owner.loadFinished();
    const BarNavigation::Outcome outcome = BarNavigation::decide(navigation);
    if (outcome == BarNavigation::Outcome::Update) {
        if (m_owner.update)
            QMetaObject::invokeMethod(this, m_owner.update, Qt::QueuedConnection);
        return;
    }
    if (outcome != BarNavigation::Outcome::OpenPage)
        return;
    // Other bars pass on only the address, while the mail bar hands over the whole request.
    if (m_kind == BarNavigation::BarKind::Mail) {
        // The log-in lands in a page with its post data.
        if (m_owner.newWindow)
            m_owner.newWindow(request);
    } else if (m_owner.openPage) {
        m_owner.openPage(navigation.url);
    }
}
