// Idle CPU: Velaro with ten loaded pages, nine of them handed over by second instances, then
// left alone, with the pages in the background resting after FreezeAfter seconds (5 unless
// told). Reports the CPU use of the whole process tree, the browser process and every process
// below it (the engine's helpers), and the browser process's own share.
// Checked: every page loaded, and the tree measured holds the engine's helpers as well.
// Aim: the tree at most 0.3 times the peer's idle CPU.
// Usage: idlecpu VELARO [--seconds N] [--freeze-after S] [--quick]
//        (quick: two pages, three seconds, resting after one second)
#include "benchmode.h"
#include "benchprocess.h"
#include "loopbackserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

int Pages = 10;
constexpr int LoadTimeoutMs = 60000;
constexpr int HandOffTimeoutMs = 30000;
// Time for work that follows the loads (saving, painting, favicons) before idleness counts.
int SettleMs = 5000;
// How often the tree is read: a helper that starts and ends between two readings is not seen.
constexpr int SampleMs = 250;
// Measured on a quiet 2-core machine with ten pages of one fixture page, in one run: a peer
// browser's whole process tree used 0.33 s of CPU per 30 s idle (Velaro, without resting pages,
// 0.32 s).
constexpr double PeerSecondsPer30 = 0.33;
constexpr double AimOfPeer = 0.3;

QString pageUrl(const LoopbackServer &server, int page)
{
    return server.url(QStringLiteral("/onload?page=%1&t=Page%1").arg(page)).toString();
}

int fail(const IsolatedFolders &folders, const char *what)
{
    std::fprintf(stderr, "%s. Velaro's output ends:\n%s\n", what, qPrintable(logTail(folders)));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("velaro"), QStringLiteral("The Velaro program."));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
                                           QStringLiteral("Length of the idle measurement."),
                                           QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption quickOption(QStringLiteral("quick"),
                                         QStringLiteral("Two pages, a short measurement."));
    const QCommandLineOption freezeOption(QStringLiteral("freeze-after"),
                                          QStringLiteral("Seconds before a background page "
                                                         "rests (FreezeAfter); 0 never."),
                                          QStringLiteral("s"), QStringLiteral("5"));
    parser.addOption(secondsOption);
    parser.addOption(freezeOption);
    parser.addOption(quickOption);
    parser.process(app);
    Bench::Verdict verdict(parser.isSet(quickOption));
    int seconds = parser.value(secondsOption).toInt();
    int freezeAfter = parser.value(freezeOption).toInt();
    if (verdict.quick()) {
        Pages = 2;
        SettleMs = 1000;
        seconds = std::min(seconds, 3);
        freezeAfter = std::min(freezeAfter, 1);
    }
    // The last page handed over stays in front; the others rest before idleness counts.
    if (freezeAfter > 0)
        SettleMs += freezeAfter * 1000;
    if (parser.positionalArguments().size() != 1 || seconds < 1)
        parser.showHelp(2);
    const QString velaro = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();

    LoopbackServer server;
    server.addStandardPages();
    IsolatedFolders folders;
    if (!server.listen() || !folders.isValid()
        || !folders.addSettings("FreezeAfter=" + QByteArray::number(freezeAfter) + "\n")) {
        std::fprintf(stderr, "Cannot listen on the loopback interface or make folders\n");
        return 1;
    }
    QSet<QString> loaded;
    QObject::connect(&server, &LoopbackServer::requestReceived, &server,
                     [&loaded](const LoopbackServer::Request &request) {
                         if (request.path() == QLatin1String("/loaded"))
                             loaded.insert(request.query().queryItemValue(QStringLiteral("page")));
                     });

    QProcess browser;
    startInGroup(browser, folders, velaro, {pageUrl(server, 0)});
    const auto running = [&browser] { return browser.state() != QProcess::NotRunning; };
    // Hand-offs go to an instance that is up, so the first page comes before any second instance.
    waitUntil([&] { return loaded.contains(QStringLiteral("0")) || !running(); }, LoadTimeoutMs);
    if (!loaded.contains(QStringLiteral("0"))) {
        endGroup(browser);
        return fail(folders, "The first page did not load");
    }

    for (int page = 1; page < Pages; ++page) {
        QProcess second;
        startInGroup(second, folders, velaro, {pageUrl(server, page)});
        const bool finished =
            waitUntil([&] { return second.state() == QProcess::NotRunning; }, HandOffTimeoutMs);
        const bool handedOff =
            finished && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
        endGroup(second);
        if (!handedOff) {
            endGroup(browser);
            return fail(folders,
                        qPrintable(QStringLiteral("Second instance %1 did not exit with 0 "
                                                  "(finished: %2, exit code: %3)")
                                       .arg(page)
                                       .arg(finished ? QLatin1String("yes") : QLatin1String("no"))
                                       .arg(second.exitCode())));
        }
    }
    waitUntil([&] { return loaded.size() == Pages || !running(); }, LoadTimeoutMs);
    if (loaded.size() != Pages) {
        endGroup(browser);
        return fail(
            folders,
            qPrintable(QStringLiteral("Only %1 of %2 pages loaded").arg(loaded.size()).arg(Pages)));
    }

    waitUntil([] { return false; }, SettleMs);
    TreeCpu tree(browser.processId());
    tree.sample();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000 && running()) {
        waitUntil([&] { return !running(); }, int(std::min<qint64>(SampleMs, seconds * 1000 - clock.elapsed())));
        tree.sample();
    }
    const double wall = clock.nsecsElapsed() / 1e9;
    const bool alive = running();
    endGroup(browser);
    if (!alive)
        return fail(folders, "Velaro ended during the measurement");
    // The engine renders in helper processes: a tree of one process measured the browser alone.
    if (!verdict.check(tree.processes() >= 2,
                       QStringLiteral("the tree measured holds %1 process, without the engine's "
                                      "helpers")
                           .arg(tree.processes())))
        return verdict.exitCode();

    const double percent = 100.0 * tree.seconds() / wall;
    const double own = 100.0 * tree.rootSeconds() / wall;
    const double per30 = tree.seconds() * 30.0 / wall;
    const double aim = AimOfPeer * PeerSecondsPer30;
    std::printf("Idle CPU of Velaro's %d processes with %d pages over %.0f s, pages resting after "
                "%d s: %.2f %% of one core, the browser process %.2f %%, the engine's helpers "
                "%.2f %%\n",
                tree.processes(), Pages, wall, freezeAfter, percent, own, percent - own);
    std::printf("  %.3f s per 30 s (aim: at most %.3f s, %.1f x the peer's %.2f s) %s\n", per30,
                aim, AimOfPeer, PeerSecondsPer30, verdict.aim(per30 <= aim));
    return verdict.exitCode();
}
