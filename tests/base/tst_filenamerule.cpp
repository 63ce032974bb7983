/*
 * Tests FileNameRule::fromTitle, which turns a page title into one file name ending in the given
 * suffix, and falls back to the given stem when nothing usable remains. The first cases fix the
 * character rules: '/' becomes '_', control and line-separator characters are removed, and leading
 * dots and blanks are stripped. The second test gives titles far longer than MaxNameBytes. It
 * checks that the UTF-8 form of the name fits, is cut only between whole characters, leaves no
 * blank before the suffix, and stays a prefix of the title.
 */
#include "base/filenamerule.h"

#include <QTest>

class TestFileNameRule : public QObject
{
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void longNamesFitOnACharacterBoundary_data();
    void longNamesFitOnACharacterBoundary();
};

void TestFileNameRule::names_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "News" << "News.url";
    QTest::newRow("slash stays in one entry") << "News / Sport" << "News _ Sport.url";
    // Once the dots are stripped nothing is left, so the fallback stem "Link" is used.
    QTest::newRow("parent folder") << ".." << "Link.url";
    // Worked case: the slashes become '_' to give ".._.._etc_passwd". Stripping the leading dots
    // then leaves "_.._etc_passwd".
    QTest::newRow("path escape") << "../../etc/passwd" << "_.._etc_passwd.url";
    QTest::newRow("leading dots and blanks") << "  ..hidden " << "hidden.url";
    // The line separator U+2028 is removed along with tab, newline and bell.
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc\u0007d\u2028") << "abcd.url";
    QTest::newRow("empty") << "" << "Link.url";
    QTest::newRow("only controls") << QStringLiteral("\r\n") << "Link.url";
    // Backslash is not treated as a separator and is kept.
    QTest::newRow("backslash is an ordinary character") << "a\\b" << "a\\b.url";
}

void TestFileNameRule::names()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(FileNameRule::fromTitle(title, QStringLiteral(".url"), QStringLiteral("Link")),
             expected);
}

void TestFileNameRule::longNamesFitOnACharacterBoundary_data()
{
    QTest::addColumn<QString>("title");

    // All of these titles go over the byte limit once encoded: 3 bytes for each Chinese character,
    // 4 for each emoji, 1 for each ASCII letter.
    QTest::newRow("120 Chinese characters") << QString(120, QChar(0x4E2D));
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(100);
    QTest::newRow("ASCII") << QString(400, QLatin1Char('a'));
    QTest::newRow("megabytes") << QString(4 * 1024 * 1024, QChar(0x4E2D));
    // The cut can land on the two blanks. The check below that no blank remains before ".txt"
    // covers this case.
    QTest::newRow("blank at the cut") << QString(250, QLatin1Char('a')) + QStringLiteral("  bbbbbb");
}

void TestFileNameRule::longNamesFitOnACharacterBoundary()
{
    QFETCH(QString, title);
    const QString name = FileNameRule::fromTitle(title, QStringLiteral(".txt"), QStringLiteral("x"));
    QVERIFY(name.endsWith(QLatin1String(".txt")));
    QVERIFY(name.toUtf8().size() <= FileNameRule::MaxNameBytes);
    // The name must come within 8 bytes of the limit, so the cut gives up no more of the title
    // than it has to.
    QVERIFY(name.toUtf8().size() > FileNameRule::MaxNameBytes - 4 - 4);
    // Cut between characters: the bytes decode back to the same text.
    QCOMPARE(QString::fromUtf8(name.toUtf8()), name);
    QVERIFY(!name.contains(QLatin1String(" .txt")));
    // chopped(4) removes ".txt". The remaining stem must start the title unchanged, because these
    // titles contain no characters that get replaced.
    QVERIFY(title.startsWith(name.chopped(4)));
}

QTEST_APPLESS_MAIN(TestFileNameRule)
#include "tst_filenamerule.moc"
