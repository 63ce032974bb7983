/*
 * Tests FrameFeature's commands for bands, full screen and interface language over a registry
 * holding only its rows. The Fixture borrows settings, pages and bands from the test ground. Tests
 * write settings first and then call start, which creates the Language from those settings, builds
 * and binds the feature and loads bands and feature, so the loaded state reflects what was stored.
 * Actions are then triggered by name, and their checks, captions, stored settings and emitted
 * signals are compared.
 */
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "pages/pageset.h"
#include "shell/framefeature.h"
#include "window/windowbands.h"
#include "testenv.h"
#include "testground.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

namespace {

// The frame's own commands over a bare registry: bands, full screen and the language.
struct Fixture
{
    TestGround g;
    TestEnv &env = g.env;
    SettingsStore &settings = g.settings;
    // Made only in start, after the test has written settings, so it reads the stored value.
    std::unique_ptr<Language> language;
    PageSet &pages = g.pages();
    WindowBands &bands = g.bands;
    std::unique_ptr<FrameFeature> feature;
    ActionTable table;
    std::unique_ptr<ActionRegistry> actions;

    // Settings are written before the start, as a user's stored ones would be.
    void start()
    {
        language = std::make_unique<Language>(settings);
        // The feature is built on the language, so it comes after it.
        feature = std::make_unique<FrameFeature>(g.ground(*language));
        table.add(FrameFeature::rows());
        actions = std::make_unique<ActionRegistry>(table);
        // Actions exist and are bound before the bands and the feature load, so the loads can set
        // their checks.
        feature->bind(*actions);
        bands.load();
        feature->load();
    }
    // Looks an action up by its registered name, such as LangSel(0) or viewFull.
    QAction *action(const char *name) const { return actions->action(QString::fromLatin1(name)); }
};

} // namespace

class TestFrameFeature : public QObject
{
    Q_OBJECT
private slots:
    void storedLanguage_data();
    void storedLanguage();
    void languageItemsSwitchEveryCaption();
    void bandSwitches();
    void bandsStoredAtExit();
    void fullScreen();
};

void TestFrameFeature::storedLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("viewCaption");
    QTest::addColumn<QString>("checked"); // LangSel(0), LangSel(1)

    // Stored softlang 0 gives English captions and checks the first item, 1 Chinese and the
    // second; an absent value or text that is not a number falls back to Chinese; another number
    // keeps Chinese captions and checks neither item.
    QTest::newRow("English") << "0" << "&View" << "10";
    QTest::newRow("Chinese") << "1" << "查看(&V)" << "01";
    QTest::newRow("absent: Chinese") << "" << "查看(&V)" << "01";
    QTest::newRow("another value keeps the design and checks nothing") << "5" << "查看(&V)" << "00";
    QTest::newRow("not a number: Chinese") << "en" << "查看(&V)" << "01";
}

void TestFrameFeature::storedLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QString, viewCaption);
    QFETCH(QString, checked);
    Fixture f;
    // An empty row value means the key is not written at all.
    if (!stored.isEmpty())
        f.settings.setText(QStringLiteral("softlang"), stored);
    f.start();
    QCOMPARE(f.action("ViewMnu")->text(), viewCaption);
    // The two checks become a string such as "10" (true prints as 1), so both items are compared
    // in one step.
    QCOMPARE(QString::number(f.action("LangSel(0)")->isChecked())
                 + QString::number(f.action("LangSel(1)")->isChecked()),
             checked);
    // The load stores the value it applied (a value that is not a number reads as Chinese).
    if (!stored.isEmpty())
        QCOMPARE(f.settings.number(QStringLiteral("softlang"), -1), f.language->value());
}

void TestFrameFeature::languageItemsSwitchEveryCaption()
{
    Fixture f;
    f.start();
    QSignalSpy changed(f.language.get(), &Language::changed);
    // LangSel(0) must emit changed exactly once, store "0" and switch captions to English while
    // checking only itself.
    f.action("LangSel(0)")->trigger();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(f.settings.text(QStringLiteral("softlang")), QStringLiteral("0"));
    QCOMPARE(f.action("viewFull")->text(), QStringLiteral("&Full Screen　　　F11"));
    QVERIFY(f.action("LangSel(0)")->isChecked());
    QVERIFY(!f.action("LangSel(1)")->isChecked());

    // Switching back changes the same caption to Chinese and moves the check to the second item.
    f.action("LangSel(1)")->trigger();
    QCOMPARE(f.action("viewFull")->text(), QStringLiteral("全屏(&F)　　　　　F11"));
    QVERIFY(!f.action("LangSel(0)")->isChecked());
    QVERIFY(f.action("LangSel(1)")->isChecked());
}

void TestFrameFeature::bandSwitches()
{
    Fixture f;
    // Judging by the checks, a true stored flag marks a band hidden: the status bar item starts
    // unchecked while the address bar item starts checked.
    f.settings.setFlagTF(QStringLiteral("showstatusbar"), true);
    f.start();
    QVERIFY(!f.action("viewsbar")->isChecked());
    QVERIFY(f.action("viewtls2")->isChecked());
    QSignalSpy changed(&f.bands, &WindowBands::changed);

    f.action("viewsbar")->trigger();
    QVERIFY(!f.bands.hidden(WindowBands::StatusBar));
    QVERIFY(f.action("viewsbar")->isChecked());
    f.action("viewtls2")->trigger();
    QVERIFY(f.bands.hidden(WindowBands::AddressBar));
    QVERIFY(!f.action("viewtls2")->isChecked());
    f.action("ViewTabBottom")->trigger();
    QVERIFY(f.bands.tabsAtBottom());
    // Moving tabs to the bottom is stored at once, as "1".
    QCOMPARE(f.settings.text(QStringLiteral("TabPosBottom")), QStringLiteral("1"));
    // Three triggers give three changed signals, one per switch.
    QCOMPARE(changed.size(), 3);
}

void TestFrameFeature::bandsStoredAtExit()
{
    Fixture f;
    f.settings.setFlagTF(QStringLiteral("showstatusbar"), true);
    f.start();
    f.action("viewtls2")->trigger();
    // saveState writes the splitter as spleft and each band's flag, True for hidden, so hiding the
    // address bar makes showurlbar read True.
    f.bands.setSplitter(2985);
    f.feature->saveState(f.settings);
    QStringList stored;
    for (const char *key : {"showtoolbar", "showurlbar", "showwinbar", "showstatusbar", "spleft"})
        stored << QString::fromLatin1(key) + QLatin1Char('=')
                      + f.settings.text(QString::fromLatin1(key));
    QCOMPARE(stored, (QStringList{"showtoolbar=False", "showurlbar=True", "showwinbar=False",
                                  "showstatusbar=True", "spleft=2985"}));

    // The next start reads them back.
    WindowBands next(f.settings);
    // A fresh WindowBands over the same settings reads the four flags back in the key order above,
    // plus the splitter.
    next.load();
    QCOMPARE(next.hiddenFlags(), (std::array<bool, 4>{false, true, false, true}));
    QCOMPARE(next.splitter(), 2985);
}

void TestFrameFeature::fullScreen()
{
    Fixture f;
    f.settings.setFlagTF(QStringLiteral("FullScreen"), true);
    f.start();
    // Every start ends out of full screen, whatever was stored.
    QVERIFY(!f.pages.fullScreen());
    QSignalSpy changed(&f.pages, &PageSet::fullScreenChanged);
    f.action("viewFull")->trigger();
    QVERIFY(f.pages.fullScreen());
    QVERIFY(f.action("viewFull")->isChecked());
    // Entering full screen writes True, though the next start still ends out of full screen.
    QCOMPARE(f.settings.text(QStringLiteral("FullScreen")), QStringLiteral("True"));
    f.action("viewFull")->trigger();
    QVERIFY(!f.pages.fullScreen());
    QVERIFY(!f.action("viewFull")->isChecked());
    // The spy is made after start, so it counts only the two toggles.
    QCOMPARE(changed.size(), 2);
}

QTEST_MAIN(TestFrameFeature)
#include "tst_framefeature.moc"
