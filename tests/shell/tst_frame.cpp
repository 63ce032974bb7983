/*
 * Tests the main window as the frame that areas build on: status bar panels, the progress bar laid
 * over its carrying panel, and the bands around the pages. Each test builds a Fixture, which
 * registers only the frame's own action rows, creates the window from the shared test ground,
 * loads bands and window and waits until the window is shown at 900 by 500. Panels are then added
 * and Form_Resize lays them out before any geometry is read.
 */
#include "base/actionregistry.h"
#include "base/actiontable.h"
#include "base/frame.h"
#include "pages/pageset.h"
#include "shell/framefeature.h"
#include "shell/mainwindow.h"
#include "shell/statusbar.h"
#include "testground.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace {

// The bare frame: the main window with its own menus and no area in it, as an area sees it.
struct Fixture
{
    TestGround g;
    // Filled with FrameFeature's rows in the constructor before the registry is made from it.
    ActionTable table;
    std::unique_ptr<ActionRegistry> actions;
    std::unique_ptr<MainWindow> window;

    Fixture()
    {
        table.add(FrameFeature::rows());
        actions = std::make_unique<ActionRegistry>(table);
        // The window takes the registry, so the registry is made first; holding both in unique_ptr
        // lets the constructor build them in this order after table is filled.
        window = std::make_unique<MainWindow>(g.settings, g.pages(), g.core.events(),
                                              g.core.address(), *actions, g.bands, g.language);
        g.bands.load();
        window->load();
        window->resize(900, 500);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    Frame &frame() const { return *window; }
    // The page's status text, found by object name; the other panels are placed around it.
    QWidget *status() const { return window->findChild<QWidget *>(QStringLiteral("status")); }
};

// Each panel asks for 900, the whole window's width, so the order and edge checks below also show
// that the layout fits panels into the bar; place orders the right-hand panels and left puts one
// before the status text.
Frame::StatusPanel panel(const char *name, int place, bool left = false)
{
    Frame::StatusPanel made;
    made.name = name;
    made.width = 900;
    made.place = place;
    made.left = left;
    return made;
}

} // namespace

class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    void statusPanelsStandInTheirPlaces();
    void panelsReportClicksAndShowPlainText();
    void progressBarSitsOverItsPanel();
    void bandsTakeTheirPlaces();
};

void TestFrame::statusPanelsStandInTheirPlaces()
{
    // Added in any order: the left ones before the page's status text, the others after it by
    // their place, around the frame's own window count.
    Fixture f;
    // Places 40, 10, 0 and 20 are added out of order; winlist, the frame's window count, is
    // expected between 20 and 40.
    QLabel *late = f.frame().addStatusPanel(panel("late", 40));
    QLabel *early = f.frame().addStatusPanel(panel("early", 10));
    QLabel *left = f.frame().addStatusPanel(panel("left", 0, true));
    QLabel *middle = f.frame().addStatusPanel(panel("middle", 20));
    auto *winlist = f.window->findChild<QLabel *>(QStringLiteral("winlist"));
    QVERIFY(winlist);
    f.window->Form_Resize();

    const QList<QWidget *> order{left, f.status(), early, middle, winlist, late};
    // Each widget must end strictly left of where the next begins, so neighbours neither overlap
    // nor swap.
    for (int i = 1; i < order.size(); ++i)
        QVERIFY2(order[i - 1]->geometry().right() < order[i]->geometry().left(),
                 qPrintable(order[i]->objectName()));
    // The last panel reaches the right edge of the status bar's parent and the left panel starts
    // at its left edge.
    QCOMPARE(late->geometry().right(), f.status()->parentWidget()->width() - 1);
    QCOMPARE(left->geometry().left(), 0);
}

void TestFrame::panelsReportClicksAndShowPlainText()
{
    Fixture f;
    int clicks = 0;
    int doubleClicks = 0;
    Frame::StatusPanel counting = panel("counted", 10);
    counting.clicked = [&clicks] { ++clicks; };
    counting.doubleClicked = [&doubleClicks] { ++doubleClicks; };
    QLabel *counted = f.frame().addStatusPanel(counting);
    f.window->Form_Resize();
    // Plain text keeps panel text from being read as rich text.
    QCOMPARE(counted->textFormat(), Qt::PlainText);
    QTest::mouseClick(counted, Qt::LeftButton);
    QTest::mouseDClick(counted, Qt::LeftButton);
    // A double click may also count as clicks, so single clicks get only a lower bound while
    // exactly one double click is required.
    QVERIFY(clicks >= 1);
    QCOMPARE(doubleClicks, 1);
}

void TestFrame::progressBarSitsOverItsPanel()
{
    Fixture f;
    f.frame().addStatusPanel(panel("before", 10));
    Frame::StatusPanel carrying = panel("carrier", 20);
    carrying.carriesProgress = true;
    QLabel *carrier = f.frame().addStatusPanel(carrying);
    f.window->Form_Resize();
    // A value of 30 of 100 makes PBar1 visible; its centre must fall inside the carrier panel, not
    // the one added before it.
    f.g.pages().showProgress(30, 100);
    auto *progress = f.window->findChild<QProgressBar *>(QStringLiteral("PBar1"));
    QVERIFY(progress && progress->isVisible());
    QVERIFY(carrier->geometry().contains(progress->geometry().center()));
}

void TestFrame::bandsTakeTheirPlaces()
{
    Fixture f;
    auto *toolbar = new QToolBar;
    toolbar->addAction(QStringLiteral("x"));
    f.frame().setBand(Frame::Band::MainToolbar, toolbar);
    auto *side = new QWidget;
    f.frame().setBand(Frame::Band::ExplorerBar, side);
    auto *address = f.window->findChild<QWidget *>(QStringLiteral("UrlBar1"));
    // A visible main toolbar sits above the address bar, UrlBar1.
    QVERIFY(toolbar->isVisible());
    QVERIFY(toolbar->geometry().bottom() < address->geometry().top());
    // The explorer bar stays hidden until setExplorerOpen(true), then sits left of the page area,
    // Picture1, and hides again when closed.
    QVERIFY(!side->isVisible());

    f.frame().setExplorerOpen(true);
    QVERIFY(side->isVisible());
    auto *pages = f.window->findChild<QWidget *>(QStringLiteral("Picture1"));
    QVERIFY(side->geometry().right() < pages->geometry().left());
    f.frame().setExplorerOpen(false);
    QVERIFY(!side->isVisible());
    // The Frame interface hands back this same window and an address edit.
    QCOMPARE(f.frame().window(), f.window.get());
    QVERIFY(f.frame().addressEdit());
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
