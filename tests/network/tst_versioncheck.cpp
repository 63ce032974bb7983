/*
 * Tests the version check: the parser of the version file, the texts built from a version, and the
 * checker that fetches the file from a site and reports an outcome. The checker tests serve a
 * route from a local loopback server and build a checker on that site URL. Each of them calls
 * check() and reads the outcome from the first argument of the first finished signal. The
 * transport tests point the checker at a refused local port or at a plain-http remote host, and
 * they choose the language of the cause through a callable.
 */
#include "network/downloadclient.h"
#include "network/versioncheck.h"

#include "loopbackserver.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using VersionFile::Version;

class TestVersionCheck : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void texts();
    void check_data();
    void check();
    void noSiteFailsWithoutRequest();
    void transportFailuresNameTheirCause_data();
    void transportFailuresNameTheirCause();
};

void TestVersionCheck::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");

    QTest::newRow("plain") << QByteArray("[VERINFO]\nMAJOR=1\nMINOR=2\nREVISION=4\n") << true << 1
                           << 2 << 4;
    // The header and the keys match in any case, and spaces around each line and empty lines are
    // skipped.
    QTest::newRow("lower case, CR LF, blanks and empty lines")
        << QByteArray("\r\n  [VerInfo] \r\n\r\nmajor=2\r\n minor=0 \r\nRevision=11\r\n") << true
        << 2 << 0 << 11;
    // A lone CR also ends a line, and the last line needs no line end.
    QTest::newRow("CR only") << QByteArray("[VERINFO]\rMAJOR=3\rMINOR=1\rREVISION=0") << true
                             << 3 << 1 << 0;
    // Reading stops after REVISION, so a later byte that is not text does not make the file
    // invalid.
    QTest::newRow("later lines are not read")
        << QByteArray("[VERINFO]\nMAJOR=1\nMINOR=2\nREVISION=3\ngarbage\xff\n") << true << 1 << 2
        << 3;
    // Nine digits is the longest number taken: 999999999 parses, while the ten digits of
    // 1000000000 are rejected.
    QTest::newRow("nine digits") << QByteArray("[VERINFO]\nMAJOR=999999999\nMINOR=0\nREVISION=0")
                                 << true << 999999999 << 0 << 0;
    QTest::newRow("ten digits") << QByteArray("[VERINFO]\nMAJOR=1000000000\nMINOR=0\nREVISION=0")
                                << false << 0 << 0 << 0;
    QTest::newRow("a sign") << QByteArray("[VERINFO]\nMAJOR=-1\nMINOR=0\nREVISION=0") << false
                            << 0 << 0 << 0;
    QTest::newRow("an empty number") << QByteArray("[VERINFO]\nMAJOR=\nMINOR=0\nREVISION=0")
                                     << false << 0 << 0 << 0;
    // The three keys must come in the order MAJOR, MINOR, REVISION.
    QTest::newRow("lines out of order") << QByteArray("[VERINFO]\nMINOR=2\nMAJOR=1\nREVISION=3")
                                        << false << 0 << 0 << 0;
    QTest::newRow("no header") << QByteArray("MAJOR=1\nMINOR=2\nREVISION=3\n") << false << 0 << 0
                               << 0;
    QTest::newRow("revision missing") << QByteArray("[VERINFO]\nMAJOR=1\nMINOR=2\n") << false << 0
                                      << 0 << 0;
    QTest::newRow("an HTML page") << QByteArray("<html><body>Not found</body></html>") << false
                                  << 0 << 0 << 0;
    QTest::newRow("empty") << QByteArray() << false << 0 << 0 << 0;
    // The size limit applies to the whole body: the same valid lines followed by 70000 spaces
    // exceed 64 KiB (65536 bytes) and fail.
    QTest::newRow("over 64 KiB")
        << QByteArray("[VERINFO]\nMAJOR=1\nMINOR=2\nREVISION=3\n" + QByteArray(70000, ' '))
        << false << 0 << 0 << 0;
}

void TestVersionCheck::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    const auto version = VersionFile::parse(bytes);
    QCOMPARE(version.has_value(), valid);
    // Rows that must fail carry zeros that are never fetched.
    if (!valid)
        return;
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QCOMPARE(*version, (Version{major, minor, revision}));
}

void TestVersionCheck::texts()
{
    // The running version reads as V1.23 and {1, 2, 10} as V1.210: the minor and revision digits
    // are joined after the dot with no separator.
    QCOMPARE(VersionFile::currentText(VersionFile::running()),
             QStringLiteral("您所用的 Velaro V1.23版 已经是最新版本"));
    QCOMPARE(VersionFile::newerText({1, 2, 10}), QStringLiteral("发现新版本的 Velaro V1.210版"));
    QCOMPARE(VersionFile::checkingText(), QStringLiteral("正在检查 Velaro 的最新版本..."));
    // The product page is the site's path with readsoft.asp and a query appended; an empty site
    // gives an empty URL.
    QCOMPARE(VersionFile::productPage(QUrl(QStringLiteral("https://maker.example.org/v")))
                 .toString(),
             QStringLiteral("https://maker.example.org/v/readsoft.asp?softid=35"));
    QVERIFY(VersionFile::productPage(QUrl()).isEmpty());
}

void TestVersionCheck::check_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("newer");

    // Rows that are not newer expect the same current-version text that the texts test checks.
    const QString current = VersionFile::currentText(VersionFile::running());
    QTest::newRow("larger revision") << 200 << QByteArray("[VERINFO]\nMAJOR=1\nMINOR=2\nREVISION=4")
                                     << "发现新版本的 Velaro V1.24版" << true;
    // Versions compare major first: 2.0.0 is newer than the running 1.2.3 although its minor is
    // smaller, and 1.1.9 is older although its revision is larger.
    QTest::newRow("larger major, smaller minor")
        << 200 << QByteArray("[VERINFO]\nMAJOR=2\nMINOR=0\nREVISION=0")
        << "发现新版本的 Velaro V2.00版" << true;
    QTest::newRow("the same") << 200 << QByteArray("[VERINFO]\nMAJOR=1\nMINOR=2\nREVISION=3")
                              << current << false;
    QTest::newRow("older, larger revision")
        << 200 << QByteArray("[VERINFO]\nMAJOR=1\nMINOR=1\nREVISION=9") << current << false;
    // Each failure names its cause under the failure line; an empty answer came from a server
    // that is reachable, so it never asks to dial up.
    QTest::newRow("a broken file") << 200 << QByteArray("[VERINFO]\nMAJOR=x")
                                   << "无法下载版本信息\n服务器上的版本文件格式不正确。" << false;
    QTest::newRow("empty") << 200 << QByteArray()
                           << "无法下载版本信息\n升级服务器返回了空文件，请稍后重试。" << false;
    // The status is judged before the body: a 404 fails even though its body holds a valid, newer
    // version.
    QTest::newRow("404") << 404 << QByteArray("[VERINFO]\nMAJOR=9\nMINOR=0\nREVISION=0")
                         << "无法下载版本信息\n升级服务器返回错误 404。" << false;
}

void TestVersionCheck::check()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(bool, newer);

    LoopbackServer server;
    QVERIFY(server.listen());
    LoopbackServer::Response r;
    r.status = status;
    r.body = body;
    // The checker appends update/vlro/VerInfo.ini to the site URL, so the route is served under
    // /site/.
    server.setRoute(QStringLiteral("/site/update/vlro/VerInfo.ini"), r);

    VersionChecker checker(server.url(QStringLiteral("/site/")));
    QSignalSpy finished(&checker, &VersionChecker::finished);
    checker.check();
    // The outcome arrives asynchronously; the wait gives up after five seconds and fails the row.
    QVERIFY(finished.wait(5000));
    const auto outcome = finished.first().first().value<VersionChecker::Outcome>();
    QCOMPARE(outcome.text, text);
    QCOMPARE(outcome.newer, newer);
}

void TestVersionCheck::noSiteFailsWithoutRequest()
{
    // With an empty site the checker emits finished during check() itself, so the count is 1 at
    // once and the download client never starts.
    VersionChecker checker{QUrl()};
    QSignalSpy finished(&checker, &VersionChecker::finished);
    checker.check();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<VersionChecker::Outcome>().text,
             QStringLiteral("无法下载版本信息\n没有设置软件网站（[service] MakerSite）。"));
    QVERIFY(!checker.client().isRunning());
}

void TestVersionCheck::transportFailuresNameTheirCause_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");

    // A port nothing listens on: the connection is refused.
    QTcpServer probe;
    // Listening on a free local port and closing it at once leaves a port number to build the
    // closed URL from.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const QString closed = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
    probe.close();
    // Plain http is refused for any host but the local one, and the cause says so.
    QTest::newRow("plain http to another host")
        << "http://update.example.org/" << 1
        << "无法下载版本信息\n升级服务器的地址必须以 https:// 开头（http 只用于本机）。";
    // With language 0 the cause is in English, while the failure line above it stays Chinese.
    QTest::newRow("network down, English")
        << closed << 0
        << "无法下载版本信息\nThe network is down or the update server cannot be reached.";
}

void TestVersionCheck::transportFailuresNameTheirCause()
{
    QFETCH(QString, site);
    QFETCH(int, language);
    QFETCH(QString, text);
    VersionChecker checker{QUrl(site)};
    // The checker reads the language through a callable, here one that returns the row's fixed
    // value.
    checker.setLanguage([language] { return language; });
    QSignalSpy finished(&checker, &VersionChecker::finished);
    checker.check();
    // QTRY_COMPARE keeps the event loop running, since the refused connection may be reported only
    // later.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<VersionChecker::Outcome>().text, text);
}

QTEST_GUILESS_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
