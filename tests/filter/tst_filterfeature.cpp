/*
 * Tests the filter feature's commands over a bare action registry, fake views and a fake prompter.
 * It covers adding the current page to the list from the toolbar item and the tab menu item, and
 * the filter switch being written to settings. The fixture writes a one-entry list and builds,
 * loads and starts the feature. It then opens two pages and selects the second, whose address has
 * capitals.
 */
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "featurefixture.h"
#include "filter/blacklistfile.h"
#include "filter/filterfeature.h"
#include "filter/urlfilter.h"
#include "pages/pagecommands.h"
#include "pages/pageset.h"
#include "testenv.h"
#include "testground.h"

#include <QAction>
#include <QTest>

namespace {

// The filter's commands over a bare registry and fake views; the list holds one address.
struct Fixture
{
    FeatureFixture<FilterFeature> area;
    TestEnv &env = area.g.env;
    // Members are initialised in declaration order, so the list file exists before build() runs
    // and feature.load() reads it.
    QString listPath = env.writeFile(QStringLiteral("app/BlackList.ini"), "http://listed/\r\n");
    SettingsStore &settings = area.g.settings;
    Language &language = area.g.language;
    FakePrompter &prompter = area.g.prompter;
    PageSet &pages = area.g.pages();
    std::unique_ptr<ActionRegistry> &actions = area.actions;
    // A static helper so the feature can be built inside a member initialiser that binds a
    // reference.
    FilterFeature &feature = build(area);

    static FilterFeature &build(FeatureFixture<FilterFeature> &area)
    {
        area.build();
        return *area;
    }

    Fixture()
    {
        feature.load();
        feature.startup([](const QString &) {});
        for (const char *address : {"http://a/", "http://New.Example/Path"})
            pages.gotopage(PageSet::NewPage, QString::fromLatin1(address));
        pages.select(2);
    }
};

} // namespace

class TestFilterFeature : public QObject
{
    Q_OBJECT
private slots:
    void addCurrentPage_data();
    void addCurrentPage();
    void filterSwitchIsStored();
};

void TestFilterFeature::addCurrentPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("pagesLeft");

    const QStringList added{"http://listed/", "http://new.example/path"};
    // A Yes appends the lower-cased address after the existing entry and closes the current page,
    // leaving one page.
    QTest::newRow("Yes adds the page and closes it") << "tooladdblank" << true << added << 1;
    QTest::newRow("the tab menu's item does the same") << "rrrrBlack" << true << added << 1;
    QTest::newRow("No keeps the page and the list")
        << "tooladdblank" << false << QStringList{"http://listed/"} << 2;
}

void TestFilterFeature::addCurrentPage()
{
    QFETCH(QString, name);
    QFETCH(bool, yes);
    QFETCH(QStringList, entries);
    QFETCH(int, pagesLeft);
    Fixture f;
    f.prompter.answers = {yes};
    // The action is triggered by its registered name, so both rows using different names reach the
    // same command.
    QVERIFY(f.actions->trigger(name));
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked.first().contains(QStringLiteral("http://new.example/path")));
    QCOMPARE(f.feature.filter().entries(), entries);
    // The file on disk must hold the same entries as the live filter.
    QCOMPARE(ReadBlackList(f.listPath).entries, entries);
    QCOMPARE(f.pages.count(), pagesLeft);
}

void TestFilterFeature::filterSwitchIsStored()
{
    Fixture f;
    QAction *item = f.actions->action(QStringLiteral("toolblankused"));
    // The fresh settings hold no stored switch, and the item starts checked with the listed
    // address blocked.
    QVERIFY(item->isChecked());
    QVERIFY(f.feature.filter().IsBlockedUrl(QStringLiteral("http://listed/")));
    item->trigger();
    // Turning the switch off stores "0" under BlackUrl.
    QCOMPARE(f.settings.text(QStringLiteral("BlackUrl")), QStringLiteral("0"));
    QVERIFY(!f.feature.filter().IsBlockedUrl(QStringLiteral("http://listed/")));
}

QTEST_MAIN(TestFilterFeature)
#include "tst_filterfeature.moc"
