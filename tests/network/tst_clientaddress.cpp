/*
 * Checks the client-address feature in two parts. The first part covers the pure functions of
 * AddressAnswer: parsing a two-line bracketed answer, choosing a local interface address, and
 * building the service URL from settings. The second part drives ClientAddressQuery against a
 * LoopbackServer. A query is sent only while the display is on, the refresh repeats it, a bad or
 * late answer falls back to the local address given by the constructor's function, and with no URL
 * no request is made. Each *_data slot supplies rows that the slot of the same name reads with
 * QFETCH.
 */
#include "network/clientaddress.h"
#include "network/downloadclient.h"

#include "loopbackserver.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTest>

using Flags = QNetworkInterface::InterfaceFlags;

class TestClientAddress : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void pickLocal_data();
    void pickLocal();
    void serviceAddress_data();
    void serviceAddress();
    void queryFollowsTheDisplay();
    void failedAnswerFallsBack_data();
    void failedAnswerFallsBack();
    void notConfiguredSendsNothing();
    void noNetworkInWords();
};

// Columns: the raw answer, whether it parses, and the expected address and location when it does.
void TestClientAddress::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("location");

    // Letters are upper-cased in both fields, so "fe80::1a" becomes "FE80::1A".
    QTest::newRow("bare LF, lower case is upper-cased")
        << QByteArray("[fe80::1a]\n[beijing]") << true << "FE80::1A" << "BEIJING";
    // Blanks around each line and empty lines are skipped; non-Latin text is kept as it is.
    QTest::newRow("CR LF, blanks, empty lines")
        << QByteArray("\r\n  [203.0.113.7]  \r\n\r\n[北京市]\r\n") << true << "203.0.113.7"
        << "北京市";
    // Only the first two non-empty lines count, so an unbracketed third line does no harm.
    QTest::newRow("lines after the answer are not read")
        << QByteArray("[1.2.3.4]\n[X]\nnot bracketed\n") << true << "1.2.3.4" << "X";
    // An empty location is accepted, whereas an empty address, two rows down, is not.
    QTest::newRow("an empty place is kept") << QByteArray("[1.2.3.4]\n[]\n") << true << "1.2.3.4"
                                            << "";
    QTest::newRow("first line not bracketed") << QByteArray("1.2.3.4\n[X]") << false << "" << "";
    QTest::newRow("second line not bracketed") << QByteArray("[1.2.3.4]\nX") << false << "" << "";
    QTest::newRow("only one line") << QByteArray("[1.2.3.4]\n") << false << "" << "";
    QTest::newRow("an empty address") << QByteArray("[]\n[X]") << false << "" << "";
    QTest::newRow("a lone bracket") << QByteArray("[\n]") << false << "" << "";
    // The brackets must enclose the whole line.
    QTest::newRow("an HTML page") << QByteArray("<html>[1.2.3.4]</html>") << false << "" << "";
    QTest::newRow("empty") << QByteArray() << false << "" << "";
    // The first two lines are valid, but 14 bytes plus 5000 newlines is over the size cap, so the
    // whole answer is refused.
    QTest::newRow("over 4 KiB") << QByteArray("[1.2.3.4]\n[X]\n" + QByteArray(5000, '\n'))
                                << false << "" << "";
}

void TestClientAddress::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    const auto answer = AddressAnswer::parse(bytes);
    QCOMPARE(answer.has_value(), valid);
    // The address and location columns are fetched only for rows that parse.
    if (!valid)
        return;
    QFETCH(QString, address);
    QFETCH(QString, location);
    QCOMPARE(answer->address, address);
    QCOMPARE(answer->location, location);
}

void TestClientAddress::pickLocal_data()
{
    QTest::addColumn<QList<AddressAnswer::Candidate>>("candidates");
    QTest::addColumn<QString>("expected");

    // `down` has IsUp without IsRunning, which stands for an interface that is up but not running.
    const Flags up = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    const Flags loop = up | QNetworkInterface::IsLoopBack;
    const Flags down = QNetworkInterface::IsUp;
    using C = AddressAnswer::Candidate;
    auto a = [](const char *text) { return QHostAddress(QString::fromLatin1(text)); };

    QTest::newRow("none") << QList<C>{} << "";
    QTest::newRow("loopback only") << QList<C>{{loop, a("127.0.0.1")}, {loop, a("::1")}} << "";
    // IPv4 wins over IPv6 whatever the order. Among candidates of the same family, the last one
    // wins.
    QTest::newRow("IPv4 before IPv6")
        << QList<C>{{up, a("2001:db8::5")}, {up, a("192.0.2.10")}} << "192.0.2.10";
    QTest::newRow("the last IPv4") << QList<C>{{up, a("192.0.2.10")}, {up, a("198.51.100.3")}}
                                   << "198.51.100.3";
    QTest::newRow("the last IPv4, IPv6 after it")
        << QList<C>{{up, a("10.0.0.1")}, {up, a("10.0.0.2")}, {up, a("2001:db8::5")}}
        << "10.0.0.2";
    QTest::newRow("the last IPv6 when there is no IPv4")
        << QList<C>{{up, a("2001:db8::5")}, {up, a("2001:db8::6")}} << "2001:db8::6";
    // Link-local addresses of both families are skipped, which leaves the one global IPv6 address.
    QTest::newRow("link-local skipped")
        << QList<C>{{up, a("169.254.3.4")}, {up, a("fe80::1")}, {up, a("2001:db8::5")}}
        << "2001:db8::5";
    QTest::newRow("not running skipped") << QList<C>{{down, a("192.0.2.10")}, {up, a("10.0.0.2")}}
                                         << "10.0.0.2";
    QTest::newRow("loopback address on another interface")
        << QList<C>{{up, a("127.0.1.1")}} << "";
}

void TestClientAddress::pickLocal()
{
    QFETCH(QList<AddressAnswer::Candidate>, candidates);
    QFETCH(QString, expected);
    QCOMPARE(AddressAnswer::pickLocal(candidates), expected);
}

void TestClientAddress::serviceAddress_data()
{
    // Columns: the stored value of [service] ClientAddressQuery, the maker's site, and the
    // expected URL.
    QTest::addColumn<QString>("stored"); // "<unset>": no key
    QTest::addColumn<QString>("makerSite");
    QTest::addColumn<QString>("expected");

    QTest::newRow("unset, no site") << "<unset>" << "" << "";
    // With no key, the fixed path is appended to the site's own path, including its "/v/" folder.
    QTest::newRow("unset, the site's path") << "<unset>" << "https://maker.example.org/v/"
                                            << "https://maker.example.org/v/cgi-bin/getclientip.asp";
    QTest::newRow("off") << "OFF" << "https://maker.example.org/" << "";
    // The stored address is trimmed of its blanks and otherwise kept whole, query included.
    QTest::newRow("a whole address") << " https://ip.example.org/where?fmt=2 "
                                     << "https://maker.example.org/"
                                     << "https://ip.example.org/where?fmt=2";
    // A scheme other than http or https gives an empty URL.
    QTest::newRow("not an address") << "ftp://ip.example.org/" << "https://maker.example.org/"
                                    << "";
}

void TestClientAddress::serviceAddress()
{
    QFETCH(QString, stored);
    QFETCH(QString, makerSite);
    QFETCH(QString, expected);
    // Each row gets a fresh settings file, so an unset row really has no key.
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    if (stored != QLatin1String("<unset>"))
        settings.WriteSetting(QStringLiteral("service"), QStringLiteral("ClientAddressQuery"),
                              stored);
    QCOMPARE(AddressAnswer::serviceAddress(settings, QUrl(makerSite)).toString(), expected);
}

void TestClientAddress::queryFollowsTheDisplay()
{
    LoopbackServer server;
    QVERIFY(server.listen());
    LoopbackServer::Response r;
    // The location is sent as markup to check that tags are upper-cased along with the text and
    // are not stripped.
    r.body = "[203.0.113.7]\n[<b>beijing</b>]\n";
    server.setRoute(QStringLiteral("/ip"), r);

    // The function passed as the second argument supplies the local address used whenever the
    // service gives no answer.
    ClientAddressQuery query(server.url(QStringLiteral("/ip")), [] { return QStringLiteral("192.0.2.9"); });
    QCOMPARE(query.ClientLocation(), QStringLiteral("未知的位置"));
    QCOMPARE(query.panelText(), QString());

    // Switching on asks at once, well before the 30 s refresh.
    query.setDisplayOn(true);
    QTRY_COMPARE(query.ClientAddress(), QStringLiteral("203.0.113.7"));
    QCOMPARE(query.ClientLocation(), QStringLiteral("<B>BEIJING</B>"));
    QCOMPARE(query.panelText(), QStringLiteral("203.0.113.7"));
    // panelToolTip takes a language index: 0 gives the English labels and 1 the Chinese ones.
    QCOMPARE(query.panelToolTip(0), QStringLiteral("Client IP:203.0.113.7  From:<B>BEIJING</B>"));
    QCOMPARE(query.panelToolTip(1), QStringLiteral("IP地址:203.0.113.7  来自:<B>BEIJING</B>"));

    // The refresh repeats the query.
    query.setRefreshInterval(300);
    QTRY_VERIFY(server.hits(QStringLiteral("/ip")) >= 2);

    // Off: the panel empties and no request follows.
    query.setDisplayOn(false);
    QCOMPARE(query.panelText(), QString());
    QCOMPARE(query.panelToolTip(1), QString());
    const int hits = server.hits(QStringLiteral("/ip"));
    // 700 ms is more than two 300 ms intervals, so an unchanged hit count shows the timer has
    // stopped.
    QTest::qWait(700);
    QCOMPARE(server.hits(QStringLiteral("/ip")), hits);
}

void TestClientAddress::failedAnswerFallsBack_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("delayMs");

    QTest::newRow("not bracketed") << 200 << QByteArray("203.0.113.7\n[X]") << 0;
    QTest::newRow("empty") << 200 << QByteArray() << 0;
    QTest::newRow("500") << 500 << QByteArray("[203.0.113.7]\n[X]") << 0;
    // The delay is longer than the client's limits set in the test, so this row fails as a
    // timeout.
    QTest::newRow("no answer in time") << 200 << QByteArray("[203.0.113.7]\n[X]") << 3000;
}

void TestClientAddress::failedAnswerFallsBack()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, delayMs);

    LoopbackServer server;
    QVERIFY(server.listen());
    LoopbackServer::Response good;
    good.body = "[203.0.113.7]\n[Beijing]\n";
    server.setRoute(QStringLiteral("/ip"), good);

    ClientAddressQuery query(server.url(QStringLiteral("/ip")), [] { return QStringLiteral("192.0.2.9"); });
    // Lowers the download client's limits so that the row delayed by 3000 ms fails before the 3000
    // ms wait below runs out.
    query.client().setLimits(500, 800);
    query.setDisplayOn(true);
    QTRY_COMPARE(query.ClientAddress(), QStringLiteral("203.0.113.7"));

    LoopbackServer::Response bad;
    bad.status = status;
    bad.body = body;
    bad.delayMs = delayMs;
    server.setRoute(QStringLiteral("/ip"), bad);
    // Asks again at once instead of waiting for the refresh.
    query.QueryClientAddress();
    QTRY_COMPARE_WITH_TIMEOUT(query.ClientAddress(), QStringLiteral("192.0.2.9"), 3000);
    // The place of the last good answer stays.
    QCOMPARE(query.ClientLocation(), QStringLiteral("BEIJING"));
}

void TestClientAddress::notConfiguredSendsNothing()
{
    // An empty URL means the feature is not configured.
    ClientAddressQuery query(QUrl(), [] { return QStringLiteral("192.0.2.9"); });
    QSignalSpy changed(&query, &ClientAddressQuery::changed);
    query.setDisplayOn(true);
    // The local address is in place at once, with no waiting, because no request is made.
    QCOMPARE(query.ClientAddress(), QStringLiteral("192.0.2.9"));
    QCOMPARE(query.panelText(), QStringLiteral("192.0.2.9"));
    QCOMPARE(query.ClientLocation(), QStringLiteral("未知的位置"));
    QVERIFY(!query.client().isRunning());
}

// With no address of its own and no service the panel says in words that there is no network.
void TestClientAddress::noNetworkInWords()
{
    ClientAddressQuery query(QUrl(), [] { return QString(); });
    // The local-address function returns an empty string, so there is nothing to fall back to.
    query.setDisplayOn(true);
    QCOMPARE(query.ClientAddress(), QString());
    // panelText also takes a language index, 0 for English and 1 for Chinese, and switching off
    // clears even this text.
    QCOMPARE(query.panelText(0), QStringLiteral("No network"));
    QCOMPARE(query.panelText(1), QStringLiteral("无网络连接"));
    query.setDisplayOn(false);
    QCOMPARE(query.panelText(1), QString());
}

// Creates a QCoreApplication, which gives the event loop that the QTRY waits and the network
// replies need.
QTEST_GUILESS_MAIN(TestClientAddress)
#include "tst_clientaddress.moc"
