/*
 * Drives a HistoryBar inside a real web engine view and checks, end to end, what the bar shows,
 * which signals it sends and what it refuses. Each test builds a Fixture, which hands the bar a
 * profile, a visited list and a language number through callbacks. The tests then wait on the
 * view's address, loading state, title or plain text. Navigation goes through key clicks on the
 * view's focus proxy, so the tab counts depend on the order of controls in the page. Signal spies
 * watch openRequested and closeRequested, and the fixture's read count shows when the bar rebuilt
 * a page and when it did not.
 */
#include "bars/historybar.h"
#include "bars/historypages.h"
#include "bars/historyscheme.h"
#include "loopbackserver.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>

namespace {

// Milliseconds allowed for each wait on the engine; initTestCase allows twice this for the
// engine's first start.
constexpr int Timeout = 15000;

const QString Site1 = QStringLiteral("http://www.example.org/a");
const QString Site2 = QStringLiteral("https://www.example.org/b?x=1");
const QString Other = QStringLiteral("http://other.example.net/");

// A bar on a fresh off-the-record profile over a visited list the test changes at will; it
// counts the pages it serves by the reads of the list.
struct Fixture
{
    QWebEngineProfile profile;
    // Read afresh through the callback on every read, so a test that changes it sees the change on
    // the bar's next read.
    QStringList visited{Site1, Site2, Other};
    // Raised once per call of the list callback; tests compare it before and after an action to
    // tell whether a page was built.
    int reads = 0;
    // Returned through the bar's language callback; languageSwitch changes the bar with chglang
    // and leaves this field at 0.
    int language = 0;
    std::unique_ptr<HistoryBar> bar;

    Fixture()
    {
        // Both callbacks capture this and read the fields live, so the fixture must stay where it
        // was built.
        bar = std::make_unique<HistoryBar>(
            &profile, [this] { ++reads; return visited; }, [this] { return language; });
        bar->resize(300, 400);
        bar->show();
    }
    // Destroys the bar first, so it and its view go before the profile they were given.
    ~Fixture() { bar.reset(); }

    QWebEngineView *view() const { return bar->view(); }
    QUrl shown() const { return view()->url(); }
    // Loads url in the view as anyone but the bar would, and waits until it shows.
    bool reach(const QUrl &url)
    {
        view()->load(url);
        // Both conditions are needed, because the address can already match while the load is
        // still running.
        return QTest::qWaitFor([&] { return shown() == url && !loading(); }, Timeout);
    }
    bool loading() const { return view()->page()->isLoading(); }
    // toPlainText answers through a callback, so this spins the event loop until it runs; on a
    // timeout it returns an empty string, which makes any contains() check that follows fail.
    QString text() const
    {
        QString result;
        bool done = false;
        view()->page()->toPlainText([&](const QString &text) {
            result = text;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, Timeout))
            return QString();
        return result;
    }
};

// A web page that logs what the engine refuses it, to wait on instead of a fixed time.
class ConsolePage final : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;
    QStringList messages;

protected:
    // Keeps every message and drops the level, line and source, because the tests only search the
    // text.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int,
                                  const QString &) override
    {
        messages << message;
    }
};

} // namespace

class TestHistoryBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rootSiteAndBack();
    void linkClickOpensAsPage_data();
    void linkClickOpensAsPage();
    void navigationsLeavingTheBar_data();
    void navigationsLeavingTheBar();
    void refreshShowsNewEntriesOnce();
    void languageSwitch();
    void titlesStayWithTheirBar();
    void addressesAt_data();
    void addressesAt();
    void webPagesCannotReachTheHistory();
    void localFilesCannotReachTheHistory();
};

void TestHistoryBar::initTestCase()
{
    // The root page with the title History must show within 30 s, or the whole run fails early
    // with a clear message.
    Fixture f;
    if (!QTest::qWaitFor([&] { return f.shown() == HistoryPages::rootUrl() && !f.loading()
                                      && f.view()->title() == QLatin1String("History"); },
                         30000))
        QFAIL("the web engine did not show the history page within 30 s");
}

void TestHistoryBar::rootSiteAndBack()
{
    Fixture f;
    QTRY_COMPARE_WITH_TIMEOUT(f.view()->title(), QStringLiteral("History"), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!f.loading(), Timeout);
    // The root page lists folders by host, so the folder name of Site1 and Site2 appears.
    QVERIFY(f.text().contains(QLatin1String("www.example.org")));
    // Nothing has been visited in the bar yet, so Back starts disabled.
    QVERIFY(!f.bar->backAction()->isEnabled());

    // The root page's controls: the search field, then the folders, most recent first.
    QWidget *content = f.view()->focusProxy();
    QVERIFY(content);
    content->setFocus();
    QTest::keyClick(content, Qt::Key_Tab);
    QTest::keyClick(content, Qt::Key_Tab);
    QTest::keyClick(content, Qt::Key_Return);
    const QUrl site = HistoryPages::siteUrl({HistoryPages::Site::Kind::Host,
                                             QStringLiteral("www.example.org")});
    QTRY_VERIFY_WITH_TIMEOUT(f.shown() == site && !f.loading(), Timeout);
    const QString text = f.text();
    QVERIFY2(text.contains(Site1) && text.contains(Site2), qPrintable(text));
    // Other lives on another host, so the site page leaves it out.
    QVERIFY(!text.contains(Other));
    QVERIFY(f.bar->backAction()->isEnabled());

    // Back returns to the root page and disables itself again, so it follows only the pages shown
    // in the bar.
    f.bar->backAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(f.shown() == HistoryPages::rootUrl() && !f.loading(), Timeout);
    QVERIFY(!f.bar->backAction()->isEnabled());

    // The search form stays in the bar as well.
    content->setFocus();
    // One Tab from the page start reaches the search field; the typed text is sent by Return.
    QTest::keyClick(content, Qt::Key_Tab);
    QTest::keyClicks(content, QStringLiteral("other"));
    QTest::keyClick(content, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(f.shown() == HistoryPages::searchUrl(QStringLiteral("other"))
                                 && !f.loading(), Timeout);
    // Other is the only entry containing "other", so the search results must show it.
    QVERIFY(f.text().contains(Other));
    QVERIFY(f.bar->backAction()->isEnabled());

    // The spy is made before the trigger, and the count is checked without waiting, because the
    // close request is expected at once.
    QSignalSpy closed(f.bar.get(), &HistoryBar::closeRequested);
    f.bar->closeAction()->trigger();
    QCOMPARE(closed.count(), 1);
}

void TestHistoryBar::linkClickOpensAsPage_data()
{
    // Each row gives the one visited address and the host of the folder that holds it.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("host");
    QTest::newRow("http") << Other << "other.example.net";
    QTest::newRow("https") << Site2 << "www.example.org";
}

void TestHistoryBar::linkClickOpensAsPage()
{
    QFETCH(QString, address);
    QFETCH(QString, host);
    Fixture f;
    // Set before the site page loads, so the page built for it lists only this one address.
    f.visited = QStringList{address};
    const QUrl site = HistoryPages::siteUrl({HistoryPages::Site::Kind::Host, host});
    QVERIFY(f.reach(site));
    QSignalSpy opened(f.bar.get(), &HistoryBar::openRequested);
    // The site page's links: "Back", then the one address.
    QWidget *content = f.view()->focusProxy();
    QVERIFY(content);
    content->setFocus();
    // Two Tabs: the first reaches the Back link and the second reaches the address link.
    QTest::keyClick(content, Qt::Key_Tab);
    QTest::keyClick(content, Qt::Key_Tab);
    QTest::keyClick(content, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, Timeout);
    QCOMPARE(opened.at(0).at(0).toString(), address);
    // The link is handed out through openRequested, and the bar itself stays on the site page.
    QCOMPARE(f.shown(), site);
}

void TestHistoryBar::navigationsLeavingTheBar_data()
{
    QTest::addColumn<QUrl>("target");
    // Rows cover web and file addresses, which open as pages, and data, script and unknown
    // schemes, which open nothing.
    QTest::addColumn<QString>("opened"); // empty: nothing opens

    QTest::newRow("http address opens as a page") << QUrl(Site1) << Site1;
    QTest::newRow("https address opens as a page") << QUrl(Site2) << Site2;
    QTest::newRow("file address opens as a page")
        << QUrl(QStringLiteral("file:///etc/hostname")) << "file:///etc/hostname";
    QTest::newRow("data address goes nowhere")
        << QUrl(QStringLiteral("data:text/html,<title>Data</title>")) << QString();
    QTest::newRow("script address goes nowhere")
        << QUrl(QStringLiteral("javascript:document.title='Script'")) << QString();
    QTest::newRow("unknown scheme goes nowhere")
        << QUrl(QStringLiteral("mailto:someone@example.org")) << QString();
}

void TestHistoryBar::navigationsLeavingTheBar()
{
    QFETCH(QUrl, target);
    QFETCH(QString, opened);

    Fixture f;
    const QUrl site = HistoryPages::siteUrl({HistoryPages::Site::Kind::Host,
                                             QStringLiteral("www.example.org")});
    QVERIFY(f.reach(site));
    QSignalSpy spy(f.bar.get(), &HistoryBar::openRequested);
    // Loads the target straight into the view, as an outside load would, so the bar must decide
    // what happens to it.
    f.view()->load(target);
    // Rows with an empty address expect no signal; for them there is nothing to wait on here.
    if (!opened.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, Timeout);
        QCOMPARE(spy.at(0).at(0).toString(), opened);
    }
    // A page of the bar's own loaded after it shows that the refused load is over.
    const QUrl search = HistoryPages::searchUrl(QStringLiteral("example"));
    // Reaching a page of the bar's own proves that the earlier load has ended, so the signal count
    // below is final.
    QVERIFY(f.reach(search));
    QCOMPARE(spy.count(), opened.isEmpty() ? 0 : 1);
    // The title is still History, so neither the data page nor the script changed the page shown.
    QCOMPARE(f.view()->title(), QStringLiteral("History"));
}

void TestHistoryBar::refreshShowsNewEntriesOnce()
{
    Fixture f;
    // The baseline is taken only once the first page has been read and shown, so that earlier read
    // is not counted.
    QTRY_VERIFY_WITH_TIMEOUT(f.shown() == HistoryPages::rootUrl() && !f.loading(), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(f.text().contains(QLatin1String("other.example.net")), Timeout);
    const int before = f.reads;

    const QString added = QStringLiteral("http://new.example.com/page");
    for (int i = 0; i < 5; ++i) {
        // Prepended, so each new address is the most recent entry and its folder comes first.
        f.visited.prepend(added + QString::number(i));
        // Five calls 20 ms apart; the bar is expected to merge them into one rebuild.
        f.bar->refresh();
        QTest::qWait(20);
    }
    QTRY_VERIFY_WITH_TIMEOUT(f.text().contains(QLatin1String("new.example.com")), Timeout);
    // Waits two refresh delays past the moment the new host shows, so a late second rebuild would
    // still be counted.
    QTest::qWait(2 * HistoryBar::RefreshDelayMs);
    // Exactly one read for five refresh calls.
    QCOMPARE(f.reads, before + 1);
    // The refresh rebuilds the page in place and stays on the root page.
    QCOMPARE(f.shown(), HistoryPages::rootUrl());
}

void TestHistoryBar::languageSwitch()
{
    Fixture f;
    // The bar's caption label is found by its object name.
    const auto caption = f.bar->findChild<QLabel *>(QStringLiteral("Label6"));
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("History"));
    QCOMPARE(f.bar->backAction()->toolTip(), QStringLiteral("Back"));
    QTRY_COMPARE_WITH_TIMEOUT(f.view()->title(), QStringLiteral("History"), Timeout);

    // The caption and tooltips change at once and are checked without waiting; the page title is
    // waited on, because the page must load again in the new language.
    f.bar->chglang(1);
    QCOMPARE(caption->text(), QStringLiteral("历史记录"));
    QCOMPARE(f.bar->backAction()->toolTip(), QStringLiteral("返回"));
    QCOMPARE(f.bar->closeAction()->toolTip(), QStringLiteral("关闭"));
    QTRY_COMPARE_WITH_TIMEOUT(f.view()->title(), QStringLiteral("历史记录"), Timeout);
}

void TestHistoryBar::titlesStayWithTheirBar()
{
    const QUrl site = HistoryPages::siteUrl({HistoryPages::Site::Kind::Host,
                                             QStringLiteral("www.example.org")});
    // Builds a title callback that gives the title only for Site1 and an empty string for every
    // other address.
    const auto titled = [](const QString &title) {
        return [title](const QString &address) { return address == Site1 ? title : QString(); };
    };
    // New titles reload the page shown; the site is shown once that is over.
    const auto showTitled = [&site, &titled](Fixture &f, const QString &title) {
        // New titles make the bar reload, which reads the list; the helper waits for that read and
        // the end of the load, then opens the site page.
        const int reads = f.reads;
        f.bar->setTitles(titled(title));
        return QTest::qWaitFor([&] { return f.reads > reads && !f.loading(); }, Timeout)
               && f.reach(site);
    };
    // The first bar must keep its own titles while a second bar on another profile sets different
    // ones.
    Fixture first;
    QVERIFY(showTitled(first, QStringLiteral("First title")));
    {
        Fixture second;
        QVERIFY(showTitled(second, QStringLiteral("Second title")));
        QVERIFY(second.text().contains(QLatin1String("Second title")));
        const int reads = first.reads;
        // The first bar is refreshed while the second is still alive, so any sharing of titles
        // between bars would show here.
        first.bar->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(first.reads > reads && !first.loading(), Timeout);
        const QString text = first.text();
        QVERIFY2(text.contains(QLatin1String("First title")), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("Second title")));
    }
    // Another bar going leaves this one's titles in place.
    const int reads = first.reads;
    first.bar->refresh();
    QTRY_VERIFY_WITH_TIMEOUT(first.reads > reads && !first.loading(), Timeout);
    QVERIFY(first.text().contains(QLatin1String("First title")));
}

void TestHistoryBar::addressesAt_data()
{
    QTest::addColumn<QStringList>("visited");
    QTest::addColumn<QUrl>("link");
    QTest::addColumn<QStringList>("addresses");

    // The upper-case address has the same host as Site1 and must join its folder, written as
    // listed.
    const QStringList visited{Site1, QStringLiteral("HTTP://Www.Example.org"), Other,
                              QStringLiteral("file:///home/me/a.html")};
    const auto site = [](const QString &host) {
        return HistoryPages::siteUrl({HistoryPages::Site::Kind::Host, host});
    };
    QTest::newRow("site folder gives its addresses")
        << visited << site(QStringLiteral("www.example.org"))
        << QStringList{Site1, QStringLiteral("HTTP://Www.Example.org")};
    QTest::newRow("local files folder")
        << visited << HistoryPages::siteUrl({HistoryPages::Site::Kind::LocalFiles, {}})
        << QStringList{QStringLiteral("file:///home/me/a.html")};
    // The view writes the listed upper-case entry in normalised form; addressesAt must map it back
    // to the entry as written in the list.
    QTest::newRow("entry as the engine writes it gives the entry as listed")
        << visited << QUrl(QStringLiteral("http://www.example.org/"))
        << QStringList{QStringLiteral("HTTP://Www.Example.org")};
    QTest::newRow("entry") << visited << QUrl(Other) << QStringList{Other};
    QTest::newRow("address not listed") << visited << QUrl(QStringLiteral("http://x.example/"))
                                        << QStringList();
    // The root page, an unlisted address and an empty link all give no addresses.
    QTest::newRow("root page link") << visited << HistoryPages::rootUrl() << QStringList();
    QTest::newRow("no link") << visited << QUrl() << QStringList();
}

void TestHistoryBar::addressesAt()
{
    QFETCH(QStringList, visited);
    QFETCH(QUrl, link);
    QFETCH(QStringList, addresses);
    Fixture f;
    f.visited = visited;
    // Called straight away, with no page load, against the list set above.
    QCOMPARE(f.bar->addressesAt(link), addresses);
}

void TestHistoryBar::webPagesCannotReachTheHistory()
{
    Fixture f;
    // Serves an ordinary page that frames the root history page and links to a search page, to
    // show that web content cannot reach them.
    LoopbackServer server;
    LoopbackServer::Response framing;
    framing.body = "<!DOCTYPE html><title>Web</title>"
                   "<iframe src=\"velaro-history:/\"></iframe>"
                   "<a id=\"link\" href=\"velaro-history:/search?q=a\">history</a>";
    server.setRoute(QStringLiteral("/frame"), framing);
    QVERIFY(server.listen());
    // The bar's own first read is over before the baseline is taken, so only reads caused by the
    // web page would be counted.
    QTRY_VERIFY_WITH_TIMEOUT(f.shown() == HistoryPages::rootUrl() && !f.loading(), Timeout);
    const int before = f.reads;

    // An ordinary page on the same profile as the bar.
    QWebEngineView web;
    // A second page on the same profile as the bar, so the only thing between it and the history
    // scheme is the bar's refusal.
    auto *page = new ConsolePage(&f.profile, &web);
    web.setPage(page);
    web.resize(400, 300);
    web.show();
    const QUrl address = server.url(QStringLiteral("/frame"));
    QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
    web.load(address);
    QVERIFY(loaded.wait(Timeout));

    // Runs a script and waits for its result through the callback; gives an empty variant on a
    // timeout.
    const auto run = [&](const QString &script) {
        QVariant result;
        bool done = false;
        page->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, Timeout))
            return QVariant();
        return result;
    };
    // The frame was refused: it never got the history page.
    QTRY_VERIFY_WITH_TIMEOUT(
        page->messages.join(u'\n').contains(QLatin1String("velaro-history:/")), Timeout);

    // fetch() cannot read it either.
    run(QStringLiteral("fetch('velaro-history:/').then(r => r.text())"
                       ".then(t => document.title = 'read ' + t.length)"
                       ".catch(e => document.title = 'refused')"));
    // The title leaves "Web" only once the fetch has settled either way; then it must be
    // "refused".
    QTRY_VERIFY_WITH_TIMEOUT(web.title() != QLatin1String("Web"), Timeout);
    QCOMPARE(web.title(), QStringLiteral("refused"));

    // Nor can the page go there, by script or by its link.
    page->messages.clear();
    run(QStringLiteral("location.href = 'velaro-history:/site?host=www.example.org'"));
    QTRY_VERIFY_WITH_TIMEOUT(page->messages.join(u'\n').contains(QLatin1String("site?host")),
                             Timeout);
    page->messages.clear();
    run(QStringLiteral("document.getElementById('link').click()"));
    QTRY_VERIFY_WITH_TIMEOUT(page->messages.join(u'\n').contains(QLatin1String("search?q=a")),
                             Timeout);
    // After the refusals, the page must still be at its own address, and the bar must not have
    // built a history page.
    QTest::qWait(200);
    QCOMPARE(web.url(), address);
    QCOMPARE(f.reads, before);
    // The page is detached from the view before it is deleted.
    web.setPage(nullptr);
    delete page;
}

void TestHistoryBar::localFilesCannotReachTheHistory()
{
    Fixture f;
    QTRY_VERIFY_WITH_TIMEOUT(f.shown() == HistoryPages::rootUrl() && !f.loading(), Timeout);
    const int before = f.reads;

    // Writes a local page whose frame points at the history scheme and sets the title when the
    // frame's load event fires.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("frame.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<!DOCTYPE html><title>File</title>"
               "<iframe src=\"velaro-history:/\" onload=\"document.title='framed'\"></iframe>");
    file.close();

    QWebEngineView local;
    auto *page = new QWebEnginePage(&f.profile, &local);
    local.setPage(page);
    local.resize(400, 300);
    local.show();
    local.load(QUrl::fromLocalFile(file.fileName()));
    // The title change marks the end of the frame's load, refused or not; only then is the read
    // count checked.
    QTRY_COMPARE_WITH_TIMEOUT(local.title(), QStringLiteral("framed"), Timeout);
    QCOMPARE(f.reads, before);
    local.setPage(nullptr);
    delete page;
}

int main(int argc, char **argv)
{
    // Registers the history scheme before the application object is created, so the scheme is in
    // place before the engine starts.
    registerHistoryScheme();
    TestEnv env;
    QApplication app(argc, argv);
    TestHistoryBar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historybar.moc"
