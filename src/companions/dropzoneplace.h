#pragma once

#include "base/settingsstore.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the drop zone sits, in twips (one pixel is 15 twips), as the settings store it.
namespace DropZonePlace {

inline constexpr SettingKey<int> DropLeft{"DropLeft", 0}; // default: 600 twips in from the right
inline constexpr SettingKey<int> DropTop{"DropTop", 0};   // default: 600 twips down

inline constexpr int TwipsPerPixel = 15;
// The window's size: 560 x 510 twips.
inline constexpr QSize Size{560, 510};

// A rectangle of the desktop in pixels, as twips.
QRect toTwips(const QRect &pixels);
// A position in twips as the nearest pixel.
QPoint toPixels(const QPoint &twips);

// DropLeft and DropTop: absent, 600 twips in from the screen's right edge and 600 down from its
// top; present but not a number, 0 on that axis.
QPoint initialPosition(const SettingsStore &settings, const QRect &screenTwips);
// Stores a position in twips as DropLeft and DropTop, as the exit does.
void store(SettingsStore &settings, const QPoint &twips);

// Pulls a window back inside the screen: a left or top edge before the screen's moves to it, a
// window reaching past the right or bottom edge moves back to touch that edge.
QPoint keepOnScreen(QPoint position, const QSize &size, const QRect &screenTwips);

} // namespace DropZonePlace
