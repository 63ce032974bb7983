/*
 * Tests the drop zone inside the whole program built over fake views: its window flags, size and
 * picture, where it is placed from the DropLeft and DropTop settings, keeping it on screen,
 * showing and hiding the main window from it and from the tray icon, the viewdrop command and its
 * setting, drops that open pages or collect text, the busy animation and closing as an exit.
 * Positions are kept in twips, 15 to a pixel, and DropZonePlace converts between the two. The
 * Fixture builds the program and takes the drop zone and collected text from the companions area
 * before starting it.
 */
#include "companions/collecttext.h"
#include "companions/dropzoneplace.h"
#include "companions/dropzone.h"
#include "platform/trayicon.h"
#include "mainwindowfixture.h"
#include "fakeprompter.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "shell/assembly.h"
#include "shell/mainwindow.h"
#include "companions/companionsfeature.h"
#include "base/language.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QAction>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWindow>

namespace {

// The program over fake views, with the drop zone wired to the window as the program wires it.
struct Fixture : MainWindowFixture
{
    // Both pointers stay null until start() builds the program.
    DropZone *dropZone = nullptr;
    CollectText *collected = nullptr;

    // build() creates the areas, so the pointers are taken after it and before the program is
    // started.
    void start()
    {
        build();
        dropZone = &app->area<CompanionsFeature>().dropZone();
        collected = &app->area<CompanionsFeature>().collected();
        MainWindowFixture::start();
    }
};

// The primary screen's geometry in twips, used to work out the expected places on the right edge.
QRect screenTwips()
{
    return DropZonePlace::toTwips(QGuiApplication::primaryScreen()->geometry());
}

} // namespace

class TestDropZone : public QObject
{
    Q_OBJECT
private slots:
    void looksLikeADropZone();
    void placedFromSettings_data();
    void placedFromSettings();
    void movedOffScreenComesBack();
    void showHide();
    void showHideHidesEvenWhenClosingExits();
    void trayPressAndDoubleClick();
    void viewdropShowsHidesAndRemembers();
    void dropOnThePictureOpensAndCollects();
    void turnsWhileBusy();
    void closingIsTheExit();
};

void TestDropZone::looksLikeADropZone()
{
    Fixture f;
    f.start();
    DropZone &zone = *f.dropZone;
    QVERIFY(zone.isVisible());
    const Qt::WindowFlags flags = zone.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    // Opacity as a byte: 130 out of 255.
    QCOMPARE(qRound(zone.windowOpacity() * 255), 130);
    QCOMPARE(zone.size(), QSize(37, 34)); // 560 x 510 twips
    auto *picture = zone.findChild<QLabel *>(QStringLiteral("image2"));
    // The picture sits 6 by 5 pixels in from the corner and is 25 pixels square, inside the 37 by
    // 34 window.
    QCOMPARE(picture->geometry(), QRect(6, 5, 25, 25));
    QCOMPARE(picture->toolTip(), QStringLiteral("Velaro"));
    QVERIFY(!picture->pixmap().isNull());
    // Idle, the zone shows the resting frame, not one of the turning frames.
    QCOMPARE(zone.shownFrame(), DropZone::RestingFrame);
}

void TestDropZone::placedFromSettings_data()
{
    QTest::addColumn<QString>("left"); // null: absent
    QTest::addColumn<QString>("top");
    QTest::addColumn<QPoint>("expected"); // twips

    const QRect screen = screenTwips();
    // With no setting the zone goes 600 twips (40 pixels) in from the right edge and 600 down from
    // the top.
    QTest::newRow("fresh profile: near the top right corner")
        << QString() << QString() << QPoint(screen.right() + 1 - 600, 600);
    // A left of -300 is pulled back to the screen's left edge at 0; the top of 1500 is kept.
    QTest::newRow("partly left of the screen") << "-300" << "1500" << QPoint(0, 1500);
    // A left far past the screen is pulled back so the zone's 560-twip width ends at the right
    // edge.
    QTest::newRow("beyond the right edge") << "999999" << "45"
                                           << QPoint(screen.right() + 1 - 560, 45);
    // Values that are not numbers give the corner at 0, 0.
    QTest::newRow("not numbers") << "x" << "?" << QPoint(0, 0);
}

void TestDropZone::placedFromSettings()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QPoint, expected);
    Fixture f;
    if (!left.isNull())
        f.settings.setText(QStringLiteral("DropLeft"), left);
    if (!top.isNull())
        f.settings.setText(QStringLiteral("DropTop"), top);
    f.start();
    QCOMPARE(f.dropZone->positionTwips(), expected);
    // The on-screen position is the twip position converted back to pixels.
    QCOMPARE(f.dropZone->pos(), DropZonePlace::toPixels(expected));
}

void TestDropZone::movedOffScreenComesBack()
{
    Fixture f;
    f.start();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    f.dropZone->move(screen.left() - 20, screen.top() + 30);
    // Moved 20 pixels off the left edge, the zone is brought back, and the stored twips follow:
    // pixels times 15.
    QTRY_COMPARE(f.dropZone->pos(), QPoint(screen.left(), screen.top() + 30));
    QCOMPARE(f.dropZone->positionTwips(), QPoint(screen.left() * 15, (screen.top() + 30) * 15));
}

// ShowHide toggles the main window: hiding it keeps the one page, showing it again keeps the
// maximised state, and a minimised window is restored.
void TestDropZone::showHide()
{
    Fixture f;
    f.start();
    MainWindow &main = *f.window;
    main.showMaximized();
    QVERIFY(main.isVisible());

    // Shown: hidden to the tray, pages kept.
    f.dropZone->ShowHide();
    QVERIFY(main.isHidden());
    QCOMPARE(f.pages->count(), 1);

    // Hidden: shown again as it was.
    f.dropZone->ShowHide();
    QVERIFY(main.isVisible());
    QVERIFY(main.windowState() & Qt::WindowMaximized);

    // Minimised: restored.
    main.setWindowState(Qt::WindowMinimized);
    f.dropZone->ShowHide();
    QVERIFY(!(main.windowState() & Qt::WindowMinimized));
    QVERIFY(main.isVisible());

    // A double click on the drop zone does the same; the right button does not.
    QTest::mouseDClick(f.dropZone, Qt::RightButton);
    QVERIFY(main.isVisible());
    QTest::mouseDClick(f.dropZone, Qt::LeftButton);
    QVERIFY(main.isHidden());
}

// With ClsExit set, closing the main window exits. Hiding it through ShowHide must not send
// exitRequested, so no signal may come within 50 ms.
void TestDropZone::showHideHidesEvenWhenClosingExits()
{
    Fixture f;
    f.settings.setFlag10(QStringLiteral("ClsExit"), true);
    f.start();
    QSignalSpy exit(f.events, &PageEvents::exitRequested);
    f.dropZone->ShowHide();
    QVERIFY(f.window->isHidden());
    QVERIFY(!exit.wait(50));

    // The request was used up: closing the window itself exits again.
    f.dropZone->ShowHide();
    // After showing it again, a real close still requests the exit.
    f.window->close();
    QVERIFY(exit.wait(1000));
}

// A single Trigger toggles the window. DoubleClick and Context leave it as it is, and the next
// Trigger brings it back.
void TestDropZone::trayPressAndDoubleClick()
{
    Fixture f;
    f.start();
    auto *icon = f.dropZone->trayIcon()->findChild<QSystemTrayIcon *>();
    QCOMPARE(icon->toolTip(), QStringLiteral("Velaro"));
    emit icon->activated(QSystemTrayIcon::Trigger);
    QVERIFY(f.window->isHidden());
    // The second press of a double click does nothing more.
    emit icon->activated(QSystemTrayIcon::DoubleClick);
    QVERIFY(f.window->isHidden());
    emit icon->activated(QSystemTrayIcon::Context);
    QVERIFY(f.window->isHidden());
    emit icon->activated(QSystemTrayIcon::Trigger);
    QVERIFY(f.window->isVisible());
}

// Starts with the drop zone switched off, so the first Ctrl+Y shows it and stores "True", and the
// next trigger stores "False".
void TestDropZone::viewdropShowsHidesAndRemembers()
{
    Fixture f;
    f.settings.setFlagTF(QStringLiteral("DropZone"), false);
    f.start();
    QAction *viewdrop = f.action("viewdrop");
    QVERIFY(!viewdrop->isChecked());
    QVERIFY(f.dropZone->isHidden());

    // The caption carries the key text, so the action must not show its own shortcut as well.
    QCOMPARE(viewdrop->text(), QStringLiteral("悬浮窗(&D)\u3000\u3000\u3000\u3000Ctrl+Y"));
    QVERIFY(viewdrop->shortcut().isEmpty());

    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window));
    // The key is pressed on the active main window, and the action still runs although it has no
    // shortcut of its own.
    QTest::keyClick(f.window, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(viewdrop->isChecked());
    QVERIFY(f.dropZone->isVisible());
    QCOMPARE(f.settings.text(QStringLiteral("DropZone")), QStringLiteral("True"));

    viewdrop->trigger();
    QVERIFY(f.dropZone->isHidden());
    QCOMPARE(f.settings.text(QStringLiteral("DropZone")), QStringLiteral("False"));

    f.language->set(0);
    // In English the key text is preceded by three ideographic spaces instead of four.
    QCOMPARE(viewdrop->text(), QStringLiteral("&Drop Zone\u3000\u3000\u3000Ctrl+Y"));
}

// A link opens a new page that navigates to it, and its text is not collected. Plain text is
// trimmed and collected after the hint, and no page opens.
void TestDropZone::dropOnThePictureOpensAndCollects()
{
    Fixture f;
    f.start();
    QVERIFY(QTest::qWaitForWindowExposed(f.dropZone));
    QWindow *window = f.dropZone->windowHandle();
    const QPointF onPicture(18, 17);

    // The drop arrives as the window system delivers it, over the picture. Shift proposes a
    // move; the drop zone always copies.
    auto drop = [&](QMimeData *mime) {
        QDragEnterEvent enter(onPicture.toPoint(), Qt::CopyAction | Qt::MoveAction, mime,
                              Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(window, &enter);
        QVERIFY(enter.isAccepted());
        // Both events are accepted and changed to a copy, even though Shift offered a move.
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent dropped(onPicture, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                           Qt::ShiftModifier);
        QCoreApplication::sendEvent(window, &dropped);
        QVERIFY(dropped.isAccepted());
        QCOMPARE(dropped.dropAction(), Qt::CopyAction);
    };

    QMimeData link;
    link.setUrls({QUrl(QStringLiteral("http://dropped.example/"))});
    link.setText(QStringLiteral("the link's words"));
    drop(&link);
    // Polls until the second page exists; the new view's only call is the navigation.
    QTRY_COMPARE(f.pages->count(), 2);
    QCOMPARE(f.factory.views().at(1)->calls(), QStringList{"Navigate http://dropped.example/"});

    QMimeData words;
    words.setText(QStringLiteral("  worth keeping  "));
    drop(&words);
    // The collection still holds just the hint plus this text, which shows the link's words were
    // not collected.
    QTRY_COMPARE(f.collected->StringT(),
                 CollectText::hint() + QStringLiteral("\r\n\r\nworth keeping"));
    QCOMPARE(f.pages->count(), 2);
}

// setBusy(true) starts the turning and leaves the resting frame; setBusy(false) stops it and shows
// the resting frame at once.
void TestDropZone::turnsWhileBusy()
{
    Fixture f;
    f.start();
    DropZone &zone = *f.dropZone;
    zone.setBusy(true);
    QVERIFY(zone.animating());
    QTRY_VERIFY(zone.shownFrame() != DropZone::RestingFrame);
    zone.setBusy(false);
    QVERIFY(!zone.animating());
    QCOMPARE(zone.shownFrame(), DropZone::RestingFrame);

    // The frames go round from where the last turn stopped.
    Fixture fresh;
    fresh.start();
    QList<int> frames;
    // 23 steps go round the frames twice and more. At step 4 busy is switched off, yet step 5
    // shows frame 5, so the count goes on from where it stopped instead of starting again at 0.
    for (int step = 0; step < 23; ++step) {
        fresh.dropZone->nextFrame();
        frames << fresh.dropZone->shownFrame();
        if (step == 4) {
            fresh.dropZone->setBusy(false);
            QCOMPARE(fresh.dropZone->shownFrame(), DropZone::RestingFrame);
        }
    }
    QList<int> expected;
    // For step s the frame expected is s % FrameCount, so it wraps back to 0 after the last frame.
    for (int step = 0; step < 23; ++step)
        expected << step % DropZone::FrameCount;
    QCOMPARE(frames, expected);
}

void TestDropZone::closingIsTheExit()
{
    Fixture f;
    f.start();
    QSignalSpy exit(f.dropZone, &DropZone::exitRequested);
    // close() is refused and returns false; exitRequested is sent once and the zone stays on
    // screen.
    QVERIFY(!f.dropZone->close());
    QCOMPARE(exit.size(), 1);
    QVERIFY(f.dropZone->isVisible());
}

QTEST_MAIN(TestDropZone)
#include "tst_dropzone.moc"
