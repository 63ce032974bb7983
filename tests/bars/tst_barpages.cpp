/*
 * Tests three parts of BarPages. isComponentFile judges a bar page file by its line count and by a
 * marker on its first and last lines. url and pageAt convert between Page values and velaro-bar
 * addresses. installMissing copies shipped pages into the application's data/html folder. The
 * files are written into temporary folders with the local writeFile helper.
 */
#include "bars/barpages.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// ComponentMarker is a C string; turning it into a QString lets it be joined with the other lines.
const QString Marker = QString::fromLatin1(BarPages::ComponentMarker);

// A page of n lines: the marker first and last unless told otherwise.
QByteArray page(int lines, const QString &first, const QString &last, const char *end)
{
    QStringList all{first};
    for (int i = 2; i < lines; ++i)
        all << QStringLiteral("<p>%1</p>").arg(i);
    all << last;
    return all.join(QLatin1String(end)).toUtf8();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestBarPages : public QObject
{
    Q_OBJECT
private slots:
    void componentTest_data();
    void componentTest();
    void addresses();
    void installKeepsWhatIsThere();
};

void TestBarPages::componentTest_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("component");

    // 101 lines pass and 100 fail, so the check needs more than 100 lines.
    QTest::newRow("101 lines") << page(101, Marker, Marker, "\n") << true;
    QTest::newRow("100 lines") << page(100, Marker, Marker, "\n") << false;
    // A CR LF after the final marker still passes, so a trailing line end does not create an empty
    // last line.
    QTest::newRow("CR LF, final line end") << page(101, Marker, Marker, "\r\n") + "\r\n" << true;
    // A bare CR also counts as a line end.
    QTest::newRow("CR only") << page(101, Marker, Marker, "\r") << true;
    // Spaces and tabs around a marker are ignored when it is compared.
    QTest::newRow("blanks around the markers") << page(101, "  " + Marker, Marker + "\t", "\n")
                                               << true;
    QTest::newRow("last line not the marker") << page(150, Marker, "</html>", "\n") << false;
    QTest::newRow("first line not the marker") << page(150, "<html>", Marker, "\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // 5000 zero bytes contain no marker, so the check fails.
    QTest::newRow("binary") << QByteArray(5000, '\0') << false;
}

void TestBarPages::componentTest()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, component);
    QTemporaryDir dir;
    // The file name is the same in every row; only the content decides the result.
    const QString path = dir.filePath(QStringLiteral("search.htm"));
    QVERIFY(writeFile(path, bytes));
    QCOMPARE(BarPages::isComponentFile(path), component);
}

void TestBarPages::addresses()
{
    using BarPages::Page;
    QCOMPARE(BarPages::url(Page::Search).toString(), QStringLiteral("velaro-bar:/search.htm"));
    QCOMPARE(BarPages::pageAt(BarPages::url(Page::Mail)), Page::Mail);
    // pageAt returns nullopt for a path that climbs with "..", for another scheme, and for a name
    // that is not a bar page.
    QCOMPARE(BarPages::pageAt(QUrl(QStringLiteral("velaro-bar:/../history.ini"))), std::nullopt);
    QCOMPARE(BarPages::pageAt(QUrl(QStringLiteral("file:///search.htm"))), std::nullopt);
    QCOMPARE(BarPages::pageAt(QUrl(QStringLiteral("velaro-bar:/other.htm"))), std::nullopt);
}

void TestBarPages::installKeepsWhatIsThere()
{
    TestEnv env;
    QTemporaryDir shipped;
    QVERIFY(writeFile(shipped.filePath(QStringLiteral("search.htm")), "shipped search"));
    QVERIFY(writeFile(shipped.filePath(QStringLiteral("email.htm")), "shipped mail"));
    const QString app = env.appPath();
    QVERIFY(QDir().mkpath(app + QStringLiteral("data/html")));
    // The search page is already installed before installMissing runs.
    QVERIFY(writeFile(BarPages::path(app, BarPages::Page::Search), "updated search"));

    // installMissing copies only what is absent: the search page already there keeps its content,
    // and the mail page is copied in.
    QVERIFY(BarPages::installMissing(shipped.path(), app));
    QFile search(BarPages::path(app, BarPages::Page::Search));
    QFile mail(BarPages::path(app, BarPages::Page::Mail));
    QVERIFY(search.open(QIODevice::ReadOnly) && mail.open(QIODevice::ReadOnly));
    QCOMPARE(search.readAll(), QByteArray("updated search"));
    QCOMPARE(mail.readAll(), QByteArray("shipped mail"));

    // A source that cannot be read is reported; nothing is written in its place.
    QVERIFY(QFile::remove(mail.fileName()));
    // A source folder that does not exist makes installMissing return false, and the removed mail
    // page is not recreated.
    QVERIFY(!BarPages::installMissing(shipped.filePath(QStringLiteral("missing")), app));
    QVERIFY(!QFile::exists(mail.fileName()));
}

QTEST_GUILESS_MAIN(TestBarPages)
#include "tst_barpages.moc"
