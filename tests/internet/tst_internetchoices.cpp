/*
 * Checks, without a window, the value rules behind the Internet options. ProxyChoice::parse turns
 * typed host and port text into a choice or a Problem. read and writes move a choice to and from
 * the settings store, and apply sets the proxy that Qt uses for the whole process.
 * HomePageChoice::toStore decides what a typed home page becomes in the store, and shown gives
 * what the field shows at the next opening. Every table row is run once through its test function,
 * which fetches its columns by name.
 */
#include "base/language.h"
#include "base/settingsstore.h"
#include "internet/internetchoices.h"
#include "testenv.h"

#include <QNetworkProxyFactory>
#include <QTest>

using Mode = ProxyChoice::Mode;
using Problem = ProxyChoice::Problem;
// Lets the Mode enum be a column type, so QTest::addColumn<Mode> and QFETCH can carry it through
// the data rows.
Q_DECLARE_METATYPE(Mode)

// -1: accepted; otherwise the Problem expected.
constexpr int Accepted = -1;

class TestInternetChoices : public QObject
{
    Q_OBJECT
private slots:
    void parseProxy_data();
    void parseProxy();
    void problemMessagesFollowTheLanguage();
    void storedChoiceRoundTrips_data();
    void storedChoiceRoundTrips();
    void applyMakesTheApplicationProxy_data();
    void applyMakesTheApplicationProxy();
    void homePageToStore_data();
    void homePageToStore();
};

void TestInternetChoices::parseProxy_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    // An int column, so one column holds either the Accepted sentinel or a Problem cast to int.
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("keptHost");
    QTest::addColumn<int>("keptPort");

    QTest::newRow("name and port") << Mode::Manual << "proxy.example.org" << "3128" << Accepted << "proxy.example.org" << 3128;
    // Both fields are trimmed and the host is lowercased: "  Proxy.Example.ORG " is kept as
    // "proxy.example.org" and " 8080 " as 8080.
    QTest::newRow("spaces and case") << Mode::Manual << "  Proxy.Example.ORG " << " 8080 " << Accepted << "proxy.example.org" << 8080;
    QTest::newRow("IPv4, lowest port") << Mode::Manual << "10.0.0.1" << "1" << Accepted << "10.0.0.1" << 1;
    // The brackets around an IPv6 address are dropped from the kept host.
    QTest::newRow("IPv6 in brackets, highest port") << Mode::Manual << "[::1]" << "65535" << Accepted << "::1" << 65535;
    QTest::newRow("leading zero") << Mode::Manual << "proxy" << "0080" << Accepted << "proxy" << 80;
    // Ports must lie from 1 to 65535, so 0 and 65536 are just outside.
    QTest::newRow("port 0") << Mode::Manual << "proxy" << "0" << int(Problem::BadPort) << "" << 0;
    QTest::newRow("port 65536") << Mode::Manual << "proxy" << "65536" << int(Problem::BadPort) << "" << 0;
    // A value far past the int range must still be refused and must not wrap around into the
    // allowed range.
    QTest::newRow("port huge") << Mode::Manual << "proxy" << "99999999999" << int(Problem::BadPort) << "" << 0;
    QTest::newRow("port negative") << Mode::Manual << "proxy" << "-80" << int(Problem::BadPort) << "" << 0;
    // A port with a leading sign is refused, even "+80".
    QTest::newRow("port signed") << Mode::Manual << "proxy" << "+80" << int(Problem::BadPort) << "" << 0;
    QTest::newRow("port with letters") << Mode::Manual << "proxy" << "80a" << int(Problem::BadPort) << "" << 0;
    // Only ASCII digits count as a port; digits from another script are refused.
    QTest::newRow("port in other digits") << Mode::Manual << "proxy" << "٨٠" << int(Problem::BadPort) << "" << 0;
    QTest::newRow("port empty") << Mode::Manual << "proxy" << " " << int(Problem::BadPort) << "" << 0;
    // A host that is blank after trimming is NoHost, not BadHost.
    QTest::newRow("host empty") << Mode::Manual << "  " << "80" << int(Problem::NoHost) << "" << 0;
    QTest::newRow("host with a space") << Mode::Manual << "my proxy" << "80" << int(Problem::BadHost) << "" << 0;
    // A colon, a space or a scheme in the host field is a BadHost, so the port can come only from
    // its own field.
    QTest::newRow("host with a port") << Mode::Manual << "proxy:80" << "80" << int(Problem::BadHost) << "" << 0;
    QTest::newRow("host with a scheme") << Mode::Manual << "http://proxy" << "80" << int(Problem::BadHost) << "" << 0;
    // The fields matter only for a manual proxy; sound ones are kept for a return to it.
    QTest::newRow("none ignores bad fields") << Mode::Direct << "my proxy" << "0" << Accepted << "" << 0;
    QTest::newRow("system keeps sound fields") << Mode::System << "proxy" << "3128" << Accepted << "proxy" << 3128;
}

void TestInternetChoices::parseProxy()
{
    QFETCH(Mode, mode);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(int, problem);
    QFETCH(QString, keptHost);
    QFETCH(int, keptPort);

    // parse gives back a std::variant that holds either a ProxyChoice or a Problem.
    const auto parsed = ProxyChoice::parse(mode, host, port);
    if (problem != Accepted) {
        QVERIFY(std::holds_alternative<Problem>(parsed));
        QCOMPARE(int(std::get<Problem>(parsed)), problem);
        return;
    }
    QVERIFY(std::holds_alternative<ProxyChoice>(parsed));
    const ProxyChoice choice = std::get<ProxyChoice>(parsed);
    QCOMPARE(choice.mode, mode);
    QCOMPARE(choice.host, keptHost);
    QCOMPARE(choice.port, keptPort);
    // Every accepted choice must also pass usable(), the check that apply relies on.
    QVERIFY(choice.usable());
}

void TestInternetChoices::problemMessagesFollowTheLanguage()
{
    // The empty second argument is the host text, which only a BadHost message quotes.
    const QString english = ProxyChoice::message(Problem::BadPort, {}, Language::English);
    const QString chinese = ProxyChoice::message(Problem::BadPort, {}, Language::Chinese);
    QVERIFY(english.contains(QLatin1String("1 to 65535")));
    QVERIFY(chinese.contains(QStringLiteral("1 到 65535")));
    // A language value the program does not know shows the Chinese text.
    QCOMPARE(ProxyChoice::message(Problem::BadPort, {}, 7), chinese);
    // The host is trimmed before it is quoted: " my proxy " shows as "my proxy" in quotes.
    QVERIFY(ProxyChoice::message(Problem::BadHost, QStringLiteral(" my proxy "), Language::English)
                .contains(QLatin1String("\"my proxy\"")));
    QVERIFY(!ProxyChoice::message(Problem::NoHost, {}, Language::English).isEmpty());
    QVERIFY(ProxyChoice::message(Problem::NoHost, {}, Language::English)
            != ProxyChoice::message(Problem::NoHost, {}, Language::Chinese));
}

void TestInternetChoices::storedChoiceRoundTrips_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("usable");

    // An empty store reads as System with empty fields, which is still usable.
    QTest::newRow("nothing stored") << "" << Mode::System << "" << 0 << true;
    QTest::newRow("manual") << "ProxyMode=2\nProxyHost=proxy\nProxyPort=3128\n" << Mode::Manual << "proxy" << 3128 << true;
    QTest::newRow("none") << "ProxyMode=1\n" << Mode::Direct << "" << 0 << true;
    // An unknown mode number falls back to System, yet the stored host is still read.
    QTest::newRow("unknown mode") << "ProxyMode=7\nProxyHost=proxy\n" << Mode::System << "proxy" << 0 << true;
    QTest::newRow("mode not a number") << "ProxyMode=manual\n" << Mode::System << "" << 0 << true;
    // read does no checking: port 70000 comes back as it was stored, and only usable() turns it
    // down.
    QTest::newRow("hand-edited port") << "ProxyMode=2\nProxyHost=proxy\nProxyPort=70000\n" << Mode::Manual << "proxy" << 70000 << false;
    QTest::newRow("hand-edited host") << "ProxyMode=2\nProxyHost=a b\nProxyPort=80\n" << Mode::Manual << "a b" << 80 << false;
}

void TestInternetChoices::storedChoiceRoundTrips()
{
    QFETCH(QString, ini);
    QFETCH(Mode, mode);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, usable);

    TestEnv env;
    // Keys are written under the [setting] group of the file that the store then opens.
    env.writeFile(QStringLiteral("config/velaro/velaro.ini"), "[setting]\n" + ini.toUtf8());
    SettingsStore settings(env.settingsFile());
    const ProxyChoice read = ProxyChoice::read(settings);
    QCOMPARE(read.mode, mode);
    QCOMPARE(read.host, host);
    QCOMPARE(read.port, port);
    QCOMPARE(read.usable(), usable);

    // What the store gets back reads as the same choice.
    TestEnv other;
    SettingsStore copy(other.settingsFile());
    // writes() gives the key and value pairs that setTexts stores. Even unusable hand-edited
    // values must read back the same.
    copy.setTexts(read.writes());
    const ProxyChoice again = ProxyChoice::read(copy);
    QCOMPARE(again.mode, read.mode);
    QCOMPARE(again.host, read.host);
    QCOMPARE(again.port, read.port);
}

void TestInternetChoices::applyMakesTheApplicationProxy_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("system");
    QTest::addColumn<int>("type");

    // An HTTP proxy comes from Manual and NoProxy from Direct. A usable System choice sets neither
    // and hands the job to the desktop settings.
    QTest::newRow("manual") << Mode::Manual << "proxy.example.org" << 3128 << false << int(QNetworkProxy::HttpProxy);
    QTest::newRow("none") << Mode::Direct << "" << 0 << false << int(QNetworkProxy::NoProxy);
    QTest::newRow("system") << Mode::System << "proxy.example.org" << 3128 << true << -1;
    // A Manual choice that fails usable() (port 70000) is applied as System.
    QTest::newRow("unusable manual: system") << Mode::Manual << "proxy" << 70000 << true << -1;
}

void TestInternetChoices::applyMakesTheApplicationProxy()
{
    QFETCH(Mode, mode);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, system);
    QFETCH(int, type);

    // Start from the opposite state, so that each row shows that it replaces what was there.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("earlier"), 1080));
    // For rows that expect the system flag off, it is first switched on. The System rows begin
    // with it in whatever state the earlier rows left.
    if (!system)
        QNetworkProxyFactory::setUseSystemConfiguration(true);

    ProxyChoice{mode, host, port}.apply();
    QCOMPARE(QNetworkProxyFactory::usesSystemConfiguration(), system);
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    if (system) {
        // What the desktop says, not the proxy set before.
        QCOMPARE(proxy, QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery()).constFirst());
        return;
    }
    QCOMPARE(int(proxy.type()), type);
    // Host and port only mean something for an HTTP proxy.
    if (proxy.type() == QNetworkProxy::HttpProxy) {
        QCOMPARE(proxy.hostName(), host);
        QCOMPARE(int(proxy.port()), port);
    }
}

void TestInternetChoices::homePageToStore_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown"); // the field at the next opening

    // The start page is what the field shows when nothing is stored; choosing it stores an empty
    // value.
    const QString start = QStringLiteral("qrc:/start/index.html");
    // A blank entry stores "" and so shows the start page again.
    QTest::newRow("empty: start page") << "  " << true << "" << start;
    QTest::newRow("start page") << start << true << "" << start;
    QTest::newRow("blank") << " about:blank " << true << "about:blank" << "about:blank";
    QTest::newRow("bare host") << "www.example.org" << true << "http://www.example.org" << "http://www.example.org";
    QTest::newRow("https with space") << "https://example.org/a b" << true << "https://example.org/a b" << "https://example.org/a b";
    // A host outside the IDN allow list is kept in its ASCII form, which cannot pass for another.
    QTest::newRow("Chinese host and path") << "https://例子.测试/首页" << true << "https://xn--fsqu00a.xn--0zwm56d/首页" << "https://xn--fsqu00a.xn--0zwm56d/首页";
    // An absolute local path becomes a file URL.
    QTest::newRow("local file") << "/srv/home.html" << true << "file:///srv/home.html" << "file:///srv/home.html";
    // Refused: script, about pages other than about:blank, http with no host, mail and data
    // addresses.
    QTest::newRow("script") << "javascript:alert(1)" << false << "" << "";
    QTest::newRow("other about page") << "about:config" << false << "" << "";
    QTest::newRow("no host") << "http://" << false << "" << "";
    QTest::newRow("mail address") << "mailto:a@example.org" << false << "" << "";
    QTest::newRow("data") << "data:text/html,hi" << false << "" << "";
}

void TestInternetChoices::homePageToStore()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    const std::optional<QString> value = HomePageChoice::toStore(typed);
    QCOMPARE(value.has_value(), accepted);
    if (!accepted) {
        // The refusal message quotes the typed text with its outer spaces trimmed.
        QVERIFY(HomePageChoice::badAddressMessage(typed, Language::English)
                    .contains(typed.trimmed()));
        return;
    }
    QCOMPARE(*value, stored);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    // The stored value is read back through shown(), as the dialog would fill its field.
    settings.setText(QStringLiteral("HomePage"), *value);
    QCOMPARE(HomePageChoice::shown(settings), shown);
}

QTEST_GUILESS_MAIN(TestInternetChoices)
#include "tst_internetchoices.moc"
