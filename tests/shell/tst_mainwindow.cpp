/*
 * Checks the assembled main window through MainWindowFixture. The tests cover the start-up steps
 * and their order, when and where the window appears, and the start page chosen from the settings,
 * the clipboard or the command line. They also cover the tab row and window list following the
 * page set, menu items, keys and mouse clicks, drops, and the ways out. Most tests set keys in the
 * fixture's settings store before start(), then compare the views' recorded calls, the settings
 * written back, or widgets found by object name. Page positions count from 1 while tab indices
 * count from 0, so page n is tab n - 1. Window geometry is stored in twips, 15 to a pixel.
 */
#include "dialogchecks.h"
#include "address/addresslists.h"
#include "address/addressservices.h"
#include "address/lastvisit.h"
#include "custom/languagechoicedialog.h"
#include "mainwindowfixture.h"
#include "fakeprompter.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "companions/collecttext.h"
#include "companions/companionsfeature.h"
#include "companions/dropzone.h"
#include "companions/traymenu.h"
#include "filter/urlfilter.h"
#include "filter/filterfeature.h"
#include "shell/assembly.h"
#include "shell/lifecycle.h"
#include "shell/mainwindow.h"
#include "window/windowbands.h"
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "shell/splashwindow.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QStackedWidget>
#include <QTest>

namespace {

using Fixture = MainWindowFixture;

// Positions in these tests are taken relative to the primary screen's top-left corner.
QRect screenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void trayMenuHoldsEveryAreasRows();
    void placementFromSettings_data();
    void placementFromSettings();
    void startPage_data();
    void startPage();
    void startUpStepsInOrder();
    void startHiddenKeepsTheWindowHidden();
    void windowShowsOnceTheFirstPageLoads_data();
    void windowShowsOnceTheFirstPageLoads();
    void closeHidesOrExits();
    void everyWayOutReachesTheOneExit_data();
    void everyWayOutReachesTheOneExit();
    void placementIsSavedAndRestored();
    void languageCaptions_data();
    void languageCaptions();
    void tabsAndWindowListMirrorThePages();
    void handoffRaisesHiddenWindow();
    void alwaysActivateFromSettings();
    void selang_data();
    void selang();
    void keyboardReachesTheWindowFirst_data();
    void keyboardReachesTheWindowFirst();
    void tabRowMouse();
    void bandSwitchesAndFullScreen();
    void addressStartPages_data();
    void addressStartPages();
    void addressBarAndItsMenuItems();
    void downloadsItemShowsTheDownloads();
    void dropsOnTheWindowOpenPages_data();
    void dropsOnTheWindowOpenPages();
    void crashedRunIsOfferedAfterTheStart_data();
    void crashedRunIsOfferedAfterTheStart();
    void dataFilesInAnotherLetterCase();
    void lastVisitRestoresLazily();
};

void TestMainWindow::trayMenuHoldsEveryAreasRows()
{
    MainWindowFixture f;
    f.start();
    QStringList names;
    // Separators are written as "-", so the row layout and the object names compare in one list.
    for (const QAction *action : f.app->area<CompanionsFeature>().trayMenu()->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    QCOMPARE(names, (QStringList{"showhide", "-", "drop", "dial", "ip", "-", "web", "email", "bbs",
                                 "5161", "-", "setup", "about", "-", "exit"}));
    // Options is there on a fresh install; the address query tool is not installed.
    QVERIFY(f.actions->action(Action::Owner::TrayMenu, QStringLiteral("setup"))->isEnabled());
}

void TestMainWindow::placementFromSettings_data()
{
    QTest::addColumn<QStringList>("stored"); // key=value pairs
    QTest::addColumn<QRect>("expected");     // in pixels, relative to the screen

    const QRect screen = screenRect();
    // 9475 / 15 = 631.67, rounded to 632, and 6765 / 15 = 451.
    const QSize fresh(632, 451); // 9475 x 6765 twips
    // Centring is done in twips and rounded back to pixels: on a 1920-pixel-wide screen, (28800 -
    // 9475) / 2 / 15 = 644.17, so the left edge is 644.
    const QRect centred(QPoint(qRound((screen.width() * 15 - 9475) / 2.0 / 15),
                               qRound((screen.height() * 15 - 6765) / 2.0 / 15)),
                        fresh);
    // A first run is widened past the design size for the whole main toolbar, within the
    // screen (the fit itself is checked in tst_windowplacement); stored values are kept.
    QTest::newRow("fresh profile is centred, widened for the toolbar") << QStringList{} << centred;
    // Dividing by 15, 15000 x 9000 twips at 1500, 750 is 1000 x 600 pixels at 100, 50.
    QTest::newRow("stored twips") << QStringList{"nWidth=15000", "nHeight=9000", "nLeft=1500", "nTop=750"}
                                  << QRect(100, 50, 1000, 600);
    QTest::newRow("values that are not numbers read as defaults")
        << QStringList{"nWidth=wide", "nHeight=", "nLeft=x", "nTop=?"} << centred;
    // -300000 twips is -20000 pixels, off any screen, so the stored place is replaced by a centred
    // one.
    QTest::newRow("a place on no screen any more is centred")
        << QStringList{"nWidth=9475", "nHeight=6765", "nLeft=-300000", "nTop=-300000"} << centred;
}

void TestMainWindow::placementFromSettings()
{
    QFETCH(QStringList, stored);
    QFETCH(QRect, expected);
    Fixture f;
    for (const QString &pair : stored)
        f.settings.setText(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    f.start();
    const QPoint place = f.window->pos() - screenRect().topLeft();
    // A fresh profile's width is only bounded, from the design width up to the screen width, and
    // the left edge is centred on the actual width to within one pixel of rounding.
    if (stored.isEmpty()) {
        QCOMPARE(f.window->height(), expected.height());
        QCOMPARE(place.y(), expected.top());
        QVERIFY2(f.window->width() >= expected.width()
                     && f.window->width() <= screenRect().width(),
                 QByteArray::number(f.window->width()).constData());
        QVERIFY(qAbs(place.x() - (screenRect().width() - f.window->width()) / 2) <= 1);
    } else {
        QCOMPARE(f.window->size(), expected.size());
        QCOMPARE(place, expected.topLeft());
    }
    QVERIFY(f.window->isVisible());
}

void TestMainWindow::startPage_data()
{
    QTest::addColumn<QString>("openpage");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("expectedCalls"); // of the views, by position

    // Each view's calls are joined with "|", giving one string per page.
    QTest::newRow("0 without a maker's site: the shipped start page") << "0" << "" << QStringList{"Navigate qrc:/start/index.html"};
    QTest::newRow("absent: the start page") << "" << "" << QStringList{"Navigate qrc:/start/index.html"};
    QTest::newRow("1: the browser's home page") << "1" << "" << QStringList{"GoHome"};
    QTest::newRow("4: a blank page") << "4" << "" << QStringList{"Navigate about:blank"};
    QTest::newRow("not a number reads as 0") << "start" << "" << QStringList{"Navigate qrc:/start/index.html"};
    // An openpage of 9 opens no page at all, so the list is empty.
    QTest::newRow("outside 0 to 4 opens nothing") << "9" << "" << QStringList{};
    // The command line beats openpage 4 and reaches Navigate with its blanks intact.
    QTest::newRow("the command line wins, untrimmed") << "4" << " http://cmd.example/ " << QStringList{"Navigate  http://cmd.example/ "};
}

void TestMainWindow::startPage()
{
    QFETCH(QString, openpage);
    QFETCH(QString, commandLine);
    QFETCH(QStringList, expectedCalls);
    Fixture f;
    if (!openpage.isEmpty())
        f.settings.setText(QStringLiteral("openpage"), openpage);
    f.start(commandLine);
    QStringList calls;
    for (int i = 1; i <= f.pages->count(); ++i)
        calls << f.view(i)->calls().join(QLatin1Char('|'));
    QCOMPARE(calls, expectedCalls);
    // The load counts as finished even when no page was opened.
    QVERIFY(f.events->loadFinished());
}

void TestMainWindow::startUpStepsInOrder()
{
    Fixture f;
    // The first page's navigation is issued before the steps it does not need.
    int navigationAt = -1;
    f.build();
    // Connected after build() and before start() so the first viewCreated is caught; the number of
    // statuses at that moment is the index of the first status shown after the first page was
    // made.
    QObject::connect(f.pages, &PageSet::viewCreated, [&f, &navigationAt] {
        if (navigationAt < 0)
            navigationAt = int(f.statuses.size());
    });
    f.start();
    // The first page is created after the filter list and before the bookmarks are loaded.
    QCOMPARE(f.statuses.value(navigationAt), QStringLiteral("正在载入书签栏书签列表..."));
    QCOMPARE(f.statuses, (QStringList{QStringLiteral("正在进行程序初始化..."),
                                      QStringLiteral("正在载入窗体布局设置..."),
                                      QStringLiteral("正在载入搜索栏搜索引擎列表..."),
                                      QStringLiteral("正在载入邮件栏邮件服务器列表..."),
                                      QStringLiteral("正在载入历史栏访问历史数据..."),
                                      QStringLiteral("正在载入最后访问的网页数据..."),
                                      QStringLiteral("正在载入网址栏访问网址数据..."),
                                      QStringLiteral("正在载入网页过滤列表数据..."),
                                      // Once the first page's navigation has started, while
                                      // it loads: what it does not need.
                                      QStringLiteral("正在载入书签栏书签列表..."),
                                      QStringLiteral("正在载入收藏夹列表数据..."),
                                      QStringLiteral("Velaro 载入完毕，正在转到启动页面..."),
                                      QStringLiteral("splash closed")}));
    // start() creates these folders under the application path.
    for (const char *folder : {"data", "data/web", "data/html"})
        QVERIFY(QFileInfo(f.env.appPath() + QString::fromLatin1(folder)).isDir());
    // Every menu item, button and key of the program does something.
    QCOMPARE(f.actions->unboundNames(), QStringList());
    // Every command one area runs of another names a row with a handler.
    QCOMPARE(f.actions->unservedCommands(), QStringList());
    // With nothing configured, the keyword service's switch leads nowhere and is disabled.
    QVERIFY(!f.action("tool3721")->isEnabled());
    // Laying out the bands before the window had its size must not clamp the stored splitter.
    QCOMPARE(f.app->bands().splitter(), 3500);
}

void TestMainWindow::startHiddenKeepsTheWindowHidden()
{
    Fixture f;
    f.settings.setFlag10(QStringLiteral("StartHide"), true);
    f.start();
    QVERIFY(!f.window->isVisible());
    QVERIFY(f.statuses.contains(QStringLiteral("Velaro 载入完毕，最小化到系统托盘中")));
    // The start page opens all the same.
    QCOMPARE(f.pages->count(), 1);
}

void TestMainWindow::windowShowsOnceTheFirstPageLoads_data()
{
    QTest::addColumn<bool>("pageLoads"); // else the page is still loading
    QTest::addColumn<bool>("loadEnds");  // the first page finishes loading after the start
    QTest::addColumn<int>("shownWithinMs");

    QTest::newRow("a page with nothing to wait for") << false << false << 0;
    QTest::newRow("a loading page that finishes") << true << true << 0;
    // A slow page does not keep the window from the user for long.
    QTest::newRow("a loading page that takes long") << true << false << 3000;
}

void TestMainWindow::windowShowsOnceTheFirstPageLoads()
{
    // The window's first show would hold up the first page's load: it waits for it, with the
    // splash up, and everything the show starts follows it.
    QFETCH(bool, pageLoads);
    QFETCH(bool, loadEnds);
    QFETCH(int, shownWithinMs);
    Fixture f;
    // The fake factory commits at once when the page has nothing to wait for, so the window can
    // show during start().
    f.factory.commitOnNavigate = !pageLoads;
    f.start(QStringLiteral("http://first.example/"));
    // With a loading page, neither the window's show nor the splash's close has happened by the
    // time start() returns.
    QCOMPARE(f.window->isVisible(), !pageLoads);
    QCOMPARE(f.statuses.contains(QStringLiteral("splash closed")), !pageLoads);
    if (loadEnds)
        f.view(1)->raiseLoad(QStringLiteral("http://first.example/"), QStringLiteral("First"));
    // The window must show within shownWithinMs; 0 is raised to 1 so the macro still gets a
    // timeout, and the slow row relies on a time limit within 3000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(f.window->isVisible(), qMax(shownWithinMs, 1));
    QCOMPARE(f.statuses.count(QStringLiteral("splash closed")), 1);
    // Shown once: the later signal or the time limit do not start it again.
    QTest::qWait(1200);
    QCOMPARE(f.statuses.count(QStringLiteral("splash closed")), 1);
}

void TestMainWindow::closeHidesOrExits()
{
    Fixture f;
    f.start();
    QSignalSpy exit(f.events, &PageEvents::exitRequested);

    // By default closing only hides the window: the page stays, and no exit request follows within
    // 50 ms.
    f.window->close();
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.pages->count(), 1);
    QVERIFY(!exit.wait(50));

    f.window->show();
    // With ClsExit set, the same close requests the exit.
    f.settings.setFlag10(QStringLiteral("ClsExit"), true);
    f.window->close();
    QVERIFY(exit.wait(1000));
}

void TestMainWindow::everyWayOutReachesTheOneExit_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("File > Exit") << "exitmnu";
    QTest::newRow("closing the drop zone") << "drop zone";
    QTest::newRow("a page's deferred exit") << "page";
}

void TestMainWindow::everyWayOutReachesTheOneExit()
{
    QFETCH(QString, way);
    Fixture f;
    f.start();
    QStringList unloaded;
    // Unload is replaced so the test only records that the exit completed.
    f.app->lifecycle().setStep(Lifecycle::Step::Unload, [&unloaded] { unloaded << "Unload"; });
    f.prompter.answers = {true};
    if (way == QLatin1String("exitmnu"))
        f.action("exitmnu")->trigger();
    else if (way == QLatin1String("drop zone"))
        f.app->area<CompanionsFeature>().dropZone().close();
    else
        f.events->requestExit();
    // Polled because some ways reach the exit later, from the event loop; exactly one question is
    // asked whichever way is used.
    QTRY_COMPARE(unloaded, QStringList{"Unload"});
    QCOMPARE(f.prompter.asked.size(), 1);
    // Every area wrote its part in the one save: the frame's bands, the companions' drop zone
    // and collect panel, the explorer bar.
    SettingsStore stored(f.env.settingsFile());
    for (const char *key : {"showtoolbar", "spleft", "DropLeft", "CollPanel", "BrowBar"})
        QVERIFY2(!stored.text(QString::fromLatin1(key)).isEmpty(), key);
}

void TestMainWindow::placementIsSavedAndRestored()
{
    Fixture f;
    f.start();
    f.window->resize(700, 500);
    f.window->move(screenRect().topLeft() + QPoint(30, 40));
    f.window->close();
    // 700 x 500 pixels at 30, 40 become 10500 x 7500 twips at 450, 600; state 0 is the normal
    // window.
    QCOMPARE(f.settings.text(QStringLiteral("nWidth")), QStringLiteral("10500"));
    QCOMPARE(f.settings.text(QStringLiteral("nHeight")), QStringLiteral("7500"));
    QCOMPARE(f.settings.text(QStringLiteral("nLeft")), QStringLiteral("450"));
    QCOMPARE(f.settings.text(QStringLiteral("nTop")), QStringLiteral("600"));
    QCOMPARE(f.settings.text(QStringLiteral("nWindowState")), QStringLiteral("0"));

    // Closed in full screen: stored as maximised, the normal size kept.
    Fixture full;
    full.start();
    full.window->resize(700, 500);
    full.action("viewFull")->trigger();
    full.window->close();
    // Full screen is stored as state 2 and writes no size, so the normal size stays as stored; in
    // this fresh profile nWidth stays empty.
    QCOMPARE(full.settings.text(QStringLiteral("nWindowState")), QStringLiteral("2"));
    QCOMPARE(full.settings.text(QStringLiteral("nWidth")), QString());

    Fixture again;
    again.settings.setText(QStringLiteral("nWidth"), QStringLiteral("10500"));
    again.settings.setText(QStringLiteral("nHeight"), QStringLiteral("7500"));
    again.start();
    // 10500 x 7500 twips read back as 700 x 500 pixels.
    QCOMPARE(again.window->size(), QSize(700, 500));
}

void TestMainWindow::languageCaptions_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("exitCaption");
    QTest::addColumn<QString>("windowMenuCaption");

    QTest::newRow("English") << 0 << "E&xit" << "&Windows";
    QTest::newRow("Chinese") << 1 << "退出(&X)" << "窗口(&W)";
    // Any softlang other than 0 gets the Chinese captions.
    QTest::newRow("an unknown value shows the Chinese captions") << 7 << "退出(&X)" << "窗口(&W)";
}

void TestMainWindow::languageCaptions()
{
    QFETCH(int, language);
    QFETCH(QString, exitCaption);
    QFETCH(QString, windowMenuCaption);
    Fixture f;
    f.settings.setNumber(QStringLiteral("softlang"), language);
    f.start();
    QCOMPARE(f.action("exitmnu")->text(), exitCaption);
    QCOMPARE(f.action("WinMnu")->text(), windowMenuCaption);

    // Switching at run time re-captions and stores the choice.
    f.language->set(language == 0 ? 1 : 0);
    // Switching between 0 and 1 stores the new value and re-captions the existing actions.
    QCOMPARE(f.settings.number(QStringLiteral("softlang"), -1), language == 0 ? 1 : 0);
    QCOMPARE(f.action("exitmnu")->text(), language == 0 ? QStringLiteral("退出(&X)")
                                                        : QStringLiteral("E&xit"));
}

void TestMainWindow::tabsAndWindowListMirrorThePages()
{
    Fixture f;
    f.start();
    f.pages->gotopage(PageSet::NewPage, QStringLiteral("http://b/"));
    f.pages->gotopage(PageSet::NewPage, QStringLiteral("http://c/"));
    QCOMPARE(f.tabs()->count(), 3);
    // A new page's default caption is numbered by its position, so the third page is "新页面 3".
    QCOMPARE(f.tabs()->tabText(2), QStringLiteral("新页面 3"));

    // setCaption takes a page position, so page 2 is tab 1; the & is doubled so the tab bar does
    // not treat it as a mnemonic.
    f.pages->setCaption(2, QStringLiteral("Fish & Chips"), QStringLiteral("tip"));
    QCOMPARE(f.tabs()->tabText(1), QStringLiteral("Fish && Chips"));
    QCOMPARE(f.tabs()->tabToolTip(1), QStringLiteral("tip"));

    // Clicking a tab makes its page current; the window list and the panel follow.
    f.tabs()->setCurrentIndex(2);
    QCOMPARE(f.pages->currentPosition(), 3);
    // The window list label shows the current position over the count.
    QCOMPARE(f.window->findChild<QLabel *>(QStringLiteral("winlist"))->text(), QStringLiteral("3/3"));
    QMenu *windows = f.window->findChild<QMenu *>(QStringLiteral("WinMnu"));
    QList<QAction *> items;
    // Only the navwin items are kept, one per page; the one for the current page is checked.
    for (QAction *item : windows->actions()) {
        if (item->objectName() == QLatin1String("navwin"))
            items << item;
    }
    QCOMPARE(items.size(), 3);
    QVERIFY(items.at(2)->isChecked());
    QVERIFY(!items.at(0)->isChecked());

    // Triggering the first item selects page 1, and the tab row and the title follow.
    items.at(0)->trigger();
    QCOMPARE(f.pages->currentPosition(), 1);
    QCOMPARE(f.tabs()->currentIndex(), 0);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("新页面 1 - Velaro 1.23"));
}

void TestMainWindow::handoffRaisesHiddenWindow()
{
    Fixture f;
    f.start();
    f.window->close();
    QVERIFY(!f.window->isVisible());
    f.window->raiseFromHandoff();
    QVERIFY(f.window->isVisible());
    // A handoff shows the hidden window again, maximised.
    QVERIFY(f.window->windowState() & Qt::WindowMaximized);
}

void TestMainWindow::alwaysActivateFromSettings()
{
    Fixture f;
    // actnewwin is stored as True/False text; when it is set, a new page becomes the current one.
    f.settings.setFlagTF(QStringLiteral("actnewwin"), true);
    f.start();
    QVERIFY(f.action("toolactnew")->isChecked());
    const int position = f.pages->gotopage(PageSet::NewPage, QStringLiteral("http://b/"));
    QCOMPARE(f.pages->currentPosition(), position);

    // Switching it off stores "False" at once.
    f.action("toolactnew")->trigger();
    QCOMPARE(f.settings.text(QStringLiteral("actnewwin")), QStringLiteral("False"));
    QVERIFY(!f.action("toolactnew")->isChecked());
}

void TestMainWindow::selang_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("storedLanguage");

    QTest::newRow("OK with English") << 0 << true << "0";
    // -1 keeps the preselected Chinese(GB) entry, which is stored as 1.
    QTest::newRow("OK with the preselected Chinese") << -1 << true << "1";
    // Cancel stores no softlang, but Run becomes 1 either way.
    QTest::newRow("Cancel stores no language") << 0 << false << "";
}

void TestMainWindow::selang()
{
    QFETCH(int, choice);
    QFETCH(bool, confirm);
    QFETCH(QString, storedLanguage);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    LanguageChoiceDialog dialog(settings);
    QVERIFY(offersCloseOnly(dialog));
    QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("Ic1"))->currentText(),
             QStringLiteral("Chinese(GB)"));
    if (choice >= 0)
        dialog.selectLanguage(choice);
    dialog.show();
    dialog.findChild<QPushButton *>(confirm ? QStringLiteral("OK") : QStringLiteral("Cancel"))->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(settings.text(QStringLiteral("softlang")), storedLanguage);
    QCOMPARE(settings.text(QStringLiteral("Run")), QStringLiteral("1"));
}

void TestMainWindow::keyboardReachesTheWindowFirst_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected"); // current position / count, language, full screen

    const int ctrl = Qt::ControlModifier;
    // Each row starts on page 2 of 3 with softlang 1 and not in full screen.
    QTest::newRow("Ctrl+Tab goes to the next page") << int(Qt::Key_Tab) << ctrl << "3/3 1 0";
    QTest::newRow("Ctrl+Down goes to the next page") << int(Qt::Key_Down) << ctrl << "3/3 1 0";
    QTest::newRow("Ctrl+Up goes to the previous page") << int(Qt::Key_Up) << ctrl << "1/3 1 0";
    // Closing page 2 leaves two pages, and the former third page is now current at position 2.
    QTest::newRow("Ctrl+W closes the current page") << int(Qt::Key_W) << ctrl << "2/2 1 0";
    QTest::newRow("Ctrl+Shift+E switches to English") << int(Qt::Key_E) << int(ctrl | Qt::ShiftModifier) << "2/3 0 0";
    QTest::newRow("F11 goes full screen") << int(Qt::Key_F11) << 0 << "2/3 1 1";
    // A plain letter is left to the focused widget and changes nothing here.
    QTest::newRow("a key of the page does nothing here") << int(Qt::Key_A) << 0 << "2/3 1 0";
}

void TestMainWindow::keyboardReachesTheWindowFirst()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    Fixture f;
    f.start();
    f.pages->gotopage(PageSet::NewPage, QStringLiteral("http://b/"));
    f.pages->gotopage(PageSet::NewPage, QStringLiteral("http://c/"));
    f.pages->select(2);
    // The keys reach whatever widget has the focus inside the window.
    QWidget *target = f.window->findChild<QStackedWidget *>(QStringLiteral("Picture1"));
    target->setFocusPolicy(Qt::StrongFocus);
    target->setFocus();
    // The key is sent to a focused child of the window, so the shortcuts must be handled by the
    // window before the child sees them.
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QString state = QStringLiteral("%1/%2 %3 %4")
                              .arg(f.pages->currentPosition())
                              .arg(f.pages->count())
                              .arg(f.settings.number(QStringLiteral("softlang"), -1))
                              .arg(int(f.pages->fullScreen()));
    QCOMPARE(state, expected);
}

void TestMainWindow::tabRowMouse()
{
    Fixture f;
    f.start();
    f.pages->gotopage(PageSet::NewPage, QStringLiteral("http://b/"));
    f.pages->gotopage(PageSet::NewPage, QStringLiteral("http://c/"));
    QTabBar *tabs = f.tabs();
    const QPoint second = tabs->tabRect(1).center();

    // Clicks on two different tabs only select.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, second);
    QCOMPARE(f.pages->count(), 3);
    QCOMPARE(f.pages->currentPosition(), 2);

    // Two clicks on the same tab within the double-click time close it.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, second);
    QCOMPARE(f.pages->count(), 2);

    // After the double-click time has passed, a second click only selects.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    // Waiting 100 ms past the double-click interval makes the next click on tab 0 a fresh single
    // click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(f.pages->count(), 2);

    // A right press beyond the last tab selects the last one and opens the tab menu.
    QMenu *menu = f.window->findChild<QMenu *>(QStringLiteral("rrrrmnu"));
    // An x of width - 2 lies beyond the last tab's rectangle; with two pages, the last one is
    // position 2.
    QTest::mousePress(tabs, Qt::RightButton, {}, QPoint(tabs->width() - 2, second.y()));
    QCOMPARE(f.pages->currentPosition(), 2);
    // Polled because the popup may appear after the press returns; it is closed so that it does
    // not stay open afterwards.
    QTRY_VERIFY(menu->isVisible());
    menu->close();
}

void TestMainWindow::bandSwitchesAndFullScreen()
{
    Fixture f;
    f.settings.setFlagTF(QStringLiteral("showstatusbar"), true);
    f.start();
    QWidget *statusBar = f.window->findChild<QWidget *>(QStringLiteral("sbar1"));
    QWidget *windowBar = f.window->findChild<QWidget *>(QStringLiteral("Frame2"));
    QWidget *addressBar = f.window->findChild<QWidget *>(QStringLiteral("UrlBar1"));
    QWidget *pageArea = f.window->findChild<QWidget *>(QStringLiteral("Picture1"));
    QVERIFY(!statusBar->isVisible());
    QVERIFY(!f.action("viewsbar")->isChecked());

    f.action("viewsbar")->trigger();
    QVERIFY(statusBar->isVisible());
    QVERIFY(f.action("viewsbar")->isChecked());

    // The tab row moves below the pages, right above the status bar.
    f.action("ViewTabBottom")->trigger();
    QCOMPARE(f.settings.text(QStringLiteral("TabPosBottom")), QStringLiteral("1"));
    // After the move, the tab row sits below the top of the page area's container, and its bottom
    // edge meets the status bar's top within one pixel.
    QVERIFY(windowBar->geometry().top() > pageArea->parentWidget()->geometry().top());
    QVERIFY(qAbs(windowBar->geometry().bottom() + 1 - statusBar->geometry().top()) <= 1);

    f.action("viewFlatTab")->trigger();
    QCOMPARE(f.settings.text(QStringLiteral("TabStyle")), QStringLiteral("1"));

    f.action("viewFull")->trigger();
    QCOMPARE(f.settings.text(QStringLiteral("FullScreen")), QStringLiteral("True"));
    // Full screen hides the menu, address and status bars but keeps the tab row, and clears the
    // title.
    QVERIFY(!f.window->menuBar()->isVisible());
    QVERIFY(!addressBar->isVisible());
    QVERIFY(!statusBar->isVisible());
    QVERIFY(windowBar->isVisible());
    QCOMPARE(f.window->windowTitle(), QString());

    // A second trigger leaves full screen and brings the bars and the title back.
    f.action("viewFull")->trigger();
    QCOMPARE(f.settings.text(QStringLiteral("FullScreen")), QStringLiteral("False"));
    QVERIFY(f.window->menuBar()->isVisible());
    QVERIFY(addressBar->isVisible());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("新页面 1 - Velaro 1.23"));
}

void TestMainWindow::addressStartPages_data()
{
    QTest::addColumn<QStringList>("stored"); // key=value pairs
    QTest::addColumn<QByteArray>("lastVisit");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("expectedCalls"); // of the views, by position

    const QByteArray threePages("http://a/\r\nabout:blank\r\n\r\nhttp://c/\r\n");
    QTest::newRow("2: the last visit's pages in order, loading all with LazyRestore=0")
        << QStringList{"openpage=2", "LazyRestore=0"} << threePages << "" << ""
        << QStringList{"Navigate http://a/", "Navigate about:blank", "Navigate http://c/"};
    // The point of a lazy restore: only the page in front loads.
    QTest::newRow("2: the last visit's pages in order, the first one loaded")
        << QStringList{"openpage=2"} << threePages << "" << ""
        << QStringList{"Navigate http://a/", "", ""};
    QTest::newRow("2 without a last visit: one blank page")
        << QStringList{"openpage=2"} << QByteArray() << "" << "" << QStringList{"Navigate about:blank"};
    // Here only two pages are made. The third address goes into page 1 after stopping its load,
    // and page 2 holds about:blank.
    QTest::newRow("2 at the page limit: the rest replace the current page")
        << QStringList{"openpage=2", "PageLimit=1", "PageCnt=2", "LazyRestore=0"} << threePages
        << "" << ""
        << QStringList{"Navigate http://a/|Stop|Navigate http://c/", "Navigate about:blank"};
    QTest::newRow("2 at the page limit, lazily: the rest replace the current page")
        << QStringList{"openpage=2", "PageLimit=1", "PageCnt=2"} << threePages << "" << ""
        << QStringList{"Navigate http://a/|Stop|Navigate http://c/", ""};
    // A command line wins over restoring the last visit.
    QTest::newRow("2 with a command line restores nothing")
        << QStringList{"openpage=2"} << threePages << "" << "http://cmd/" << QStringList{"Navigate http://cmd/"};
    QTest::newRow("3: the clipboard's address, trimmed")
        << QStringList{"openpage=3"} << QByteArray() << "  www.Clip.com " << ""
        << QStringList{"Navigate www.Clip.com"};
    // With no keyword service configured, a plain word is navigated as typed.
    QTest::newRow("3: a clipboard word opens as typed without a keyword service")
        << QStringList{"openpage=3"} << QByteArray() << "hello" << ""
        << QStringList{"Navigate hello"};
    // A clipboard holding only blanks gives a blank page.
    QTest::newRow("3 with an empty clipboard: a blank page")
        << QStringList{"openpage=3"} << QByteArray() << "   " << "" << QStringList{"Navigate about:blank"};
}

void TestMainWindow::addressStartPages()
{
    QFETCH(QStringList, stored);
    QFETCH(QByteArray, lastVisit);
    QFETCH(QString, clipboard);
    QFETCH(QString, commandLine);
    QFETCH(QStringList, expectedCalls);
    Fixture f;
    for (const QString &pair : stored)
        f.settings.setText(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    // A null lastVisit writes no file at all, which differs from writing an empty file.
    if (!lastVisit.isNull())
        f.env.writeFile(QStringLiteral("app/LastVisitUrl.ini"), lastVisit);
    QGuiApplication::clipboard()->setText(clipboard);
    f.start(commandLine);
    QStringList calls;
    for (int i = 1; i <= f.pages->count(); ++i)
        calls << f.view(i)->calls().join(QLatin1Char('|'));
    QCOMPARE(calls, expectedCalls);
    // The list is read whatever the start page; restoring uses it up.
    const bool restored = stored.contains("openpage=2") && commandLine.isEmpty();
    // For example, "2 with a command line" reads the file but does not restore it, so 3 entries
    // remain, while "2 at the page limit" restores them and leaves 0.
    QCOMPARE(f.address->lastVisit().count(), restored || lastVisit.isNull() ? 0 : 3);
}

void TestMainWindow::addressBarAndItsMenuItems()
{
    Fixture f;
    // ChnUrl is off and a keyword service is set, so tool3721 is enabled but unchecked.
    f.settings.setFlag10(QStringLiteral("ChnUrl"), false);
    f.settings.WriteSetting(QStringLiteral("service"), QStringLiteral("KeywordService"),
                            QStringLiteral("http://cns.test/find?q="));
    f.start(QStringLiteral("http://shown/"));
    QWidget *bar = f.window->findChild<QWidget *>(QStringLiteral("UrlBar1"));
    QVERIFY(bar && bar->isVisible());
    // In window coordinates, the address bar sits above the tab row.
    QVERIFY(bar->mapTo(f.window, QPoint()).y() < f.tabs()->mapTo(f.window, QPoint()).y());

    // The switches come from the settings and are stored at once.
    QVERIFY(!f.action("tool3721")->isChecked());
    // NavNew is not set and reads as on.
    QVERIFY(f.action("ToolNew")->isChecked());
    f.action("tool3721")->trigger();
    QVERIFY(f.action("tool3721")->isChecked());
    QCOMPARE(f.settings.text(QStringLiteral("ChnUrl")), QStringLiteral("1"));
    f.action("ToolNew")->trigger();
    QVERIFY(!f.action("ToolNew")->isChecked());
    QCOMPARE(f.settings.text(QStringLiteral("NavNew")), QStringLiteral("0"));

    // Clipboard Link opens the clipboard's address in a new page beside a shown one.
    QCOMPARE(f.action("newpage4")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    QGuiApplication::clipboard()->setText(QStringLiteral(" www.clip.com "));
    f.action("newpage4")->trigger();
    QCOMPARE(f.pages->count(), 2);
    QCOMPARE(f.view(2)->calls(), QStringList{"Navigate www.clip.com"});
    QGuiApplication::clipboard()->setText(QString());
    // An empty clipboard opens no page.
    f.action("newpage4")->trigger();
    QCOMPARE(f.pages->count(), 2);

    // The bar shows the current page's address only: a background page's visit leaves it, the
    // current page's visit shows, and switching pages shows the new current one's.
    auto *edit = bar->findChild<QComboBox *>(QStringLiteral("ImgCombo1"));
    // A load in a page that is not current leaves the address box alone.
    f.view(2)->raiseLoad(QStringLiteral("http://www.clip.com/"), QStringLiteral("Clip"));
    QCOMPARE(edit->currentText(), QStringLiteral("http://shown/"));
    f.pages->select(2);
    QCOMPARE(edit->currentText(), QStringLiteral("http://www.clip.com/"));
    f.view(2)->raiseLoad(QStringLiteral("http://www.clip.com/Next"), QStringLiteral("Next"));
    QCOMPARE(edit->currentText(), QStringLiteral("http://www.clip.com/Next"));
    f.pages->select(1);
    QCOMPARE(edit->currentText(), QStringLiteral("http://shown/"));

    // After switching to English, the bar's label and the address items are re-captioned as well.
    f.language->set(0);
    QCOMPARE(f.action("newpage4")->text(), QStringLiteral("Cl&ipboard Link"));
    QCOMPARE(f.action("ToolNew")->text(), QStringLiteral("Open Input Url in &New Window"));
    QCOMPARE(f.action("gotook")->text(), QStringLiteral("Open"));
    QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("A&ddress"));
}

void TestMainWindow::downloadsItemShowsTheDownloads()
{
    Fixture f;
    f.start();
    f.action("tooldownloads")->trigger();
    QCOMPARE(f.downloadsShown, 1);
}

void TestMainWindow::dropsOnTheWindowOpenPages_data()
{
    QTest::addColumn<QString>("target"); // where it is dropped
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expectedCalls"); // of the views, by position

    const QStringList start{"Navigate http://shown/"};
    QTest::newRow("address box: an address opens in a new page, not pasted")
        << "edit" << " https://dropped.example/A " << (start + QStringList{"Navigate https://dropped.example/A"});
    QTest::newRow("status bar: an address opens") << "sbar1" << "http://dropped.example/"
                                                  << (start + QStringList{"Navigate http://dropped.example/"});
    QTest::newRow("progress bar: an address opens") << "PBar1" << "ftp://files.example/"
                                                    << (start + QStringList{"Navigate ftp://files.example/"});
    QTest::newRow("status bar: words are ignored") << "sbar1" << "some words" << start;
}

void TestMainWindow::dropsOnTheWindowOpenPages()
{
    QFETCH(QString, target);
    QFETCH(QString, text);
    QFETCH(QStringList, expectedCalls);
    Fixture f;
    // The status bar is hidden, yet it still receives the drop events sent to it directly.
    f.settings.setFlagTF(QStringLiteral("showstatusbar"), false);
    f.start(QStringLiteral("http://shown/"));
    // For the address box, the target is the combo's line edit, the child a drag over the box
    // would reach.
    QWidget *widget = target == QLatin1String("edit")
                          ? static_cast<QWidget *>(f.window->findChild<QComboBox *>(QStringLiteral("ImgCombo1"))->lineEdit())
                          : f.window->findChild<QWidget *>(target);
    QVERIFY(widget);
    const QString before = f.window->findChild<QComboBox *>(QStringLiteral("ImgCombo1"))->currentText();
    QMimeData mime;
    mime.setText(text);
    const QPointF at(2, 2);
    // Drag enter is sent before the drop, as in a real drag, so the widget can accept it first.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &drop);
    QStringList calls;
    for (int i = 1; i <= f.pages->count(); ++i)
        calls << f.view(i)->calls().join(QLatin1Char('|'));
    QCOMPARE(calls, expectedCalls);
    // The address box keeps the current page's address; nothing was pasted into it.
    QCOMPARE(f.window->findChild<QComboBox *>(QStringLiteral("ImgCombo1"))->currentText(), before);
}

void TestMainWindow::crashedRunIsOfferedAfterTheStart_data()
{
    QTest::addColumn<QString>("openpage");
    QTest::addColumn<bool>("startHidden");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("expectedCalls"); // of the views, by position

    // On Yes, the blank page at position 1 has its load stopped and is reused for the first
    // crashed page, and the second crashed page opens as a new page. Each crashed page opens once,
    // and the stale last visit never opens.
    const QStringList reopened{"Navigate about:blank|Stop|Navigate http://crashed-a/",
                               "Navigate http://crashed-b/"};
    QTest::newRow("2: the crashed run instead of the stale last visit, each page once")
        << "2" << false << true << reopened;
    QTest::newRow("2, declined: a blank page, not the stale last visit")
        << "2" << false << false << QStringList{"Navigate about:blank"};
    QTest::newRow("4: the crashed run takes the blank page") << "4" << false << true << reopened;
    QTest::newRow("started hidden: asked once the window shows") << "2" << true << true << reopened;
}

void TestMainWindow::crashedRunIsOfferedAfterTheStart()
{
    QFETCH(QString, openpage);
    QFETCH(bool, startHidden);
    QFETCH(bool, yes);
    QFETCH(QStringList, expectedCalls);
    Fixture f;
    f.settings.setText(QStringLiteral("openpage"), openpage);
    f.settings.setFlag10(QStringLiteral("StartHide"), startHidden);
    f.env.writeFile(QStringLiteral("app/LastVisitUrl.ini"), "http://stale-a/\r\nhttp://stale-b/\r\n");
    f.env.writeFile(QStringLiteral("app/OpenPages.journal"), "http://crashed-a/\r\nhttp://crashed-b/\r\n");
    f.prompter.answers = {yes};
    f.start();
    // Not asked while the start runs, nor while the window waits hidden.
    QVERIFY(f.prompter.asked.isEmpty());
    if (startHidden) {
        QTest::qWait(50);
        QVERIFY(f.prompter.asked.isEmpty());
        // ShowHide shows the hidden window, and only then is the question offered.
        f.window->ShowHide();
    }
    // Polled because the question comes after start, from the event loop.
    QTRY_COMPARE(f.prompter.asked.size(), 1);
    QStringList calls;
    for (int i = 1; i <= f.pages->count(); ++i)
        calls << f.view(i)->calls().join(QLatin1Char('|'));
    QCOMPARE(calls, expectedCalls);
}

void TestMainWindow::dataFilesInAnotherLetterCase()
{
    // A data folder carried over from a system whose file names ignore case.
    Fixture f;
    // openpage 2 makes the start restore the last visit, so LastVisitUrl.INI must be found under
    // its upper-case suffix.
    f.settings.setText(QStringLiteral("openpage"), QStringLiteral("2"));
    f.env.writeFile(QStringLiteral("app/History.ini"), "http://visited.example/\r\n");
    f.env.writeFile(QStringLiteral("app/LastVisitUrl.INI"), "http://last.example/\r\n");
    f.env.writeFile(QStringLiteral("app/blacklist.ini"), "http://listed.example/\r\n");
    f.env.writeFile(QStringLiteral("app/Coll.txt"), "kept text");
    f.start();
    // Each file is found despite its letter case.
    QCOMPARE(f.address->lists().visited(), QStringList{"http://visited.example/"});
    QCOMPARE(f.view(1)->calls(), QStringList{"Navigate http://last.example/"});
    QCOMPARE(f.app->area<FilterFeature>().filter().entries(), QStringList{"http://listed.example/"});
    QVERIFY(f.app->area<CompanionsFeature>().collected().StringT().contains(QStringLiteral("kept text")));

    // Saved back under the names they have, never as second files; the page titles the
    // history keeps beside it are a file of their own.
    f.view(1)->raiseLoad(QStringLiteral("http://new.example/"), QStringLiteral("New"));
    f.address->Savehist(f.address->historyPath());
    f.address->SaveLastVisit(f.address->lastVisitPath());
    f.app->area<CompanionsFeature>().collected().save();
    QDir app(f.env.appPath());
    const QStringList files = app.entryList(QDir::Files, QDir::Name);
    // QDir::Name without IgnoreCase sorts by character code, so upper-case names come first and
    // blacklist.ini comes last; no second copy appears under another case.
    QCOMPARE(files, (QStringList{"Coll.txt", "History.ini", "HistoryTitles.ini",
                                 "LastVisitTitles.ini", "LastVisitUrl.INI", "blacklist.ini"}));
    QFile history(app.filePath(QStringLiteral("History.ini")));
    QVERIFY(history.open(QIODevice::ReadOnly));
    // The newest visit is written first.
    QVERIFY(history.readAll().startsWith("http://new.example/"));
}

void TestMainWindow::lastVisitRestoresLazily()
{
    Fixture f;
    f.settings.setText(QStringLiteral("openpage"), QStringLiteral("2"));
    const QByteArray lastVisit("http://a/\r\nhttp://b/\r\nhttp://c/\r\n");
    f.env.writeFile(QStringLiteral("app/LastVisitUrl.ini"), lastVisit);
    f.env.writeFile(QStringLiteral("app/LastVisitTitles.ini"),
                    "http://a/\tPage A\r\nhttp://b/\tPage B\r\n");
    f.start();
    // Only the page in front loads; the others show their stored title, or their address.
    QCOMPARE(f.pages->count(), 3);
    QCOMPARE(f.view(1)->calls(), QStringList{"Navigate http://a/"});
    QVERIFY(f.view(2)->calls().isEmpty());
    QVERIFY(f.view(3)->calls().isEmpty());
    // Page 2's tab shows its stored title, and page 3's tab shows its address because no title was
    // stored for it.
    QCOMPARE(f.tabs()->tabText(1), QStringLiteral("Page B"));
    QCOMPARE(f.tabs()->tabText(2), QStringLiteral("http://c/"));

    // Returns an empty array while the file cannot be opened, so the polled comparison waits until
    // the journal has been written.
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The journal keeps the pages never shown, in their places.
    QTRY_COMPARE(read(f.address->journalPath()), lastVisit);

    // Shown for the first time, a page loads; the one never shown still waits.
    f.pages->select(3);
    QCOMPARE(f.view(3)->calls(), QStringList{"Navigate http://c/"});
    QVERIFY(f.view(2)->calls().isEmpty());

    // Saving keeps page 2's address, and its stored title, although that page never loaded.
    f.address->SaveLastVisit(f.address->lastVisitPath());
    QCOMPARE(read(f.address->lastVisitPath()), lastVisit);
    LastVisitList next;
    next.ReadTitles(LastVisitList::titlesPath(f.address->lastVisitPath()));
    QCOMPARE(next.takeTitle(QStringLiteral("http://b/")), QStringLiteral("Page B"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
