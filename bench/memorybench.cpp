// Memory of many pages: Velaro with ten loaded pages, nine of them handed over by second
// instances, first all of one site, then each of its own site (its own loopback address).
// Reports the proportional set size (PSS) of the whole process tree, the browser and every
// engine helper, and the number of renderer processes.
// Checked: every page loaded, and the tree holds the renderers that draw them.
// Aims: the pages of one site share one renderer, pages of different sites have one each; one
// site at most 0.6 times the peer's figure; ten sites no worse than before pages of one site
// shared a renderer. Judged only when no process outside the tree maps the engine's
// library, which would take a share of the tree's PSS.
// Usage: memorybench VELARO [--quick]   (quick: three pages, a short settling time)
#include "benchmode.h"
#include "benchprocess.h"
#include "loopbackserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

int Pages = 10;
constexpr int LoadTimeoutMs = 60000;
constexpr int HandOffTimeoutMs = 30000;
// Time for the work that follows the loads before memory is read.
int SettleMs = 5000;

// Measured on a quiet 2-core machine with ten pages of one fixture page open, in one run:
// a peer browser took 455 MiB; Velaro, each page in its own renderer, 376 MiB.
constexpr double PeerTenPagesMiB = 455;
constexpr double BeforeSharingMiB = 376;
constexpr double OneSiteAimOfPeer = 0.6;

struct Run
{
    TreeMemory memory;
    bool loaded = false;
};

std::optional<Run> measure(const QString &velaro, const std::vector<LoopbackServer *> &sites)
{
    IsolatedFolders folders;
    if (!folders.isValid())
        return std::nullopt;
    QSet<QString> loaded;
    QObject context;
    for (LoopbackServer *server : sites) {
        QObject::connect(server, &LoopbackServer::requestReceived, &context,
                         [&loaded](const LoopbackServer::Request &request) {
                             if (request.path() == QLatin1String("/loaded"))
                                 loaded.insert(
                                     request.query().queryItemValue(QStringLiteral("page")));
                         });
    }
    const auto url = [&sites](int page) {
        LoopbackServer *server = sites.at(size_t(page) % sites.size());
        return server->url(QStringLiteral("/onload?page=%1&t=Page%1").arg(page)).toString();
    };

    QProcess browser;
    startInGroup(browser, folders, velaro, {url(0)});
    const auto running = [&browser] { return browser.state() != QProcess::NotRunning; };
    waitUntil([&] { return loaded.contains(QStringLiteral("0")) || !running(); }, LoadTimeoutMs);
    for (int page = 1; page < Pages && running(); ++page) {
        QProcess second;
        startInGroup(second, folders, velaro, {url(page)});
        waitUntil([&] { return second.state() == QProcess::NotRunning; }, HandOffTimeoutMs);
        endGroup(second);
    }
    waitUntil([&] { return loaded.size() == Pages || !running(); }, LoadTimeoutMs);
    Run run;
    run.loaded = loaded.size() == Pages;
    if (run.loaded) {
        waitUntil([] { return false; }, SettleMs);
        run.memory = treeMemory(browser.processId());
    } else {
        std::fprintf(stderr, "Only %lld of %d pages loaded. Velaro's output ends:\n%s\n",
                     qlonglong(loaded.size()), Pages, qPrintable(logTail(folders)));
    }
    endGroup(browser);
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("velaro"), QStringLiteral("The Velaro program."));
    const QCommandLineOption quickOption(QStringLiteral("quick"),
                                         QStringLiteral("Three pages, a short settling time."));
    parser.addOption(quickOption);
    parser.process(app);
    Bench::Verdict verdict(parser.isSet(quickOption));
    if (verdict.quick()) {
        Pages = 3;
        SettleMs = 1000;
    }
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QString velaro = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();

    // A site per loopback address: 127.0.0.1, 127.0.0.2, ...
    std::vector<std::unique_ptr<LoopbackServer>> servers;
    for (int site = 1; site <= Pages; ++site) {
        auto server = std::make_unique<LoopbackServer>();
        server->addStandardPages();
        if (!server->listen(QStringLiteral("127.0.0.%1").arg(site))) {
            std::fprintf(stderr, "Cannot listen on 127.0.0.%d\n", site);
            return 1;
        }
        servers.push_back(std::move(server));
    }
    std::vector<LoopbackServer *> oneSite{servers.front().get()};
    std::vector<LoopbackServer *> everySite;
    for (const auto &server : servers)
        everySite.push_back(server.get());

    const std::optional<Run> shared = measure(velaro, oneSite);
    const std::optional<Run> apart = measure(velaro, everySite);
    if (!verdict.check(shared && shared->loaded, QStringLiteral("pages of one site did not load"))
        || !verdict.check(apart && apart->loaded,
                          QStringLiteral("pages of %1 sites did not load").arg(Pages)))
        return verdict.exitCode();
    // The pages are drawn by renderers of the tree: none seen means the tree was misread.
    if (!verdict.check(shared->memory.renderers >= 1 && apart->memory.renderers >= 1,
                       QStringLiteral("no renderer process found in the tree")))
        return verdict.exitCode();

    const int outside = std::max(shared->memory.outsideEngineUsers,
                                 apart->memory.outsideEngineUsers);
    const bool clean = outside == 0;
    std::printf("PSS of Velaro's process tree with %d pages (%s):\n", Pages,
                clean ? "nothing else maps the engine's library"
                      : qPrintable(QStringLiteral("%1 other processes map the engine's library: "
                                                  "figures read low, not judged")
                                       .arg(outside)));
    const double oneSiteAim = OneSiteAimOfPeer * PeerTenPagesMiB;
    std::printf("  one site:  %6.0f MiB in %d processes, %d renderers (aim: at most %.0f MiB, "
                "%.1f x the peer's %.0f) %s\n",
                shared->memory.pssMiB, shared->memory.processes, shared->memory.renderers,
                oneSiteAim, OneSiteAimOfPeer, PeerTenPagesMiB,
                clean ? verdict.aim(shared->memory.pssMiB <= oneSiteAim) : "(not judged)");
    std::printf("  %d sites:  %6.0f MiB in %d processes, %d renderers (aim: at most %.0f MiB, as "
                "before sharing; the peer's %.0f) %s\n",
                Pages, apart->memory.pssMiB, apart->memory.processes, apart->memory.renderers,
                BeforeSharingMiB, PeerTenPagesMiB,
                clean ? verdict.aim(apart->memory.pssMiB <= BeforeSharingMiB) : "(not judged)");
    std::printf("  renderers: one site %d, %d sites %d (aims: one site shares one, each site its "
                "own) %s\n",
                shared->memory.renderers, Pages, apart->memory.renderers,
                verdict.aim(shared->memory.renderers == 1 && apart->memory.renderers >= Pages));
    if (!clean && !verdict.quick()) {
        std::fprintf(stderr, "memory could not be measured alone: %d other processes map the "
                             "engine's library\n", outside);
        return verdict.wrong() ? 1 : 3;
    }
    return verdict.exitCode();
}
