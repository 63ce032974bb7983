// URL filter: the cost of one check (IsBlockedUrl) against lists of 10 and 100,000 addresses, the
// same with the page events' preparation of the address (trimmed, lower case) for comparison,
// and the time to read the list file. Aim: a check under 1 microsecond at 100,000 entries.
// Usage: filterbench
#include "filter/blacklistfile.h"
#include "filter/urlfilter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 5;
constexpr int ChecksPerRound = 1000000;
constexpr double AimNs = 1000.0;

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

Figures measure(int entries, const QString &folder)
{
    QStringList list;
    list.reserve(entries);
    for (int i = 0; i < entries; ++i)
        list << address(i);
    const QString path = folder + QStringLiteral("/BlackList%1.ini").arg(entries);
    WriteBlackList(path, list);

    Figures figures;
    UrlFilter filter(path);
    QElapsedTimer timer;
    timer.start();
    filter.load();
    figures.loadMs = timer.nsecsElapsed() / 1e6;

    // Navigations as the engine reports them: half listed, half not, spread over the list.
    QStringList raw;
    for (int i = 0; i < 1024; ++i) {
        const int n = int(qint64(i) * entries / 1024);
        raw << (i % 2 ? address(n) : address(n) + QStringLiteral("&other"));
    }
    QStringList prepared;
    for (const QString &url : std::as_const(raw))
        prepared << url.trimmed().toLower();

    qint64 hits = 0;
    std::vector<double> plain, withPreparation;
    for (int round = 0; round < Rounds; ++round) {
        timer.restart();
        for (int i = 0; i < ChecksPerRound; ++i)
            hits += filter.IsBlockedUrl(prepared.at(i & 1023));
        plain.push_back(double(timer.nsecsElapsed()) / ChecksPerRound);

        timer.restart();
        for (int i = 0; i < ChecksPerRound; ++i)
            hits += filter.IsBlockedUrl(raw.at(i & 1023).trimmed().toLower());
        withPreparation.push_back(double(timer.nsecsElapsed()) / ChecksPerRound);
    }
    // Every other address is listed: a check that found nothing measured nothing.
    if (hits != qint64(Rounds) * ChecksPerRound)
        std::fprintf(stderr, "unexpected number of blocked addresses: %lld\n", qlonglong(hits));
    figures.checkNs = median(plain);
    figures.preparedCheckNs = median(withPreparation);
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "Cannot make a temporary folder\n");
        return 1;
    }
    std::printf("URL filter check (median of %d rounds of %d checks)\n", Rounds, ChecksPerRound);
    std::printf("%10s %14s %12s %24s\n", "entries", "read file ms", "check ns",
                "prepare + check ns");
    Figures large;
    for (int entries : {10, 100000}) {
        const Figures f = measure(entries, folder.path());
        std::printf("%10d %14.1f %12.1f %24.1f\n", entries, f.loadMs, f.checkNs, f.preparedCheckNs);
        large = f;
    }
    const bool met = large.checkNs < AimNs;
    std::printf("aim: a check under %.0f ns at 100,000 entries: %s\n", AimNs,
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
