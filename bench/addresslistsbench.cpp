// The address lists at the size of a long-used profile: 100,000 visited and 9,999 typed addresses.
// Measures loading both lists at start-up (stores read, lists built, address bar filled), the
// user-interface thread's time for recording a visit, that the two recordings of one page load
// write the history file once, and how soon a recorded visit is on disk.
// Checked: both lists load whole, every recorded visit is in the list and in the file.
// Usage: addresslistsbench [--runs N] [--loads N] [--quick]
//   quick: 5,000 visited and 500 typed addresses, one start-up, ten page loads
#include "benchmode.h"
#include "address/addressbar.h"
#include "address/addresslists.h"
#include "address/addressservices.h"
#include "address/linefile.h"
#include "address/listwriter.h"
#include "address/typedurlstore.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "base/registryhelpers.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

int Visited = 100000;
int Typed = 9999;
int RecentVisits = 300;
int SpacedLoads = 5;
constexpr double LoadAimMs = 200;
constexpr double RecordAimMs = 2;
constexpr double OnDiskAimMs = 1000;

const QStringList Words{"news", "sport", "mail", "search", "video", "shop",
                        "blog", "wiki",  "maps", "docs",   "forum", "photos"};

QString visitedAddress(int i)
{
    // Varied hosts, paths and queries, as a real history has.
    const quint32 h = quint32(i) * 2654435761u;
    return QStringLiteral("http://www.site%1.example/%2/%3/page%4.html?id=%5")
        .arg(h % 7919)
        .arg(Words.at(h % Words.size()), Words.at((h >> 8) % Words.size()))
        .arg(i)
        .arg(h, 0, 16);
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const qsizetype index = std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size()));
    return values.at(index);
}

// Runs the event loop for a while without keeping the thread busy.
void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The address subsystem of one start over the profile's files, with its address bar.
struct Session
{
    SettingsStore settings;
    FakeViewFactory factory;
    FakePrompter prompter;
    ServiceEndpoints endpoints{settings};
    PageSet pages{settings, factory};
    PageEvents events{pages};
    AddressServices address;
    AddressBar bar{address};

    explicit Session(const QString &root)
        : settings(root + QStringLiteral("velaro.ini"))
        , address(settings, endpoints, pages, events, prompter, root,
                  root + QStringLiteral("registry.ini"))
    {
    }
};

QByteArray firstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(4096);
    return head.left(head.indexOf('\r'));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Measured start-ups."), QStringLiteral("n"),
                                        QStringLiteral("5"));
    const QCommandLineOption loadsOption(QStringLiteral("loads"),
                                         QStringLiteral("Page loads recorded."),
                                         QStringLiteral("n"), QStringLiteral("200"));
    const QCommandLineOption quickOption(QStringLiteral("quick"),
                                         QStringLiteral("Small lists, one start-up, ten loads."));
    parser.addOption(runsOption);
    parser.addOption(loadsOption);
    parser.addOption(quickOption);
    parser.process(app);
    Bench::Verdict verdict(parser.isSet(quickOption));
    int runs = parser.value(runsOption).toInt();
    int loads = parser.value(loadsOption).toInt();
    if (verdict.quick()) {
        Visited = 5000;
        Typed = 500;
        RecentVisits = 30;
        SpacedLoads = 1;
        runs = 1;
        loads = 10;
    }
    if (runs < 1 || loads < 1)
        parser.showHelp(2);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString root = dir.path() + QLatin1Char('/');
    const QString history = root + QStringLiteral("history.ini");
    QStringList visited;
    visited.reserve(Visited);
    for (int i = 0; i < Visited; ++i)
        visited << visitedAddress(i);
    {
        QStringList typed;
        for (int i = 1; i <= Typed; ++i)
            typed << QStringLiteral("http://www.typed%1.example/").arg(i);
        Registry registry(root + QStringLiteral("registry.ini"));
        TypedUrlStore(registry).save(typed);
    }
    // The history file as the program leaves it: the last run's visits on top of the earlier
    // ones in alphabetical order; and one in no order at all (a file from elsewhere).
    QStringList programOrder = visited.mid(RecentVisits);
    std::sort(programOrder.begin(), programOrder.end(), [](const QString &a, const QString &b) {
        return a.toCaseFolded() < b.toCaseFolded();
    });
    programOrder = visited.mid(0, RecentVisits) + programOrder;
    std::printf("Address lists: %d visited, %d typed addresses\n", Visited, Typed);

    const struct
    {
        const char *label;
        const QStringList &lines;
        bool aimed;
    } files[] = {{"as the program writes it", programOrder, true}, {"in no order", visited, false}};
    for (const auto &file : files) {
        LineFile::write(history, file.lines);
        // Start-up: the store opened, both lists read, the address bar filled.
        // One unmeasured start first, so that neither file pays for loading the program's code.
        QList<double> loadMs;
        for (int run = -1; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            auto session = std::make_unique<Session>(root);
            session->address.Loadhist(history);
            if (run >= 0)
                loadMs << clock.nsecsElapsed() / 1e6;
            if (!verdict.check(session->address.lists().visited().size() == Visited
                                   && session->bar.combo()->count() == Typed,
                               QStringLiteral("the lists loaded %1 visited and %2 typed addresses")
                                   .arg(session->address.lists().visited().size())
                                   .arg(session->bar.combo()->count())))
                return verdict.exitCode();
        }
        const double worst = *std::max_element(loadMs.cbegin(), loadMs.cend());
        std::printf("Loading both lists at start-up, history file %s: median %.1f ms, worst %.1f ms "
                    "of %d%s%s\n",
                    file.label, percentile(loadMs, 0.5), worst, runs,
                    file.aimed ? " (aim: under 200 ms) " : "",
                    file.aimed ? verdict.aim(worst < LoadAimMs) : "");
    }
    LineFile::write(history, programOrder);

    // Recording: each page load records its address twice (navigation, then load end); half the
    // loads revisit a known address.
    Session session(root);
    session.address.Loadhist(history);
    session.pages.gotopage(PageSet::NewPage, QStringLiteral("http://www.start.example/"));
    session.events.setLoadFinished(true);
    auto *view = static_cast<FakeBrowserView *>(session.pages.viewAt(1));
    QList<double> recordMs;
    QStringList recorded;
    auto *random = QRandomGenerator::global();
    spin(300);
    const double cpuBefore = threadCpuMs();
    for (int load = 0; load < loads; ++load) {
        const QString address = load % 2 ? visitedAddress(int(random->bounded(Visited)))
                                         : QStringLiteral("http://www.new%1.example/").arg(load);
        view->setLocation(address);
        recorded << address;
        for (int recording = 0; recording < 2; ++recording) {
            QElapsedTimer clock;
            clock.start();
            emit view->navigateComplete();
            recordMs << clock.nsecsElapsed() / 1e6;
            spin(recording == 0 ? 20 : 30);
        }
    }
    spin(400);
    const double cpuPerRecording = (threadCpuMs() - cpuBefore) / recordMs.size();
    const double recordMedian = percentile(recordMs, 0.5);
    std::printf("Recording a visit (%lld recordings of %d page loads): median %.3f ms, 95th "
                "percentile %.3f ms, worst %.3f ms (aim: median under %.0f ms) %s\n",
                recordMs.size(), loads, recordMedian, percentile(recordMs, 0.95),
                percentile(recordMs, 1.0), RecordAimMs, verdict.aim(recordMedian < RecordAimMs));
    // Every page loaded is in the list and, once the deferred save has run, in the file.
    QElapsedTimer waited;
    waited.start();
    qsizetype missing = 0;
    do {
        QSet<QString> inFile;
        LineFile::read(history, {}, [&inFile](const QString &line) {
            inFile.insert(line);
            return true;
        });
        const QStringList &visited = session.address.lists().visited();
        const QSet<QString> inList(visited.cbegin(), visited.cend());
        missing = std::count_if(recorded.cbegin(), recorded.cend(), [&](const QString &address) {
            return !inList.contains(address) || !inFile.contains(address);
        });
        if (missing == 0)
            break;
        spin(100);
    } while (waited.elapsed() < 3000);
    verdict.check(missing == 0, QStringLiteral("%1 of %2 recorded visits are missing from the list "
                                               "or its file")
                                    .arg(missing)
                                    .arg(recorded.size()));
    std::printf("  user-interface thread's CPU per recording, deferred work included: %.3f ms\n",
                cpuPerRecording);

    // Page loads whose two recordings lie further apart than the save's gathering delay.
    bool onceMet = true;
    double slowestOnDisk = 0;
    bool allOnDisk = true;
    for (int load = 0; load < SpacedLoads; ++load) {
        const QString address = QStringLiteral("http://www.spaced%1.example/").arg(load);
        session.address.writer().writesOf(history); // settle reads
        spin(AddressLists::SaveDelayMs + 500);
        const int writesBefore = session.address.writer().writesOf(history);
        view->setLocation(address);
        QElapsedTimer clock;
        clock.start();
        emit view->navigateComplete();
        double onDisk = -1;
        while (clock.elapsed() < 3000) {
            spin(2);
            if (onDisk < 0 && firstLine(history) == address.toUtf8())
                onDisk = clock.nsecsElapsed() / 1e6;
            if (clock.elapsed() >= 300 && clock.elapsed() < 310)
                emit view->downloadComplete();
            if (onDisk >= 0 && clock.elapsed() > 1500)
                break;
        }
        const int writes = session.address.writer().writesOf(history) - writesBefore;
        onceMet = onceMet && writes == 1;
        allOnDisk = allOnDisk && onDisk >= 0;
        slowestOnDisk = onDisk < 0 ? 1e9 : std::max(slowestOnDisk, onDisk);
    }
    verdict.check(allOnDisk, QStringLiteral("a recorded visit did not reach the file in 3 s"));
    std::printf("Two recordings of one page load, 300 ms apart: %s history write per load "
                "(aim: one) %s\n",
                onceMet ? "one" : "not one", verdict.aim(onceMet));
    std::printf("A recorded visit on disk after at most %.0f ms (aim: under %.0f ms) %s\n",
                slowestOnDisk, OnDiskAimMs, verdict.aim(slowestOnDisk < OnDiskAimMs));
    return verdict.exitCode();
}
