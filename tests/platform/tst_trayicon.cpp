/*
 * Checks that a tray icon removed while there is no notification area stays removed, whether or
 * not it was added first. Every case is skipped on a desktop that already has a notification area,
 * because the waiting state needs an area that appears later.
 */
#include "platform/trayicon.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>

class TestTrayIcon : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void removedIconNeverComesBack_data();
    void removedIconNeverComesBack();
};

void TestTrayIcon::initTestCase()
{
    // A QSKIP in initTestCase skips every case of the class, not just this function.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("The desktop has a notification area; these cases need one that starts later");
}

void TestTrayIcon::removedIconNeverComesBack_data()
{
    QTest::addColumn<bool>("addedFirst");
    QTest::newRow("removed while waiting for a notification area") << true;
    // The program may end before its start-up added the icon.
    QTest::newRow("removed before it was added") << false;
}

void TestTrayIcon::removedIconNeverComesBack()
{
    QFETCH(bool, addedFirst);
    TrayIcon tray;
    if (addedFirst) {
        tray.AddIconToTray();
        QVERIFY(tray.isWaitingForTray());
    }
    tray.RemoveTrayIcon();
    QVERIFY(!tray.isWaitingForTray());
    // A second add after removal must not put the icon back into the waiting state.
    tray.AddIconToTray();
    QVERIFY(!tray.isWaitingForTray());
}

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
