/*
 * Tracks whether any page is busy. Each view's load begin and load complete, a new view and a
 * removed page all trigger recheck, which scans the pages and signals only on a change.
 */
#include "loadactivity.h"

#include "pages/browserview.h"
#include "pages/pageset.h"

LoadActivity::LoadActivity(PageSet &pages, QObject *parent)
    : QObject(parent)
    , m_pages(pages)
{
    connect(&m_pages, &PageSet::viewCreated, this, &LoadActivity::watch);
    connect(&m_pages, &PageSet::pageRemoved, this, &LoadActivity::recheck);
    for (int position = 1; position <= m_pages.count(); ++position)
        watch(m_pages.viewAt(position));
}

void LoadActivity::watch(BrowserView *view)
{
    if (!view)
        return;
    connect(view, &BrowserView::downloadBegin, this, &LoadActivity::recheck);
    connect(view, &BrowserView::downloadComplete, this, &LoadActivity::recheck);
    recheck();
}

void LoadActivity::recheck()
{
    bool busy = false;
    // Positions run from 1 to count. The scan stops at the first busy view, and a null view counts
    // as idle.
    for (int position = 1; position <= m_pages.count() && !busy; ++position) {
        const BrowserView *view = m_pages.viewAt(position);
        busy = view && view->Busy();
    }
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}
