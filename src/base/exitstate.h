#pragma once

#include "base/settingsstore.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

// The keys the exit stores; the windows read them at the next start.
namespace ExitSettings {
inline constexpr SettingKey<bool> showtoolbar{"showtoolbar", false}; // hidden, despite the name
inline constexpr SettingKey<bool> showurlbar{"showurlbar", false};
inline constexpr SettingKey<bool> showwinbar{"showwinbar", false};
inline constexpr SettingKey<bool> showstatusbar{"showstatusbar", false};
inline constexpr SettingKey<int> spleft{"spleft", 3500};
inline constexpr SettingKey<int> DropLeft{"DropLeft", 0}; // default: 600 twips in from the right
inline constexpr SettingKey<int> DropTop{"DropTop", 0};   // default: 600 twips down
inline constexpr SettingKey<bool> CollPanel{"CollPanel", false};
inline constexpr SettingKey<int> CollTop{"CollTop", 0};
inline constexpr SettingKey<int> CollLeft{"CollLeft", 0};
inline constexpr SettingKey<int> CollWidth{"CollWidth", 0};
inline constexpr SettingKey<int> CollHeight{"CollHeight", 0};
inline constexpr SettingKey<int> BrowBar{"BrowBar", 0};
// No exit question.
inline constexpr SettingKey<int> ClsNotTip{"ClsNotTip", 0};
} // namespace ExitSettings

// What the program writes to its settings at exit. A value the program does not have (its
// window part is not there) is left out, so the stored one stays.
struct ExitState
{
    // Hidden flags of the toolbar, the address bar, the window bar and the status bar.
    std::optional<std::array<bool, 4>> barsHidden;
    std::optional<int> spleft;          // the explorer bar splitter's left edge, twips
    std::optional<QPoint> dropPosition; // the drop zone's position, twips
    std::optional<bool> collPanel;      // the collect panel is shown
    std::optional<QRect> collGeometry;  // twips; only while the panel is shown and normal
    std::optional<int> browBar;         // the first explorer bar shown (1 to 5), 0 for none
};
