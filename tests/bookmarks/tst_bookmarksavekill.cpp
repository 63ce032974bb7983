// Kills a process while it rewrites a class file, over and over, and checks after each kill that
// the file still holds every entry that was saved before, whole.

#include "bookmarks/bookmarkstore.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <cstdio>

namespace {

QString addressOf(const QString &id)
{
    return QStringLiteral("http://saved.example/") + id;
}

// The child: adds an entry, then rewrites the whole file with it, reports it, and again, until
// it is killed.
int saveLoop(const QString &path, const QString &tag)
{
    const BookmarkStore store(QFileInfo(path).absolutePath());
    for (int round = 1;; ++round) {
        const QString id = tag + QLatin1Char('-') + QString::number(round);
        if (!store.AppendWeb(path, id, addressOf(id)).ok())
            return 1;
        QList<BookmarkStore::Entry> entries = BookmarkStore::ReadWeb(path).entries;
        if (!store.SaveWeb(path, entries).ok())
            return 1;
        std::printf("saved %s\n", qPrintable(id));
        std::fflush(stdout);
    }
}

} // namespace

class TestBookmarkSaveKill : public QObject
{
    Q_OBJECT
private slots:
    void killedSavesLoseNothingSaved();
};

void TestBookmarkSaveKill::killedSavesLoseNothingSaved()
{
    TestEnv env;
    const QString folder = env.appPath() + QStringLiteral("data/web/News");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Daily.txt");
    QSet<QString> saved;
    {
        // A file of some size, so that every save takes a while.
        QList<BookmarkStore::Entry> entries;
        for (int i = 0; i < 5000; ++i) {
            const QString id = QStringLiteral("seed-%1").arg(i);
            entries << BookmarkStore::Entry{id, addressOf(id)};
            saved << id;
        }
        QVERIFY(BookmarkStore(folder).SaveWeb(path, entries).ok());
    }

    for (int run = 0; run < 12; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--save-loop"), path, QString::number(run)});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(20000));
        QTest::qWait(QRandomGenerator::global()->bounded(1, 40));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        const QStringList reported = QString::fromLatin1(child.readAllStandardOutput())
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : reported)
            saved << line.section(QLatin1Char(' '), 1);

        const BookmarkStore::SubClass sub = BookmarkStore::ReadWeb(path);
        QVERIFY2(sub.complete, qPrintable(QStringLiteral("run %1 left a damaged file").arg(run)));
        QSet<QString> names;
        for (const BookmarkStore::Entry &entry : sub.entries) {
            QCOMPARE(entry.address, addressOf(entry.name));
            names << entry.name;
        }
        QCOMPARE(names.size(), sub.entries.size());
        for (const QString &id : std::as_const(saved))
            QVERIFY2(names.contains(id),
                     qPrintable(QStringLiteral("run %1 lost %2").arg(run).arg(id)));
        // Only the class file is a class: a temporary file left by the kill is not.
        QCOMPARE(BookmarkStore(env.appPath() + QStringLiteral("data/web")).load(false)
                     .first().subClasses.size(),
                 1);
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--save-loop") == 0)
        return saveLoop(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestBookmarkSaveKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bookmarksavekill.moc"
