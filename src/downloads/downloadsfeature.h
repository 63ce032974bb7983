/*
 * Declares a Feature whose static rows() lists its menu rows and whose bind() connects them in the
 * action registry to a callback given at construction.
 */
#pragma once

#include "base/actiontable.h"
#include "base/feature.h"

#include <functional>
#include <span>

class ActionRegistry;

// Tools > Downloads: brings the downloads window back.
class DownloadsFeature final : public Feature
{
public:
    explicit DownloadsFeature(std::function<void()> showDownloads);

    static std::span<const Action::Row> rows();
    void bind(ActionRegistry &actions) override;

private:
    std::function<void()> m_showDownloads;
};
