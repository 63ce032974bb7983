#pragma once

#include "base/actiontable.h"
#include "base/feature.h"

#include <span>

class ActionRegistry;
class DefaultBrowser;

// Tools > Set As Default Browser: its check mark shows what the desktop says.
class DefaultBrowserFeature final : public Feature
{
public:
    explicit DefaultBrowserFeature(const DefaultBrowser &browser);

    static std::span<const Action::Row> rows();

    void bind(ActionRegistry &actions) override;
    void load() override;

private:
    const DefaultBrowser &m_browser;
    ActionRegistry *m_actions = nullptr;
};
