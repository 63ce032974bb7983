/*
 * Lays out every band of the window in twips from an Input. compute first clamps the splitter,
 * then chooses each band's height from the hidden and full-screen switches, then places the
 * rectangles. A minimised window returns early with only the splitter copied. clampSplitter and
 * indicatorLeft bound the splitter and its drag indicator.
 */
#include "shell/windowlayout.h"

namespace WindowLayout {

int clampSplitter(int position, int width)
{
    // The upper bound is applied first and the minimum second, so the minimum wins on narrow
    // windows: width 1600 gives 800, then 1000.
    if (position > width / 2)
        position = width / 2;
    if (position < MinimumSplitter)
        position = MinimumSplitter;
    return position;
}

int indicatorLeft(int x, int explorerLeft, int explorerWidth, int width)
{
    // The indicator sits 10 twips inside the explorer's right edge, moved by the mouse offset.
    int left = x + explorerLeft + explorerWidth - 10;
    if (left < MinimumIndicator)
        left = MinimumIndicator;
    else if (left > width / 2)
        left = width / 2;
    return left;
}

QRect toPixels(const QRect &twips)
{
    // Each field is rounded on its own, so the right edge can differ by a pixel from converting x
    // plus width.
    return QRect(toPixels(twips.x()), toPixels(twips.y()), toPixels(twips.width()),
                 toPixels(twips.height()));
}

Result compute(const Input &in)
{
    Result out;
    out.splitter = in.splitter;
    if (in.minimised)
        return out;
    out.laidOut = true;

    out.splitter = clampSplitter(in.splitter, in.width);
    out.splitterChanged = out.splitter != in.splitter;
    // A clamped splitter also becomes the explorer width, keeping the panel and the splitter
    // together.
    const int explorerWidth = out.splitterChanged ? out.splitter : in.explorerWidth;

    // Full screen keeps the toolbar even when it is hidden and drops the address and status bars;
    // the window bar ignores full screen.
    const int b = (!in.toolbarHidden || in.fullScreen) ? in.toolbarHeight : 0;
    const int c = (!in.addressBarHidden && !in.fullScreen) ? AddressBarHeight : 0;
    const int windowBarHeight = in.tabStripHeight + 30;
    const int d = !in.windowBarHidden ? windowBarHeight : 0;
    const int e = (!in.statusBarHidden && !in.fullScreen) ? in.statusBarHeight : 0;
    const int f = in.explorerOpen ? explorerWidth + IndicatorWidth : 0;

    out.toolbarVisible = b != 0;
    out.addressBarVisible = c != 0;
    out.windowBarVisible = d != 0;
    out.statusBarVisible = e != 0;
    out.tabsAtBottom = in.tabsAtBottom;

    // For example, H 9000 with toolbar 600, address bar 425, window bar 330 (tab strip 300) and
    // status bar 300 leaves 7345.
    const int browseHeight = in.height - b - c - d - e;
    out.toolbar = QRect(0, 0, in.width, b);
    if (in.tabsAtBottom) {
        out.browseFrame = QRect(0, b + c, in.width, browseHeight);
        out.windowBar = QRect(0, in.height - d - e, in.width, windowBarHeight);
    } else {
        out.browseFrame = QRect(0, b + c + d, in.width, browseHeight);
        out.windowBar = QRect(0, b + c, in.width, windowBarHeight);
    }
    // The browse-frame children start 50 twips down and are 20 shorter than the frame.
    out.tabStrip = QRect(0, 50, out.windowBar.width(), in.tabStripHeight);
    out.explorerPanel = QRect(0, 50, explorerWidth, browseHeight - 20);
    out.addressBar = QRect(0, b, in.width, AddressBarHeight);
    out.splitterBar = QRect(out.splitter, out.explorerPanel.top(), SplitterWidth,
                            out.explorerPanel.height());
    out.pageArea = QRect(f, 50, in.width - f, browseHeight - 20);
    out.view = QRect(0, 0, out.pageArea.width(), out.pageArea.height() - 20);

    // The status rectangle keeps its height even when hidden; callers go by statusBarVisible.
    out.statusBar = QRect(0, in.height - in.statusBarHeight, in.width, in.statusBarHeight);
    out.statusPanelWidth = in.width - in.leftPanelsWidth - in.rightPanelsWidth;
    if (in.progressWidth > 0)
        out.progressBar = QRect(in.progressLeft + 30, in.height - in.statusBarHeight + 50,
                                in.progressWidth - 60, in.statusBarHeight - 60);

    // The address box takes what remains after its left offset, the window toolbar and 870 twips:
    // W 15000 with a 1200 toolbar gives 12090. These rectangles have height 0.
    const int boxWidth = in.width - AddressBoxLeft - in.windowToolbarWidth - 870;
    out.addressBox = QRect(AddressBoxLeft, 60, boxWidth, 0);
    out.goBar = QRect(AddressBoxLeft + boxWidth + 30, 60, GoBarWidth, 0);
    out.windowToolbar = QRect(out.goBar.left() + GoBarWidth, 60, in.windowToolbarWidth, 0);
    return out;
}

} // namespace WindowLayout
