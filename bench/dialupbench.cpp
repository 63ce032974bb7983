// Dial-up state: how long a refresh of the state holds the user-interface thread, with a
// NetworkManager that answers and with one that never does (the call must not wait for the
// answer), and how soon the answered state arrives. Over a private message bus with a stand-in
// NetworkManager, as the tests use.
// Checked: a refresh returns before its answer changes the state, an answer brings the connected
// modem, and a call that is never answered leaves the state unavailable once it times out.
// Aim: every refresh returns within 50 ms.
// Usage: dialupbench [--quick]   (quick: three rounds instead of twenty)
#include "benchmode.h"
#include "fakenetworkmanager.h"
#include "network/dialup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int CallTimeoutMs = 300;
constexpr double AimMs = 50;
const QString Modem = QStringLiteral("China Mobile");

// Runs the event loop until the dial-up state changes or ms pass; true when it changed.
bool stateChanges(DialUp &dialUp, int ms)
{
    QEventLoop loop;
    bool changed = false;
    const QMetaObject::Connection connection =
        QObject::connect(&dialUp, &DialUp::stateChanged, &loop, [&] {
            changed = true;
            loop.quit();
        });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return changed;
}

struct Times
{
    QList<double> returnMs;
    QList<double> answerMs;
};

void print(const char *what, QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-46s median %7.2f ms  worst %7.2f ms\n", what, ms.at(ms.size() / 2), ms.last());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Bench::Verdict verdict(Bench::quickRun(argc, argv));
    const int rounds = verdict.quick() ? 3 : 20;
    PrivateBus bus;
    if (!bus.isValid()) {
        std::fprintf(stderr, "No private message bus: %s\n", qPrintable(bus.why()));
        return 1;
    }
    FakeNetworkManager networkManager(bus.service());
    if (!networkManager.registered()) {
        std::fprintf(stderr, "The stand-in NetworkManager could not register\n");
        return 1;
    }
    networkManager.active = {{QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/1"),
                              Modem, QStringLiteral("gsm")}};
    DialUp dialUp(bus.client());
    dialUp.setCallTimeout(CallTimeoutMs);

    // Each round: an answered refresh brings the modem, then an unanswered one takes it away.
    Times answered;
    Times silent;
    for (int round = 0; round < rounds; ++round) {
        for (const bool quiet : {false, true}) {
            networkManager.silent = quiet;
            Times &times = quiet ? silent : answered;
            const bool connectedBefore = dialUp.isConnected();
            QElapsedTimer clock;
            clock.start();
            dialUp.refresh();
            times.returnMs << clock.nsecsElapsed() / 1e6;
            verdict.check(dialUp.isConnected() == connectedBefore,
                          QStringLiteral("the state changed before the refresh returned"));
            const bool changed = stateChanges(dialUp, CallTimeoutMs + 5000);
            times.answerMs << clock.nsecsElapsed() / 1e6;
            if (quiet) {
                verdict.check(changed && !dialUp.available() && !dialUp.isConnected(),
                              QStringLiteral("round %1: an unanswered call left the state %2")
                                  .arg(round)
                                  .arg(dialUp.available() ? "available" : "unavailable"));
                // Timers may fire a little early; a call given up well before its time-out
                // was not waited for.
                verdict.check(times.answerMs.last() >= CallTimeoutMs * 3 / 4,
                              QStringLiteral("round %1: an unanswered call ended after %2 ms, "
                                             "before its time-out")
                                  .arg(round)
                                  .arg(times.answerMs.last()));
            } else {
                verdict.check(changed && dialUp.available() && dialUp.connectionName() == Modem,
                              QStringLiteral("round %1: an answered refresh did not bring the modem")
                                  .arg(round));
            }
            if (verdict.wrong())
                return verdict.exitCode();
        }
    }

    std::printf("Dial-up state over %d rounds (call time-out %d ms)\n", rounds, CallTimeoutMs);
    print("refresh returns, NetworkManager answering", answered.returnMs);
    print("  the answered state arrives", answered.answerMs);
    print("refresh returns, NetworkManager silent", silent.returnMs);
    print("  the state gives up at the time-out", silent.answerMs);
    const double worst = std::max(*std::max_element(answered.returnMs.cbegin(), answered.returnMs.cend()),
                                  *std::max_element(silent.returnMs.cbegin(), silent.returnMs.cend()));
    std::printf("aim: every refresh returns within %.0f ms: %s\n", AimMs, verdict.aim(worst < AimMs));
    return verdict.exitCode();
}
