// The bookmark bar at size: filling the tree with 10,000 entries in 200 sub-classes, and adding
// to and deleting from a sub-class of 2,000 entries (file and tree together, as the UI does).
// Aim: the fill under 150 ms, each add and delete under 50 ms.
// Usage: bookmarksbench (offscreen is fine: QT_QPA_PLATFORM=offscreen)
#include "base/prompter.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/bookmarktree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int SubClasses = 200;
constexpr int EntriesEach = 50;
constexpr int BigEntries = 2000;
constexpr int Runs = 5;

class YesPrompter final : public Prompter
{
public:
    bool askYesNo(const QString &) override { return true; }
    void inform(const QString &, Icon) override {}
};

struct Figures
{
    double medianMs = 0;
    double worstMs = 0;
};

Figures measure(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

bool missed = false;

void print(const char *what, const Figures &figures, double aimMs)
{
    const bool met = figures.medianMs < aimMs;
    missed = missed || !met;
    std::printf("%-40s median %7.2f ms  worst %7.2f ms  (aim < %.0f ms)%s\n", what,
                figures.medianMs, figures.worstMs, aimMs, met ? "" : "  MISSED");
}

QList<BookmarkStore::Entry> entries(int count, const QString &tag)
{
    QList<BookmarkStore::Entry> list;
    for (int i = 0; i < count; ++i)
        list << BookmarkStore::Entry{QStringLiteral("%1 page %2").arg(tag).arg(i),
                                     QStringLiteral("https://www.site%2.example/%1/page%2.html")
                                         .arg(tag)
                                         .arg(i)};
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/data/web");
    BookmarkStore store(root);
    for (int s = 0; s < SubClasses; ++s) {
        const QString main = QStringLiteral("%1/Main%2").arg(root).arg(s / 20);
        QDir().mkpath(main);
        const QString tag = QStringLiteral("c%1").arg(s);
        store.SaveWeb(QStringLiteral("%1/Class%2.txt").arg(main).arg(s), entries(EntriesEach, tag));
    }
    const QString bigPath = root + QStringLiteral("/Big/Many.txt");
    QDir().mkpath(root + QStringLiteral("/Big"));

    YesPrompter prompter;
    BookmarkTree tree(store, prompter, 1);
    tree.resize(300, 800);
    tree.show();

    QList<BookmarkStore::MainClass> classes;
    print("read the store (10,000 entries)", measure([&] { classes = store.load(); }), 150);
    print("fill the tree (10,000 entries)", measure([&] { tree.LoadWeb(classes); }), 150);

    store.SaveWeb(bigPath, entries(BigEntries, QStringLiteral("big")));
    tree.LoadWeb(store.load());
    QTreeWidgetItem *big = tree.subClassItem(bigPath);
    big->setExpanded(true);
    int added = 0;
    print("add to a 2,000-entry sub-class", measure([&] {
              tree.appendEntry(big, QStringLiteral("added %1").arg(++added),
                               QStringLiteral("https://added.example/%1").arg(added));
          }),
          50);
    print("delete from a 2,000-entry sub-class", measure([&] {
              tree.deleteEntry(big->child(big->childCount() / 2));
          }),
          50);
    std::printf("sub-class now holds %d entries\n", big->childCount());
    return missed ? 1 : 0;
}
