// Startup time: from starting a program with a loopback page to that page's onload reaching the
// server, for Velaro and for a bare web view. Checked: every run loads its own page.
// Aim: Velaro takes at most 1.05 times the bare view's time, as a median of alternating rounds.
// Usage: startupbench VELARO BAREVIEW [--runs N] [--quick]   (quick: one run each, no warm-up)
#include "benchmode.h"
#include "benchprocess.h"
#include "loopbackserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int RunTimeoutMs = 60000;
constexpr double Aim = 1.05;
// Measured on a quiet 2-core machine before the first page's navigation went ahead of the other
// start-up steps: 1.08 times the bare view (1.35 with other programs busy).
constexpr double Before = 1.08;

struct Program
{
    QString label;
    QString path;
    QList<qint64> timesMs;
};

std::optional<qint64> measure(LoopbackServer &server, const Program &program, int run)
{
    IsolatedFolders folders;
    if (!folders.isValid())
        return std::nullopt;
    const QString id = QString::number(run);
    QElapsedTimer clock;
    qint64 loadedMs = -1;
    QObject context;
    QObject::connect(&server, &LoopbackServer::requestReceived, &context,
                     [&](const LoopbackServer::Request &request) {
                         if (request.path() == QLatin1String("/loaded") &&
                             request.query().queryItemValue(QStringLiteral("run")) == id) {
                             loadedMs = clock.elapsed();
                         }
                     });

    QProcess process;
    clock.start();
    startInGroup(process, folders, program.path,
                 {server.url(QStringLiteral("/onload?run=") + id).toString()});
    waitUntil([&] { return loadedMs >= 0 || process.state() == QProcess::NotRunning; },
              RunTimeoutMs);
    const bool ended = endGroup(process);
    if (loadedMs < 0) {
        std::fprintf(stderr, "%s: run %d did not load its page (%s). Its output ends:\n%s\n",
                     qPrintable(program.label), run, qPrintable(process.errorString()),
                     qPrintable(logTail(folders)));
        return std::nullopt;
    }
    if (!ended)
        std::fprintf(stderr, "%s: run %d left processes behind\n", qPrintable(program.label), run);
    return loadedMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("velaro"), QStringLiteral("The Velaro program."));
    parser.addPositionalArgument(QStringLiteral("bareview"),
                                 QStringLiteral("The bare web view program."));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Measured runs per program."),
                                        QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption quickOption(QStringLiteral("quick"),
                                         QStringLiteral("One run each, without a warm-up."));
    parser.addOption(runsOption);
    parser.addOption(quickOption);
    parser.process(app);
    Bench::Verdict verdict(parser.isSet(quickOption));
    const QStringList paths = parser.positionalArguments();
    const int runs = verdict.quick() ? 1 : parser.value(runsOption).toInt();
    if (paths.size() != 2 || runs < 1)
        parser.showHelp(2);

    LoopbackServer server;
    server.addStandardPages();
    if (!server.listen()) {
        std::fprintf(stderr, "Cannot listen on the loopback interface\n");
        return 1;
    }

    Program programs[] = {
        {QStringLiteral("bare view"), QFileInfo(paths.at(1)).absoluteFilePath(), {}},
        {QStringLiteral("Velaro"), QFileInfo(paths.at(0)).absoluteFilePath(), {}}};
    // One unmeasured run each first, so neither pays alone for a cold disk cache; then the
    // programs take turns, so drift in the machine's load falls on both.
    int run = 0;
    const int warmUp = verdict.quick() ? 0 : 1;
    for (int round = 1 - warmUp; round <= runs; ++round) {
        for (Program &program : programs) {
            const std::optional<qint64> ms = measure(server, program, ++run);
            if (!verdict.check(ms.has_value(),
                               program.label + QStringLiteral(" did not load its page")))
                return verdict.exitCode();
            if (round > 0)
                program.timesMs.append(*ms);
        }
    }

    std::printf("Startup, from process start to the page's onload (median of %d runs, min-max, "
                "%s):\n",
                runs, warmUp ? "after one warm-up run each" : "without a warm-up run");
    for (const Program &program : programs) {
        std::printf("  %-10s %6lld ms  (%lld-%lld)\n", qPrintable(program.label),
                    Bench::median(program.timesMs),
                    *std::min_element(program.timesMs.cbegin(), program.timesMs.cend()),
                    *std::max_element(program.timesMs.cbegin(), program.timesMs.cend()));
    }
    const double ratio =
        double(Bench::median(programs[1].timesMs)) / Bench::median(programs[0].timesMs);
    std::printf("  Velaro / bare view: %.2f (aim: at most %.2f; %.2f before) %s\n", ratio, Aim,
                Before, verdict.aim(ratio <= Aim));
    return verdict.exitCode();
}
