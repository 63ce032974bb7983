// Reopening a large last visit: Velaro started with the start option "the last visit" over a
// last visit of thirty pages and over one of a single page, in alternating rounds. Measures the
// time from the process start to the first page's onload and the PSS of the whole process tree
// ten seconds later.
// Checked: the first page loads each time, and with thirty pages no other page loads (only the
// page in front loads; the others load when first shown).
// Aims: the first page within 1.2 times a one-page start, the PSS at most 1.3 times.
// Usage: restorebench VELARO [--runs N] [--quick]   (quick: three pages, one run, a short wait)
#include "benchmode.h"
#include "benchprocess.h"
#include "loopbackserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// These two are not constant because quick mode in main lowers them to 3 pages and a 1 s wait.
int LargeVisit = 30;
int AfterLoadMs = 10000;
constexpr int LoadTimeoutMs = 60000;
constexpr double TimeAim = 1.2;
constexpr double MemoryAim = 1.3;

struct Run
{
    // Stays -1 when page 0 never reports loaded; main treats that as a failed run, and the memory
    // is then left unread.
    qint64 firstLoadedMs = -1;
    TreeMemory memory;
    int pagesLoaded = 0;
};

// Writes a last visit of `pages` URLs into fresh folders and starts Velaro with no URL. It times
// the start until page 0 reports /loaded, then waits AfterLoadMs, or until Velaro exits, before
// reading the tree's memory. It returns nullopt only when the folders, settings or last-visit file
// cannot be made; a page that never loads still returns a Run, with firstLoadedMs at -1.
std::optional<Run> measure(LoopbackServer &server, const QString &velaro, int pages, int run)
{
    IsolatedFolders folders;
    if (!folders.isValid() || !folders.addSettings("openpage=2\n"))
        return std::nullopt;
    // The run number goes into every URL, and the handler drops /loaded requests of other runs, so
    // a late report from an earlier browser on the same server is not counted here. For example,
    // run 4, page 2 asks for /onload?run=4&page=2&t=Page2.
    const QString id = QString::number(run);
    QByteArray lastVisit;
    for (int page = 0; page < pages; ++page) {
        lastVisit += server.url(QStringLiteral("/onload?run=%1&page=%2&t=Page%2").arg(id).arg(page))
                         .toEncoded()
                     + "\r\n";
    }
    QFile file(folders.appPath() + QStringLiteral("LastVisitUrl.ini"));
    // A short write counts as a failure, so Velaro never reads a truncated last visit.
    if (!file.open(QIODevice::WriteOnly) || file.write(lastVisit) != lastVisit.size())
        return std::nullopt;
    file.close();

    Run result;
    QSet<QString> loaded;
    QElapsedTimer clock;
    // The connection lives only as long as this object, which dies on return, so the lambda
    // holding references to these locals is disconnected before they go out of scope.
    QObject context;
    QObject::connect(&server, &LoopbackServer::requestReceived, &context,
                     [&](const LoopbackServer::Request &request) {
                         if (request.path() != QLatin1String("/loaded")
                             || request.query().queryItemValue(QStringLiteral("run")) != id)
                             return;
                         const QString page
                             = request.query().queryItemValue(QStringLiteral("page"));
                         if (page == QLatin1String("0") && result.firstLoadedMs < 0)
                             result.firstLoadedMs = clock.elapsed();
                         loaded.insert(page);
                     });
    QProcess browser;
    // The clock starts before the process does, so the time includes Velaro's own start-up.
    clock.start();
    startInGroup(browser, folders, velaro, {});
    const auto running = [&browser] { return browser.state() != QProcess::NotRunning; };
    waitUntil([&] { return result.firstLoadedMs >= 0 || !running(); }, LoadTimeoutMs);
    if (result.firstLoadedMs >= 0) {
        waitUntil([&] { return !running(); }, AfterLoadMs);
        result.memory = treeMemory(browser.processId());
    } else {
        std::fprintf(stderr, "run %d: the first of %d pages did not load. Output ends:\n%s\n",
                     run, pages, qPrintable(logTail(folders)));
    }
    // Counts the distinct pages that loaded at any point, including during the wait, which is why
    // main expects exactly one.
    result.pagesLoaded = int(loaded.size());
    endGroup(browser);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("velaro"), QStringLiteral("The Velaro program."));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Measured rounds."), QStringLiteral("n"),
                                        QStringLiteral("3"));
    const QCommandLineOption quickOption(QStringLiteral("quick"),
                                         QStringLiteral("Three pages, one round, a short wait."));
    parser.addOption(runsOption);
    parser.addOption(quickOption);
    parser.process(app);
    Bench::Verdict verdict(parser.isSet(quickOption));
    int runs = parser.value(runsOption).toInt();
    if (verdict.quick()) {
        LargeVisit = 3;
        AfterLoadMs = 1000;
        runs = 1;
    }
    if (parser.positionalArguments().size() != 1 || runs < 1)
        parser.showHelp(2);
    const QString velaro = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();

    LoopbackServer server;
    server.addStandardPages();
    if (!server.listen()) {
        std::fprintf(stderr, "Cannot listen on the loopback interface\n");
        return 1;
    }

    // Index 0 is the one-page visit and index 1 the large one, run one after the other in each
    // round. With three rounds, `run` goes from 1 to 6: the odd runs have one page and the even
    // runs the large visit.
    const int sizes[] = {1, LargeVisit};
    QList<qint64> times[2];
    QList<double> pss[2];
    int outside = 0;
    int run = 0;
    for (int round = 0; round < runs; ++round) {
        for (int which = 0; which < 2; ++which) {
            const std::optional<Run> result = measure(server, velaro, sizes[which], ++run);
            // Without a first load there is no time to compare, so the bench stops here.
            if (!verdict.check(result && result->firstLoadedMs >= 0,
                               QStringLiteral("the first of %1 restored pages did not load")
                                   .arg(sizes[which])))
                return verdict.exitCode();
            // A wrong count is recorded, but the round goes on, since the time and the memory are
            // still valid.
            verdict.check(result->pagesLoaded == 1,
                          QStringLiteral("%1 of %2 restored pages loaded before they were shown")
                              .arg(result->pagesLoaded)
                              .arg(sizes[which]));
            times[which] << result->firstLoadedMs;
            pss[which] << result->memory.pssMiB;
            // Keeps the highest count of outside processes across all runs; any nonzero count
            // leaves the PSS ratio unjudged.
            outside = std::max(outside, result->memory.outsideEngineUsers);
        }
    }

    // The divisor is at least 1 to avoid dividing by zero. For example, medians of 800 ms and 900
    // ms give 1.125, which is within the aim of 1.2.
    const double timeRatio
        = double(Bench::median(times[1])) / double(std::max<qint64>(1, Bench::median(times[0])));
    const double pssRatio = Bench::median(pss[1]) / std::max(1.0, Bench::median(pss[0]));
    std::printf("Restoring the last visit (median of %d alternating rounds):\n", runs);
    std::printf("  1 page:    first page %6lld ms, PSS %5.0f MiB %d s later\n",
                qlonglong(Bench::median(times[0])), Bench::median(pss[0]), AfterLoadMs / 1000);
    std::printf("  %d pages:  first page %6lld ms, PSS %5.0f MiB %d s later\n", LargeVisit,
                qlonglong(Bench::median(times[1])), Bench::median(pss[1]), AfterLoadMs / 1000);
    std::printf("  time %d / 1: %.2f (aim: at most %.1f) %s\n", LargeVisit, timeRatio, TimeAim,
                verdict.aim(timeRatio <= TimeAim));
    if (outside > 0)
        std::printf("  PSS %d / 1: %.2f (%d other processes map the engine's library: not "
                    "judged)\n",
                    LargeVisit, pssRatio, outside);
    else
        std::printf("  PSS %d / 1: %.2f (aim: at most %.1f) %s\n", LargeVisit, pssRatio, MemoryAim,
                    verdict.aim(pssRatio <= MemoryAim));
    // A full run that was disturbed by outside processes exits with 3, or with 1 if a check
    // already went wrong. Quick runs fall through to the usual exit code.
    if (outside > 0 && !verdict.quick())
        return verdict.wrong() ? 1 : 3;
    return verdict.exitCode();
}
