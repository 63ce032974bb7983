// Favorites at size: the Favorites menu over 5,000 links, a 10,000-link bookmark file of the
// kind Firefox exports read and then written into Favorites (off the UI thread, as the program
// does it, while the event loop is watched for stalls), and a folder of 2,000 shortcuts opened in
// the favorites bar's tree.
// Aims: menu under 250 ms; parse under 500 ms; writing under 5 s with no stall over 100 ms;
// the folder under 150 ms. Exits non-zero when one is missed.
// Usage: favoritesbench (offscreen is fine: QT_QPA_PLATFORM=offscreen)
#include "base/prompter.h"
#include "favorites/bookmarkfile.h"
#include "favorites/favoritesfolder.h"
#include "favorites/favoritesmenu.h"
#include "favorites/favoritestransfer.h"
#include "favorites/favoritestree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int MenuLinks = 5000;
constexpr int FileLinks = 10000;
constexpr int FileFolders = 100;
constexpr int TreeLinks = 2000;
constexpr int Runs = 5;
constexpr int WriteRuns = 3;

class SilentPrompter final : public Prompter
{
public:
    bool askYesNo(const QString &) override { return false; }
    void inform(const QString &, Icon) override {}
};

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double measure(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

bool report(const char *what, double ms, double aimMs)
{
    const bool met = ms < aimMs;
    std::printf("%-46s median %8.1f ms  (aim < %.0f ms) %s\n", what, ms, aimMs,
                met ? "met" : "MISSED");
    return met;
}

void writeLinks(const QString &folder, int count, const QString &tag)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QFile file(QStringLiteral("%1/%2 page %3.url").arg(folder, tag).arg(i, 5, 10, QChar('0')));
        if (file.open(QIODevice::WriteOnly))
            file.write(FavoritesFolder::shortcutContent(
                QStringLiteral("https://www.site%1.example/%2/page%1.html").arg(i).arg(tag)));
    }
}

// A bookmark file in the shape Firefox writes: folders with dates, links with dates and long
// icon data.
QByteArray firefoxExport()
{
    const QByteArray icon = "data:image/png;base64," + QByteArray(1200, 'A');
    QByteArray html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" "
                      "CONTENT=\"text/html; charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n"
                      "<H1>Bookmarks Menu</H1>\n\n<DL><p>\n";
    const int perFolder = FileLinks / FileFolders;
    for (int f = 0; f < FileFolders; ++f) {
        html += "    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\">Folder "
                + QByteArray::number(f) + " &amp; more</H3>\n    <DL><p>\n";
        for (int i = 0; i < perFolder; ++i) {
            const QByteArray n = QByteArray::number(f * perFolder + i);
            html += "        <DT><A HREF=\"https://www.site" + n + ".example/path?a=1&amp;b=" + n
                    + "\" ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000002\" ICON=\"" + icon
                    + "\">Page " + n + " &lt;news&gt; 新闻</A>\n";
        }
        html += "    </DL><p>\n";
    }
    html += "</DL>\n";
    return html;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "Cannot make a temporary folder\n");
        return 1;
    }
    bool met = true;

    // The menu over 5,000 top-level links.
    const QString menuFolder = dir.path() + QStringLiteral("/MenuFavorites");
    writeLinks(menuFolder, MenuLinks, QStringLiteral("m"));
    QMenu menu;
    FavoritesMenu builder(&menu, 0);
    met &= report("build the menu (5,000 links)",
                  measure(Runs, {}, [&] { builder.RefFavMnu(menuFolder); }), 250);
    if (menu.actions().size() < MenuLinks)
        std::fprintf(stderr, "the menu holds only %lld items\n", qlonglong(menu.actions().size()));

    // A 10,000-link export: reading, then writing into an empty Favorites folder.
    const QByteArray html = firefoxExport();
    BookmarkFile::ReadResult parsed;
    met &= report("parse a 10,000-link bookmark file",
                  measure(Runs, {}, [&] { parsed = BookmarkFile::parse(html); }), 500);
    if (parsed.links != FileLinks)
        std::fprintf(stderr, "the file gave %d links\n", parsed.links);
    const QString source = dir.path() + QStringLiteral("/bookmarks.html");
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size()) {
            std::fprintf(stderr, "Cannot write the bookmark file\n");
            return 1;
        }
    }
    std::vector<double> stalls;
    int run = 0;
    int added = 0;
    const double writeMs = measure(
        WriteRuns, {},
        [&] {
            FavoritesTransferRunner runner;
            QEventLoop loop;
            QElapsedTimer sinceTick;
            double worstGap = 0;
            QTimer tick;
            tick.setInterval(5);
            QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
                worstGap = std::max(worstGap, sinceTick.nsecsElapsed() / 1e6);
                sinceTick.restart();
            });
            QObject::connect(&runner, &FavoritesTransferRunner::importFinished, &loop,
                             [&](const FavoritesTransfer::ImportSummary &summary) {
                                 added = summary.added;
                                 loop.quit();
                             });
            const QString target = dir.path() + QStringLiteral("/Import%1").arg(++run);
            sinceTick.start();
            tick.start();
            runner.startImport(source, target);
            loop.exec();
            stalls.push_back(worstGap);
        });
    met &= report("write it into Favorites (10,000 shortcuts)", writeMs, 5000);
    met &= report("  longest event-loop stall meanwhile", median(stalls), 100);
    if (added != FileLinks)
        std::fprintf(stderr, "the import added %d shortcuts\n", added);

    // A folder of 2,000 shortcuts opened in the tree.
    const QString treeFolder = dir.path() + QStringLiteral("/TreeFavorites");
    writeLinks(treeFolder + QStringLiteral("/Big"), TreeLinks, QStringLiteral("t"));
    SilentPrompter prompter;
    FavoritesTree tree(treeFolder, prompter, {}, 0);
    tree.resize(300, 800);
    tree.show();
    QTreeWidgetItem *big = nullptr;
    met &= report("open a folder of 2,000 shortcuts in the tree",
                  measure(
                      Runs,
                      [&] {
                          tree.reset();
                          big = tree.tree()->topLevelItem(0);
                          QCoreApplication::processEvents();
                      },
                      [&] {
                          tree.fill(big);
                          big->setExpanded(true);
                          QCoreApplication::processEvents();
                      }),
                  150);
    if (big->childCount() != TreeLinks)
        std::fprintf(stderr, "the folder shows %d items\n", big->childCount());

    std::printf("aims: %s\n", met ? "all met" : "MISSED");
    return met ? 0 : 1;
}
