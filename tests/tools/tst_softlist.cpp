/*
 * Exercises the SoftList functions under Qt Test: parseLine splits one "name * path" line, read
 * turns a whole file into at most twenty tools, write stores a list that read gives back,
 * isStorable decides which entries write keeps, and nameForPath proposes a display name for a
 * file. Each data-driven slot is paired with a *_data table of the same name, and QFETCH hands it
 * one row at a time. Slots that touch the disk construct their own TestEnv and write their files
 * through it.
 */
#include "testenv.h"
#include "tools/softlist.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using SoftList::Tool;

class TestSoftList : public QObject
{
    Q_OBJECT
private slots:
    void parseLine_data();
    void parseLine();
    void read_data();
    void read();
    void writeRoundTrip();
    void writeRefusesWhatWouldBreakALine();
    void writeIsAtomicOverLeftovers();
    void nameForPath_data();
    void nameForPath();
};

void TestSoftList::parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("isTool");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");

    // The rows show that the line is split at its first star and that both halves are trimmed. For
    // example, "a * b*c" gives name "a" and path "b*c", and outer blanks vanish from both sides.
    QTest::newRow("written form") << "Editor * /usr/bin/editor" << true << "Editor" << "/usr/bin/editor";
    QTest::newRow("no blanks around the star") << "Editor*/usr/bin/editor" << true << "Editor" << "/usr/bin/editor";
    QTest::newRow("outer blanks") << "  Editor  *  /usr/bin/editor  " << true << "Editor" << "/usr/bin/editor";
    // With no star, parseLine returns an empty optional, so this row's name and path columns are
    // never compared.
    QTest::newRow("no star is no tool") << "Editor /usr/bin/editor" << false << "" << "";
    QTest::newRow("second star stays in the path") << "a * b*c" << true << "a" << "b*c";
    // A star at the very start still makes a tool with an empty name, so parseLine itself does not
    // reject empty fields.
    QTest::newRow("empty name") << "* /bin/x" << true << "" << "/bin/x";
    // Shell syntax is kept as text: the star splits "x; rm -rf ~" from "$(id) `ls`" and nothing
    // else is interpreted.
    QTest::newRow("shell characters are text") << "x; rm -rf ~ * $(id) `ls`" << true << "x; rm -rf ~" << "$(id) `ls`";
}

void TestSoftList::parseLine()
{
    QFETCH(QString, line);
    QFETCH(bool, isTool);
    QFETCH(QString, name);
    QFETCH(QString, path);
    // has_value decides whether the remaining comparisons run, so name and path are checked only
    // for rows expected to parse.
    const auto tool = SoftList::parseLine(line);
    QCOMPARE(tool.has_value(), isTool);
    if (tool) {
        QCOMPARE(tool->name, name);
        QCOMPARE(tool->path, path);
    }
}

void TestSoftList::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("names");

    // CR LF, lone LF and lone CR each end an entry, and the last line needs no terminator, as "c *
    // /c" shows.
    QTest::newRow("CR LF") << QByteArray("a * /a\r\nb * /b\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF and CR") << QByteArray("a * /a\nb * /b\rc * /c") << QStringList{"a", "b", "c"};
    // Blank lines and lines without a star are dropped without using up any of the twenty places.
    QTest::newRow("lines without a star do not count")
        << QByteArray("junk\r\n\r\na * /a\r\nmore junk\r\n") << QStringList{"a"};
    QStringList twenty;
    QByteArray many;
    // Builds 25 lines, t1 to t25, and expects only t1 to t20 back, so the cap counts tools kept.
    // With two junk lines in front, the same twenty still come back.
    for (int i = 1; i <= 25; ++i) {
        many += "t" + QByteArray::number(i) + " * /t\r\n";
        if (i <= 20)
            twenty << QStringLiteral("t%1").arg(i);
    }
    QTest::newRow("only the first twenty") << many << twenty;
    QTest::newRow("junk lines before twenty tools")
        << QByteArray("x\r\ny\r\n") + many << twenty;
    // A leading EF BB BF is not part of the first name; the rest of the file is read as UTF-8.
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("记事本 * /n").toUtf8()
        << QStringList{QStringLiteral("记事本")};
    // Only the first three bytes of the file count as a mark. The second U+FEFF and the one that
    // starts line two stay in the names.
    QTest::newRow("U+FEFF beginning a line is text; only the file's first is a mark")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a * /a\r\n\xEF\xBB\xBF" "b * /b\r\n")
        << QStringList{QStringLiteral("\uFEFFa"), QStringLiteral("\uFEFFb")};
    // A GB18030-encoded file is expected to give the same name as the UTF-8 one.
    QTest::newRow("GB18030 from an older installation")
        << QByteArray(QStringEncoder("GB18030").encode(QStringLiteral("记事本 * /n")))
        << QStringList{QStringLiteral("记事本")};
    // The explicit length of 12 keeps the embedded zero byte in the array. The first line has no
    // star and is skipped.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe\x01\r\na * /a", 12) << QStringList{"a"};
    // A 20000-character line with a star is still dropped while the next line is read, so read
    // limits line length instead of stopping at the long line.
    QTest::newRow("an overlong line is skipped")
        << QByteArray(20000, 'x') + " * /x\r\nb * /b\r\n" << QStringList{"b"};
}

void TestSoftList::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, names);
    TestEnv env;
    // The raw bytes go to disk as they are, and only the names read back are compared, in order.
    const QString path = env.writeFile(QStringLiteral("app/softlist.txt"), content);
    QStringList read;
    for (const Tool &tool : SoftList::read(path))
        read << tool.name;
    QCOMPARE(read, names);
}

void TestSoftList::writeRoundTrip()
{
    TestEnv env;
    // The list file does not exist yet, and read returns an empty list for it rather than failing.
    const QString path = env.appPath() + SoftList::FileName;
    QVERIFY(SoftList::read(path).isEmpty());
    // The names and paths hold an ampersand, non-ASCII text, shell syntax, quotes and a star
    // inside a path. All of them come back equal, since a later star stays in the path when the
    // line is parsed.
    const QList<Tool> tools{{QStringLiteral("A & B"), QStringLiteral("/opt/a b/run")},
                            {QStringLiteral("记事本"), QStringLiteral("/usr/bin/notes")},
                            {QStringLiteral("x; $(id)"), QStringLiteral("/tmp/'q\"`*")}};
    QVERIFY(SoftList::write(path, tools));
    QCOMPARE(SoftList::read(path), tools);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // On disk each tool is one "name * path" line in UTF-8 without a byte-order mark, ending in CR
    // LF even after the last tool.
    QVERIFY(bytes.startsWith(QStringLiteral("A & B * /opt/a b/run\r\n记事本").toUtf8()));
    QVERIFY(bytes.endsWith("\r\n"));
}

void TestSoftList::writeRefusesWhatWouldBreakALine()
{
    // isStorable refuses a star, a CR or an LF, the characters that would split or end a line, and
    // accepts shell syntax.
    QVERIFY(!SoftList::isStorable(QStringLiteral("a*b")));
    QVERIFY(!SoftList::isStorable(QStringLiteral("a\nb")));
    QVERIFY(!SoftList::isStorable(QStringLiteral("a\rb")));
    QVERIFY(SoftList::isStorable(QStringLiteral("a; $(b) 'c'")));

    TestEnv env;
    const QString path = env.appPath() + SoftList::FileName;
    // write skips entries it cannot store and still reports success, so only "good" is read back.
    // Written raw, the first name would have produced an extra "x * /y" line.
    QVERIFY(SoftList::write(path, {{QStringLiteral("bad\r\nx * /y"), QStringLiteral("/z")},
                                   {QStringLiteral("a*b"), QStringLiteral("/z")},
                                   {QStringLiteral("good"), QStringLiteral("/g")}}));
    QCOMPARE(SoftList::read(path), (QList<Tool>{{QStringLiteral("good"), QStringLiteral("/g")}}));
}

void TestSoftList::writeIsAtomicOverLeftovers()
{
    TestEnv env;
    const QString path = env.appPath() + SoftList::FileName;
    // Seeds an old list as well; reading back only "new" shows that write replaces the file
    // instead of adding to it.
    env.writeFile(QStringLiteral("app/softlist.txt"), "old * /old\r\n");
    // A companion left by an interrupted save never ends up in the new file.
    env.writeFile(QStringLiteral("app/softlist.txt.bak"), "stale * /stale\r\n");
    QVERIFY(SoftList::write(path, {{QStringLiteral("new"), QStringLiteral("/new")}}));
    QCOMPARE(SoftList::read(path), (QList<Tool>{{QStringLiteral("new"), QStringLiteral("/new")}}));
}

void TestSoftList::nameForPath_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("name");

    // An executable keeps its whole file name, dots included, while other files lose their suffix,
    // so "report.pdf" gives "report".
    QTest::newRow("program keeps its whole name") << "imageedit-2.10" << true << "imageedit-2.10";
    QTest::newRow("launcher loses .desktop") << "editor.desktop" << false << "editor";
    QTest::newRow("document loses its type") << "report.pdf" << false << "report";
    // A .exe without the execute bit is handled like any other document and loses its suffix.
    QTest::newRow("eight letters and .exe") << "abcdefgh.exe" << false << "abcdefgh";
}

void TestSoftList::nameForPath()
{
    QFETCH(QString, file);
    QFETCH(bool, executable);
    QFETCH(QString, name);
    TestEnv env;
    // Every row gets the same script content; the only difference is the owner execute bit, set
    // when the row asks for it.
    const QString path = env.writeFile(QStringLiteral("bin/") + file, "#!/bin/sh\n");
    if (executable)
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    QCOMPARE(SoftList::nameForPath(path), name);
}

QTEST_GUILESS_MAIN(TestSoftList)
#include "tst_softlist.moc"
