/*
 * Tests SingleInstance, which uses a lock file and a local socket in a runtime folder to make a
 * start First, Second or Alone, and lets a Second pass encoded codes to the First, which answers
 * "OK\n". Cross-process cases rerun this same executable as a helper: Helper sets environment
 * variables and starts it, main sees HelperVariable and calls runHelper, and the helper's role and
 * received codes come back on standard output. In-process cases connect QLocalSocket clients
 * straight to a First in this thread, so they rely on QSignalSpy and QTRY waits to turn the event
 * loop. init gives each test a fresh TestEnv, and cleanup releases it.
 */
#include "platform/singleinstance.h"
#include "shell/handoffcodec.h"
#include "testenv.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// With HelperVariable set, the test executable plays one program start instead of running tests:
// it claims DirVariable (waiting up to WaitVariable ms), prints its role, and then either hands
// LineVariable over (exit 0 when acknowledged) or, as the first, prints "received:<codes>" per
// hand-off until ExpectVariable hand-offs came in (exit 0) or HelperServeMs passed (exit 4).
const char HelperVariable[] = "VELARO_TST_HANDOFF_HELPER";
const char DirVariable[] = "VELARO_TST_HANDOFF_DIR";
const char LineVariable[] = "VELARO_TST_HANDOFF_LINE";
const char ExpectVariable[] = "VELARO_TST_HANDOFF_EXPECT";
// Holds a path, or is empty when the helper should not wait.
const char GoVariable[] = "VELARO_TST_HANDOFF_GO"; // a file to wait for, so starts line up
const char WaitVariable[] = "VELARO_TST_HANDOFF_WAIT";
// Below ProcessTimeoutMs, so a serving helper that never gets all its hand-offs exits by itself
// before the test stops waiting.
constexpr int HelperServeMs = 20000;
// Upper bound on each wait for a helper process.
constexpr int ProcessTimeoutMs = 30000;

void printLine(const QByteArray &line)
{
    // Flushed per line so the test sees the role while the helper still runs;
    // leftoversDoNotStopTheNextFirst kills the helper after reading "first", which would lose
    // buffered output.
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

int runHelper()
{
    const QString dir = qEnvironmentVariable(DirVariable);
    const QString go = qEnvironmentVariable(GoVariable);
    if (!go.isEmpty()) {
        // Waiting on a shared file makes all helpers call claim at almost the same moment. After
        // 10 s it claims anyway, and it polls every 2 ms.
        const QDeadlineTimer wait(10000);
        while (!QFileInfo::exists(go) && !wait.hasExpired())
            QThread::msleep(2);
    }

    SingleInstance instance;
    switch (instance.claim(dir, qEnvironmentVariableIntValue(WaitVariable))) {
    case SingleInstance::Role::Second: {
        printLine("second");
        const QByteArray codes = encodeHandoff(qEnvironmentVariable(LineVariable));
        // Exit code 3 marks a send that was not acknowledged, apart from 4 (timeout) and 5
        // (alone).
        return SingleInstance::sendHandoff(dir, codes) ? 0 : 3;
    }
    case SingleInstance::Role::Alone:
        printLine("alone");
        // A distinct code, so lockHolderNotListeningYet can tell "alone" from a failure.
        return 5;
    case SingleInstance::Role::First:
        break;
    }

    printLine("first");
    // With expected 0 the check ++received == expected never matches, since received is 1 after
    // the first hand-off. Such a first serves until it is killed or until HelperServeMs makes it
    // exit with 4.
    const int expected = qEnvironmentVariableIntValue(ExpectVariable);
    int received = 0;
    QObject::connect(&instance, &SingleInstance::codesReceived, &instance,
                     [&](const QByteArray &codes) {
                         printLine("received:" + codes);
                         if (++received == expected)
                             QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
                     });
    QTimer::singleShot(HelperServeMs, QCoreApplication::instance(), [] { QCoreApplication::exit(4); });
    return QCoreApplication::exec();
}

struct Helper
{
    // Held by unique_ptr because QProcess, as a QObject, can be neither copied nor moved; this
    // lets Helper live in std::vector.
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    void start(const QString &runtimeDir, const QString &line, int expect = 0,
               const QString &goFile = {}, int claimWaitMs = SingleInstance::DefaultClaimWaitMs)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(HelperVariable), QStringLiteral("1"));
        env.insert(QString::fromLatin1(DirVariable), runtimeDir);
        env.insert(QString::fromLatin1(LineVariable), line);
        env.insert(QString::fromLatin1(ExpectVariable), QString::number(expect));
        env.insert(QString::fromLatin1(GoVariable), goFile);
        env.insert(QString::fromLatin1(WaitVariable), QString::number(claimWaitMs));
        process->setProcessEnvironment(env);
        // Runs this executable with no arguments; the environment alone sends main to runHelper.
        process->start(QCoreApplication::applicationFilePath(), {});
    }

    // Keeps the event loop running, as this process may be the one the helper talks to.
    bool finish(int timeoutMs = ProcessTimeoutMs)
    {
        // A process that has already stopped is not waited for. QSignalSpy::wait runs the event
        // loop, so a First in this thread can serve the helper meanwhile.
        if (process->state() != QProcess::NotRunning) {
            QSignalSpy finished(process.get(), &QProcess::finished);
            if (!finished.wait(timeoutMs))
                return false;
        }
        // true for any normal exit whatever its code; callers check exitCode separately. A kill or
        // crash gives false.
        return process->exitStatus() == QProcess::NormalExit;
    }

    QByteArrayList outputLines() const
    {
        // Takes everything buffered so far and drops the empty piece after the final newline, e.g.
        // "first\nreceived:X\n" becomes {"first", "received:X"}.
        QByteArrayList lines = process->readAllStandardOutput().split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }
};

// A socket file that nobody listens on, as a crashed listener leaves it.
bool leaveUnboundSocketFile(const QString &path)
{
    // bind creates the socket file; closing without listen or unlink leaves a file with no
    // listener behind. qstrncpy truncates to sun_path and terminates with NUL. bind fails, and the
    // result is false, if the path already exists.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    qstrncpy(address.sun_path, name.constData(), sizeof(address.sun_path));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// An in-process client that writes without blocking, so the receiver in this thread can run.
std::unique_ptr<QLocalSocket> connectClient(const QString &runtimeDir)
{
    auto client = std::make_unique<QLocalSocket>();
    client->connectToServer(runtimeDir + SingleInstance::SocketName);
    // nullptr on failure, so callers can QVERIFY the result.
    if (!client->waitForConnected(5000))
        return nullptr;
    return client;
}

} // namespace

class TestSingleInstance final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondStartHandsOver_data();
    void secondStartHandsOver();
    void leftoversDoNotStopTheNextFirst_data();
    void leftoversDoNotStopTheNextFirst();
    void simultaneousStartsGiveOneFirst_data();
    void simultaneousStartsGiveOneFirst();
    void lockHolderNotListeningYet_data();
    void lockHolderNotListeningYet();
    void incompleteConnectionDroppedAtDeadline_data();
    void incompleteConnectionDroppedAtDeadline();
    void messageSizeCap_data();
    void messageSizeCap();
    void sendWithoutReceiverFails_data();
    void sendWithoutReceiverFails();
    void closedFirstFreesThePlace();
    void idleConnectionsAreCapped();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestSingleInstance::init()
{
    m_env = std::make_unique<TestEnv>();
    // A failing QVERIFY in init stops the test function before its body runs.
    QVERIFY(m_env->isValid());
}

void TestSingleInstance::cleanup()
{
    m_env.reset();
}

void TestSingleInstance::secondStartHandsOver_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("actions");

    // The blanks around the address are not kept: the expected action holds the trimmed address.
    QTest::newRow("chinese address")
        << QStringLiteral("  http://例子.测试/路径?q=中文 ")
        << QStringList{QStringLiteral("open:http://例子.测试/路径?q=中文")};
    QTest::newRow("address with emoji") << QStringLiteral("https://a.test/😀")
                                        << QStringList{QStringLiteral("open:https://a.test/😀")};
    // A null command line and a blank one differ: the first expects a raise action, the second no
    // action at all.
    QTest::newRow("empty command line raises") << QString() << QStringList{QStringLiteral("raise")};
    QTest::newRow("blank command line does nothing") << QStringLiteral("   ") << QStringList{};
}

void TestSingleInstance::secondStartHandsOver()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, actions);

    SingleInstance first;
    QCOMPARE(first.claim(m_env->runtimeDir()), SingleInstance::Role::First);
    QVERIFY(first.isListening());
    QSignalSpy received(&first, &SingleInstance::codesReceived);

    Helper second;
    second.start(m_env->runtimeDir(), commandLine);
    QVERIFY(second.finish());
    QCOMPARE(second.outputLines(), QByteArrayList{"second"});
    // The helper returns 0 only when sendHandoff reported success.
    QCOMPARE(second.process->exitCode(), 0); // acknowledged

    QCOMPARE(received.size(), 1);
    const QByteArray codes = received.first().first().toByteArray();
    // The bytes must arrive exactly as the sender encoded them; decoding below then checks their
    // meaning.
    QCOMPARE(codes, encodeHandoff(commandLine));

    HandoffDecoder decoder;
    QStringList decoded;
    for (const HandoffAction &action : decoder.feed(codes)) {
        decoded << (action.kind == HandoffAction::Kind::Raise
                        ? QStringLiteral("raise")
                        : QStringLiteral("open:") + action.address);
    }
    QCOMPARE(decoded, actions);
}

void TestSingleInstance::leftoversDoNotStopTheNextFirst_data()
{
    QTest::addColumn<QString>("leftover");

    QTest::newRow("regular file at the socket path") << QStringLiteral("file");
    QTest::newRow("socket file nobody listens on") << QStringLiteral("socket");
    QTest::newRow("socket and lock of a killed instance") << QStringLiteral("killed");
}

void TestSingleInstance::leftoversDoNotStopTheNextFirst()
{
    QFETCH(QString, leftover);
    const QString dir = m_env->runtimeDir();
    const QString socketPath = dir + SingleInstance::SocketName;

    if (leftover == QLatin1String("file")) {
        QFile file(socketPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (leftover == QLatin1String("socket")) {
        QVERIFY(leaveUnboundSocketFile(socketPath));
    } else {
        Helper killed;
        killed.start(dir, {});
        // Waits for "first" so the kill comes after the claim. kill gives the helper no chance to
        // clean up, and the check below confirms the lock file was left.
        QVERIFY(killed.process->waitForReadyRead(ProcessTimeoutMs));
        QCOMPARE(killed.outputLines(), QByteArrayList{"first"});
        killed.process->kill();
        QVERIFY(killed.process->waitForFinished(ProcessTimeoutMs));
        QVERIFY(QFileInfo::exists(dir + SingleInstance::LockName));
    }
    QVERIFY(QFileInfo::exists(socketPath));

    // No waiting allowed: what is left behind must be recognised as dead at once.
    SingleInstance next;
    // A wait of 0 means a leftover must be seen as dead at once, not after a timeout.
    QCOMPARE(next.claim(dir, 0), SingleInstance::Role::First);

    // The new listener is real: a later start reaches it.
    QSignalSpy received(&next, &SingleInstance::codesReceived);
    Helper second;
    second.start(dir, QStringLiteral("http://after.test/"));
    QVERIFY(second.finish());
    QCOMPARE(second.outputLines(), QByteArrayList{"second"});
    QCOMPARE(second.process->exitCode(), 0);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toByteArray(),
             encodeHandoff(QStringLiteral("http://after.test/")));
}

void TestSingleInstance::simultaneousStartsGiveOneFirst_data()
{
    QTest::addColumn<int>("starts");

    QTest::newRow("two starts") << 2;
    QTest::newRow("four starts") << 4;
}

void TestSingleInstance::simultaneousStartsGiveOneFirst()
{
    QFETCH(int, starts);
    const QString goFile = m_env->root() + QStringLiteral("go");

    std::vector<Helper> helpers(starts);
    QByteArrayList sent;
    for (int i = 0; i < starts; ++i) {
        const QString line = QStringLiteral("http://start%1.test/中").arg(i);
        // Each helper expects starts - 1 hand-offs, so the one that becomes first quits once every
        // other start reached it.
        helpers[i].start(m_env->runtimeDir(), line, starts - 1, goFile);
        sent << encodeHandoff(line);
    }
    // All helpers must be running and polling the go file before it appears, so none claims ahead
    // of the others.
    for (Helper &helper : helpers)
        QVERIFY(helper.process->waitForStarted(ProcessTimeoutMs));
    m_env->writeFile(QStringLiteral("go"), {});

    int firsts = 0;
    QByteArrayList received;
    QByteArrayList handedOver;
    // finish runs the event loop, so later helpers keep running while earlier ones are awaited.
    for (int i = 0; i < starts; ++i) {
        Helper &helper = helpers[i];
        QVERIFY(helper.finish());
        QCOMPARE(helper.process->exitCode(), 0);
        const QByteArrayList lines = helper.outputLines();
        QVERIFY(!lines.isEmpty());
        if (lines.first() == "first") {
            ++firsts;
            for (const QByteArray &line : lines.mid(1))
                received << line.mid(int(qstrlen("received:")));
        } else {
            QCOMPARE(lines, QByteArrayList{"second"});
            // sent[i] is what helper i encoded from its own line.
            handedOver << sent.at(i);
        }
    }
    QCOMPARE(firsts, 1);
    // Sorted because the order in which hand-offs reach the first is not fixed.
    std::sort(received.begin(), received.end());
    std::sort(handedOver.begin(), handedOver.end());
    // Every second's line arrived exactly once at the single first.
    QCOMPARE(received, handedOver);
}

void TestSingleInstance::lockHolderNotListeningYet_data()
{
    QTest::addColumn<int>("listenAfterMs"); // -1: never
    QTest::addColumn<int>("claimWaitMs");
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<int>("exitCode");

    // A 5000 ms claim wait outlasts the 500 ms delay, so the start waits for the listener and
    // becomes second.
    QTest::newRow("holder listens after half a second") << 500 << 5000 << QByteArray("second") << 0;
    // No listener within 1000 ms gives "alone" and exit code 5.
    QTest::newRow("holder never listens") << -1 << 1000 << QByteArray("alone") << 5;
}

void TestSingleInstance::lockHolderNotListeningYet()
{
    QFETCH(int, listenAfterMs);
    QFETCH(int, claimWaitMs);
    QFETCH(QByteArray, role);
    QFETCH(int, exitCode);
    const QString dir = m_env->runtimeDir();
    const QString socketPath = dir + SingleInstance::SocketName;

    // This process plays a start that has taken the lock and listens late, with a bare receiver.
    QLockFile lock(dir + SingleInstance::LockName);
    // tryLock(0) makes this process the holder, so the helper cannot take the lock.
    QVERIFY(lock.tryLock(0));
    QLocalServer server;
    QByteArrayList received;
    // The bare receiver reads one line, answers "OK\n" and disconnects, which the test expects the
    // helper to treat as success with exit code 0.
    connect(&server, &QLocalServer::newConnection, &server, [&] {
        while (QLocalSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, socket, [&received, socket] {
                if (!socket->canReadLine())
                    return;
                // chopped(1) drops the newline, leaving the codes alone.
                received << socket->readLine().chopped(1);
                socket->write("OK\n");
                socket->disconnectFromServer();
            });
        }
    });
    if (listenAfterMs >= 0) {
        // The timer fires while start.finish() runs the event loop.
        QTimer::singleShot(listenAfterMs, &server, [&] { QVERIFY(server.listen(socketPath)); });
    }

    Helper start;
    start.start(dir, QStringLiteral("http://late.test/"), 0, {}, claimWaitMs);
    QVERIFY(start.finish());
    QCOMPARE(start.outputLines(), QByteArrayList{role});
    QCOMPARE(start.process->exitCode(), exitCode);
    if (listenAfterMs >= 0) {
        QCOMPARE(received, QByteArrayList{encodeHandoff(QStringLiteral("http://late.test/"))});
    } else {
        // It neither took the lock over nor put a socket in place.
        QVERIFY(!QFileInfo::exists(socketPath));
        QVERIFY(lock.isLocked());
        QVERIFY(QFileInfo::exists(dir + SingleInstance::LockName));
    }
}

void TestSingleInstance::incompleteConnectionDroppedAtDeadline_data()
{
    QTest::addColumn<QByteArray>("sentAtOnce");
    QTest::addColumn<bool>("trickle");

    QTest::newRow("sends nothing") << QByteArray() << false;
    QTest::newRow("sends codes without the newline") << QByteArray("B104L105E") << false;
    // Bytes keep coming every 50 ms, yet the test expects the connection to close by the deadline.
    QTest::newRow("keeps trickling past the deadline") << QByteArray("B") << true;
}

void TestSingleInstance::incompleteConnectionDroppedAtDeadline()
{
    QFETCH(QByteArray, sentAtOnce);
    QFETCH(bool, trickle);
    constexpr int DeadlineMs = 1500;

    SingleInstance first;
    first.setConnectionDeadline(DeadlineMs);
    QCOMPARE(first.claim(m_env->runtimeDir()), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::codesReceived);

    QElapsedTimer timer;
    // Started before connecting, so elapsed also covers the connection time.
    timer.start();
    const std::unique_ptr<QLocalSocket> stalled = connectClient(m_env->runtimeDir());
    QVERIFY(stalled);
    QSignalSpy stalledClosed(stalled.get(), &QLocalSocket::disconnected);
    stalled->write(sentAtOnce);
    QTimer trickler;
    connect(&trickler, &QTimer::timeout, stalled.get(), [&] { stalled->write("1"); });
    if (trickle)
        trickler.start(50);

    // Another sender is served while the stalled one waits: the receiver does not block.
    const std::unique_ptr<QLocalSocket> prompt = connectClient(m_env->runtimeDir());
    QVERIFY(prompt);
    prompt->write("B106E\n");
    // DeadlineMs / 2 is 750 ms, well before the stalled connection's deadline, so the receiver is
    // not waiting on it.
    QVERIFY(received.wait(DeadlineMs / 2));
    QCOMPARE(received.first().first().toByteArray(), QByteArray("B106E"));
    // "OK\n" is 3 bytes.
    QTRY_COMPARE_WITH_TIMEOUT(prompt->bytesAvailable(), qint64(3), 5000);
    QCOMPARE(prompt->readAll(), QByteArray("OK\n"));
    QCOMPARE(stalled->state(), QLocalSocket::ConnectedState);

    // The disconnect may already have been caught during the earlier waits.
    QVERIFY(stalledClosed.size() == 1 || stalledClosed.wait(10000));
    // At least 1350 ms for a 1500 ms deadline, which allows for timer slack.
    QVERIFY(timer.elapsed() >= DeadlineMs * 9 / 10);
    // A dropped connection gets no reply.
    QCOMPARE(stalled->readAll(), QByteArray());
    QCOMPARE(received.size(), 1);
}

void TestSingleInstance::messageSizeCap_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("delivered");

    const qsizetype cap = SingleInstance::MaxMessageBytes;
    // The cap counts the newline: cap - 1 bytes plus '\n' is exactly cap bytes and is delivered,
    // while one byte more is refused.
    QTest::newRow("newline at the cap") << QByteArray(cap - 1, '7') + '\n' << true;
    QTest::newRow("newline one byte over the cap") << QByteArray(cap, '7') + '\n' << false;
    QTest::newRow("far over the cap without a newline") << QByteArray(4 * cap, '7') << false;
    const QString longest =
        QString::fromUcs4(U"\U0010FFFF").repeated(HandoffDecoder::MaxAddressLength);
    QTest::newRow("longest encodable address fits") << encodeHandoff(longest) + '\n' << true;
}

void TestSingleInstance::messageSizeCap()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, delivered);

    SingleInstance first;
    QCOMPARE(first.claim(m_env->runtimeDir()), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::codesReceived);

    const std::unique_ptr<QLocalSocket> client = connectClient(m_env->runtimeDir());
    QVERIFY(client);
    QSignalSpy closed(client.get(), &QLocalSocket::disconnected);
    client->write(message);
    // The receiver is expected to close the connection in both outcomes.
    QVERIFY(closed.wait(10000));

    if (delivered) {
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toByteArray(), message.chopped(1));
        // Only a delivered message gets the "OK\n" reply.
        QCOMPARE(client->readAll(), QByteArray("OK\n"));
    } else {
        QCOMPARE(received.size(), 0);
        QCOMPARE(client->readAll(), QByteArray());
    }
}

void TestSingleInstance::sendWithoutReceiverFails_data()
{
    QTest::addColumn<bool>("staleSocket");

    QTest::newRow("no socket file") << false;
    QTest::newRow("socket file nobody listens on") << true;
}

void TestSingleInstance::sendWithoutReceiverFails()
{
    QFETCH(bool, staleSocket);
    if (staleSocket)
        QVERIFY(leaveUnboundSocketFile(m_env->runtimeDir() + SingleInstance::SocketName));

    // Must return false, whether no socket file exists or one exists with no listener.
    QVERIFY(!SingleInstance::sendHandoff(m_env->runtimeDir(), "B104E"));
}

void TestSingleInstance::closedFirstFreesThePlace()
{
    const QString dir = m_env->runtimeDir();
    {
        // Scoped, so its destructor runs before the next check.
        SingleInstance first;
        QCOMPARE(first.claim(dir), SingleInstance::Role::First);
        QVERIFY(QFileInfo::exists(dir + SingleInstance::SocketName));
    }
    // The destroyed first must remove its socket file.
    QVERIFY(!QFileInfo::exists(dir + SingleInstance::SocketName));

    SingleInstance next;
    // The freed place is taken at once, with no wait.
    QCOMPARE(next.claim(dir, 0), SingleInstance::Role::First);
}

void TestSingleInstance::idleConnectionsAreCapped()
{
    constexpr int DeadlineMs = 2000;
    constexpr int Extra = 40;
    SingleInstance first;
    first.setConnectionDeadline(DeadlineMs);
    QCOMPARE(first.claim(m_env->runtimeDir()), SingleInstance::Role::First);
    QSignalSpy received(&first, &SingleInstance::codesReceived);

    // Idle connections that send a little and never finish, many more than the receiver holds.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < SingleInstance::MaxConnections + Extra; ++i) {
        std::unique_ptr<QLocalSocket> client = connectClient(m_env->runtimeDir());
        QVERIFY(client);
        client->write("B104L");
        // Pushes the bytes out so each connection is really in progress.
        client->flush();
        idle.push_back(std::move(client));
        // Lets the receiver accept and apply its cap between connections, so the check below holds
        // after every single connection.
        QTest::qWait(5);
        QVERIFY(first.openConnections() <= SingleInstance::MaxConnections);
    }
    const auto stillOpen = [&idle] {
        return int(std::count_if(idle.begin(), idle.end(), [](const auto &client) {
            return client->state() == QLocalSocket::ConnectedState;
        }));
    };
    // Those beyond the cap are closed at once, long before the deadline.
    QTRY_COMPARE_WITH_TIMEOUT(stillOpen(), SingleInstance::MaxConnections, DeadlineMs / 2);
    QCOMPARE(first.openConnections(), SingleInstance::MaxConnections);

    // The held ones are closed at the deadline, and the receiver serves a hand-off again.
    QTRY_COMPARE_WITH_TIMEOUT(stillOpen(), 0, DeadlineMs * 3);
    // The receiver's own count may lag behind the client-side state.
    QTRY_COMPARE_WITH_TIMEOUT(first.openConnections(), 0, 5000);
    const std::unique_ptr<QLocalSocket> late = connectClient(m_env->runtimeDir());
    QVERIFY(late);
    late->write("B106E\n");
    QVERIFY(received.wait(5000));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().first().toByteArray(), QByteArray("B106E"));
}

// Like QTEST_GUILESS_MAIN, but the same executable also serves as the helper process above.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The application object exists first because runHelper needs an event loop; a helper never
    // runs the tests.
    if (qEnvironmentVariableIsSet(HelperVariable))
        return runHelper();
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
