/*
 * Helps durability tests that kill a program in the middle of a save. The test binary runs itself
 * again as a writer: runWriter takes over only when the command line carries the save-loop option,
 * then saves numbered versions to the named store without end, printing each one. saveAndKill
 * starts that writer, kills it at a random moment after its first report, and returns the last
 * version it reported or an error text. The other helpers leave a half-written leftover beside a
 * file, describe where two lists differ and build test content.
 */
#include "killharness.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <cstdio>

namespace KillHarness {
namespace {

const char WriterOption[] = "--save-loop";

// The last version the writer reported whole lines for; 0 when none.
int lastReported(const QByteArray &output)
{
    QList<QByteArray> lines = output.split('\n');
    // Each whole line ends in a newline, so the last piece is empty or a partial line; "saved
    // 3\nsaved 4\nsav" gives 4.
    lines.removeLast(); // empty, or a line the kill cut short
    // The number follows the "saved " prefix, and output with no whole line gives 0.
    return lines.isEmpty() ? 0 : lines.last().mid(qstrlen("saved ")).toInt();
}

} // namespace

std::optional<int> runWriter(int argc, char **argv, const QList<Store> &stores)
{
    // Any other command line returns nullopt, so the caller goes on as a normal test run.
    if (argc != 5 || qstrcmp(argv[1], WriterOption) != 0)
        return std::nullopt;
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString root = QString::fromLocal8Bit(argv[3]);
    const int first = QByteArray(argv[4]).toInt();
    for (const Store &store : stores) {
        if (store.name != name)
            continue;
        const Saver save = store.open(root);
        for (int n = first;; ++n) {
            // A failing save ends the writer with 1; otherwise it runs until killed.
            if (!save(n))
                return 1;
            std::printf("saved %d\n", n);
            // Flushing each line lets the parent's waitForReadyRead see it at once, so reports are
            // not lost in a buffer when the kill comes.
            std::fflush(stdout);
        }
    }
    // 2 means no store has the given name.
    return 2;
}

Kill saveAndKill(const QString &name, const QString &root, int first)
{
    QProcess writer;
    // The writer's error output goes straight to the test's own.
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(WriterOption), name, root, QString::number(first)});
    if (!writer.waitForStarted())
        return {0, QStringLiteral("the writer did not start: ") + writer.errorString()};
    // A save or more through, then a kill at some moment of a later one.
    if (!writer.waitForReadyRead(20000)) {
        writer.kill();
        writer.waitForFinished(10000);
        return {0, QStringLiteral("no save finished (the writer %1)")
                       .arg(writer.state() == QProcess::NotRunning
                                ? QStringLiteral("ended with %1").arg(writer.exitCode())
                                : QStringLiteral("is still saving"))};
    }
    // Between 1 and 39 ms, so the kill lands at varied points of a later save.
    QTest::qWait(QRandomGenerator::global()->bounded(1, 40));
    writer.kill();
    if (!writer.waitForFinished(10000))
        return {0, QStringLiteral("the writer did not end when killed")};
    // Only a crash exit shows the kill ended the writer; any other end means it stopped by itself.
    if (writer.exitStatus() != QProcess::CrashExit)
        return {0, QStringLiteral("the writer ended with %1 before the kill").arg(writer.exitCode())};
    return {lastReported(writer.readAllStandardOutput()), {}};
}

bool leaveTemporary(const QString &file)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString name = file + QLatin1Char('.');
    // bounded(52) picks one of the 52 letters.
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(52)]);
    // A store the kill left without its file gets a leftover all the same.
    QFile whole(file);
    // Half the file's bytes, so the leftover looks like a save cut short.
    const QByteArray content = whole.open(QIODevice::ReadOnly) ? whole.read(whole.size() / 2)
                                                               : QByteArray("part of a save");
    QFile part(name);
    // True only when every byte was written.
    return part.open(QIODevice::WriteOnly) && part.write(content) == content.size();
}

QString firstDifference(const QStringList &read, const QStringList &expected)
{
    const qsizetype common = qMin(read.size(), expected.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (read.at(i) != expected.at(i)) {
            return QStringLiteral("entry %1 is \"%2\" for \"%3\"")
                .arg(i)
                .arg(read.at(i).left(80), expected.at(i).left(80));
        }
    }
    // With no differing entry among the shared ones, the counts are reported; equal lists also end
    // here.
    return QStringLiteral("%1 entries for %2").arg(read.size()).arg(expected.size());
}

QString filler(int size)
{
    static const QString pattern = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
    QString text;
    // The extra room covers the last append overshooting size before the truncation.
    text.reserve(size + pattern.size());
    while (text.size() < size)
        text += pattern;
    text.truncate(size);
    return text;
}

QStringList numbered(const QString &pattern, int n, int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << pattern.arg(n).arg(i, 4, 10, QLatin1Char('0'));
    return lines;
}

} // namespace KillHarness
