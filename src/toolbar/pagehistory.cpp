/*
 * Reads and moves through a BrowserView's navigation history when the view's widget is a Qt
 * WebEngine view. entries turns back or forward items into Entry records with signed offsets, and
 * go turns such an offset back into a history index, so an offset taken from entries can be passed
 * straight to go.
 */
#include "toolbar/pagehistory.h"

#include "pages/browserview.h"

#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>

namespace {

QWebEngineHistory *historyOf(const BrowserView &view)
{
    auto *engine = qobject_cast<QWebEngineView *>(view.widget());
    return engine ? engine->page()->history() : nullptr;
}

} // namespace

QList<PageHistory::Entry> WebEnginePageHistory::entries(const BrowserView &view, bool forward,
                                                        int limit) const
{
    QWebEngineHistory *history = historyOf(view);
    if (!history || limit <= 0)
        return {};
    // backItems lists the oldest first, forwardItems the nearest first.
    QList<QWebEngineHistoryItem> items =
        forward ? history->forwardItems(limit) : history->backItems(limit);
    // Reversed so the nearest back item comes first, as forward items already do; offsets then run
    // -1, -2, ... outward.
    if (!forward)
        std::reverse(items.begin(), items.end());
    QList<Entry> entries;
    int offset = 0;
    for (const QWebEngineHistoryItem &item : items) {
        // Invalid items are skipped but still counted, so each offset stays the true distance go
        // needs.
        offset += forward ? 1 : -1;
        if (item.isValid())
            entries.append({item.title(), item.url().toString(), offset});
    }
    return entries;
}

bool WebEnginePageHistory::go(BrowserView &view, int offset)
{
    QWebEngineHistory *history = historyOf(view);
    if (!history || offset == 0)
        return false;
    const int index = history->currentItemIndex() + offset;
    // Example: current index 3 and offset -2 give index 1; an index outside the list returns false
    // without navigating.
    if (index < 0 || index >= history->count())
        return false;
    history->goToItem(history->itemAt(index));
    return true;
}
