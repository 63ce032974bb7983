// Kills a process while it saves the address lists, over and over, and checks after each kill
// that the next start still reads every address that was saved before.

#include "address/addresslists.h"
#include "address/listwriter.h"
#include "base/registryhelpers.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <cstdio>

namespace {

struct Lists
{
    Registry registry;
    ListWriter writer;
    AddressLists lists;
    Lists(const QString &appPath, const QString &registryFile)
        : registry(registryFile)
        , writer(registryFile)
        , lists(registry, writer, appPath + QStringLiteral("history.ini"))
    {
        lists.Loadhist(lists.historyPath());
    }
};

// The child: records a new visit and a new typed address, saves both lists, reports the round,
// and again, until it is killed.
int saveLoop(const QString &appPath, const QString &registryFile, const QString &tag)
{
    Lists l(appPath, registryFile);
    for (int round = 1;; ++round) {
        const QString id = tag + QLatin1Char('-') + QString::number(round);
        l.lists.recordVisit(QStringLiteral("http://visit/") + id, true);
        l.lists.AddTypedUrl(QStringLiteral("http://typed/") + id, true);
        l.lists.Savehist(l.lists.historyPath());
        std::printf("saved %s\n", qPrintable(id));
        std::fflush(stdout);
    }
}

} // namespace

class TestSaveKill : public QObject
{
    Q_OBJECT
private slots:
    void killedSavesLoseNothingSaved();
};

void TestSaveKill::killedSavesLoseNothingSaved()
{
    TestEnv env;
    const QString registryFile = env.configDir() + QStringLiteral("registry.ini");
    QSet<QString> visits;
    QSet<QString> typed;
    {
        // A profile of some size, so that every save takes a while.
        Lists seed(env.appPath(), registryFile);
        for (int i = 0; i < 3000; ++i) {
            const QString visit = QStringLiteral("http://seed%1.example/page").arg(i);
            seed.lists.recordVisit(visit, true);
            visits << visit;
        }
        for (int i = 0; i < 300; ++i) {
            const QString address = QStringLiteral("http://typed%1.example/").arg(i);
            seed.lists.AddTypedUrl(address, true);
            typed << address;
        }
        seed.lists.Savehist(seed.lists.historyPath());
    }

    for (int run = 0; run < 12; ++run) {
        QProcess child;
        child.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--save-loop"), env.appPath(), registryFile, QString::number(run)});
        QVERIFY(child.waitForStarted());
        // Let it finish a save or two, then kill it at some moment of the next one.
        QVERIFY(child.waitForReadyRead(20000));
        QTest::qWait(QRandomGenerator::global()->bounded(1, 40));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        const QStringList reported = QString::fromLatin1(child.readAllStandardOutput())
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : reported) {
            const QString id = line.section(QLatin1Char(' '), 1);
            visits << QStringLiteral("http://visit/") + id;
            typed << QStringLiteral("http://typed/") + id;
        }

        Lists restarted(env.appPath(), registryFile);
        const QStringList loadedVisits = restarted.lists.visited();
        const QStringList loadedTyped = restarted.lists.typedTexts();
        const QSet<QString> visitSet(loadedVisits.cbegin(), loadedVisits.cend());
        const QSet<QString> typedSet(loadedTyped.cbegin(), loadedTyped.cend());
        for (const QString &visit : std::as_const(visits))
            QVERIFY2(visitSet.contains(visit),
                     qPrintable(QStringLiteral("run %1 lost %2").arg(run).arg(visit)));
        for (const QString &address : std::as_const(typed))
            QVERIFY2(typedSet.contains(address),
                     qPrintable(QStringLiteral("run %1 lost %2").arg(run).arg(address)));
        // What the killed save may have finished is whole too.
        QCOMPARE(loadedVisits.size(), visitSet.size());
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--save-loop") == 0)
        return saveLoop(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                        QString::fromLocal8Bit(argv[4]));
    TestSaveKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savekill.moc"
