/*
 * Carries out page commands on a PageSet, whose positions run from 1 to count(). Close does the
 * work for the other closing commands, which select each page in turn and call it. When Close
 * meets a single page it sets the lastPageClosed flag, and that flag is what ends CloseAll's loop.
 */
#include "pagecommands.h"

#include "browserview.h"
#include "pageset.h"
#include "base/prompter.h"

PageCommands::PageCommands(PageSet &pages, Prompter &prompter)
    : m_pages(pages)
    , m_prompter(prompter)
{
}

void PageCommands::Close()
{
    if (m_pages.count() == 0)
        return;
    const int current = m_pages.currentPosition();
    if (m_pages.count() == 1) {
        m_pages.setLastPageClosed(true);
        // A single page that is already blank stays open, and the flag set above still marks that
        // the end was reached.
        if (m_pages.viewAt(1)->LocationURL() == QLatin1String("about:blank"))
            return;
    }
    m_pages.ClosePageAt(current);
    // Keeps the position where it still exists: closing page 3 of 3 selects 2, and closing page 2
    // of 3 selects the page that was third.
    m_pages.select(qMin(current, m_pages.count()));
}

void PageCommands::CloseAll()
{
    if (!m_prompter.askYesNo(QStringLiteral("您确信关闭所有打开的页面吗？")))
        return;
    // Cleared first, so a flag left over from an earlier close cannot end the loop before it
    // starts.
    m_pages.setLastPageClosed(false);
    // Every round closes one page; the count bounds the loop should a page refuse to go.
    for (int guard = m_pages.count() + 1; !m_pages.lastPageClosed() && guard > 0; --guard) {
        m_pages.select(m_pages.count());
        Close();
    }
    m_pages.setLastPageClosed(false);
    if (m_pages.alwaysOpenNew())
        m_pages.toolopennew();
}

void PageCommands::CloseAllButCurrent()
{
    const int kept = m_pages.currentPosition();
    // Going from the highest position down means closing page k only moves pages above k, which
    // are already handled, so kept and the positions still to visit stay valid.
    for (int k = m_pages.count(); k >= 1; --k) {
        if (k == kept)
            continue;
        m_pages.select(k);
        Close();
    }
    if (m_pages.alwaysOpenNew())
        m_pages.toolopennew();
}

void PageCommands::Previous()
{
    const int position = m_pages.currentPosition();
    // Wraps around: from page 1, or from no current page, to the last page.
    m_pages.select(position > 1 ? position - 1 : m_pages.count());
}

void PageCommands::Next()
{
    const int position = m_pages.currentPosition();
    m_pages.select(position >= 1 && position < m_pages.count() ? position + 1 : 1);
}

void PageCommands::Stop()
{
    if (BrowserView *view = m_pages.currentView())
        view->Stop();
}

void PageCommands::StopAll()
{
    for (int i = 1; i <= m_pages.count(); ++i)
        m_pages.viewAt(i)->Stop();
}

void PageCommands::Refresh()
{
    if (BrowserView *view = m_pages.currentView())
        view->Refresh();
}

void PageCommands::RefreshAll()
{
    for (int i = 1; i <= m_pages.count(); ++i)
        m_pages.viewAt(i)->Refresh();
}

void PageCommands::Back()
{
    if (BrowserView *view = m_pages.currentView()) {
        view->GoBack();
        m_pages.showAddress(view->LocationURL());
    }
}

void PageCommands::Forward()
{
    if (BrowserView *view = m_pages.currentView()) {
        view->GoForward();
        m_pages.showAddress(view->LocationURL());
    }
}

void PageCommands::Home()
{
    BrowserView *view = m_pages.currentView();
    if (view && view->newPageMode()) {
        m_pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("homepage"));
    } else if (view) {
        view->Stop();
        view->GoHome();
    }
}

int PageCommands::tabAt(const QList<int> &leftEdges, int x)
{
    for (int i = 0; i < leftEdges.size(); ++i) {
        // With edges 0, 100, 200 and x = 150, the first edge past x is at index 2, which as a
        // 1-based position is the second tab, the one starting at 100.
        if (leftEdges.at(i) > x)
            return i > 0 ? i : 1;
    }
    return int(leftEdges.size());
}
