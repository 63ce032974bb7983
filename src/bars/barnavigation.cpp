#include "bars/barnavigation.h"

namespace BarNavigation {
namespace {

bool leavesABar(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("ftp");
}

} // namespace

Outcome decide(const Navigation &n)
{
    using Kind = BrowserView::NavigationKind;
    // The bars' own loads (their pages at start, reloads after an update) and whatever the pages
    // do before the start has finished stay in the bar.
    if (!n.loadFinished || n.kind == Kind::Program || n.kind == Kind::Reload)
        return Outcome::Stay;
    const QString scheme = n.url.scheme().toLower();
    if (n.bar == BarKind::History) {
        if (scheme == QLatin1String(HistoryScheme))
            return n.mainFrame ? Outcome::Stay : Outcome::Drop;
        const bool listed = leavesABar(n.url) || scheme == QLatin1String("file");
        return n.mainFrame && listed ? Outcome::OpenPage : Outcome::Drop;
    }
    // The page's own frames load in place when they show web content (or an empty frame);
    // they never reach local files, other schemes or the update.
    if (!n.mainFrame) {
        const bool emptyFrame = scheme == QLatin1String("about")
                                && (n.url.path() == QLatin1String("blank")
                                    || n.url.path() == QLatin1String("srcdoc"));
        const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
        return web || emptyFrame ? Outcome::Stay : Outcome::Drop;
    }
    if (n.url.toString().endsWith(QLatin1String("Update")))
        return Outcome::Update;
    if (!leavesABar(n.url))
        return Outcome::Drop;
    // The mail page's log-ins arrive through new-window requests; its own navigations go nowhere.
    return n.bar == BarKind::Search ? Outcome::OpenPage : Outcome::Drop;
}

NewWindowTarget mailNewWindow(bool currentIsBlank, bool canAddPage)
{
    if (currentIsBlank || !canAddPage)
        return NewWindowTarget::CurrentPage;
    return NewWindowTarget::NewPage;
}

} // namespace BarNavigation
