#pragma once

#include "base/command.h"

// The main toolbar's buttons that other areas fill or follow: the Favorites button (the
// Favorites menu refreshes before it opens) and the tools drop-down (the user's tools).
namespace ToolbarCommands {
inline constexpr CommandName FavoritesButton{"favie"};
inline constexpr CommandName ToolsButton{"tools"};
} // namespace ToolbarCommands
