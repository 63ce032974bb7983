#include "platform/terminationsignals.h"

#include <QSignalSpy>
#include <QTest>

#include <signal.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t earlierHandlerCalls = 0;

void earlierHandler(int)
{
    earlierHandlerCalls = earlierHandlerCalls + 1;
}

void setDisposition(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

} // namespace

class TestTerminationSignals : public QObject
{
    Q_OBJECT
private slots:
    void reachesTheEventLoop_data();
    void reachesTheEventLoop();
    void ignoredSignalStaysIgnored();
    void oneObjectAtATime();
};

void TestTerminationSignals::reachesTheEventLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("kill") << int(SIGTERM);
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("hangup") << int(SIGHUP);
}

// The signal comes out of the event loop with its number, and the handler that was there before
// is back once the object is gone.
void TestTerminationSignals::reachesTheEventLoop()
{
    QFETCH(int, signalNumber);
    setDisposition(signalNumber, earlierHandler);
    earlierHandlerCalls = 0;
    {
        TerminationSignals termination;
        QVERIFY(termination.isActive());
        QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);
        QCOMPARE(::kill(::getpid(), signalNumber), 0);
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), signalNumber);
        QCOMPARE(int(earlierHandlerCalls), 0);
    }
    QCOMPARE(::kill(::getpid(), signalNumber), 0);
    QTRY_COMPARE(int(earlierHandlerCalls), 1);
    setDisposition(signalNumber, SIG_DFL);
}

// As under nohup: a hangup the starter chose to ignore does not end the program.
void TestTerminationSignals::ignoredSignalStaysIgnored()
{
    setDisposition(SIGHUP, SIG_IGN);
    {
        TerminationSignals termination;
        QSignalSpy spy(&termination, &TerminationSignals::terminationRequested);
        QCOMPARE(::kill(::getpid(), SIGHUP), 0);
        QVERIFY(!spy.wait(300));
    }
    struct sigaction now = {};
    QCOMPARE(sigaction(SIGHUP, nullptr, &now), 0);
    QVERIFY(now.sa_handler == SIG_IGN);
    setDisposition(SIGHUP, SIG_DFL);
}

void TestTerminationSignals::oneObjectAtATime()
{
    TerminationSignals first;
    QVERIFY(first.isActive());
    {
        TerminationSignals second;
        QVERIFY(!second.isActive());
    }
    // The second one, gone, took nothing away from the first.
    QSignalSpy spy(&first, &TerminationSignals::terminationRequested);
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.size(), 1);
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
