/*
 * Tests BarSwitch: viewbar toggles which of bars 1 to 5 is shown, with 0 meaning none, and emits
 * shownChanged on every change. restored reads the stored BrowBar setting and turns it into a bar
 * number.
 */
#include "bars/barswitch.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTest>

class TestBarSwitch : public QObject
{
    Q_OBJECT
private slots:
    void viewbar_data();
    void viewbar();
    void restored_data();
    void restored();
};

void TestBarSwitch::viewbar_data()
{
    QTest::addColumn<QList<int>>("switches");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("announced"); // how many times the shown bar was announced

    QTest::newRow("none at first") << QList<int>{} << 0 << 0;
    // announced counts shownChanged signals. Closing a bar by choosing it again also emits: the
    // "5, 5" row expects 2.
    QTest::newRow("open one") << QList<int>{4} << 4 << 1;
    QTest::newRow("another replaces it") << QList<int>{1, 3} << 3 << 2;
    QTest::newRow("the same closes it") << QList<int>{5, 5} << 0 << 2;
    QTest::newRow("closed and opened again") << QList<int>{2, 2, 2} << 2 << 3;
    // Numbers outside 1 to 5 neither change the shown bar nor emit the signal.
    QTest::newRow("numbers outside 1 to 5 change nothing") << QList<int>{3, 0, 6, -1} << 3 << 1;
}

void TestBarSwitch::viewbar()
{
    QFETCH(QList<int>, switches);
    QFETCH(int, shown);
    QFETCH(int, announced);
    BarSwitch bars;
    QSignalSpy spy(&bars, &BarSwitch::shownChanged);
    for (int bar : switches)
        bars.viewbar(bar);
    QCOMPARE(bars.shown(), shown);
    QCOMPARE(spy.size(), announced);
}

void TestBarSwitch::restored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("bar");

    // Any stored value that is not a number from 1 to 5 restores to 0.
    QTest::newRow("absent: none") << QString() << 0;
    QTest::newRow("the favorites bar") << "4" << 4;
    QTest::newRow("0: none") << "0" << 0;
    QTest::newRow("out of range: none") << "9" << 0;
    QTest::newRow("negative: none") << "-2" << 0;
    QTest::newRow("junk: none") << "history" << 0;
}

void TestBarSwitch::restored()
{
    QFETCH(QString, stored);
    QFETCH(int, bar);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    // A null string leaves the setting unwritten, so the "absent" row tests a missing key.
    if (!stored.isNull())
        settings.setText(QStringLiteral("BrowBar"), stored);
    QCOMPARE(BarSwitch::restored(settings), bar);
}

QTEST_GUILESS_MAIN(TestBarSwitch)
#include "tst_barswitch.moc"
