/*
 * Checks that real web engine pages served by a local loopback server never fetch an address on
 * the filter list. The address can be reached by a clicked link, a server redirect, a script, an
 * iframe, a pop-up, or a new page opened straight on it. The fixture wires settings, server,
 * profile, page set, page events and the filter together. It parents every view the page set
 * creates into one visible widget and records each address that view's navigation check is asked
 * about. The test opens a first page, then a start page, and may click or navigate. It then
 * compares server hits, the page count and the locations. With the filter off, the same steps must
 * reach the server, which proves each scenario really goes to the listed address.
 */
#include "filter/urlfilter.h"
#include "loopbackserver.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "engine/webenginebrowserview.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QTest>
#include <QWebEngineProfile>
#include <QWidget>

namespace {

// Milliseconds allowed for every wait on the engine's state below.
constexpr int EngineTimeout = 30000;

// The title becomes the page caption that loaded() compares, so each route's title doubles as its
// load marker.
LoopbackServer::Response htmlPage(const QByteArray &title, const QByteArray &body)
{
    LoopbackServer::Response response;
    response.body = "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>" + body
                    + "</body></html>";
    return response;
}

// Real engine pages on a fresh profile, filtered by a list that holds the server's "/listed"
// page (written in capitals with blanks around it, as a user might).
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    LoopbackServer server;
    QWebEngineProfile profile;
    WebEngineViewFactory factory{&profile, [] { return QUrl(QStringLiteral("about:blank")); }};
    PageSet pages{settings, factory};
    PageEvents events{pages};
    UrlFilter filter{env.appPath() + QStringLiteral("BlackList.ini")};
    QWidget area;
    // Every address a page's navigation check was asked about, in any frame.
    QStringList checked;

    Fixture()
    {
        server.addStandardPages();
        server.setRoute(QStringLiteral("/listed"), htmlPage("Listed", "<p>Listed</p>"));
        server.setRoute(QStringLiteral("/link"),
                        htmlPage("Link", "<a href=\"/listed\" style=\"display:block;"
                                         "height:250px;background:#ccc\">Go</a>"));
        server.setRoute(QStringLiteral("/script"),
                        htmlPage("Script", "<script>onload = () => { location.href = '/listed'; };"
                                           "</script>"));
        server.setRoute(QStringLiteral("/frame"),
                        htmlPage("Frame", "<iframe src=\"/listed\"></iframe>"));
        server.setRoute(QStringLiteral("/popup-listed"),
                        htmlPage("Opener", "<script>onload = () => { window.open('/listed'); };"
                                           "</script>"));
        // The redirect route is set only after listen(), because its Location header is built from
        // server.url(), which carries the listening address.
        server.listen();
        LoopbackServer::Response redirect;
        redirect.status = 302;
        redirect.body.clear();
        redirect.headers = {{"Location", server.url(QStringLiteral("/listed")).toEncoded()}};
        server.setRoute(QStringLiteral("/redirect"), redirect);

        // The single entry is the listed page's address upper-cased, with blanks on both sides and
        // a CR LF end. The filter must trim and lower-case it before it can match the engine's
        // lower-case address.
        env.writeFile(QStringLiteral("app/BlackList.ini"),
                      "  " + server.url(QStringLiteral("/LISTED")).toEncoded().toUpper() + " \r\n");
        filter.load();
        // The filter is reached through callbacks, so setEnabled() in the test takes effect
        // without registering again.
        events.setFilter([this] { return filter.enabled(); },
                         [this](const QString &address) { return filter.IsBlockedUrl(address); });
        events.setLoadFinished(true);
        // This also covers views the engine opens by itself, such as pop-ups, so their checks land
        // in checked too. Showing and sizing each view gives the click at (100, 100) a real
        // target.
        QObject::connect(&pages, &PageSet::viewCreated, &area, [this](BrowserView *view) {
            QObject::connect(view, &BrowserView::beforeNavigate, &area,
                             [this](const QString &url) { checked << url; });
            view->widget()->setParent(&area);
            view->widget()->resize(400, 300);
            view->widget()->show();
        });
        area.resize(400, 300);
        area.show();
    }
    QString url(const QString &path) const { return server.url(path).toString(); }
    QString caption(int position) const
    {
        // Positions count from 1; a position past the last page yields an empty caption, so
        // loaded() is false instead of reading out of range.
        return position <= pages.count() ? pages.pageAt(position).caption : QString();
    }
    // Opens a page and makes it current.
    int open(const QString &path)
    {
        const int position = pages.gotopage(PageSet::NewPage, url(path));
        pages.select(position);
        return position;
    }
    bool loaded(int position, const QString &title) const
    {
        // Requires both the title and a finished load, so a page whose title arrived while still
        // busy is not taken as loaded.
        return caption(position) == title && !pages.viewAt(position)->Busy();
    }
};

} // namespace

class TestFilterEngine : public QObject
{
    Q_OBJECT
private slots:
    void pagesNeverReachAListedAddress_data();
    void pagesNeverReachAListedAddress();
};

void TestFilterEngine::pagesNeverReachAListedAddress_data()
{
    // With the filter on, pagesAfter is 2 when the second page stays and 1 when that page is
    // removed because its first address is listed.
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("start");  // the page opened after the first one
    QTest::addColumn<QString>("title");  // its title once loaded; empty: not waited for
    QTest::addColumn<QString>("action"); // what happens next: "click", "navigate PATH" or nothing
    QTest::addColumn<int>("pagesAfter");

    QTest::newRow("link clicked") << true << "/link" << "Link" << "click" << 2;
    QTest::newRow("link clicked, filter off") << false << "/link" << "Link" << "click" << 2;
    QTest::newRow("server redirect") << true << "/title?t=Start" << "Start"
                                     << "navigate /redirect" << 2;
    QTest::newRow("server redirect, filter off") << false << "/title?t=Start" << "Start"
                                                 << "navigate /redirect" << 2;
    // These start pages head for the listed address at once, so their own title is not waited for
    // and no action follows.
    QTest::newRow("script navigation") << true << "/script" << "" << "" << 2;
    QTest::newRow("frame") << true << "/frame" << "" << "" << 2;
    QTest::newRow("pop-up opened on the address disappears")
        << true << "/popup-listed" << "" << "" << 2;
    QTest::newRow("new page opened on the address disappears")
        << true << "/listed" << "" << "" << 1;
}

void TestFilterEngine::pagesNeverReachAListedAddress()
{
    QFETCH(bool, on);
    QFETCH(QString, start);
    QFETCH(QString, title);
    QFETCH(QString, action);
    QFETCH(int, pagesAfter);

    Fixture f;
    // Set before any page opens, so every navigation below sees the chosen state.
    f.filter.setEnabled(on);
    // (QTRY keeps the event loop running while it waits, which the engine needs to be quick.)
    f.open(QStringLiteral("/title?t=First"));
    QTRY_VERIFY_WITH_TIMEOUT(f.loaded(1, QStringLiteral("First")), EngineTimeout);
    f.open(start);
    if (!title.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(f.loaded(2, title), EngineTimeout);

    const QString listed = f.url(QStringLiteral("/listed"));
    // With the filter on, reaching means the check was asked about the address; with it off, it
    // means the server actually served it.
    auto reached = [&] {
        return on ? f.checked.contains(listed) : f.server.hits(QStringLiteral("/listed")) > 0;
    };
    BrowserView *view = f.pages.viewAt(2);
    if (action == QLatin1String("click")) {
        // A freshly loaded page may not take input yet: click until the link is followed.
        QWidget *target = view->widget()->focusProxy() ? view->widget()->focusProxy()
                                                       : view->widget();
        // Up to 50 clicks, each followed by up to ten 20 ms waits, stopping as soon as the address
        // is reached.
        for (int attempt = 0; attempt < 50 && !reached(); ++attempt) {
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(100, 100));
            for (int wait = 0; wait < 10 && !reached(); ++wait)
                QTest::qWait(20);
        }
    } else if (action.startsWith(QLatin1String("navigate "))) {
        // mid(9) drops "navigate " (nine characters), so "navigate /redirect" navigates to the
        // server's "/redirect".
        view->Navigate(f.url(action.mid(9)));
    }

    // With the filter off, only proof that the listed page was fetched is needed; the page checks
    // below apply to blocking.
    if (!on) {
        QTRY_VERIFY_WITH_TIMEOUT(f.server.hits(QStringLiteral("/listed")) > 0, EngineTimeout);
        return;
    }
    // The check saw the address; give the engine time to fetch it had it been let through.
    QTRY_VERIFY_WITH_TIMEOUT(f.checked.contains(listed), EngineTimeout);
    // Waiting for the expected count lets a page opened on the address be removed before counting.
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.count(), pagesAfter, EngineTimeout);
    // A short pause so a fetch that slipped through would show up in the server's hits.
    QTest::qWait(300);
    QCOMPARE(f.server.hits(QStringLiteral("/listed")), 0);
    QCOMPARE(f.pages.count(), pagesAfter);
    if (pagesAfter == 2)
        QCOMPARE(f.pages.viewAt(2)->LocationURL(), f.url(start));
    QCOMPARE(f.pages.viewAt(1)->LocationURL(), f.url(QStringLiteral("/title?t=First")));
}

QTEST_MAIN(TestFilterEngine)
#include "tst_filterengine.moc"
