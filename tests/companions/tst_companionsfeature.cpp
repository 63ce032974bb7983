/*
 * Tests the companions area: the drop zone's on/off switch and setting, the tray menu's items,
 * captions and delayed commands, the collect panel, and the ways to exit that end in the same
 * confirmation prompt. Most tests build a Fixture, which wraps a FeatureFixture around
 * CompanionsFeature, stands in recorders for the Help commands, and connects the frame's exit
 * request to a Lifecycle. start() has to be called after any setting is stored and before actions
 * are looked up. The caption test runs the whole program through MainWindowFixture instead.
 */
#include "base/actionregistry.h"
#include "base/frame.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "companions/companionsfeature.h"
#include "companions/collectpanel.h"
#include "companions/dropzone.h"
#include "companions/traymenu.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "featurefixture.h"
#include "mainwindowfixture.h"
#include "pages/pageset.h"
#include "platform/trayicon.h"
#include "shell/lifecycle.h"
#include "testenv.h"
#include "testground.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>

namespace {

using Action::Kind;

// Stand-ins for the main window's Help commands the tray menu runs.
const Action::Row HelpRows[] = {
    {.name = "helphome", .parent = "abouthome"},
    {.name = "helpbbs", .parent = "abouthome"},
    {.name = "HelpFk", .parent = "abouthome"},
    {.name = "helpmail", .parent = "HelpMnu"},
    {.name = "helpabout", .parent = "HelpMnu"},
};

// The drop zone's switch, the tray menu, the collect panel and the ways out over a bare registry,
// attached to a frame whose exit requests reach a lifecycle.
struct Fixture
{
    // Holds the feature, the action registry and the fake frame. The reference members below are
    // short aliases into it.
    FeatureFixture<CompanionsFeature> area;
    TestEnv &env = area.g.env;
    SettingsStore &settings = area.g.settings;
    Language &language = area.g.language;
    FakePrompter &prompter = area.g.prompter;
    PageSet &pages = area.g.pages();
    // Owns the collect panel, so it outlives the feature (see the destructor).
    QWidget mainWindow;
    std::unique_ptr<CompanionsFeature> &feature = area.feature;
    std::unique_ptr<ActionRegistry> &actions = area.actions;
    FakeFrame &frame = area.frame;
    // What the frame was asked, and the Help commands the tray ran.
    QStringList &calls = area.frame.calls;
    // Names of the lifecycle steps that ran; only Unload is recorded.
    QStringList steps;
    // What the selection source reports as the page's selected text; editcoll collects it.
    QString selection;
    Lifecycle lifecycle{settings, language, prompter};

    // Members are destroyed in reverse order, so mainWindow, and the collect panel it owns, would
    // go before area and its feature. Resetting the feature first keeps the panel alive while the
    // feature is torn down.
    ~Fixture() { feature.reset(); }

    // Order matters: the dialog parent and selection source must exist before build, and the Help
    // handlers must be registered before load() and startup() so the tray finds its commands
    // served.
    void start()
    {
        area.g.dialogParent = &mainWindow;
        pages.setSelectionSource(&mainWindow, [this] { return selection; });
        area.build({}, {HelpRows});
        for (const Action::Row &row : HelpRows) {
            const QString name = QString::fromLatin1(row.name);
            // Each Help command only records its own name in calls, so tests can see which ones
            // the tray ran and in what order.
            actions->on(row.name, [this, name] { calls << name; });
        }
        feature->load();
        feature->startup([](const QString &) {});
        // Registers the feature with the lifecycle and records the Unload step, so an exit that
        // goes through shows up in steps.
        lifecycle.setAreas({feature.get()});
        lifecycle.setStep(Lifecycle::Step::Unload, [this] { steps << QStringLiteral("Unload"); });
        // An exit request from the frame goes straight to lifecycle.exit(), which asks the
        // prompter before anything unloads.
        QObject::connect(&frame.frameEvents(), &FrameEvents::exitRequested, &mainWindow,
                         [this] { lifecycle.exit(); });
    }
    QAction *action(const char *name) const { return area.action(name); }
};

} // namespace

class TestCompanionsFeature : public QObject
{
    Q_OBJECT
private slots:
    void dropZoneSwitch_data();
    void dropZoneSwitch();
    void exitAsksFirst_data();
    void exitAsksFirst();
    void unloadTakesTheTrayIconAway();
    void trayMenuItems();
    void trayMenuCaptionsFollowTheLanguage_data();
    void trayMenuCaptionsFollowTheLanguage();
    void trayCommandsRunOnceTheMenuClosed_data();
    void trayCommandsRunOnceTheMenuClosed();
    void trayItemsFollowTheirCommands();
    void dropItemShowsAndTogglesTheDropZone();
    void dropZoneRightButtonOpensTheTrayMenu();
    void collectPanelThroughTheMenus();
    void collectPanelShownAtStartAndSavedAtExit();
};

void TestCompanionsFeature::dropZoneSwitch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("shownAtStart");

    // Only the exact text "False" hides the drop zone at start; absent or unrecognised values
    // leave it shown.
    QTest::newRow("absent: shown") << QString() << true;
    QTest::newRow("False: hidden") << "False" << false;
    QTest::newRow("junk: shown") << "maybe" << true;
}

// Checks the state at start, then that one trigger of viewdrop flips the visibility and stores the
// new state as "True" or "False".
void TestCompanionsFeature::dropZoneSwitch()
{
    QFETCH(QString, stored);
    QFETCH(bool, shownAtStart);
    Fixture f;
    // A null stored value means the setting is left out entirely.
    if (!stored.isNull())
        f.settings.setText(QStringLiteral("DropZone"), stored);
    f.start();
    QCOMPARE(f.action("viewdrop")->isChecked(), shownAtStart);
    QCOMPARE(f.feature->dropZone().isVisible(), shownAtStart);
    f.action("viewdrop")->trigger();
    QCOMPARE(f.feature->dropZone().isVisible(), !shownAtStart);
    QCOMPARE(f.settings.text(QStringLiteral("DropZone")),
             shownAtStart ? QStringLiteral("False") : QStringLiteral("True"));
}

// Three ways out, File > Exit, the tray's exit item and closing the drop zone, must all ask once
// and end only on Yes.
void TestCompanionsFeature::exitAsksFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("yes");
    QTest::newRow("File > Exit, Yes ends the program") << "exitmnu" << true;
    QTest::newRow("File > Exit, No keeps it running") << "exitmnu" << false;
    QTest::newRow("the tray's exit") << "exit" << true;
    QTest::newRow("closing the drop zone") << "close" << true;
    QTest::newRow("closing the drop zone, No") << "close" << false;
}

void TestCompanionsFeature::exitAsksFirst()
{
    QFETCH(QString, way);
    QFETCH(bool, yes);
    Fixture f;
    f.start();
    f.prompter.answers = {yes};
    // Closing the drop zone is refused, since close() returns false, and is turned into an exit
    // request. The tray's exit is looked up under the tray menu's owner.
    if (way == QLatin1String("close"))
        QVERIFY(!f.feature->dropZone().close());
    else if (way == QLatin1String("exit"))
        f.actions->action(Action::Owner::TrayMenu, way)->trigger();
    else
        f.action(qPrintable(way))->trigger();
    // Waits on the event loop, because the question may be asked after the trigger returns.
    QTRY_COMPARE(f.prompter.asked.size(), 1);
    // Unload runs only when the answer is Yes, and exiting() follows the answer.
    QCOMPARE(f.steps, yes ? QStringList{"Unload"} : QStringList{});
    QCOMPARE(f.lifecycle.exiting(), yes);
}

void TestCompanionsFeature::unloadTakesTheTrayIconAway()
{
    Fixture f;
    f.start();
    TrayIcon *tray = f.feature->dropZone().trayIcon();
    // The test only makes sense with no notification area, so it fails instead of passing without
    // checking anything.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QFAIL("needs a desktop without a notification area, where the icon waits for one");
    QVERIFY(tray->isWaitingForTray());
    // The frame's unloading signal has to stop the icon from waiting for a tray to appear.
    emit f.frame.frameEvents().unloading();
    QVERIFY(!tray->isWaitingForTray());
}

namespace {

// Lists a menu's items by object name, with "-" for each separator, so the order and grouping can
// be compared in one go.
QStringList itemNames(const QMenu &menu)
{
    QStringList names;
    for (const QAction *action : menu.actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

} // namespace

void TestCompanionsFeature::trayMenuItems()
{
    Fixture f;
    f.start();
    TrayMenu *menu = f.feature->trayMenu();
    QVERIFY(menu);
    // The companions' own rows; the dial-up, address query and options rows come with their
    // areas.
    QCOMPARE(itemNames(*menu), (QStringList{"showhide", "-", "drop", "-", "web", "email", "bbs",
                                            "5161", "-", "about", "-", "exit"}));
    // Every tray row is bound to an action, and every command the tray runs by name has a handler.
    QCOMPARE(f.actions->unboundNames(), QStringList());
    // The other areas' commands the tray runs are asked for by their names.
    QCOMPARE(f.actions->unservedCommands(), QStringList());
}

void TestCompanionsFeature::trayMenuCaptionsFollowTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("showhide");
    QTest::newRow("English") << 0 << "Show/Hide Main";
    QTest::newRow("Chinese") << 1 << "打开/隐藏 Velaro";
}

// Starts in the other language (1 - language) and switches through View > Language, so the
// captions must change after the menu already exists. Each shown caption must match the tray rows
// in the action table for the chosen language.
void TestCompanionsFeature::trayMenuCaptionsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, showhide);
    // The whole program, started in the other language and switched from View > Language.
    MainWindowFixture program;
    program.settings.setText(QStringLiteral("softlang"), QString::number(1 - language));
    program.start();
    program.action(language == Language::English ? "LangSel(0)" : "LangSel(1)")->trigger();

    TrayMenu *menu = nullptr;
    // The first top-level TrayMenu found is kept, and later ones are ignored.
    for (QWidget *widget : QApplication::topLevelWidgets())
        menu = menu ? menu : qobject_cast<TrayMenu *>(widget);
    QVERIFY(menu);
    // The captions are read while the menu is open.
    menu->popup(QPoint(10, 10));
    QStringList captions;
    for (const QAction *item : menu->actions()) {
        if (!item->isSeparator())
            captions << item->objectName() + QLatin1Char('=') + item->text();
    }
    QStringList expected;
    // The expected list is built from the table rather than written out, so it follows any row
    // added to it.
    for (const Action::Row *row : program.actions->table().children(Action::Owner::TrayMenu, {})) {
        if (row->kind != Action::Kind::Separator)
            expected << QString::fromLatin1(row->name) + QLatin1Char('=')
                            + Language::pick(language, row->english, row->chinese);
    }
    QCOMPARE(captions, expected);
    // Also pins one caption by its literal text, so the table itself is checked.
    QVERIFY(captions.contains(QStringLiteral("showhide=") + showhide));
    menu->close();
}

void TestCompanionsFeature::trayCommandsRunOnceTheMenuClosed_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("mainShown");
    QTest::addColumn<QStringList>("calls");

    // web and 5161 show a hidden main window first, then run the Help command. email and about run
    // theirs without showing it.
    QTest::newRow("home page, window hidden: shown first")
        << "web" << false << QStringList{"ShowHide", "helphome"};
    QTest::newRow("home page, window shown") << "web" << true << QStringList{"helphome"};
    QTest::newRow("forum") << "bbs" << true << QStringList{"helpbbs"};
    QTest::newRow("feedback, window hidden") << "5161" << false << QStringList{"ShowHide", "HelpFk"};
    QTest::newRow("mail, window hidden: stays hidden") << "email" << false << QStringList{"helpmail"};
    QTest::newRow("about") << "about" << false << QStringList{"helpabout"};
    QTest::newRow("show or hide") << "showhide" << true << QStringList{"ShowHide"};
}

// While the menu is open, a triggered item records nothing. The command and any ShowHide arrive
// only after the menu closes.
void TestCompanionsFeature::trayCommandsRunOnceTheMenuClosed()
{
    QFETCH(QString, item);
    QFETCH(bool, mainShown);
    QFETCH(QStringList, calls);
    Fixture f;
    f.start();
    f.mainWindow.setVisible(mainShown);
    TrayMenu *menu = f.feature->trayMenu();
    menu->popup(QPoint(10, 10));
    f.actions->action(Action::Owner::TrayMenu, item)->trigger();
    QCOMPARE(f.calls, QStringList());
    menu->close();
    // Polls, since the queued commands run from the event loop after close().
    QTRY_COMPARE(f.calls, calls);
}

void TestCompanionsFeature::trayItemsFollowTheirCommands()
{
    Fixture f;
    f.start();
    // Disabling a Help command has to show on the matching tray item once the menu opens, while
    // the other items stay enabled.
    f.actions->action(QStringLiteral("helpbbs"))->setEnabled(false);
    TrayMenu *menu = f.feature->trayMenu();
    menu->popup(QPoint(10, 10));
    QVERIFY(!f.actions->action(Action::Owner::TrayMenu, QStringLiteral("bbs"))->isEnabled());
    QVERIFY(f.actions->action(Action::Owner::TrayMenu, QStringLiteral("web"))->isEnabled());
    menu->close();
}

// The tray's drop item is checked to match the drop zone. Triggering it while the menu is open
// hides the zone after the menu closes, unchecks View's viewdrop, and the item is unchecked the
// next time the menu opens.
void TestCompanionsFeature::dropItemShowsAndTogglesTheDropZone()
{
    Fixture f;
    f.start();
    TrayMenu *menu = f.feature->trayMenu();
    QAction *drop = f.actions->action(Action::Owner::TrayMenu, QStringLiteral("drop"));
    menu->popup(QPoint(10, 10));
    QVERIFY(drop->isChecked());
    drop->trigger();
    menu->close();
    QTRY_VERIFY(!f.feature->dropZone().isVisible());
    QVERIFY(!f.action("viewdrop")->isChecked());
    menu->popup(QPoint(10, 10));
    QVERIFY(!drop->isChecked());
    menu->close();
}

void TestCompanionsFeature::dropZoneRightButtonOpensTheTrayMenu()
{
    Fixture f;
    f.start();
    // The press is only delivered once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&f.feature->dropZone()));
    QTest::mousePress(&f.feature->dropZone(), Qt::RightButton, {}, QPoint(5, 5));
    QTRY_VERIFY(f.feature->trayMenu()->isVisible());
    f.feature->trayMenu()->close();
}

// An existing coll.txt holding "earlier" is loaded, so no hint appears.
void TestCompanionsFeature::collectPanelThroughTheMenus()
{
    Fixture f;
    f.env.writeFile(QStringLiteral("app/coll.txt"), "earlier");
    f.start();
    f.mainWindow.show();
    CollectPanel &panel = f.feature->collectPanel();
    QVERIFY(!panel.isVisible());

    // Collected while hidden, shown afterwards.
    f.selection = QStringLiteral("picked");
    // The first editcoll collects the selected text. The second runs with an empty selection and
    // must add nothing, which is why only one "picked" appears.
    f.action("editcoll")->trigger();
    f.selection.clear();
    f.action("editcoll")->trigger(); // nothing selected, nothing added
    // Showing the panel stores CollPanel as "True", and the text box shows the collection with
    // plain LF line ends.
    f.action("viewcollpanel")->trigger();
    QVERIFY(panel.isVisible());
    QCOMPARE(f.settings.text(QStringLiteral("CollPanel")), QStringLiteral("True"));
    QCOMPARE(panel.textBox()->toPlainText(), QStringLiteral("earlier\n\npicked"));

    // Closed by its own button: the menu item follows.
    panel.closeButton()->click();
    QVERIFY(!f.action("viewcollpanel")->isChecked());
    // Closing the panel saves it: the file is 17 bytes, "earlier", CR LF CR LF, then "picked", so
    // it was written with CR LF.
    QCOMPARE(QFile(f.env.appPath() + QStringLiteral("coll.txt")).size(),
             qint64(QByteArray("earlier\r\n\r\npicked").size()));
}

// With CollPanel stored as "True", the panel is open at start and the menu item is checked. Text
// typed into the box is saved when the exit is confirmed.
void TestCompanionsFeature::collectPanelShownAtStartAndSavedAtExit()
{
    Fixture f;
    f.settings.setText(QStringLiteral("CollPanel"), QStringLiteral("True"));
    // The main window is shown before start(), since the panel can only appear when the window it
    // belongs to is visible.
    f.mainWindow.show();
    f.start();
    CollectPanel &panel = f.feature->collectPanel();
    QVERIFY(panel.isVisible());
    QVERIFY(f.action("viewcollpanel")->isChecked());
    panel.textBox()->setPlainText(QStringLiteral("typed"));
    f.prompter.answers = {true};
    f.action("exitmnu")->trigger();
    QFile file(f.env.appPath() + QStringLiteral("coll.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Only the typed text is written, with no hint and no line end added.
    QCOMPARE(file.readAll(), QByteArray("typed"));
}

QTEST_MAIN(TestCompanionsFeature)
#include "tst_companionsfeature.moc"
