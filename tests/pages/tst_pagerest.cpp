#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "pages/pagerest.h"
#include "pages/pageset.h"
#include "testenv.h"

#include <QTest>

namespace {

// Pages over fake views with their rest watched; FreezeAfter is one second unless a row says.
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakeViewFactory factory;
    PageSet pages{settings, factory};
    std::unique_ptr<PageRest> rest;

    explicit Fixture(int freezeAfter = 1)
    {
        settings.setText(PageRest::FreezeAfter.key(), QString::number(freezeAfter));
        rest = std::make_unique<PageRest>(settings, pages);
    }
    FakeBrowserView *view(int position) const
    {
        return static_cast<FakeBrowserView *>(pages.viewAt(position));
    }
};

constexpr int PastFreezeMs = 1500;

} // namespace

class TestPageRest : public QObject
{
    Q_OBJECT
private slots:
    void hiddenPageRests_data();
    void hiddenPageRests();
    void awakePageIsAskedAgain();
    void restoredPageLoadsWhenFirstShown();
};

void TestPageRest::hiddenPageRests_data()
{
    QTest::addColumn<int>("freezeAfter");
    QTest::addColumn<bool>("switchAway"); // else the second page opens behind the first
    QTest::addColumn<bool>("frozen");

    QTest::newRow("page left for another") << 1 << true << true;
    QTest::newRow("page opened behind") << 1 << false << true;
    QTest::newRow("0 never rests a page") << 0 << true << false;
}

void TestPageRest::hiddenPageRests()
{
    QFETCH(int, freezeAfter);
    QFETCH(bool, switchAway);
    QFETCH(bool, frozen);
    Fixture f(freezeAfter);
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://a/"));
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://b/"));
    if (switchAway)
        f.pages.select(2);
    FakeBrowserView *hidden = f.view(switchAway ? 1 : 2);
    FakeBrowserView *shown = f.view(switchAway ? 2 : 1);

    QTest::qWait(PastFreezeMs);
    QCOMPARE(hidden->frozen(), frozen);
    // The page in front never rests.
    QVERIFY(!shown->frozen());
    QVERIFY(!shown->calls().contains(QStringLiteral("Freeze")));

    // Shown again, it wakes at once and keeps its address.
    f.pages.select(f.pages.positionOf(hidden));
    QVERIFY(!hidden->frozen());
    QCOMPARE(hidden->calls().contains(QStringLiteral("Resume")), frozen);
    QCOMPARE(hidden->LocationURL(), QLatin1String(switchAway ? "http://a/" : "http://b/"));
    // The one it replaced in front now waits its turn.
    QTest::qWait(PastFreezeMs);
    QCOMPARE(shown->frozen(), frozen);
}

void TestPageRest::awakePageIsAskedAgain()
{
    // A page playing sound stays awake; once it is quiet it rests at the next turn.
    Fixture f;
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://a/"));
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://sound/"));
    FakeBrowserView *playing = f.view(2);
    playing->mayFreeze = false;
    QTest::qWait(PastFreezeMs);
    QVERIFY(!playing->frozen());
    playing->mayFreeze = true;
    QTRY_VERIFY_WITH_TIMEOUT(playing->frozen(), 2500);
}

void TestPageRest::restoredPageLoadsWhenFirstShown()
{
    Fixture f;
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://a/"));
    const int position = f.pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
    FakeBrowserView *later = f.view(position);
    later->deferLoad(QStringLiteral("http://later/"), QStringLiteral("Later"));
    QVERIFY(later->calls().isEmpty());
    // Not loaded, it still keeps its address and title.
    QCOMPARE(later->keptAddress(), QStringLiteral("http://later/"));
    QCOMPARE(later->deferredTitle(), QStringLiteral("Later"));

    f.pages.select(position);
    QCOMPARE(later->calls(), QStringList{"Navigate http://later/"});
    QVERIFY(!later->loadDeferred());
    // Shown again later, it does not load twice.
    f.pages.select(1);
    f.pages.select(position);
    QCOMPARE(later->calls(), QStringList{"Navigate http://later/"});
}

QTEST_GUILESS_MAIN(TestPageRest)
#include "tst_pagerest.moc"
