/*
 * Checks the rules a download goes through: the file name it is saved under, the numbered path
 * chosen when that name is taken, whether a saved file counts as a program, the transfer speed and
 * the progress text. Each test is table driven, with a _data method listing rows and the matching
 * slot fetching them and comparing against one static function or a TransferMeter. proposedPath
 * gets a callback in place of the file system, while programFiles writes real files into a
 * temporary folder.
 */
#include "downloads/downloadnaming.h"
#include "downloads/downloadtexts.h"
#include "downloads/transfermeter.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using Samples = QList<QPair<qint64, qint64>>; // (msecs, bytes received so far)

class TestDownloadRules : public QObject
{
    Q_OBJECT
private slots:
    void safeFileName_data();
    void safeFileName();
    void longNameKeepsItsExtension();
    void proposedPath_data();
    void proposedPath();
    void programFiles_data();
    void programFiles();
    void meter_data();
    void meter();
    void sizes_data();
    void sizes();
};

void TestDownloadRules::safeFileName_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain name stays") << "report.pdf"
                                      << "report.pdf";
    QTest::newRow("Chinese name stays") << "年度报告.pdf"
                                        << "年度报告.pdf";
    // A name from the network never picks the folder.
    QTest::newRow("relative path climbs out") << "../../.config/autostart/x.desktop"
                                              << "x.desktop";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "passwd";
    // Backslashes count as separators too, so a Windows style path keeps only its file name.
    QTest::newRow("backslash path") << "C:\\Users\\a\\setup.exe"
                                    << "setup.exe";
    // Leading dots are stripped rather than the name refused.
    QTest::newRow("hidden file made visible") << ".bashrc"
                                              << "bashrc";
    // A name left empty after cleaning becomes "download".
    QTest::newRow("dots only") << ".."
                               << "download";
    QTest::newRow("empty") << ""
                           << "download";
    QTest::newRow("trailing slash leaves nothing") << "folder/"
                                                   << "download";
    // Control characters, tab and newline included, are removed rather than replaced.
    QTest::newRow("control characters dropped") << QString("a\x01\tb\nc.txt") << "abc.txt";
    QTest::newRow("blanks trimmed") << "  notes.txt  "
                                    << "notes.txt";
    // Dots and blanks are stripped together from the start, so ". .bashrc" loses all three.
    QTest::newRow("dot and blank before a hidden name") << ". .bashrc"
                                                        << "bashrc";
}

void TestDownloadRules::safeFileName()
{
    QFETCH(QString, suggested);
    QFETCH(QString, expected);
    QCOMPARE(DownloadNaming::safeFileName(suggested), expected);
}

void TestDownloadRules::longNameKeepsItsExtension()
{
    // 300 characters of three UTF-8 bytes each make 900 bytes plus 7, far past the 255 byte limit,
    // so the stem is shortened and the end kept.
    const QString name = DownloadNaming::safeFileName(QString(300, QChar(0x6587)) + ".tar.gz");
    QVERIFY(name.toUtf8().size() <= 255);
    QVERIFY(name.endsWith(".tar.gz"));
    // Rules out a result that keeps little more than the extension.
    QVERIFY(name.size() > 10);
}

void TestDownloadRules::proposedPath_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");

    QTest::newRow("free name") << "report.pdf" << QStringList() << "report.pdf";
    QTest::newRow("taken name numbered")
        << "report.pdf" << QStringList{"report.pdf"} << "report (1).pdf";
    QTest::newRow("next free number")
        << "report.pdf" << QStringList{"report.pdf", "report (1).pdf", "report (2).pdf"}
        << "report (3).pdf";
    // ".tar.gz" counts as one extension, so the number goes before ".tar".
    QTest::newRow("double extension kept together")
        << "src.tar.gz" << QStringList{"src.tar.gz"} << "src (1).tar.gz";
    QTest::newRow("no extension") << "README" << QStringList{"README"} << "README (1)";
    QTest::newRow("unsafe name numbered after cleaning")
        << "../x.txt" << QStringList{"x.txt"} << "x (1).txt";
    // A leading colon names one of the program's own resources to Qt, outside any folder.
    QTest::newRow("name beginning with a colon stays in the folder")
        << ":PK.zip" << QStringList() << ":PK.zip";
    // The expected path is the folder joined with ":PK (1).zip", so the colon name is numbered
    // like any other.
    QTest::newRow("name beginning with a colon numbered in the folder")
        << ":PK.zip" << QStringList{":PK.zip"} << ":PK (1).zip";
    // A name at the longest a file name may be loses letters, never its number.
    QTest::newRow("longest name numbered")
        << QString(83, QChar(0x6587)) + ".txt" << QStringList{QString(83, QChar(0x6587)) + ".txt"}
        << QString(82, QChar(0x6587)) + " (1).txt";
}

void TestDownloadRules::proposedPath()
{
    QFETCH(QString, suggested);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    const QSet<QString> taken(existing.cbegin(), existing.cend());
    const QString folder = QStringLiteral("/home/u/Downloads");
    // The callback answers for the file system: a path exists only when it lies directly in the
    // folder and its name is in the taken set.
    const QString path = DownloadNaming::proposedPath(folder, suggested, [&](const QString &p) {
        return p.startsWith(folder + '/') && taken.contains(p.mid(folder.size() + 1));
    });
    QCOMPARE(path, folder + '/' + expected);
}

void TestDownloadRules::programFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executableBit");
    QTest::addColumn<bool>("program");

    QTest::newRow("text") << "notes.txt" << QByteArray("hello\n") << false << false;
    QTest::newRow("pdf") << "a.pdf" << QByteArray("%PDF-1.4\n") << false << false;
    QTest::newRow("png") << "a.png" << QByteArray("\x89PNG\r\n\x1a\n", 8) << false << false;
    QTest::newRow("launcher") << "app.desktop"
                              << QByteArray("[Desktop Entry]\nType=Application\nExec=sh\n") << false
                              << true;
    // Recognised by its content, with no extension and no executable bit.
    QTest::newRow("shell script by content")
        << "install" << QByteArray("#!/bin/sh\necho hi\n") << false << true;
    // The extension does not hide a program whose content marks it as one.
    QTest::newRow("elf binary renamed") << "movie.dat"
                                        << QByteArray("\x7f"
                                                      "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0",
                                                      18)
                                        << false << true;
    QTest::newRow("windows program") << "setup.exe" << QByteArray("MZ\x90\0", 4) << false << true;
    QTest::newRow("java archive") << "tool.jar" << QByteArray("PK\x03\x04", 4) << false << true;
    // The owner executable bit alone makes a file a program, whatever it holds.
    QTest::newRow("text marked executable")
        << "notes2.txt" << QByteArray("hello\n") << true << true;
}

void TestDownloadRules::programFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, executableBit);
    QFETCH(bool, program);
    QTemporaryDir dir;
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    if (executableBit)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    QCOMPARE(DownloadNaming::isProgramFile(file.fileName()), program);
}

void TestDownloadRules::meter_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("no samples") << Samples{} << qint64(0);
    // A single sample has no interval to measure over.
    QTest::newRow("one sample") << Samples{{0, 5000}} << qint64(0);
    // 2000 bytes over 2000 ms.
    QTest::newRow("steady") << Samples{{0, 0}, {1000, 1000}, {2000, 2000}} << qint64(1000);
    // At 6000 ms the sample at 1000 has fallen out, leaving 4000 bytes over the last 1000 ms;
    // measuring from 1000 would give 800.
    QTest::newRow("old samples fall out")
        << Samples{{0, 0}, {1000, 100000}, {5000, 100000}, {6000, 104000}} << qint64(4000);
    // No bytes arrive between 5000 and 8000, so the speed falls to 0 instead of keeping the
    // earlier rate.
    QTest::newRow("stalled transfer reaches zero")
        << Samples{{0, 0}, {1000, 50000}, {5000, 50000}, {8000, 50000}} << qint64(0);
    // The count falling from 90000 to 10 discards earlier samples; 500 bytes in the next 1000 ms
    // give 500.
    QTest::newRow("restart after going back")
        << Samples{{0, 0}, {1000, 90000}, {2000, 10}, {3000, 510}} << qint64(500);
    // No time passes, so the speed is 0 rather than a division by zero.
    QTest::newRow("same instant") << Samples{{1000, 0}, {1000, 500}} << qint64(0);
}

void TestDownloadRules::meter()
{
    QFETCH(Samples, samples);
    QFETCH(qint64, expected);
    TransferMeter meter;
    for (const auto &[msecs, bytes] : samples)
        meter.add(msecs, bytes);
    QCOMPARE(meter.bytesPerSecond(), expected);
}

void TestDownloadRules::sizes_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("expected");

    // Plain bytes have no decimal, and -1 means no known total.
    QTest::newRow("bytes") << qint64(1023) << qint64(-1) << "1023 B";
    // 1536 / 1024 = 1.5; a total of 0, like -1, adds no " / total" part.
    QTest::newRow("kilobytes") << qint64(1536) << qint64(0) << "1.5 KB";
    // 1048575 bytes is 1023.999 KB, which shows as 1024.0 at one decimal, so the next unit is
    // used.
    QTest::newRow("rounding moves up a unit") << qint64(1024 * 1024 - 1) << qint64(-1) << "1.0 MB";
    QTest::newRow("gigabytes") << qint64(5) * 1024 * 1024 * 1024 << qint64(-1) << "5.0 GB";
    QTest::newRow("with total") << qint64(512 * 1024) << qint64(10 * 1024 * 1024)
                                << "512.0 KB / 10.0 MB";
    // Nothing received still shows as "0 B" before the total.
    QTest::newRow("nothing yet") << qint64(0) << qint64(2048) << "0 B / 2.0 KB";
}

void TestDownloadRules::sizes()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(QString, expected);
    QCOMPARE(DownloadTexts::progress(received, total), expected);
}

QTEST_GUILESS_MAIN(TestDownloadRules)
#include "tst_downloadrules.moc"
