/*
 * Tests two FileDialogs helpers. nameFilters turns a filter string of alternating label and
 * pattern fields, split by '|', into chooser entries. Each entry has a text, the 1-based position
 * of its pair, and an every-file flag. withDefaultExtension adds a request's default extension to
 * a chosen name unless the chosen pair matches every file or the name already has an extension.
 * Each _data function lists the cases, and the test of the same name fetches each row and
 * compares. Both tests also check a rule the chooser relies on: the flag agrees with the text, and
 * the extension rule is idempotent.
 */
#include "base/filedialogs.h"

#include <QTest>

class TestFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    void nameFilters_data();
    void nameFilters();
    void withDefaultExtension_data();
    void withDefaultExtension();
};

namespace {
// Four label and pattern pairs, with several patterns in one pair split by ';'. The expected texts
// below show which of these gain lower-case forms.
const QString ProgramFilter = QStringLiteral(
    "HTML 文件|*.HTM;*.HTML|文本文件|*.TXT|图片文件|*.GIF;*.JPG;*.JPEG;*.PNG|所有文件|*.*");
// Two pairs: index 1 is the HTML pair and index 2 the every-file pair, which the extension cases
// choose between.
const QString HtmlOrAll = QStringLiteral("HTML 文件|*.HTM;*.HTML|所有文件|*.*");
} // namespace

// The indexes count pairs as written in the filter, dropped ones included. For example,
// "Broken||Text|*.txt|Odd|;;|All|*.*" has pairs 1 to 4, and only pairs 2 and 4 have usable
// patterns. Index 0 marks the fallback entry.
void TestFileDialogs::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("indexes");

    // Well-formed filters
    QTest::newRow("the program's save filter")
        << ProgramFilter
        << QStringList{"HTML 文件 (*.HTM *.HTML *.htm *.html)", "文本文件 (*.TXT *.txt)",
                       "图片文件 (*.GIF *.JPG *.JPEG *.PNG *.gif *.jpg *.jpeg *.png)",
                       "所有文件 (*)"}
        << QList<int>{1, 2, 3, 4};
    // Case variants follow all the written patterns. "*.txt" gives "*.txt *.TXT", and a mixed-case
    // "*.Jpg" gains both the upper-case and the lower-case form.
    QTest::newRow("lower-case pattern gains upper case")
        << "Text|*.txt" << QStringList{"Text (*.txt *.TXT)"} << QList<int>{1};
    QTest::newRow("mixed case keeps the written form first")
        << "Pictures|*.Jpg" << QStringList{"Pictures (*.Jpg *.JPG *.jpg)"} << QList<int>{1};
    QTest::newRow("pattern without letters is listed once")
        << "Parts|*.001" << QStringList{"Parts (*.001)"} << QList<int>{1};
    QTest::newRow("repeated patterns are listed once")
        << "Web|*.htm;*.HTM;*.htm" << QStringList{"Web (*.htm *.HTM)"} << QList<int>{1};
    QTest::newRow("name pattern without extension")
        << "Notes|README*" << QStringList{"Notes (README* readme*)"} << QList<int>{1};
    // Both "*" and "*.*" come out as the single pattern "*".
    QTest::newRow("bare star means every file")
        << "All|*" << QStringList{"All (*)"} << QList<int>{1};
    // Once any pattern matches every file, the other patterns of that pair are dropped.
    QTest::newRow("every-file pattern absorbs the others")
        << "Any|*.txt;*.*" << QStringList{"Any (*)"} << QList<int>{1};
    // A label that already contains parentheses is kept as it is. Only the last parentheses are
    // read back as patterns.
    QTest::newRow("label holding parentheses is kept")
        << "Text (*.txt)|*.txt" << QStringList{"Text (*.txt) (*.txt *.TXT)"} << QList<int>{1};

    // Blanks
    QTest::newRow("blanks around items are ignored")
        << " Text | *.txt ; *.log |  All  |*.* "
        << QStringList{"Text (*.txt *.log *.TXT *.LOG)", "All (*)"} << QList<int>{1, 2};
    QTest::newRow("blanks inside a label collapse")
        << "My \t  files|*.a" << QStringList{"My files (*.a *.A)"} << QList<int>{1};
    QTest::newRow("blank between patterns separates them")
        << "Two|*.a *.b" << QStringList{"Two (*.a *.b *.A *.B)"} << QList<int>{1};

    // Malformed filters: nothing usable gives the single every-file entry, index 0
    QTest::newRow("empty filter") << "" << QStringList{"*"} << QList<int>{0};
    QTest::newRow("only blanks") << "   " << QStringList{"*"} << QList<int>{0};
    QTest::newRow("only bars") << "|||" << QStringList{"*"} << QList<int>{0};
    QTest::newRow("label alone") << "Text" << QStringList{"*"} << QList<int>{0};
    QTest::newRow("only separators as patterns") << "Odd|; ;" << QStringList{"*"} << QList<int>{0};

    // Malformed pairs are dropped; the others keep their place in the filter
    QTest::newRow("last label without patterns is dropped")
        << "Text|*.txt|All" << QStringList{"Text (*.txt *.TXT)"} << QList<int>{1};
    QTest::newRow("trailing bar")
        << "Text|*.txt|" << QStringList{"Text (*.txt *.TXT)"} << QList<int>{1};
    QTest::newRow("pair without patterns keeps the later index")
        << "Broken||Text|*.txt|Odd|;;|All|*.*"
        << QStringList{"Text (*.txt *.TXT)", "All (*)"} << QList<int>{2, 4};
    // A pair with an empty label shows its patterns alone, with no parentheses around them.
    QTest::newRow("pair without label shows its patterns")
        << "|*.txt|All|*.*" << QStringList{"*.txt *.TXT", "All (*)"} << QList<int>{1, 2};
    // This gives the same text as the fallback, but the index is 1 because the entry comes from a
    // real pair.
    QTest::newRow("every file without label") << "|*.*" << QStringList{"*"} << QList<int>{1};
}

void TestFileDialogs::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, indexes);

    QStringList gotTexts;
    QList<int> gotIndexes;
    for (const FileDialogs::NameFilter &entry : FileDialogs::nameFilters(filter)) {
        gotTexts << entry.text;
        gotIndexes << entry.filterIndex;
        // The chooser reads the patterns back from the last parentheses, or from the whole text.
        const QString patterns = entry.text.endsWith(QLatin1Char(')'))
                                     ? entry.text.section(QLatin1Char('('), -1).chopped(1)
                                     : entry.text;
        QCOMPARE(entry.everyFile, patterns == QLatin1String("*"));
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotIndexes, indexes);
}

// The filterIndex column is the pair the user picked, counted in the same way as the indexes in
// the nameFilters cases.
void TestFileDialogs::withDefaultExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("expected");

    // The chosen pair decides
    QTest::newRow("bare name gets the extension")
        << "/tmp/page" << "htm" << HtmlOrAll << 1 << "/tmp/page.htm";
    QTest::newRow("every-file pair keeps the bare name")
        << "/tmp/page" << "htm" << HtmlOrAll << 2 << "/tmp/page";
    QTest::newRow("bare star pair keeps the bare name")
        << "/tmp/page" << "htm" << "All|*" << 1 << "/tmp/page";
    // The index counts the dropped "Broken" pair, so index 2 still reaches "All|*.*" and the name
    // stays bare.
    QTest::newRow("index after a dropped pair still finds every file")
        << "/tmp/page" << "htm" << "Broken||All|*.*" << 2 << "/tmp/page";
    QTest::newRow("index of a dropped pair adds")
        << "/tmp/page" << "htm" << "Broken||All|*.*" << 1 << "/tmp/page.htm";
    // No pair exists at index 7, so nothing marks it as every-file and the extension is added.
    QTest::newRow("index past the last pair adds")
        << "/tmp/page" << "htm" << HtmlOrAll << 7 << "/tmp/page.htm";
    QTest::newRow("no filter at all adds") << "/tmp/page" << "htm" << "" << 0 << "/tmp/page.htm";

    // What counts as an extension: any dot in the last part, as the chooser itself decides
    QTest::newRow("typed extension is kept")
        << "/tmp/page.txt" << "htm" << HtmlOrAll << 1 << "/tmp/page.txt";
    QTest::newRow("dot in a folder name does not count")
        << "/tmp/v1.2/page" << "htm" << HtmlOrAll << 1 << "/tmp/v1.2/page.htm";
    QTest::newRow("hidden file name is kept")
        << "/tmp/.profile" << "htm" << HtmlOrAll << 1 << "/tmp/.profile";
    QTest::newRow("trailing dot is kept") << "/tmp/page." << "htm" << HtmlOrAll << 1 << "/tmp/page.";
    QTest::newRow("relative name") << "page" << "htm" << HtmlOrAll << 1 << "page.htm";
    // A name ending in a separator has an empty last component and is returned unchanged.
    QTest::newRow("folder path is left alone")
        << "/tmp/dir/" << "htm" << HtmlOrAll << 1 << "/tmp/dir/";
    QTest::newRow("empty name stays empty") << "" << "htm" << HtmlOrAll << 1 << "";

    // The extension as given
    QTest::newRow("no default extension") << "/tmp/page" << "" << HtmlOrAll << 1 << "/tmp/page";
    // The extension is trimmed of blanks and a leading dot before use. If nothing is left, nothing
    // is added.
    QTest::newRow("leading dot is dropped")
        << "/tmp/page" << ".htm" << HtmlOrAll << 1 << "/tmp/page.htm";
    QTest::newRow("blanks around it are dropped")
        << "/tmp/page" << " htm " << HtmlOrAll << 1 << "/tmp/page.htm";
    QTest::newRow("only a dot adds nothing") << "/tmp/page" << "." << HtmlOrAll << 1 << "/tmp/page";
    // An extension containing a path separator is rejected whole, so the name cannot be pointed at
    // another folder.
    QTest::newRow("extension holding a slash is refused")
        << "/tmp/page" << "x/../../etc" << HtmlOrAll << 1 << "/tmp/page";
}

void TestFileDialogs::withDefaultExtension()
{
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(QString, expected);

    // Only the filter and the default extension are set. The other fields of Request keep their
    // defaults.
    FileDialogs::Request request;
    request.filter = filter;
    request.defaultExtension = extension;
    QCOMPARE(FileDialogs::withDefaultExtension(fileName, request, filterIndex), expected);
    // Applying the rule twice changes nothing, since the chooser may already have applied it.
    QCOMPARE(FileDialogs::withDefaultExtension(expected, request, filterIndex), expected);
}

QTEST_GUILESS_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
