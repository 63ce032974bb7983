/*
 * These tests drive real web engine views through the page set, the page events and the view
 * factory, wired as in the program, on a fresh profile, against a local loopback server. Each test
 * builds its own Fixture, asks the page set to open an address, and then waits with retrying
 * comparisons for captions, page counts, server hits or view state. Checks that depend on the
 * engine loading, rendering or running script are polled for up to EngineTimeout rather than
 * checked once. The typed-text cases are the only ones that call a static conversion directly,
 * with no views.
 */
#include "loopbackserver.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "engine/webenginebrowserview.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWidget>

namespace {

// Upper bound in milliseconds (30 s) for every QTRY wait on the engine; the QTRY macros return as
// soon as the condition holds, so this only matters when a load stalls.
constexpr int EngineTimeout = 30000;

// Real engine views on a fresh off-the-record profile, wired as in the program.
struct Fixture
{
    TestEnv env;
    // Members are built in declaration order and destroyed in reverse, so the settings file,
    // server and profile exist before the factory, page set and events that hold them, and they
    // outlive those objects; reordering these lines would hand dangling references to later
    // members.
    SettingsStore settings{env.settingsFile()};
    LoopbackServer server;
    QWebEngineProfile profile;
    // The lambda supplies the home address; homeAndBlank relies on it, since opening "homepage"
    // must end with the caption "Home" taken from this /title?t=Home page.
    WebEngineViewFactory factory{&profile, [this] { return server.url(QStringLiteral("/title?t=Home")); }};
    PageSet pages{settings, factory};
    PageEvents events{pages};
    QWidget area;
    // Numbers passed to the visit recorder, in call order; loadEventsReachTheHandlers expects 1
    // here after the first page loads.
    QList<int> visits;

    Fixture()
    {
        server.addStandardPages();
        server.listen();
        events.setVisitRecorder([this](int number) { visits << number; });
        events.setLoadFinished(true);
        // The views need a shown parent to load as they would on screen.
        QObject::connect(&pages, &PageSet::viewCreated, &area, [this](BrowserView *view) {
            view->widget()->setParent(&area);
            view->widget()->resize(400, 300);
            view->widget()->show();
        });
        area.resize(400, 300);
        area.show();
    }
    QString url(const QString &path) const { return server.url(path).toString(); }
    // Positions are 1-based, as the tests use caption(1) for the first page; any position past
    // count() yields an empty string instead of reaching pageAt.
    QString caption(int position) const
    {
        return position <= pages.count() ? pages.pageAt(position).caption : QString();
    }
};

} // namespace

class TestWebEngineView : public QObject
{
    Q_OBJECT
private slots:
    void typedTextToUrl_data();
    void typedTextToUrl();
    void loadEventsReachTheHandlers();
    void popupGetsItsOwnPage();
    void popupAtPageLimitReplacesTheOpener();
    void pageClosedByItsScriptDisappears();
    void homeAndBlank();
    void loadingPageKeepsTheAddressItLoads();
    void hiddenPageRestsAndWakes();
};

void TestWebEngineView::typedTextToUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");

    QTest::newRow("host and port") << "localhost:8080/x" << "http://localhost:8080/x";
    QTest::newRow("host and port alone") << "intranet:8080" << "http://intranet:8080";
    QTest::newRow("a host") << "github.com" << "http://github.com";
    QTest::newRow("a word") << "intranet" << "http://intranet";
    QTest::newRow("a path's capitals") << "www.w.com/Path" << "http://www.w.com/Path";
    // An absolute local path becomes a file URL, keeping its capitals.
    QTest::newRow("a local path") << "/home/u/Notes.html" << "file:///home/u/Notes.html";
    QTest::newRow("a mail address") << "mailto:ann@example.org" << "mailto:ann@example.org";
    QTest::newRow("the blank page") << "about:blank" << "about:blank";
    QTest::newRow("the start page") << "qrc:/start/index.html" << "qrc:/start/index.html";
}

void TestWebEngineView::typedTextToUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, url);
    QCOMPARE(WebEngineBrowserView::toUrl(text).toString(), url);
}

void TestWebEngineView::loadEventsReachTheHandlers()
{
    Fixture f;
    QSignalSpy progress(&f.pages, &PageSet::progressChanged);
    QSignalSpy changed(&f.pages, &PageSet::pageChanged);
    // gotopage returns the new page's position, which every later lookup in this test uses.
    const int position = f.pages.gotopage(PageSet::NewPage, f.url(QStringLiteral("/title?t=Hello")));
    // Before the engine reports the title, a new page shows this placeholder caption; the next
    // line waits for it to become "Hello".
    QCOMPARE(f.caption(position), QStringLiteral("新页面 1"));
    QTRY_COMPARE_WITH_TIMEOUT(f.caption(position), QStringLiteral("Hello"), EngineTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.pageAt(position).picture, TabPicture::Idle, EngineTimeout);
    QVERIFY(!f.pages.viewAt(position)->Busy());
    // The tooltip is the title, a CR LF pair, then the loaded address.
    QCOMPARE(f.pages.pageAt(position).toolTip,
             QStringLiteral("Hello\r\n") + f.url(QStringLiteral("/title?t=Hello")));
    // Progress reached the current page's bar, and the load ended with an empty one.
    bool sawProgress = false;
    // Each spy entry is the argument list of one progressChanged emission; argument 0 is the
    // progress value.
    for (const QList<QVariant> &args : std::as_const(progress))
        sawProgress = sawProgress || args.at(0).toInt() > 0;
    QVERIFY(sawProgress);
    QCOMPARE(progress.last().at(0).toInt(), 0);
    QVERIFY(f.visits.contains(1));
}

void TestWebEngineView::popupGetsItsOwnPage()
{
    Fixture f;
    f.pages.gotopage(PageSet::NewPage, f.url(QStringLiteral("/popup?auto=1")));
    // The page at /popup?auto=1 opens a pop-up by itself, so the count rises from 1 to 2 without
    // further calls.
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.count(), 2, EngineTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(f.caption(2), QStringLiteral("Popped"), EngineTimeout);
    QCOMPARE(f.caption(1), QStringLiteral("Popup"));
}

void TestWebEngineView::popupAtPageLimitReplacesTheOpener()
{
    Fixture f;
    // With a limit of one page, the pop-up may not add a page, so position 1 ends up showing the
    // pop-up's content.
    f.pages.setPageLimit(true, 1);
    f.pages.gotopage(PageSet::NewPage, f.url(QStringLiteral("/popup?auto=1")));
    QTRY_COMPARE_WITH_TIMEOUT(f.caption(1), QStringLiteral("Popped"), EngineTimeout);
    QCOMPARE(f.pages.count(), 1);
}

void TestWebEngineView::pageClosedByItsScriptDisappears()
{
    Fixture f;
    f.pages.gotopage(PageSet::NewPage, f.url(QStringLiteral("/opener")));
    QTRY_VERIFY_WITH_TIMEOUT(f.server.hits(QStringLiteral("/closeme")) > 0, EngineTimeout);
    // The pop-up had its page; its script closes it again, leaving the opener alone.
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.count(), 1, EngineTimeout);
    // After the count drops back to 1, a short wait checks that it stays there rather than passing
    // through 1 on the way to another value.
    QTest::qWait(200);
    QCOMPARE(f.pages.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(f.caption(1), QStringLiteral("Opener"), EngineTimeout);
}

void TestWebEngineView::homeAndBlank()
{
    Fixture f;
    // "homepage" is resolved through the factory's home-address lambda.
    f.pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("homepage"));
    QTRY_COMPARE_WITH_TIMEOUT(f.caption(1), QStringLiteral("Home"), EngineTimeout);
    f.pages.gotopage(PageSet::CurrentPage, QStringLiteral("about:blank"));
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(1)->LocationURL(), QStringLiteral("about:blank"),
                              EngineTimeout);
}

void TestWebEngineView::loadingPageKeepsTheAddressItLoads()
{
    // Kept at an exit while its first load is under way, a page keeps the address it loads.
    Fixture f;
    const QString slow = f.url(QStringLiteral("/slow?ms=4000&t=Late"));
    f.pages.gotopage(PageSet::NewPage, slow);
    BrowserView *view = f.pages.viewAt(1);
    QTRY_VERIFY_WITH_TIMEOUT(f.server.hits(QStringLiteral("/slow")) > 0, EngineTimeout);
    QVERIFY(view->Busy());
    // keptAddress is checked while the server is still holding the response (4000 ms), and again
    // after the load ends.
    QCOMPARE(view->keptAddress(), slow);
    QTRY_COMPARE_WITH_TIMEOUT(f.caption(1), QStringLiteral("Late"), EngineTimeout);
    QCOMPARE(view->keptAddress(), slow);
}

void TestWebEngineView::hiddenPageRestsAndWakes()
{
    Fixture f;
    f.pages.gotopage(PageSet::NewPage, f.url(QStringLiteral("/title?t=Resting")));
    BrowserView *view = f.pages.viewAt(1);
    QTRY_COMPARE_WITH_TIMEOUT(f.caption(1), QStringLiteral("Resting"), EngineTimeout);
    // On screen it stays awake.
    QVERIFY(!view->freeze());
    QVERIFY(!view->frozen());
    view->widget()->hide();
    // Once hidden, freeze is retried until it succeeds; on screen it returned false.
    QTRY_VERIFY_WITH_TIMEOUT(view->freeze(), EngineTimeout);
    QVERIFY(view->frozen());
    view->resume();
    QVERIFY(!view->frozen());
    view->widget()->show();
    // After resume and show, the page still reports the title it had before it was frozen.
    QCOMPARE(view->LocationName(), QStringLiteral("Resting"));
}

// QTEST_MAIN creates a full application object, which the widgets and engine views need.
QTEST_MAIN(TestWebEngineView)
#include "tst_webengineview.moc"
