/*
 * These tests cover the bookmark file reader on Netscape-style HTML and Chromium JSON, export with
 * toNetscape, import of a parsed tree into a folder of .url files, export of such a folder, and
 * the background runner. Parse results are compared as flat lines built by outline, and folders on
 * disk as sorted lines built by files, so that each expected value is a plain string list. Import
 * tests first seed the target folder with WriteUrlFile to force name clashes or duplicates, then
 * check the summary counters and the exact files left behind. The limit rows feed generated input
 * to check depth and link caps and the truncated flag.
 */
#include "favorites/bookmarkfile.h"
#include "favorites/favoritesfolder.h"
#include "favorites/favoritestransfer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using BookmarkFile::Node;
using BookmarkFile::Status;

class TestBookmarkFile : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void limits_data();
    void limits();
    void roundTrip();
    void importTwiceAddsNothing();
    void importKeepsNamesInside();
    void importOfNoBookmarksChangesNothing();
    void exportWritesTheWholeTree();
    void runnerReportsOnItsThread();
};

namespace {

// The tree as lines "Folder/Sub/Title|address", folders as "Folder/Sub/".
QStringList outline(const Node &root)
{
    QStringList lines;
    struct Item
    {
        const Node *node;
        QString prefix;
    };
    // Breadth-first walk over a queue: all children of a folder are listed before anything inside
    // its subfolders. In the Firefox row, for example, "Bookmarks Toolbar/" and the top-level link
    // come before the toolbar's own link.
    QList<Item> pending{{&root, QString()}};
    while (!pending.isEmpty()) {
        // Taking from the front keeps the order breadth-first; the expected lists in parse_data
        // depend on that order.
        const Item item = pending.takeFirst();
        for (const Node &child : item.node->children) {
            if (child.folder) {
                lines << item.prefix + child.title + "/";
                pending.append({&child, item.prefix + child.title + "/"});
            } else {
                lines << item.prefix + child.title + "|" + child.url;
            }
        }
    }
    return lines;
}

// The folder's files below root as "sub/name.url|address", sorted; symbolic links left out.
QStringList files(const QString &root)
{
    QStringList lines;
    // Hidden entries are included, so a dot-file made by import would appear and fail the
    // comparison.
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Skipping symbolic links keeps the link made in importKeepsNamesInside, which points back
        // at the temporary folder, out of the listing.
        if (it.fileInfo().isSymLink())
            continue;
        const QString relative = QDir(root).relativeFilePath(path);
        lines << (it.fileInfo().isDir() ? relative + "/"
                                        : relative + "|" + FavoritesFolder::ReadUrl(path));
    }
    // Sorting makes the result independent of the order in which the file system returns entries.
    lines.sort();
    return lines;
}

const QByteArray Firefox =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<!-- This is an automatically generated file. -->\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks Menu</H1>\n\n<DL><p>\n"
    "    <DT><H3 ADD_DATE=\"1\" LAST_MODIFIED=\"2\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bookmarks Toolbar</H3>\n"
    "    <DL><p>\n"
    "        <DT><A HREF=\"https://www.example.org/\" ADD_DATE=\"1\" ICON_URI=\"https://www.example.org/favicon.ico\" ICON=\"data:image/png;base64,iVBORw0KGgo=\">Example &amp; Co</A>\n"
    "        <DT><A HREF=\"place:sort=8&amp;maxResults=10\">Most Visited</A>\n"
    "    </DL><p>\n"
    "    <HR>\n"
    "    <DT><A HREF=\"http://xn--fsq.cn/?a=1&amp;b=2\">&#20013;&#x6587; &lt;b&gt;</A>\n"
    "    <DD>A description\n"
    "</DL>\n";

const QByteArray ChromiumHtml =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
    "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
    "    <DT><H3 ADD_DATE=\"1\">Bookmarks bar</H3>\n    <DL><p>\n"
    "        <DT><H3>Empty</H3>\n        <DL><p>\n        </DL><p>\n"
    "        <DT><A HREF=\"https://a.example/\" ICON=\"data:image/png;base64,AAAA\">A</A>\n"
    "    </DL><p>\n</DL><p>\n";

// Upper and lower case, unquoted values, no closing tags, names in GB18030 and CR LF line ends.
const QByteArray OldExport =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<TITLE>Bookmarks</TITLE>\r\n<dl><p>\r\n"
    "<dt><h3 folded>\xD0\xC2\xCE\xC5\r\n<dl><p>\r\n"
    "<dt><a href=http://news.example/ add_date=1>\xD0\xC2\xCE\xC5\xCD\xF8\r\n"
    "<DT><A HREF='http://q.example/'>Quoted\r\n"
    "</dl><p>\r\n<DT><H3>No list</H3>\r\n<DT><A HREF=\"http://top/\">Top</a>\r\n";

// The "other" root holds a link with an empty name, and "synced" has no children; the expected
// outline keeps the first and lists no folder for the second.
const QByteArray ChromiumJson = R"({
  "checksum": "x", "version": 1,
  "roots": {
    "bookmark_bar": {"name": "Bookmarks bar", "type": "folder", "children": [
      {"type": "url", "name": "A", "url": "https://a.example/"},
      {"type": "folder", "name": "Sub", "children": [
        {"type": "url", "name": "B", "url": "https://b.example/"}]}]},
    "other": {"name": "Other bookmarks", "type": "folder", "children": [
      {"type": "url", "name": "", "url": "https://c.example/"}]},
    "synced": {"name": "Mobile bookmarks", "type": "folder", "children": []}
  }
})";

// Builds `levels` nested folders named L0, L1, … with one link in the innermost one, and closes
// every list again.
QByteArray deepNetscape(int levels)
{
    QByteArray bytes = "<DL><p>\n";
    for (int i = 0; i < levels; ++i)
        bytes += "<DT><H3>L" + QByteArray::number(i) + "</H3>\n<DL><p>\n";
    bytes += "<DT><A HREF=\"http://deep/\">Deep</A>\n";
    for (int i = 0; i < levels; ++i)
        bytes += "</DL><p>\n";
    return bytes + "</DL>\n";
}

} // namespace

void TestBookmarkFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("expected");

    // The place: link, the HR rule and the DD description leave no line in the expected outline,
    // and the entities in titles and addresses are decoded.
    QTest::newRow("Firefox export") << Firefox << int(Status::Read)
        << QStringList{"Bookmarks Toolbar/", "中文 <b>|http://xn--fsq.cn/?a=1&b=2",
                       "Bookmarks Toolbar/Example & Co|https://www.example.org/"};
    QTest::newRow("Chromium export") << ChromiumHtml << int(Status::Read)
        << QStringList{"Bookmarks bar/", "Bookmarks bar/Empty/", "Bookmarks bar/A|https://a.example/"};
    QTest::newRow("old export, GB18030, unclosed tags") << OldExport << int(Status::Read)
        << QStringList{"新闻/", "No list/", "Top|http://top/", "新闻/新闻网|http://news.example/",
                       "新闻/Quoted|http://q.example/"};
    QTest::newRow("Chromium Bookmarks file") << ChromiumJson << int(Status::Read)
        << QStringList{"Bookmarks bar/", "Other bookmarks/", "Bookmarks bar/A|https://a.example/",
                       "Bookmarks bar/Sub/", "Other bookmarks/|https://c.example/",
                       "Bookmarks bar/Sub/B|https://b.example/"};
    // The expected list is empty, so only the status is checked for this row; the parse test skips
    // the outline comparison when nothing is expected.
    QTest::newRow("byte-order mark before JSON") << "\xEF\xBB\xBF " + ChromiumJson
                                                 << int(Status::Read) << QStringList{};
    QTest::newRow("ordinary web page") << QByteArray("<html><body><p>Hello</p></body></html>")
                                       << int(Status::NoBookmarks) << QStringList{};
    QTest::newRow("JSON without roots") << QByteArray("{\"a\": 1}") << int(Status::NoBookmarks)
                                        << QStringList{};
    QTest::newRow("broken JSON") << QByteArray("{\"roots\": {") << int(Status::NoBookmarks)
                                 << QStringList{};
    // The explicit length of 12 keeps the embedded zero bytes, which the C-string constructor
    // would stop at.
    QTest::newRow("binary") << QByteArray("\x00\x01<\xff\xfe<A\x00HREF", 12)
                            << int(Status::NoBookmarks) << QStringList{};
    QTest::newRow("unterminated attribute quote")
        << QByteArray("<DL><DT><A HREF=\"http://x/\">X</A><DT><A HREF=\"http://y/ ICON=\"abc")
        << int(Status::Read) << QStringList{"X|http://x/", "|http://y/ ICON="};
    // Text after an unclosed comment opener yields no link, but the status is still Read.
    QTest::newRow("unterminated comment") << QByteArray("<DL><!-- <A HREF=\"http://x/\">")
                                          << int(Status::Read) << QStringList{};
    // Unmatched closing lists before and after are ignored, and the link lands at the top level.
    QTest::newRow("stray closing lists") << QByteArray("</DL></DL><DL><DT><A HREF=x>X</A></DL></DL>")
                                         << int(Status::Read) << QStringList{"X|x"};
    // An address keeps no line break, as the export cannot write one.
    QTest::newRow("line breaks inside a link's address")
        << QByteArray("<DL><DT><A HREF=\"http://x/a\r\nb&#10;c\">X</A>") << int(Status::Read)
        << QStringList{"X|http://x/abc"};
    // As in the HTML row above, where "a\r\nb&#10;c" reads back as "abc", the JSON escapes are
    // decoded first and the resulting line breaks removed. The nameless "other" root takes its key
    // as its title.
    QTest::newRow("line breaks inside a JSON address")
        << QByteArray(R"({"roots": {"other": {"children": [)"
                      R"({"type": "url", "name": "Y", "url": "http://y/\r\nz"}]}}})")
        << int(Status::Read) << QStringList{"other/", "other/Y|http://y/z"};
    // A "<" that opens no tag is part of the title, as a browser shows it.
    QTest::newRow("a less-than sign in a title")
        << QByteArray("<DL><DT><A HREF=x>a < b title</A><DT><A HREF=y>c <3 <</A>"
                      "<DT><H3>1<2</H3><DL><DT><A HREF=z>Z</A></DL></DL>")
        << int(Status::Read) << QStringList{"a < b title|x", "c <3 <|y", "1<2/", "1<2/Z|z"};
    // A title is cut at 2048 characters as read, so that its export (entities) reads back whole.
    QTest::newRow("an entity counts as one character of a long title")
        << "<DL><DT><A HREF=x>" + QByteArray("&lt;").repeated(3000) + "</A>" << int(Status::Read)
        << QStringList{QString(2048, u'<') + "|x"};
    // In the previous row, 3000 "&lt;" entities count as 3000 characters, cut to 2048. In this
    // one, 2047 letters plus one four-byte UTF-8 character give 2049 UTF-16 units; a cut at 2048
    // would split the surrogate pair, so the whole character is dropped, leaving 2047.
    QTest::newRow("a long title is not cut inside a character outside the BMP")
        << "<DL><DT><A HREF=x>" + QByteArray(2047, 'a') + "\xF0\x9F\x98\x80</A>"
        << int(Status::Read) << QStringList{QString(2047, u'a') + "|x"};
}

void TestBookmarkFile::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QStringList, expected);
    const BookmarkFile::ReadResult result = BookmarkFile::parse(bytes);
    QCOMPARE(int(result.status), status);
    // An empty expected list means the row checks only the status.
    if (!expected.isEmpty())
        QCOMPARE(outline(result.root), expected);
}

void TestBookmarkFile::limits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("truncated");
    // At exactly 64 levels nothing is cut, and truncated stays false.
    QTest::newRow("64 levels kept") << deepNetscape(64) << 1 << 64 << false;
    // Nesting past 64 is flattened: the walk below still finds only 64 folders, and the link ends
    // up in the deepest one kept, with truncated set.
    QTest::newRow("10,000 levels flattened at 64") << deepNetscape(10000) << 1 << 64 << true;
    QByteArray many = "<DL>";
    // Five links over MaxLinks; only MaxLinks are kept, with truncated set, and the depth is 0
    // because the root's first child is a link.
    for (int i = 0; i < BookmarkFile::MaxLinks + 5; ++i)
        many += "<DT><A HREF=h>t</A>";
    QTest::newRow("links beyond the limit") << many << BookmarkFile::MaxLinks << 0 << true;
    // A million unclosed empty lists produce no folders and no links, and are not reported as
    // truncated.
    QTest::newRow("a million empty lists") << QByteArray("<DL>").repeated(1000000) << 0 << 0
                                           << false;
}

void TestBookmarkFile::limits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, links);
    QFETCH(int, depth);
    QFETCH(bool, truncated);
    const BookmarkFile::ReadResult result = BookmarkFile::parse(bytes);
    QCOMPARE(result.links, links);
    QCOMPARE(result.truncated, truncated);
    int deepest = 0;
    const Node *node = &result.root;
    // Depth is measured by following first children while they are folders; for deepNetscape that
    // is the chain L0, L1, ….
    while (!node->children.isEmpty() && node->children.first().folder) {
        node = &node->children.first();
        ++deepest;
    }
    QCOMPARE(deepest, depth);
    // Only deepNetscape rows have exactly one link, and there it must be the last child of the
    // deepest folder reached.
    if (links == 1)
        QCOMPARE(node->children.last().url, QStringLiteral("http://deep/"));
}

void TestBookmarkFile::roundTrip()
{
    Node root;
    root.folder = true;
    Node folder{"A <&> \"quoted\" 'x'", {}, true, {}};
    folder.children.append(Node{"中文 & more", "http://a/?x=1&y=\"2\"", false, {}});
    folder.children.append(Node{"Empty", {}, true, {}});
    root.children.append(folder);
    root.children.append(Node{"Top", "https://top/", false, {}});
    // Titles and the address carry characters that the export must escape (&, <, >, both quote
    // marks); reading the output back must give the same outline.
    const BookmarkFile::ReadResult back = BookmarkFile::parse(BookmarkFile::toNetscape(root));
    QCOMPARE(int(back.status), int(Status::Read));
    QCOMPARE(outline(back.root), outline(root));
}

void TestBookmarkFile::importTwiceAddsNothing()
{
    QTemporaryDir dir;
    const QString fav = dir.path() + "/Favorites";
    // A file named A already exists in "Bookmarks bar" with a different address, forcing a name
    // clash with the imported A.
    FavoritesFolder::WriteUrlFile(fav + "/Bookmarks bar", "A", "https://other.example/");
    const BookmarkFile::ReadResult read = BookmarkFile::parse(ChromiumJson);

    const auto first = FavoritesTransfer::importTree(read.root, fav);
    // Three links are added: A, B and the nameless one. The clash gives one numbered file, "A
    // (2)". Two folders are created, Sub and "Other bookmarks", because "Bookmarks bar" already
    // existed. The nameless link is saved under its host name, c.example.
    QCOMPARE(first.added, 3);
    QCOMPARE(first.numbered, 1);
    QCOMPARE(first.skipped, 0);
    QCOMPARE(first.folders, 2);
    const QStringList after = files(fav);
    QCOMPARE(after, (QStringList{"Bookmarks bar/", "Bookmarks bar/A (2).url|https://a.example/",
                                 "Bookmarks bar/A.url|https://other.example/",
                                 "Bookmarks bar/Sub/", "Bookmarks bar/Sub/B.url|https://b.example/",
                                 "Other bookmarks/",
                                 "Other bookmarks/c.example.url|https://c.example/"}));

    // Importing the same tree again adds nothing: all three links are counted as skipped and the
    // files stay as they were.
    const auto second = FavoritesTransfer::importTree(read.root, fav);
    QCOMPARE(second.added, 0);
    QCOMPARE(second.skipped, 3);
    QCOMPARE(second.folders, 0);
    QCOMPARE(files(fav), after);
}

void TestBookmarkFile::importKeepsNamesInside()
{
    QTemporaryDir dir;
    const QString fav = dir.path() + "/Favorites";
    QDir().mkpath(fav);
    QFile::link(dir.path(), fav + "/Linked"); // a folder of that name must not be followed
    const QByteArray hostile =
        "<DL><DT><H3>..</H3><DL><DT><A HREF=\"http://1/\">../../escape</A></DL>"
        "<DT><H3>/etc/x</H3><DL><DT><A HREF=\"http://2/\">.hidden</A></DL>"
        "<DT><H3>Linked</H3><DL><DT><A HREF=\"http://3/\">In</A></DL>"
        "<DT><H3>\x01\x02</H3><DL><DT><A HREF=\"http://4/\">\x7f</A></DL></DL>";
    const auto summary =
        FavoritesTransfer::importTree(BookmarkFile::parse(hostile).root, fav);
    // All four links are imported, but every name is made safe. Path separators become
    // underscores, a leading dot is dropped, a name of control characters or ".." falls back to
    // Folder or Untitled, and the symbolic link named Linked forces "Linked (2)".
    QCOMPARE(summary.added, 4);
    // Nameless folders share the fallback name and so are merged.
    QCOMPARE(files(fav), (QStringList{"Folder/", "Folder/Untitled.url|http://4/",
                                      "Folder/_.._escape.url|http://1/",
                                      "Linked (2)/", "Linked (2)/In.url|http://3/", "_etc_x/",
                                      "_etc_x/hidden.url|http://2/"}));
    // The symbolic link is left in place and not replaced.
    QVERIFY(QFileInfo(fav + "/Linked").isSymLink());
    // Only Favorites exists in the temporary folder, so no path in the hostile file escaped the
    // import target.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"Favorites"});
}

void TestBookmarkFile::importOfNoBookmarksChangesNothing()
{
    QTemporaryDir dir;
    const QString fav = dir.path() + "/Favorites";
    FavoritesFolder::WriteUrlFile(fav, "Kept", "http://kept/");
    const QString page = dir.filePath("page.htm");
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><body>No bookmarks</body></html>");
    file.close();
    // A page with no bookmarks gives NoBookmarks, the existing Kept file stays as it was, and the
    // summary text says the folder is unchanged.
    const auto summary = FavoritesTransfer::importFile(page, fav);
    QCOMPARE(int(summary.status), int(Status::NoBookmarks));
    QCOMPARE(files(fav), QStringList{"Kept.url|http://kept/"});
    QVERIFY(FavoritesTransfer::summaryText(summary, 0).contains("unchanged"));
    // A path that does not exist gives Unreadable rather than NoBookmarks.
    QCOMPARE(int(FavoritesTransfer::importFile(dir.filePath("missing"), fav).status),
             int(Status::Unreadable));
}

void TestBookmarkFile::exportWritesTheWholeTree()
{
    QTemporaryDir dir;
    const QString fav = dir.path() + "/Favorites";
    FavoritesFolder::WriteUrlFile(fav, "Top", "http://top/");
    FavoritesFolder::WriteUrlFile(fav + "/News/Deep", "Inner & Co", "http://inner/");
    QDir().mkpath(fav + "/Empty");
    const QString target = dir.filePath("bookmark.htm");
    // exportFile returns the number of links written: Top and "Inner & Co". The empty folder
    // counts for nothing, yet it is still exported, as the outline below shows.
    QCOMPARE(FavoritesTransfer::exportFile(fav, target), 2);
    const BookmarkFile::ReadResult back = BookmarkFile::read(target);
    QCOMPARE(outline(back.root), (QStringList{"Empty/", "News/", "Top|http://top/", "News/Deep/",
                                              "News/Deep/Inner & Co|http://inner/"}));
    // A target that cannot be written reports it.
    QCOMPARE(FavoritesTransfer::exportFile(fav, dir.filePath("no/such/folder/b.htm")), -1);
}

void TestBookmarkFile::runnerReportsOnItsThread()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("bookmark.htm");
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Firefox);
    file.close();
    FavoritesTransferRunner runner;
    QSignalSpy finished(&runner, &FavoritesTransferRunner::importFinished);
    // While the import is running the runner refuses a second job, so startExport returns false
    // here.
    QVERIFY(runner.startImport(source, dir.filePath("Favorites")));
    QVERIFY(!runner.startExport(dir.filePath("Favorites"), dir.filePath("out.htm")));
    QVERIFY(finished.wait(5000));
    const auto summary = finished.first().first().value<FavoritesTransfer::ImportSummary>();
    // The Firefox file yields two links, because its place: link is not imported.
    QCOMPARE(summary.added, 2);
    // busy() may clear only after the finished signal arrives, hence the retrying check before
    // starting the export.
    QTRY_VERIFY(!runner.busy());
    QSignalSpy exported(&runner, &FavoritesTransferRunner::exportFinished);
    // Once the runner is idle it accepts the export; exportFinished carries the link count, the
    // same 2 as the import.
    QVERIFY(runner.startExport(dir.filePath("Favorites"), dir.filePath("out.htm")));
    QVERIFY(exported.wait(5000));
    QCOMPARE(exported.first().first().toInt(), 2);
}

// No GUI is needed here, so a core application is enough.
QTEST_GUILESS_MAIN(TestBookmarkFile)
#include "tst_bookmarkfile.moc"
