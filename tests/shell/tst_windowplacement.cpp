/*
 * Tests the main window's first placement: firstRunWidth must widen the design width just enough
 * for the main toolbar's buttons, capped at the screen width, while restore keeps a stored size as
 * it is. Widths pass between twips and pixels at 15 twips to a pixel, and a toolbar counts as
 * fully shown when its overflow button is absent or hidden.
 */
#include "base/settingsstore.h"
#include "shell/windowplacement.h"
#include "testenv.h"
#include "window/windowsettings.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// A window with a main toolbar of count text buttons, as wide as the real one's captions.
struct Window
{
    QMainWindow window;
    // The toolbar has no parent until addToolBar hands it to the window, which then owns it.
    QToolBar *toolbar = new QToolBar;

    explicit Window(int count)
    {
        toolbar->setObjectName(QStringLiteral("Toolbar1"));
        toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        for (int i = 0; i < count; ++i)
            toolbar->addAction(QStringLiteral("Button %1").arg(i));
        window.addToolBar(toolbar);
    }
    bool everyButtonShown() const
    {
        // Qt's toolbar extension button appears only when actions overflow the bar, so a visible
        // one means some buttons are hidden.
        const auto *more = toolbar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        return !more || !more->isVisible();
    }
};

constexpr double Twips = 15;

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT
private slots:
    void firstRunWidth_data();
    void firstRunWidth();
    void firstRunFitsTheToolbarStoredSizeStays();
};

void TestWindowPlacement::firstRunWidth_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<bool>("design"); // the design width is enough
    QTest::newRow("a short toolbar keeps the design width") << 2 << 1280 << true;
    QTest::newRow("a long toolbar widens the window") << 14 << 1280 << false;
    QTest::newRow("never wider than the screen") << 40 << 1024 << false;
}

void TestWindowPlacement::firstRunWidth()
{
    QFETCH(int, buttons);
    QFETCH(int, screenWidth);
    QFETCH(bool, design);
    Window w(buttons);
    const double width = WindowPlacement::firstRunWidth(&w.window, QRect(0, 0, screenWidth, 1000));
    if (design)
        QCOMPARE(width, WindowSettings::nWidth.def);
    // firstRunWidth answers in twips, so the screen's pixel width is scaled by 15 to compare.
    QVERIFY(width <= screenWidth * Twips);
    QVERIFY(width >= WindowSettings::nWidth.def);

    // At that width the whole toolbar shows, when the screen is wide enough for it.
    w.window.resize(qRound(width / Twips), 400);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // The toolbar counts as fitting only with 24 pixels to spare, and then no overflow button may
    // show; when it does not fit, the width must be the whole screen.
    const bool fits = w.toolbar->sizeHint().width() < screenWidth - 24;
    QCOMPARE(w.everyButtonShown(), fits);
    QVERIFY(fits || width == screenWidth * Twips);
}

void TestWindowPlacement::firstRunFitsTheToolbarStoredSizeStays()
{
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    const QScreen *screen = QGuiApplication::primaryScreen();
    Window fresh(2);
    WindowPlacement::restore(&fresh.window, settings);
    const int before = fresh.window.width();
    // Empty settings give the design width, converted to pixels.
    QCOMPARE(before, qRound(WindowSettings::nWidth.def / Twips));
    // Buttons and captions the toolbar gets after the placement still fit when it first shows.
    for (int i = 0; i < 40 && fresh.toolbar->sizeHint().width() < before; ++i)
        fresh.toolbar->addAction(QStringLiteral("Later %1").arg(i));
    QVERIFY(fresh.toolbar->sizeHint().width() < screen->availableGeometry().width() - 40);
    fresh.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh.window));
    QVERIFY(fresh.window.width() > before);
    QVERIFY(fresh.everyButtonShown());

    // Stored sizes are in twips: 600 * 15 restores as 600 pixels, and the window keeps that size
    // after showing even though 14 buttons would want it wider.
    settings.setNumber(WindowSettings::nWidth, 600 * 15);
    settings.setNumber(WindowSettings::nHeight, 300 * 15);
    Window stored(14);
    WindowPlacement::restore(&stored.window, settings);
    QCOMPARE(stored.window.size(), QSize(600, 300));
    stored.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stored.window));
    QCOMPARE(stored.window.size(), QSize(600, 300));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
