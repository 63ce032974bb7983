/*
 * Shows the default-browser setting as a check item in the Tools menu. rows declares the item, and
 * bind connects its toggle to SetDefaultBrowser. load sets the check mark from what the desktop
 * currently reports, and does nothing before bind has run.
 */
#include "services/defaultbrowserfeature.h"

#include "base/actionregistry.h"
#include "services/defaultbrowser.h"

namespace {

const Action::Row Rows[] = {
    {.name = "tooldef", .parent = "ToolMnu", .kind = Action::Kind::Check, .english = "&Set As Default Browser", .chinese = "设置为默认浏览器(&D)"},
};

} // namespace

// This form owns its DefaultBrowser, while the other only refers to one the caller must keep alive
// for the feature's lifetime.
DefaultBrowserFeature::DefaultBrowserFeature(const DefaultBrowser::Locations &desktop,
                                             const QString &programPath)
    : m_own(std::make_unique<DefaultBrowser>(desktop, programPath))
    , m_browser(*m_own)
{
}

DefaultBrowserFeature::DefaultBrowserFeature(const DefaultBrowser &browser)
    : m_browser(browser)
{
}

DefaultBrowserFeature::~DefaultBrowserFeature() = default;

std::span<const Action::Row> DefaultBrowserFeature::rows()
{
    return Rows;
}

void DefaultBrowserFeature::bind(ActionRegistry &actions)
{
    m_actions = &actions;
    // The callback uses m_actions and this, so the feature must outlive the registry's use of it.
    actions.onToggled("tooldef", [this](bool on) {
        // The check mark shows what the desktop now says, also when the change failed.
        m_browser.SetDefaultBrowser(on);
        m_actions->setChecked("tooldef", m_browser.IsDefaultBrowser());
    });
}

void DefaultBrowserFeature::load()
{
    if (m_actions)
        m_actions->setChecked("tooldef", m_browser.IsDefaultBrowser());
}
