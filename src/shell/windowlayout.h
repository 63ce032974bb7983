#pragma once

#include <QRect>

// The main window's bands, stacked and sized in twips (15 to a logical pixel) from the window's
// inner size and the band switches. A pure function: the window only applies the rectangles.
//
//   toolbar      b = its height (shown, or in full screen)
//   address bar  c = 425 (shown and not full screen)
//   window bar   d = tab strip + 30 (shown; full screen keeps it)      } swapped when the tab
//   browse frame the rest: explorer panel | splitter | page area        } row is at the bottom
//   status bar   e = its height (shown and not full screen)
namespace WindowLayout {

inline constexpr int TwipsPerPixel = 15;
inline constexpr int AddressBarHeight = 425;
inline constexpr int IndicatorWidth = 40;
inline constexpr int SplitterWidth = 60;
inline constexpr int MinimumSplitter = 1000;
inline constexpr int MinimumIndicator = 300;
inline constexpr int AddressBoxLeft = 840;
inline constexpr int GoBarWidth = 795;

struct Input
{
    int width = 0;  // inner width W
    int height = 0; // inner height H
    bool minimised = false;
    bool toolbarHidden = false;
    bool addressBarHidden = false;
    bool windowBarHidden = false;
    bool statusBarHidden = false;
    bool fullScreen = false;
    bool tabsAtBottom = false;
    bool explorerOpen = false;
    int toolbarHeight = 0; // 0 while the window has no main toolbar
    int tabStripHeight = 0;
    int statusBarHeight = 300;
    int splitter = 3500;      // left edge of the drag indicator, in browse-frame coordinates
    int explorerWidth = 3500; // width of the explorer panels
    int windowToolbarWidth = 0;
    // The status panels left and right of the page's status text, and the panel the progress
    // bar is drawn over (no progress bar while its width is 0).
    int leftPanelsWidth = 0;
    int rightPanelsWidth = 0;
    int progressLeft = 0;
    int progressWidth = 0;
};

struct Result
{
    bool laidOut = false; // false when minimised: only the title is set
    int splitter = 0;
    bool splitterChanged = false;

    bool toolbarVisible = false;
    bool addressBarVisible = false;
    bool windowBarVisible = false;
    bool statusBarVisible = false;

    // In window coordinates.
    QRect toolbar;
    QRect addressBar;
    QRect windowBar;
    QRect browseFrame;
    QRect statusBar;
    QRect progressBar;
    // In window-bar coordinates.
    QRect tabStrip;
    // In browse-frame coordinates.
    QRect explorerPanel;
    QRect splitterBar;
    QRect pageArea;
    // In page-area coordinates.
    QRect view;
    // In address-bar coordinates.
    QRect addressBox;
    QRect goBar;
    QRect windowToolbar;

    int statusPanelWidth = 0;
    bool tabsAtBottom = false;
};

Result compute(const Input &in);

// The splitter may not pass half the window's width and never goes below 1000 (the minimum wins).
int clampSplitter(int position, int width);
// Where the drag indicator goes while the splitter is dragged: x is the mouse relative to the
// splitter; at least 300, at most half the width (the lower bound is tested first).
int indicatorLeft(int x, int explorerLeft, int explorerWidth, int width);

inline int toPixels(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
inline int toTwips(int pixels) { return pixels * TwipsPerPixel; }
QRect toPixels(const QRect &twips);

} // namespace WindowLayout
