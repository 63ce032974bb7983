#pragma once

#include "base/actiontable.h"
#include "base/feature.h"
#include "services/defaultbrowser.h"

#include <memory>

#include <span>

class ActionRegistry;

// Tools > Set As Default Browser: its check mark shows what the desktop says.
class DefaultBrowserFeature final : public Feature
{
public:
    // Asks the desktop found at these places about the program at programPath.
    DefaultBrowserFeature(const DefaultBrowser::Locations &desktop, const QString &programPath);
    explicit DefaultBrowserFeature(const DefaultBrowser &browser);
    ~DefaultBrowserFeature() override;

    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;
    void load() override;

private:
    std::unique_ptr<DefaultBrowser> m_own;
    const DefaultBrowser &m_browser;
    ActionRegistry *m_actions = nullptr;
};
