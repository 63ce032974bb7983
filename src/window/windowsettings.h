#pragma once

#include "base/settingsstore.h"

// The main window's settings.
namespace WindowSettings {
// Placement in twips; a fresh profile centres the window at the design size.
inline constexpr SettingKey<double> nWidth{"nWidth", 9475};
inline constexpr SettingKey<double> nHeight{"nHeight", 6765};
inline constexpr SettingKey<double> nLeft{"nLeft", 0};
inline constexpr SettingKey<double> nTop{"nTop", 0};
inline constexpr SettingKey<int> nWindowState{"nWindowState", 0}; // 2 maximised
inline constexpr SettingKey<int> StartHide{"StartHide", 0};
// Closing exits instead of hiding to the tray; minimising hides to the tray.
inline constexpr SettingKey<int> ClsExit{"ClsExit", 0};
inline constexpr SettingKey<int> MinCls{"MinCls", 0};
// No exit question.
inline constexpr SettingKey<int> ClsNotTip{"ClsNotTip", 0};
// The bands' hidden flags and the explorer bar splitter's left edge in twips, stored at exit.
inline constexpr SettingKey<bool> showtoolbar{"showtoolbar", false}; // hidden, despite the name
inline constexpr SettingKey<bool> showurlbar{"showurlbar", false};
inline constexpr SettingKey<bool> showwinbar{"showwinbar", false};
inline constexpr SettingKey<bool> showstatusbar{"showstatusbar", false};
inline constexpr SettingKey<int> spleft{"spleft", 3500};
// The tab row: fixed tab width in pixels, flat buttons, below the pages.
inline constexpr SettingKey<int> WinBtnWidth{"WinBtnWidth", 90};
inline constexpr SettingKey<int> LimitBtnWidth{"LimitBtnWidth", 1};
inline constexpr SettingKey<int> TabStyle{"TabStyle", 0};
inline constexpr SettingKey<int> TabPosBottom{"TabPosBottom", 0};
inline constexpr SettingKey<bool> FullScreen{"FullScreen", false};
// What a start opens: 0 the maker's home page, 1 the home page, 2 the last visit, 3 the
// clipboard's address, 4 a blank page.
inline constexpr SettingKey<int> openpage{"openpage", 0};
} // namespace WindowSettings
