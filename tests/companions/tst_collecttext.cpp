/*
 * Checks how CollectText reads, holds and writes its file. Each test builds a fresh TestEnv,
 * writes coll.txt under its root or leaves it out, then constructs a CollectText on that path and
 * calls load() before StringT(), collect(), setStringT(), changed() or save(). fileBytes reads
 * back the raw bytes, and gb18030 produces the legacy encoding the reader must still accept. The
 * cases cover byte-order marks, encodings, line ends, leaving an unchanged file untouched, and
 * setting aside a file that cannot be read.
 */
#include "companions/collecttext.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>

namespace {

// An empty array comes back when the file cannot be opened, so a missing file and an empty file
// look the same to the comparisons.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds file contents in GB18030, the encoding files from older installations are read in.
QByteArray gb18030(const QString &text)
{
    QStringEncoder encoder("GB18030");
    return encoder.encode(text);
}

} // namespace

class TestCollectText : public QObject
{
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void collectedTextSurvivesARestart();
    void unchangedFileIsNotRewritten();
    void lineEnds_data();
    void lineEnds();
    void unreadableFileIsSetAsideOnce();
    void oversizedFileIsSetAside();
};

// content is only written when exists is true. expected is the text StringT() must give after
// load().
void TestCollectText::load_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    const QString pieces = QStringLiteral("收集的文字\r\n\r\nsecond");
    // A missing file and an empty one both load as hint(), so a first run starts from the same
    // text as a blank file.
    QTest::newRow("missing file gives the hint") << false << QByteArray() << CollectText::hint();
    QTest::newRow("empty file gives the hint") << true << QByteArray() << CollectText::hint();
    QTest::newRow("UTF-8 with a byte-order mark")
        << true << QByteArray("\xEF\xBB\xBF") + pieces.toUtf8() << pieces;
    // The same characters as the UTF-8 row but with no mark, so the reader has to recognise
    // GB18030 bytes without being told.
    QTest::newRow("GB18030 from an older installation") << true << gb18030(pieces) << pieces;
    // Two marks then "a": only the first is taken off, and the second stays in the text as U+FEFF.
    QTest::newRow("U+FEFF after the mark is the text's")
        << true << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a") << QStringLiteral("\uFEFFa");
}

void TestCollectText::load()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    TestEnv env;
    const QString path = env.root() + QStringLiteral("coll.txt");
    // When exists is false, no file is written at all, which is the missing-file case.
    if (exists)
        env.writeFile(QStringLiteral("coll.txt"), content);
    CollectText text(path);
    text.load();
    QCOMPARE(text.StringT(), expected);
}

// Collected pieces are joined to the hint with a blank line, CR LF CR LF, and saved as UTF-8 with
// no mark in front. A second CollectText on the same path must then read back the same string.
void TestCollectText::collectedTextSurvivesARestart()
{
    TestEnv env;
    const QString path = env.root() + QStringLiteral("coll.txt");
    CollectText text(path);
    text.load();
    text.collect(QStringLiteral("one"));
    text.collect(QStringLiteral("二"));
    // save() reports success as a bool, and the bytes are checked right after.
    QVERIFY(text.save());
    // Exactly the text, no line end added.
    QCOMPARE(fileBytes(path), (CollectText::hint() + QStringLiteral("\r\n\r\none\r\n\r\n二")).toUtf8());

    CollectText again(path);
    again.load();
    QCOMPARE(again.StringT(), text.StringT());
}

// Loading a GB18030 file and saving with no edit keeps the original bytes, so the file is not
// re-encoded to UTF-8. save() still returns true when there is nothing to write.
void TestCollectText::unchangedFileIsNotRewritten()
{
    TestEnv env;
    const QByteArray old = gb18030(QStringLiteral("旧的文字"));
    const QString path = env.writeFile(QStringLiteral("coll.txt"), old);
    CollectText text(path);
    text.load();
    QVERIFY(text.save());
    QCOMPARE(fileBytes(path), old);
}

// Each row gives the bytes on disk, an optional text to set, and the bytes expected after save().
void TestCollectText::lineEnds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("edited"); // set after loading; null: left as read
    QTest::addColumn<QByteArray>("written"); // empty: the file is not rewritten

    QTest::newRow("CR LF read as it is") << QByteArray("a\r\n\r\nb") << QString()
                                         << QByteArray();
    // An LF file is held as CR LF in memory but is not counted as changed, so the file keeps its
    // LF bytes.
    QTest::newRow("LF alone is not rewritten") << QByteArray("a\n\nb") << QString() << QByteArray();
    // Setting text that only differs from the held text in line ends is still no change.
    QTest::newRow("LF text set again is no change")
        << QByteArray("a\n\nb") << QStringLiteral("a\n\nb") << QByteArray();
    // Once the text really differs, the whole file is written with CR LF, including the lines that
    // were already there.
    QTest::newRow("an edit of an LF file is written with CR LF")
        << QByteArray("a\nb") << QStringLiteral("a\nb\nc") << QByteArray("a\r\nb\r\nc");
    QTest::newRow("lone CR becomes CR LF")
        << QByteArray("x") << QStringLiteral("a\rb\r\nc") << QByteArray("a\r\nb\r\nc");
    // The reader takes a leading U+FEFF for a byte-order mark: one more keeps the text's own.
    QTest::newRow("text that begins with U+FEFF gets a mark in front")
        << QByteArray("x") << QStringLiteral("\uFEFFa")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a");
}

// Runs one lineEnds row: load, optional edit, then checks changed() and the bytes save() leaves
// behind.
void TestCollectText::lineEnds()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, edited);
    QFETCH(QByteArray, written);
    TestEnv env;
    const QString path = env.writeFile(QStringLiteral("coll.txt"), file);
    CollectText text(path);
    text.load();
    // Whatever the file used, the text in memory always has CR LF line ends.
    QCOMPARE(text.StringT(), CollectText::withCrLf(QString::fromUtf8(file)));
    if (!edited.isNull())
        text.setStringT(edited);
    // changed() is true exactly for the rows that expect a rewrite.
    QCOMPARE(text.changed(), !written.isEmpty());
    QVERIFY(text.save());
    // For the unchanged rows the file must still hold the bytes it started with.
    QCOMPARE(fileBytes(path), written.isEmpty() ? file : written);
}

void TestCollectText::unreadableFileIsSetAsideOnce()
{
    TestEnv env;
    // A folder where the file should be cannot be read, nor copied, nor replaced: nothing is
    // written over it.
    const QString path = env.root() + QStringLiteral("coll.txt");
    QVERIFY(QDir().mkpath(path));
    CollectText text(path);
    text.load();
    QCOMPARE(text.StringT(), CollectText::hint());
    text.collect(QStringLiteral("new"));
    // save() reports the failure rather than writing somewhere else, and the folder is still a
    // folder afterwards.
    QVERIFY(!text.save());
    QVERIFY(QFileInfo(path).isDir());
}

// A file too big to load is copied aside under a numbered name that does not clash, and the
// collection starts again from the hint.
void TestCollectText::oversizedFileIsSetAside()
{
    TestEnv env;
    // 32 MiB plus one byte, which load() has to refuse.
    const QByteArray big(32 * 1024 * 1024 + 1, 'x');
    const QString path = env.writeFile(QStringLiteral("coll.txt"), big);
    // Takes the unnumbered set-aside name, so the new copy has to use the -2 name.
    env.writeFile(QStringLiteral("coll.unreadable.txt"), "an earlier one");
    CollectText text(path);
    text.load();
    QCOMPARE(text.StringT(), CollectText::hint());
    QCOMPARE(text.setAsidePath(), env.root() + QStringLiteral("coll.unreadable-2.txt"));
    // The copy is the whole file, byte for byte in length, and the earlier set-aside file is not
    // touched.
    QCOMPARE(fileBytes(text.setAsidePath()).size(), big.size());
    QCOMPARE(fileBytes(env.root() + QStringLiteral("coll.unreadable.txt")),
             QByteArray("an earlier one"));
    text.collect(QStringLiteral("new"));
    QVERIFY(text.save());
    // The save replaces the oversized file with the hint plus the new piece.
    QCOMPARE(fileBytes(path), (CollectText::hint() + QStringLiteral("\r\n\r\nnew")).toUtf8());
    // Read again, the file is the collection and nothing more is set aside.
    CollectText again(path);
    again.load();
    // The file now loads normally, so setAsidePath() is empty: the copy is made only when a file
    // cannot be read.
    QCOMPARE(again.setAsidePath(), QString());
}

QTEST_GUILESS_MAIN(TestCollectText)
#include "tst_collecttext.moc"
