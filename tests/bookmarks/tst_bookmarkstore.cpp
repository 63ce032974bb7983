/*
 * Tests BookmarkStore against real files under a fresh store root, covering the static line parser
 * and formatter, whole-file reading, the folder listing, seeding from a shipped folder, and the
 * append, save, create, rename and delete operations with their Status results. Each data-driven
 * check pairs a _data table with a slot of the same name that QFETCHes its columns row by row.
 * Every test builds its own Store, whose TestEnv supplies the app path that holds data/web. The
 * helpers write bytes into that root, read files back raw, and flatten entries or listings into
 * compact strings, so one QCOMPARE checks a whole result.
 */
#include "bookmarks/bookmarkstore.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTest>

#include <sys/stat.h>

using Status = BookmarkStore::Status;

namespace {

// Returns the raw bytes at path, or an empty array when the file cannot be opened, so a missing
// file and an empty file compare the same.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Entries as "name|address", one string per entry, separated by "/".
QString describe(const QList<BookmarkStore::Entry> &entries)
{
    QStringList parts;
    for (const BookmarkStore::Entry &entry : entries)
        parts << entry.name + QLatin1Char('|') + entry.address;
    return parts.join(QLatin1Char('/'));
}

// The listing as "Main:sub,sub;Main:..."
QString describe(const QList<BookmarkStore::MainClass> &classes)
{
    QStringList mains;
    for (const BookmarkStore::MainClass &main : classes) {
        QStringList subs;
        for (const BookmarkStore::SubClass &sub : main.subClasses)
            subs << sub.name;
        mains << main.name + QLatin1Char(':') + subs.join(QLatin1Char(','));
    }
    // News holding Daily and Empty, then Tools holding nothing, gives "News:Daily,Empty;Tools:"; a
    // main class without sub-classes ends in a bare colon.
    return mains.join(QLatin1Char(';'));
}

QByteArray gb18030(const QString &text)
{
    // The encoder is looked up by codec name, so readFile and appendWeb can feed the store a file
    // in that encoding rather than UTF-8.
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// A store root with files given as "relative/path" => bytes ("/" at the end: a folder).
struct Store
{
    // Members are initialised in declaration order: env first, then root built from env.appPath(),
    // then store built on root. Reordering them would build root or store from values that are not
    // yet set.
    TestEnv env;
    QString root = env.appPath() + QStringLiteral("data/web");
    BookmarkStore store{root};

    // Runs after store is already constructed, so the store is created on a root that may not
    // exist yet; mkpath also creates any missing parents.
    Store() { QDir().mkpath(root); }

    // A relative path ending in "/" makes a folder. Anything else gets its parent folders and is
    // written with WriteOnly, which truncates an existing file. The default empty bytes give an
    // empty file, a failed open is silent, and the absolute path is returned in every case.
    QString put(const QString &relative, const QByteArray &bytes = {}) const
    {
        const QString path = root + QLatin1Char('/') + relative;
        if (relative.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(path);
            return path;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    QString path(const QString &relative) const { return root + QLatin1Char('/') + relative; }
    // Lists plain files only, hidden and system ones included, sorted by name, so backups and
    // copied-aside files left beside a class file show up while sub-folders do not.
    QStringList files(const QString &folder) const
    {
        return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System,
                                           QDir::Name);
    }
};

} // namespace

// QTest runs the private slots in declaration order and feeds each slot from the _data slot of the
// same name.
class TestBookmarkStore : public QObject
{
    Q_OBJECT
private slots:
    void parseLine_data();
    void parseLine();
    void formatLine_data();
    void formatLine();
    void readFile_data();
    void readFile();
    void listing_data();
    void listing();
    void fifoIsNeverOpened();
    void leftoverBackupStandsForMissingFile();
    void seed_data();
    void seed();
    void shippedClassesReadWhole();

    void appendWeb_data();
    void appendWeb();
    void saveWeb_data();
    void saveWeb();
    void damagedFileIsCopiedAsideBeforeRewrite();
    void notRegularFileIsNeverRewritten();
    void writeIntoMissingFolderFails();
    void createClass_data();
    void createClass();
    void renameClass_data();
    void renameClass();
    void deleteClass();
};

// The reading rule: trimmed, split at the asterisks, name and address trimmed.
void TestBookmarkStore::parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");

    // The written form is the name, the address and two empty fields, each followed by " * ". Only
    // the first two fields are kept on reading.
    QTest::newRow("written form") << "News * http://news.example/ *  * " << true << "News"
                                  << "http://news.example/";
    QTest::newRow("one asterisk, no blanks") << "News*http://a/" << true << "News" << "http://a/";
    QTest::newRow("blanks around everything") << "   A  *   http://a/   *  " << true << "A"
                                              << "http://a/";
    // An asterisk alone is enough to make an entry, even with an empty name and address; the "no
    // asterisk" rows return no entry at all.
    QTest::newRow("single asterisk") << "*" << true << "" << "";
    QTest::newRow("name only") << "Name *" << true << "Name" << "";
    QTest::newRow("address only") << "* http://a/ * *" << true << "" << "http://a/";
    QTest::newRow("more than four fields") << "A * http://a/ * x * y * z * w" << true << "A"
                                           << "http://a/";
    QTest::newRow("tabs are blanks too") << "\tA\t*\thttp://a/\t" << true << "A" << "http://a/";
    QTest::newRow("no asterisk") << "just a note" << false << "" << "";
    QTest::newRow("empty line") << "" << false << "" << "";
    QTest::newRow("blanks only") << "     " << false << "" << "";
    // Reading does not decode %2A, so an address written with an escaped asterisk stays escaped.
    QTest::newRow("escaped star stays escaped") << "A * http://a/%2A *  * " << true << "A"
                                                << "http://a/%2A";
}

void TestBookmarkStore::parseLine()
{
    QFETCH(QString, line);
    QFETCH(bool, entry);
    const auto parsed = BookmarkStore::parseLine(line);
    QCOMPARE(parsed.has_value(), entry);
    // The name and address columns hold placeholders on rows without an entry, so they are fetched
    // and compared only when an entry is expected.
    if (entry) {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QCOMPARE(parsed->name, name);
        QCOMPARE(parsed->address, address);
    }
}

// The writing rule: one line, four fields, nothing that would split it.
void TestBookmarkStore::formatLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("line");

    QTest::newRow("plain") << "News" << "http://news.example/"
                           << "News * http://news.example/ *  * ";
    QTest::newRow("trimmed") << "  News  " << " http://a/ " << "News * http://a/ *  * ";
    // Asterisks are written as %2A in both fields, so a written line never splits into extra
    // fields when it is read back.
    QTest::newRow("star in address") << "A" << "http://a/?q=*x*" << "A * http://a/?q=%2Ax%2A *  * ";
    QTest::newRow("star in name") << "A*B" << "http://a/" << "A%2AB * http://a/ *  * ";
    // CR and LF in a name each become one blank, which gives the two blanks in "One  Two". In an
    // address a line feed becomes %0A instead (next row).
    QTest::newRow("line break in name") << "One\r\nTwo" << "http://a/" << "One  Two * http://a/ *  * ";
    QTest::newRow("line break in address") << "A" << "http://a/x\ny"
                                           << "A * http://a/x%0Ay *  * ";
    // U+2028 also ends a line for some readers, so it becomes a single blank like the other line
    // breaks.
    QTest::newRow("unicode line separator") << QStringLiteral("A\u2028B") << "http://a/"
                                            << "A B * http://a/ *  * ";
    // An empty name and address still give a full line of four fields, which parses back as one
    // entry.
    QTest::newRow("empty") << "" << "" << " *  *  * ";
    QTest::newRow("chinese") << QStringLiteral("新闻") << QStringLiteral("http://例子.测试/")
                             << QStringLiteral("新闻 * http://例子.测试/ *  * ");
}

void TestBookmarkStore::formatLine()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, line);
    QCOMPARE(BookmarkStore::formatLine(name, address), line);
    // What is written reads back as one entry.
    const auto parsed = BookmarkStore::parseLine(line);
    QVERIFY(parsed);
    QVERIFY(!parsed->address.contains(QLatin1Char('*')));
}

// Class files as they come: line ends, encodings, damage.
void TestBookmarkStore::readFile_data()
{
    // complete says whether the reader considered every byte of the file usable; some damage still
    // yields entries but clears the flag.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<bool>("complete");

    QTest::newRow("crlf") << QByteArray("A * http://a/ *  * \r\nB * http://b/ *  * \r\n")
                          << "A|http://a/" "/B|http://b/" << true;
    // LF alone and CR alone each end a line, as CRLF does.
    QTest::newRow("lf and cr") << QByteArray("A*http://a/\nB*http://b/\rC*http://c/\n")
                               << "A|http://a/" "/B|http://b/" "/C|http://c/" << true;
    // A last line without a terminator is still read as an entry.
    QTest::newRow("unterminated last line") << QByteArray("A*http://a/\r\nB*http://b/")
                                            << "A|http://a/" "/B|http://b/" << true;
    QTest::newRow("lines without asterisk do not count")
        << QByteArray("header\r\n\r\nA*http://a/\r\nnote\r\nB*http://b/\r\n")
        << "A|http://a/" "/B|http://b/" << true;
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF\xE6\x96\xB0\xE9\x97\xBB*http://n/\r\n")
                                    << QStringLiteral("新闻|http://n/") << true;
    QTest::newRow("gb18030") << gb18030(QStringLiteral("新闻 * http://n/ *  * \r\n"))
                             << QStringLiteral("新闻|http://n/") << true;
    // Bytes that decode as neither encoding come through as U+FFFD per byte, so the entry is kept
    // under a replaced name but the file is marked incomplete.
    QTest::newRow("bytes of neither encoding")
        << QByteArray("A*http://a/\r\n\xFF\xFF\xFF*http://bad/\r\nB*http://b/\r\n")
        << QString("A|http://a/" "/\uFFFD\uFFFD\uFFFD|http://bad/" "/B|http://b/") << false;
    // The long line is MaxLineBytes + 10 bytes of 'x' plus its address. It is dropped whole, the
    // lines around it are kept, and complete turns false.
    QTest::newRow("over-long line is skipped")
        << QByteArray("A*http://a/\r\n") + QByteArray(BookmarkStore::MaxLineBytes + 10, 'x')
               + QByteArray("*http://long/\r\nB*http://b/\r\n")
        << "A|http://a/" "/B|http://b/" << false;
    // The length 15 keeps the NUL and the text after it, which a plain C string would cut at the
    // NUL; the expected QString of 13 characters keeps the NUL inside the name too.
    QTest::newRow("nul bytes") << QByteArray("A*http://a/\0x\r\n", 15) << QString::fromLatin1("A|http://a/\0x", 13)
                               << true;
    // An empty file yields no entries and still counts as complete.
    QTest::newRow("empty file") << QByteArray() << "" << true;
}

void TestBookmarkStore::readFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, entries);
    QFETCH(bool, complete);
    Store s;
    // The sub-class name comes from the file name without its .txt suffix: Daily.txt gives
    // "Daily".
    const BookmarkStore::SubClass sub = BookmarkStore::ReadWeb(s.put("News/Daily.txt", bytes));
    QCOMPARE(describe(sub.entries), entries);
    QCOMPARE(sub.complete, complete);
    QCOMPARE(sub.name, QStringLiteral("Daily"));
}

// Which files and folders are classes, and in what order.
void TestBookmarkStore::listing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("listing");

    QTest::newRow("empty root") << QStringList() << "";
    QTest::newRow("empty main class") << QStringList{"News/"} << "News:";
    // Sorting ignores case, and of two names equal but for case the upper-case one comes first
    // ("A" before "a"). Having both folders needs a case-sensitive file system.
    QTest::newRow("order ignores case")
        << QStringList{"b/", "A/", "c/", "a/x.txt", "A/Zed.txt", "A/apple.txt", "A/Banana.txt"}
        << "A:apple,Banana,Zed;a:x;b:;c:";
    // The suffix is matched in any case, and the name is shown with its own case, sorted among the
    // others by lower case: one, three, TWO.
    QTest::newRow("only .txt in any case") << QStringList{"N/one.txt", "N/TWO.TXT", "N/three.Txt"}
                                           << "N:one,three,TWO";
    // Only a non-hidden name with a stem before a .txt suffix in any case is a class; .md, .bak,
    // other trailing suffixes, ".txt" itself and "txt" are all left out.
    QTest::newRow("other files are not classes")
        << QStringList{"N/a.txt", "N/notes.md", "N/a.txt.bak", "N/a.txt.X1b2c3", "N/.hidden.txt",
                       "N/.txt", "N/txt"}
        << "N:a";
    // Only folders one level below the root are main classes, and only files directly inside them
    // are sub-classes. Loose root files, deeper files and the hidden folder are not listed.
    QTest::newRow("sub-folders and root files ignored")
        << QStringList{"N/a.txt", "N/deeper/b.txt", "loose.txt", ".hidden/c.txt"} << "N:a";
    // A folder named like a class file is not a class.
    QTest::newRow("folder named like a class file") << QStringList{"N/a.txt", "N/b.txt/"} << "N:a";
    QTest::newRow("chinese names") << QStringList{QStringLiteral("新闻/体育.txt"), QStringLiteral("新闻/财经.txt")}
                                   << QStringLiteral("新闻:体育,财经");
}

void TestBookmarkStore::listing()
{
    QFETCH(QStringList, files);
    QFETCH(QString, listing);
    Store s;
    for (const QString &file : files)
        s.put(file, "A*http://a/\r\n");
    QCOMPARE(describe(s.store.load()), listing);
    // The listing is expected to be the same with the default argument and with false.
    QCOMPARE(describe(s.store.load(false)), listing);
}

void TestBookmarkStore::fifoIsNeverOpened()
{
    Store s;
    s.put("N/a.txt", "A*http://a/\r\n");
    const QString fifo = s.path("N/pipe.txt");
    // mkfifo is POSIX, so this check needs a POSIX system. The FIFO carries a class-file name so
    // the listing, reading and writing paths all meet it.
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // A reader would block here for ever if it opened the FIFO.
    QCOMPARE(describe(s.store.load()), QStringLiteral("N:a"));
    QVERIFY(!BookmarkStore::ReadWeb(fifo).complete);
    // Writing also refuses it, with CopyAsideFailed, and the last check shows the FIFO is still
    // there and still not a regular file.
    QCOMPARE(s.store.AppendWeb(fifo, "B", "http://b/").status, Status::CopyAsideFailed);
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

void TestBookmarkStore::leftoverBackupStandsForMissingFile()
{
    Store s;
    s.put("N/kept.txt", "A*http://a/\r\n");
    // A .bak beside its own class file is ignored, and kept still reads A from kept.txt.
    s.put("N/kept.txt.bak", "stale*http://stale/\r\n");
    // A .bak with no class file beside it is loaded as that class, and load puts it back under the
    // class name: the file list ends with lost.txt and no lost.txt.bak. The stale kept.txt.bak
    // stays where it is.
    s.put("N/lost.txt.bak", "B*http://b/\r\n");
    const QList<BookmarkStore::MainClass> classes = s.store.load();
    QCOMPARE(describe(classes), QStringLiteral("N:kept,lost"));
    QCOMPARE(describe(classes[0].subClasses[0].entries), QStringLiteral("A|http://a/"));
    QCOMPARE(describe(classes[0].subClasses[1].entries), QStringLiteral("B|http://b/"));
    QCOMPARE(s.files("N"), (QStringList{"kept.txt", "kept.txt.bak", "lost.txt"}));
}

// The shipped classes come in only when the store holds no folder at all.
void TestBookmarkStore::seed_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("copied");
    QTest::addColumn<QString>("listing");

    // "-" stands for a store with no root folder at all. The shipped source holds two folders,
    // News with Daily.txt and Tools empty, and copied is the count seedFrom must return.
    QTest::newRow("no root yet") << QStringList{"-"} << 2 << "News:Daily;Tools:";
    QTest::newRow("empty root") << QStringList() << 2 << "News:Daily;Tools:";
    // A loose file does not count as a folder, so seeding still happens.
    QTest::newRow("root with loose files") << QStringList{"loose.txt"} << 2
                                           << "News:Daily;Tools:";
    QTest::newRow("user removed all but one") << QStringList{"Mine/"} << 0 << "Mine:";
    // A hidden folder blocks seeding even though the listing never shows it, so the result is an
    // empty listing with nothing copied.
    QTest::newRow("a hidden folder counts") << QStringList{".keep/"} << 0 << "";
}

void TestBookmarkStore::seed()
{
    QFETCH(QStringList, before);
    QFETCH(int, copied);
    QFETCH(QString, listing);
    Store s;
    // The shipped source lives under env.root(), outside the store root that seedFrom copies into.
    const QString source = s.env.root() + QStringLiteral("shipped");
    QDir().mkpath(source + QStringLiteral("/Tools"));
    QDir().mkpath(source + QStringLiteral("/News"));
    QFile daily(source + QStringLiteral("/News/Daily.txt"));
    QVERIFY(daily.open(QIODevice::WriteOnly));
    daily.write("Paper * http://paper.example/ *  * \r\n");
    daily.close();
    // The "-" row deletes the root, so seedFrom must create it before copying.
    if (before == QStringList{"-"})
        QVERIFY(QDir(s.root).removeRecursively());
    else
        for (const QString &file : before)
            s.put(file);

    QCOMPARE(s.store.seedFrom(source), copied);
    QCOMPARE(describe(s.store.load()), listing);
    // Copies are the user's own files: writable.
    if (copied)
        QVERIFY(s.store.AppendWeb(s.path("News/Daily.txt"), "B", "http://b/").ok());
}

void TestBookmarkStore::shippedClassesReadWhole()
{
    Store s;
    // The path macro is set by the build. Every shipped main class must hold a sub-class, and
    // every sub-class must read complete, hold entries, and give each entry a name and an https
    // address.
    QVERIFY(s.store.seedFrom(QStringLiteral(VELARO_SHIPPED_BOOKMARKS)) > 0);
    for (const BookmarkStore::MainClass &main : s.store.load()) {
        QVERIFY2(!main.subClasses.isEmpty(), qPrintable(main.name));
        for (const BookmarkStore::SubClass &sub : main.subClasses) {
            QVERIFY2(sub.complete && !sub.entries.isEmpty(), qPrintable(sub.path));
            for (const BookmarkStore::Entry &entry : sub.entries) {
                QVERIFY(!entry.name.isEmpty());
                QVERIFY2(entry.address.startsWith(QLatin1String("https://")),
                         qPrintable(entry.address));
            }
        }
    }
}

void TestBookmarkStore::appendWeb_data()
{
    // "-" means the class file does not exist before the append.
    QTest::addColumn<QByteArray>("before"); // "-" for no file
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("missing file is created") << QByteArray("-")
                                             << QByteArray("New * http://new/ *  * \r\n");
    QTest::newRow("empty file") << QByteArray() << QByteArray("New * http://new/ *  * \r\n");
    // The lines already there keep their own form; only the new line is in the written form.
    QTest::newRow("added last, old lines kept as they were")
        << QByteArray("note\r\nA*http://a/\r\n")
        << QByteArray("note\r\nA*http://a/\r\nNew * http://new/ *  * \r\n");
    // A CRLF goes in before the new line when the file does not end with one, so the two lines are
    // never joined.
    QTest::newRow("not glued onto an unterminated line")
        << QByteArray("A*http://a/") << QByteArray("A*http://a/\r\nNew * http://new/ *  * \r\n");
    // A GB18030 file comes back as UTF-8 bytes, with its old line re-encoded and the new line
    // added.
    QTest::newRow("gb18030 file is kept readable")
        << gb18030(QStringLiteral("新闻*http://n/\r\n"))
        << QStringLiteral("新闻*http://n/\r\nNew * http://new/ *  * \r\n").toUtf8();
}

void TestBookmarkStore::appendWeb()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    Store s;
    // The folder exists in every row, so the missing-file row tests file creation and not folder
    // creation.
    s.put("N/");
    const QString path = before == "-" ? s.path("N/Daily.txt") : s.put("N/Daily.txt", before);
    // The blanks around " New " are dropped because the line is written in the written form.
    const BookmarkStore::Outcome outcome = s.store.AppendWeb(path, " New ", "http://new/");
    QVERIFY(outcome.ok());
    QCOMPARE(readAll(path), after);
    // No backup or temporary file is left beside the class file after a successful append.
    QCOMPARE(s.files("N"), QStringList{"Daily.txt"});
}

void TestBookmarkStore::saveWeb_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Saving rewrites the whole file in the written form from the given list; the old lines, with
    // their odd spacing and extra fields, are gone.
    QTest::newRow("other forms become the written form")
        << QByteArray("A*http://a/\nB   *  http://b/ * x\n")
        << QByteArray("A * http://a/ *  * \r\nC * http://c/ *  * \r\n");
    QTest::newRow("leftover backup is not appended to")
        << QByteArray("A*http://a/\r\n")
        << QByteArray("A * http://a/ *  * \r\nC * http://c/ *  * \r\n");
}

void TestBookmarkStore::saveWeb()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    Store s;
    const QString path = s.put("N/Daily.txt", before);
    // A stale .bak sits beside the file in both rows, and none of its contents reach the saved
    // file.
    s.put("N/Daily.txt.bak", "old backup\r\n");
    const QList<BookmarkStore::Entry> entries{{"A", "http://a/"}, {"C", "http://c/"}};
    QVERIFY(s.store.SaveWeb(path, entries).ok());
    QCOMPARE(readAll(path), after);
    // Comparing the lists relies on Entry equality; what was saved reads back as exactly the same
    // entries.
    QCOMPARE(BookmarkStore::ReadWeb(path).entries, entries);
}

void TestBookmarkStore::damagedFileIsCopiedAsideBeforeRewrite()
{
    Store s;
    const QByteArray damaged("A*http://a/\r\n\xFF\xFE*http://x/\r\n");
    const QString path = s.put("N/Daily.txt", damaged);
    // Because .unread is already taken, the damaged copy has to go to .unread-2.
    s.put("N/Daily.txt.unread", "an earlier copy");
    QVERIFY(s.store.AppendWeb(path, "B", "http://b/").ok());
    QVERIFY(s.store.SaveWeb(path, {{"C", "http://c/"}}).ok());
    // The damaged bytes are kept once, the earlier copy stays, and the file is whole again.
    QCOMPARE(readAll(s.path("N/Daily.txt.unread-2")), damaged);
    QCOMPARE(readAll(s.path("N/Daily.txt.unread")), QByteArray("an earlier copy"));
    QCOMPARE(s.files("N"), (QStringList{"Daily.txt", "Daily.txt.unread", "Daily.txt.unread-2"}));
    QCOMPARE(readAll(path), QByteArray("C * http://c/ *  * \r\n"));
    QCOMPARE(describe(s.store.load()), QStringLiteral("N:Daily"));
}

void TestBookmarkStore::notRegularFileIsNeverRewritten()
{
    Store s;
    // A folder sits where the class file would be, and it holds a file of its own.
    const QString path = s.put("N/Daily.txt/");
    s.put("N/Daily.txt/inside", "kept");
    // Both writing operations refuse with CopyAsideFailed, and the file inside the folder keeps
    // its bytes.
    QCOMPARE(s.store.AppendWeb(path, "B", "http://b/").status, Status::CopyAsideFailed);
    QCOMPARE(s.store.SaveWeb(path, {}).status, Status::CopyAsideFailed);
    QCOMPARE(readAll(path + QStringLiteral("/inside")), QByteArray("kept"));
    // failureMessage gives text for this status in language 0.
    QVERIFY(!BookmarkStore::failureMessage({Status::CopyAsideFailed, path, {}}, 0).isEmpty());
}

void TestBookmarkStore::writeIntoMissingFolderFails()
{
    Store s;
    const QString path = s.path("Gone/Daily.txt");
    // The folder Gone does not exist: writes report WriteFailed, class creation reports
    // CreateFailed, and none of them creates the folder.
    QCOMPARE(s.store.AppendWeb(path, "B", "http://b/").status, Status::WriteFailed);
    QCOMPARE(s.store.SaveWeb(path, {{"A", "http://a/"}}).status, Status::WriteFailed);
    QCOMPARE(s.store.CreateWebClass(s.path("Gone"), "X").status, Status::CreateFailed);
    QVERIFY(!QFileInfo::exists(s.path("Gone")));
    // Languages 0 and 1 both name the failing path in their message.
    for (int language : {0, 1}) {
        const QString message
            = BookmarkStore::failureMessage({Status::WriteFailed, path, {}}, language);
        QVERIFY(message.contains(path));
    }
}

void TestBookmarkStore::createClass_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    // created is the name the Outcome reports, which on success is also the new file's stem.
    QTest::addColumn<QString>("created"); // the sub-class name it ends with

    QTest::newRow("new") << QStringList{"Sport.txt"} << "Music" << int(Status::Ok) << "Music";
    // Existing class names are compared without case, and with their .txt suffix in any case; an
    // Exists outcome still reports the name as it was asked.
    QTest::newRow("same name in other case") << QStringList{"Sport.txt"} << "sport"
                                             << int(Status::Exists) << "sport";
    QTest::newRow("upper-case suffix") << QStringList{"Sport.TXT"} << "SPORT"
                                       << int(Status::Exists) << "SPORT";
    // Only .txt files are classes, so a note of the same name does not block the new class.
    QTest::newRow("a note of that name is no class") << QStringList{"Sport.md"} << "Sport"
                                                     << int(Status::Ok) << "Sport";
    // Leading blanks and dots are dropped, so the name cannot make a hidden file.
    QTest::newRow("leading dots and blanks dropped") << QStringList() << " ..Hidden"
                                                     << int(Status::Ok) << "Hidden";
    QTest::newRow("slash is replaced") << QStringList() << "a/b" << int(Status::Ok) << "a_b";
    QTest::newRow("nothing usable left") << QStringList() << "..." << int(Status::Ok)
                                         << BookmarkStore::FallbackName;
    // Each of the 200 characters takes 3 bytes in UTF-8. The 255-byte limit less the 4 bytes of
    // ".txt" leaves 251, and 83 characters are 249 bytes, with 253 in all.
    QTest::newRow("cut to 255 bytes") << QStringList() << QString(200, QChar(u'字'))
                                      << int(Status::Ok) << QString(83, QChar(u'字'));
}

void TestBookmarkStore::createClass()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QString, created);
    Store s;
    s.put("N/");
    for (const QString &file : existing)
        s.put(QStringLiteral("N/") + file, "A*http://a/\r\n");
    const BookmarkStore::Outcome outcome = s.store.CreateWebClass(s.path("N"), name);
    QCOMPARE(int(outcome.status), status);
    QCOMPARE(outcome.name, created);
    if (outcome.ok()) {
        // On success the file is folder/name.txt, it is created empty, and its name fits in 255
        // UTF-8 bytes.
        QCOMPARE(outcome.path, s.path(QStringLiteral("N/") + created + QStringLiteral(".txt")));
        QCOMPARE(QFileInfo(outcome.path).size(), 0);
        QVERIFY(QFileInfo(outcome.path).fileName().toUtf8().size() <= 255);
    }
    // What was there is untouched.
    for (const QString &file : existing)
        QCOMPARE(readAll(s.path(QStringLiteral("N/") + file)), QByteArray("A*http://a/\r\n"));
}

void TestBookmarkStore::renameClass_data()
{
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("listing");

    QTest::newRow("new name") << "Games" << int(Status::Ok) << "N:Games,Music";
    // Renaming to the same name, even after trimming, counts as taken and leaves the file where it
    // is.
    QTest::newRow("unchanged name is taken") << "Sport" << int(Status::Exists) << "N:Music,Sport";
    QTest::newRow("unchanged after trimming") << "  Sport " << int(Status::Exists)
                                              << "N:Music,Sport";
    // A change of case in the class's own name is allowed, even though siblings are compared
    // without case.
    QTest::newRow("case of its own name") << "SPORT" << int(Status::Ok) << "N:Music,SPORT";
    // A sibling that differs only in case blocks the rename.
    QTest::newRow("sibling in other case") << "music" << int(Status::Exists) << "N:Music,Sport";
}

void TestBookmarkStore::renameClass()
{
    QFETCH(QString, newName);
    QFETCH(int, status);
    QFETCH(QString, listing);
    Store s;
    const QString path = s.put("N/Sport.txt", "A*http://a/\r\n");
    s.put("N/Music.txt", "M*http://m/\r\n");
    const BookmarkStore::Outcome outcome = s.store.RenameWebClass(path, newName);
    QCOMPARE(int(outcome.status), status);
    QCOMPARE(describe(s.store.load()), listing);
    QCOMPARE(readAll(s.path("N/Music.txt")), QByteArray("M*http://m/\r\n"));
    // The entries travel with the file: the new path after success, or the old path after a
    // refusal, still holds them.
    QCOMPARE(readAll(outcome.ok() ? outcome.path : path), QByteArray("A*http://a/\r\n"));
}

void TestBookmarkStore::deleteClass()
{
    Store s;
    const QString path = s.put("N/Sport.txt", "A*http://a/\r\n");
    QVERIFY(s.store.DeleteWebClass(path).ok());
    QVERIFY(!QFileInfo::exists(path));
    // Already gone counts as deleted.
    QVERIFY(s.store.DeleteWebClass(path).ok());
    QCOMPARE(describe(s.store.load()), QStringLiteral("N:"));
}

// No widgets are needed here, so a core application is enough.
QTEST_GUILESS_MAIN(TestBookmarkStore)

#include "tst_bookmarkstore.moc"
