// The explorer bar in the main window: one bar at a time from the menu, the keys and the close
// buttons, the splitter, and the last bar kept over a restart.

#include "bars/barpages.h"
#include "bars/barsfeature.h"
#include "bars/barswitch.h"
#include "bars/explorerbar.h"
#include "bookmarks/bookmarksfeature.h"
#include "favorites/favoritesfeature.h"
#include "mainwindowfixture.h"
#include "shell/assembly.h"
#include "shell/lifecycle.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// These are the object names of the View > Explorer actions, indexed by bar number minus one.
const char *const Items[] = {"viewbar(1)", "viewbar(2)", "viewbar(3)", "viewbar(4)",
                             "viewbar(5)"};

struct Fixture : MainWindowFixture
{
    // The fixture builds the main window through MainWindowFixture and gives it a fixed 900 by 600
    // size.
    Fixture()
    {
        build();
        window->resize(900, 600);
    }
    // Both helpers reach the running application's BarsFeature; shown returns BarSwitch's current
    // bar number.
    ExplorerBar &explorer() const { return app->area<BarsFeature>().explorer(); }
    int shown() const { return app->area<BarsFeature>().bars().shown(); }
    // The numbers of the checked View > Explorer items.
    QList<int> checked() const
    {
        QList<int> numbers;
        for (int bar = 1; bar <= 5; ++bar) {
            if (action(Items[bar - 1])->isChecked())
                numbers << bar;
        }
        return numbers;
    }
    // Returns the first of panels 1 to 5 that exists and is visible, or nullptr. panel(n) is null
    // for a bar that has not been shown, as restoredFromTheLastRun checks.
    QWidget *visiblePanel() const
    {
        for (int bar = 1; bar <= 5; ++bar) {
            QWidget *panel = explorer().panel(bar);
            if (panel && panel->isVisible())
                return panel;
        }
        return nullptr;
    }
};

} // namespace

class TestExplorerBar : public QObject
{
    Q_OBJECT
private slots:
    void switching_data();
    void switching();
    void keysReachTheBarsFromAField();
    void closeButtonHidesItsBar();
    void restoredFromTheLastRun_data();
    void restoredFromTheLastRun();
    void exitStoresTheBarShown_data();
    void exitStoresTheBarShown();
    void splitterDragChangesTheLayoutOnRelease();
    void keyboardLeavesAClosingBar();
    void shippedPagesAreComponents();
};

void TestExplorerBar::switching_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<int>("shown");

    QTest::newRow("open") << QList<int>{2} << 2;
    QTest::newRow("the same again closes") << QList<int>{2, 2} << 0;
    QTest::newRow("another replaces") << QList<int>{2, 4} << 4;
    QTest::newRow("replace, then close") << QList<int>{4, 2, 2} << 0;
    QTest::newRow("numbers outside 1 to 5 change nothing") << QList<int>{4, 0, 6, -1} << 4;
}

void TestExplorerBar::switching()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, shown);
    Fixture f;
    f.start();
    // Numbers 1 to 5 go through their menu actions. Other numbers have no action, so they go
    // straight to viewbar.
    for (int bar : steps) {
        if (bar >= 1 && bar <= 5)
            f.action(Items[bar - 1])->trigger();
        else
            f.app->area<BarsFeature>().bars().viewbar(bar);
    }
    QCOMPARE(f.shown(), shown);
    // Exactly the shown bar's menu item is checked, and none is checked when no bar shows.
    QCOMPARE(f.checked(), shown ? QList<int>{shown} : QList<int>{});
    QCOMPARE(f.explorer().isVisible(), shown != 0);
    QWidget *panel = f.visiblePanel();
    QCOMPARE(panel != nullptr, shown != 0);
    if (panel) {
        // Only bars 2 and 4 appear in these rows; bar 4's panel is named Picture5.
        QCOMPARE(panel->objectName(), shown == 2 ? "Picture2" : "Picture5");
        // The bookmarks and Favorites areas fill their own bars.
        auto *barPanel = qobject_cast<BarPanel *>(panel);
        QVERIFY(barPanel);
        QWidget *content = shown == 2 ? f.app->area<BookmarksFeature>().content()
                                      : f.app->area<FavoritesFeature>().content();
        QVERIFY(content);
        QCOMPARE(barPanel->content(), content);
        // The pages start to the right of the panel and the indicator.
        const QWidget *pageArea = f.window->findChild<QWidget *>(QStringLiteral("Picture1"));
        // The page area, Picture1, begins no further left than the explorer bar's width.
        QVERIFY(pageArea->x() >= f.explorer().width());
    }
}

void TestExplorerBar::keysReachTheBarsFromAField()
{
    Fixture f;
    f.start();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    auto *field = f.window->findChild<QLineEdit *>();
    QVERIFY(field);
    field->setFocus();
    // The shortcuts work even with focus in a line edit: Ctrl+T shows bar 4, Ctrl+R switches to
    // bar 2, and a second Ctrl+R closes it.
    QTest::keyClick(field, Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(f.shown(), 4);
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(f.shown(), 2);
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(f.shown(), 0);
}

void TestExplorerBar::closeButtonHidesItsBar()
{
    Fixture f;
    f.start();
    f.action("viewbar(4)")->trigger();
    // The close action is found by its object name inside panel 4.
    auto *close = f.explorer().panel(4)->findChild<QAction *>(QStringLiteral("close"));
    QVERIFY(close);
    close->trigger();
    QCOMPARE(f.shown(), 0);
    QCOMPARE(f.checked(), QList<int>{});
}

void TestExplorerBar::restoredFromTheLastRun_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("favorites") << "4" << 4;
    QTest::newRow("none") << "0" << 0;
    QTest::newRow("out of range") << "9" << 0;
    QTest::newRow("negative") << "-2" << 0;
    QTest::newRow("not a number") << "bar" << 0;
}

void TestExplorerBar::restoredFromTheLastRun()
{
    QFETCH(QString, stored);
    QFETCH(int, shown);
    Fixture f;
    // The setting is written before start so that start reads it.
    f.settings.setText(QStringLiteral("BrowBar"), stored);
    f.start();
    QCOMPARE(f.shown(), shown);
    QCOMPARE(f.checked(), shown ? QList<int>{shown} : QList<int>{});
    // No panel is made for a bar that does not show.
    for (int bar = 1; bar <= 5; ++bar)
        QCOMPARE(f.explorer().panel(bar) != nullptr, bar == shown);
}

void TestExplorerBar::exitStoresTheBarShown_data()
{
    QTest::addColumn<int>("bar");
    QTest::newRow("favorites") << 4;
    QTest::newRow("none") << 0;
}

void TestExplorerBar::exitStoresTheBarShown()
{
    QFETCH(int, bar);
    Fixture f;
    f.settings.setText(QStringLiteral("BrowBar"), QStringLiteral("2"));
    f.start();
    // Choosing bar 2 again closes the restored bar, so each row then either opens its bar or
    // leaves none shown.
    f.app->area<BarsFeature>().bars().viewbar(2);
    if (bar)
        f.app->area<BarsFeature>().bars().viewbar(bar);
    // The Unload step is set to do nothing before Unload runs. The stored value is then read back
    // through a fresh SettingsStore on the same file.
    f.app->lifecycle().setStep(Lifecycle::Step::Unload, [] {});
    f.app->lifecycle().Unload();
    QCOMPARE(SettingsStore(f.env.settingsFile()).number(BarSwitch::BrowBar), bar);
}

void TestExplorerBar::splitterDragChangesTheLayoutOnRelease()
{
    Fixture f;
    f.start();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    f.action("viewbar(2)")->trigger();
    auto *splitter = f.window->findChild<QWidget *>(QStringLiteral("SP1"));
    auto *indicator = f.window->findChild<QWidget *>(QStringLiteral("sp2"));
    QVERIFY(splitter && indicator && splitter->isVisible());
    const int before = f.explorer().width();

    // Positions are in splitter coordinates. The move event is built by hand with LeftButton among
    // the held buttons, so the splitter sees a drag.
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 5));
    QVERIFY(indicator->isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(61, 5), splitter->mapToGlobal(QPointF(61, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splitter, &move);
    // Only the indicator follows while the button is down.
    QCOMPARE(f.explorer().width(), before);
    // While dragging, the indicator has moved about 60 pixels to the right.
    QVERIFY(indicator->x() > splitter->x() + 40);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(61, 5));
    QVERIFY(!indicator->isVisible());
    // The bar takes its new width only when the button is released.
    QVERIFY(f.explorer().width() > before + 40);

    // Dragged far past the middle, the bar stops at half the window.
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 5));
    QMouseEvent far(QEvent::MouseMove, QPointF(5000, 5), splitter->mapToGlobal(QPointF(5000, 5)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splitter, &far);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(5000, 5));
    // The limit is half the width of the central widget, with 2 pixels of tolerance.
    const int half = f.window->centralWidget()->width() / 2;
    QVERIFY(qAbs(f.explorer().width() - half) <= 2);
}

void TestExplorerBar::keyboardLeavesAClosingBar()
{
    Fixture f;
    f.start();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    f.action("viewbar(4)")->trigger();
    // The spy is attached after bar 4 opens, so it counts only the switch to bar 2 and the closing
    // that follows.
    QSignalSpy released(&f.explorer(), &ExplorerBar::keyboardReleased);
    f.action("viewbar(2)")->trigger();
    QCOMPARE(released.count(), 0); // the keyboard was elsewhere
    // The bookmark bar's filter box takes the keyboard, and its bar closes.
    auto *field = f.explorer().panel(2)->findChild<QLineEdit *>();
    QVERIFY(field);
    // The window is activated so that the field can take focus; QTRY_VERIFY waits until it has.
    f.window->activateWindow();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    f.action("viewbar(2)")->trigger();
    QCOMPARE(released.count(), 1);
}

void TestExplorerBar::shippedPagesAreComponents()
{
    Fixture f;
    f.start();
    // Both shipped pages, as found in the application folder after start, must pass the component
    // check.
    for (const char *name : {"search.htm", "email.htm"}) {
        const QString path = f.env.appPath() + QStringLiteral("data/html/") + QLatin1String(name);
        QVERIFY2(BarPages::isComponentFile(path), name);
    }
}

QTEST_MAIN(TestExplorerBar)
#include "tst_explorerbar.moc"
