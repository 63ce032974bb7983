/*
 * Runs table-driven checks on BookmarkEdits. Each row builds a fresh Fixture that writes three
 * class files and loads them into the model. A row may first make one place unwritable, by turning
 * a class file into a folder or removing a main class's folder. It then runs one edit and checks
 * the result code, whether the outcome reports ok, the model tree, the tree as the folders hold it
 * and the paths the edit read back. describe turns a class list into one line of text, so a whole
 * tree is compared as a string.
 */
#include "bookmarks/bookmarkedits.h"
#include "bookmarks/bookmarkstore.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

namespace {

// A store of two main classes, loaded into the model:
//   News: Daily (a, b, c), Empty ()
//   Tools: Search (s)
struct Fixture
{
    // Members are built in declaration order, so env must come first: root uses env, store uses
    // root and edits uses store.
    TestEnv env;
    QString root = env.appPath() + QStringLiteral("data/web");
    BookmarkStore store{root};
    BookmarkEdits edits{store};

    Fixture()
    {
        // Each line is one entry. Empty.txt gets no bytes, so it loads as a sub-class with no
        // entries.
        write("News/Daily.txt", "a * http://a/ *  * \r\nb * http://b/ *  * \r\nc * http://c/ *  * \r\n");
        write("News/Empty.txt", "");
        write("Tools/Search.txt", "s * http://s/ *  * \r\n");
        // The load comes after every write, so the model starts from exactly the three files
        // above.
        edits.load(store.load());
    }

    void write(const QString &relative, const QByteArray &bytes) const
    {
        // The parent folder is made first so that open can succeed. A failed open writes nothing,
        // and that shows up only as a mismatch with Before in edits().
        QDir().mkpath(QFileInfo(file(relative)).absolutePath());
        QFile out(file(relative));
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    QString file(const QString &relative) const { return root + QLatin1Char('/') + relative; }
};

// "News[Daily(a b c) Empty()] Tools[Search(s)]"
QString describe(const QList<BookmarkStore::MainClass> &classes)
{
    QStringList mains;
    for (const BookmarkStore::MainClass &main : classes) {
        QStringList subs;
        for (const BookmarkStore::SubClass &sub : main.subClasses) {
            QStringList names;
            for (const BookmarkStore::Entry &entry : sub.entries)
                names << entry.name;
            subs << sub.name + QLatin1Char('(') + names.join(QLatin1Char(' ')) + QLatin1Char(')');
        }
        mains << main.name + QLatin1Char('[') + subs.join(QLatin1Char(' ')) + QLatin1Char(']');
    }
    return mains.join(QLatin1Char(' '));
}

// The model's main classes with the sub-classes their folders hold now.
QList<BookmarkStore::MainClass> onDisk(const Fixture &f)
{
    // This is a copy of the model's classes. Only the sub-class lists are replaced, so a main
    // class whose folder was removed describes as "News[]".
    QList<BookmarkStore::MainClass> classes = f.edits.classes();
    for (BookmarkStore::MainClass &main : classes)
        main.subClasses = f.store.listClasses(main.path);
    return classes;
}

using Run = std::function<BookmarkEdits::Edit(Fixture &)>;
using Result = BookmarkEdits::Result;

// This is the tree every Fixture starts with. Rows that fail or skip without touching the disk
// expect it unchanged.
const QString Before = QStringLiteral("News[Daily(a b c) Empty()] Tools[Search(s)]");

} // namespace

// These declarations let QTest data columns hold the std::function and the enum.
Q_DECLARE_METATYPE(Run)
Q_DECLARE_METATYPE(BookmarkEdits::Result)

class TestBookmarkEdits : public QObject
{
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
};

void TestBookmarkEdits::edits_data()
{
    QTest::addColumn<Run>("run");
    // Made unwritable behind the model before the edit: a class file turned into a folder, or a
    // main class's folder removed.
    QTest::addColumn<QString>("folderInstead");
    // A path relative to root whose folder is removed recursively before the edit. Empty means
    // nothing is removed.
    QTest::addColumn<QString>("removed");
    QTest::addColumn<Result>("result");
    QTest::addColumn<QString>("model"); // what the model and the disk then hold alike
    // Relative paths in the order the edit is expected to read them back. edits() makes them
    // absolute before comparing.
    QTest::addColumn<QStringList>("readBack");

    // Each helper returns a lambda from Fixture to an absolute path. A row's Fixture, and so its
    // root, exists only when edits() runs the row.
    auto sub = [](const char *relative) {
        return [relative](Fixture &f) { return f.file(QString::fromLatin1(relative)); };
    };
    const auto daily = sub("News/Daily.txt");
    const auto empty = sub("News/Empty.txt");
    const auto search = sub("Tools/Search.txt");
    const auto news = sub("News");

    // The star in "d*" comes back percent-encoded as "d%2A" after the entry is read back.
    QTest::newRow("append reads the entry back as written")
        << Run([=](Fixture &f) { return f.edits.appendEntry(daily(f), "d*", "http://d/"); })
        << "" << "" << Result::Saved << "News[Daily(a b c d%2A) Empty()] Tools[Search(s)]"
        << QStringList();
    // The name " B " is expected as "B".
    QTest::newRow("edit keeps the name trimmed")
        << Run([=](Fixture &f) { return f.edits.editEntry(daily(f), 1, " B ", "http://b/"); })
        << "" << "" << Result::Saved << "News[Daily(a B c) Empty()] Tools[Search(s)]"
        << QStringList();
    QTest::newRow("delete an entry")
        << Run([=](Fixture &f) { return f.edits.deleteEntry(daily(f), 0); })
        << "" << "" << Result::Saved << "News[Daily(b c) Empty()] Tools[Search(s)]"
        << QStringList();
    // Moving index 0 to position 3, past the last entry, puts a at the end: b c a.
    QTest::newRow("move down within a sub-class")
        << Run([=](Fixture &f) { return f.edits.moveEntry(daily(f), 0, daily(f), 3); })
        << "" << "" << Result::Saved << "News[Daily(b c a) Empty()] Tools[Search(s)]"
        << QStringList();
    // Moving entry 1 to position 2, right after itself, is expected to be Skipped with the tree
    // unchanged.
    QTest::newRow("move onto itself")
        << Run([=](Fixture &f) { return f.edits.moveEntry(daily(f), 1, daily(f), 2); })
        << "" << "" << Result::Skipped << Before << QStringList();
    QTest::newRow("move into another main class")
        << Run([=](Fixture &f) { return f.edits.moveEntry(daily(f), 0, search(f), 0); })
        << "" << "" << Result::Saved << "News[Daily(b c) Empty()] Tools[Search(a s)]"
        << QStringList();
    QTest::newRow("create a sub-class")
        << Run([=](Fixture &f) { return f.edits.createSubClass(news(f), "Weekly"); })
        << "" << "" << Result::Saved << "News[Daily(a b c) Empty() Weekly()] Tools[Search(s)]"
        << QStringList();
    // "daily" clashes with the existing "Daily", so sub-class names are compared without regard to
    // case.
    QTest::newRow("create a name taken in another case")
        << Run([=](Fixture &f) { return f.edits.createSubClass(news(f), "daily"); })
        << "" << "" << Result::Taken << Before << QStringList();
    QTest::newRow("rename a sub-class")
        << Run([=](Fixture &f) { return f.edits.renameSubClass(daily(f), "Dawn"); })
        << "" << "" << Result::Saved << "News[Dawn(a b c) Empty()] Tools[Search(s)]"
        << QStringList();
    QTest::newRow("rename to a taken name")
        << Run([=](Fixture &f) { return f.edits.renameSubClass(daily(f), "EMPTY"); })
        << "" << "" << Result::Taken << Before << QStringList();
    QTest::newRow("delete a sub-class")
        << Run([=](Fixture &f) { return f.edits.deleteSubClass(empty(f)); })
        << "" << "" << Result::Saved << "News[Daily(a b c)] Tools[Search(s)]" << QStringList();

    // Failed writes: the model shows the disk again, and nothing of the edit.
    QTest::newRow("failed rename leaves everything as before")
        << Run([=](Fixture &f) { return f.edits.renameSubClass(daily(f), "Dawn"); })
        << "News/Dawn.txt" << "" << Result::Failed << Before << QStringList{"News"};
    // With Search.txt now a folder, the reread Tools folder lists no sub-class, so the expected
    // model is "Tools[]".
    QTest::newRow("failed append")
        << Run([=](Fixture &f) { return f.edits.appendEntry(search(f), "x", "http://x/"); })
        << "Tools/Search.txt" << "" << Result::Failed << "News[Daily(a b c) Empty()] Tools[]"
        << QStringList{"Tools"};
    QTest::newRow("failed edit")
        << Run([=](Fixture &f) { return f.edits.editEntry(search(f), 0, "t", "http://t/"); })
        << "Tools/Search.txt" << "" << Result::Failed << "News[Daily(a b c) Empty()] Tools[]"
        << QStringList{"Tools"};
    // The News folder is gone, so rereading it leaves News with no sub-classes.
    QTest::newRow("failed delete")
        << Run([=](Fixture &f) { return f.edits.deleteEntry(daily(f), 0); })
        << "" << "News" << Result::Failed << "News[] Tools[Search(s)]" << QStringList{"News"};
    // The target is written and fails first. Tools is read back before News, and the entry stays
    // in Daily.
    QTest::newRow("failed move keeps the entry where it was")
        << Run([=](Fixture &f) { return f.edits.moveEntry(daily(f), 0, search(f), 0); })
        << "Tools/Search.txt" << "" << Result::Failed << "News[Daily(a b c) Empty()] Tools[]"
        << QStringList{"Tools", "News"};
    // The target is written first and keeps a. The source can then no longer be rewritten, so
    // Daily drops out of News.
    QTest::newRow("source failing after the target shows the entry in both as written")
        << Run([=](Fixture &f) { return f.edits.moveEntry(daily(f), 0, search(f), 0); })
        << "News/Daily.txt" << "" << Result::Failed << "News[Empty()] Tools[Search(a s)]"
        << QStringList{"Tools", "News"};
    QTest::newRow("failed create")
        << Run([=](Fixture &f) { return f.edits.createSubClass(news(f), "Weekly"); })
        << "" << "News" << Result::Failed << "News[] Tools[Search(s)]" << QStringList{"News"};
}

void TestBookmarkEdits::edits()
{
    QFETCH(Run, run);
    QFETCH(QString, folderInstead);
    QFETCH(QString, removed);
    QFETCH(Result, result);
    QFETCH(QString, model);
    QFETCH(QStringList, readBack);
    // A new Fixture per row keeps rows from sharing files.
    Fixture f;
    QCOMPARE(describe(f.edits.classes()), Before);
    if (!folderInstead.isEmpty()) {
        // The class file is removed and a folder of the same name is made. QVERIFY fails the row
        // if that setup did not happen.
        QFile::remove(f.file(folderInstead));
        QVERIFY(QDir().mkpath(f.file(folderInstead)));
    }
    if (!removed.isEmpty())
        QVERIFY(QDir(f.file(removed)).removeRecursively());

    const BookmarkEdits::Edit edit = run(f);
    QCOMPARE(edit.result, result);
    // ok() must be true exactly for Saved and Skipped, and false for Taken and Failed.
    QCOMPARE(edit.outcome.ok(), result == Result::Saved || result == Result::Skipped);
    QCOMPARE(describe(f.edits.classes()), model);
    // The same expected string is checked against the disk, so the model must match the folders
    // after failures too.
    QCOMPARE(describe(onDisk(f)), model);
    QStringList readBackPaths;
    for (const QString &name : readBack)
        readBackPaths << f.file(name);
    // The comparison is ordered, so the order in which classes are read back matters.
    QCOMPARE(edit.readBack, readBackPaths);
}

QTEST_GUILESS_MAIN(TestBookmarkEdits)
#include "tst_bookmarkedits.moc"
