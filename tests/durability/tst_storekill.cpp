// Kills a process while it saves one of the program's stores, over and over, and checks after
// each kill that the next start reads, with the program's own reader, either the version saved
// last or the one that was being saved, whole, and that it can take the store's lock at once.

#include "address/addresslists.h"
#include "address/crashjournal.h"
#include "address/lastvisit.h"
#include "address/listwriter.h"
#include "address/typedurlstore.h"
#include "base/registryhelpers.h"
#include "base/settingsstore.h"
#include "companions/collecttext.h"
#include "favorites/favoritesfolder.h"
#include "filter/blacklistfile.h"
#include "platform/settingslock.h"
#include "testenv.h"
#include "tools/softlist.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Where the program keeps its files, below the test folder's root.
const QString SettingsFile = QStringLiteral("config/velaro/velaro.ini");
const QString RegistryFile = QStringLiteral("config/velaro/registry.ini");
const QString HistoryFile = QStringLiteral("app/history.ini");
const QString LastVisitFile = QStringLiteral("app/LastVisitUrl.ini");
const QString JournalFile = QStringLiteral("app/OpenPages.journal");
const QString FilterFile = QStringLiteral("app/BlackList.ini");
const QString CollectFile = QStringLiteral("app/coll.txt");
const QString ToolsFile = QStringLiteral("app/") + SoftList::FileName;
const QString FavoritesFolderPath = QStringLiteral("data/velaro/Favorites");

// Saves version n of a store; false when the save said it failed.
using Saver = std::function<bool(int n)>;

struct Store
{
    QString name;
    // Below the root: the store's file, or one of its files.
    QString file;
    // Written under the settings lock "<file>.lock".
    bool locked;
    // What version n holds, in the form read() gives it back.
    std::function<QStringList(int n)> content;
    // Opens the store below a root folder as the program does, ready to save versions.
    std::function<Saver(const QString &root)> open;
    // Reads the store as the next start does.
    std::function<QStringList(const QString &root)> read;
};

// Padding that makes each save long enough to be killed in the middle of it.
QString filler(int size)
{
    static const QString pattern = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
    QString text;
    text.reserve(size + pattern.size());
    while (text.size() < size)
        text += pattern;
    text.truncate(size);
    return text;
}

// count lines of pattern, its %1 the version and its %2 the line's number.
QStringList numbered(const QString &pattern, int n, int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << pattern.arg(n).arg(i, 4, 10, QLatin1Char('0'));
    return lines;
}

// Settings: many values in one save.

constexpr int SettingCount = 1500;

QString settingKey(int i)
{
    return QStringLiteral("Key%1").arg(i, 4, 10, QLatin1Char('0'));
}

QStringList settingsContent(int n)
{
    return numbered(QStringLiteral("v%1-%2-") + filler(80), n, SettingCount);
}

Saver openSettings(const QString &root)
{
    auto store = std::make_shared<SettingsStore>(root + SettingsFile);
    return [store](int n) {
        const QStringList values = settingsContent(n);
        QList<QPair<QString, QString>> pairs;
        for (int i = 0; i < SettingCount; ++i)
            pairs.append({settingKey(i), values.at(i)});
        store->setTexts(pairs);
        // setTexts reports nothing: a save that did not happen shows in what is read.
        return true;
    };
}

QStringList readSettings(const QString &root)
{
    const SettingsStore store(root + SettingsFile);
    QStringList values;
    for (int i = 0; i < SettingCount; ++i)
        values << store.text(settingKey(i));
    return values;
}

// Typed addresses, saved by the list writer into the registry store.

QStringList typedContent(int n)
{
    return numbered(QStringLiteral("http://typed.example/v%1/%2/") + filler(60), n, 1000);
}

Saver openTyped(const QString &root)
{
    auto writer = std::make_shared<ListWriter>(root + RegistryFile);
    return [writer](int n) {
        writer->writeTyped(typedContent(n));
        writer->flush();
        return true;
    };
}

QStringList readTyped(const QString &root)
{
    Registry registry(root + RegistryFile);
    return TypedUrlStore(registry).load();
}

// Visited addresses: the whole list replaced by the next version's visits, then saved.

QStringList visitedContent(int n)
{
    return numbered(QStringLiteral("http://visited.example/v%1/%2/") + filler(40), n, 3000);
}

struct Lists
{
    Registry registry;
    ListWriter writer;
    AddressLists lists;

    explicit Lists(const QString &root)
        : registry(root + RegistryFile)
        , writer(root + RegistryFile)
        , lists(registry, writer, root + HistoryFile)
    {
        lists.Loadhist(lists.historyPath());
    }
};

Saver openVisited(const QString &root)
{
    auto l = std::make_shared<Lists>(root);
    return [l](int n) {
        const QStringList earlier = l->lists.visited();
        l->lists.removeVisited(earlier);
        const QStringList visits = visitedContent(n);
        for (const QString &address : visits)
            l->lists.recordVisit(address, true, false);
        const QString path = l->lists.historyPath();
        const int before = l->writer.writesOf(path);
        l->lists.Savehist(path);
        return l->writer.writesOf(path) > before;
    };
}

QStringList readVisited(const QString &root)
{
    return Lists(root).lists.visited();
}

// The last visit.

QStringList lastVisitContent(int n)
{
    // Within the most the reader takes.
    return numbered(QStringLiteral("http://last.example/v%1/%2/") + filler(200), n,
                    LastVisitList::MaxAddresses - 1);
}

Saver openLastVisit(const QString &root)
{
    return [path = root + LastVisitFile](int n) {
        return LastVisitList::SaveLastVisit(path, lastVisitContent(n));
    };
}

QStringList readLastVisit(const QString &root)
{
    LastVisitList list;
    list.ReadLastVisit(root + LastVisitFile);
    return list.addresses();
}

// The crash journal, written as the journal writes it: through the list writer.

QStringList journalContent(int n)
{
    return numbered(QStringLiteral("http://open.example/v%1/%2/") + filler(200), n,
                    LastVisitList::MaxAddresses - 1);
}

Saver openJournal(const QString &root)
{
    auto writer = std::make_shared<ListWriter>(root + RegistryFile);
    return [writer, path = root + JournalFile](int n) {
        const int before = writer->writesOf(path);
        writer->writeLines(path, journalContent(n));
        writer->flush();
        return writer->writesOf(path) > before;
    };
}

QStringList readJournal(const QString &root)
{
    ListWriter writer(root + RegistryFile);
    const CrashJournal journal(writer, root + JournalFile, {});
    return journal.readPrevious();
}

// The URL filter list.

QStringList filterContent(int n)
{
    return numbered(QStringLiteral("http://blocked%2.example/v%1/") + filler(40), n, 5000);
}

Saver openFilter(const QString &root)
{
    return [path = root + FilterFile](int n) { return WriteBlackList(path, filterContent(n)); };
}

QStringList readFilter(const QString &root)
{
    const BlackListContent list = ReadBlackList(root + FilterFile);
    return list.truncated ? QStringList{QStringLiteral("(cut short)")} : list.entries;
}

// The collected text.

QStringList collectContent(int n)
{
    return numbered(QStringLiteral("收集的文字 v%1 第%2段 ") + filler(80), n, 2000);
}

Saver openCollect(const QString &root)
{
    auto text = std::make_shared<CollectText>(root + CollectFile);
    text->load();
    return [text](int n) {
        text->setStringT(collectContent(n).join(QLatin1String("\r\n")));
        return text->save();
    };
}

QStringList readCollect(const QString &root)
{
    CollectText text(root + CollectFile);
    text.load();
    return text.StringT().split(QLatin1String("\r\n"));
}

// Favorites: version n adds the shortcut "Page n" and rewrites "Kept" in place, a shortcut to
// an address long enough that its rewrite takes a while.

QString keptAddress()
{
    return QStringLiteral("http://kept.example/") + filler(30000);
}

QString pageTitle(int i)
{
    return QStringLiteral("Page %1").arg(i);
}

QString pageAddress(int i)
{
    return QStringLiteral("http://page.example/%1/").arg(i) + filler(300);
}

QStringList favoritesContent(int n)
{
    QStringList entries{FavoritesFolder::shortcutName(QStringLiteral("Kept")) + QLatin1Char('=')
                        + keptAddress()};
    for (int i = 1; i <= n; ++i)
        entries << FavoritesFolder::shortcutName(pageTitle(i)) + QLatin1Char('=') + pageAddress(i);
    entries.sort();
    return entries;
}

Saver openFavorites(const QString &root)
{
    return [folder = root + FavoritesFolderPath](int n) {
        if (n > 0 && !FavoritesFolder::WriteUrlFile(folder, pageTitle(n), pageAddress(n)).added)
            return false;
        const FavoritesFolder::WriteResult kept =
            FavoritesFolder::WriteUrlFile(folder, QStringLiteral("Kept"), keptAddress());
        return !kept.path.isEmpty() && kept.number == 1;
    };
}

// Every folder and link the folder shows, each link with its address when its file is whole.
QStringList readFavorites(const QString &root)
{
    const QString folder = root + FavoritesFolderPath;
    const FavoritesFolder::Listing listing = FavoritesFolder::list(folder);
    QStringList entries;
    for (const QString &name : listing.folders)
        entries << QStringLiteral("(folder) ") + name;
    for (const QString &name : listing.links) {
        const QString path = folder + QLatin1Char('/') + name;
        const QString address = FavoritesFolder::ReadUrl(path);
        QFile file(path);
        const bool whole = file.open(QIODevice::ReadOnly)
                           && file.readAll() == FavoritesFolder::shortcutContent(address);
        entries << name + QLatin1Char('=') + (whole ? address : QStringLiteral("(damaged)"));
    }
    entries.sort();
    return entries;
}

// The tools list: at most twenty tools, so each has a long path.

QList<SoftList::Tool> tools(int n)
{
    QList<SoftList::Tool> list;
    for (int i = 0; i < SoftList::MaxTools; ++i)
        list << SoftList::Tool{QStringLiteral("Tool v%1 %2").arg(n).arg(i),
                               QStringLiteral("/opt/tools/v%1/%2/").arg(n).arg(i) + filler(4000)};
    return list;
}

QStringList toolLines(const QList<SoftList::Tool> &list)
{
    QStringList lines;
    for (const SoftList::Tool &tool : list)
        lines << SoftList::formatLine(tool);
    return lines;
}

QStringList toolsContent(int n)
{
    return toolLines(tools(n));
}

Saver openTools(const QString &root)
{
    return [path = root + ToolsFile](int n) { return SoftList::write(path, tools(n)); };
}

QStringList readTools(const QString &root)
{
    return toolLines(SoftList::read(root + ToolsFile));
}

const QList<Store> &stores()
{
    static const QList<Store> table = {
        {QStringLiteral("settings"), SettingsFile, true, settingsContent, openSettings,
         readSettings},
        {QStringLiteral("typed addresses"), RegistryFile, true, typedContent, openTyped, readTyped},
        {QStringLiteral("visited addresses"), HistoryFile, false, visitedContent, openVisited,
         readVisited},
        {QStringLiteral("last visit"), LastVisitFile, false, lastVisitContent, openLastVisit,
         readLastVisit},
        {QStringLiteral("crash journal"), JournalFile, false, journalContent, openJournal,
         readJournal},
        {QStringLiteral("URL filter list"), FilterFile, false, filterContent, openFilter,
         readFilter},
        {QStringLiteral("collected text"), CollectFile, false, collectContent, openCollect,
         readCollect},
        {QStringLiteral("Favorites shortcuts"), FavoritesFolderPath + QStringLiteral("/Kept.url"),
         false, favoritesContent, openFavorites, readFavorites},
        {QStringLiteral("tools list"), ToolsFile, false, toolsContent, openTools, readTools},
    };
    return table;
}

const Store *storeNamed(const QString &name)
{
    for (const Store &store : stores()) {
        if (store.name == name)
            return &store;
    }
    return nullptr;
}

// The child: saves version first, first + 1, ... and reports each once its save has returned,
// until it is killed.
int saveLoop(const QString &name, const QString &root, int first)
{
    const Store *store = storeNamed(name);
    if (!store)
        return 2;
    const Saver save = store->open(root);
    for (int n = first;; ++n) {
        if (!save(n))
            return 1;
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

// The last version the child reported whole lines for; 0 when none.
int lastReported(const QByteArray &output)
{
    QList<QByteArray> lines = output.split('\n');
    lines.removeLast(); // empty, or a line the kill cut short
    return lines.isEmpty() ? 0 : lines.last().mid(qstrlen("saved ")).toInt();
}

// What a save leaves where the file system cannot hold an unnamed temporary file: a file named
// after the store's file and six random letters, holding part of a version.
bool leaveTemporary(const QString &file)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString name = file + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(52)]);
    QFile whole(file);
    QFile part(name);
    return whole.open(QIODevice::ReadOnly) && part.open(QIODevice::WriteOnly)
           && part.write(whole.read(whole.size() / 2)) >= 0;
}

// Where two readings first part, briefly.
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
    return QStringLiteral("%1 entries for %2").arg(read.size()).arg(expected.size());
}

} // namespace

class TestStoreKill : public QObject
{
    Q_OBJECT
private slots:
    void killedSaveLeavesOldOrNew_data();
    void killedSaveLeavesOldOrNew();
};

void TestStoreKill::killedSaveLeavesOldOrNew_data()
{
    QTest::addColumn<QString>("name");
    for (const Store &store : stores())
        QTest::newRow(qPrintable(store.name)) << store.name;
}

void TestStoreKill::killedSaveLeavesOldOrNew()
{
    QFETCH(QString, name);
    const Store *store = storeNamed(name);
    QVERIFY(store);
    TestEnv env;
    QVERIFY(env.isValid());
    QVERIFY(store->open(env.root())(0));
    int held = 0;
    {
        const QStringList read = store->read(env.root());
        QVERIFY2(read == store->content(0),
                 qPrintable(firstDifference(read, store->content(0))));
    }

    constexpr int Cycles = 10;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        const int first = held + 1;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--save-loop"), name, env.root(), QString::number(first)});
        QVERIFY(child.waitForStarted());
        // A save or more through, then a kill at some moment of a later one.
        QVERIFY2(child.waitForReadyRead(20000),
                 qPrintable(QStringLiteral("cycle %1: no save finished").arg(cycle)));
        QTest::qWait(QRandomGenerator::global()->bounded(1, 40));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        const int last = lastReported(child.readAllStandardOutput());
        const int old = last > 0 ? last : held;
        const int next = last > 0 ? last + 1 : first;

        // The next start meets whatever the kill left, and a temporary file beside the store.
        QVERIFY(leaveTemporary(env.root() + store->file));
        const QStringList read = store->read(env.root());
        if (read == store->content(old)) {
            held = old;
        } else if (read == store->content(next)) {
            held = next;
        } else {
            QFAIL(qPrintable(QStringLiteral("cycle %1: neither version %2 nor %3 whole: %4")
                                 .arg(cycle)
                                 .arg(old)
                                 .arg(next)
                                 .arg(firstDifference(read, store->content(old)))));
        }
        if (store->locked) {
            // What its first write does before it saves: a lock the killed writer left must not
            // hold it up.
            const QString file = env.root() + store->file;
            clearStaleSettingsLock(file);
            QLockFile lock(file + QStringLiteral(".lock"));
            QVERIFY2(lock.tryLock(0),
                     qPrintable(QStringLiteral("cycle %1: the lock stays taken").arg(cycle)));
        }
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--save-loop") == 0)
        return saveLoop(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                        QByteArray(argv[4]).toInt());
    TestStoreKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storekill.moc"
