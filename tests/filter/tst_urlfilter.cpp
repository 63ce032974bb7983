/*
 * Tests reading and writing of the list file and UrlFilter's matching, storing and adding of the
 * current page, all in a temporary folder. ReadBlackList and WriteBlackList set the file format:
 * line ends, blanks, about:blank lines, byte order marks, the Chinese code page, the .bak
 * companion and oversized files. UrlFilter keeps the live entries and the on/off state, and its
 * results are checked against both its entries and the file on disk. The fixture writes the file
 * the filter was built on and loads it.
 */
#include "fakeprompter.h"
#include "filter/blacklistfile.h"
#include "filter/urlfilter.h"
#include "testenv.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>

namespace {

// A missing file returns "<missing>", which differs from any expected content, including an empty
// file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Produces bytes in the Chinese code page, to check that the reader falls back to it for lines
// that are not UTF-8.
QByteArray gb18030(const QString &text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

// A filter over a list file in a temporary application folder.
struct Fixture
{
    TestEnv env;
    QString path = env.appPath() + QStringLiteral("BlackList.ini");
    UrlFilter filter{path};
    FakePrompter prompter;

    // Writes to the same file the filter's path names, then reloads it, replacing any earlier
    // entries.
    void loadFrom(const QByteArray &content)
    {
        env.writeFile(QStringLiteral("app/BlackList.ini"), content);
        filter.load();
    }
};

} // namespace

class TestUrlFilter : public QObject
{
    Q_OBJECT
private slots:
    void readRules_data();
    void readRules();
    void readerRecoversOrIgnoresTheCompanion_data();
    void readerRecoversOrIgnoresTheCompanion();
    void oversizedFileReadsItsHeadAndIsKeptAside();
    void writeRules_data();
    void writeRules();
    void writeFailsWithoutTouchingTheList();
    void matchRules_data();
    void matchRules();
    void addCurrentPage_data();
    void addCurrentPage();
    void storeReadsBackWhatWasStored();
};

void TestUrlFilter::readRules_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("entries");

    const QString chinese = QStringLiteral("http://例子.cn/页面");
    QTest::newRow("CR LF lines in file order")
        << QByteArray("http://b/\r\nhttp://a/\r\n") << QStringList{"http://b/", "http://a/"};
    QTest::newRow("LF, CR and a last line without an end")
        << QByteArray("a\nb\rc\r\nd") << QStringList{"a", "b", "c", "d"};
    // about:blank is dropped in any case and with surrounding blanks only when it is the whole
    // trimmed line.
    QTest::newRow("about:blank in any case, with or without blanks, is not loaded")
        << QByteArray("about:blank\r\nABOUT:Blank\r\n   About:BLANK  \r\nhttp://x/\r\n")
        << QStringList{"http://x/"};
    QTest::newRow("lines that only begin with about:blank are loaded")
        << QByteArray("about:blank#top\r\nabout:blanks\r\n")
        << QStringList{"about:blank#top", "about:blanks"};
    QTest::newRow("empty and blank lines are skipped")
        << QByteArray("\r\n    \r\n\t\r\nhttp://x/\r\n\r\n") << QStringList{"http://x/"};
    QTest::newRow("surrounding blanks go, inner spaces stay")
        << QByteArray("   http://a b/ c   \r\n") << QStringList{"http://a b/ c"};
    // Reading keeps entries exactly as written; any lower-casing happens only when matching.
    QTest::newRow("case and duplicates are kept")
        << QByteArray("HTTP://A/\r\nhttp://a/\r\nHTTP://A/\r\n")
        << QStringList{"HTTP://A/", "http://a/", "HTTP://A/"};
    QTest::newRow("UTF-8 with a byte order mark")
        << (QByteArray("\xEF\xBB\xBF") + chinese.toUtf8() + "\r\n") << QStringList{chinese};
    QTest::newRow("a line in the Chinese code page")
        << (QByteArray("http://a/\r\n") + gb18030(chinese) + "\r\n")
        << QStringList{"http://a/", chinese};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // The first three bytes are the file's mark and the next three are U+FEFF as text; a later
    // line's U+FEFF stays text too.
    QTest::newRow("U+FEFF beginning a line is text; only the file's first is a mark")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n\xEF\xBB\xBF" "b\r\n")
        << QStringList{QStringLiteral("\uFEFFa"), QStringLiteral("\uFEFFb")};
    // A line in the Chinese code page does not stop a UTF-8 line before it from keeping its
    // U+FEFF.
    QTest::newRow("U+FEFF beginning a line of a file partly in the Chinese code page")
        << QByteArray("a\r\n\xEF\xBB\xBF" "b\r\n\xD6\xD0\r\n")
        << QStringList{"a", QStringLiteral("\uFEFFb"), QStringLiteral("中")};
}

void TestUrlFilter::readRules()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, entries);
    TestEnv env;
    const QString path = env.writeFile(QStringLiteral("BlackList.ini"), content);
    const BlackListContent read = ReadBlackList(path);
    QCOMPARE(read.entries, entries);
    // A small file is never reported as truncated.
    QVERIFY(!read.truncated);
}

void TestUrlFilter::readerRecoversOrIgnoresTheCompanion_data()
{
    QTest::addColumn<bool>("mainFile");
    QTest::addColumn<QStringList>("entries");

    // Only when the list itself is missing does the reader fall back to the .bak companion.
    QTest::newRow("missing file, companion of an interrupted save is read")
        << false << QStringList{"http://saved/"};
    QTest::newRow("file present, companion ignored") << true << QStringList{"http://main/"};
}

void TestUrlFilter::readerRecoversOrIgnoresTheCompanion()
{
    QFETCH(bool, mainFile);
    QFETCH(QStringList, entries);
    TestEnv env;
    env.writeFile(QStringLiteral("BlackList.ini.bak"), "http://saved/\r\n");
    if (mainFile)
        env.writeFile(QStringLiteral("BlackList.ini"), "http://main/\r\n");
    QCOMPARE(ReadBlackList(env.root() + QStringLiteral("BlackList.ini")).entries, entries);
    // With neither the file nor a companion, reading gives an empty list.
    QVERIFY(ReadBlackList(env.root() + QStringLiteral("Missing.ini")).entries.isEmpty());
}

void TestUrlFilter::oversizedFileReadsItsHeadAndIsKeptAside()
{
    Fixture f;
    // Each line is 121 bytes (19 for the address, 100 'x', 2 for CR LF). The loop stops once the
    // content passes 65 MiB (68157440 bytes), at 563285 lines.
    const QByteArray line = "http://example.com/" + QByteArray(100, 'x') + "\r\n";
    QByteArray content;
    content.reserve(65 * 1024 * 1024 + line.size());
    while (content.size() <= 65 * 1024 * 1024)
        content += line;
    f.loadFrom(content);

    // Whole lines only, and the complete file stays beside the list for the user.
    QVERIFY(f.filter.entries().size() > 100000);
    // More than 100000 entries but fewer than all 563285 lines, so only the head was read.
    QVERIFY(f.filter.entries().size() < content.size() / line.size());
    // The last entry is a complete line, not a cut one.
    QCOMPARE(f.filter.entries().last(), QString::fromLatin1(line.trimmed()));
    // The whole file is kept beside the list under a ".full" suffix, byte for byte.
    QCOMPARE(QFileInfo(f.path + QStringLiteral(".full")).size(), content.size());
}

void TestUrlFilter::writeRules_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("entries trimmed, one CR LF line each, in order")
        << QStringList{"  http://b/ ", "http://a/"} << QByteArray("http://b/\r\nhttp://a/\r\n");
    QTest::newRow("empty and about:blank entries are not written")
        << QStringList{"", "   ", "About:Blank", " about:blank ", "http://x/"}
        << QByteArray("http://x/\r\n");
    // The writer adds a mark when the first entry begins with U+FEFF, so the reader strips only
    // the mark and the entry keeps its own U+FEFF; this mirrors the reading row above.
    QTest::newRow("a first entry beginning with U+FEFF gets a mark in front")
        << QStringList{QStringLiteral("\uFEFFa"), QStringLiteral("\uFEFFb")}
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\n\xEF\xBB\xBF" "b\r\n");
    QTest::newRow("inner spaces, case and duplicates are written")
        << QStringList{"http://a b/", "HTTP://A/", "HTTP://A/"}
        << QByteArray("http://a b/\r\nHTTP://A/\r\nHTTP://A/\r\n");
    QTest::newRow("Chinese as UTF-8") << QStringList{QStringLiteral("http://例子.cn/")}
                                      << QStringLiteral("http://例子.cn/\r\n").toUtf8();
    QTest::newRow("empty list gives an empty file") << QStringList{} << QByteArray();
}

void TestUrlFilter::writeRules()
{
    QFETCH(QStringList, list);
    QFETCH(QByteArray, content);
    TestEnv env;
    const QString path = env.root() + QStringLiteral("BlackList.ini");
    // A companion left by an interrupted save is never carried into the file.
    env.writeFile(QStringLiteral("BlackList.ini.bak"), "http://left-over/\r\n");
    env.writeFile(QStringLiteral("BlackList.ini"), "http://old/\r\n");

    QVERIFY(WriteBlackList(path, list));
    QCOMPARE(readAll(path), content);
    // Reading the written file gives one entry per line.
    QCOMPARE(ReadBlackList(path).entries.size(), content.count('\n'));
}

void TestUrlFilter::writeFailsWithoutTouchingTheList()
{
    TestEnv env;
    // The folder of the list is a file: nothing can be written below it.
    env.writeFile(QStringLiteral("notafolder"), "x");
    UrlFilter filter(env.root() + QStringLiteral("notafolder/BlackList.ini"));
    FakePrompter prompter;
    prompter.answers = {true};

    QVERIFY(!WriteBlackList(filter.filePath(), {QStringLiteral("http://a/")}));
    // A failed store leaves the live entries as they were, here empty.
    QVERIFY(!filter.store({QStringLiteral("http://a/")}));
    QVERIFY(filter.entries().isEmpty());
    // F9 still blocks the page for this run and says that the list was not saved.
    QCOMPARE(filter.addCurrentPage(QStringLiteral("http://a/"), prompter),
             UrlFilter::AddResult::AddedNotSaved);
    QVERIFY(filter.IsBlockedUrl(QStringLiteral("http://a/")));
    // The message names the file's path; argument 0 gives the English wording.
    QVERIFY(filter.saveFailedMessage(1).contains(filter.filePath()));
    QVERIFY(filter.saveFailedMessage(0).startsWith(QStringLiteral("The blacklist")));
}

void TestUrlFilter::matchRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("blocked");

    const QByteArray one = "http://bad.example/\r\n";
    QTest::newRow("listed address") << one << true << "http://bad.example/" << true;
    QTest::newRow("entry with capitals blocks the lower-case address")
        << QByteArray("HTTP://Bad.Example/\r\n") << true << "http://bad.example/" << true;
    QTest::newRow("entry with surrounding blanks")
        << QByteArray("   http://bad.example/  \r\n") << true << "http://bad.example/" << true;
    QTest::newRow("entry among many, duplicated")
        << QByteArray("http://a/\r\nhttp://bad.example/\r\nhttp://b/\r\nhttp://bad.example/\r\n")
        << true << "http://bad.example/" << true;
    // Only the entry is lower-cased; the address is compared as given, so capitals in it do not
    // match.
    QTest::newRow("the address is compared as given, capitals and all")
        << one << true << "HTTP://BAD.EXAMPLE/" << false;
    QTest::newRow("trailing slash missing") << one << true << "http://bad.example" << false;
    QTest::newRow("trailing slash added")
        << QByteArray("http://bad.example\r\n") << true << "http://bad.example/" << false;
    QTest::newRow("an address that begins with an entry")
        << one << true << "http://bad.example/page" << false;
    // Entries are compared whole: no prefix or host match, and trailing slashes must agree.
    QTest::newRow("a host entry does not match its pages")
        << QByteArray("bad.example\r\n") << true << "http://bad.example/" << false;
    QTest::newRow("filter off") << one << false << "http://bad.example/" << false;
    QTest::newRow("empty list") << QByteArray() << true << "http://bad.example/" << false;
    QTest::newRow("empty address with an empty list") << QByteArray() << true << "" << false;
}

void TestUrlFilter::matchRules()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, enabled);
    QFETCH(QString, address);
    QFETCH(bool, blocked);
    Fixture f;
    f.loadFrom(file);
    f.filter.setEnabled(enabled);
    QCOMPARE(f.filter.IsBlockedUrl(address), blocked);
}

void TestUrlFilter::addCurrentPage_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<UrlFilter::AddResult>("result");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("entries");

    using R = UrlFilter::AddResult;
    const QByteArray list = "http://x/\r\nHTTP://A/\r\nhttp://b/\r\nhttp://a/\r\n";
    const QStringList listed{"http://x/", "HTTP://A/", "http://b/", "http://a/"};
    auto question = [](const QString &s) {
        return QStringList{QStringLiteral("地址 ") + s + QStringLiteral(" 将被加入网页过滤列表，是否继续？")};
    };

    QTest::newRow("blank page: a message and no change")
        << list << true << "about:blank" << true << R::NotALink << QStringList{}
        << QStringList{"地址 about:blank 不是一个有效的连接。"} << listed;
    QTest::newRow("blank page in capitals is still blank")
        << list << true << "ABOUT:BLANK" << true << R::NotALink << QStringList{}
        << QStringList{"地址 about:blank 不是一个有效的连接。"} << listed;
    // An empty address is asked about and reported Added, yet no entry is stored.
    QTest::newRow("empty address: asked, page closed, nothing stored")
        << list << true << "" << true << R::Added << question("") << QStringList{} << listed;
    QTest::newRow("new address lower-cased at the end")
        << list << true << "http://New.Example/Path" << true << R::Added
        << question("http://new.example/path") << QStringList{}
        << (listed + QStringList{"http://new.example/path"});
    QTest::newRow("listed address moves to the end; its first entry in any case goes")
        << list << true << "http://a/" << true << R::Added << question("http://a/")
        << QStringList{} << QStringList{"http://x/", "http://b/", "http://a/", "http://a/"};
    QTest::newRow("No changes nothing")
        << list << true << "http://new/" << false << R::Declined << question("http://new/")
        << QStringList{} << listed;
    // Adding does not depend on the filter being on.
    QTest::newRow("works with the filter off")
        << QByteArray() << false << "http://new/" << true << R::Added << question("http://new/")
        << QStringList{} << QStringList{"http://new/"};
}

void TestUrlFilter::addCurrentPage()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, enabled);
    QFETCH(QString, location);
    QFETCH(bool, yes);
    QFETCH(UrlFilter::AddResult, result);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, entries);

    Fixture f;
    f.loadFrom(file);
    f.filter.setEnabled(enabled);
    f.prompter.answers = {yes};
    QCOMPARE(f.filter.addCurrentPage(location, f.prompter), result);
    QCOMPARE(f.prompter.asked, asked);
    QCOMPARE(f.prompter.messages, messages);
    QCOMPARE(f.filter.entries(), entries);
    // The file and the live list agree after every change.
    QCOMPARE(ReadBlackList(f.path).entries, entries);
    // An added address must then be blocked in its lower-case form once the filter is on; the
    // empty address is skipped because nothing was stored.
    if (result == UrlFilter::AddResult::Added && !location.isEmpty()) {
        f.filter.setEnabled(true);
        QVERIFY(f.filter.IsBlockedUrl(location.toLower()));
    }
}

void TestUrlFilter::storeReadsBackWhatWasStored()
{
    Fixture f;
    f.loadFrom("http://old/\r\n");
    // Storing trims entries, drops empty and about:blank ones, keeps case and duplicates, and
    // replaces the old list entirely.
    QVERIFY(f.filter.store({"  HTTP://A/ ", "", "about:blank", "http://b/", "http://b/"}));
    QCOMPARE(f.filter.entries(), (QStringList{"HTTP://A/", "http://b/", "http://b/"}));
    QVERIFY(f.filter.IsBlockedUrl(QStringLiteral("http://a/")));
    QVERIFY(!f.filter.IsBlockedUrl(QStringLiteral("http://old/")));
    QCOMPARE(readAll(f.path), QByteArray("HTTP://A/\r\nhttp://b/\r\nhttp://b/\r\n"));
}

QTEST_GUILESS_MAIN(TestUrlFilter)
#include "tst_urlfilter.moc"
