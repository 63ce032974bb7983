/*
 * Drives DownloadClient against a LoopbackServer whose routes control the status, body, delay
 * before answering, trickle and announced length. Each start is expected to end in exactly one
 * finished signal whose Result carries an error code and body, with isRunning false afterwards.
 * The table-driven download test covers status, size-cap and timing cases under the two limits set
 * through setLimits. The other tests cover a refused port, cancel and restart, redirects, and the
 * static isAllowed address rule, which start applies before anything is sent.
 */
#include "network/downloadclient.h"

#include "loopbackserver.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using Error = DownloadClient::Error;

// Each slot runs against its own server and client, so no test depends on another.
class TestDownloadClient : public QObject
{
    Q_OBJECT
private slots:
    void download_data();
    void download();
    void refusedConnectionAnswersQuickly();
    void cancelEndsAtOnce();
    void redirect_data();
    void redirect();
    void addressRule_data();
    void addressRule();
};

namespace {

// Longest wait allowed with no data arriving. The stalled row's 5000 ms delay goes well past it
// and must end in TimedOut.
constexpr int SilenceMs = 400;
// Limit on a whole request. The trickle row never stays silent for SilenceMs, so only this 1200 ms
// limit can stop it.
constexpr int RequestMs = 1200;

// Builds a text/plain response with the given status and body. Timing fields keep their defaults
// unless the caller sets them.
LoopbackServer::Response response(int status, const QByteArray &body)
{
    LoopbackServer::Response r;
    r.status = status;
    r.contentType = "text/plain";
    r.body = body;
    return r;
}

} // namespace

void TestDownloadClient::download_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("trickleMs");
    QTest::addColumn<qint64>("declaredLength");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QByteArray>("expectedBody");

    // Small body of 17 bytes, which the cut-short row uses to announce 117.
    const QByteArray small("[1.2.3.4]\n[HOME]\n");
    // 81920 bytes, large enough that a 300 ms trickle cannot deliver it within RequestMs.
    const QByteArray large(80 * 1024, 'x');
    // status, body, delay, trickle, declared length, cap, error, body
    QTest::newRow("200 gives the body") << 200 << small << 0 << 0 << qint64(-1) << qint64(4096)
                                        << int(Error::None) << small;
    QTest::newRow("404 is refused") << 404 << small << 0 << 0 << qint64(-1) << qint64(4096)
                                    << int(Error::HttpStatus) << QByteArray();
    // Only 200 is accepted; 204 is a success status too but still gives HttpStatus.
    QTest::newRow("204 is not 200") << 204 << QByteArray() << 0 << 0 << qint64(-1)
                                    << qint64(4096) << int(Error::HttpStatus) << QByteArray();
    QTest::newRow("empty 200 is an empty body") << 200 << QByteArray() << 0 << 0 << qint64(-1)
                                                << qint64(4096) << int(Error::None)
                                                << QByteArray();
    QTest::newRow("a stalled server times out") << 200 << small << 5000 << 0 << qint64(-1)
                                                << qint64(4096) << int(Error::TimedOut)
                                                << QByteArray();
    QTest::newRow("a trickle meets the whole-request limit")
        << 200 << large << 0 << 300 << qint64(-1) << qint64(1024 * 1024) << int(Error::TimedOut)
        << QByteArray();
    // The announced length is 100 bytes longer than what is sent, so the connection closes early
    // and the result is Network, not a short body.
    QTest::newRow("a body cut short is a network error")
        << 200 << small << 0 << 0 << qint64(small.size() + 100) << qint64(4096)
        << int(Error::Network) << QByteArray();
    // 5000 bytes against a 4096-byte cap. Failed rows all expect an empty body, never a partial
    // one.
    QTest::newRow("a body over the cap") << 200 << QByteArray(5000, 'y') << 0 << 0 << qint64(-1)
                                         << qint64(4096) << int(Error::TooLarge) << QByteArray();
    // The cap is inclusive: exactly 4096 bytes are accepted.
    QTest::newRow("exactly the cap is taken") << 200 << QByteArray(4096, 'y') << 0 << 0
                                              << qint64(-1) << qint64(4096) << int(Error::None)
                                              << QByteArray(4096, 'y');
    // A declared 10 MiB length is refused from the headers alone, although only 100 bytes would
    // have followed.
    QTest::newRow("an announced size over the cap")
        << 200 << QByteArray(100, 'z') << 0 << 0 << qint64(10 * 1024 * 1024) << qint64(4096)
        << int(Error::TooLarge) << QByteArray();
}

void TestDownloadClient::download()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, delayMs);
    QFETCH(int, trickleMs);
    QFETCH(qint64, declaredLength);
    QFETCH(qint64, cap);
    QFETCH(int, expected);
    QFETCH(QByteArray, expectedBody);

    LoopbackServer server;
    QVERIFY(server.listen());
    LoopbackServer::Response r = response(status, body);
    r.delayMs = delayMs;
    r.trickleMs = trickleMs;
    r.declaredLength = declaredLength;
    server.setRoute(QStringLiteral("/file"), r);

    DownloadClient client;
    client.setLimits(SilenceMs, RequestMs);
    QSignalSpy finished(&client, &DownloadClient::finished);
    QElapsedTimer clock;
    clock.start();
    client.start(server.url(QStringLiteral("/file")), cap);
    // The request is already running when start returns.
    QVERIFY(client.isRunning());
    QVERIFY(finished.wait(RequestMs + 3000));
    // Bound of RequestMs + 1000 = 2200 ms. The stalled row's 5000 ms delay would exceed it if the
    // limits were not enforced.
    QVERIFY2(clock.elapsed() < RequestMs + 1000, "the limits bound every request");
    QCOMPARE(finished.size(), 1);
    // The Result travels as the signal's first argument, wrapped in a QVariant.
    const auto result = finished.first().first().value<DownloadClient::Result>();
    QCOMPARE(int(result.error), expected);
    QCOMPARE(result.body, expectedBody);
    QVERIFY(!client.isRunning());
    // Nothing more arrives after the result.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
}

void TestDownloadClient::refusedConnectionAnswersQuickly()
{
    // Listening and then closing yields a local port that is very likely to have no listener.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    DownloadClient client;
    QSignalSpy finished(&client, &DownloadClient::finished);
    QElapsedTimer clock;
    clock.start();
    client.start(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)), 4096);
    QVERIFY(finished.wait(3000));
    // A refused connection must be reported as Network within a second, not left to run into a
    // timeout.
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(finished.first().first().value<DownloadClient::Result>().error, Error::Network);
}

void TestDownloadClient::cancelEndsAtOnce()
{
    LoopbackServer server;
    QVERIFY(server.listen());
    LoopbackServer::Response slow = response(200, "late");
    // 3000 ms keeps the request open long enough to cancel it mid-flight.
    slow.delayMs = 3000;
    server.setRoute(QStringLiteral("/slow"), slow);

    DownloadClient client;
    QSignalSpy finished(&client, &DownloadClient::finished);
    client.start(server.url(QStringLiteral("/slow")), 4096);
    // Waiting until the server has seen the request ensures cancel hits a request that is really
    // in progress.
    QTRY_COMPARE(server.hits(QStringLiteral("/slow")), 1);
    client.cancel();
    QVERIFY(!client.isRunning());
    // cancel reports synchronously: finished has fired before cancel returns.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<DownloadClient::Result>().error, Error::Cancelled);
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);

    // A new start ends the one running, which reports Cancelled first.
    finished.clear();
    client.start(server.url(QStringLiteral("/slow")), 4096);
    // The second start ends the first, which reports Cancelled first. The /missing path has no
    // route, so the second result is expected to be a non-200 HttpStatus.
    client.start(server.url(QStringLiteral("/missing")), 4096);
    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.first().first().value<DownloadClient::Result>().error, Error::Cancelled);
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(finished.at(1).first().value<DownloadClient::Result>().error, Error::HttpStatus);
}

void TestDownloadClient::redirect_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("expected");

    // Following a redirect goes through the same address rule as start, so a plain-http target on
    // another host gives NotAllowed.
    QTest::newRow("to plain http elsewhere is refused") << "http://update.example.org/x"
                                                        << int(Error::NotAllowed);
    QTest::newRow("to loopback is followed") << "/file" << int(Error::None);
}

void TestDownloadClient::redirect()
{
    QFETCH(QString, location);
    QFETCH(int, expected);

    LoopbackServer server;
    QVERIFY(server.listen());
    server.setRoute(QStringLiteral("/file"), response(200, "ok"));
    LoopbackServer::Response moved = response(302, {});
    // A relative location is turned into an absolute URL on this loopback server before it is
    // placed in the Location header.
    const QString target = location.startsWith(QLatin1Char('/'))
                               ? server.url(location).toString()
                               : location;
    moved.headers.append({"Location", target.toUtf8()});
    server.setRoute(QStringLiteral("/moved"), moved);

    DownloadClient client;
    QSignalSpy finished(&client, &DownloadClient::finished);
    client.start(server.url(QStringLiteral("/moved")), 4096);
    QVERIFY(finished.wait(3000));
    QCOMPARE(int(finished.first().first().value<DownloadClient::Result>().error), expected);
}

void TestDownloadClient::addressRule_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("https anywhere") << "https://update.example.org/a" << true;
    QTest::newRow("http to another host") << "http://update.example.org/a" << false;
    QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080/a" << true;
    QTest::newRow("http to 127.1.2.3") << "http://127.1.2.3/a" << true;
    QTest::newRow("http to ::1") << "http://[::1]:8080/a" << true;
    QTest::newRow("http to localhost") << "http://LocalHost/a" << true;
    QTest::newRow("http to a host named like loopback") << "http://127.0.0.1.example.org/" << false;
    QTest::newRow("ftp") << "ftp://127.0.0.1/a" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("no host") << "https:///a" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDownloadClient::addressRule()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(DownloadClient::isAllowed(QUrl(url)), allowed);
    // Allowed addresses stop here, since starting them would need a real server.
    if (allowed)
        return;
    // A refused address is answered before start returns, and nothing is sent.
    DownloadClient client;
    QSignalSpy finished(&client, &DownloadClient::finished);
    client.start(QUrl(url), 4096);
    // finished is counted without waiting, which proves the refusal was emitted inside start.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<DownloadClient::Result>().error, Error::NotAllowed);
    QVERIFY(!client.isRunning());
}

QTEST_GUILESS_MAIN(TestDownloadClient)
#include "tst_downloadclient.moc"
