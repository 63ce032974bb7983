/*
 * Checks the update of bar pages, which are HTML components framed by a marker line. The pure
 * functions are tested first: the isComponent size and marker rule, downloadUrl, parseKeys and
 * failureMessage. ComponentUpdater is then driven against a LoopbackServer that serves each page
 * and its detached .sig file, with signatures made by TestSigner's fixed-seed Ed25519 keys. The
 * updater is given the application path, a function telling whether dial-up is connected, and
 * trusted keys. start() fetches the chosen pages in order, each followed by its signature, emits
 * installed for each page written, and ends with exactly one succeeded or failed. Further slots
 * cover the sign-component script, cancel, and restoring the shipped pages.
 */
#include "network/componentupdate.h"

#include "loopbackserver.h"
#include "testenv.h"
#include "testsigner.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>

using Page = BarPages::Page;

namespace {

// A component of `lines` lines, the marker first and last, joined by `eol`.
QByteArray component(int lines, const QByteArray &eol = "\n", bool finalEol = true)
{
    const QByteArray marker(BarPages::ComponentMarker);
    QByteArrayList all{marker};
    for (int i = 2; i < lines; ++i)
        all.append("<p>line " + QByteArray::number(i) + "</p>");
    all.append(marker);
    QByteArray bytes = all.join(eol);
    if (finalEol)
        bytes += eol;
    return bytes;
}

// "<missing>" tells an absent file apart from an empty one in comparisons.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A TLS server on 127.0.0.1 with a self-signed certificate made for the test, which the client
// must refuse.
class SelfSignedServer final : public QTcpServer
{
public:
    bool start(const QString &folder)
    {
        const QString key = folder + QStringLiteral("tls.key");
        const QString cert = folder + QStringLiteral("tls.crt");
        QProcess req;
        req.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-keyout"), key,
                   QStringLiteral("-out"), cert});
        // The exit code means something only once the process has finished, and 20 s are allowed
        // for that.
        if (!req.waitForFinished(20000) || req.exitCode() != 0)
            return false;
        QFile keyFile(key);
        QFile certFile(cert);
        if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
            return false;
        // QSsl::Ec must match the key type that -newkey ec produced.
        m_key = QSslKey(keyFile.readAll(), QSsl::Ec);
        m_cert = QSslCertificate(certFile.readAll());
        return !m_key.isNull() && !m_cert.isNull() && listen(QHostAddress::LocalHost);
    }

protected:
    // Each socket is parented to the server, so it is freed with the server, and only the
    // server-side handshake is started. The client's refusal of the certificate is what the test
    // observes.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_cert);
        socket->setPrivateKey(m_key);
        socket->startServerEncryption();
    }

private:
    QSslKey m_key;
    QSslCertificate m_cert;
};

} // namespace

class TestComponentUpdate : public QObject
{
    Q_OBJECT
private slots:
    void componentTest_data();
    void componentTest();
    void downloadUrl_data();
    void downloadUrl();
    void batch_data();
    void batch();
    void keys_data();
    void keys();
    void signatures_data();
    void signatures();
    void failuresNameTheirCause_data();
    void failuresNameTheirCause();
    void signScript();
    void cancelWritesNothing();
    void restoreShipped();
};

void TestComponentUpdate::componentTest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");

    // Expected rule: at least 101 lines, the marker alone on the first and last line apart from
    // blanks, and a size cap.
    const QByteArray marker(BarPages::ComponentMarker);
    QTest::newRow("101 lines, LF") << component(101) << true;
    QTest::newRow("101 lines, CR LF, final line end") << component(101, "\r\n") << true;
    QTest::newRow("101 lines, CR") << component(101, "\r") << true;
    QTest::newRow("101 lines, no final line end") << component(101, "\n", false) << true;
    QTest::newRow("100 lines is too few") << component(100) << false;
    // A CR LF pair counts as one line end, so 100 lines stay 100 and remain too few.
    QTest::newRow("100 lines, CR LF, is not doubled") << component(100, "\r\n") << false;
    QTest::newRow("marker with blanks around")
        << QByteArray("  " + marker + "\t\n" + component(101).mid(marker.size() + 1)) << true;
    QTest::newRow("last line not the marker") << QByteArray(component(101) + "tail\n") << false;
    QTest::newRow("first line not the marker") << QByteArray("<html>\n" + component(101))
                                               << false;
    // Adding "\n" after the final line end makes an empty last line, which is not the marker.
    QTest::newRow("a blank last line") << QByteArray(component(101) + "\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // MaxComponentBytes of filler pushes the total over the cap even though the framing is
    // correct.
    QTest::newRow("over the cap")
        << QByteArray(marker + "\n" + QByteArray(ComponentUpdate::MaxComponentBytes, 'x')
                      + "\n" + component(101))
        << false;
}

void TestComponentUpdate::componentTest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QCOMPARE(ComponentUpdate::isComponent(bytes), accepted);
}

void TestComponentUpdate::downloadUrl_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expected");

    // Expected: "update/vlro/<page>" is appended to the server's path, with a slash added when it
    // is missing.
    QTest::newRow("server with a slash") << "https://up.example.org/velaro/"
                                         << "https://up.example.org/velaro/update/vlro/search.htm";
    QTest::newRow("server without one") << "https://up.example.org/velaro"
                                        << "https://up.example.org/velaro/update/vlro/search.htm";
    QTest::newRow("bare host") << "https://up.example.org"
                               << "https://up.example.org/update/vlro/search.htm";
    // The query and fragment of the server address are dropped.
    QTest::newRow("a query is dropped") << "https://up.example.org/?a=1#b"
                                        << "https://up.example.org/update/vlro/search.htm";
}

void TestComponentUpdate::downloadUrl()
{
    QFETCH(QString, server);
    QFETCH(QString, expected);
    QCOMPARE(ComponentUpdate::downloadUrl(QUrl(server), QStringLiteral("search.htm")).toString(),
             expected);
}

void TestComponentUpdate::batch_data()
{
    QTest::addColumn<QList<Page>>("pages");
    QTest::addColumn<int>("searchStatus");
    QTest::addColumn<QByteArray>("searchBody");
    QTest::addColumn<int>("mailStatus");
    QTest::addColumn<QByteArray>("mailBody");
    QTest::addColumn<bool>("dialConnected");
    // An empty message means success; `requested` lists the page paths in the order the server saw
    // them.
    QTest::addColumn<QString>("message");        // empty: success
    QTest::addColumn<QStringList>("requested");  // paths, in order
    QTest::addColumn<QList<Page>>("installed");

    using ComponentUpdate::Failure;
    const QByteArray good = component(120);
    const QByteArray goodMail = component(130);
    const QString a = ComponentUpdate::failureMessage(Failure::NotComponent);
    const QString search = QStringLiteral("/update/vlro/search.htm");
    const QString mail = QStringLiteral("/update/vlro/email.htm");
    // Mail is listed first, and the expected request order follows the order of the list.
    const QList<Page> both{Page::Mail, Page::Search};

    QTest::newRow("both installed") << both << 200 << good << 200 << goodMail << false << QString()
                                    << QStringList{mail, search} << both;
    QTest::newRow("only search chosen") << QList<Page>{Page::Search} << 200 << good << 200
                                        << goodMail << false << QString() << QStringList{search}
                                        << QList<Page>{Page::Search};
    // component(50) is too short, so the first page fails the component check, the second page is
    // never requested and nothing is installed.
    QTest::newRow("a bad first page stops the batch")
        << both << 200 << good << 200 << component(50) << false << a << QStringList{mail}
        << QList<Page>{};
    // Mail is already installed when Search gets 404; the failure message is built from that
    // status, and Mail stays installed.
    QTest::newRow("a failure after one installed keeps that one")
        << both << 404 << good << 200 << goodMail << false
        << ComponentUpdate::failureMessage(Failure::HttpStatus, 1, 404)
        << QStringList{mail, search} << QList<Page>{Page::Mail};
    // An empty answer asks to dial up only on a machine that is not online.
    QTest::newRow("empty, offline")
        << QList<Page>{Page::Search} << 200 << QByteArray() << 200 << goodMail << false
        << QStringLiteral("下载更新升级文件失败！\n网络不通，请先拨号然后重试。")
        << QStringList{search} << QList<Page>{};
    // The same empty answer on a connected machine gets the empty-file message instead of the
    // request to dial up.
    QTest::newRow("empty, online")
        << QList<Page>{Page::Search} << 200 << QByteArray() << 200 << goodMail << true
        << QStringLiteral("下载更新升级文件失败！\n升级服务器返回了空文件，请稍后重试。")
        << QStringList{search} << QList<Page>{};
}

void TestComponentUpdate::batch()
{
    QFETCH(QList<Page>, pages);
    QFETCH(int, searchStatus);
    QFETCH(QByteArray, searchBody);
    QFETCH(int, mailStatus);
    QFETCH(QByteArray, mailBody);
    QFETCH(bool, dialConnected);
    QFETCH(QString, message);
    QFETCH(QStringList, requested);
    QFETCH(QList<Page>, installed);

    TestEnv env;
    const QString appPath = env.appPath();
    env.writeFile(QStringLiteral("app/data/html/search.htm"), "old search\n");
    env.writeFile(QStringLiteral("app/data/html/email.htm"), "old mail\n");

    LoopbackServer server;
    QVERIFY(server.listen());
    LoopbackServer::Response r;
    r.status = searchStatus;
    r.body = searchBody;
    server.setRoute(QStringLiteral("/update/vlro/search.htm"), r);
    r.status = mailStatus;
    r.body = mailBody;
    server.setRoute(QStringLiteral("/update/vlro/email.htm"), r);
    // Every body, good or bad, is signed, and the .sig routes always answer 200, so each failure
    // here comes from the page itself.
    const TestSigner signer('k');
    r.status = 200;
    r.body = signer.sign(searchBody);
    server.setRoute(QStringLiteral("/update/vlro/search.htm.sig"), r);
    r.body = signer.sign(mailBody);
    server.setRoute(QStringLiteral("/update/vlro/email.htm.sig"), r);

    // The lambda captures the row's dial state for the empty-answer message.
    ComponentUpdater updater(appPath, [dialConnected] { return dialConnected; });
    updater.setKeys({signer.publicKey()});
    QSignalSpy succeeded(&updater, &ComponentUpdater::succeeded);
    QSignalSpy failed(&updater, &ComponentUpdater::failed);
    QSignalSpy installedSpy(&updater, &ComponentUpdater::installed);
    updater.start(server.url(QStringLiteral("/")), pages);
    // Waits until exactly one final signal has been sent.
    QTRY_COMPARE(succeeded.size() + failed.size(), 1);

    if (message.isEmpty()) {
        QCOMPARE(succeeded.size(), 1);
    } else {
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), message);
    }
    QStringList paths;
    // Signature fetches are left out, so only the order of the page requests is compared.
    for (const auto &request : server.requests()) {
        if (!request.path().endsWith(QLatin1String(".sig")))
            paths.append(request.path());
    }
    QCOMPARE(paths, requested);
    QList<Page> reloaded;
    for (const auto &signal : installedSpy)
        reloaded.append(signal.first().value<Page>());
    QCOMPARE(reloaded, installed);

    // A page not installed keeps its bytes.
    const QString searchFile = BarPages::path(appPath, Page::Search);
    const QString mailFile = BarPages::path(appPath, Page::Mail);
    QCOMPARE(readAll(searchFile),
             installed.contains(Page::Search) ? searchBody : QByteArray("old search\n"));
    QCOMPARE(readAll(mailFile),
             installed.contains(Page::Mail) ? mailBody : QByteArray("old mail\n"));
    // The updater has stopped once its final signal has been sent.
    QVERIFY(!updater.isRunning());
}

void TestComponentUpdate::keys_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("count");

    // Seeds 'a' and 'b' give two distinct valid keys.
    const QString a = TestSigner('a').publicKeyText();
    const QString b = TestSigner('b').publicKeyText();
    QTest::newRow("none") << QString() << 0;
    QTest::newRow("one") << a << 1;
    QTest::newRow("comma") << a + "," + b << 2;
    // Commas and whitespace both separate keys, alone or mixed.
    QTest::newRow("comma and spaces") << " " + a + " ,\t" + b + " " << 2;
    QTest::newRow("spaces only") << a + "  " + b << 2;
    QTest::newRow("a repeated key counts once") << a + "," + a << 1;
    QTest::newRow("not base64 is left out") << "not*base64," + b << 1;
    // Keys that do not decode to exactly 32 bytes are left out; the 31-byte and 64-byte cases show
    // both sides of that length.
    QTest::newRow("a 31-byte key is left out")
        << QString::fromLatin1(QByteArray(31, 'x').toBase64()) << 0;
    QTest::newRow("a private key (64 bytes) is left out")
        << QString::fromLatin1(QByteArray(64, 'x').toBase64()) << 0;
}

void TestComponentUpdate::keys()
{
    QFETCH(QString, setting);
    QFETCH(int, count);
    QCOMPARE(ComponentUpdate::parseKeys(setting).size(), count);
}

// Each value chooses what the .sig route serves in signatures().
enum class Sig { Good, GoodBase64, Missing, Empty, Flipped, OtherKey, SignsOtherBytes };

void TestComponentUpdate::signatures_data()
{
    // The Sig value is passed as an int, so the column needs no metatype of its own.
    QTest::addColumn<int>("sig");
    QTest::addColumn<bool>("keyConfigured");
    QTest::addColumn<QString>("message"); // empty: installed

    using ComponentUpdate::Failure;
    const QString bad = ComponentUpdate::failureMessage(Failure::BadSignature);
    QTest::newRow("good signature installs") << int(Sig::Good) << true << QString();
    QTest::newRow("a base64 signature installs") << int(Sig::GoodBase64) << true << QString();
    // A 404 answer and an empty file both count as no signature, not as a bad one.
    QTest::newRow("missing signature")
        << int(Sig::Missing) << true << ComponentUpdate::failureMessage(Failure::NoSignature);
    QTest::newRow("empty signature file")
        << int(Sig::Empty) << true << ComponentUpdate::failureMessage(Failure::NoSignature);
    QTest::newRow("one bit changed") << int(Sig::Flipped) << true << bad;
    QTest::newRow("made with a key not trusted") << int(Sig::OtherKey) << true << bad;
    QTest::newRow("a signature of other bytes") << int(Sig::SignsOtherBytes) << true << bad;
    QTest::newRow("no key configured")
        << int(Sig::Good) << false << ComponentUpdate::failureMessage(Failure::NoKey);
}

void TestComponentUpdate::signatures()
{
    QFETCH(int, sig);
    QFETCH(bool, keyConfigured);
    QFETCH(QString, message);

    TestEnv env;
    env.writeFile(QStringLiteral("app/data/html/search.htm"), "old search\n");
    const QByteArray page = component(120);
    const TestSigner trusted('t');
    LoopbackServer server;
    QVERIFY(server.listen());
    LoopbackServer::Response r;
    r.body = page;
    server.setRoute(QStringLiteral("/update/vlro/search.htm"), r);
    // `r` is reused for the .sig route, so its status stays 200 in every case except Missing.
    switch (Sig(sig)) {
    case Sig::Good:
        r.body = trusted.sign(page);
        break;
    case Sig::GoodBase64:
        // A base64 signature followed by a newline is accepted as well as the 64 raw bytes.
        r.body = trusted.sign(page).toBase64() + "\n";
        break;
    case Sig::Missing:
        r.status = 404;
        r.body = "not here";
        break;
    case Sig::Empty:
        r.body.clear();
        break;
    case Sig::Flipped:
        r.body = trusted.sign(page);
        // Changes one bit of byte 10 of the 64-byte signature.
        r.body[10] = char(r.body[10] ^ 1);
        break;
    case Sig::OtherKey:
        r.body = TestSigner('o').sign(page);
        break;
    case Sig::SignsOtherBytes:
        // component(121) is a different page from the served component(120).
        r.body = trusted.sign(component(121));
        break;
    }
    server.setRoute(QStringLiteral("/update/vlro/search.htm.sig"), r);

    ComponentUpdater updater(env.appPath(), [] { return true; });
    if (keyConfigured)
        updater.setKeys(ComponentUpdate::parseKeys(TestSigner('x').publicKeyText() + QLatin1Char(',')
                                                   + trusted.publicKeyText()));
    QSignalSpy succeeded(&updater, &ComponentUpdater::succeeded);
    QSignalSpy failed(&updater, &ComponentUpdater::failed);
    updater.start(server.url(QStringLiteral("/")), {Page::Search});
    QTRY_COMPARE(succeeded.size() + failed.size(), 1);

    const QByteArray installed = readAll(BarPages::path(env.appPath(), Page::Search));
    if (message.isEmpty()) {
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(installed, page);
        // The signature is fetched exactly once for the one page.
        QCOMPARE(server.hits(QStringLiteral("/update/vlro/search.htm.sig")), 1);
    } else {
        QCOMPARE(failed.first().first().toString(), message);
        QCOMPARE(installed, QByteArray("old search\n"));
    }
    // With no key nothing is even fetched.
    if (!keyConfigured)
        QVERIFY(server.requests().isEmpty());
}

void TestComponentUpdate::failuresNameTheirCause_data()
{
    // Besides real URLs, the keywords "https-loopback" and "nokey" pick setups in the test body.
    QTest::addColumn<QString>("server"); // "loopback": the test's server, "closed": a dead port
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("message");

    // Plain http to a host other than this computer is refused before any request is made.
    QTest::newRow("http to another host")
        << "http://update.example.org/" << 1
        << "下载更新升级文件失败！\n升级服务器的地址必须以 https:// 开头（http 只用于本机）。";
    QTest::newRow("http to another host, English")
        << "http://update.example.org/" << 0
        << "Failed to download the update!\nThe update server's address must begin with "
           "https:// (plain http only to this computer).";
    // A server whose certificate nobody vouches for.
    QTest::newRow("certificate refused")
        << "https-loopback" << 1 << "下载更新升级文件失败！\n升级服务器的证书未被接受，无法建立安全连接。";
    QTest::newRow("network down")
        << "closed" << 1 << "下载更新升级文件失败！\n网络不通或无法连接升级服务器，请检查网络后重试。";
    QTest::newRow("no key, English")
        << "nokey" << 0
        << "Failed to download the update!\nNo key for signed components is configured "
           "([service] UpdateKeys); nothing can be installed.";
}

void TestComponentUpdate::failuresNameTheirCause()
{
    QFETCH(QString, server);
    QFETCH(int, language);
    QFETCH(QString, message);

    TestEnv env;
    LoopbackServer loopback;
    QVERIFY(loopback.listen());
    SelfSignedServer tls;
    QUrl address(server);
    if (server == QLatin1String("https-loopback")) {
        // The key and certificate files are written into the test's temporary root.
        QVERIFY2(tls.start(env.root()), "no TLS server (is openssl installed?)");
        address = QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(tls.serverPort()));
    } else if (server == QLatin1String("nokey")) {
        address = loopback.url(QStringLiteral("/"));
    } else if (server == QLatin1String("closed")) {
        // The probe takes a free port and is destroyed at the end of this block, so later
        // connections to that port are refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        address = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort()));
    }
    ComponentUpdater updater(env.appPath(), [] { return true; });
    // Every row except "nokey" gets a key, so those rows reach the network step.
    if (server != QLatin1String("nokey"))
        updater.setKeys({TestSigner('t').publicKey()});
    // The language is read through a function: 0 gives English and 1 Chinese.
    updater.setLanguage([language] { return language; });
    QSignalSpy failed(&updater, &ComponentUpdater::failed);
    updater.start(address, {Page::Search});
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.first().first().toString(), message);
    // No page existed before the run, and none is written by a failed one.
    QVERIFY(!QFile::exists(BarPages::path(env.appPath(), Page::Search)));
}

// scripts/sign-component makes the signature the program accepts.
void TestComponentUpdate::signScript()
{
    TestEnv env;
    // A fresh Ed25519 private key in PEM is made for the script to sign with.
    const QString key = env.root() + QStringLiteral("signing.pem");
    QProcess genkey;
    genkey.start(QStringLiteral("openssl"),
                 {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519"),
                  QStringLiteral("-out"), key});
    QVERIFY2(genkey.waitForFinished(20000) && genkey.exitCode() == 0,
             "openssl genpkey failed (is openssl installed?)");
    const QString pagePath = env.writeFile(QStringLiteral("search.htm"), component(120));

    // VELARO_SOURCE_DIR comes from the build and locates the script in the source tree.
    const QString script = QStringLiteral(VELARO_SOURCE_DIR "/scripts/sign-component");
    QProcess sign;
    sign.start(script, {key, pagePath});
    QVERIFY2(sign.waitForFinished(20000), "sign-component did not finish");
    QVERIFY2(sign.exitCode() == 0, sign.readAllStandardError().constData());
    // It prints the public key for [service] UpdateKeys.
    const QString printed = QString::fromUtf8(sign.readAllStandardOutput());
    // Takes the text after "UpdateKeys=" up to the end of that line and expects exactly one usable
    // key in it.
    const QList<QByteArray> keys = ComponentUpdate::parseKeys(
        printed.section(QLatin1String("UpdateKeys="), 1).section(QLatin1Char('\n'), 0, 0));
    QCOMPARE(keys.size(), 1);
    // The script writes <page>.sig next to the page; that signature verifies for the same bytes
    // and fails for component(121).
    QVERIFY(ComponentUpdate::verify(component(120), readAll(pagePath + ".sig"), keys));
    QVERIFY(!ComponentUpdate::verify(component(121), readAll(pagePath + ".sig"), keys));

    QProcess help;
    help.start(script, {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(20000));
    QCOMPARE(help.exitCode(), 0);
    QVERIFY(help.readAllStandardOutput().contains("openssl genpkey -algorithm ed25519"));
}

void TestComponentUpdate::cancelWritesNothing()
{
    TestEnv env;
    env.writeFile(QStringLiteral("app/data/html/search.htm"), "old search\n");
    LoopbackServer server;
    QVERIFY(server.listen());
    LoopbackServer::Response slow;
    // The 500 ms delay keeps the first download open long enough to cancel it, and no .sig route
    // is needed.
    slow.body = component(120);
    slow.delayMs = 500;
    server.setRoute(QStringLiteral("/update/vlro/search.htm"), slow);

    ComponentUpdater updater(env.appPath(), {});
    updater.setKeys({TestSigner('k').publicKey()});
    QSignalSpy succeeded(&updater, &ComponentUpdater::succeeded);
    QSignalSpy failed(&updater, &ComponentUpdater::failed);
    updater.start(server.url(QStringLiteral("/")), {Page::Search, Page::Mail});
    // The cancel is sent only after the first request has reached the server.
    QTRY_COMPARE(server.requests().size(), 1);
    updater.cancel();
    QVERIFY(!updater.isRunning());
    // 800 ms is longer than the 500 ms delay, so a late reply would have had time to arrive and
    // act.
    QTest::qWait(800);
    QCOMPARE(succeeded.size() + failed.size(), 0);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(readAll(BarPages::path(env.appPath(), Page::Search)), QByteArray("old search\n"));
}

void TestComponentUpdate::restoreShipped()
{
    TestEnv env;
    const QString shipped = env.root() + QStringLiteral("shipped/");
    // The shipped Search page differs from the installed one, while Mail is already identical.
    env.writeFile(QStringLiteral("shipped/search.htm"), component(110));
    env.writeFile(QStringLiteral("shipped/email.htm"), component(111));
    env.writeFile(QStringLiteral("app/data/html/search.htm"), "user's search\n");
    env.writeFile(QStringLiteral("app/data/html/email.htm"), component(111));

    ComponentUpdater updater(env.appPath(), {});
    QSignalSpy installed(&updater, &ComponentUpdater::installed);
    QVERIFY(updater.restoreShipped(shipped));
    // Only the page that differed reloads.
    QCOMPARE(installed.size(), 1);
    QCOMPARE(installed.first().first().value<Page>(), Page::Search);
    QCOMPARE(readAll(BarPages::path(env.appPath(), Page::Search)), component(110));

    // A second restore finds nothing different and emits nothing new, yet still returns true.
    QVERIFY(updater.restoreShipped(shipped));
    QCOMPARE(installed.size(), 1);

    // Without the shipped pages nothing is written and the answer says so.
    QVERIFY(!updater.restoreShipped(env.root() + QStringLiteral("nowhere/")));
    QCOMPARE(readAll(BarPages::path(env.appPath(), Page::Search)), component(110));
}

// QCoreApplication provides the event loop that the updater's downloads and the QTRY waits need.
QTEST_GUILESS_MAIN(TestComponentUpdate)
#include "tst_componentupdate.moc"
