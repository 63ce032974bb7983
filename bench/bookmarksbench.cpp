// The bookmark bar at size: filling the tree with 10,000 entries in 200 sub-classes, and adding
// to and deleting from a sub-class of 2,000 entries (file and tree together, as the UI does).
// Each result is checked: the store reads every entry, the tree shows them all, and after the
// adds and deletes the tree and the file hold the same entries, the added ones among them.
// Aim: the fill under 150 ms, each add and delete under 50 ms.
// Usage: bookmarksbench [--quick] (offscreen is fine: QT_QPA_PLATFORM=offscreen)
//   quick: 200 entries in 20 sub-classes, a sub-class of 100, one run each
#include "base/prompter.h"
#include "benchmode.h"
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

int SubClasses = 200;
int EntriesEach = 50;
int BigEntries = 2000;
int Runs = 5;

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

void print(Bench::Verdict &verdict, const QString &what, const Figures &figures, double aimMs)
{
    std::printf("%-40s median %7.2f ms  worst %7.2f ms  (aim < %.0f ms) %s\n", qPrintable(what),
                figures.medianMs, figures.worstMs, aimMs, verdict.aim(figures.medianMs < aimMs));
}

// The entries of a sub-class's item, or of every item below a tree's top, by name.
QStringList entryNames(const QTreeWidgetItem *item)
{
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem *child = item->child(i);
        if (BookmarkTree::kind(child) == BookmarkTree::EntryNode)
            names << child->text(0);
        else
            names << entryNames(child);
    }
    return names;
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
    Bench::Verdict verdict(Bench::quickRun(argc, argv));
    if (verdict.quick()) {
        SubClasses = 20;
        EntriesEach = 10;
        BigEntries = 100;
        Runs = 1;
    }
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

    const int total = SubClasses * EntriesEach;
    QList<BookmarkStore::MainClass> classes;
    print(verdict, QStringLiteral("read the store (%L1 entries)").arg(total),
          measure([&] { classes = store.load(); }), 150);
    int read = 0;
    int subClasses = 0;
    for (const BookmarkStore::MainClass &main : std::as_const(classes)) {
        subClasses += int(main.subClasses.size());
        for (const BookmarkStore::SubClass &sub : main.subClasses)
            read += int(sub.entries.size());
    }
    verdict.check(subClasses == SubClasses && read == total,
                  QStringLiteral("the store read %1 entries in %2 sub-classes, not %3 in %4")
                      .arg(read)
                      .arg(subClasses)
                      .arg(total)
                      .arg(SubClasses));
    print(verdict, QStringLiteral("fill the tree (%L1 entries)").arg(total),
          measure([&] { tree.LoadWeb(classes); }), 150);
    QTreeWidget *widget = tree.Tl1();
    const qsizetype shown = entryNames(widget->invisibleRootItem()).size();
    verdict.check(shown == total,
                  QStringLiteral("the tree shows %1 entries of %2").arg(shown).arg(total));

    store.SaveWeb(bigPath, entries(BigEntries, QStringLiteral("big")));
    tree.LoadWeb(store.load());
    QTreeWidgetItem *big = tree.subClassItem(bigPath);
    if (!verdict.check(big, QStringLiteral("the large sub-class is not in the tree")))
        return verdict.exitCode();
    big->setExpanded(true);
    int added = 0;
    QStringList deleted;
    print(verdict, QStringLiteral("add to a %L1-entry sub-class").arg(BigEntries), measure([&] {
              ++added;
              tree.appendEntry(big, QStringLiteral("added %1").arg(added),
                               QStringLiteral("https://added.example/%1").arg(added));
          }),
          50);
    print(verdict, QStringLiteral("delete from a %L1-entry sub-class").arg(BigEntries), measure([&] {
              QTreeWidgetItem *middle = big->child(big->childCount() / 2);
              deleted << middle->text(0);
              tree.deleteEntry(middle);
          }),
          50);

    // The tree and the file agree, with every added entry and without the deleted ones.
    const QStringList inTree = entryNames(big);
    QStringList onDisk;
    for (const BookmarkStore::Entry &entry : BookmarkStore::ReadWeb(bigPath).entries)
        onDisk << entry.name;
    bool addedKept = true;
    for (int i = 1; i <= added; ++i)
        addedKept = addedKept && onDisk.contains(QStringLiteral("added %1").arg(i));
    bool deletedGone = true;
    for (const QString &name : std::as_const(deleted))
        deletedGone = deletedGone && !onDisk.contains(name);
    verdict.check(inTree == onDisk && onDisk.size() == BigEntries && addedKept && deletedGone,
                  QStringLiteral("after %1 adds and %2 deletes the tree shows %3 entries and the "
                                 "file holds %4, of %5")
                      .arg(added)
                      .arg(deleted.size())
                      .arg(inTree.size())
                      .arg(onDisk.size())
                      .arg(BigEntries));
    return verdict.exitCode();
}
