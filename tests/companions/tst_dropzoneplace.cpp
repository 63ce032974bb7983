/*
 * Checks the placement rules of the drop zone window, with all coordinates in twips. keepOnScreen
 * passes screens and positions to DropZonePlace::keepOnScreen with DropZonePlace::Size, and the
 * expected results imply a window 560 wide and 510 high. initialPosition writes the DropLeft and
 * DropTop texts into a fresh settings file, or leaves them out, and checks the point read back for
 * a fixed screen. storedAndReadBack writes a point through DropZonePlace::store, then checks both
 * the stored texts and that initialPosition returns the same point.
 */
#include "companions/dropzoneplace.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QTest>

class TestDropZonePlace : public QObject
{
    Q_OBJECT
private slots:
    void keepOnScreen_data();
    void keepOnScreen();
    void initialPosition_data();
    void initialPosition();
    void storedAndReadBack_data();
    void storedAndReadBack();
};

void TestDropZonePlace::keepOnScreen_data()
{
    QTest::addColumn<QRect>("screen"); // twips
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QPoint>("expected");

    // That is 15 twips per pixel; every row but the last two uses this screen.
    const QRect screen(0, 0, 19200, 13500); // 1280 x 900 pixels
    QTest::newRow("inside stays") << screen << QPoint(1000, 1000) << QPoint(1000, 1000);
    QTest::newRow("negative left becomes 0") << screen << QPoint(-300, 600) << QPoint(0, 600);
    QTest::newRow("negative top becomes 0") << screen << QPoint(600, -15) << QPoint(600, 0);
    // 19000 + 560 passes 19200, so x is pulled back to 18640, where the window's right edge meets
    // the screen's.
    QTest::newRow("past the right edge touches it") << screen << QPoint(19000, 600)
                                                    << QPoint(19200 - 560, 600);
    QTest::newRow("past the bottom edge touches it") << screen << QPoint(600, 13400)
                                                     << QPoint(600, 13500 - 510);
    // 18640 + 560 = 19200 and 12990 + 510 = 13500, so a window exactly touching the far edges is
    // not moved.
    QTest::newRow("touching the bottom right stays") << screen << QPoint(18640, 12990)
                                                     << QPoint(18640, 12990);
    // Each axis is limited on its own: x drops to 18640 and y rises to 0.
    QTest::newRow("far beyond both edges") << screen << QPoint(999999, -999999)
                                           << QPoint(18640, 0);
    // This screen starts at x 19200, so 19000 lies left of it and moves to that edge, not to 0.
    QTest::newRow("a screen right of the first keeps its own edges")
        << QRect(19200, 0, 15360, 12288) << QPoint(19000, 100) << QPoint(19200, 100);
    // The expected x 300 - 560 = -260 and y 300 - 510 = -210 lie outside the screen, so the
    // far-edge limit takes precedence over the near one.
    QTest::newRow("a screen smaller than the window: the far edges win")
        << QRect(0, 0, 300, 300) << QPoint(10, 10) << QPoint(300 - 560, 300 - 510);
}

void TestDropZonePlace::keepOnScreen()
{
    QFETCH(QRect, screen);
    QFETCH(QPoint, position);
    QFETCH(QPoint, expected);
    QCOMPARE(DropZonePlace::keepOnScreen(position, DropZonePlace::Size, screen), expected);
}

void TestDropZonePlace::initialPosition_data()
{
    QTest::addColumn<QString>("left"); // stored text; null when absent
    QTest::addColumn<QString>("top");
    QTest::addColumn<QPoint>("expected");

    // The default comes from the screen passed in: 19200 - 600 = 18600 across and 600 down.
    QTest::newRow("absent: 600 twips in from the right, 600 down")
        << QString() << QString() << QPoint(19200 - 600, 600);
    QTest::newRow("stored twips") << "1500" << "750" << QPoint(1500, 750);
    // Text that is not a number, including an empty value, reads as 0 for that axis.
    QTest::newRow("not numbers give 0") << "left" << "" << QPoint(0, 0);
    // Stored values are not limited here, and "30.6" rounds to 31 rather than truncating to 30.
    QTest::newRow("negative is kept for the screen check") << "-450" << "30.6" << QPoint(-450, 31);
}

void TestDropZonePlace::initialPosition()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QPoint, expected);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    // Keys are written only for non-null texts, so the first row covers absent keys while "" still
    // writes an empty value.
    if (!left.isNull())
        settings.setText(QStringLiteral("DropLeft"), left);
    if (!top.isNull())
        settings.setText(QStringLiteral("DropTop"), top);
    QCOMPARE(DropZonePlace::initialPosition(settings, QRect(0, 0, 19200, 13500)), expected);
}

void TestDropZonePlace::storedAndReadBack_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");

    QTest::newRow("off the left edge") << QPoint(-30, 600) << "-30" << "600";
    QTest::newRow("top right") << QPoint(18640, 45) << "18640" << "45";
}

void TestDropZonePlace::storedAndReadBack()
{
    QFETCH(QPoint, position);
    QFETCH(QString, left);
    QFETCH(QString, top);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    DropZonePlace::store(settings, position);
    QCOMPARE(settings.text(QStringLiteral("DropLeft")), left);
    QCOMPARE(settings.text(QStringLiteral("DropTop")), top);
    // The round trip returns the point unchanged, including the negative x that keepOnScreen would
    // move.
    QCOMPARE(DropZonePlace::initialPosition(settings, QRect(0, 0, 19200, 13500)), position);
}

QTEST_GUILESS_MAIN(TestDropZonePlace)
#include "tst_dropzoneplace.moc"
