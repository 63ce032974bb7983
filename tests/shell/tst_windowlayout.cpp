/*
 * Tests the pure window layout function: each case builds an Input in twips, runs compute (or the
 * clampSplitter and indicatorLeft helpers it uses) and compares the rectangles, visibility flags
 * and splitter state in the Result.
 */
#include "shell/windowlayout.h"

#include <QTest>

using namespace WindowLayout;

// Registers Input with the meta-type system so that QTest::addColumn<Input> and QFETCH can carry
// it as a data column.
Q_DECLARE_METATYPE(WindowLayout::Input)

namespace {

// A window of 12000 x 9000 twips with a 360-twip tab strip and a 615-twip main toolbar.
Input window()
{
    Input in;
    in.width = 12000;
    in.height = 9000;
    in.toolbarHeight = 615;
    in.tabStripHeight = 360;
    in.statusBarHeight = 300;
    in.splitter = 3500;
    in.explorerWidth = 3500;
    in.windowToolbarWidth = 2400;
    in.progressLeft = 9300;
    in.progressWidth = 1800;
    // The two right-hand status panels, 900 and 1800 wide; addressRowAndStatusPanels expects the
    // status panel to take what is left of the width.
    in.rightPanelsWidth = 900 + 1800;
    return in;
}

} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT
private slots:
    void bands_data();
    void bands();
    void splitterClamp_data();
    void splitterClamp();
    void dragIndicator_data();
    void dragIndicator();
    void addressRowAndStatusPanels();
    void minimisedLaysOutNothing();
};

void TestWindowLayout::bands_data()
{
    QTest::addColumn<Input>("in");
    QTest::addColumn<QRect>("windowBar");
    QTest::addColumn<QRect>("browseFrame");
    QTest::addColumn<QRect>("pageArea");
    QTest::addColumn<QString>("visible"); // toolbar, address bar, window bar, status bar

    // b = 615, c = 425, d = 390, e = 300
    QTest::newRow("all bands, tab row on top")
        << window() << QRect(0, 1040, 12000, 390) << QRect(0, 1430, 12000, 7270)
        << QRect(0, 50, 12000, 7250) << "1111";

    Input bottom = window();
    bottom.tabsAtBottom = true;
    QTest::newRow("tab row at the bottom sits right above the status bar")
        << bottom << QRect(0, 8310, 12000, 390) << QRect(0, 1040, 12000, 7270)
        << QRect(0, 50, 12000, 7250) << "1111";

    Input hidden = window();
    hidden.toolbarHidden = hidden.addressBarHidden = hidden.windowBarHidden = hidden.statusBarHidden = true;
    QTest::newRow("all four bands hidden: pages fill the window from top 50")
        << hidden << QRect(0, 0, 12000, 390) << QRect(0, 0, 12000, 9000)
        << QRect(0, 50, 12000, 8980) << "0000";

    Input explorer = window();
    explorer.explorerOpen = true;
    // The page area starts 40 past the 3500 splitter, at 3540, and is 12000 - 3540 = 8460 wide.
    QTest::newRow("explorer bar open: pages start right of it and the indicator")
        << explorer << QRect(0, 1040, 12000, 390) << QRect(0, 1430, 12000, 7270)
        << QRect(3540, 50, 8460, 7250) << "1111";

    Input full = window();
    full.fullScreen = true;
    QTest::newRow("full screen keeps toolbar and window bar only")
        << full << QRect(0, 615, 12000, 390) << QRect(0, 1005, 12000, 7995)
        << QRect(0, 50, 12000, 7975) << "1010";

    Input fullHidden = full;
    fullHidden.toolbarHidden = true;
    fullHidden.windowBarHidden = true;
    QTest::newRow("full screen shows a hidden toolbar but not a hidden window bar")
        << fullHidden << QRect(0, 615, 12000, 390) << QRect(0, 615, 12000, 8385)
        << QRect(0, 50, 12000, 8365) << "1000";

    Input noToolbar = window();
    noToolbar.toolbarHeight = 0;
    // With no toolbar height, the address row alone puts the window bar at 425, and the frame is
    // 9000 - 815 - 300 = 7885 high.
    QTest::newRow("a window without a main toolbar")
        << noToolbar << QRect(0, 425, 12000, 390) << QRect(0, 815, 12000, 7885)
        << QRect(0, 50, 12000, 7865) << "0111";
}

void TestWindowLayout::bands()
{
    QFETCH(Input, in);
    QFETCH(QRect, windowBar);
    QFETCH(QRect, browseFrame);
    QFETCH(QRect, pageArea);
    QFETCH(QString, visible);

    const Result out = compute(in);
    QVERIFY(out.laidOut);
    QCOMPARE(out.windowBar, windowBar);
    QCOMPARE(out.browseFrame, browseFrame);
    QCOMPARE(out.pageArea, pageArea);
    const QString shown = QString::number(out.toolbarVisible) + QString::number(out.addressBarVisible)
                          + QString::number(out.windowBarVisible) + QString::number(out.statusBarVisible);
    QCOMPARE(shown, visible);
    // In every row the tab strip keeps the same rectangle, whatever bands are shown.
    QCOMPARE(out.tabStrip, QRect(0, 50, 12000, 360));
    // The view is the page area in its own coordinates, 20 shorter, as in 7270 - 20 = 7250 for the
    // frame's page area.
    QCOMPARE(out.view, QRect(0, 0, pageArea.width(), pageArea.height() - 20));
}

void TestWindowLayout::splitterClamp_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside the bounds") << 3500 << 12000 << 3500;
    QTest::newRow("past half the width") << 8000 << 12000 << 6000;
    QTest::newRow("below the minimum") << 500 << 12000 << 1000;
    // Half of 1800 is 900, below the 1000 minimum, so the result is 1000 and not 900.
    QTest::newRow("narrow window: the minimum wins over half") << 1500 << 1800 << 1000;
}

void TestWindowLayout::splitterClamp()
{
    QFETCH(int, position);
    QFETCH(int, width);
    QFETCH(int, expected);
    QCOMPARE(clampSplitter(position, width), expected);

    // The same case is run through compute with the explorer open, to check that compute applies
    // the clamp and flags when the position changed.
    Input in = window();
    in.width = width;
    in.splitter = in.explorerWidth = position;
    in.explorerOpen = true;
    const Result out = compute(in);
    QCOMPARE(out.splitter, expected);
    QCOMPARE(out.splitterChanged, expected != position);
    // A clamped splitter resizes the explorer bar with it.
    QCOMPARE(out.explorerPanel.width(), expected);
}

void TestWindowLayout::dragIndicator_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");

    QTest::newRow("follows the mouse") << -3000 << 12000 << 490;
    QTest::newRow("never left of 300") << -3400 << 12000 << 300;
    QTest::newRow("never past the middle") << 5000 << 12000 << 6000;
    // In a 400-wide window the middle is 200, yet the 300 floor still holds, so the result is 300.
    QTest::newRow("lower bound first in a tiny window") << -3400 << 400 << 300;
}

void TestWindowLayout::dragIndicator()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, expected);
    QCOMPARE(indicatorLeft(x, 0, 3500, width), expected);
}

void TestWindowLayout::addressRowAndStatusPanels()
{
    const Result out = compute(window());
    // 12000 - 840 - 2400 - 870 = 7890 for the address box; the go bar and window bar follow.
    QCOMPARE(out.addressBox.left(), 840);
    QCOMPARE(out.addressBox.width(), 7890);
    QCOMPARE(out.goBar.left(), 840 + 7890 + 30);
    QCOMPARE(out.windowToolbar.left(), 840 + 7890 + 30 + 795);
    QCOMPARE(out.statusPanelWidth, 12000 - 900 - 1800);
    // The progress bar sits 30 in from progressLeft (9330) and 60 narrower than progressWidth
    // (1740), inside the status bar that starts at 9000 - 300 = 8700.
    QCOMPARE(out.progressBar, QRect(9330, 8750, 1740, 240));
}

void TestWindowLayout::minimisedLaysOutNothing()
{
    Input in = window();
    in.minimised = true;
    // An out-of-range splitter shows that a minimised window skips the clamp: the result keeps
    // 50000 and laidOut is false.
    in.splitter = 50000;
    const Result out = compute(in);
    QVERIFY(!out.laidOut);
    QCOMPARE(out.splitter, 50000);
}

QTEST_GUILESS_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
