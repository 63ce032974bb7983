/*
 * Tests BookmarkFilter, which takes nodes in tree order (main classes, their sub-classes, their
 * entries) and answers a search text with a shown flag per node and a list of nodes to expand.
 * Tree mirrors each added node as a path label at the index the filter returned, so results
 * compare as lists of paths. The tests cover matching by name and by address, case folding for
 * accented and Chinese text, blank texts, and the ExpandAtMost limit on opening classes. They also
 * check that typing key by key matches a fresh search, that nodes added after a search are found,
 * and that nodes need a class above them.
 */
#include "bookmarks/bookmarkfilter.h"

#include <QTest>

namespace {

// A filter over a tree and the nodes' names as paths ("News", "News/Daily",
// "News/Daily/Morning Post"), in the filter's order.
struct Tree
{
    BookmarkFilter filter;
    QStringList labels;

    QString mainName;
    QString subName;

    void main(const QString &name)
    {
        // The filter's index must equal the next label position, so labels[i] always names filter
        // node i.
        QCOMPARE(filter.addMainClass(name), labels.size());
        mainName = name;
        labels << mainName;
    }
    void sub(const QString &name)
    {
        QCOMPARE(filter.addSubClass(name), labels.size());
        // subName keeps the main class in front, so entries get three-part labels.
        subName = mainName + QLatin1Char('/') + name;
        labels << subName;
    }
    void entry(const QString &name, const QString &address)
    {
        QCOMPARE(filter.addEntry(name, address), labels.size());
        labels << subName + QLatin1Char('/') + name;
    }

    QStringList shown(const BookmarkFilter::Result &result) const
    {
        QStringList list;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            // shown may be shorter than labels. Any node without a flag counts as hidden.
            if (i < qsizetype(result.shown.size()) && result.shown[i])
                list << labels.at(i);
        }
        return list;
    }
    QStringList expanded(const BookmarkFilter::Result &result) const
    {
        QStringList list;
        // value() yields "?" for an out-of-range index, so a bad expand index fails the comparison
        // instead of crashing.
        for (int i : result.expand)
            list << labels.value(i, QStringLiteral("?"));
        return list;
    }
};

//   News: Daily (Morning Post, 新闻联播, École), Empty ()
//   Tools: Search (Finder)
void fillSmall(Tree &tree)
{
    tree.main(QStringLiteral("News"));
    tree.sub(QStringLiteral("Daily"));
    // Latin, Chinese and accented names, plus a Chinese path and a mixed-case query in the
    // addresses, exercise case folding in both fields.
    tree.entry(QStringLiteral("Morning Post"), QStringLiteral("http://post.example/today"));
    tree.entry(QStringLiteral("新闻联播"), QStringLiteral("http://news.example.cn/晚间"));
    tree.entry(QStringLiteral("École"), QStringLiteral("http://ecole.example/"));
    // Empty has no entries, so it can be found only by its own name.
    tree.sub(QStringLiteral("Empty"));
    tree.main(QStringLiteral("Tools"));
    tree.sub(QStringLiteral("Search"));
    tree.entry(QStringLiteral("Finder"), QStringLiteral("http://s.example/?q=Fish"));
}

// Tools: Many (page0 ... ExpandAtMost - 1 at http://x/), One (extra at http://y/)
void fillLarge(Tree &tree)
{
    tree.main(QStringLiteral("Tools"));
    tree.sub(QStringLiteral("Many"));
    // Many holds exactly ExpandAtMost entries and One holds one more, so a text matching all of
    // them crosses the limit by one.
    for (int i = 0; i < BookmarkFilter::ExpandAtMost; ++i)
        tree.entry(QStringLiteral("page%1").arg(i), QStringLiteral("http://x/%1").arg(i));
    tree.sub(QStringLiteral("One"));
    tree.entry(QStringLiteral("extra"), QStringLiteral("http://y/page"));
}

// This is the label order fillSmall must produce. match() checks it before searching.
const QStringList AllSmall{"News",
                           "News/Daily",
                           "News/Daily/Morning Post",
                           "News/Daily/新闻联播",
                           "News/Daily/École",
                           "News/Empty",
                           "Tools",
                           "Tools/Search",
                           "Tools/Search/Finder"};

} // namespace

class TestBookmarkFilter : public QObject
{
    Q_OBJECT
private slots:
    void match_data();
    void match();
    void largeStore_data();
    void largeStore();
    void keyByKeyMatchesFreshSearch_data();
    void keyByKeyMatchesFreshSearch();
    void nodesAddedAfterASearchAreFound();
    void nodesNeedAClassAbove();
};

void TestBookmarkFilter::match_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("expanded");

    const QStringList post{"News", "News/Daily", "News/Daily/Morning Post"};
    const QStringList daily{"News", "News/Daily"};
    // By name and by address
    QTest::newRow("entry by name") << "post" << post << daily;
    QTest::newRow("entry by address")
        << "//s.example" << QStringList{"Tools", "Tools/Search", "Tools/Search/Finder"}
        << QStringList{"Tools", "Tools/Search"};
    // Name and address are searched separately, so text spanning the end of one and the start of
    // the other finds nothing.
    QTest::newRow("name and address do not run into each other")
        << "posthttp" << QStringList() << QStringList();
    // A sub-class matched by name shows all its entries, but only News opens.
    QTest::newRow("sub-class by name shows its entries, left closed")
        << "DAILY"
        << QStringList{"News", "News/Daily", "News/Daily/Morning Post", "News/Daily/新闻联播",
                       "News/Daily/École"}
        << QStringList{"News"};
    QTest::newRow("main class by name shows all below it")
        << "tools" << QStringList{"Tools", "Tools/Search", "Tools/Search/Finder"}
        << QStringList{"Tools"};
    QTest::newRow("empty sub-class by name")
        << "empty" << QStringList{"News", "News/Empty"} << QStringList{"News"};
    QTest::newRow("nothing found") << "zzz" << QStringList() << QStringList();
    // Case
    QTest::newRow("name in upper case") << "MORNING POST" << post << daily;
    QTest::newRow("address in lower case")
        << "q=fish" << QStringList{"Tools", "Tools/Search", "Tools/Search/Finder"}
        << QStringList{"Tools", "Tools/Search"};
    QTest::newRow("accented capital")
        << "ÉCOLE" << QStringList{"News", "News/Daily", "News/Daily/École"} << daily;
    QTest::newRow("accented small letter")
        << "école" << QStringList{"News", "News/Daily", "News/Daily/École"} << daily;
    // Chinese text
    QTest::newRow("Chinese name") << "新闻"
                                  << QStringList{"News", "News/Daily", "News/Daily/新闻联播"}
                                  << daily;
    QTest::newRow("Chinese in the address")
        << "晚间" << QStringList{"News", "News/Daily", "News/Daily/新闻联播"} << daily;
    // Empty and blank texts
    QTest::newRow("empty text shows everything, opens nothing") << "" << AllSmall << QStringList();
    QTest::newRow("blanks are an empty text") << " \t " << AllSmall << QStringList();
    QTest::newRow("blanks around the text dropped") << "  post " << post << daily;
}

void TestBookmarkFilter::match()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, expanded);
    Tree tree;
    fillSmall(tree);
    QCOMPARE(tree.labels, AllSmall);
    const BookmarkFilter::Result result = tree.filter.match(text);
    QCOMPARE(tree.shown(result), shown);
    QCOMPARE(tree.expanded(result), expanded);
}

void TestBookmarkFilter::largeStore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found"); // entries shown
    QTest::addColumn<QStringList>("expanded");

    // "page1" matches page1, page10 to page19, page100 to page199 and page1000 to page1999, which
    // is the count this row expects. The count is under the limit, so Many opens.
    QTest::newRow("a list to read opens its class")
        << "page1" << 1 + 10 + 100 + 1000 << QStringList{"Tools", "Tools/Many"};
    QTest::newRow("as many as may open")
        << "x/" << BookmarkFilter::ExpandAtMost << QStringList{"Tools", "Tools/Many"};
    QTest::newRow("more than that, over two classes, opens neither")
        << "page" << BookmarkFilter::ExpandAtMost + 1 << QStringList{"Tools"};
    // "many" matches the sub-class by name. All its entries show, but it stays closed, as in the
    // small tree.
    QTest::newRow("every entry of a class that holds the text")
        << "many" << BookmarkFilter::ExpandAtMost << QStringList{"Tools"};
}

void TestBookmarkFilter::largeStore()
{
    QFETCH(QString, text);
    QFETCH(int, found);
    QFETCH(QStringList, expanded);
    Tree tree;
    fillLarge(tree);
    const BookmarkFilter::Result result = tree.filter.match(text);
    int entries = 0;
    for (const QString &label : tree.shown(result))
        entries += label.count(QLatin1Char('/')) == 2 ? 1 : 0;
    QCOMPARE(entries, found);
    QCOMPARE(tree.expanded(result), expanded);
}

void TestBookmarkFilter::keyByKeyMatchesFreshSearch_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("keys"); // '<' takes the last key back

    QTest::newRow("narrowed key by key") << false << "morning";
    QTest::newRow("widened after nothing was found") << false << "posz<t";
    QTest::newRow("back to a text searched before") << false << "http<<<<tools";
    QTest::newRow("taken back to nothing and typed again") << false << "ne<<fi";
    // This row types more texts than the filter keeps and then takes every key back, before typing
    // "e".
    QTest::newRow("more texts than are kept")
        << false
        << QString(BookmarkFilter::KeptSearches + 6, QLatin1Char('o')) +
               QString(BookmarkFilter::KeptSearches + 6, QLatin1Char('<')) + "e";
    QTest::newRow("large store, narrowed and widened") << true << "page19<<<1x<<";
}

void TestBookmarkFilter::keyByKeyMatchesFreshSearch()
{
    QFETCH(bool, large);
    QFETCH(QString, keys);
    Tree typed;
    large ? fillLarge(typed) : fillSmall(typed);
    QString text;
    for (const QChar key : keys) {
        if (key == QLatin1Char('<'))
            text.chop(1);
        else
            text += key;
        // The fresh tree has searched nothing before, so its result is the reference for the typed
        // tree with its history.
        Tree fresh;
        large ? fillLarge(fresh) : fillSmall(fresh);
        const BookmarkFilter::Result expected = fresh.filter.match(text);
        const BookmarkFilter::Result result = typed.filter.match(text);
        QCOMPARE(typed.shown(result), fresh.shown(expected));
        QCOMPARE(typed.expanded(result), fresh.expanded(expected));
    }
}

void TestBookmarkFilter::nodesAddedAfterASearchAreFound()
{
    Tree tree;
    fillSmall(tree);
    // "fin" matches only Finder, giving Tools, Search and Finder.
    QCOMPARE(tree.shown(tree.filter.match(QStringLiteral("fin"))).size(), 3);
    // The entry is added under the last sub-class, Tools/Search, after a search has already run.
    tree.entry(QStringLiteral("Finance"), QStringLiteral("http://f.example/"));
    QCOMPARE(tree.shown(tree.filter.match(QStringLiteral("fin"))),
             (QStringList{"Tools", "Tools/Search", "Tools/Search/Finder", "Tools/Search/Finance"}));
    QCOMPARE(tree.shown(tree.filter.match(QStringLiteral("fina"))),
             (QStringList{"Tools", "Tools/Search", "Tools/Search/Finance"}));

    // After clear() the filter holds no nodes, so a search shows nothing.
    tree.filter.clear();
    QCOMPARE(tree.filter.size(), 0);
    QVERIFY(tree.filter.match(QStringLiteral("fin")).shown.empty());
}

void TestBookmarkFilter::nodesNeedAClassAbove()
{
    BookmarkFilter filter;
    // Without a main class neither a sub-class nor an entry is accepted (-1). An entry still needs
    // a sub-class once News exists.
    QCOMPARE(filter.addSubClass(QStringLiteral("Daily")), -1);
    QCOMPARE(filter.addEntry(QStringLiteral("a"), QStringLiteral("http://a/")), -1);
    QCOMPARE(filter.addMainClass(QStringLiteral("News")), 0);
    QCOMPARE(filter.addEntry(QStringLiteral("a"), QStringLiteral("http://a/")), -1);
    QCOMPARE(filter.addSubClass(QStringLiteral("Daily")), 1);
    QCOMPARE(filter.addEntry(QStringLiteral("a"), QStringLiteral("http://a/")), 2);
    QCOMPARE(filter.parent(2), 1);
    QCOMPARE(filter.parent(1), 0);
    QCOMPARE(filter.parent(0), -1);
    // parent gives the enclosing class's index, -1 for a main class and for an index past the end.
    // isClass is false for entries and out-of-range indices.
    QCOMPARE(filter.parent(3), -1);
    QVERIFY(filter.isClass(0) && filter.isClass(1) && !filter.isClass(2) && !filter.isClass(3));
}

QTEST_GUILESS_MAIN(TestBookmarkFilter)
#include "tst_bookmarkfilter.moc"
