/*
 * Checks existingPathAnyCase, which looks in one folder for an entry whose name matches the asked
 * name regardless of case, and returns the folder joined with the name found. Each row creates
 * empty files in a temporary folder, then checks the result with and without a closing slash on
 * the folder, and once with a folder that does not exist.
 */
#include "platform/filenames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFileNames : public QObject
{
    Q_OBJECT
private slots:
    void existingPathAnyCase_data();
    void existingPathAnyCase();
};

void TestFileNames::existingPathAnyCase_data()
{
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // the name part of the result

    // Spelled as asked
    QTest::newRow("exact name") << QStringList{"history.ini"} << "history.ini" << "history.ini";
    // An entry spelled exactly as asked is taken even when variants in other case exist beside it.
    QTest::newRow("exact name wins over a variant")
        << QStringList{"History.ini", "history.ini", "HISTORY.INI"} << "history.ini"
        << "history.ini";

    // Carried over under another case
    QTest::newRow("capital first letter")
        << QStringList{"History.ini"} << "history.ini" << "History.ini";
    QTest::newRow("lower case for mixed case")
        << QStringList{"blacklist.ini"} << "BlackList.ini" << "blacklist.ini";
    QTest::newRow("upper-case extension")
        << QStringList{"LastVisitUrl.INI"} << "LastVisitUrl.ini" << "LastVisitUrl.INI";
    QTest::newRow("beside other files")
        << QStringList{"history.ini.bak", "Coll.txt", "coll.txt.damaged"} << "coll.txt"
        << "Coll.txt";
    // Case folding reaches beyond ASCII, so Ü matches ü.
    QTest::newRow("letters beyond ASCII")
        << QStringList{"ÜBERSICHT.txt"} << "übersicht.txt" << "ÜBERSICHT.txt";
    // With several variants and no exact one, the first in code-point order wins. 'B' sorts before
    // 'b' and 'L' before 'l', so BLACKLIST.ini comes first.
    QTest::newRow("several variants: first in code-point order")
        << QStringList{"blacklist.ini", "Blacklist.ini", "BLACKLIST.ini"} << "BlackList.ini"
        << "BLACKLIST.ini";

    // Nothing to find
    QTest::newRow("empty folder") << QStringList{} << "history.ini" << "history.ini";
    // Only whole names match, so names that start with, end with or contain the asked one are
    // ignored.
    QTest::newRow("only longer names")
        << QStringList{"history.ini.bak", "history.ini.damaged", "xhistory.ini"} << "history.ini"
        << "history.ini";
    // A name containing a slash is joined unchanged, even though an entry Data exists in the
    // folder.
    QTest::newRow("a path is not searched")
        << QStringList{"Data"} << "data/web.ini" << "data/web.ini";
}

void TestFileNames::existingPathAnyCase()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &entry : onDisk) {
        QFile file(dir.filePath(entry));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString folder = dir.path();
    // The folder is accepted with and without its closing slash.
    QCOMPARE(::existingPathAnyCase(folder + QLatin1Char('/'), name), folder + '/' + expected);
    QCOMPARE(::existingPathAnyCase(folder, name), folder + '/' + expected);
    // For a folder that does not exist, the result is the folder, a slash and the name, unchanged.
    QCOMPARE(::existingPathAnyCase(folder + "/absent", name), folder + "/absent/" + name);
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
