// History bar pages: the time to build the root page (every site as a folder) and a site page
// from a visited list of 100,000 addresses over 5,000 hosts, with a search page for comparison.
// Aim: the root page and the site page each under 50 ms.
// Usage: historybench
#include "bars/historypages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace HistoryPages;

constexpr int Visited = 100000;
constexpr int Hosts = 5000;
constexpr int Runs = 5;
constexpr double AimMs = 50;

const QStringList Words{"news", "sport", "mail", "search", "video", "shop",
                        "blog", "wiki",  "maps", "docs",   "forum", "photos"};

// Most visits go to a few sites, as in a real history: host h is drawn with a weight of about
// 1 / (h + 1). A few hosts are written in upper case, some visits are local files or pages
// without a host.
QString visitedAddress(int i)
{
    const quint32 r = quint32(i) * 2654435761u;
    const double u = double(r % 1000003) / 1000003.0;
    const int host = std::min(Hosts - 1, int(std::pow(double(Hosts), u)) - 1);
    const QString word = Words.at(r % Words.size());
    const QString other = Words.at((r >> 8) % Words.size());
    switch (r % 200) {
    case 0:
        return QStringLiteral("file:///home/user/Documents/%1/%2-%3.html").arg(word, other).arg(i);
    case 1:
        return QStringLiteral("about:blank#%1").arg(i);
    case 2:
        return QStringLiteral("https://WWW.Site%1.Example/%2/%3").arg(host).arg(word).arg(i);
    default:
        break;
    }
    const QString scheme = r % 3 ? QStringLiteral("https") : QStringLiteral("http");
    const QString port = r % 50 == 7 ? QStringLiteral(":8080") : QString();
    return QStringLiteral("%1://www.site%2.example%3/%4/%5/page%6.html?id=%7&ref=%8")
        .arg(scheme)
        .arg(host)
        .arg(port)
        .arg(word, other)
        .arg(i)
        .arg(r, 0, 16)
        .arg(Words.at((r >> 16) % Words.size()));
}

struct Figures
{
    double medianMs = 0;
    double worstMs = 0;
    qsizetype bytes = 0;
};

Figures measure(const std::function<QByteArray()> &build)
{
    std::vector<double> times;
    Figures figures;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray html = build();
        times.push_back(timer.nsecsElapsed() / 1e6);
        figures.bytes = html.size();
    }
    std::sort(times.begin(), times.end());
    figures.medianMs = times[times.size() / 2];
    figures.worstMs = times.back();
    return figures;
}

void print(const char *what, const Figures &f)
{
    std::printf("%-40s %10.1f %10.1f %10lld\n", what, f.medianMs, f.worstMs,
                qlonglong(f.bytes / 1024));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList visited;
    visited.reserve(Visited);
    for (int i = 0; i < Visited; ++i)
        visited << visitedAddress(i);

    // The site with the most visits gives the largest site page.
    QHash<QString, int> visits;
    for (const QString &address : std::as_const(visited)) {
        const Site site = siteOf(address);
        if (site.kind == Site::Kind::Host)
            ++visits[site.host];
    }
    const auto most = std::max_element(visits.cbegin(), visits.cend());
    const Site largest{Site::Kind::Host, most.key()};
    const qsizetype largestCount = addressesOf(largest, visited).size();
    const Site typical{Site::Kind::Host, QStringLiteral("www.site2500.example")};
    const qsizetype typicalCount = addressesOf(typical, visited).size();
    const Request search{Request::Page::Search, {}, QStringLiteral("site12.example")};

    std::printf("History bar pages: %d visited addresses over %lld hosts (%d runs)\n", Visited,
                qlonglong(visits.size()), Runs);
    std::printf("%-40s %10s %10s %10s\n", "page", "median ms", "worst ms", "KiB");
    const Figures root = measure([&] { return page({}, visited, 1); });
    print("root page", root);
    const Figures site = measure([&] {
        return page({Request::Page::Site, largest, {}}, visited, 1);
    });
    print(qPrintable(QStringLiteral("site page, largest (%1 addresses)").arg(largestCount)), site);
    const Figures small = measure([&] {
        return page({Request::Page::Site, typical, {}}, visited, 1);
    });
    print(qPrintable(QStringLiteral("site page, typical (%1 addresses)").arg(typicalCount)), small);
    print("search page (for comparison)", measure([&] { return page(search, visited, 1); }));

    const bool met = std::max({root.worstMs, site.worstMs, small.worstMs}) < AimMs;
    std::printf("aim: the root page and a site page under %.0f ms at %d addresses: %s\n", AimMs,
                Visited, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
