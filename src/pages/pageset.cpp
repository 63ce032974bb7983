/*
 * Holds the main window's pages in tab order and tracks the current one by page number rather than
 * position, so inserts, removals and moves never shift it; every change is announced through
 * signals the windows follow. Every way of opening an address goes through gotopage, which chooses
 * between the current page and a new one under the page limit, creates the view through the
 * factory and refreshes the window list. Closing runs ClosePageAt, then removePage, which records
 * the page among the closed ones before its view is deleted later; reopenClosed brings one back
 * through gotopage. The window list keeps max(count, 1) entries.
 */
#include "pageset.h"

#include "browserview.h"
#include "base/maillinks.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"

namespace {

const QString BlankPage = QStringLiteral("about:blank");
const QString HomePage = QStringLiteral("homepage");

// A null view is never blank, and the address is compared ignoring case.
bool isBlank(const BrowserView *view)
{
    return view && view->LocationURL().compare(BlankPage, Qt::CaseInsensitive) == 0;
}

// Position 3 and caption "News" give "&3.News"; the ampersand makes the digit the menu's access
// key.
QString listItem(int position, const QString &caption)
{
    return QLatin1Char('&') + QString::number(position) + QLatin1Char('.') + caption;
}

} // namespace

// The window list starts with one entry, so an item exists before any page does.
PageSet::PageSet(SettingsStore &settings, BrowserViewFactory &factory, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_factory(factory)
    , m_windowList{QStringLiteral("新页面1")}
{
}

// Views are deleted at once here, unlike removePage, which defers the deletion.
PageSet::~PageSet()
{
    for (const Page &page : std::as_const(m_pages))
        delete page.view;
}

QString PageSet::newPageCaption(int number)
{
    return QStringLiteral("新页面 ") + QString::number(number);
}

QString PageSet::shortenTitle(const QString &title)
{
    // A 41-character title becomes its first 37 characters plus "...", which is 40 in all; titles
    // of 40 or fewer characters are returned unchanged.
    if (title.size() > 40)
        return title.left(37) + QStringLiteral("...");
    return title;
}

QString PageSet::windowCaptionFor(const QString &caption)
{
    if (caption.isEmpty())
        return VersionInfo::productName() + QLatin1Char(' ') + VersionInfo::VersionText();
    return caption + VersionInfo::captionTail();
}

bool PageSet::canAddPage() const
{
    // With the limit off this is always true. With it on, it is true only while count is below
    // m_pageCnt, so 15 pages under a limit of 15 give false.
    return !m_pageLimit || count() < m_pageCnt;
}

void PageSet::setPageLimit(bool on, int count)
{
    m_pageLimit = on;
    m_pageCnt = count;
}

// The target is copied into a parameter that the reference overload may rewrite; the caller of
// this overload never sees the change.
int PageSet::gotopage(int target, const QString &url)
{
    return gotopage(target, url, {});
}

int PageSet::gotopage(int &pTarget, const QString &pUrl, const QByteArray &pPost)
{
    // An address of only spaces does nothing, returns 0 and leaves pTarget unchanged.
    if (pUrl.trimmed().isEmpty())
        return 0;
    // A mail address meant for a new page goes to the mail program from the current page
    // instead, without stopping it: it never gets a page of its own.
    const bool mailForNewPage = pTarget != CurrentPage && isMailAddress(QUrl(pUrl.trimmed()))
                                && currentView();
    // At the limit, a real new page would replace the current page's content, so that page is kept
    // among the closed pages first. A mail address leaves the page alone, so nothing is kept for
    // it.
    if (!canAddPage() && !mailForNewPage && pTarget != CurrentPage)
        keepReplaced(currentView());
    // The caller sees this rewrite through the reference.
    if (!canAddPage() || mailForNewPage)
        pTarget = CurrentPage;

    if (pTarget == CurrentPage) {
        BrowserView *view = currentView();
        if (!view)
            return 0;
        // For mail the page is not stopped, so its own load goes on.
        if (!mailForNewPage)
            view->Stop();
        // "homepage" is a keyword meaning the view's home page, not an address.
        if (pUrl == HomePage)
            view->GoHome();
        else
            view->Navigate(pUrl, pPost);
        return 0;
    }
    // Any other target number does nothing.
    if (pTarget != NewPage && pTarget != NewPageForCaller)
        return 0;

    // By default the new page goes at the end. With NewWithCurBtn set, it goes right after the
    // current page, or at position 1 when no page is current.
    int position = count() + 1;
    if (m_settings.number(NewWithCurBtn) != 0)
        position = currentPosition() + 1;

    Page page;
    // Numbers only grow and are never reused, so m_currentNumber stays valid through moves.
    page.number = m_nextPageNumber++;
    page.caption = newPageCaption(page.number);
    page.view = m_factory.createView();
    page.view->setNewPageMode(false);
    page.view->setPageNumber(page.number);
    m_pages.insert(position - 1, page);
    // The new page becomes current only while always-activate is on or no page was current.
    if (m_alwaysActivate || m_currentNumber == 0)
        m_currentNumber = page.number;
    emit pageInserted(position);
    emit viewCreated(page.view);

    // The list already holds one entry, so an entry is added only from the second page on; the new
    // position shows the opening text.
    if (count() >= 2) {
        m_windowList.append(QString());
        rewriteWindowList(position);
    }

    // NewPageForCaller leaves the view empty for the caller to load, except that the homepage
    // keyword still goes home.
    if (pTarget == NewPage)
        page.view->Navigate(pUrl, pPost);
    else if (pUrl == HomePage)
        page.view->GoHome();

    ShowCurrentPage();
    return position;
}

void PageSet::OpenAsCurrentPage(const QString &url)
{
    // A blank current page is reused instead of adding a tab.
    if (isBlank(currentView())) {
        gotopage(CurrentPage, url);
        return;
    }
    // Checked before gotopage, because the new page may reach the limit. When no page can be
    // added, gotopage loads the current page and returns 0, so nothing is selected.
    const bool possible = canAddPage();
    const int position = gotopage(NewPage, url);
    if (possible && position > 0)
        select(position);
}

void PageSet::NavNewPage(const QString &url)
{
    // At the limit the current page's content is replaced, so it is kept first; an empty address
    // keeps nothing and then does nothing.
    if (!canAddPage()) {
        if (!url.trimmed().isEmpty())
            keepReplaced(currentView());
        gotopage(CurrentPage, url);
        return;
    }
    // Position 0 gives a null view, so nothing is navigated.
    const int position = gotopage(NewPageForCaller, url);
    if (BrowserView *view = viewAt(position))
        view->Navigate(url);
}

void PageSet::newPage(int index)
{
    // Indexes outside 1 to 3 are ignored; case 1 needs a current view to copy.
    switch (index) {
    case 1:
        if (BrowserView *view = currentView())
            gotopage(NewPage, view->LocationURL());
        break;
    case 2:
        gotopage(NewPage, BlankPage);
        break;
    case 3:
        gotopage(NewPageForCaller, HomePage);
        break;
    default:
        break;
    }
}

void PageSet::ShowCurrentPage()
{
    emit progressChanged(0, 1);
    emit statusTextChanged({});
    const int position = currentPosition();
    emit currentChanged(position);
    emit windowListChanged();
    BrowserView *view = currentView();
    emit addressChanged(view ? view->LocationURL() : QString());
    // In full screen the window caption is left as it is.
    if (!m_fullScreen)
        emit windowCaptionChanged(windowCaptionFor(position ? pageAt(position).caption : QString()));
    // The window-wide flag adopts the shown page's own switch. If the flag is false and the view's
    // mode is true, toolopennew flips the flag to true, sets the view true again, and the menu
    // follows.
    if (view && view->newPageMode() != m_alwaysOpenNew)
        toolopennew();
    emit statusPanelsChanged();
    emit progressChanged(0, 1);
    emit statusTextChanged({});
}

void PageSet::removePage(int position)
{
    if (position < 1 || position > count())
        return;
    const Page page = m_pages.takeAt(position - 1);
    // When the current page is removed, the page now at that position becomes current, or the new
    // last page. Removing current position 3 of 3 selects 2; with no pages left, the current
    // number becomes 0.
    if (page.number == m_currentNumber) {
        const int next = qMin(position, count());
        m_currentNumber = next > 0 ? m_pages.at(next - 1).number : 0;
    }
    if (m_windowList.size() > 1)
        m_windowList.removeLast();
    // The page is kept before its view is scheduled for deletion, while the view can still answer.
    keepReplaced(page.view);
    emit pageRemoved(position);
    unloadView(page.view);
}

void PageSet::keepReplaced(const BrowserView *view)
{
    // For a view whose load was deferred, the deferred title stands in for the name it never
    // loaded.
    if (view)
        m_closed.add({view->keptAddress(),
                      view->loadDeferred() ? view->deferredTitle() : view->LocationName(),
                      view->historyState()});
}

void PageSet::reopenClosed(int index)
{
    const std::optional<ClosedPage> page = m_closed.take(index);
    if (!page)
        return;
    if (!canAddPage()) {
        // The page limit: the reopened page takes the current one's place, which is kept in turn.
        keepReplaced(currentView());
        gotopage(CurrentPage, page->address);
        return;
    }
    const int position = gotopage(NewPageForCaller, page->address);
    BrowserView *view = viewAt(position);
    if (!view)
        return;
    // When the view cannot take the history, only the address is loaded.
    if (!view->restoreHistory(page->history))
        view->Navigate(page->address);
    // The tooltip is the shortened caption, a CRLF and then the address.
    if (!page->title.isEmpty()) {
        const QString caption = shortenTitle(page->title);
        setCaption(position, caption, caption + QStringLiteral("\r\n") + page->address);
    }
    select(position);
}

void PageSet::movePage(int from, int to)
{
    // The current page is tracked by number, so the move leaves it current.
    if (from == to || from < 1 || from > count() || to < 1 || to > count())
        return;
    m_pages.move(from - 1, to - 1);
    emit pageMoved(from, to);
    rewriteWindowList();
    emit statusPanelsChanged();
}

void PageSet::unloadView(BrowserView *view)
{
    // The view may be the one whose event is being handled.
    if (view)
        view->deleteLater();
}

void PageSet::ClosePageAt(int position)
{
    if (position < 1 || position > count())
        return;
    // Closing the only page replaces it with a new blank page; a page that is already blank stays.
    if (count() == 1) {
        if (isBlank(viewAt(1)))
            return;
        removePage(1);
        gotopage(NewPage, BlankPage);
        if (m_alwaysOpenNew)
            toolopennew();
    } else {
        removePage(position);
    }
    // The list is rewritten after either path so that its numbers follow the new positions.
    rewriteWindowList();
    emit statusPanelsChanged();
}

void PageSet::closePage(int position)
{
    if (position < 1 || position > count())
        return;
    // The current page's number is remembered (or the first page's, when none is current) because
    // positions shift on close.
    const int kept = m_pages.at(currentPosition() > 0 ? currentPosition() - 1 : 0).number;
    ClosePageAt(position);
    const int current = positionOf(kept);
    // If the remembered page was closed, the page now at the closed position is selected, or the
    // last page.
    select(current > 0 ? current : qMin(position, count()));
}

int PageSet::currentPosition() const
{
    // This is 0 when no page is current.
    return positionOf(m_currentNumber);
}

void PageSet::select(int position)
{
    if (position < 1 || position > count())
        return;
    m_currentNumber = m_pages.at(position - 1).number;
    ShowCurrentPage();
}

const Page &PageSet::pageAt(int position) const
{
    return m_pages.at(position - 1);
}

BrowserView *PageSet::viewAt(int position) const
{
    if (position < 1 || position > count())
        return nullptr;
    return m_pages.at(position - 1).view;
}

BrowserView *PageSet::currentView() const
{
    return viewAt(currentPosition());
}

QString PageSet::selectedText() const
{
    // The owner is held weakly, so once it is destroyed the result is an empty string.
    return m_selectionOwner && m_selection ? m_selection() : QString();
}

void PageSet::setSelectionSource(QObject *owner, std::function<QString()> source)
{
    m_selectionOwner = owner;
    m_selection = std::move(source);
}

int PageSet::positionOf(int pageNumber) const
{
    // Numbers start at 1, so 0 or below matches no page.
    if (pageNumber <= 0)
        return 0;
    for (int i = 0; i < count(); ++i) {
        if (m_pages.at(i).number == pageNumber)
            return i + 1;
    }
    return 0;
}

int PageSet::positionOf(const BrowserView *view) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_pages.at(i).view == view)
            return i + 1;
    }
    return 0;
}

void PageSet::setCaption(int position, const QString &caption, const QString &toolTip)
{
    if (position < 1 || position > count())
        return;
    Page &page = m_pages[position - 1];
    page.caption = caption;
    page.toolTip = toolTip;
    emit pageChanged(position);
}

void PageSet::setPicture(int position, TabPicture picture)
{
    // An unchanged picture emits nothing.
    if (position < 1 || position > count() || m_pages.at(position - 1).picture == picture)
        return;
    m_pages[position - 1].picture = picture;
    emit pageChanged(position);
}

void PageSet::setWindowListItem(int position, const QString &caption)
{
    // The bound is the window list's size, not the page count.
    if (position < 1 || position > m_windowList.size())
        return;
    m_windowList[position - 1] = listItem(position, caption);
    emit windowListChanged();
}

void PageSet::rewriteWindowList(int openingPosition)
{
    // The loop stops at the shorter of the two lists. The default openingPosition of 0 matches no
    // entry, so every entry shows its caption.
    for (int i = 1; i <= count() && i <= m_windowList.size(); ++i) {
        m_windowList[i - 1] = listItem(i, i == openingPosition ? QStringLiteral("正在打开网页...")
                                                               : pageAt(i).caption);
    }
    emit windowListChanged();
}

void PageSet::toolopennew()
{
    // Only the current view gets the new mode; other views keep their own.
    m_alwaysOpenNew = !m_alwaysOpenNew;
    if (BrowserView *view = currentView())
        view->setNewPageMode(m_alwaysOpenNew);
    emit alwaysOpenNewChanged(m_alwaysOpenNew);
}

void PageSet::toolactnew()
{
    // The switch is saved so that load() reads it on the next run.
    setAlwaysActivate(!m_alwaysActivate);
    m_settings.setFlagTF(actnewwin, m_alwaysActivate);
}

void PageSet::setAlwaysActivate(bool on)
{
    m_alwaysActivate = on;
    emit alwaysActivateChanged(on);
}

void PageSet::setFullScreen(bool on)
{
    // Setting the same value again emits nothing.
    if (m_fullScreen == on)
        return;
    m_fullScreen = on;
    emit fullScreenChanged(on);
}
