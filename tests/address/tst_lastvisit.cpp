/*
 * Tests reading, saving and journaling the list of pages open at the last visit. The ReadLastVisit
 * rows write a main file and an optional ".bak" companion, read them, and check addresses(),
 * count() and take(). The save tests write through SaveLastVisit and read the result back. The
 * journal test drives CrashJournal through readPrevious, pagesChanged, start and end, and flushes
 * the ListWriter after the write delay so that any pending write can be seen on disk.
 */
#include "address/crashjournal.h"
#include "address/lastvisit.h"
#include "address/listwriter.h"
#include "testenv.h"

#include <QFile>
#include <QTest>

class TestLastVisit : public QObject
{
    Q_OBJECT
private slots:
    void readLastVisit_data();
    void readLastVisit();
    void saveWritesEveryPage();
    void savedListReadsBack_data();
    void savedListReadsBack();
    void journalFollowsThePagesUntilTheEnd();
};

void TestLastVisit::readLastVisit_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("companion"); // the ".bak" left by an interrupted save
    QTest::addColumn<QStringList>("expected");

    QStringList many;
    QByteArray manyLines;
    // Every address is followed by an empty line. If empty lines counted toward the cap, 1001
    // lines would hold only 501 addresses, so this row proves that only non-empty lines are
    // counted.
    for (int i = 1; i <= 1005; ++i) {
        many << QStringLiteral("http://p%1/").arg(i);
        manyLines += "http://p" + QByteArray::number(i) + "/\r\n\r\n"; // empty lines do not count
    }
    // A null QByteArray means "write no file", because readLastVisit tests isNull. An empty but
    // non-null array would still create an empty file.
    const QByteArray none; // no such file

    QTest::newRow("three pages, the middle one blank")
        << QByteArray("http://a/\r\nabout:blank\r\nhttp://c/\r\n") << none
        << QStringList{"http://a/", "about:blank", "http://c/"};
    QTest::newRow("a page without an address is skipped, lines trimmed")
        << QByteArray("\r\n  http://a/  \r\n\r\n") << none << QStringList{"http://a/"};
    QTest::newRow("missing file") << none << none << QStringList{};
    QTest::newRow("the companion stands in for a missing file")
        << none << QByteArray("http://saved/\r\n") << QStringList{"http://saved/"};
    QTest::newRow("the companion is ignored beside the file")
        << QByteArray("http://new/\r\n") << QByteArray("http://old/\r\n")
        << QStringList{"http://new/"};
    // mid(0, 1001) keeps p1 through p1001 out of 1005, so the reader must drop the last four
    // addresses.
    QTest::newRow("at most 1001 addresses") << manyLines << none << many.mid(0, 1001);
    // The file opens with two encoded U+FEFF. Only the first is consumed as a mark; the second
    // stays part of the first address, and the one starting the second line stays too.
    QTest::newRow("U+FEFF beginning a line is text; only the file's first is a mark")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFhttp://a/\r\n\xEF\xBB\xBFhttp://b/\r\n") << none
        << QStringList{QStringLiteral("\uFEFFhttp://a/"), QStringLiteral("\uFEFFhttp://b/")};
}

void TestLastVisit::readLastVisit()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, companion);
    QFETCH(QStringList, expected);
    TestEnv env;
    // The test checks isNull rather than isEmpty, so only the "none" value skips writing the file.
    if (!file.isNull())
        env.writeFile(QStringLiteral("app/LastVisitUrl.ini"), file);
    if (!companion.isNull())
        env.writeFile(QStringLiteral("app/LastVisitUrl.ini.bak"), companion);
    LastVisitList list;
    // Only the main path is passed in; the rows with a companion show that the reader finds the
    // ".bak" beside that path on its own.
    list.ReadLastVisit(env.appPath() + QStringLiteral("LastVisitUrl.ini"));
    QCOMPARE(list.addresses(), expected);
    QCOMPARE(list.count(), expected.size());
    // take() returns the same addresses and leaves the list empty, which the next check confirms
    // with a count of 0.
    QCOMPARE(list.take(), expected);
    QCOMPARE(list.count(), 0);
}

void TestLastVisit::saveWritesEveryPage()
{
    TestEnv env;
    const QString path = env.appPath() + QStringLiteral("LastVisitUrl.ini");
    env.writeFile(QStringLiteral("app/LastVisitUrl.ini.bak"), "http://stale/\r\n");
    // The empty entry is written as an empty line, as the expected bytes show. Reading skips it,
    // so the read-back list has three addresses, not four.
    QVERIFY(LastVisitList::SaveLastVisit(path, {"http://a/", "about:blank", "", "http://d/漢"}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The exact comparison shows that each entry ends in CR LF, that the Chinese address is
    // written as UTF-8, and that nothing precedes the first address.
    QCOMPARE(file.readAll(),
             QByteArray("http://a/\r\nabout:blank\r\n\r\nhttp://d/\xE6\xBC\xA2\r\n"));
    // The whole file replaced the leftover companion.
    QVERIFY(!QFile::exists(path + ".bak"));
    LastVisitList list;
    list.ReadLastVisit(path);
    QCOMPARE(list.addresses(), (QStringList{"http://a/", "about:blank", "http://d/漢"}));
}

void TestLastVisit::savedListReadsBack_data()
{
    QTest::addColumn<QStringList>("pages");

    // The reader takes a leading U+FEFF for a byte-order mark.
    QTest::newRow("first page beginning with U+FEFF")
        << QStringList{QStringLiteral("\uFEFFhttp://a/"), QStringLiteral("http://b/")};
    QTest::newRow("later page beginning with U+FEFF")
        << QStringList{QStringLiteral("http://a/"), QStringLiteral("\uFEFFhttp://b/")};
}

void TestLastVisit::savedListReadsBack()
{
    QFETCH(QStringList, pages);
    TestEnv env;
    const QString path = env.appPath() + QStringLiteral("LastVisitUrl.ini");
    // The read-back must equal the input exactly. In the first row, a leading U+FEFF on the first
    // page has to survive even though the reader strips one from the start of the file.
    QVERIFY(LastVisitList::SaveLastVisit(path, pages));
    LastVisitList list;
    list.ReadLastVisit(path);
    QCOMPARE(list.addresses(), pages);
}

void TestLastVisit::journalFollowsThePagesUntilTheEnd()
{
    TestEnv env;
    const QString path = env.appPath() + QStringLiteral("OpenPages.journal");
    // The leftover journal holds a blank page, an empty line and one real address; readPrevious
    // returns only the real address.
    env.writeFile(QStringLiteral("app/OpenPages.journal"),
                  "about:blank\r\n\r\nhttp://crashed/\r\n");
    ListWriter writer(env.configDir() + QStringLiteral("registry.ini"));
    QStringList pages{"http://a/"};
    // The lambda captures pages by reference, so each later append is what the journal sees when
    // it writes.
    CrashJournal journal(writer, path, [&pages] { return pages; });

    // What the run before left behind, blank pages aside.
    QCOMPARE(journal.readPrevious(), QStringList{"http://crashed/"});
    // Before the start nothing is written.
    journal.pagesChanged();
    // Waiting past WriteDelayMs and then flushing gives any delayed write time to reach the file
    // before the check.
    QTest::qWait(CrashJournal::WriteDelayMs + 100);
    writer.flush();
    QCOMPARE(journal.readPrevious(), QStringList{"http://crashed/"});

    journal.start();
    // QTRY_COMPARE polls because the write that follows start only happens after the delay.
    QTRY_COMPARE(journal.readPrevious(), QStringList{"http://a/"});
    pages << QStringLiteral("http://b/");
    journal.pagesChanged();
    QTRY_COMPARE(journal.readPrevious(), (QStringList{"http://a/", "http://b/"}));

    // A change right before the end is not written after it.
    pages << QStringLiteral("http://c/");
    journal.pagesChanged();
    // end() is called while the change just made is still pending, so the pending write must not
    // land afterwards.
    journal.end();
    QTest::qWait(CrashJournal::WriteDelayMs + 100);
    writer.flush();
    // After end the journal file no longer exists, even though a write was pending when end was
    // called.
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestLastVisit)
#include "tst_lastvisit.moc"
