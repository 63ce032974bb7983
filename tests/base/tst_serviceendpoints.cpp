/*
 * Tests ServiceEndpoints, which reads service addresses from the "service" section of a
 * SettingsStore, and its static homePage helper. An absent entry gives an empty QUrl, and so does
 * one that is not an address or uses a file: scheme. A base address gains a final slash, while the
 * keyword service is only trimmed. The maker's home page falls back to the start page whenever the
 * maker's site is unset. homePage turns an absent or blank setting into the start page and a bare
 * host into an http address.
 */
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QTest>

class TestServiceEndpoints : public QObject
{
    Q_OBJECT
private slots:
    void services_data();
    void services();
    void homePage_data();
    void homePage();
};

void TestServiceEndpoints::services_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected"); // empty: not configured

    // A null QString means nothing is written at all, which the test tells apart from an empty
    // string with isNull.
    QTest::newRow("absent: not configured") << "MakerSite" << QString() << "";
    QTest::newRow("loopback test server") << "MakerSite" << "http://127.0.0.1:8080/" << "http://127.0.0.1:8080/";
    QTest::newRow("a base gets its final slash") << "UpdateServer" << "http://127.0.0.1:8080/site" << "http://127.0.0.1:8080/site/";
    QTest::newRow("not an address: not configured") << "TranslateService" << "not a url" << "";
    QTest::newRow("another scheme: not configured") << "MakerSite" << "file:///etc/" << "";
    // The surrounding blanks are trimmed, but no slash is added, so the query stays at the end
    // where a keyword can follow it.
    QTest::newRow("the keyword service is kept whole")
        << "KeywordService" << " https://search.test/find?q= " << "https://search.test/find?q=";
    QTest::newRow("keyword service absent: not configured") << "KeywordService" << QString() << "";
}

void TestServiceEndpoints::services()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    if (!stored.isNull())
        settings.WriteSetting(QStringLiteral("service"), key, stored);
    const ServiceEndpoints endpoints(settings);
    // Any key not named in this chain, here UpdateServer, reads updateServer().
    const QUrl url = key == QLatin1String("MakerSite")          ? endpoints.makerSite()
                     : key == QLatin1String("KeywordService")   ? endpoints.keywordService()
                     : key == QLatin1String("TranslateService") ? endpoints.translateService()
                                                                : endpoints.updateServer();
    // An empty QUrl prints as "", which matches the empty expected text for entries that are not
    // configured.
    QCOMPARE(url.toString(), expected);
    // The maker's home page works without the maker's site: the start page stands in.
    QCOMPARE(endpoints.makerHomePage(), endpoints.makerSite().isEmpty()
                                            ? ServiceEndpoints::startPage()
                                            : endpoints.makerSite());
}

void TestServiceEndpoints::homePage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("absent: the start page") << QString() << "qrc:/start/index.html";
    // A value of blanks only counts as absent.
    QTest::newRow("blank: the start page") << "  " << "qrc:/start/index.html";
    QTest::newRow("an address of the user's") << "https://home.test/Start" << "https://home.test/Start";
    QTest::newRow("a host alone") << "home.test" << "http://home.test";
}

void TestServiceEndpoints::homePage()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    if (!stored.isNull())
        settings.setText(ServiceEndpoints::HomePage, stored);
    QCOMPARE(ServiceEndpoints::homePage(settings).toString(), expected);
}

QTEST_GUILESS_MAIN(TestServiceEndpoints)
#include "tst_serviceendpoints.moc"
