// Kills a process while it saves one of the program's stores, over and over, and checks after
// each kill that the next start reads, with the program's own reader, either the version saved
// last or the one that was being saved, whole, and that it can take the store's lock at once.
// Every file the program writes is a row of the one table below.

#include "address/addresslists.h"
#include "address/crashjournal.h"
#include "address/lastvisit.h"
#include "address/listwriter.h"
#include "address/typedurlstore.h"
#include "base/registryhelpers.h"
#include "bars/barpages.h"
#include "base/settingsstore.h"
#include "bookmarks/bookmarkstore.h"
#include "companions/collecttext.h"
#include "favorites/favoritesfolder.h"
#include "filter/blacklistfile.h"
#include "killharness.h"
#include "platform/settingslock.h"
#include "services/defaultbrowser.h"
#include "services/mimeappslist.h"
#include "testenv.h"
#include "tools/softlist.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using KillHarness::filler;
using KillHarness::numbered;
using KillHarness::Saver;
using KillHarness::Store;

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
const QString BookmarkRoot = QStringLiteral("app/data/web");
const QString BookmarkClassFile = BookmarkRoot + QStringLiteral("/News/Daily.txt");
const QString ShippedBarPages = QStringLiteral("shipped/bars");
const QString DesktopEntryFile = QStringLiteral("data/applications/velaro.desktop");
const QString MimeAppsFile = QStringLiteral("config/mimeapps.list");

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
    auto store = std::make_shared<SettingsStore>(root + SettingsFile,
                                                 std::make_unique<SettingsLock>());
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
        : registry(root + RegistryFile, nullptr, std::make_unique<SettingsLock>())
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

// The address lists as every page load and the exit save them: a visit and a typed address
// added, then both lists written, each to its own file. Version n holds the profile's earlier
// addresses and those of rounds 1 to n; each list is a row of its own.

constexpr int EarlierVisits = 3000;
constexpr int EarlierTyped = 300;

QStringList earlierVisits()
{
    return numbered(QStringLiteral("http://earlier%2.example/v%1/") + filler(40), 0, EarlierVisits);
}

QStringList earlierTyped()
{
    return numbered(QStringLiteral("http://typed%2.example/v%1/"), 0, EarlierTyped);
}

QString roundVisit(int n)
{
    return QStringLiteral("http://visit.example/%1/").arg(n) + filler(40);
}

QString roundTyped(int n)
{
    return QStringLiteral("http://typed.example/%1/").arg(n);
}

// Both lists in the order of their text: the order the lists keep is not what a kill can harm.
QStringList withRounds(QStringList lines, int n, QString (*round)(int))
{
    for (int i = 1; i <= n; ++i)
        lines << round(i);
    lines.sort();
    return lines;
}

QStringList listsVisitedContent(int n)
{
    return withRounds(earlierVisits(), n, roundVisit);
}

QStringList listsTypedContent(int n)
{
    return withRounds(earlierTyped(), n, roundTyped);
}

Saver openLists(const QString &root)
{
    auto l = std::make_shared<Lists>(root);
    return [l](int n) {
        if (n == 0) {
            for (const QString &visit : earlierVisits())
                l->lists.recordVisit(visit, true);
            for (const QString &typed : earlierTyped())
                l->lists.AddTypedUrl(typed, true);
        } else {
            l->lists.recordVisit(roundVisit(n), true);
            l->lists.AddTypedUrl(roundTyped(n), true);
        }
        l->lists.Savehist(l->lists.historyPath());
        return true;
    };
}

QStringList readListsVisited(const QString &root)
{
    QStringList visited = Lists(root).lists.visited();
    visited.sort();
    return visited;
}

QStringList readListsTyped(const QString &root)
{
    QStringList typed = Lists(root).lists.typedTexts();
    typed.sort();
    return typed;
}

// A bookmark class file: version n holds the class's earlier entries and those of rounds 1 to n,
// each added to the file and then the whole file written again, as adding an entry and then
// editing one in the bookmark bar do.

constexpr int EarlierBookmarks = 5000;

BookmarkStore::Entry bookmark(const QString &id)
{
    return {id, QStringLiteral("http://saved.example/") + id};
}

QList<BookmarkStore::Entry> bookmarks(int n)
{
    QList<BookmarkStore::Entry> entries;
    for (int i = 0; i < EarlierBookmarks; ++i)
        entries << bookmark(QStringLiteral("earlier-%1").arg(i));
    for (int i = 1; i <= n; ++i)
        entries << bookmark(QStringLiteral("round-%1").arg(i));
    return entries;
}

QStringList bookmarkLines(const QString &subClass, const QList<BookmarkStore::Entry> &entries)
{
    QStringList lines{subClass};
    for (const BookmarkStore::Entry &entry : entries)
        lines << entry.name + QStringLiteral(" * ") + entry.address;
    return lines;
}

QStringList bookmarkContent(int n)
{
    return bookmarkLines(QStringLiteral("News/Daily"), bookmarks(n));
}

Saver openBookmarks(const QString &root)
{
    return [root](int n) {
        const QString path = root + BookmarkClassFile;
        const BookmarkStore store(root + BookmarkRoot);
        if (n == 0)
            return QDir().mkpath(QFileInfo(path).absolutePath()) && store.SaveWeb(path, bookmarks(0)).ok();
        const BookmarkStore::Entry added = bookmark(QStringLiteral("round-%1").arg(n));
        if (!store.AppendWeb(path, added.name, added.address).ok())
            return false;
        return store.SaveWeb(path, BookmarkStore::ReadWeb(path).entries).ok();
    };
}

// The whole store as the bookmark bar loads it: every sub-class there is, with its entries; one
// not read whole is marked.
QStringList readBookmarks(const QString &root)
{
    QStringList lines;
    for (const BookmarkStore::MainClass &main : BookmarkStore(root + BookmarkRoot).load()) {
        for (const BookmarkStore::SubClass &sub : main.subClasses) {
            lines << bookmarkLines(main.name + QLatin1Char('/') + sub.name
                                       + (sub.complete ? QString() : QStringLiteral(" (not whole)")),
                                   sub.entries);
        }
    }
    return lines;
}

// The search and mail bars' pages: the program copies its own into data/html when they are
// missing there and keeps a page that is there, so a page the kill cut short would stay for
// good. Each save takes the installed pages away, as a first start finds none, and installs
// them; the next start installs what is missing and shows what is there.

constexpr int BarPageLines = 3000;

QStringList shippedPage(BarPages::Page page)
{
    const QString marker = QString::fromLatin1(BarPages::ComponentMarker);
    QStringList lines{marker};
    for (int i = 0; i < BarPageLines; ++i)
        lines << QStringLiteral("<p>%1 %2 ").arg(BarPages::fileName(page)).arg(i) + filler(60);
    lines << marker;
    return lines;
}

QStringList barPagesContent(int)
{
    QStringList lines;
    for (const BarPages::Page page : {BarPages::Page::Search, BarPages::Page::Mail})
        lines << BarPages::fileName(page) + QStringLiteral(": a component") << shippedPage(page);
    return lines;
}

Saver openBarPages(const QString &root)
{
    return [root](int n) {
        const QString shipped = root + ShippedBarPages;
        const QString appPath = root + QStringLiteral("app/");
        for (const BarPages::Page page : {BarPages::Page::Search, BarPages::Page::Mail}) {
            if (n == 0) {
                QDir().mkpath(shipped);
                QFile file(shipped + QLatin1Char('/') + BarPages::fileName(page));
                const QByteArray bytes = shippedPage(page).join(QLatin1String("\r\n")).toUtf8();
                if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                    return false;
            } else if (!QFile::remove(BarPages::path(appPath, page))
                       && QFileInfo::exists(BarPages::path(appPath, page))) {
                return false;
            }
        }
        return BarPages::installMissing(shipped, appPath);
    };
}

QStringList readBarPages(const QString &root)
{
    const QString appPath = root + QStringLiteral("app/");
    BarPages::installMissing(root + ShippedBarPages, appPath);
    QStringList lines;
    for (const BarPages::Page page : {BarPages::Page::Search, BarPages::Page::Mail}) {
        const QString path = BarPages::path(appPath, page);
        QFile file(path);
        lines << BarPages::fileName(page)
                     + (BarPages::isComponentFile(path) ? QStringLiteral(": a component")
                                                        : QStringLiteral(": no component"));
        if (file.open(QIODevice::ReadOnly))
            lines << QString::fromUtf8(file.readAll()).split(QLatin1String("\r\n"));
    }
    return lines;
}

// Default-browser registration writes two of the desktop's files: the program's desktop entry,
// with the program's path in it (version n: the program moved to its n-th place), and its lines
// in the user's mimeapps.list, among the user's own (version n: registered when n is odd, the
// registration taken back when it is even).

DefaultBrowser::Locations desktopAt(const QString &root)
{
    DefaultBrowser::Locations locations;
    locations.configHome = root + QStringLiteral("config");
    locations.dataHome = root + QStringLiteral("data");
    return locations;
}

QString programPath(int n)
{
    return QStringLiteral("/opt/velaro %1/").arg(n) + filler(6000) + QStringLiteral("/velaro");
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

QStringList desktopEntryContent(int n)
{
    return QString::fromUtf8(DefaultBrowser::desktopEntry(programPath(n)).value_or("(none)"))
        .split(QLatin1Char('\n'));
}

Saver openDesktopEntry(const QString &root)
{
    return [root](int n) { return DefaultBrowser(desktopAt(root), programPath(n)).SetDefaultBrowser(true); };
}

QStringList readDesktopEntry(const QString &root)
{
    return fileLines(root + DesktopEntryFile);
}

// The user's own defaults, for many kinds of files, and another browser for web pages.
QByteArray usersDefaults()
{
    QByteArray list = "[Default Applications]\n";
    for (int i = 0; i < 2000; ++i)
        list += "application/x-kind-" + QByteArray::number(i) + "=viewer-" + QByteArray::number(i)
                + ".desktop;\n";
    list += "text/html=other-browser.desktop;\nx-scheme-handler/http=other-browser.desktop;\n"
            "x-scheme-handler/https=other-browser.desktop;\n\n[Added Associations]\n"
            "text/plain=editor.desktop;\n";
    return list;
}

QStringList mimeAppsContent(int n)
{
    QByteArray content = usersDefaults();
    if (n > 0) {
        for (const QByteArray &type : DefaultBrowser::mimeTypes())
            content = MimeAppsList::setDefault(content, type, DefaultBrowser::desktopId());
    }
    if (n > 0 && n % 2 == 0) {
        for (const QByteArray &type : DefaultBrowser::mimeTypes())
            content = MimeAppsList::removeDefault(content, type, DefaultBrowser::desktopId());
    }
    return QString::fromUtf8(content).split(QLatin1Char('\n'));
}

Saver openMimeApps(const QString &root)
{
    return [root](int n) {
        if (n == 0) {
            // The desktop's own file, as the user's other programs left it.
            QDir().mkpath(root + QStringLiteral("config"));
            QFile file(root + MimeAppsFile);
            const QByteArray bytes = usersDefaults();
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return false;
        }
        return DefaultBrowser(desktopAt(root), QStringLiteral("/usr/bin/velaro"))
            .SetDefaultBrowser(n % 2 == 1);
    };
}

QStringList readMimeApps(const QString &root)
{
    return fileLines(root + MimeAppsFile);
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
        {QStringLiteral("visited addresses saved with typed ones"), HistoryFile, false,
         listsVisitedContent, openLists, readListsVisited},
        {QStringLiteral("typed addresses saved with visited ones"), RegistryFile, true,
         listsTypedContent, openLists, readListsTyped},
        {QStringLiteral("bookmark class file"), BookmarkClassFile, false, bookmarkContent,
         openBookmarks, readBookmarks},
        {QStringLiteral("bar pages"), QStringLiteral("app/data/html/search.htm"), false,
         barPagesContent, openBarPages, readBarPages},
        {QStringLiteral("desktop entry"), DesktopEntryFile, false, desktopEntryContent,
         openDesktopEntry, readDesktopEntry},
        {QStringLiteral("desktop defaults"), MimeAppsFile, false, mimeAppsContent, openMimeApps,
         readMimeApps},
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
                 qPrintable(KillHarness::firstDifference(read, store->content(0))));
    }

    constexpr int Cycles = 10;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        const int first = held + 1;
        const KillHarness::Kill kill = KillHarness::saveAndKill(name, env.root(), first);
        QVERIFY2(kill.failure.isEmpty(),
                 qPrintable(QStringLiteral("cycle %1: %2").arg(cycle).arg(kill.failure)));
        const int last = kill.lastSaved;
        const int old = last > 0 ? last : held;
        const int next = last > 0 ? last + 1 : first;

        // The next start meets whatever the kill left, and a temporary file beside the store.
        QVERIFY(KillHarness::leaveTemporary(env.root() + store->file));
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
                                 .arg(KillHarness::firstDifference(read, store->content(old)))));
        }
        if (store->locked) {
            // The next start's first save, through the store as the program opens it: a lock the
            // killed writer left (even one it had not yet written its process into, which the
            // toolkit itself would wait 30 s for) does not hold it up, and the lock is free after.
            const QString lockFile = env.root() + store->file + QStringLiteral(".lock");
            if (!QFileInfo::exists(lockFile)) {
                // The writer died before it wrote its process into the lock: an empty lock.
                QFile empty(lockFile);
                QVERIFY(empty.open(QIODevice::WriteOnly));
                QVERIFY(empty.setFileTime(QDateTime::currentDateTime().addSecs(-1),
                                          QFileDevice::FileModificationTime));
            }
            QElapsedTimer saving;
            saving.start();
            QVERIFY2(store->open(env.root())(held + 1),
                     qPrintable(QStringLiteral("cycle %1: the save after the kill failed").arg(cycle)));
            QVERIFY2(saving.elapsed() < 10000,
                     qPrintable(QStringLiteral("cycle %1: the save waited %2 ms for the lock")
                                    .arg(cycle)
                                    .arg(saving.elapsed())));
            held += 1;
            QCOMPARE(store->read(env.root()), store->content(held));
            QLockFile lock(lockFile);
            QVERIFY2(lock.tryLock(0),
                     qPrintable(QStringLiteral("cycle %1: the lock stays taken").arg(cycle)));
        }
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (const std::optional<int> writer = KillHarness::runWriter(argc, argv, stores()))
        return *writer;
    TestStoreKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storekill.moc"
