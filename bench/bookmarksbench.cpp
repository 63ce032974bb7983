// The bookmark bar at size: filling the tree with 10,000 entries in 200 sub-classes, and adding
// to and deleting from a sub-class of 2,000 entries (file and tree together, as the UI does).
// Each result is checked: the store reads every entry, the tree shows them all, and after the
// adds and deletes the tree and the file hold the same entries, the added ones among them.
// Then the filter box over 200,000 entries in 2,000 sub-classes: a word typed key by key and
// taken back key by key, each key timed with the tree laid out and painted after it. The
// entries left shown are checked against the same search done here, and after the last key the
// tree shows every entry again with the same nodes expanded as before typing.
// Aim: the fill under 150 ms, each add and delete under 50 ms, each filter key under 50 ms.
// Usage: bookmarksbench [--quick] (offscreen is fine: QT_QPA_PLATFORM=offscreen)
//   quick: 200 entries in 20 sub-classes, a sub-class of 100, a filter over 2,000 entries, one
//   run each
#include "base/prompter.h"
#include "benchmode.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/bookmarktree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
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
int FilterSubClasses = 2000; // of 100 entries each, 20 to a main class
int Runs = 5;

class YesPrompter final : public Prompter
{
public:
    bool askYesNo(const QString &, const QString &) override { return true; }
    void inform(const QString &, Icon, const QString &) override {}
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

// Whether the user sees the item: it is shown, and every node above it shown and expanded.
bool seen(const QTreeWidgetItem *item)
{
    if (item->isHidden())
        return false;
    for (const QTreeWidgetItem *above = item->parent(); above; above = above->parent()) {
        if (above->isHidden() || !above->isExpanded())
            return false;
    }
    return true;
}

// The paths of the expanded main classes and sub-classes.
QSet<QString> expandedPaths(const QTreeWidget *widget)
{
    QSet<QString> paths;
    for (int i = 0; i < widget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *main = widget->topLevelItem(i);
        if (main->isExpanded())
            paths << BookmarkTree::path(main);
        for (int j = 0; j < main->childCount(); ++j) {
            if (main->child(j)->isExpanded())
                paths << BookmarkTree::path(main->child(j));
        }
    }
    return paths;
}

// The entries not hidden under shown classes, and how many of them the user cannot see.
QStringList shownEntries(const QTreeWidget *widget, int *unseen)
{
    QStringList names;
    *unseen = 0;
    for (int i = 0; i < widget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *main = widget->topLevelItem(i);
        for (int j = 0; j < main->childCount() && !main->isHidden(); ++j) {
            const QTreeWidgetItem *sub = main->child(j);
            for (int k = 0; k < sub->childCount() && !sub->isHidden(); ++k) {
                if (sub->child(k)->isHidden())
                    continue;
                names << sub->child(k)->text(0);
                *unseen += seen(sub->child(k)) ? 0 : 1;
            }
        }
    }
    return names;
}

// Types a word into the filter box key by key and takes it back the same way, timing each key
// with the layout and painting it causes. Checks what the word leaves shown and what the last
// key restores.
void filterBench(Bench::Verdict &verdict, const QString &root)
{
    BookmarkStore store(root);
    for (int s = 0; s < FilterSubClasses; ++s) {
        const QString main = QStringLiteral("%1/Main%2").arg(root).arg(s / 20, 3, 10, QLatin1Char('0'));
        QDir().mkpath(main);
        store.SaveWeb(QStringLiteral("%1/Class%2.txt").arg(main).arg(s, 4, 10, QLatin1Char('0')),
                      entries(100, QStringLiteral("c%1").arg(s)));
    }
    const QList<BookmarkStore::MainClass> classes = store.load();
    YesPrompter prompter;
    BookmarkTree tree(store, prompter, 1);
    tree.resize(300, 800);
    tree.show();
    tree.LoadWeb(classes);
    QTreeWidget *widget = tree.Tl1();
    QTreeWidgetItem *first = widget->topLevelItem(0);
    first->setExpanded(true);
    first->child(1)->setExpanded(true);
    widget->topLevelItem(widget->topLevelItemCount() - 1)->setExpanded(true);
    const QSet<QString> before = expandedPaths(widget);
    QCoreApplication::processEvents();

    // Upper case as typed; the entries "c<n> page 7" and "c<n> page 70" to "page 79" match.
    const QString word = QStringLiteral("C%1 Page 7").arg(FilterSubClasses * 5 / 8);
    QStringList expected;
    for (const BookmarkStore::MainClass &main : classes) {
        for (const BookmarkStore::SubClass &sub : main.subClasses) {
            for (const BookmarkStore::Entry &entry : sub.entries) {
                if (entry.name.contains(word, Qt::CaseInsensitive)
                    || entry.address.contains(word, Qt::CaseInsensitive))
                    expected << entry.name;
            }
        }
    }
    const int total = FilterSubClasses * 100;

    std::vector<std::vector<double>> keys(2 * word.size());
    auto press = [&](qsizetype key, const std::function<void()> &click) {
        QElapsedTimer timer;
        timer.start();
        click();
        QCoreApplication::processEvents();
        keys[key].push_back(timer.nsecsElapsed() / 1e6);
    };
    for (int run = 0; run < Runs; ++run) {
        for (qsizetype i = 0; i < word.size(); ++i)
            press(i, [&] { tree.filterBox()->insert(word.mid(i, 1)); });
        int unseen = 0;
        const QStringList shown = shownEntries(widget, &unseen);
        verdict.check(shown == expected && unseen == 0 && expected.size() == 11,
                      QStringLiteral("\"%1\" shows %2 entries (%3 of them not seen), not the %4 "
                                     "that hold it")
                          .arg(word)
                          .arg(shown.size())
                          .arg(unseen)
                          .arg(expected.size()));
        for (qsizetype i = 0; i < word.size(); ++i)
            press(word.size() + i, [&] { tree.filterBox()->backspace(); });
        const QStringList all = shownEntries(widget, &unseen);
        const QSet<QString> after = expandedPaths(widget);
        verdict.check(all.size() == total && after == before,
                      QStringLiteral("the cleared filter shows %1 entries of %2 and %3 expanded "
                                     "nodes where %4 were expanded before")
                          .arg(all.size())
                          .arg(total)
                          .arg(after.size())
                          .arg(before.size()));
    }

    double worst = 0;
    double sum = 0;
    qsizetype worstKey = 0;
    for (std::size_t key = 0; key < keys.size(); ++key) {
        std::vector<double> &times = keys[key];
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        sum += median;
        if (median > worst) {
            worst = median;
            worstKey = qsizetype(key);
        }
    }
    const QString what = worstKey < word.size()
                             ? QStringLiteral("typing \"%1\"").arg(word.left(worstKey + 1))
                             : QStringLiteral("back to \"%1\"")
                                   .arg(word.left(2 * word.size() - worstKey - 1));
    std::printf("%-40s median %7.2f ms  worst %7.2f ms, %s  (aim < 50 ms) %s\n",
                qPrintable(QStringLiteral("filter key by key (%L1 entries)").arg(total)),
                sum / double(keys.size()), worst, qPrintable(what), verdict.aim(worst < 50));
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
        FilterSubClasses = 20;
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

    filterBench(verdict, dir.path() + QStringLiteral("/filter/data/web"));
    return verdict.exitCode();
}
