/*
 * Turns input into a page load. NavInputUrl gathers the text, both switches, the current page's
 * address and the optional URL filter into one input, lets UrlResolution decide, then opens the
 * target page and records typed addresses in AddressLists. m_urlBarOrigin marks input as the
 * address bar's own: commit and every visitSelected set it, and a decision that records the
 * address as typed clears it. The switches are kept both in members and in the settings store.
 * loadSwitches reads them, the setters write both, and each emits switchesChanged.
 */
#include "addressnavigator.h"

#include "addresslists.h"
#include "addressrules.h"
#include "pages/browserview.h"
#include "pages/pageset.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "urlresolution.h"

AddressNavigator::AddressNavigator(SettingsStore &settings, const ServiceEndpoints &endpoints,
                                   PageSet &pages, AddressLists &lists,
                                   std::function<bool()> loadFinished, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_endpoints(endpoints)
    , m_pages(pages)
    , m_lists(lists)
    , m_loadFinished(std::move(loadFinished))
{
    // Selecting a visited entry counts as the address bar's own text.
    connect(&m_lists, &AddressLists::visitSelected, this, [this] { m_urlBarOrigin = true; });
}

void AddressNavigator::setFilter(std::function<bool()> enabled,
                                 std::function<bool(const QString &)> blocked)
{
    m_filterEnabled = std::move(enabled);
    m_isBlocked = std::move(blocked);
}

void AddressNavigator::NavInputUrl(const QString &text, bool forceNew)
{
    UrlResolution::NavInput input;
    input.text = text;
    input.forceNew = forceNew;
    input.fromAddressBar = m_urlBarOrigin;
    input.keywordService = m_keywordService;
    input.typedInNewPage = m_typedInNewPage;
    input.alwaysOpenNew = m_pages.alwaysOpenNew();
    if (const BrowserView *view = m_pages.currentView())
        input.currentAddress = view->LocationURL();
    input.keywordServiceBase = m_endpoints.keywordService();
    // The filter is used only when both callbacks are set and it reports itself on; otherwise
    // input.isBlocked is left unset.
    if (m_isBlocked && m_filterEnabled && m_filterEnabled())
        input.isBlocked = m_isBlocked;

    const UrlResolution::NavDecision decision = UrlResolution::resolve(input);
    // The bar shows about:blank even when the address then turns out to be blocked.
    if (decision.blankShown)
        emit barTextRequested(QStringLiteral("about:blank"));
    if (decision.blocked)
        return;
    // Cleared before gotopage, so a visit recorded while the page opens can set it again without
    // being undone afterwards.
    if (decision.recordTyped)
        m_urlBarOrigin = false;
    m_pages.gotopage(decision.target, decision.address);
    if (decision.recordTyped) {
        // Nothing is kept as typed before loading has finished, or for an address isRecordable
        // refuses. AddTypedUrl still removes an equal earlier entry.
        const bool recordable =
            m_loadFinished && m_loadFinished() && AddressRules::isRecordable(decision.address);
        m_lists.AddTypedUrl(decision.address, recordable);
    }
}

void AddressNavigator::commit(const QString &editText)
{
    m_urlBarOrigin = true;
    // Only the scheme and host are folded; the rest keeps the case the user typed.
    NavInputUrl(AddressRules::foldSchemeAndHost(editText.trimmed()), false);
}

bool AddressNavigator::openClipboardLink(const QString &clipboardText)
{
    const QString text = clipboardText.trimmed();
    if (text.isEmpty())
        return false;
    NavInputUrl(text, true);
    return true;
}

bool AddressNavigator::keywordServiceConfigured() const
{
    return !m_endpoints.keywordService().isEmpty();
}

void AddressNavigator::loadSwitches()
{
    // Any non-zero stored number turns a switch on.
    m_keywordService = m_settings.number(ChnUrl) != 0;
    m_typedInNewPage = m_settings.number(NavNew) != 0;
    emit switchesChanged();
}

void AddressNavigator::setKeywordService(bool on)
{
    m_keywordService = on;
    m_settings.setFlag10(ChnUrl, on);
    emit switchesChanged();
}

void AddressNavigator::setTypedInNewPage(bool on)
{
    m_typedInNewPage = on;
    m_settings.setFlag10(NavNew, on);
    emit switchesChanged();
}
