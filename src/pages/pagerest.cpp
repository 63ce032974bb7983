/*
 * Freezes page views that stay in the background for the configured number of seconds. Each view
 * carries its own single-shot timer as a named child, found again with findChild, so the timer
 * goes away with its view. A page inserted behind the current one, or a page that stops being
 * current, starts its timer. The page that becomes current has its timer stopped and is resumed
 * and loaded.
 */
#include "pagerest.h"

#include "browserview.h"
#include "pageset.h"

#include <QTimer>

namespace {

const char *const TimerName = "pageRestTimer";

QTimer *timerOf(const BrowserView *view)
{
    return view->findChild<QTimer *>(QLatin1String(TimerName), Qt::FindDirectChildrenOnly);
}

} // namespace

PageRest::PageRest(SettingsStore &settings, PageSet &pages, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_pages(pages)
{
    connect(&m_pages, &PageSet::currentChanged, this, &PageRest::onCurrentChanged);
    connect(&m_pages, &PageSet::pageInserted, this, [this](int position) {
        BrowserView *view = m_pages.viewAt(position);
        if (view && view != m_pages.currentView())
            arm(view);
    });
}

void PageRest::onCurrentChanged()
{
    BrowserView *current = m_pages.currentView();
    if (m_shown && m_shown != current && m_pages.positionOf(m_shown) > 0)
        arm(m_shown);
    m_shown = current;
    if (!current)
        return;
    disarm(current);
    current->resume();
    current->loadNow();
}

void PageRest::arm(BrowserView *view)
{
    const int seconds = m_settings.number(FreezeAfter);
    // A zero or negative setting turns freezing off and stops any running timer.
    if (seconds <= 0) {
        disarm(view);
        return;
    }
    QTimer *timer = timerOf(view);
    if (!timer) {
        timer = new QTimer(view);
        timer->setObjectName(QLatin1String(TimerName));
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, view] { onTimeout(view); });
    }
    // Calling start again restarts the full wait.
    timer->start(std::chrono::seconds(seconds));
}

void PageRest::disarm(BrowserView *view)
{
    if (QTimer *timer = timerOf(view))
        timer->stop();
}

void PageRest::onTimeout(BrowserView *view)
{
    // A view that became current or left the set before the timeout is not frozen.
    if (view == m_pages.currentView() || m_pages.positionOf(view) == 0)
        return;
    // A page that has to stay awake now is asked again later.
    if (!view->freeze())
        arm(view);
}
