// What stands in a store's place: a named pipe is never waited on, a symbolic link is never
// written through, and a file past a reader's bound is set aside under a new number each time.
#include "address/addresslists.h"
#include "address/crashjournal.h"
#include "address/lastvisit.h"
#include "address/linefile.h"
#include "address/listwriter.h"
#include "base/feature.h"
#include "base/language.h"
#include "base/registryhelpers.h"
#include "base/settingsstore.h"
#include "companions/collecttext.h"
#include "favorites/favoritestransfer.h"
#include "filter/blacklistfile.h"
#include "pages/droprules.h"
#include "shell/lifecycle.h"
#include "tools/softlist.h"
#include "fakeprompter.h"
#include "fakestorelock.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One store: where it lives, what its reader gives (joined to one text) and how it is saved.
struct Store
{
    // The path is joined to env.root(), so each row's store lives in its own test folder, in the
    // place the program uses.
    QString file; // relative to the test's root
    // Gives the store's content as one text, entries joined with commas; an absent or unreadable
    // store gives the text that the empty column of the pipe rows expects.
    std::function<QString(const QString &path)> read;
    // Saves one value as the store's whole content; the result is what the save reports, or, for
    // settings, a check made afterwards.
    std::function<bool(const QString &path, const QString &value)> write;
};

// AddressLists needs a registry and a list writer, so both are opened on a registry.ini in the
// history file's own folder, as the program lays them out.
QString readHistory(const QString &path)
{
    const QString registryFile = QFileInfo(path).absolutePath() + QStringLiteral("/registry.ini");
    Registry registry(registryFile);
    ListWriter writer(registryFile);
    AddressLists lists(registry, writer, path);
    lists.Loadhist(path);
    return lists.visited().join(QLatin1Char(','));
}

// An absent key gives "default", which is why the settings rows expect "default" where other
// stores expect empty text.
QString readSetting(const QString &path)
{
    return SettingsStore(path).text(QStringLiteral("k"), QStringLiteral("default"));
}

// Reads value v of key k under HKEY_CURRENT_USER; the oversized-settings test writes that pair as
// "k\\v=kept" in the file's text.
QString readRegistry(const QString &path)
{
    return Registry(path)
        .ReadRegValue(Registry::HKEY_CURRENT_USER, QStringLiteral("k"), QStringLiteral("v"))
        .value_or(QStringLiteral("default"));
}

// Builds a new map on each call; QMap keeps its keys sorted, so the data rows come in alphabetical
// order, and each test copies one entry by value.
QMap<QString, Store> stores()
{
    QMap<QString, Store> all;
    // History and crash journal are saved as a one-line LineFile, not through their own writers,
    // so a row checks only that their readers take a plain line file back.
    const auto lines = [](const QString &path, const QString &value) {
        return LineFile::write(path, {value});
    };
    all[QStringLiteral("history")] = {QStringLiteral("app/history.ini"), readHistory, lines};
    all[QStringLiteral("last visit")] = {
        QStringLiteral("app/LastVisitUrl.ini"),
        [](const QString &path) {
            LastVisitList list;
            list.ReadLastVisit(path);
            return list.addresses().join(QLatin1Char(','));
        },
        [](const QString &path, const QString &value) {
            return LastVisitList::SaveLastVisit(path, {value});
        }};
    // The crash journal reads through a ListWriter whose registry file sits beside the journal;
    // the empty lambda supplies no current pages.
    all[QStringLiteral("crash journal")] = {
        QStringLiteral("app/OpenPages.journal"),
        [](const QString &path) {
            ListWriter writer(QFileInfo(path).absolutePath() + QStringLiteral("/registry.ini"));
            return CrashJournal(writer, path, [] { return QStringList(); })
                .readPrevious()
                .join(QLatin1Char(','));
        },
        lines};
    // Only the entries are compared; the truncated flag is dropped here, so a cut-short list shows
    // only as missing entries.
    all[QStringLiteral("filter list")] = {
        QStringLiteral("app/BlackList.ini"),
        [](const QString &path) { return ReadBlackList(path).entries.join(QLatin1Char(',')); },
        [](const QString &path, const QString &value) { return WriteBlackList(path, {value}); }};
    all[QStringLiteral("collected text")] = {
        QStringLiteral("app/coll.txt"),
        [](const QString &path) {
            CollectText text(path);
            text.load();
            // A loaded file that holds only the hint counts as empty, so an absent or unread file
            // gives "" and matches the empty column; real text is trimmed.
            return text.StringT() == CollectText::hint() ? QString() : text.StringT().trimmed();
        },
        [](const QString &path, const QString &value) {
            CollectText text(path);
            text.load();
            text.setStringT(value);
            return text.save();
        }};
    all[QStringLiteral("tools list")] = {
        QStringLiteral("app/softlist.txt"),
        [](const QString &path) {
            QStringList names;
            for (const SoftList::Tool &tool : SoftList::read(path))
                names << tool.name;
            return names.join(QLatin1Char(','));
        },
        [](const QString &path, const QString &value) {
            // Each tool gets the path /bin/true, and the reader gives back names only, so the
            // value round-trips as the single tool's name.
            return SoftList::write(path, {SoftList::Tool{value, QStringLiteral("/bin/true")}});
        }};
    all[QStringLiteral("registry")] = {
        QStringLiteral("config/velaro/registry.ini"), readRegistry,
        [](const QString &path, const QString &value) {
            Registry registry(path);
            registry.WriteRegString(Registry::HKEY_CURRENT_USER, QStringLiteral("k"),
                                    QStringLiteral("v"), value);
            // The registry save counts as successful only when sync() reports that the file was
            // written.
            return registry.sync();
        }};
    all[QStringLiteral("settings")] = {
        QStringLiteral("config/velaro/velaro.ini"), readSetting,
        [](const QString &path, const QString &value) {
            SettingsStore settings(path);
            settings.setText(QStringLiteral("k"), value);
            // setText reports nothing, so a save counts as done only when a regular file stands at
            // the path afterwards; a pipe still in place makes it fail.
            return QFileInfo(path).isFile();
        }};
    return all;
}

// Runs the reader with a deadline; a reader stuck on the pipe is let go (a writer opens and
// closes the pipe) so the test ends, and the row fails.
std::optional<QString> readWithin(const Store &store, const QString &path, const QString &pipe)
{
    // The reader runs on its own thread so that a read blocked on the pipe cannot block the test.
    auto result = std::async(std::launch::async, store.read, path);
    // Five seconds is the reader's deadline; a result within it is returned as is.
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return result.get();
    // Opening the pipe for writing without blocking succeeds only while a reader has it open, and
    // the close then gives that reader end of file; with no reader the open fails and nothing is
    // done.
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
    // Waits for the freed reader so the thread is finished before the row reports its failure.
    result.wait();
    return std::nullopt;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A missing file gives a marker instead of empty bytes, so an absent copy is never mistaken
    // for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestStorePlace : public QObject
{
    Q_OBJECT
private slots:
    void pipeIsNeverWaitedOn_data();
    void pipeIsNeverWaitedOn();
    void linkIsNotWrittenThrough_data();
    void linkIsNotWrittenThrough();
    void chosenPipeIsRefusedAtOnce_data();
    void chosenPipeIsRefusedAtOnce();
    void oversizedSettingsAreSetAsideUnderNewNames();
    void damagedCopiesAreNumbered();
    void historyIsNeverSavedPastItsReader();
    void exitStoresTheSettingsInOneSave();
};

void TestStorePlace::pipeIsNeverWaitedOn_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("suffix"); // where the pipe stands: the file or its companion
    QTest::addColumn<QString>("empty");  // what the reader gives for no file
    for (const QString &name : stores().keys()) {
        // Only the settings and registry readers fall back to "default"; every other reader gives
        // empty text when nothing is read.
        const QString empty = name == QLatin1String("settings") || name == QLatin1String("registry")
                                  ? QStringLiteral("default")
                                  : QString();
        // An empty suffix puts the pipe at the store's own path.
        QTest::newRow(qPrintable(name)) << name << QString() << empty;
    }
    // History and the filter list also look at a ".bak" companion, so for these two the pipe also
    // stands in the companion's place.
    QTest::newRow("history companion") << "history" << ".bak" << "";
    QTest::newRow("filter list companion") << "filter list" << ".bak" << "";
}

void TestStorePlace::pipeIsNeverWaitedOn()
{
    QFETCH(QString, store);
    QFETCH(QString, suffix);
    QFETCH(QString, empty);
    const Store s = stores().value(store);
    TestEnv env;
    const QString path = env.root() + s.file;
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // A file beside the store whose bytes must stay "kept", to show the save touched nothing else
    // in the folder.
    const QString keep = env.writeFile(QStringLiteral("app/keep.txt"), "kept");
    const QString pipe = path + suffix;
    // mkfifo returns 0 when the named pipe is made; 0600 limits it to the test's user.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    // The first read meets the pipe; it must come back within the deadline with the empty answer.
    const auto first = readWithin(s, path, pipe);
    QVERIFY2(first, "the reader waited on the pipe");
    QCOMPARE(*first, empty);
    // The store works again, and nothing beside it is touched.
    QVERIFY(s.write(path, QStringLiteral("after")));
    // The pipe path is passed again so a reader that blocks on a remaining companion pipe can
    // still be freed.
    QCOMPARE(*readWithin(s, path, pipe), QStringLiteral("after"));
    QCOMPARE(bytesOf(keep), QByteArray("kept"));
}

void TestStorePlace::linkIsNotWrittenThrough_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<bool>("dangling");
    // Each store runs twice: once with a link to an existing target and once with a link whose
    // target is gone.
    for (const QString &name : stores().keys()) {
        QTest::newRow(qPrintable(name)) << name << false;
        QTest::newRow(qPrintable(name + QStringLiteral(", dangling"))) << name << true;
    }
}

void TestStorePlace::linkIsNotWrittenThrough()
{
    QFETCH(QString, store);
    QFETCH(bool, dangling);
    const Store s = stores().value(store);
    TestEnv env;
    const QString path = env.root() + s.file;
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));

    // The target, outside the folders, holds what the store itself would hold.
    const QString outside = env.root() + QStringLiteral("outside/") + QFileInfo(path).fileName();
    QVERIFY(QDir().mkpath(QFileInfo(outside).absolutePath()));
    // The target is written by the store's own writer, so the link first points at a file in the
    // store's real format.
    QVERIFY(s.write(outside, QStringLiteral("before")));
    // Taken before the dangling case removes the target, and compared at the end to show the
    // target never changed.
    const QByteArray targetBytes = bytesOf(outside);
    if (dangling)
        QVERIFY(QFile::remove(outside));
    // QFile::link makes path a symbolic link to outside; in the dangling case outside no longer
    // exists.
    QVERIFY(QFile::link(outside, path));

    if (!dangling)
        QCOMPARE(s.read(path), QStringLiteral("before")); // read through the link
    QVERIFY(s.write(path, QStringLiteral("after")));

    // After the save the link has been replaced by a regular file at the store's own path.
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(s.read(path), QStringLiteral("after"));
    // A dangling link must not bring its target into being through the save.
    if (dangling)
        QVERIFY(!QFileInfo::exists(outside));
    else
        QCOMPARE(bytesOf(outside), targetBytes);
}

void TestStorePlace::chosenPipeIsRefusedAtOnce_data()
{
    // Files the user hands over: the reader's answer for a pipe, in words.
    QTest::addColumn<std::function<QString(const QString &)>>("read");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bookmark file to import")
        << std::function<QString(const QString &)>([](const QString &path) {
               // The import goes into a temporary folder that is removed when the lambda returns.
               QTemporaryDir favorites;
               return FavoritesTransfer::summaryText(
                   FavoritesTransfer::importFile(path, favorites.path()), Language::English);
           })
        << "The chosen item is not a regular file (a pipe, device or folder) and was not read. "
           "Favorites are unchanged.";
    QTest::newRow("shortcut dropped on the drop zone")
        << std::function<QString(const QString &)>([](const QString &path) {
               // No address is shown as "nothing", so a refused pipe compares as text.
               return DropRules::readShortcutUrl(path).value_or(QStringLiteral("nothing"));
           })
        << "nothing";
}

void TestStorePlace::chosenPipeIsRefusedAtOnce()
{
    QFETCH(std::function<QString(const QString &)>, read);
    QFETCH(QString, expected);
    TestEnv env;
    const QString pipe = env.root() + QStringLiteral("chosen.url");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A store made on the spot, with no file and no writer; the pipe is both the path read and the
    // pipe that frees a stuck reader.
    const auto answer = readWithin(Store{QString(), read, {}}, pipe, pipe);
    QVERIFY2(answer, "the reader waited on the pipe");
    QCOMPARE(*answer, expected);
}

void TestStorePlace::oversizedSettingsAreSetAsideUnderNewNames()
{
    TestEnv env;
    const QString ini = env.settingsFile();
    const QString other = env.writeFile(QStringLiteral("config/velaro/registry.ini"),
                                        "[HKEY_CURRENT_USER]\nk\\v=kept\n");
    // The header plus MaxFileBytes padding bytes puts every round's file past the bound.
    const QByteArray big = "[setting]\nk=big\n" + QByteArray(SettingsStore::MaxFileBytes, '#');
    // The first copy takes ".damaged", and later ones take the next free number.
    const QStringList names = {ini + ".damaged", ini + ".damaged.1", ini + ".damaged.2"};
    for (int round = 0; round < names.size(); ++round) {
        // Each round ends in its own digit, so each copy can be matched to its round.
        const QByteArray content = big + QByteArray::number(round);
        env.writeFile(QStringLiteral("config/velaro/velaro.ini"), content);
        // An oversized file is not read, so k falls back to "default".
        QCOMPARE(readSetting(ini), QStringLiteral("default"));
        QCOMPARE(bytesOf(names.at(round)), content);
    }
    QCOMPARE(bytesOf(names.first()), big + "0"); // an earlier copy is never replaced
    // The registry file in the same folder keeps its value through the three set-asides.
    QCOMPARE(readRegistry(other), QStringLiteral("kept"));

    // At the bound itself the file is read.
    QByteArray fits = "[setting]\nk=fits\n";
    // Worked size: the header is 17 bytes, then MaxFileBytes - 18 padding bytes and a newline make
    // 17 + (MaxFileBytes - 18) + 1 = MaxFileBytes.
    fits += QByteArray(SettingsStore::MaxFileBytes - fits.size() - 1, '#') + "\n";
    QCOMPARE(fits.size(), SettingsStore::MaxFileBytes);
    env.writeFile(QStringLiteral("config/velaro/velaro.ini"), fits);
    QCOMPARE(readSetting(ini), QStringLiteral("fits"));
}

void TestStorePlace::damagedCopiesAreNumbered()
{
    TestEnv env;
    const QString path = env.writeFile(QStringLiteral("app/history.ini"), "first");
    // The second keepCopy finds ".damaged" taken and writes ".damaged.1", leaving the first copy
    // as it was.
    LineFile::keepCopy(path, QStringLiteral(".damaged"));
    env.writeFile(QStringLiteral("app/history.ini"), "second");
    LineFile::keepCopy(path, QStringLiteral(".damaged"));
    QCOMPARE(bytesOf(path + ".damaged"), QByteArray("first"));
    QCOMPARE(bytesOf(path + ".damaged.1"), QByteArray("second"));

    // A registry file that does not parse is copied aside the same way.
    const QString registry = env.writeFile(QStringLiteral("config/velaro/registry.ini"), "[a\n");
    // An earlier copy already holds ".damaged", so the new one must take ".damaged.1".
    env.writeFile(QStringLiteral("config/velaro/registry.ini.damaged"), "earlier");
    // Opening the registry on the damaged file is what sets the copy aside.
    Registry damaged(registry);
    QCOMPARE(bytesOf(registry + ".damaged"), QByteArray("earlier"));
    QCOMPARE(bytesOf(registry + ".damaged.1"), QByteArray("[a\n"));
}

void TestStorePlace::historyIsNeverSavedPastItsReader()
{
    TestEnv env;
    const QString path = env.appPath() + QStringLiteral("history.ini");
    // Both bounds are tight on purpose: 100 bytes for the file and 20 bytes for a line.
    LineFile::Limits limits;
    limits.maxFileBytes = 100;
    limits.maxLineBytes = 20;
    // Newest first: what does not fit is the oldest, at the end.
    const QStringList lines = {QStringLiteral("http://new/"), QString(30, QLatin1Char('x')),
                               QStringLiteral("http://b.example/"), QStringLiteral("http://c/"),
                               QStringLiteral("http://d.example/"), QStringLiteral("http://e/"),
                               QStringLiteral("http://f.example/"), QStringLiteral("http://old/")};
    // The 30-character line is over the 20-byte line bound and is left out; the oldest line is
    // dropped to keep the file within 100 bytes.
    QVERIFY(LineFile::write(path, lines, limits));
    QVERIFY(QFileInfo(path).size() <= limits.maxFileBytes);
    QStringList read;
    // The callback returns true for each line so the read goes on to the end.
    const auto result = LineFile::read(path, limits, [&read](const QString &line) {
        read << line;
        return true;
    });
    QVERIFY(!result.incomplete); // so no copy is kept aside at the next start
    QCOMPARE(read, QStringList({"http://new/", "http://b.example/", "http://c/",
                                "http://d.example/", "http://e/", "http://f.example/"}));
}

namespace {

// The thirteen keys the program's areas store at exit, in their stored forms.
class ExitKeysArea final : public Feature
{
public:
    void saveState(SettingsStore &settings) const override
    {
        // Five flags and the eight numbers below make thirteen keys.
        const std::pair<const char *, bool> flags[] = {{"showtoolbar", true},
                                                       {"showurlbar", false},
                                                       {"showwinbar", true},
                                                       {"showstatusbar", false},
                                                       {"CollPanel", true}};
        // setFlagTF stores the flag as the text "True" or "False", which is what the later read
        // compares.
        for (const auto &[key, on] : flags)
            settings.setFlagTF(QString::fromLatin1(key), on);
        const std::pair<const char *, int> numbers[] = {
            {"spleft", 1234}, {"DropLeft", 5}, {"DropTop", 6},     {"CollTop", 2},
            {"CollLeft", 1},  {"CollWidth", 3}, {"CollHeight", 4}, {"BrowBar", 2}};
        for (const auto &[key, value] : numbers)
            settings.setNumber(QString::fromLatin1(key), value);
    }
};

} // namespace

void TestStorePlace::exitStoresTheSettingsInOneSave()
{
    TestEnv env;
    QList<FakeStoreLock::Call> saves; // the store clears the lock once before each save
    SettingsStore settings(env.settingsFile(), std::make_unique<FakeStoreLock>(&saves));
    // Setting ClsNotTip itself saves once, and the next line clears that save so only the exit's
    // saves are counted.
    settings.setNumber(QStringLiteral("ClsNotTip"), 1); // no exit question
    saves.clear();
    QSignalSpy announced(&settings, &SettingsStore::changed);
    FakePrompter prompter;
    Language language{settings};
    Lifecycle exit{settings, language, prompter};
    ExitKeysArea area;
    exit.setAreas({&area});
    bool announcedEarly = false;
    // The placement step adds two more keys and records whether any change was announced before
    // the exit's one save.
    exit.setStep(Lifecycle::Step::SavePlacement, [&] {
        settings.setNumber(QStringLiteral("nWidth"), 9000);
        settings.setNumber(QStringLiteral("nHeight"), 7000);
        announcedEarly = !announced.isEmpty();
    });
    // By the time the areas are unloaded, exactly one save has been made.
    exit.setStep(Lifecycle::Step::Unload, [&] { QCOMPARE(saves.size(), 1); });

    QVERIFY(exit.exit());
    QCOMPARE(saves.size(), 1);
    QVERIFY(!announcedEarly); // nothing is announced before the file holds it
    // Fifteen announcements: the thirteen area keys plus nWidth and nHeight, each announced after
    // the single save.
    QCOMPARE(announced.count(), 15);
    // A new store reads the file itself, so these values come from disk rather than from the first
    // store's memory.
    SettingsStore again(env.settingsFile());
    QCOMPARE(again.text(QStringLiteral("showtoolbar")), QStringLiteral("True"));
    QCOMPARE(again.text(QStringLiteral("spleft")), QStringLiteral("1234"));
    QCOMPARE(again.text(QStringLiteral("CollHeight")), QStringLiteral("4"));
    QCOMPARE(again.text(QStringLiteral("nHeight")), QStringLiteral("7000"));
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestStorePlace)
#include "tst_storeplace.moc"
