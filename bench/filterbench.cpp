// URL filter: the cost of one check (IsBlockedUrl) against lists of 10 and 100,000 addresses, the
// same with the page events' preparation of the address (trimmed, lower case) for comparison,
// and the time to read the list file. Every other address checked is listed: each check's answer
// is compared with that. Aim: a check under 1 microsecond at 100,000 entries.
// Usage: filterbench [--quick]   (quick: 10 and 1,000 entries, one round of 20,000 checks)
#include "benchmode.h"
#include "filter/blacklistfile.h"
#include "filter/urlfilter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Queries = 1024;
constexpr double AimNs = 1000.0;

struct Sizes
{
    QList<int> entries;
    int rounds;
    int checksPerRound;
};

QString address(int i)
{
    return QStringLiteral("http://Host%1.Example.com/section/%2/page.html?id=%3")
        .arg(i)
        .arg(i % 97)
        .arg(i * 7919 % 100003);
}

struct Figures
{
    double loadMs = 0;
    double checkNs = 0;
    double preparedCheckNs = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Figures measure(int entries, const Sizes &sizes, const QString &folder, Bench::Verdict &verdict)
{
    QStringList list;
    list.reserve(entries);
    for (int i = 0; i < entries; ++i)
        list << address(i);
    const QString path = folder + QStringLiteral("/BlackList%1.ini").arg(entries);
    verdict.check(WriteBlackList(path, list), QStringLiteral("the list file was not written"));

    Figures figures;
    UrlFilter filter(path);
    QElapsedTimer timer;
    timer.start();
    filter.load();
    figures.loadMs = timer.nsecsElapsed() / 1e6;
    verdict.check(filter.entries().size() == entries,
                  QStringLiteral("the filter read %1 of %2 entries")
                      .arg(filter.entries().size())
                      .arg(entries));

    // Navigations as the engine reports them: the odd ones listed, the even ones not, spread
    // over the list.
    QStringList raw;
    for (int i = 0; i < Queries; ++i) {
        const int n = int(qint64(i) * entries / Queries);
        raw << (i % 2 ? address(n) : address(n) + QStringLiteral("&other"));
    }
    QStringList prepared;
    for (const QString &url : std::as_const(raw))
        prepared << url.trimmed().toLower();
    int wrong = 0;
    for (int i = 0; i < Queries; ++i)
        wrong += filter.IsBlockedUrl(prepared.at(i)) != (i % 2 == 1);
    verdict.check(wrong == 0, QStringLiteral("%1 of %2 addresses checked wrongly at %3 entries")
                                  .arg(wrong)
                                  .arg(Queries)
                                  .arg(entries));

    // What the timed loops found is counted too: a loop whose checks were skipped or answered
    // wrongly measured something else.
    qint64 plainHits = 0;
    qint64 preparedHits = 0;
    std::vector<double> plain, withPreparation;
    for (int round = 0; round < sizes.rounds; ++round) {
        timer.restart();
        for (int i = 0; i < sizes.checksPerRound; ++i)
            plainHits += filter.IsBlockedUrl(prepared.at(i & (Queries - 1)));
        plain.push_back(double(timer.nsecsElapsed()) / sizes.checksPerRound);

        timer.restart();
        for (int i = 0; i < sizes.checksPerRound; ++i)
            preparedHits += filter.IsBlockedUrl(raw.at(i & (Queries - 1)).trimmed().toLower());
        withPreparation.push_back(double(timer.nsecsElapsed()) / sizes.checksPerRound);
    }
    const qint64 expected = qint64(sizes.rounds) * (sizes.checksPerRound / 2);
    verdict.check(plainHits == expected && preparedHits == expected,
                  QStringLiteral("the timed checks blocked %1 and %2 addresses, not %3 each")
                      .arg(plainHits)
                      .arg(preparedHits)
                      .arg(expected));
    figures.checkNs = median(plain);
    figures.preparedCheckNs = median(withPreparation);
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Bench::Verdict verdict(Bench::quickRun(argc, argv));
    const Sizes sizes = verdict.quick() ? Sizes{{10, 1000}, 1, 20000} : Sizes{{10, 100000}, 5, 1000000};
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "Cannot make a temporary folder\n");
        return 1;
    }
    std::printf("URL filter check (median of %d rounds of %d checks)\n", sizes.rounds,
                sizes.checksPerRound);
    std::printf("%10s %14s %12s %24s\n", "entries", "read file ms", "check ns",
                "prepare + check ns");
    Figures large;
    for (int entries : sizes.entries) {
        const Figures f = measure(entries, sizes, folder.path(), verdict);
        std::printf("%10d %14.1f %12.1f %24.1f\n", entries, f.loadMs, f.checkNs, f.preparedCheckNs);
        large = f;
    }
    std::printf("aim: a check under %.0f ns at 100,000 entries: %s\n", AimNs,
                verdict.aim(large.checkNs < AimNs));
    return verdict.exitCode();
}
