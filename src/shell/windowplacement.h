#pragma once

class QRect;
class QWidget;
class SettingsStore;

// The main window's place between runs, in twips: nWidth, nHeight, nLeft, nTop (on the whole
// desktop, so a second screen is remembered) and nWindowState (2 maximised or full screen, 0
// otherwise).
namespace WindowPlacement {

// Sizes and moves the window; a fresh profile centres it on the primary screen at the design
// size, widened so that the main toolbar shows whole, as far as the available area allows.
void restore(QWidget *window, const SettingsStore &settings);
// That first-run width in twips for a screen area in pixels.
double firstRunWidth(const QWidget *window, const QRect &available);
// Stores the size and position of a normal, shown window and the state of a shown one.
void save(const QWidget *window, SettingsStore &settings);

} // namespace WindowPlacement
