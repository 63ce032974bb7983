// History bar pages: the time to build the root page (every site as a folder) and two site pages
// from a visited list of 100,000 addresses over 5,000 hosts: the most visited site's and a
// typical often-visited site's (the 25th most visited, a few hundred addresses), with a search
// page for comparison. Each page is checked to list every folder or address it should.
// Aim: the root page and the site pages each under 50 ms.
// Usage: historybench [--quick]   (quick: 5,000 addresses over 250 hosts, one run)
#include "bars/historypages.h"
#include "benchmode.h"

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

int Visited = 100000;
int Hosts = 5000;
int Runs = 5;
constexpr double AimMs = 50;
// The typical site is this far down the sites by number of visits.
constexpr int TypicalRank = 25;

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

// How many times a page holds a piece of its markup: the folders of the root page, the addresses of
// a site or search page.
qsizetype occurrences(const QByteArray &html, const QByteArray &piece)
{
    qsizetype count = 0;
    for (qsizetype at = html.indexOf(piece); at >= 0; at = html.indexOf(piece, at + piece.size()))
        ++count;
    return count;
}

struct Figures
{
    double medianMs = 0;
    double worstMs = 0;
    qsizetype bytes = 0;
};

// Builds a page Runs times; each time it must hold count pieces of its markup.
Figures measure(const std::function<QByteArray()> &build, const QByteArray &piece, qsizetype count,
                const char *what, Bench::Verdict &verdict)
{
    std::vector<double> times;
    Figures figures;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray html = build();
        times.push_back(timer.nsecsElapsed() / 1e6);
        figures.bytes = html.size();
        const qsizetype found = occurrences(html, piece);
        verdict.check(found == count,
                      QStringLiteral("the %1 lists %2 entries, not %3").arg(what).arg(found).arg(count));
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
    Bench::Verdict verdict(Bench::quickRun(argc, argv));
    if (verdict.quick()) {
        Visited = 5000;
        Hosts = 250;
        Runs = 1;
    }
    QStringList visited;
    visited.reserve(Visited);
    for (int i = 0; i < Visited; ++i)
        visited << visitedAddress(i);

    // The site with the most visits gives the largest site page; the typical one is a site
    // visited often, though far from the most.
    QHash<QString, int> visits;
    int otherFolders = 0;
    for (const QString &address : std::as_const(visited)) {
        const Site site = siteOf(address);
        if (site.kind == Site::Kind::Host)
            ++visits[site.host];
    }
    for (const Site::Kind kind : {Site::Kind::LocalFiles, Site::Kind::Other}) {
        otherFolders += std::any_of(visited.cbegin(), visited.cend(), [kind](const QString &a) {
            return siteOf(a).kind == kind;
        });
    }
    QList<std::pair<int, QString>> ranked;
    for (auto it = visits.cbegin(); it != visits.cend(); ++it)
        ranked.append({it.value(), it.key()});
    std::sort(ranked.begin(), ranked.end(), std::greater<>());
    const Site largest{Site::Kind::Host, ranked.first().second};
    const qsizetype largestCount = addressesOf(largest, visited).size();
    const Site typical{Site::Kind::Host, ranked.value(TypicalRank - 1).second};
    const qsizetype typicalCount = addressesOf(typical, visited).size();
    verdict.check(typicalCount >= Visited / 1000 && typicalCount > 1,
                  QStringLiteral("the typical site holds only %1 addresses").arg(typicalCount));
    const QString searched = QStringLiteral("site12.example");
    const Request search{Request::Page::Search, {}, searched};
    const qsizetype searchCount = std::count_if(visited.cbegin(), visited.cend(), [&](const QString &a) {
        return a.contains(searched, Qt::CaseInsensitive);
    });

    std::printf("History bar pages: %d visited addresses over %lld hosts (%d runs)\n", Visited,
                qlonglong(visits.size()), Runs);
    std::printf("%-40s %10s %10s %10s\n", "page", "median ms", "worst ms", "KiB");
    const QByteArray folder = "<li class=\"site\"";
    const QByteArray entry = "<li data-address=\"";
    const Figures root = measure([&] { return page({}, visited, 1); }, folder,
                                 visits.size() + otherFolders, "root page", verdict);
    print("root page", root);
    const Figures site = measure([&] { return page({Request::Page::Site, largest, {}}, visited, 1); },
                                 entry, largestCount, "largest site's page", verdict);
    print(qPrintable(QStringLiteral("site page, largest (%1 addresses)").arg(largestCount)), site);
    const Figures typicalPage =
        measure([&] { return page({Request::Page::Site, typical, {}}, visited, 1); }, entry,
                typicalCount, "typical site's page", verdict);
    print(qPrintable(QStringLiteral("site page, typical (%1 addresses)").arg(typicalCount)),
          typicalPage);
    print("search page (for comparison)",
          measure([&] { return page(search, visited, 1); }, entry, searchCount, "search page",
                  verdict));

    const bool met = std::max({root.worstMs, site.worstMs, typicalPage.worstMs}) < AimMs;
    std::printf("aim: the root page and a site page under %.0f ms at %d addresses: %s\n", AimMs,
                Visited, verdict.aim(met));
    return verdict.exitCode();
}
