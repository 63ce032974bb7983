/*
 * Tests ClosedPages, the bounded list of recently closed pages, together with its file of lines
 * holding an address, a tab and a title. decode turns raw file bytes into pages, and add puts a
 * page in front while refusing blank ones and dropping the oldest past MaxPages. take removes an
 * entry by index, and write and read save and load through a path in the test's app folder. A
 * failed read still empties the list, so the refusal rows seed one page first and expect it to be
 * gone.
 */
#include "pages/closedpages.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

class TestClosedPages : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void roundTripKeepsAddressAndTitle();
    void listIsBoundedAndSkipsBlankPages();
    void readRefusesWhatItShouldNot_data();
    void readRefusesWhatItShouldNot();
};

void TestClosedPages::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("titles");

    // Lines may end in CRLF or in LF alone.
    QTest::newRow("crlf and lf") << QByteArray("http://a/\tA\r\nhttp://b/\tB\n")
                                 << QStringList{"http://a/", "http://b/"}
                                 << QStringList{"A", "B"};
    // A line without a tab gives a page with an empty title; the line is not skipped.
    QTest::newRow("no title") << QByteArray("http://a/\r\n") << QStringList{"http://a/"}
                              << QStringList{""};
    // An empty line, a line with an empty address, and an about:blank line are all dropped.
    QTest::newRow("blank lines and pages skipped")
        << QByteArray("\r\n\tTitle only\r\nabout:blank\tBlank\r\nhttp://a/\tA\r\n")
        << QStringList{"http://a/"} << QStringList{"A"};
    // Only the first tab splits the line, so any later tab stays in the title.
    QTest::newRow("tab inside the title kept")
        << QByteArray("http://a/\tA\tB\r\n") << QStringList{"http://a/"} << QStringList{"A\tB"};
    // The UTF-8 byte-order mark is removed before the first address, and the rest is decoded as
    // UTF-8.
    QTest::newRow("chinese, with a byte-order mark")
        << QByteArray("\xEF\xBB\xBFhttp://a/\t\xE6\x96\xB0\xE9\x97\xBB\r\n")
        << QStringList{"http://a/"} << QStringList{QStringLiteral("新闻")};
    // A title one character over MaxTitleLength drops its whole line, but the lines after it are
    // still read.
    QTest::newRow("title too long skipped")
        << (QByteArray("http://a/\t") + QByteArray(ClosedPages::MaxTitleLength + 1, 'x')
            + "\r\nhttp://b/\tB\r\n")
        << QStringList{"http://b/"} << QStringList{"B"};
}

void TestClosedPages::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, titles);
    QStringList gotAddresses;
    QStringList gotTitles;
    for (const ClosedPage &page : ClosedPages::decode(bytes)) {
        gotAddresses << page.address;
        gotTitles << page.title;
        // The file holds no history, so a decoded page never carries one.
        QVERIFY(page.history.isEmpty());
    }
    QCOMPARE(gotAddresses, addresses);
    QCOMPARE(gotTitles, titles);
}

void TestClosedPages::roundTripKeepsAddressAndTitle()
{
    TestEnv env;
    QVERIFY(QDir().mkpath(env.appPath()));
    const QString path = env.appPath() + QStringLiteral("ClosedPages.ini");
    ClosedPages closed;
    // The third member is the history: the first page has one and the second has none.
    closed.add({QStringLiteral("http://a/"), QStringLiteral("Line\r\nbreak\tand tab"), "state"});
    closed.add({QStringLiteral("https://b/?q=x"), QStringLiteral("新闻 & more"), {}});
    QVERIFY(closed.write(path));

    ClosedPages read;
    read.read(path);
    // add puts each new page in front, so b, added later, is read back first.
    QCOMPARE(read.pages().size(), 2);
    QCOMPARE(read.pages().at(0), (ClosedPage{"https://b/?q=x", QStringLiteral("新闻 & more"), {}}));
    // Line breaks and tabs cannot split the line; the history stays with the run.
    QCOMPARE(read.pages().at(1), (ClosedPage{"http://a/", "Line  break and tab", {}}));
}

void TestClosedPages::listIsBoundedAndSkipsBlankPages()
{
    ClosedPages closed;
    // Pages at about:blank or with an empty address are refused by add and are not stored.
    closed.add({QStringLiteral("about:blank"), QStringLiteral("Blank"), {}});
    closed.add({QString(), QStringLiteral("Nothing"), {}});
    QVERIFY(closed.isEmpty());
    // MaxPages + 5 adds overflow the list by five, so the five oldest, p0 to p4, fall off the end.
    for (int i = 0; i < ClosedPages::MaxPages + 5; ++i)
        closed.add({QStringLiteral("http://p%1/").arg(i), {}, {}});
    QCOMPARE(closed.pages().size(), ClosedPages::MaxPages);
    QCOMPARE(closed.pages().first().address, QStringLiteral("http://p%1/").arg(ClosedPages::MaxPages + 4));
    QCOMPARE(closed.pages().last().address, QStringLiteral("http://p5/"));

    // take(1) returns and removes the second-newest page, number MaxPages + 3. The list is then
    // MaxPages - 1 long, so index MaxPages is past its end, and -1 is refused as well.
    QCOMPARE(closed.take(1)->address, QStringLiteral("http://p%1/").arg(ClosedPages::MaxPages + 3));
    QVERIFY(!closed.take(ClosedPages::MaxPages));
    QVERIFY(!closed.take(-1));
}

void TestClosedPages::readRefusesWhatItShouldNot_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("oversized") << "oversized";
    QTest::newRow("folder") << "folder";
    QTest::newRow("pipe") << "pipe";
}

void TestClosedPages::readRefusesWhatItShouldNot()
{
    QFETCH(QString, kind);
    TestEnv env;
    QVERIFY(QDir().mkpath(env.appPath()));
    const QString path = env.appPath() + QStringLiteral("ClosedPages.ini");
    // The missing kind matches no branch and leaves nothing at path.
    if (kind == QLatin1String("oversized")) {
        QByteArray bytes;
        // Whole lines are appended until the size passes MaxFileBytes, so the file ends up over
        // the limit by less than one line.
        while (bytes.size() <= ClosedPages::MaxFileBytes)
            bytes += "http://a/\tA\r\n";
        env.writeFile(QStringLiteral("app/ClosedPages.ini"), bytes);
    } else if (kind == QLatin1String("folder")) {
        // A folder standing where the file should be must also be refused.
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("pipe")) {
        // mkfifo makes a named pipe. Opening one for reading waits for a writer, so read has to
        // refuse it instead of blocking.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    ClosedPages closed;
    closed.add({QStringLiteral("http://old/"), {}, {}});
    // Returns at once, with an empty list, whatever is there.
    closed.read(path);
    QVERIFY(closed.isEmpty());
}

QTEST_GUILESS_MAIN(TestClosedPages)
#include "tst_closedpages.moc"
