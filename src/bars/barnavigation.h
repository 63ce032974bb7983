#pragma once

#include "pages/browserview.h"

#include <QUrl>

// What becomes of a navigation that starts in one of the explorer bar's views. The bars keep
// their own pages: once the start has finished, only main-frame http, https and ftp navigations
// leave a bar (the search bar's as pages, the mail bar's through its new-window requests only),
// an address ending in "Update" (exact case) asks for the component update, a frame of the page
// loads http and https (and about:blank, about:srcdoc) in place, and everything else (data:,
// file:, other schemes, frames showing them) stays out. The history bar moves
// between its own pages and opens the addresses it lists as pages.
namespace BarNavigation {

enum class BarKind { Search, Mail, History };

enum class Outcome {
    Stay,      // loads in the bar: the program's own loads, reloads, the history's own pages
    Drop,      // cancelled, nothing opened
    OpenPage,  // cancelled and opened as a page (OpenAsCurrentPage), the address only
    Update,    // cancelled; the component update of this bar's page
};

struct Navigation
{
    BarKind bar = BarKind::Search;
    QUrl url;
    BrowserView::NavigationKind kind = BrowserView::NavigationKind::Link;
    bool mainFrame = true;
    bool loadFinished = true; // the deferred start-up has finished
};

Outcome decide(const Navigation &navigation);

// The history bar's own scheme, whose pages stay in it.
inline constexpr char HistoryScheme[] = "velaro-history";

// Where a new-window request of the mail bar (a log-in form posted into a new window) lands, so
// that its post data arrives: the current page when it shows a blank page, otherwise a new page,
// selected; at the page limit the current page.
enum class NewWindowTarget { CurrentPage, NewPage };
NewWindowTarget mailNewWindow(bool currentIsBlank, bool canAddPage);

} // namespace BarNavigation
