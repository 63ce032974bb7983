// Starts the real program, ends it with a signal as a kill, Ctrl+C or a logout would, and checks
// that it saved what an orderly exit saves and ended with 0 without asking anything.

#include "loopbackserver.h"
#include "testenv.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <functional>

#include <signal.h>

namespace {

constexpr int StartMs = 60000; // the engine's first start on a loaded machine
constexpr int EndMs = 30000;

const QByteArray Settings = "[setting]\r\nRun=1\r\nCheckDefault=0\r\nopenpage=4\r\n";

QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n'))
        lines << QString::fromUtf8(line.trimmed());
    return lines;
}

// The keys a settings file holds.
QStringList keysOf(const QString &path)
{
    QStringList keys;
    for (const QString &line : linesOf(path)) {
        if (line.contains(QLatin1Char('=')))
            keys << line.section(QLatin1Char('='), 0, 0);
    }
    return keys;
}

// What an orderly exit stores in the settings and nothing else writes while the program runs:
// the main window's placement, the bands' switches, the explorer bar's splitter, the drop zone's
// place and the collect panel's switch.
const QStringList ExitKeys = {QStringLiteral("nWidth"),     QStringLiteral("nHeight"),
                              QStringLiteral("nWindowState"), QStringLiteral("showurlbar"),
                              QStringLiteral("showstatusbar"), QStringLiteral("spleft"),
                              QStringLiteral("DropLeft"),   QStringLiteral("CollPanel")};

enum class Outcome { Reached, Ended, TimedOut };

// Waits for done while the test's event loop runs, so the loopback server keeps answering.
Outcome waitFor(const QProcess &program, const std::function<bool()> &done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (program.state() == QProcess::NotRunning)
            return Outcome::Ended;
        if (deadline.hasExpired())
            return Outcome::TimedOut;
        QTest::qWait(50);
    }
    return Outcome::Reached;
}

// The program, started in the test's isolated folders; killed if the test leaves it running.
class Program final
{
public:
    Program(const TestEnv &env, const QString &address)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                           QStringLiteral("--no-sandbox --disable-gpu"));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(env.root());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(VELARO_PROGRAM), {address});
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(EndMs);
        }
    }

    QProcess &process() { return m_process; }
    bool signal(int signalNumber) const
    {
        return ::kill(pid_t(m_process.processId()), signalNumber) == 0;
    }
    // Whether it ends by itself within ms, with 0 and not by a signal.
    bool endsCleanly(int ms)
    {
        return waitFor(m_process, [] { return false; }, ms) == Outcome::Ended
               && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    QByteArray status() const
    {
        if (m_process.state() != QProcess::NotRunning)
            return "still running";
        if (m_process.exitStatus() != QProcess::NormalExit)
            return "ended by a signal";
        return "ended with " + QByteArray::number(m_process.exitCode());
    }

private:
    QProcess m_process;
};

} // namespace

class TestTermination : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void savesAndEnds_data();
    void savesAndEnds();
    void firstRunQuestionEnds();

private:
    LoopbackServer m_server;
};

void TestTermination::initTestCase()
{
    QVERIFY2(QFileInfo(QStringLiteral(VELARO_PROGRAM)).isExecutable(), VELARO_PROGRAM);
    m_server.addStandardPages();
    QVERIFY(m_server.listen());
}

void TestTermination::savesAndEnds_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("crashedRun"); // a journal left behind: its question is open
    QTest::newRow("kill") << int(SIGTERM) << false;
    QTest::newRow("Ctrl+C") << int(SIGINT) << false;
    QTest::newRow("hangup") << int(SIGHUP) << false;
    QTest::newRow("kill with a question open") << int(SIGTERM) << true;
}

void TestTermination::savesAndEnds()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, crashedRun);
    TestEnv env;
    QVERIFY(env.isValid());
    env.writeFile(QStringLiteral("config/velaro/velaro.ini"), Settings);
    const QString history = env.appPath() + QStringLiteral("history.ini");
    const QString lastVisit = env.appPath() + QStringLiteral("LastVisitUrl.ini");
    const QString journal = env.appPath() + QStringLiteral("OpenPages.journal");
    const QString settings = env.root() + QStringLiteral("config/velaro/velaro.ini");
    const QString address = m_server.url(QStringLiteral("/title?t=Saved")).toString();
    if (crashedRun)
        env.writeFile(QStringLiteral("app/OpenPages.journal"), "http://crashed.example/\r\n");

    Program program(env, address);
    QVERIFY2(program.process().waitForStarted(), qPrintable(program.process().errorString()));

    // A visit is recorded once the start-up has finished and the engine has loaded the page.
    const auto loaded = [&] { return linesOf(history).contains(address); };
    switch (waitFor(program.process(), loaded, StartMs)) {
    case Outcome::Reached:
        break;
    case Outcome::Ended:
        QFAIL("the program ended by itself while starting");
    case Outcome::TimedOut:
        QFAIL("the program did not load a loopback page: the engine did not start");
    }

    // Nothing of what the exit saves is there yet.
    QVERIFY(!linesOf(lastVisit).contains(address));
    for (const QString &key : ExitKeys)
        QVERIFY2(!keysOf(settings).contains(key), qPrintable(key + QStringLiteral(" before the end")));

    QVERIFY(program.signal(signalNumber));
    // A question asked now would stay open offscreen, and the program would never end.
    QVERIFY2(program.endsCleanly(EndMs), program.status().constData());

    // The open page is the last visit, the window's and the bars' state is stored.
    QCOMPARE(linesOf(lastVisit).value(0), address);
    const QStringList stored = keysOf(settings);
    for (const QString &key : ExitKeys)
        QVERIFY2(stored.contains(key), qPrintable(key + QStringLiteral(" not stored")));
    // An orderly end: the next start offers no pages of a crashed run.
    QVERIFY(!QFileInfo::exists(journal));
}

// Before the program has started nothing of the run needs saving: it ends with 0 and leaves
// what an earlier run stored as it was, its crash journal included, so the next start still
// offers those pages.
void TestTermination::firstRunQuestionEnds()
{
    TestEnv env;
    QVERIFY(env.isValid());
    env.writeFile(QStringLiteral("config/velaro/velaro.ini"), "[setting]\r\nRun=0\r\n");
    const QString earlier = QStringLiteral("http://earlier.example/");
    const QString crashed = QStringLiteral("http://crashed.example/");
    env.writeFile(QStringLiteral("app/history.ini"), earlier.toUtf8() + "\r\n");
    env.writeFile(QStringLiteral("app/LastVisitUrl.ini"), earlier.toUtf8() + "\r\n");
    env.writeFile(QStringLiteral("app/OpenPages.journal"), crashed.toUtf8() + "\r\n");
    const QString socket = env.runtimeDir() + QStringLiteral("velaro/vlrokeydown");

    Program program(env, m_server.url(QStringLiteral("/title?t=Early")).toString());
    QVERIFY2(program.process().waitForStarted(), qPrintable(program.process().errorString()));
    // The language question follows the hand-off socket and stays open until answered.
    QCOMPARE(waitFor(program.process(), [&] { return QFileInfo::exists(socket); }, StartMs),
             Outcome::Reached);
    QTest::qWait(500);

    QVERIFY(program.signal(SIGTERM));
    QVERIFY2(program.endsCleanly(EndMs), program.status().constData());
    QCOMPARE(linesOf(env.appPath() + QStringLiteral("history.ini")).value(0), earlier);
    QCOMPARE(linesOf(env.appPath() + QStringLiteral("LastVisitUrl.ini")).value(0), earlier);
    QCOMPARE(linesOf(env.appPath() + QStringLiteral("OpenPages.journal")).value(0), crashed);
}

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
