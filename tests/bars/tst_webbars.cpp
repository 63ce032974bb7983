// The search and mail bars over the real engine and a loopback server: what a bar's page starts
// after the start leaves the bar as a page, with its query or its post data intact.

#include "address/addressservices.h"
#include "bars/barscheme.h"
#include "bars/barsfeature.h"
#include "base/componentupdates.h"
#include "bars/barswitch.h"
#include "bars/explorerbar.h"
#include "bars/webbar.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "engine/webenginebrowserview.h"
#include "fakeprompter.h"
#include "loopbackserver.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "shell/browsingcore.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Milliseconds allowed for each wait on the engine, the loopback server or the page set.
constexpr int Timeout = 30000;

// A bar page of the test's: its forms and links point at the loopback server.
QByteArray barPage(const QString &body)
{
    // The title "bar" is what Fixture::show waits for to know that a bar's own page has loaded.
    return (QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>bar</title>"
                           "</head><body>")
            + body + QStringLiteral("</body></html>"))
        .toUtf8();
}

// Builds a browser around the bars, member by member in declaration order. The settings read the
// test environment's file, the core gets the view factory and the prompter, and the bars feature
// is created in the constructor once the server listens and both bar pages are on disk.
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    Language language{settings};
    LoopbackServer server;
    QWebEngineProfile profile;
    WebEngineViewFactory factory{&profile, [] { return QUrl(QStringLiteral("about:blank")); }};
    FakePrompter prompter;
    BrowsingCore core{{settings, prompter, factory, env.appPath(),
                       env.configDir() + QStringLiteral("registry.ini")}};
    PageSet &pages = core.pages();
    // The bars feature reads this through the lambda given below. Tests set it to mark the
    // program's start as done; while it stays false, a bar's navigations stay inside the bar.
    bool loadFinished = false;
    ComponentUpdates components;
    std::unique_ptr<BarsFeature> bars;
    QWidget window;
    // Parented to window, so it is deleted with window.
    QWidget *pageArea = new QWidget(&window);

    explicit Fixture(const QString &searchBody, const QString &mailBody)
    {
        server.addStandardPages();
        // Answers any request method with a page titled "Signed in", which is the title the mail
        // login test waits for.
        server.setRoute(QStringLiteral("/login"), [](const LoopbackServer::Request &) {
            LoopbackServer::Response response;
            response.body = "<html><head><title>Signed in</title></head><body>in</body></html>";
            return response;
        });
        server.listen();
        // The bar pages are read from data/html under the app path, so both files are written
        // before the feature is created.
        QDir().mkpath(env.appPath() + QStringLiteral("data/html"));
        write(QStringLiteral("data/html/search.htm"), barPage(searchBody));
        write(QStringLiteral("data/html/email.htm"), barPage(mailBody));

        // The lambda captures this, so each call reads the current value of loadFinished.
        bars = std::make_unique<BarsFeature>(BarsFeature::Inputs{
            settings, language, pages, core.address().lists(), env.appPath(), &profile,
            [this] { return loadFinished; }, &components});
        bars->load([](const QString &) {});
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(&bars->explorer());
        pageArea->setLayout(new QVBoxLayout);
        layout->addWidget(pageArea, 1);
        // Each new browser view goes into the page area, giving the page set's views a place in
        // the shown window.
        QObject::connect(&pages, &PageSet::viewCreated, pageArea, [this](BrowserView *view) {
            pageArea->layout()->addWidget(view->widget());
        });
        window.resize(900, 500);
        window.show();
    }
    ~Fixture()
    {
        // The feature is reset before the other members are destroyed. That way it goes while the
        // window holding its explorer in a layout still exists, along with the profile and pages
        // it was given.
        bars.reset();
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(env.appPath() + name);
        // QVERIFY returns from this void function on failure, so a failed open skips the write and
        // records the failure, but the caller continues.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString page(const QString &pathAndQuery) const
    {
        return server.url(pathAndQuery).toString();
    }
    // Shows bar and waits for its page.
    QWebEngineView *show(int bar)
    {
        // Returns null when the panel has no web view, or when its page does not reach the title
        // "bar" and finish loading within Timeout.
        bars->bars().viewbar(bar);
        auto *view = bars->explorer().panel(bar)->findChild<QWebEngineView *>();
        if (!view || !QTest::qWaitFor([view] { return view->title() == QLatin1String("bar")
                                                      && !view->page()->isLoading(); },
                                      Timeout))
            return nullptr;
        return view;
    }
    bool openBlank()
    {
        // Expects an empty page set: it waits for exactly one page, at position 1, showing
        // about:blank.
        pages.gotopage(PageSet::NewPage, QStringLiteral("about:blank"));
        return QTest::qWaitFor([this] { return pages.count() == 1
                                               && pages.viewAt(1)->LocationURL() == "about:blank"; },
                               Timeout);
    }
    QStringList addresses() const
    {
        QStringList list;
        // Page positions run from 1 to count.
        for (int i = 1; i <= pages.count(); ++i)
            list << pages.viewAt(i)->LocationURL();
        return list;
    }
};

void run(QWebEngineView *view, const QString &script)
{
    // The script's result is not waited for; callers check its effects with QTRY macros.
    view->page()->runJavaScript(script);
}

// The value of script in the page's own world, waited for; "<none>" when no answer came.
QVariant evaluate(QWebEngineView *view, const QString &script)
{
    // This value is kept when no callback arrives within Timeout.
    QVariant result = QStringLiteral("<none>");
    bool done = false;
    view->page()->runJavaScript(script, [&result, &done](const QVariant &value) {
        result = value;
        done = true;
    });
    QTest::qWaitFor([&done] { return done; }, Timeout);
    return result;
}

} // namespace

class TestWebBars : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void searchOpensAsPages();
    void navigationsBeforeTheStartStayInTheBar();
    void mailLoginPostsIntoANewPage();
    void mailLinksGoNowhere();
    void webPagesCannotLoadTheBarPages();
    void updateLinksAskForTheirComponent();
    void framesLoadInPlace();
    void shippedUpdateLinkFollowsTheServer_data();
    void shippedUpdateLinkFollowsTheServer();
};

void TestWebBars::initTestCase()
{
    // The fixture exists only to show the search bar once. If the engine cannot do that,
    // initTestCase fails and the remaining tests are not run.
    Fixture f(QStringLiteral("search"), QStringLiteral("mail"));
    if (!f.show(BarSwitch::Search))
        QFAIL("the web engine did not show the search bar's page");
}

void TestWebBars::searchOpensAsPages()
{
    Fixture f(QStringLiteral("<form method=get action=\"%1\"><input name=t value=\"A B\"></form>")
                  .arg(QStringLiteral("/title")),
              QStringLiteral("mail"));
    // Marks the start as done, so the bar's form submission is taken out of the bar and into the
    // page set.
    f.loadFinished = true;
    QVERIFY(f.openBlank());
    QWebEngineView *bar = f.show(BarSwitch::Search);
    QVERIFY(bar);
    // The bar's page is a local file: give its form the server's address.
    run(bar, QStringLiteral("document.forms[0].action = '%1'; document.forms[0].submit();")
                 .arg(f.page(QStringLiteral("/title"))));
    // A blank current page takes the search.
    QTRY_COMPARE_WITH_TIMEOUT(f.addresses(), QStringList{f.page(QStringLiteral("/title?t=A+B"))},
                              Timeout);
    // Exactly one request reached /title, so the search was loaded once, in the page set only.
    QCOMPARE(f.server.hits(QStringLiteral("/title")), 1);
    // The bar keeps its own page after the submit.
    QCOMPARE(bar->title(), QStringLiteral("bar"));

    // Otherwise a new page opens and becomes current.
    run(bar, QStringLiteral("document.forms[0].elements[0].value = '%E4%B8%AD'; "
                            "document.forms[0].submit();"));
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.count(), 2, Timeout);
    // Positions are 1-based, so 2 is the new page.
    QCOMPARE(f.pages.currentPosition(), 2);
    // The field holds the literal text "%E4%B8%AD". Form encoding turns each "%" into "%25", which
    // gives t=%25E4%25B8%25AD.
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(2)->LocationURL(),
                              f.page(QStringLiteral("/title?t=%25E4%25B8%25AD")), Timeout);
    // The query reaches the server as the page encoded it.
    QStringList targets;
    for (const LoopbackServer::Request &request : f.server.requests())
        targets << QString::fromLatin1(request.target);
    QVERIFY(targets.contains(QStringLiteral("/title?t=%25E4%25B8%25AD")));
}

void TestWebBars::navigationsBeforeTheStartStayInTheBar()
{
    // loadFinished stays false here, so the program counts as not started and the bar navigates
    // within itself.
    Fixture f(QStringLiteral("search"), QStringLiteral("mail"));
    QVERIFY(f.openBlank());
    QWebEngineView *bar = f.show(BarSwitch::Search);
    QVERIFY(bar);
    run(bar, QStringLiteral("location.href = '%1';").arg(f.page(QStringLiteral("/title?t=Inside"))));
    QTRY_COMPARE_WITH_TIMEOUT(bar->title(), QStringLiteral("Inside"), Timeout);
    // No page was opened or changed: the page set still holds only the blank page.
    QCOMPARE(f.addresses(), QStringList{QStringLiteral("about:blank")});
}

void TestWebBars::mailLoginPostsIntoANewPage()
{
    Fixture f(QStringLiteral("search"),
              QStringLiteral("<form method=post target=_blank><input name=user value=ann>"
                             "<input name=pass value=\"x y\"></form>"));
    f.loadFinished = true;
    QVERIFY(f.openBlank());
    // Page 1 now shows a site, so it is not a blank current page and cannot take the post; the
    // post must open page 2.
    f.pages.viewAt(1)->Navigate(f.page(QStringLiteral("/title?t=Site")));
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(1)->LocationName(), QStringLiteral("Site"), Timeout);
    QWebEngineView *bar = f.show(BarSwitch::Mail);
    QVERIFY(bar);
    run(bar, QStringLiteral("document.forms[0].action = '%1'; document.forms[0].submit();")
                 .arg(f.page(QStringLiteral("/login"))));
    QTRY_COMPARE_WITH_TIMEOUT(f.server.hits(QStringLiteral("/login")), 1, Timeout);
    // The request for /login itself: the new page may already have asked for more since.
    LoopbackServer::Request login;
    // Keeps the last request whose path is /login.
    for (const LoopbackServer::Request &request : f.server.requests()) {
        if (request.path() == QLatin1String("/login"))
            login = request;
    }
    QCOMPARE(login.method, QByteArray("POST"));
    // Form encoding sends the space in "x y" as "+".
    QCOMPARE(login.body, QByteArray("user=ann&pass=x+y"));
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.count(), 2, Timeout);
    QCOMPARE(f.pages.currentPosition(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(2)->LocationName(), QStringLiteral("Signed in"),
                              Timeout);
    // The first page keeps its site.
    QCOMPARE(f.pages.viewAt(1)->LocationName(), QStringLiteral("Site"));
}

void TestWebBars::mailLinksGoNowhere()
{
    Fixture f(QStringLiteral("search"), QStringLiteral("mail"));
    f.loadFinished = true;
    QVERIFY(f.openBlank());
    QWebEngineView *bar = f.show(BarSwitch::Mail);
    QVERIFY(bar);
    run(bar, QStringLiteral("location.href = '%1';").arg(f.page(QStringLiteral("/title?t=Away"))));
    // Success here means nothing happens, so a fixed wait gives a navigation time to appear before
    // the checks.
    QTest::qWait(1500);
    // No /title request at all shows the link was followed neither in the bar nor in a page.
    QCOMPARE(f.server.hits(QStringLiteral("/title")), 0);
    QCOMPARE(bar->title(), QStringLiteral("bar"));
    QCOMPARE(f.addresses(), QStringList{QStringLiteral("about:blank")});
}

void TestWebBars::webPagesCannotLoadTheBarPages()
{
    Fixture f(QStringLiteral("search"), QStringLiteral("mail"));
    f.loadFinished = true;
    QVERIFY(f.show(BarSwitch::Search));
    f.pages.gotopage(PageSet::NewPage, f.page(QStringLiteral("/title?t=Web")));
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(1)->LocationName(), QStringLiteral("Web"), Timeout);
    // A page's widget is the engine view, so scripts can run in the site's own page.
    auto *view = qobject_cast<QWebEngineView *>(f.pages.viewAt(1)->widget());
    QVERIFY(view);
    // The bar's page is not served to it: at most the engine's error page shows.
    run(view, QStringLiteral("location.href = 'velaro-bar:/email.htm';"));
    // The title changing shows the engine acted on the navigation.
    QTRY_VERIFY_WITH_TIMEOUT(f.pages.viewAt(1)->LocationName() != QLatin1String("Web"), Timeout);
    // A further half second lets a late bar page replace an error page, which would give it the
    // title "bar".
    QTest::qWait(500);
    QVERIFY(f.pages.viewAt(1)->LocationName() != QLatin1String("bar"));
}

void TestWebBars::updateLinksAskForTheirComponent()
{
    // Each link names a bar in its path. The mail page uses "email", while the components opener
    // is expected to receive Page::Mail.
    const QString link = QStringLiteral("<a id=u href=\"velaro-bar:/%1/Update\">update</a>");
    Fixture f(link.arg(QStringLiteral("search")), link.arg(QStringLiteral("email")));
    f.loadFinished = true;
    QList<BarPages::Page> asked;
    // The opener collects the page each update link asks for, instead of opening anything.
    f.components.setOpener([&asked](BarPages::Page page) { asked << page; });
    QVERIFY(f.openBlank());
    // The bars are shown and clicked in turn, so the expected order is Search, then Mail.
    for (int bar : {BarSwitch::Search, BarSwitch::Mail}) {
        QWebEngineView *view = f.show(bar);
        QVERIFY(view);
        run(view, QStringLiteral("document.getElementById('u').click();"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(asked, (QList<BarPages::Page>{BarPages::Page::Search,
                                                              BarPages::Page::Mail}),
                              Timeout);
    // Update links open no page.
    QCOMPARE(f.addresses(), QStringList{QStringLiteral("about:blank")});
}

// A frame of a bar's page loads its web address in place; it opens no page.
void TestWebBars::framesLoadInPlace()
{
    Fixture f(QStringLiteral("search"), QStringLiteral("mail"));
    const QString frame = QStringLiteral("<iframe id=f src=\"%1\"></iframe>");
    // Both bar files are rewritten so that each bar's page embeds a frame on the loopback server.
    f.write(QStringLiteral("data/html/search.htm"),
            barPage(frame.arg(f.page(QStringLiteral("/title?t=InSearch")))));
    f.write(QStringLiteral("data/html/email.htm"),
            barPage(frame.arg(f.page(QStringLiteral("/title?t=InMail")))));
    f.loadFinished = true;
    QVERIFY(f.openBlank());
    for (int bar : {BarSwitch::Search, BarSwitch::Mail})
        QVERIFY(f.show(bar));
    // Two /title requests: one for each bar's frame.
    QTRY_COMPARE_WITH_TIMEOUT(f.server.hits(QStringLiteral("/title")), 2, Timeout);
    // A frame sent elsewhere later loads there too.
    QWebEngineView *search = f.show(BarSwitch::Search);
    QVERIFY(search);
    // Pointing the existing frame at another address is also a frame navigation, and it must stay
    // in the frame.
    run(search, QStringLiteral("document.getElementById('f').src = '%1';")
                    .arg(f.page(QStringLiteral("/slow?ms=1&t=Later"))));
    QTRY_COMPARE_WITH_TIMEOUT(f.server.hits(QStringLiteral("/slow")), 1, Timeout);
    // A short wait gives any page opened after the request time to appear before the address
    // check.
    QTest::qWait(300);
    QCOMPARE(f.addresses(), QStringList{QStringLiteral("about:blank")});
    // The search view still shows its bar page rather than the frame's address.
    QCOMPARE(search->url().scheme(), QStringLiteral("velaro-bar"));
}

// The shipped pages offer their update only where an update server is configured.
void TestWebBars::shippedUpdateLinkFollowsTheServer_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("display");
    // With no server, the setting is left unwritten.
    QTest::newRow("no update server") << QString() << "none";
    QTest::newRow("an update server") << "https://update.example.org/velaro/" << "block";
}

void TestWebBars::shippedUpdateLinkFollowsTheServer()
{
    QFETCH(QString, server);
    QFETCH(QString, display);
    Fixture f(QStringLiteral("search"), QStringLiteral("mail"));
    for (const char *name : {"search.htm", "email.htm"}) {
        // The pages built into the resources under :/bars/ replace the test's own pages.
        QFile shipped(QStringLiteral(":/bars/") + QLatin1String(name));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        f.write(QStringLiteral("data/html/") + QLatin1String(name), shipped.readAll());
    }
    // Written before the bars are shown, so the shipped pages find it set when they load.
    if (!server.isEmpty())
        f.settings.WriteSetting(QStringLiteral("service"), QStringLiteral("UpdateServer"), server);
    f.loadFinished = true;
    for (int bar : {BarSwitch::Search, BarSwitch::Mail}) {
        f.bars->bars().viewbar(bar);
        auto *view = f.bars->explorer().panel(bar)->findChild<QWebEngineView *>();
        QVERIFY(view);
        // The shipped pages are not titled "bar", so show cannot be used. This waits instead for
        // the bar scheme, a finished load and any non-empty title.
        QVERIFY(QTest::qWaitFor([view] { return view->url().scheme() == QLatin1String("velaro-bar")
                                                && !view->page()->isLoading()
                                                && !view->title().isEmpty(); },
                                Timeout));
        // The computed display of the update element's parent tells whether the link is offered:
        // "none" hides it and "block" shows it.
        QCOMPARE(evaluate(view, QStringLiteral("getComputedStyle(document.getElementById("
                                               "'update').parentNode).display"))
                     .toString(),
                 display);
    }
}

int main(int argc, char **argv)
{
    // Called before QApplication is built, because Qt WebEngine needs custom URL schemes
    // registered before it starts.
    registerBarScheme();
    TestEnv env;
    QApplication app(argc, argv);
    TestWebBars test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbars.moc"
