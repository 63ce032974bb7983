// Idle CPU: Velaro with ten loaded pages, nine of them handed over by second instances, then
// left alone. Reports the CPU use of the browser process itself, without the engine's helpers.
// Usage: idlecpu VELARO [--seconds N]
#include "benchprocess.h"
#include "loopbackserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

namespace {

constexpr int Pages = 10;
constexpr int LoadTimeoutMs = 60000;
constexpr int HandOffTimeoutMs = 30000;
// Time for work that follows the loads (saving, painting, favicons) before idleness counts.
constexpr int SettleMs = 5000;
constexpr double BudgetPercent = 1.0;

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
    parser.addOption(secondsOption);
    parser.process(app);
    const int seconds = parser.value(secondsOption).toInt();
    if (parser.positionalArguments().size() != 1 || seconds < 1)
        parser.showHelp(2);
    const QString velaro = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();

    LoopbackServer server;
    server.addStandardPages();
    IsolatedFolders folders;
    if (!server.listen() || !folders.isValid()) {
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
    const qint64 pid = browser.processId();
    const double cpuBefore = cpuSeconds(pid);
    QElapsedTimer clock;
    clock.start();
    waitUntil([&] { return !running(); }, seconds * 1000);
    const double cpuAfter = cpuSeconds(pid);
    const double wall = clock.nsecsElapsed() / 1e9;
    const bool alive = running();
    endGroup(browser);
    if (!alive || cpuBefore < 0 || cpuAfter < 0)
        return fail(folders, "Velaro ended during the measurement");

    const double percent = 100.0 * (cpuAfter - cpuBefore) / wall;
    const bool met = percent < BudgetPercent;
    std::printf("Idle CPU of the Velaro process with %d pages over %.0f s: %.2f %% of one core "
                "(budget: under %.0f %%) %s\n",
                Pages, wall, percent, BudgetPercent, met ? "met" : "MISSED");
    return met ? 0 : 3;
}
