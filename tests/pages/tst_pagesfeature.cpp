/*
 * Checks that each page command runs the same way from the File and View menus, the tab menu, the
 * window bar and its drop-down, and that the two switches show one state on every button that
 * carries them. The Fixture builds and loads PagesFeature through FeatureFixture, then opens three
 * pages and selects the second. Every row therefore starts at position 2 of 3, and its outcome
 * reads as position/count.
 */
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "featurefixture.h"
#include "pages/pageset.h"
#include "pages/pagesfeature.h"
#include "testenv.h"
#include "testground.h"

#include <QAction>
#include <QTest>

namespace {

// The page commands over a bare registry and fake views, with three pages, the second current.
struct Fixture
{
    // Declared first so that the references below can bind to the ground and registry it owns.
    FeatureFixture<PagesFeature> area;
    TestEnv &env = area.g.env;
    SettingsStore &settings = area.g.settings;
    Language &language = area.g.language;
    FakePrompter &prompter = area.g.prompter;
    PageSet &pages = area.g.pages();
    // Bound to the pointer rather than to the registry, so it still reaches the registry if the
    // pointer is filled after construction.
    std::unique_ptr<ActionRegistry> &actions = area.actions;

    Fixture()
    {
        area.build();
        // Pages are opened only after the feature is built and loaded, so the commands act on
        // pages the feature already tracks.
        area->load();
        for (const char *address : {"http://a/", "http://b/", "http://c/"})
            pages.gotopage(PageSet::NewPage, QString::fromLatin1(address));
        pages.select(2);
    }
    QAction *windowBar(const char *name) const
    {
        return actions->action(Action::Owner::WindowBar, QString::fromLatin1(name));
    }
};

} // namespace

class TestPagesFeature : public QObject
{
    Q_OBJECT
private slots:
    void everyWayToACommandRunsIt_data();
    void everyWayToACommandRunsIt();
    void switchesShowOnEveryRow();
};

// Several names reach one command. Starting from 2/3, Close leaves 2/2 and Close All-Except this
// leaves only the current page, 1/1. Next gives 3/3, Prev gives 1/3, and a blank new page gives
// 2/4 without moving the current page.
void TestPagesFeature::everyWayToACommandRunsIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // current position / count after it ran

    QTest::newRow("File > Close") << "closemnu" << "2/2";
    QTest::newRow("tab menu Close") << "rrrrclose" << "2/2";
    QTest::newRow("window bar Close") << "close" << "2/2";
    QTest::newRow("window bar drop-down Close") << "bclose" << "2/2";
    QTest::newRow("tab menu Close All-Except this") << "rrrrclosetall" << "1/1";
    QTest::newRow("window bar drop-down Close All-Except this") << "bcloseallt" << "1/1";
    QTest::newRow("View > Next Window") << "viewNext" << "3/3";
    QTest::newRow("window bar Next") << "next" << "3/3";
    QTest::newRow("tab menu Prev Window") << "rrrrPre" << "1/3";
    QTest::newRow("window bar drop-down Prev") << "bpre" << "1/3";
    QTest::newRow("New > Blank Page") << "newpage2" << "2/4";
}

void TestPagesFeature::everyWayToACommandRunsIt()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    Fixture f;
    QVERIFY(f.actions->trigger(name));
    QCOMPARE(QStringLiteral("%1/%2").arg(f.pages.currentPosition()).arg(f.pages.count()), expected);
}

// The window bar's new button and the toolopennew item stay in step whichever one is used. The top
// button is checked while always-activate is off, so it turns unchecked once the switch is on. Its
// tooltip describes what a click would do and follows Language::set.
void TestPagesFeature::switchesShowOnEveryRow()
{
    Fixture f;
    // Always open new window: the menu item and the window bar's "new" show the same state.
    f.windowBar("new")->trigger();
    QVERIFY(f.pages.alwaysOpenNew());
    QVERIFY(f.actions->action(QStringLiteral("toolopennew"))->isChecked());
    QVERIFY(f.windowBar("new")->isChecked());
    f.actions->trigger(QStringLiteral("toolopennew"));
    QVERIFY(!f.windowBar("new")->isChecked());

    // Always activate new window: "top" is pressed while the switch is off and says what a
    // click does, in the interface language.
    QAction *top = f.windowBar("top");
    QVERIFY(top->isChecked());
    top->trigger();
    QVERIFY(f.pages.alwaysActivate());
    QCOMPARE(f.settings.text(QStringLiteral("actnewwin")), QStringLiteral("True"));
    QVERIFY(f.actions->action(QStringLiteral("toolactnew"))->isChecked());
    QVERIFY(!top->isChecked());
    QCOMPARE(top->toolTip(), QStringLiteral("后台打开新窗口"));
    f.language.set(Language::English);
    QCOMPARE(top->toolTip(), QStringLiteral("Open New Window in the Background"));
}

QTEST_MAIN(TestPagesFeature)
#include "tst_pagesfeature.moc"
