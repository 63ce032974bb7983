/*
 * Tests the FavoritesFolder functions that find the favorites folder, turn page titles into
 * shortcut file names, read and write internet-shortcut files, list folders, build menu captions,
 * convert names between native bytes and QString, and move, rename or remove entries. Each
 * data-driven test pairs a _data slot that adds rows with a slot of the same name that fetches one
 * row and compares it with the function's result. Every file is written into a QTemporaryDir, so
 * each test starts from an empty folder and leaves nothing behind. The helpers below build
 * shortcut bytes, write them with any missing parent folders, and read them back.
 */
#include "favorites/favoritesfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace FavoritesFolder;

// QTest runs these slots in declaration order, and each _data slot feeds the rows of the slot
// named without that suffix.
class TestFavoritesFolder : public QObject
{
    Q_OBJECT
private slots:
    void location_data();
    void location();
    void shortcutName_data();
    void shortcutName();
    void acceptableName_data();
    void acceptableName();
    void readUrl_data();
    void readUrl();
    void menuCaption_data();
    void menuCaption();
    void listing();
    void writeUrlFile_data();
    void writeUrlFile();
    void writtenShortcutReadsBack();
    void namesInAnotherCodePage();
    void moveEntry_data();
    void moveEntry();
};

namespace {

// Builds the exact bytes a written shortcut is expected to hold: CRLF line ends, and a [DEFAULT]
// section whose BASEURL comes before the [InternetShortcut] URL line. writeUrlFile compares files
// byte for byte with this, so any change to the writer's format must be made here too.
QByteArray shortcut(const QByteArray &address)
{
    return "[DEFAULT]\r\nBASEURL=" + address + "\r\n[InternetShortcut]\r\nURL=" + address
           + "\r\n";
}

// Missing parent folders are made first: section(..., 0, -2) drops the last path component, so
// "/t/a/b.url" gives "/t/a". QVERIFY only returns from this helper, so a failed open records a
// failure but the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened yields an empty array, so a missing file fails any comparison with
// non-empty bytes instead of stopping the test.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The data root passed in is "/data", which makes the default "/data/velaro/Favorites". Only an
// absolute setting is taken, and its trailing slash is removed. A relative path or a Qt resource
// path (":/") falls back to the default.
void TestFavoritesFolder::location_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing set") << "" << "/data/velaro/Favorites";
    QTest::newRow("absolute path is taken") << "/srv/fav/" << "/srv/fav";
    QTest::newRow("relative path is ignored") << "fav" << "/data/velaro/Favorites";
    QTest::newRow("resource path is ignored") << ":/fav" << "/data/velaro/Favorites";
}

void TestFavoritesFolder::location()
{
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    QCOMPARE(FavoritesFolder::location(setting, QStringLiteral("/data")), expected);
}

// A number of 1 gives the plain name, and a higher number adds " (n)" before the suffix. Worked
// case "../..": the slash becomes '_' to give ".._..", the leading dots go to give "_..", and
// ".url" is added, so the name is "_...url". ".." loses all its dots, becomes empty, and so falls
// back to "Untitled".
void TestFavoritesFolder::shortcutName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("slash and colon") << "a/b: c" << 1 << "a_b c.url";
    QTest::newRow("Windows characters go") << "x\"*<>?\\|y" << 1 << "xy.url";
    // A title that already ends in ".URL" keeps that suffix and gets no second one.
    QTest::newRow("title ending in .URL keeps it") << "Page.URL" << 1 << "Page.URL";
    QTest::newRow("dot-dot cannot climb") << "../.." << 1 << "_...url";
    QTest::newRow("only dots") << ".." << 1 << "Untitled.url";
    QTest::newRow("leading dots would hide the file") << "..hidden" << 1 << "hidden.url";
    QTest::newRow("control characters go") << "a\u0007b\nc" << 1 << "abc.url";
    QTest::newRow("empty title") << "" << 1 << "Untitled.url";
    QTest::newRow("second choice") << "News" << 2 << "News (2).url";
    // U+4E2D takes 3 UTF-8 bytes. 83 × 3 + 4 for ".url" is 253, while 84 characters would need
    // 256. With " (3)" adding 4 more bytes only 82 fit: 246 + 4 + 4 = 254. The number is kept and
    // the title is shortened.
    QTest::newRow("120 Chinese characters fit 255 bytes")
        << QString(120, QChar(0x4E2D)) << 1 << QString(83, QChar(0x4E2D)) + ".url";
    QTest::newRow("long title keeps its number")
        << QString(120, QChar(0x4E2D)) << 3 << QString(82, QChar(0x4E2D)) + " (3).url";
}

void TestFavoritesFolder::shortcutName()
{
    QFETCH(QString, title);
    QFETCH(int, number);
    QFETCH(QString, expected);
    const QString name = FavoritesFolder::shortcutName(title, number);
    QCOMPARE(name, expected);
    // This holds for every row: the name must stay within a 255-byte file-name limit once encoded
    // as UTF-8.
    QVERIFY(name.toUtf8().size() <= 255);
}

// These are names a user types for a folder or link. A name is rejected when it is empty or blank,
// holds a path separator or a reserved character, starts with a dot, or holds a control character.
// The longest accepted name is 251 ASCII characters, which with ".url" reaches 255 bytes.
void TestFavoritesFolder::acceptableName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "News" << true;
    QTest::newRow("Chinese") << "新文件夹" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "  " << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("colon") << "a:b" << false;
    QTest::newRow("question mark") << "a?" << false;
    QTest::newRow("hidden") << ".a" << false;
    QTest::newRow("dot-dot") << ".." << false;
    QTest::newRow("control character") << "a\tb" << false;
    QTest::newRow("too long") << QString(252, 'a') << false;
    QTest::newRow("longest") << QString(251, 'a') << true;
}

void TestFavoritesFolder::acceptableName()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(isAcceptableName(name), accepted);
}

// BASEURL wins over URL, keys match in any letter case, and lines may end in CRLF, LF or CR.
// Blanks around the value are trimmed. The result is "about:blank" when no address is found, and
// also when the first URL line is empty even though a later one has an address. Content past 64
// KiB (65536 bytes) is not scanned, so a line starting after 70000 bytes is missed.
void TestFavoritesFolder::readUrl_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("written by the program") << shortcut("http://a/") << "http://a/";
    QTest::newRow("BASEURL comes first")
        << QByteArray("[DEFAULT]\r\nBASEURL=http://base/\r\n[InternetShortcut]\r\nURL=http://other/\r\n")
        << "http://base/";
    QTest::newRow("URL line only") << QByteArray("[InternetShortcut]\r\nURL=http://u/\r\n")
                                   << "http://u/";
    QTest::newRow("any letter case") << QByteArray("uRl=http://c/") << "http://c/";
    QTest::newRow("LF-only lines") << QByteArray("[InternetShortcut]\nURL=http://lf/\nIconIndex=1\n")
                                   << "http://lf/";
    QTest::newRow("CR-only lines") << QByteArray("[x]\rURL=http://cr/\rY=1") << "http://cr/";
    QTest::newRow("blanks around") << QByteArray("  URL=  http://b/  \r\n") << "http://b/";
    QTest::newRow("no url line") << QByteArray("[InternetShortcut]\r\nIconFile=x\r\n")
                                 << "about:blank";
    QTest::newRow("empty address") << QByteArray("URL=\r\nURL=http://later/") << "about:blank";
    QTest::newRow("empty file") << QByteArray() << "about:blank";
    // The explicit length keeps the embedded NUL bytes, which a C-string constructor would stop
    // at. The address ends at the NUL that follows it.
    QTest::newRow("binary before the line")
        << QByteArray("\x00\xff\xfe\x01garbage\r\nURL=http://bin/\x00tail", 31) << "http://bin/";
    // The byte-order mark is skipped. The next row expects the same text from bytes in another
    // encoding, so both must be recognized.
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBFURL=http://\xE4\xB8\xAD.cn/") << "http://中.cn/";
    QTest::newRow("GB18030 from a Chinese system")
        << QByteArray("URL=http://\xD6\xD0.cn/") << "http://中.cn/";
    QTest::newRow("line beyond 64 KiB is not read")
        << QByteArray(70000, 'x') + "\r\nURL=http://far/" << "about:blank";
}

// Each row gets a fresh a.url holding exactly its bytes.
void TestFavoritesFolder::readUrl()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.url"));
    writeBytes(path, content);
    QCOMPARE(ReadUrl(path), expected);
}

// Captions drop the .url suffix in any case and double each '&' so the menu shows it instead of
// taking it as an access key. Names over 40 characters are cut to 37 plus "...". Length counts
// characters, not UTF-16 units: 40 emoji (80 units) stay whole, and a cut never splits a surrogate
// pair. The cut comes before doubling: "&" plus 40 'a' is 41 characters, so 37 remain ("&" and 36
// 'a'), which then shows as "&&" plus 36 'a' and "...".
void TestFavoritesFolder::menuCaption_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("suffix goes") << "News.url" << "News";
    QTest::newRow("upper-case suffix goes") << "News.URL" << "News";
    QTest::newRow("ampersand is shown") << "Q&A.url" << "Q&&A";
    QTest::newRow("40 characters whole") << QString(40, 'a') + ".url" << QString(40, 'a');
    QTest::newRow("41 characters cut")
        << QString(41, 'a') + ".url" << QString(37, 'a') + "...";
    QTest::newRow("ampersand in the kept part")
        << "&" + QString(40, 'a') + ".url" << "&&" + QString(36, 'a') + "...";
    const QString emoji = QStringLiteral("\U0001F600");
    QTest::newRow("40 emoji whole") << emoji.repeated(40) + ".url" << emoji.repeated(40);
    QTest::newRow("41 emoji cut between emoji")
        << emoji.repeated(41) + ".url" << emoji.repeated(37) + "...";
    // One row each: a tab would start the menu's shortcut column.
    QTest::newRow("line break") << "two\nlines\r\n.url" << "two lines  ";
    QTest::newRow("tab") << "a\tb.url" << "a b";
    // menuCaption must turn a name carrying raw bytes, as fromNative gives it, into readable text.
    QTest::newRow("GB18030 bytes") << FavoritesFolder::fromNative("\xD0\xC2\xCE\xC5.url")
                                   << "新闻";
}

void TestFavoritesFolder::menuCaption()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    QCOMPARE(FavoritesFolder::menuCaption(fileName), expected);
}

// Expected: hidden entries (leading dot), files without a .url suffix such as desktop.ini, and
// symbolic links are all left out, whether they point to a file, to a folder or to nothing. A
// folder counts even when named like a shortcut or when it holds no links. Both lists sort without
// regard to letter case ("alpha" before "Zeta", "A.URL" before "b.url"), and a missing folder
// lists as empty.
void TestFavoritesFolder::listing()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    writeBytes(root + "/b.url", shortcut("http://b/"));
    writeBytes(root + "/A.URL", shortcut("http://a/"));
    writeBytes(root + "/.hidden.url", shortcut("http://h/"));
    writeBytes(root + "/desktop.ini", "x");
    writeBytes(root + "/Zeta/in.url", shortcut("http://in/"));
    writeBytes(root + "/alpha/x.txt", "x");
    QDir(root).mkdir(".secret");
    QDir(root).mkdir("folder.url");
    QFile::link(root + "/b.url", root + "/link.url");
    QFile::link(root + "/Zeta", root + "/linked folder");
    QFile::link(root + "/missing", root + "/broken.url");

    const Listing listing = list(root);
    QCOMPARE(listing.folders, (QStringList{"alpha", "folder.url", "Zeta"}));
    QCOMPARE(listing.links, (QStringList{"A.URL", "b.url"}));
    QCOMPARE(list(root + "/missing").folders, QStringList());
}

// existing selects what stands at the target name before the write, and added says whether a new
// file is expected. A shortcut to the same address is reused. Any other occupant (another address,
// a folder or a symbolic link) moves the write to " (2)". Names compare without regard to letter
// case.
void TestFavoritesFolder::writeUrlFile_data()
{
    QTest::addColumn<QString>("existing"); // what stands at "News.url" before
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<bool>("added");
    QTest::newRow("free name") << "" << "News.url" << true;
    QTest::newRow("same address stays one file") << "same" << "News.url" << false;
    QTest::newRow("other address gets a number") << "other" << "News (2).url" << true;
    QTest::newRow("folder of that name") << "folder" << "News (2).url" << true;
    QTest::newRow("symbolic link of that name") << "symlink" << "News (2).url" << true;
    // Letter case does not make another name: "News.URL" is the shortcut "News.url" would be.
    QTest::newRow("same address in another letter case") << "sameUpper" << "News.URL" << false;
    QTest::newRow("other address in another letter case") << "otherUpper" << "News (2).url"
                                                           << true;
}

void TestFavoritesFolder::writeUrlFile()
{
    QFETCH(QString, existing);
    QFETCH(QString, expectedName);
    QFETCH(bool, added);
    QTemporaryDir dir;
    // The two-level folder exists only if a row made it, so in the free-name row WriteUrlFile must
    // create the missing folders itself.
    const QString folder = dir.path() + "/fav/sub";
    // This is the symbolic link's target in the symlink row. Its unchanged "keep" content shows
    // the write never went through the link.
    const QString outside = dir.path() + "/outside.txt";
    writeBytes(outside, "keep");
    if (existing == "same")
        writeBytes(folder + "/News.url", shortcut("http://news/"));
    else if (existing == "other")
        writeBytes(folder + "/News.url", shortcut("http://elsewhere/"));
    else if (existing == "sameUpper")
        writeBytes(folder + "/News.URL", shortcut("http://news/"));
    else if (existing == "otherUpper")
        writeBytes(folder + "/NEWS.url", shortcut("http://elsewhere/"));
    else if (existing == "folder")
        QDir().mkpath(folder + "/News.url");
    else if (existing == "symlink")
        QVERIFY(QDir().mkpath(folder) && QFile::link(outside, folder + "/News.url"));

    const WriteResult result = WriteUrlFile(folder, "News", "http://news/");
    QCOMPARE(result.path, folder + "/" + expectedName);
    QCOMPARE(result.added, added);
    QCOMPARE(contentOf(result.path), shortcut("http://news/"));
    QCOMPARE(contentOf(outside), QByteArray("keep"));
    if (existing == "other")
        QCOMPARE(ReadUrl(folder + "/News.url"), QStringLiteral("http://elsewhere/"));
    // Writing again changes nothing more.
    const WriteResult again = WriteUrlFile(folder, "News", "http://news/");
    QCOMPARE(again.path, result.path);
    QVERIFY(!again.added);
}

// The title's '/' becomes '_' and its Chinese characters stay. The address must be stored as
// UTF-8, which the startsWith check confirms through its first raw bytes.
void TestFavoritesFolder::writtenShortcutReadsBack()
{
    QTemporaryDir dir;
    // A line break in the address would end it early; it is dropped.
    const WriteResult result =
        WriteUrlFile(dir.path(), "中文 / Title", "http://例子.cn/a?b=1,2;3\r\nX=1");
    QCOMPARE(result.path, dir.path() + "/中文 _ Title.url");
    QCOMPARE(ReadUrl(result.path), QStringLiteral("http://例子.cn/a?b=1,2;3X=1"));
    QVERIFY(contentOf(result.path).startsWith("[DEFAULT]\r\nBASEURL=http://\xE4\xBE\x8B"));
}

// fromNative and toNative must round-trip any name byte, valid UTF-8 or not. For valid UTF-8,
// fromNative must equal plain UTF-8 decoding, and hasRawBytes must report that nothing undecoded
// is left.
void TestFavoritesFolder::namesInAnotherCodePage()
{
    // Every byte but NUL and "/" may stand in a name; each comes back as it was.
    QByteArray all;
    for (int b = 1; b < 256; ++b) {
        if (b != '/')
            all += char(b);
    }
    QCOMPARE(FavoritesFolder::toNative(FavoritesFolder::fromNative(all)), all);
    const QByteArray utf8 = QStringLiteral("中文 \U0001F600").toUtf8();
    QCOMPARE(FavoritesFolder::fromNative(utf8), QString::fromUtf8(utf8));
    QVERIFY(!FavoritesFolder::hasRawBytes(FavoritesFolder::fromNative(utf8)));

    QTemporaryDir dir;
    const QString root = dir.path();
    // The raw name bytes are joined to the root's native bytes, and ::mkdir and ::open take them
    // as they are, so the names reach the disk without any QString decoding. O_EXCL makes the
    // creation fail if the entry already exists.
    const QByteArray rawRoot = QFile::encodeName(root);
    // "收藏" and "新闻" in GB18030.
    QVERIFY(::mkdir((rawRoot + "/\xCA\xD5\xB2\xD8").constData(), 0700) == 0);
    const QByteArray rawLink = rawRoot + "/\xCA\xD5\xB2\xD8/\xD0\xC2\xCE\xC5.url";
    const int fd = ::open(rawLink.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    const QByteArray content = shortcut("http://gb/");
    QCOMPARE(::write(fd, content.constData(), content.size()), content.size());
    ::close(fd);

    const Listing top = list(root);
    QCOMPARE(top.folders.size(), 1);
    // displayName must decode the listed name, which can still carry raw bytes.
    QCOMPARE(FavoritesFolder::displayName(top.folders.first()), QStringLiteral("收藏"));
    const QString folder = root + "/" + top.folders.first();
    const Listing inner = list(folder);
    QCOMPARE(inner.links.size(), 1);
    const QString link = folder + "/" + inner.links.first();
    // A path built from listed names must map back to exactly the bytes on disk, so every later
    // operation reaches the same entry.
    QCOMPARE(FavoritesFolder::toNative(link), rawLink);
    QCOMPARE(ReadUrl(link), QStringLiteral("http://gb/"));

    // Moved, renamed and removed by those bytes.
    const std::optional<QString> moved = FavoritesFolder::moveEntry(root, link, root);
    QVERIFY(moved);
    QCOMPARE(ReadUrl(*moved), QStringLiteral("http://gb/"));
    // A name with a colon is refused with no path, and the entry stays where it was, as the next
    // rename shows.
    QVERIFY(!FavoritesFolder::renameEntry(root, *moved, "a:b"));
    const std::optional<QString> renamed = FavoritesFolder::renameEntry(root, *moved, "News");
    QCOMPARE(renamed, std::optional<QString>(root + "/News.url"));
    QCOMPARE(ReadUrl(root + "/News.url"), QStringLiteral("http://gb/"));
    // folder still names the old raw-named folder, which now holds nothing after the move.
    QVERIFY(FavoritesFolder::removeEntry(root, folder));
    QCOMPARE(list(root).folders, QStringList());
    QCOMPARE(list(root).links, QStringList{"News.url"});
}

// Paths are relative to a Favorites folder built in moveEntry: Top.url, A/Inner/In.url, B/b.url,
// C/top.URL, and Escape, a symbolic link to a folder outside. A move is refused when the target is
// the entry itself or lies below it, lies outside Favorites even by way of a link, already holds
// the name in another letter case, or is missing. Symbolic links and Favorites itself never move.
// Moving into the entry's own folder returns its present path.
void TestFavoritesFolder::moveEntry_data()
{
    QTest::addColumn<QString>("entry");  // below Favorites
    QTest::addColumn<QString>("folder"); // below Favorites; empty for Favorites itself
    QTest::addColumn<QString>("moved");  // the new place; empty when refused
    QTest::newRow("link into a folder") << "Top.url" << "A" << "A/Top.url";
    QTest::newRow("folder into a folder") << "B" << "A" << "A/B";
    QTest::newRow("folder up to the top") << "A/Inner" << "" << "Inner";
    QTest::newRow("same folder changes nothing") << "Top.url" << "" << "Top.url";
    // Refused
    QTest::newRow("folder into itself") << "A" << "A" << "";
    QTest::newRow("folder into its own sub-folder") << "A" << "A/Inner" << "";
    QTest::newRow("name taken in another letter case") << "Top.url" << "C" << "";
    QTest::newRow("target outside Favorites") << "Top.url" << "../Outside" << "";
    QTest::newRow("target through a link to a folder outside") << "Top.url" << "Escape" << "";
    QTest::newRow("a symbolic link does not move") << "Escape" << "A" << "";
    QTest::newRow("Favorites itself does not move") << "" << "A" << "";
    QTest::newRow("missing target") << "Top.url" << "Nowhere" << "";
}

void TestFavoritesFolder::moveEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, folder);
    QFETCH(QString, moved);
    QTemporaryDir dir;
    const QString root = dir.path() + "/Favorites";
    writeBytes(root + "/Top.url", shortcut("http://top/"));
    writeBytes(root + "/A/Inner/In.url", shortcut("http://in/"));
    writeBytes(root + "/B/b.url", shortcut("http://b/"));
    writeBytes(root + "/C/top.URL", shortcut("http://other/"));
    QDir().mkpath(dir.path() + "/Outside");
    QVERIFY(QFile::link(dir.path() + "/Outside", root + "/Escape"));

    // An empty entry names the Favorites folder itself.
    const QString source = entry.isEmpty() ? root : root + "/" + entry;
    const auto result = FavoritesFolder::moveEntry(root, source, root + "/" + folder);
    // A refused move must leave the source in place and put nothing into Outside through the link.
    if (moved.isEmpty()) {
        QVERIFY(!result);
        QVERIFY(QFileInfo::exists(source));
        QVERIFY(QDir(dir.path() + "/Outside").isEmpty());
        return;
    }
    QCOMPARE(result.value_or(QString()), root + "/" + moved);
    QVERIFY(QFileInfo::exists(root + "/" + moved));
    // When the target is the entry's own folder, source and result are one path, so source still
    // exists.
    if (moved != entry)
        QVERIFY(!QFileInfo::exists(source));
}

// No QApplication is needed because no widget is used.
QTEST_GUILESS_MAIN(TestFavoritesFolder)
#include "tst_favoritesfolder.moc"
