/*
 * Drives a BookmarkTree widget built on a real BookmarkStore on disk, with a FakePrompter that
 * records questions and messages and answers from a queued list. The Fixture writes two main
 * classes, builds the tree, attaches QAbstractItemModelTester to the tree widget's model, loads
 * the store and shows the widget so that mouse clicks and keys reach it. The tests cover node
 * kinds and data, the toolbar and context menus, opening by click or Enter, and deletes and moves,
 * which must leave tree and files in agreement. They also cover the filter box and the expansion
 * it changes, icons, the open-all question and captions in both languages. In the rows shown,
 * language 1 gives the Chinese texts and language 0 the English ones.
 */
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/bookmarktree.h"
#include "fakeprompter.h"
#include "testenv.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Raw bytes at path, or an empty array when it cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A store of two main classes:
//   News: Daily (a, b, c), Empty ()
//   Tools: Search (s)
struct Fixture
{
    // Members are destroyed in reverse order, so the model tester goes before the tree whose model
    // it watches, and the tree goes before the prompter and store it was built with.
    TestEnv env;
    QString root = env.appPath() + QStringLiteral("data/web");
    BookmarkStore store{root};
    FakePrompter prompter;
    std::unique_ptr<BookmarkTree> tree;
    std::unique_ptr<QAbstractItemModelTester> tester;

    // Language 1 is the default, so most tests expect the Chinese captions and questions.
    explicit Fixture(int language = 1)
    {
        write("News/Daily.txt", "a * http://a/ *  * \r\nb*http://b/\r\nc * http://c/ *  * \r\n");
        write("News/Empty.txt", "");
        write("Tools/Search.txt", "s * http://s/ *  * \r\n");
        tree = std::make_unique<BookmarkTree>(store, prompter, language);
        // The tester is attached before LoadWeb, so the loading itself also falls under its model
        // checks, and any failure it finds fails the running test.
        tester = std::make_unique<QAbstractItemModelTester>(
            tree->Tl1()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        tree->LoadWeb(store.load());
        // Showing the widget gives items real rectangles, which click and keyboard input need.
        tree->show();
    }

    // Creates missing parent folders and overwrites any existing file; an open failure is silent.
    void write(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    QString file(const QString &relative) const { return root + QLatin1Char('/') + relative; }

    // Each level matches the text exactly. "News/Daily/2" finds the top-level item "News", its
    // child "Daily" and that child's second row. A name missing at any level, or a row out of
    // range, gives nullptr, and the last of several same-named items wins.
    QTreeWidgetItem *node(const QString &at) const
    {
        // "News", "News/Daily", "News/Daily/2" (1-based entry)
        const QStringList parts = at.split(QLatin1Char('/'));
        QTreeWidget *t = tree->Tl1();
        QTreeWidgetItem *item = nullptr;
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            if (t->topLevelItem(i)->text(0) == parts[0])
                item = t->topLevelItem(i);
        }
        if (item && parts.size() > 1) {
            QTreeWidgetItem *sub = nullptr;
            for (int i = 0; i < item->childCount(); ++i) {
                if (item->child(i)->text(0) == parts[1])
                    sub = item->child(i);
            }
            item = sub;
        }
        if (item && parts.size() > 2)
            item = item->child(parts[2].toInt() - 1);
        return item;
    }

    // A sub-class's entries in the tree, as "name name ...".
    QString names(const QString &at) const
    {
        QStringList list;
        for (const BookmarkStore::Entry &entry : BookmarkTree::entriesOf(node(at)))
            list << entry.name;
        return list.join(QLatin1Char(' '));
    }
    // The same, read from its file.
    QString fileNames(const QString &relative) const
    {
        QStringList list;
        for (const BookmarkStore::Entry &entry : BookmarkStore::ReadWeb(file(relative)).entries)
            list << entry.name;
        return list.join(QLatin1Char(' '));
    }

    // A collapsed or scrolled-off item has no usable rectangle, so every ancestor is expanded and
    // the view scrolled before the click lands on the item's centre.
    void click(QTreeWidgetItem *item) const
    {
        QTreeWidget *t = tree->Tl1();
        for (QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        t->scrollToItem(item);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(item).center());
    }
};

} // namespace

class TestBookmarkTree : public QObject
{
    Q_OBJECT
private slots:
    void loadsStore();
    void propertiesButtonFollowsSelection_data();
    void propertiesButtonFollowsSelection();
    void contextMenus_data();
    void contextMenus();
    void clickAndEnterOpen_data();
    void clickAndEnterOpen();
    void deleteEntry_data();
    void deleteEntry();
    void deleteSubClass_data();
    void deleteSubClass();
    void failedWriteIsReportedAndReadBack();
    void moveEntry_data();
    void moveEntry();
    void failedMoveKeepsEntry();
    void filter_data();
    void filter();
    void clearedFilterRestoresExpansion_data();
    void clearedFilterRestoresExpansion();
    void kindsHaveTheirOwnIcons();
    void filterOpensClassesOfFewFinds_data();
    void filterOpensClassesOfFewFinds();
    void openAll_data();
    void openAll();
    void captionsFollowLanguage();
};

void TestBookmarkTree::loadsStore()
{
    Fixture f;
    QTreeWidget *t = f.tree->Tl1();
    QCOMPARE(t->objectName(), QStringLiteral("Tl1"));
    QCOMPARE(t->topLevelItemCount(), 2);
    QCOMPARE(f.names("News/Daily"), QStringLiteral("a b c"));
    // After loading, the current item is the first main class.
    QCOMPARE(t->currentItem(), f.node("News"));

    QTreeWidgetItem *entry = f.node("News/Daily/2");
    QCOMPARE(BookmarkTree::kind(entry), BookmarkTree::EntryNode);
    QCOMPARE(BookmarkTree::address(entry), QStringLiteral("http://b/"));
    // An entry's path is its sub-class's file, a main class's path is its folder, and an entry's
    // tooltip shows its address.
    QCOMPARE(BookmarkTree::path(entry), f.file("News/Daily.txt"));
    QCOMPARE(entry->toolTip(0), QStringLiteral("http://b/"));
    QCOMPARE(BookmarkTree::kind(f.node("News/Empty")), BookmarkTree::SubClassNode);
    QCOMPARE(BookmarkTree::path(f.node("Tools")), f.file("Tools"));
}

void TestBookmarkTree::propertiesButtonFollowsSelection_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("main class") << "Tools" << false;
    QTest::newRow("sub-class") << "News/Empty" << true;
    QTest::newRow("entry") << "News/Daily/1" << true;
}

void TestBookmarkTree::propertiesButtonFollowsSelection()
{
    QFETCH(QString, node);
    QFETCH(bool, enabled);
    Fixture f;
    // The properties button is the "chgweb" action, owned by the third toolbar.
    QAction *button = f.tree->toolButton(QStringLiteral("chgweb"));
    QCOMPARE(button->parent(), f.tree->Toolbar3());
    // It is disabled before any click, even though loading already made "News" current.
    QVERIFY(!button->isEnabled());
    f.node("News")->setExpanded(true);
    f.click(f.node(node));
    QCOMPARE(button->isEnabled(), enabled);

    QSignalSpy properties(f.tree.get(), &BookmarkTree::propertiesRequested);
    button->trigger();
    // Triggering it emits propertiesRequested once when it is enabled (sub-class or entry), and
    // not at all on a main class.
    QCOMPARE(properties.size(), enabled ? 1 : 0);
}

void TestBookmarkTree::contextMenus_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<QString>("menu");
    // Each character is one action's enabled state, in the order eskey, pskey, openall: "101"
    // means expand and open-all are on and collapse is off.
    QTest::addColumn<QString>("enabled"); // eskey, pskey, openall as "1"/"0"

    // A main class gets no menu, an entry gets the "rrmnu" menu and a sub-class the "rrrmnu" menu.
    QTest::newRow("main class: none") << "News" << false << "" << "";
    QTest::newRow("entry") << "News/Daily/1" << false << "rrmnu" << "";
    QTest::newRow("collapsed sub-class") << "News/Daily" << false << "rrrmnu" << "101";
    QTest::newRow("expanded sub-class") << "News/Daily" << true << "rrrmnu" << "011";
    // A sub-class without entries has nothing to expand, collapse or open, so all three are off
    // even when it is marked expanded.
    QTest::newRow("sub-class without entries") << "News/Empty" << true << "rrrmnu" << "000";
}

void TestBookmarkTree::contextMenus()
{
    QFETCH(QString, node);
    QFETCH(bool, expanded);
    QFETCH(QString, menu);
    QFETCH(QString, enabled);
    Fixture f;
    QTreeWidgetItem *item = f.node(node);
    item->setExpanded(expanded);
    // menuFor returns the menu that would pop up for item, or null, and the checks below show it
    // also makes item current and sets each action's enabled state.
    QMenu *shown = f.tree->menuFor(item);
    QCOMPARE(shown ? shown->objectName() : QString(), menu);
    if (!shown)
        return;
    QCOMPARE(f.tree->currentItem(), item);
    QStringList names;
    // Separators are left out, so only the named actions are compared, in menu order.
    for (QAction *action : shown->actions()) {
        if (!action->isSeparator())
            names << action->objectName();
    }
    if (menu == QLatin1String("rrmnu")) {
        QCOMPARE(names, (QStringList{"openweb", "delweb", "chgweb"}));
        return;
    }
    QCOMPARE(names, (QStringList{"eskey", "pskey", "delskey", "chgskey", "openall"}));
    QString bits;
    for (const char *name : {"eskey", "pskey", "openall"})
        bits += f.tree->menuItem(QString::fromLatin1(name))->isEnabled() ? '1' : '0';
    QCOMPARE(bits, enabled);
    // Each enabled item does what it says, and the menu shown next follows.
    QAction *expand = f.tree->menuItem(QStringLiteral("eskey"));
    QAction *collapse = f.tree->menuItem(QStringLiteral("pskey"));
    if (expand->isEnabled()) {
        expand->trigger();
        QVERIFY(item->isExpanded());
        // Calling menuFor again recomputes the enabled states after expanding, so expand turns off
        // and collapse on.
        f.tree->menuFor(item);
        QVERIFY(!expand->isEnabled() && collapse->isEnabled());
    }
    if (collapse->isEnabled()) {
        collapse->trigger();
        QVERIFY(!item->isExpanded());
    }
}

void TestBookmarkTree::clickAndEnterOpen_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("opened"); // empty: nothing opens
    // "-" marks rows driven by the keyboard, where no clicked signal is expected. An empty string
    // means clicked is emitted with an empty text.
    QTest::addColumn<QString>("shown");  // what the click announces; "-" for no click

    // A click on an entry both opens its address and announces it. A click on a class opens
    // nothing and announces an empty text.
    QTest::newRow("click on entry") << "News/Daily/3" << false << "http://c/" << "http://c/";
    QTest::newRow("click on sub-class") << "News/Daily" << false << "" << "";
    QTest::newRow("click on main class") << "Tools" << false << "" << "";
    QTest::newRow("enter on entry") << "News/Daily/2" << true << "http://b/" << "-";
    QTest::newRow("enter on sub-class") << "News/Daily" << true << "" << "-";
}

void TestBookmarkTree::clickAndEnterOpen()
{
    QFETCH(QString, node);
    QFETCH(bool, enter);
    QFETCH(QString, opened);
    QFETCH(QString, shown);
    Fixture f;
    // Both levels are expanded so the entry rows are visible to click and to select.
    f.node("News")->setExpanded(true);
    f.node("News/Daily")->setExpanded(true);
    QSignalSpy open(f.tree.get(), &BookmarkTree::openRequested);
    QSignalSpy clicked(f.tree.get(), &BookmarkTree::clicked);
    if (enter) {
        f.tree->Tl1()->setCurrentItem(f.node(node));
        // Enter on the current entry opens its address without emitting clicked, and on a
        // sub-class it opens nothing.
        QTest::keyClick(f.tree->Tl1(), Qt::Key_Return);
    } else {
        f.click(f.node(node));
    }
    QCOMPARE(open.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(open.first().first().toString(), opened);
    QCOMPARE(clicked.size(), shown == QLatin1String("-") ? 0 : 1);
    if (!clicked.isEmpty())
        QCOMPARE(clicked.first().first().toString(), shown);
}

void TestBookmarkTree::deleteEntry_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QByteArray>("file");

    // The second line is not in the written form, so a rewrite is visible as a change of bytes.
    const QByteArray untouched("a * http://a/ *  * \r\nb*http://b/\r\nc * http://c/ *  * \r\n");
    // The question names the entry in brackets and changes with the language; the English row
    // shows its form.
    QTest::newRow("no keeps it") << 1 << false << QStringLiteral("是否要删除选定项[b]？") << untouched;
    // On yes the file is rewritten, and every remaining line, already in written form here, keeps
    // the written form.
    QTest::newRow("yes rewrites the rest in written form")
        << 1 << true << QStringLiteral("是否要删除选定项[b]？")
        << QByteArray("a * http://a/ *  * \r\nc * http://c/ *  * \r\n");
    QTest::newRow("english question") << 0 << false << "Delete the selected item [b]?"
                                      << untouched;
}

void TestBookmarkTree::deleteEntry()
{
    QFETCH(int, language);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QByteArray, file);
    Fixture f(language);
    // The prompter hands out queued answers in order; this test queues one.
    f.prompter.answers << yes;
    f.tree->menuFor(f.node("News/Daily/2"));
    f.tree->menuItem(QStringLiteral("delweb"))->trigger();
    // Exactly one question is asked, with the entry's name in it.
    QCOMPARE(f.prompter.asked, QStringList{question});
    QCOMPARE(readAll(f.file("News/Daily.txt")), file);
    // The tree's entries must match the file afterwards, whatever the answer.
    QCOMPARE(f.names("News/Daily"), f.fileNames("News/Daily.txt"));
}

void TestBookmarkTree::deleteSubClass_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void TestBookmarkTree::deleteSubClass()
{
    QFETCH(bool, yes);
    Fixture f;
    f.prompter.answers << yes;
    f.tree->menuFor(f.node("News/Daily"));
    f.tree->menuItem(QStringLiteral("delskey"))->trigger();
    // The question names the sub-class in brackets.
    QCOMPARE(f.prompter.asked, QStringList{QStringLiteral("是否要删除选定类别[Daily]？")});
    QCOMPARE(QFile::exists(f.file("News/Daily.txt")), !yes);
    QCOMPARE(f.node("News/Daily") != nullptr, !yes);
    // On yes the file and its node are gone, so News keeps one sub-class of its two.
    QCOMPARE(f.node("News")->childCount(), yes ? 1 : 2);
}

// The store's folder goes away behind the tree: the failure is said and the tree shows the
// disk again.
void TestBookmarkTree::failedWriteIsReportedAndReadBack()
{
    Fixture f;
    // The News folder is removed from disk while the tree still shows it.
    QVERIFY(QDir(f.file("News")).removeRecursively());
    f.prompter.answers << true;
    // deleteEntry returns false, one message names the class file, and the reloaded tree shows
    // News with no sub-classes left.
    QVERIFY(!f.tree->deleteEntry(f.node("News/Daily/1")));
    QCOMPARE(f.prompter.messages.size(), 1);
    QVERIFY(f.prompter.messages.first().contains(f.file("News/Daily.txt")));
    QCOMPARE(f.node("News")->childCount(), 0);

    // Appending to a file that cannot be written.
    QVERIFY(QFile::remove(f.file("Tools/Search.txt")));
    // A folder now sits where the class file was. The append fails, a second message is shown, and
    // after the reload Tools has no sub-classes, since a folder named like a class file is no
    // class.
    QVERIFY(QDir().mkpath(f.file("Tools/Search.txt")));
    QVERIFY(!f.tree->appendEntry(f.node("Tools/Search"), "x", "http://x/"));
    QCOMPARE(f.prompter.messages.size(), 2);
    QCOMPARE(f.node("Tools")->childCount(), 0);
}

void TestBookmarkTree::moveEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("daily");
    // other is left empty when the target is News/Daily itself.
    QTest::addColumn<QString>("other"); // the target when it is another sub-class

    // row counts the target's rows as they were before the move: moving a to row 3 of a b c puts
    // it after c, giving "b c a".
    QTest::newRow("down within") << "News/Daily/1" << "News/Daily" << 3 << "b c a" << "";
    // c moved to row 0 goes before a, giving "c a b".
    QTest::newRow("up within") << "News/Daily/3" << "News/Daily" << 0 << "c a b" << "";
    // b at row 2 would land just before c, where it already is, so nothing changes.
    QTest::newRow("onto itself changes nothing") << "News/Daily/2" << "News/Daily" << 2
                                                 << "a b c" << "";
    QTest::newRow("to an empty sub-class") << "News/Daily/2" << "News/Empty" << 0 << "a c"
                                           << "b";
    // Row 1 of Tools/Search places a after s, giving "s a".
    QTest::newRow("into another main class") << "News/Daily/1" << "Tools/Search" << 1 << "b c"
                                             << "s a";
    // A row past the end is taken as the end.
    QTest::newRow("row past the end is the end") << "News/Daily/1" << "Tools/Search" << 9
                                                 << "b c" << "s a";
}

void TestBookmarkTree::moveEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, target);
    QFETCH(int, row);
    QFETCH(QString, daily);
    QFETCH(QString, other);
    Fixture f;
    f.tree->moveEntry(f.node(entry), f.node(target), row);
    QCOMPARE(f.names("News/Daily"), daily);
    QCOMPARE(f.fileNames("News/Daily.txt"), daily);
    // When the target is another sub-class, its tree node and its file must both show the moved
    // entry.
    if (target != QLatin1String("News/Daily")) {
        QCOMPARE(f.names(target), other);
        QCOMPARE(f.fileNames(target + QStringLiteral(".txt")), other);
    }
    // Addresses travel with their names.
    for (const BookmarkStore::Entry &e : BookmarkStore::ReadWeb(f.file("News/Daily.txt")).entries)
        QCOMPARE(e.address, QStringLiteral("http://%1/").arg(e.name));
    // A move that succeeds shows no message.
    QVERIFY(f.prompter.messages.isEmpty());
}

// The target cannot be written: the entry stays where it was, in the tree and on disk.
void TestBookmarkTree::failedMoveKeepsEntry()
{
    Fixture f;
    // The node is taken before the file is replaced, since the tree is not reloaded in between.
    QTreeWidgetItem *search = f.node("Tools/Search");
    QVERIFY(QFile::remove(f.file("Tools/Search.txt")));
    QVERIFY(QDir().mkpath(f.file("Tools/Search.txt")));
    // The move fails with one message, and the entry stays in Daily in both the tree and the file.
    QVERIFY(!f.tree->moveEntry(f.node("News/Daily/1"), search, 0));
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.fileNames("News/Daily.txt"), QStringLiteral("a b c"));
    QCOMPARE(f.names("News/Daily"), QStringLiteral("a b c"));
}

void TestBookmarkTree::filter_data()
{
    QTest::addColumn<QString>("text");
    // The number of characters taken off the end of text after typing it: "tools" less 3 leaves
    // "to".
    QTest::addColumn<int>("erase"); // keys taken back after typing text
    QTest::addColumn<QStringList>("visible");

    // Matching ignores case, so "B" finds entry b, and the classes above a find stay shown.
    QTest::newRow("by entry name") << "B" << 0
                                   << QStringList{"News", "News/Daily", "News/Daily/2"};
    QTest::newRow("by address") << "//s/" << 0
                                << QStringList{"Tools", "Tools/Search", "Tools/Search/1"};
    // A matching sub-class name shows all of its entries.
    QTest::newRow("by sub-class name shows its entries")
        << "dail" << 0
        << QStringList{"News", "News/Daily", "News/Daily/1", "News/Daily/2", "News/Daily/3"};
    QTest::newRow("nothing") << "zzz" << 0 << QStringList();
    // "//s/x" finds nothing; taking back one key leaves "//s/", which finds the Search entry
    // again.
    QTest::newRow("nothing, then widened") << "//s/x" << 1
                                           << QStringList{"Tools", "Tools/Search",
                                                          "Tools/Search/1"};
    QTest::newRow("by main class shows all below it")
        << "tools" << 3 << QStringList{"Tools", "Tools/Search", "Tools/Search/1"};
    QTest::newRow("widened back to entries hidden in a shown class")
        << "http://a" << 1
        << QStringList{"News", "News/Daily", "News/Daily/1", "News/Daily/2", "News/Daily/3",
                       "Tools", "Tools/Search", "Tools/Search/1"};
}

void TestBookmarkTree::filter()
{
    QFETCH(QString, text);
    QFETCH(int, erase);
    QFETCH(QStringList, visible);
    Fixture f;
    const QStringList all{"News", "News/Daily", "News/Daily/1", "News/Daily/2", "News/Daily/3",
                          "News/Empty", "Tools", "Tools/Search", "Tools/Search/1"};
    // A node is shown when neither it nor a class above it is hidden.
    auto shownNodes = [&] {
        QStringList shown;
        for (const QString &node : all) {
            bool hidden = false;
            for (QTreeWidgetItem *item = f.node(node); item; item = item->parent())
                hidden = hidden || item->isHidden();
            if (!hidden)
                shown << node;
        }
        return shown;
    };
    // The first pass sets the final text in one step, and the second reaches it by typing and
    // Backspace; both must end up with the same visible set.
    f.tree->filterBox()->setText(text.chopped(erase));
    QCOMPARE(shownNodes(), visible);
    f.tree->filterBox()->clear();
    // Clearing shows all nine nodes again, the empty sub-class included.
    QCOMPARE(shownNodes(), all);
    // Typed key by key, each key narrowing what the last showed, then keys taken back.
    QTest::keyClicks(f.tree->filterBox(), text);
    for (int i = 0; i < erase; ++i)
        QTest::keyClick(f.tree->filterBox(), Qt::Key_Backspace);
    QCOMPARE(shownNodes(), visible);
    f.tree->filterBox()->clear();
    QCOMPARE(shownNodes(), all);
}

void TestBookmarkTree::clearedFilterRestoresExpansion_data()
{
    QTest::addColumn<QStringList>("expanded"); // before filtering
    QTest::addColumn<QString>("text");

    QTest::newRow("nothing expanded") << QStringList() << "b";
    QTest::newRow("a main class") << QStringList{"News"} << "s";
    QTest::newRow("a sub-class in a collapsed main class") << QStringList{"News/Daily"} << "//s/";
    QTest::newRow("all expanded, nothing found") << QStringList{"News", "News/Daily", "Tools",
                                                                "Tools/Search"}
                                                 << "zzz";
}

void TestBookmarkTree::clearedFilterRestoresExpansion()
{
    QFETCH(QStringList, expanded);
    QFETCH(QString, text);
    Fixture f;
    // Only class nodes are listed, since entries have nothing to expand.
    const QStringList classes{"News", "News/Daily", "News/Empty", "Tools", "Tools/Search"};
    for (const QString &node : expanded)
        f.node(node)->setExpanded(true);
    auto expandedNow = [&] {
        QStringList now;
        for (const QString &node : classes) {
            if (f.node(node)->isExpanded())
                now << node;
        }
        return now;
    };
    QCOMPARE(expandedNow(), expanded);

    QLineEdit *box = f.tree->filterBox();
    QTest::keyClicks(box, text);
    // The "zzz" row finds nothing, so the filter may leave the expansion unchanged; every other
    // row must open the classes holding a find.
    if (text != QLatin1String("zzz"))
        QVERIFY(expandedNow() != expanded); // the filter opened the classes of what it found
    // Taken back key by key, as a user empties the box.
    for (qsizetype i = 0; i < text.size(); ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    QVERIFY(box->text().isEmpty());
    // Taking the text back key by key must restore the expansion there was before filtering, and
    // unhide every class and entry.
    QCOMPARE(expandedNow(), expanded);
    for (const QString &node : classes)
        QVERIFY(!f.node(node)->isHidden());
    for (int i = 1; i <= 3; ++i)
        QVERIFY(!f.node(QStringLiteral("News/Daily/%1").arg(i))->isHidden());

    // And again after a second filter, emptied by the clear button's way.
    QTest::keyClicks(box, text);
    // clear() empties the box in one step, and the expansion must again be what it was before
    // filtering.
    box->clear();
    QCOMPARE(expandedNow(), expanded);
}

void TestBookmarkTree::filterOpensClassesOfFewFinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    QTest::addColumn<bool>("opened");

    // "Many" holds "p0" ... and one "other"; "page" is in every address but the other's.
    QTest::newRow("a list to read") << "p1" << 1 + 10 + 100 + 1000 << true;
    // "page" is in each of the ExpandAtMost + 1 page addresses but not in the other entry's. One
    // find over the limit leaves Many shown but collapsed, while Tools is still opened.
    QTest::newRow("too many to list") << "page" << BookmarkTree::ExpandAtMost + 1 << false;
}

void TestBookmarkTree::filterOpensClassesOfFewFinds()
{
    QFETCH(QString, text);
    QFETCH(int, found);
    QFETCH(bool, opened);
    Fixture f;
    QByteArray lines;
    for (int i = 0; i <= BookmarkTree::ExpandAtMost; ++i)
        lines += QStringLiteral("p%1 * http://x/page%1 *  * \r\n").arg(i).toUtf8();
    lines += "other * http://x/ *  * \r\n";
    f.write("Tools/Many.txt", lines);
    // LoadWeb is called again so the tree holds the new Many class written after the fixture
    // loaded.
    f.tree->LoadWeb(f.store.load());
    QTest::keyClicks(f.tree->filterBox(), text);
    QTreeWidgetItem *many = f.node("Tools/Many");
    int shown = 0;
    for (int i = 0; i < many->childCount(); ++i)
        shown += many->child(i)->isHidden() ? 0 : 1;
    QCOMPARE(shown, found);
    QVERIFY(!many->isHidden());
    QVERIFY(f.node("Tools")->isExpanded());
    QCOMPARE(many->isExpanded(), opened);
}

void TestBookmarkTree::kindsHaveTheirOwnIcons()
{
    Fixture f;
    // Each icon is drawn at 16 pixels and compared as an image.
    auto picture = [](const QTreeWidgetItem *item) { return item->icon(0).pixmap(16).toImage(); };
    const QImage main = picture(f.node("News"));
    const QImage sub = picture(f.node("News/Daily"));
    const QImage entry = picture(f.node("News/Daily/1"));
    QVERIFY(!main.isNull() && !sub.isNull() && !entry.isNull());
    QVERIFY(main != sub);
    QVERIFY(sub != entry);
    // The three kinds all differ, and the last two checks show that nodes of the same kind share
    // one picture.
    QVERIFY(main != entry);
    QCOMPARE(picture(f.node("Tools")), main);
    QCOMPARE(picture(f.node("Tools/Search")), sub);
}

void TestBookmarkTree::openAll_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("opened");

    // Up to twenty entries open without a question. Twenty-one ask once, and the answer decides
    // whether all or none open.
    QTest::newRow("twenty open at once") << 20 << QList<bool>() << 0 << 20;
    QTest::newRow("more asks; no") << 21 << QList<bool>{false} << 1 << 0;
    QTest::newRow("more asks; yes") << 21 << QList<bool>{true} << 1 << 21;
}

void TestBookmarkTree::openAll()
{
    QFETCH(int, entries);
    QFETCH(QList<bool>, answers);
    QFETCH(int, asked);
    QFETCH(int, opened);
    Fixture f;
    QByteArray lines;
    for (int i = 0; i < entries; ++i)
        lines += QStringLiteral("p%1 * http://p%1/ *  * \r\n").arg(i).toUtf8();
    f.write("News/Many.txt", lines);
    f.tree->LoadWeb(f.store.load());
    f.prompter.answers = answers;
    QSignalSpy spy(f.tree.get(), &BookmarkTree::openAllRequested);
    f.tree->menuFor(f.node("News/Many"));
    f.tree->menuItem(QStringLiteral("openall"))->trigger();
    QCOMPARE(f.prompter.asked.size(), asked);
    // openAllRequested carries the addresses as one list; no signal counts as nothing opened.
    const QStringList addresses = spy.isEmpty() ? QStringList() : spy.first().first().toStringList();
    QCOMPARE(addresses.size(), opened);
    if (opened)
        QCOMPARE(addresses.first(), QStringLiteral("http://p0/"));
}

void TestBookmarkTree::captionsFollowLanguage()
{
    Fixture f;
    QCOMPARE(f.tree->toolButton(QStringLiteral("addweb"))->text(), QStringLiteral("添加..."));
    QCOMPARE(f.tree->menuItem(QStringLiteral("eskey"))->text(), QStringLiteral("展开(&E)"));
    // Changing the language changes the toolbar and menu captions already built, without reloading
    // the tree.
    f.tree->setLanguage(0);
    QCOMPARE(f.tree->toolButton(QStringLiteral("addweb"))->text(), QStringLiteral("Add..."));
    QCOMPARE(f.tree->toolButton(QStringLiteral("chgweb"))->text(), QStringLiteral("Mod..."));
    QCOMPARE(f.tree->menuItem(QStringLiteral("pskey"))->text(), QStringLiteral("&Colla&pse"));
    QCOMPARE(f.tree->menuItem(QStringLiteral("openweb"))->text(), QStringLiteral("&New Page..."));
}

// The tree is a widget, so this test needs a full application object instead of a core one.
QTEST_MAIN(TestBookmarkTree)

#include "tst_bookmarktree.moc"
