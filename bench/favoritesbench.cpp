// Favorites at size: the Favorites menu over 5,000 links, a 10,000-link bookmark file of the
// kind Firefox exports read and then written into Favorites (off the UI thread, as the program
// does it, while the event loop is watched for stalls), and a folder of 2,000 shortcuts opened in
// the favorites bar's tree.
// Each result is checked: the menu shows every link, the file gives every link, Favorites get a
// shortcut for each in its folder, and the tree shows every shortcut of the folder.
// Aims: menu under 250 ms; parse under 500 ms; writing under 5 s with no stall over 100 ms;
// the folder under 150 ms. Exits non-zero when a result is wrong or an aim is missed.
// Usage: favoritesbench [--quick] (offscreen is fine: QT_QPA_PLATFORM=offscreen)
//   quick: 200 menu links, a 500-link file, a folder of 100 shortcuts, one run each
#include "base/prompter.h"
#include "benchmode.h"
#include "favorites/bookmarkfile.h"
#include "favorites/favoritesfolder.h"
#include "favorites/favoritesmenu.h"
#include "favorites/favoritestransfer.h"
#include "favorites/favoritestree.h"

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QDirIterator>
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

int MenuLinks = 5000;
int FileLinks = 10000;
int FileFolders = 100;
int TreeLinks = 2000;
int Runs = 5;
int WriteRuns = 3;

class SilentPrompter final : public Prompter
{
public:
    bool askYesNo(const QString &, const QString &) override { return false; }
    void inform(const QString &, Icon, const QString &) override {}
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

void report(Bench::Verdict &verdict, const char *what, double ms, double aimMs)
{
    std::printf("%-46s median %8.1f ms  (aim < %.0f ms) %s\n", what, ms, aimMs,
                verdict.aim(ms < aimMs));
}

// The shortcut files and the folders below a folder.
std::pair<int, int> shortcutsAndFolders(const QString &folder)
{
    int shortcuts = 0;
    int folders = 0;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (info.isDir())
            ++folders;
        else if (info.suffix() == QLatin1String("url"))
            ++shortcuts;
    }
    return {shortcuts, folders};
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
    Bench::Verdict verdict(Bench::quickRun(argc, argv));
    if (verdict.quick()) {
        MenuLinks = 200;
        FileLinks = 500;
        FileFolders = 10;
        TreeLinks = 100;
        Runs = 1;
        WriteRuns = 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "Cannot make a temporary folder\n");
        return 1;
    }

    // The menu over 5,000 top-level links.
    const QString menuFolder = dir.path() + QStringLiteral("/MenuFavorites");
    writeLinks(menuFolder, MenuLinks, QStringLiteral("m"));
    QMenu menu;
    FavoritesMenu builder(&menu, 0);
    report(verdict, qPrintable(QStringLiteral("build the menu (%L1 links)").arg(MenuLinks)),
           measure(Runs, {}, [&] { builder.RefFavMnu(menuFolder); }), 250);
    int links = 0;
    for (const QAction *item : menu.actions())
        links += item->isVisible() && item->objectName().startsWith(QLatin1String("favfile1("));
    verdict.check(links == MenuLinks,
                  QStringLiteral("the menu shows %1 links of %2").arg(links).arg(MenuLinks));

    // A 10,000-link export: reading, then writing into an empty Favorites folder.
    const QByteArray html = firefoxExport();
    BookmarkFile::ReadResult parsed;
    report(verdict, qPrintable(QStringLiteral("parse a %L1-link bookmark file").arg(FileLinks)),
           measure(Runs, {}, [&] { parsed = BookmarkFile::parse(html); }), 500);
    verdict.check(parsed.status == BookmarkFile::Status::Read && !parsed.truncated
                      && parsed.links == FileLinks,
                  QStringLiteral("the file gave %1 links of %2").arg(parsed.links).arg(FileLinks));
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
    QString target;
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
            target = dir.path() + QStringLiteral("/Import%1").arg(++run);
            sinceTick.start();
            tick.start();
            runner.startImport(source, target);
            loop.exec();
            stalls.push_back(worstGap);
        });
    report(verdict, qPrintable(QStringLiteral("write it into Favorites (%L1 shortcuts)").arg(FileLinks)),
           writeMs, 5000);
    report(verdict, "  longest event-loop stall meanwhile", median(stalls), 100);
    const auto [written, folders] = shortcutsAndFolders(target);
    verdict.check(added == FileLinks && written == FileLinks && folders == FileFolders,
                  QStringLiteral("the import added %1 shortcuts, wrote %2 in %3 folders, of %4 in %5")
                      .arg(added)
                      .arg(written)
                      .arg(folders)
                      .arg(FileLinks)
                      .arg(FileFolders));

    // A folder of 2,000 shortcuts opened in the tree.
    const QString treeFolder = dir.path() + QStringLiteral("/TreeFavorites");
    writeLinks(treeFolder + QStringLiteral("/Big"), TreeLinks, QStringLiteral("t"));
    SilentPrompter prompter;
    FavoritesTree tree(treeFolder, prompter, {}, 0);
    tree.resize(300, 800);
    tree.show();
    QTreeWidgetItem *big = nullptr;
    report(verdict,
           qPrintable(QStringLiteral("open a folder of %L1 shortcuts in the tree").arg(TreeLinks)),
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
    verdict.check(big && big->childCount() == TreeLinks,
                  QStringLiteral("the folder shows %1 items of %2")
                      .arg(big ? big->childCount() : -1)
                      .arg(TreeLinks));
    return verdict.exitCode();
}
