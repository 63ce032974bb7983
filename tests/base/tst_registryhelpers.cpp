/*
 * Tests Registry, which keeps registry-style values, addressed by root, backslash-separated key
 * and value name, in a file. Each case gets a fresh configuration folder from TestEnv. Values
 * written by one Registry are synced and read back by a second one on the same file. Malformed key
 * paths are refused for every operation, and values are listed by index in the store's own order.
 * An unreadable store is reported through the prompter, a damaged or oversized file is moved aside
 * while the store keeps working, and the lock hook runs once before each save.
 */
#include "base/registryhelpers.h"
#include "fakeprompter.h"
#include "fakestorelock.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
const QString TypedKey = QStringLiteral("Software\\Microsoft\\Internet Explorer\\TypedURLs");
// The exact message the prompter must receive when the store file cannot be read.
const QString UnexpectedError = QStringLiteral("读取系统注册表时发生意外错误!");
} // namespace

class TestRegistryHelpers : public QObject
{
    Q_OBJECT
private slots:
    void valuesRoundTripThroughTheFile_data();
    void valuesRoundTripThroughTheFile();
    void refusedKeyPaths_data();
    void refusedKeyPaths();
    void deleteAndEnumerate();
    void unreadableStoreReportsWhileListing();
    void damagedStoreKeepsItsBytes_data();
    void damagedStoreKeepsItsBytes();
    void lockIsClearedBeforeTheSave();
};

void TestRegistryHelpers::valuesRoundTripThroughTheFile_data()
{
    // The root is carried as an int and cast back with Registry::Root in the test.
    QTest::addColumn<int>("root");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("typed address") << int(Registry::HKEY_CURRENT_USER) << TypedKey << "url1"
                                   << "http://www.example.com/a?b=1&c=2";
    QTest::newRow("default value") << int(Registry::HKEY_CLASSES_ROOT) << "http\\shell"
                                   << ""
                                   << "Velaro";
    QTest::newRow("text with commas, quotes and Chinese")
        << int(Registry::HKEY_CURRENT_USER) << TypedKey << "url2"
        << "a, \"b\"; 漢字 c";
    // These names contain '/', '\\', '%' and '@', characters the file's own encoding uses. They
    // must come back exactly as written.
    QTest::newRow("names with the file's separators")
        << int(Registry::HKEY_CURRENT_USER) << "Software\\a/b"
        << "x/y\\z%41@"
        << "kept";
    // A value named "@" must stay separate from the unnamed default value in the row above.
    QTest::newRow("a name that looks like the default")
        << int(Registry::HKEY_CURRENT_USER) << TypedKey << "@"
        << "not the default";
    QTest::newRow("empty text") << int(Registry::HKEY_CURRENT_USER) << TypedKey << "url3"
                                << "";
}

// The first Registry is synced and destroyed in its own scope before the second one opens the
// file. A successful read back therefore proves the value reached disk.
void TestRegistryHelpers::valuesRoundTripThroughTheFile()
{
    QFETCH(int, root);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, text);
    TestEnv env;
    const QString file = env.configDir() + QStringLiteral("registry.ini");
    {
        Registry registry(file);
        registry.WriteRegString(Registry::Root(root), key, name, text);
        QVERIFY(registry.sync());
    }
    Registry again(file);
    QCOMPARE(again.ReadRegValue(Registry::Root(root), key, name), std::optional<QString>(text));
    // Enumeration returns the key path joined to the value name, not the stored text.
    QCOMPARE(again.EnumRegValue(Registry::Root(root), key, 0),
             std::optional<QString>(key + "\\" + name));
    // The other root and a name differing in case are other values.
    const auto other = root == Registry::HKEY_CURRENT_USER ? Registry::HKEY_CLASSES_ROOT
                                                           : Registry::HKEY_CURRENT_USER;
    QCOMPARE(again.ReadRegValue(other, key, name), std::nullopt);
    // Skipped when upper-casing changes nothing, as for "" or "@". Otherwise it shows that value
    // names are matched by exact case.
    if (!name.isEmpty() && name.toUpper() != name)
        QCOMPARE(again.ReadRegValue(Registry::Root(root), key, name.toUpper()), std::nullopt);
}

void TestRegistryHelpers::refusedKeyPaths_data()
{
    QTest::addColumn<QString>("key");
    // Each of these paths has an empty path segment. Reading, deleting and listing must all fail
    // for them.
    QTest::newRow("leading backslash") << "\\Software\\Velaro";
    QTest::newRow("trailing backslash") << "Software\\Velaro\\";
    QTest::newRow("doubled backslash") << "Software\\\\Velaro";
}

void TestRegistryHelpers::refusedKeyPaths()
{
    QFETCH(QString, key);
    TestEnv env;
    Registry registry(env.configDir() + QStringLiteral("registry.ini"));
    registry.WriteRegString(Registry::HKEY_CURRENT_USER, key, QStringLiteral("v"),
                            QStringLiteral("t"));
    QCOMPARE(registry.ReadRegValue(Registry::HKEY_CURRENT_USER, key, QStringLiteral("v")),
             std::nullopt);
    QVERIFY(!registry.DeleteRegValue(Registry::HKEY_CURRENT_USER, key, QStringLiteral("v")));
    QCOMPARE(registry.EnumRegValue(Registry::HKEY_CURRENT_USER, key, 0), std::nullopt);
    // Nothing reached the store under a cleaned-up spelling either.
    QCOMPARE(
        registry.EnumRegValue(Registry::HKEY_CURRENT_USER, QStringLiteral("Software\\Velaro"), 0),
        std::nullopt);
}

// Three names are written. Their listed order follows string order, so "url10" comes before
// "url2".
void TestRegistryHelpers::deleteAndEnumerate()
{
    TestEnv env;
    Registry registry(env.configDir() + QStringLiteral("registry.ini"));
    for (const char *name : {"url1", "url2", "url10"})
        registry.WriteRegString(Registry::HKEY_CURRENT_USER, TypedKey, QString::fromLatin1(name),
                                QStringLiteral("x"));
    QStringList listed;
    // The loop stops at the first index that gives nullopt.
    for (int i = 0; auto entry = registry.EnumRegValue(Registry::HKEY_CURRENT_USER, TypedKey, i);
         ++i)
        listed << *entry;
    // The store's order, not the numbers' (callers order by number).
    QCOMPARE(listed, (QStringList{TypedKey + "\\url1", TypedKey + "\\url10", TypedKey + "\\url2"}));

    // The first delete succeeds. Repeating it fails because the value is gone, and deleting from a
    // key that was never written also fails.
    QVERIFY(
        registry.DeleteRegValue(Registry::HKEY_CURRENT_USER, TypedKey, QStringLiteral("url10")));
    QVERIFY(
        !registry.DeleteRegValue(Registry::HKEY_CURRENT_USER, TypedKey, QStringLiteral("url10")));
    QVERIFY(!registry.DeleteRegValue(Registry::HKEY_CURRENT_USER,
                                     QStringLiteral("Software\\Nothing"), QStringLiteral("url1")));
    // After the deletion the listing closes up: index 1 now holds "url2", while index 2 and a
    // negative index give nothing.
    QCOMPARE(registry.EnumRegValue(Registry::HKEY_CURRENT_USER, TypedKey, 1),
             std::optional<QString>(TypedKey + "\\url2"));
    QCOMPARE(registry.EnumRegValue(Registry::HKEY_CURRENT_USER, TypedKey, 2), std::nullopt);
    QCOMPARE(registry.EnumRegValue(Registry::HKEY_CURRENT_USER, TypedKey, -1), std::nullopt);
}

void TestRegistryHelpers::unreadableStoreReportsWhileListing()
{
    TestEnv env;
    // A folder where the store file should be cannot be read.
    const QString file = env.configDir() + QStringLiteral("registry.ini");
    // mkpath puts a folder at the store's file path, so the file itself cannot be opened.
    QVERIFY(QDir().mkpath(file));
    FakePrompter prompter;
    Registry registry(file, &prompter);
    QCOMPARE(registry.EnumRegValue(Registry::HKEY_CURRENT_USER, TypedKey, 0), std::nullopt);
    // The failed listing produces exactly one message. The read that follows must still give
    // nullopt.
    QCOMPARE(prompter.messages, QStringList{UnexpectedError});
    QCOMPARE(registry.ReadRegValue(Registry::HKEY_CURRENT_USER, TypedKey, QStringLiteral("url1")),
             std::nullopt);
}

void TestRegistryHelpers::damagedStoreKeepsItsBytes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("asideSuffix");
    QTest::addColumn<QString>("readable"); // value url1 after opening, empty for none

    // The section header lacks its closing ']'. The value line after it is still read as "a", and
    // the whole file is copied aside with the ".damaged" suffix.
    QTest::newRow("unterminated section keeps what parses")
        << QByteArray(
               "[HKEY_CURRENT_USER\nSoftware\\Microsoft\\Internet%20Explorer\\TypedURLs\\url1=a\n")
        << ".damaged"
        << "a";
    // One byte over MaxStoreBytes is enough: the file is moved aside with the ".oversized" suffix
    // and no value is read.
    QTest::newRow("oversized store is moved aside")
        << QByteArray(Registry::MaxStoreBytes + 1, 'x') << ".oversized"
        << "";
}

void TestRegistryHelpers::damagedStoreKeepsItsBytes()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, asideSuffix);
    QFETCH(QString, readable);
    TestEnv env;
    const QString file = env.writeFile(QStringLiteral("config/velaro/registry.ini"), content);
    Registry registry(file);
    const auto value =
        registry.ReadRegValue(Registry::HKEY_CURRENT_USER, TypedKey, QStringLiteral("url1"));
    QCOMPARE(value.value_or(QString()), readable);
    QFile aside(file + asideSuffix);
    QVERIFY(aside.open(QIODevice::ReadOnly));
    // The copy set aside has as many bytes as the original content, so nothing was lost from it.
    QCOMPARE(aside.size(), qint64(content.size()));
    // The store goes on working.
    registry.WriteRegString(Registry::HKEY_CURRENT_USER, TypedKey, QStringLiteral("url2"),
                            QStringLiteral("b"));
    QVERIFY(registry.sync());
    // Reopening the file shows that the write made after the damage reached disk.
    Registry again(file);
    QCOMPARE(again.ReadRegValue(Registry::HKEY_CURRENT_USER, TypedKey, QStringLiteral("url2")),
             std::optional<QString>(QStringLiteral("b")));
}

void TestRegistryHelpers::lockIsClearedBeforeTheSave()
{
    TestEnv env;
    QList<FakeStoreLock::Call> calls;
    const QString file = env.configDir() + QStringLiteral("registry.ini");
    // The fake lock records each call, with the file and the bytes on disk at the moment of the
    // call.
    Registry registry(file, nullptr, std::make_unique<FakeStoreLock>(&calls));
    registry.WriteRegString(Registry::HKEY_CURRENT_USER, TypedKey, QStringLiteral("url1"),
                            QStringLiteral("http://saved.example/"));
    QVERIFY(registry.sync());
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().file, registry.fileName());
    // The value is not yet in the held bytes at the time of the single lock call, but it is in the
    // saved file. So the lock is cleared before the write.
    QVERIFY(!calls.first().held.contains("saved.example"));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("saved.example"));
}

QTEST_GUILESS_MAIN(TestRegistryHelpers)
#include "tst_registryhelpers.moc"
