#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QTest>

class TestServiceEndpoints : public QObject
{
    Q_OBJECT
private slots:
    void makerSite_data();
    void makerSite();
    void everyServiceHasADefault();
};

void TestServiceEndpoints::makerSite_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("absent gives the built-in default") << QString() << "https://www.brightfield.example/";
    QTest::newRow("loopback test server") << "http://127.0.0.1:8080/" << "http://127.0.0.1:8080/";
    QTest::newRow("missing final slash is added") << "http://127.0.0.1:8080/site" << "http://127.0.0.1:8080/site/";
    QTest::newRow("not an address falls back") << "not a url" << "https://www.brightfield.example/";
    QTest::newRow("other scheme falls back") << "file:///etc/" << "https://www.brightfield.example/";
}

void TestServiceEndpoints::makerSite()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    if (!stored.isNull())
        settings.WriteSetting(QStringLiteral("service"), QStringLiteral("MakerSite"), stored);
    const ServiceEndpoints endpoints(settings);
    QCOMPARE(endpoints.makerSite().toString(), expected);
    QCOMPARE(endpoints.makerHomePage(), endpoints.makerSite());
}

void TestServiceEndpoints::everyServiceHasADefault()
{
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    const ServiceEndpoints endpoints(settings);
    for (const QUrl &url : {endpoints.keywordService(), endpoints.translateService(),
                            endpoints.updateServer()}) {
        QVERIFY(url.host().endsWith(QLatin1String(".example")));
        QVERIFY(url.path().endsWith(QLatin1Char('/')));
    }
}

QTEST_GUILESS_MAIN(TestServiceEndpoints)
#include "tst_serviceendpoints.moc"
