#include "network/componentupdate.h"

#include "loopbackserver.h"
#include "testenv.h"

#include <QFile>
#include <QSignalSpy>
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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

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
    void cancelWritesNothing();
    void restoreShipped();
};

void TestComponentUpdate::componentTest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");

    const QByteArray marker(BarPages::ComponentMarker);
    QTest::newRow("101 lines, LF") << component(101) << true;
    QTest::newRow("101 lines, CR LF, final line end") << component(101, "\r\n") << true;
    QTest::newRow("101 lines, CR") << component(101, "\r") << true;
    QTest::newRow("101 lines, no final line end") << component(101, "\n", false) << true;
    QTest::newRow("100 lines is too few") << component(100) << false;
    QTest::newRow("100 lines, CR LF, is not doubled") << component(100, "\r\n") << false;
    QTest::newRow("marker with blanks around")
        << QByteArray("  " + marker + "\t\n" + component(101).mid(marker.size() + 1)) << true;
    QTest::newRow("last line not the marker") << QByteArray(component(101) + "tail\n") << false;
    QTest::newRow("first line not the marker") << QByteArray("<html>\n" + component(101))
                                               << false;
    QTest::newRow("a blank last line") << QByteArray(component(101) + "\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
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

    QTest::newRow("server with a slash") << "https://up.example.org/velaro/"
                                         << "https://up.example.org/velaro/update/vlro/search.htm";
    QTest::newRow("server without one") << "https://up.example.org/velaro"
                                        << "https://up.example.org/velaro/update/vlro/search.htm";
    QTest::newRow("bare host") << "https://up.example.org"
                               << "https://up.example.org/update/vlro/search.htm";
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
    QTest::addColumn<QString>("message");        // empty: success
    QTest::addColumn<QStringList>("requested");  // paths, in order
    QTest::addColumn<QList<Page>>("installed");

    const QByteArray good = component(120);
    const QByteArray goodMail = component(130);
    const QString a = ComponentUpdate::failureMessage();
    const QString search = QStringLiteral("/update/vlro/search.htm");
    const QString mail = QStringLiteral("/update/vlro/email.htm");
    const QList<Page> both{Page::Mail, Page::Search};

    QTest::newRow("both installed") << both << 200 << good << 200 << goodMail << false << QString()
                                    << QStringList{mail, search} << both;
    QTest::newRow("only search chosen") << QList<Page>{Page::Search} << 200 << good << 200
                                        << goodMail << false << QString() << QStringList{search}
                                        << QList<Page>{Page::Search};
    QTest::newRow("a bad first page stops the batch")
        << both << 200 << good << 200 << component(50) << false << a << QStringList{mail}
        << QList<Page>{};
    QTest::newRow("a failure after one installed keeps that one")
        << both << 404 << good << 200 << goodMail << false << a << QStringList{mail, search}
        << QList<Page>{Page::Mail};
    QTest::newRow("empty, no dial-up connection")
        << QList<Page>{Page::Search} << 200 << QByteArray() << 200 << goodMail << false
        << ComponentUpdate::emptyMessage(false) << QStringList{search} << QList<Page>{};
    QTest::newRow("empty, dial-up connected")
        << QList<Page>{Page::Search} << 200 << QByteArray() << 200 << goodMail << true
        << ComponentUpdate::emptyMessage(true) << QStringList{search} << QList<Page>{};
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

    ComponentUpdater updater(appPath, [dialConnected] { return dialConnected; });
    QSignalSpy succeeded(&updater, &ComponentUpdater::succeeded);
    QSignalSpy failed(&updater, &ComponentUpdater::failed);
    QSignalSpy installedSpy(&updater, &ComponentUpdater::installed);
    updater.start(server.url(QStringLiteral("/")), pages);
    QTRY_COMPARE(succeeded.size() + failed.size(), 1);

    if (message.isEmpty()) {
        QCOMPARE(succeeded.size(), 1);
    } else {
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), message);
    }
    QStringList paths;
    for (const auto &request : server.requests())
        paths.append(request.path());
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
    QVERIFY(!updater.isRunning());
}

void TestComponentUpdate::cancelWritesNothing()
{
    TestEnv env;
    env.writeFile(QStringLiteral("app/data/html/search.htm"), "old search\n");
    LoopbackServer server;
    QVERIFY(server.listen());
    LoopbackServer::Response slow;
    slow.body = component(120);
    slow.delayMs = 500;
    server.setRoute(QStringLiteral("/update/vlro/search.htm"), slow);

    ComponentUpdater updater(env.appPath(), {});
    QSignalSpy succeeded(&updater, &ComponentUpdater::succeeded);
    QSignalSpy failed(&updater, &ComponentUpdater::failed);
    updater.start(server.url(QStringLiteral("/")), {Page::Search, Page::Mail});
    QTRY_COMPARE(server.requests().size(), 1);
    updater.cancel();
    QVERIFY(!updater.isRunning());
    QTest::qWait(800);
    QCOMPARE(succeeded.size() + failed.size(), 0);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(readAll(BarPages::path(env.appPath(), Page::Search)), QByteArray("old search\n"));
}

void TestComponentUpdate::restoreShipped()
{
    TestEnv env;
    const QString shipped = env.root() + QStringLiteral("shipped/");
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

    QVERIFY(updater.restoreShipped(shipped));
    QCOMPARE(installed.size(), 1);

    // Without the shipped pages nothing is written and the answer says so.
    QVERIFY(!updater.restoreShipped(env.root() + QStringLiteral("nowhere/")));
    QCOMPARE(readAll(BarPages::path(env.appPath(), Page::Search)), component(110));
}

QTEST_GUILESS_MAIN(TestComponentUpdate)
#include "tst_componentupdate.moc"
