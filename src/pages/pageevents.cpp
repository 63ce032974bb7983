#include "pageevents.h"

#include "pageset.h"

#include <QTimer>

PageEvents::PageEvents(PageSet &pages, QObject *parent)
    : QObject(parent)
    , m_pages(pages)
{
    connect(&m_pages, &PageSet::viewCreated, this, &PageEvents::attach);
}

void PageEvents::setFilter(std::function<bool()> enabled,
                           std::function<bool(const QString &)> blocked)
{
    m_filterEnabled = std::move(enabled);
    m_isBlocked = std::move(blocked);
}

void PageEvents::setVisitRecorder(std::function<void(int)> recorder)
{
    m_recordVisit = std::move(recorder);
}

void PageEvents::attach(BrowserView *view)
{
    connect(view, &BrowserView::beforeNavigate, this,
            [this, view](const QString &url, bool mainFrame, BrowserView::NavigationKind kind,
                         bool *cancel) { onBeforeNavigate(view, url, mainFrame, kind, cancel); });
    connect(view, &BrowserView::newWindow, this,
            [this, view](BrowserView **target) { onNewWindow(view, target); });
    connect(view, &BrowserView::newBackgroundPage, this,
            [this, view](BrowserView **target) { onNewBackgroundPage(view, target); });
    connect(view, &BrowserView::titleChange, this,
            [this, view](const QString &text) { onTitleChange(view, text); });
    connect(view, &BrowserView::statusTextChange, this, [this, view](const QString &text) {
        if (view == m_pages.currentView())
            m_pages.showStatusText(text);
    });
    connect(view, &BrowserView::progressChange, this, [this, view](int progress, int maximum) {
        if (view == m_pages.currentView())
            m_pages.showProgress(qMax(progress, 0), maximum > 0 ? maximum : 1);
    });
    connect(view, &BrowserView::downloadBegin, this, [this, view] { onDownloadBegin(view); });
    connect(view, &BrowserView::downloadComplete, this, [this, view] { onDownloadComplete(view); });
    connect(view, &BrowserView::navigateComplete, this, [this, view] { recordVisit(view); });
    connect(view, &BrowserView::windowClosing, this, [this, view] { onWindowClosing(view); });
    connect(view, &BrowserView::downloadStarted, this, [this, view] {
        // A page opened only to fetch a download has nothing to show: it goes again.
        const int position = m_pages.positionOf(view);
        if (position > 0 && view->LocationURL().isEmpty())
            schedule(ClosePage, position);
    });
}

void PageEvents::onBeforeNavigate(BrowserView *view, const QString &url, bool mainFrame,
                                  BrowserView::NavigationKind kind, bool *cancel)
{
    const QString compared = url.trimmed().toLower();
    bool blocked = false;
    if (m_filterEnabled && m_isBlocked && m_filterEnabled()) {
        blocked = m_isBlocked(compared);
        *cancel = blocked;
    }
    if (blocked) {
        // A page that never showed anything disappears once the event has returned.
        const int position = m_pages.positionOf(view);
        if (position > 0 && view->LocationURL().isEmpty())
            schedule(ClosePage, position);
        return;
    }
    if (view->newPageMode() && mainFrame && m_loadFinished
        && mayOpenAgainInNewPage(view->LocationURL(), url, kind)) {
        *cancel = true;
        m_pages.gotopage(PageSet::NewPage, url);
    }
}

bool PageEvents::mayOpenAgainInNewPage(const QString &opener, const QString &url,
                                       BrowserView::NavigationKind kind)
{
    // A form would lose its method and body, and a page of a local file its part in what it
    // sends: those navigate in their own page. The views that can move links and forms to new
    // pages whole do so before they get here.
    if (kind != BrowserView::NavigationKind::Link)
        return false;
    if (opener.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return false;
    // Only web addresses: a page may not reach, through the program's own load, an address it
    // could not open itself.
    const QString target = url.trimmed();
    return target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

void PageEvents::onNewWindow(BrowserView *view, BrowserView **target)
{
    if (!m_pages.canAddPage()) {
        m_pages.keepReplaced(view);
        *target = view;
    } else {
        const int position = m_pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("NEW"));
        *target = m_pages.viewAt(position);
    }
    m_pages.ShowCurrentPage();
}

void PageEvents::onNewBackgroundPage(BrowserView *view, BrowserView **target)
{
    if (!m_pages.canAddPage()) {
        // The page limit: the link replaces the page it was clicked in.
        m_pages.keepReplaced(view);
        *target = view;
        return;
    }
    const int current = m_pages.currentPosition();
    const int kept = current > 0 ? m_pages.pageAt(current).number : 0;
    const int position = m_pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("NEW"));
    *target = m_pages.viewAt(position);
    // Behind the page the user reads, even when new pages are always brought to the front.
    const int back = m_pages.positionOf(kept);
    if (back > 0 && back != m_pages.currentPosition())
        m_pages.select(back);
}

void PageEvents::onTitleChange(BrowserView *view, const QString &text)
{
    const int position = m_pages.positionOf(view);
    if (position == 0)
        return;
    if (position == m_pages.currentPosition() && !m_pages.fullScreen())
        m_pages.showWindowCaption(PageSet::windowCaptionFor(text));
    const QString caption = PageSet::shortenTitle(text);
    m_pages.setCaption(position, caption, caption + QStringLiteral("\r\n") + view->LocationURL());
    m_pages.setWindowListItem(position, caption);
}

void PageEvents::onDownloadBegin(BrowserView *view)
{
    m_pages.setPicture(m_pages.positionOf(view), TabPicture::Loading);
}

void PageEvents::onDownloadComplete(BrowserView *view)
{
    const int position = m_pages.positionOf(view);
    if (position > 0) {
        const QString caption = view->LocationName();
        m_pages.setPicture(position, TabPicture::Complete);
        m_pages.setCaption(position, caption, caption + QStringLiteral("\r\n") + view->LocationURL());
        // The finished picture gives way to the idle one once the page has settled.
        QTimer::singleShot(0, view, [this, view] { refreshPicture(view); });
    }
    recordVisit(view);
}

void PageEvents::refreshPicture(BrowserView *view)
{
    m_pages.setPicture(m_pages.positionOf(view),
                       view->Busy() ? TabPicture::Loading : TabPicture::Idle);
}

void PageEvents::recordVisit(BrowserView *view)
{
    if (m_recordVisit)
        m_recordVisit(view->pageNumber());
}

void PageEvents::onWindowClosing(BrowserView *view)
{
    const int current = m_pages.currentPosition();
    const int position = m_pages.positionOf(view);
    if (position == 0)
        return;
    // The view is unloaded on the next turn of the event loop, after its event has returned.
    m_pages.removePage(position);
    if (m_pages.count() > 0) {
        m_pages.select(qMin(current, m_pages.count()));
    } else {
        m_pages.setLastPageClosed(true);
        m_pages.gotopage(PageSet::NewPage, QStringLiteral("about:blank"));
        if (m_pages.alwaysOpenNew())
            m_pages.toolopennew();
    }
    for (int i = 1; i <= m_pages.count(); ++i)
        m_pages.setWindowListItem(i, m_pages.pageAt(i).caption);
    m_pages.ShowCurrentPage();
}

void PageEvents::requestExit()
{
    schedule(Exit);
}

void PageEvents::schedule(Action action, int position)
{
    m_pendingAction = action;
    m_pendingClosePos = position;
    QTimer::singleShot(0, this, &PageEvents::runPendingAction);
}

void PageEvents::runPendingAction()
{
    const Action action = m_pendingAction;
    m_pendingAction = NoAction;
    if (action == Exit) {
        emit exitRequested();
    } else if (action == ClosePage) {
        const int current = m_pages.currentPosition();
        m_pages.ClosePageAt(m_pendingClosePos);
        m_pages.select(qMin(current, m_pages.count()));
    }
}
