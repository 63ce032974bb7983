// A connection chosen in the Internet options reaches the pages: the stored proxy is applied
// while the window loads, before the first page, and the engine sends the pages through it.

#include "base/language.h"
#include "base/actionregistry.h"
#include "base/actiontable.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "internet/internetoptionsfeature.h"
#include "loopbackserver.h"
#include "pages/pageset.h"
#include "testenv.h"

#include <QApplication>
#include <QNetworkProxy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

class TestInternetProxy : public QObject
{
    Q_OBJECT
private slots:
    void storedProxyCarriesThePages();
};

void TestInternetProxy::storedProxyCarriesThePages()
{
    // The loopback server stands in as the proxy: it answers /through and records each request it
    // gets.
    LoopbackServer proxy;
    proxy.setRoute(QStringLiteral("/through"), [](const LoopbackServer::Request &) {
        LoopbackServer::Response response;
        response.body = "<html><head><title>Through the proxy</title></head></html>";
        return response;
    });
    QVERIFY(proxy.listen());

    TestEnv env;
    SettingsStore settings(env.settingsFile());
    // A manual proxy pointing at the loopback port is stored before the feature exists.
    settings.setTexts({{QStringLiteral("ProxyMode"), QStringLiteral("2")},
                       {QStringLiteral("ProxyHost"), QStringLiteral("127.0.0.1")},
                       {QStringLiteral("ProxyPort"), QString::number(proxy.port())}});
    Language language(settings);
    FakeViewFactory factory;
    FakePrompter prompter;
    PageSet pages(settings, factory);
    QWebEngineProfile profile;
    ActionTable table;
    table.add(InternetOptionsFeature::rows());
    ActionRegistry actions(table);
    InternetOptionsFeature feature(InternetOptionsFeature::Inputs{
        settings, language, prompter, pages, &profile, [] {}, nullptr});
    feature.bind(actions);
    // load applies the stored proxy before any page is created, which the next line checks.
    feature.load();
    QCOMPARE(QNetworkProxy::applicationProxy().hostName(), QStringLiteral("127.0.0.1"));

    QWebEngineView view;
    auto *page = new QWebEnginePage(&profile, &view);
    view.setPage(page);
    view.resize(300, 200);
    view.show();
    // The request can be answered only through the proxy. The title comes from its /through route,
    // and the proxy's first request carries the page's host.
    view.load(QUrl(QStringLiteral("http://pages.example.com/through")));
    // The long timeout allows for the engine's start-up.
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("Through the proxy"), 30000);
    QCOMPARE(proxy.requests().first().header("Host"), QByteArray("pages.example.com"));
    // The page is detached from the view before it is deleted.
    view.setPage(nullptr);
    delete page;
}

int main(int argc, char **argv)
{
    // The test environment is set up before QApplication is built and lasts for the whole run.
    TestEnv env;
    QApplication app(argc, argv);
    TestInternetProxy test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_internetproxy.moc"
