/*
 * Adds one Tools-menu row, tooldownloads, and binds it to the callback given at construction; an
 * empty callback makes the item do nothing.
 */
#include "downloads/downloadsfeature.h"

#include "base/actionregistry.h"

namespace {

const Action::Row Rows[] = {
    {.name = "tooldownloads", .parent = "ToolMnu", .english = "&Downloads...", .chinese = "下载列表(&L)..."},
};

} // namespace

DownloadsFeature::DownloadsFeature(std::function<void()> showDownloads)
    : m_showDownloads(std::move(showDownloads))
{
}

std::span<const Action::Row> DownloadsFeature::rows()
{
    return Rows;
}

void DownloadsFeature::bind(ActionRegistry &actions)
{
    actions.on("tooldownloads", [this] {
        if (m_showDownloads)
            m_showDownloads();
    });
}
