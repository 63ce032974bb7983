#include "shell/startpage.h"

#include "address/addressnavigator.h"
#include "address/addressservices.h"
#include "address/lastvisit.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "pages/browserview.h"
#include "pages/pagerest.h"
#include "pages/pageset.h"
#include "window/windowsettings.h"

#include <functional>

namespace {
const QString Blank = QStringLiteral("about:blank");
}

StartPage::StartPage(const SettingsStore &settings, const ServiceEndpoints &endpoints,
                     PageSet &pages, AddressServices &address)
    : m_settings(settings)
    , m_endpoints(endpoints)
    , m_pages(pages)
    , m_address(address)
{
}

void StartPage::OpenStartPage(const QString &commandLine, const QString &clipboardText)
{
    if (!commandLine.isEmpty()) {
        m_pages.NavNewPage(commandLine);
        return;
    }
    auto newPageNavigating = [this](const std::function<void(BrowserView *)> &load) {
        const int position = m_pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
        if (BrowserView *view = m_pages.viewAt(position))
            load(view);
    };
    switch (m_settings.number(WindowSettings::openpage)) {
    case 0:
        newPageNavigating([this](BrowserView *view) {
            view->Navigate(m_endpoints.makerHomePage().toString());
        });
        break;
    case 1:
        newPageNavigating([](BrowserView *view) { view->GoHome(); });
        break;
    case 2: {
        // After a crash the journal's pages are newer than the last visit: they are offered once
        // the start has finished, and the stale last visit is not opened beside them.
        const QStringList lastVisit = m_address.lastVisit().take();
        const bool crashed = !m_address.previousRunPages().isEmpty();
        if (!crashed)
            restore(lastVisit);
        if (crashed || lastVisit.isEmpty())
            newPageNavigating([](BrowserView *view) { view->Navigate(Blank); });
        break;
    }
    case 3:
        if (m_address.navigator().openClipboardLink(clipboardText))
            break;
        [[fallthrough]];
    case 4:
        newPageNavigating([](BrowserView *view) { view->Navigate(Blank); });
        break;
    default:
        break;
    }
}

void StartPage::restore(const QStringList &lastVisit)
{
    LastVisitList &titles = m_address.lastVisit();
    if (m_settings.number(PageRest::LazyRestore) == 0) {
        for (const QString &address : lastVisit)
            m_pages.gotopage(PageSet::NewPage, address);
        return;
    }
    // A large last visit opens quickly: the first page loads, the others show their stored
    // title and load when they are first shown.
    bool first = true;
    for (const QString &address : lastVisit) {
        if (std::exchange(first, false) || !m_pages.canAddPage()) {
            m_pages.gotopage(PageSet::NewPage, address);
            continue;
        }
        const int position = m_pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
        BrowserView *view = m_pages.viewAt(position);
        if (!view)
            continue;
        const QString title = titles.takeTitle(address);
        view->deferLoad(address, title);
        const QString caption = PageSet::shortenTitle(title.isEmpty() ? address : title);
        m_pages.setCaption(position, caption, caption + QStringLiteral("\r\n") + address);
        m_pages.setWindowListItem(position, caption);
    }
    // The page that ended up in front loads at once, whichever it is.
    if (BrowserView *current = m_pages.currentView())
        current->loadNow();
}
