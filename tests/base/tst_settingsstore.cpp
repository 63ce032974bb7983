/*
 * Tests SettingsStore, which keeps text values in sections of a settings file. Typed readers parse
 * that text and typed writers write a fixed text form for each type. Each write is saved at once:
 * a second store opened on the same file right afterwards already sees it. The tests also cover
 * parsing of numbers and flags, defaults for keys that are absent or unreadable, recovery from a
 * damaged file, clearStaleSettingsLock on leftover lock files, one lock call before each save, and
 * onChange announcements after a save.
 */
#include "base/settingsstore.h"
#include "fakestorelock.h"
#include "platform/settingslock.h"
#include "testenv.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

#include <chrono>
#include <thread>

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void severalValuesInOneSave();
    void changesAreAnnouncedOnceSaved();
    void numberForms_data();
    void numberForms();
    void flagForms_data();
    void flagForms();
    void absentKeysGiveDefaults();
    void writtenFormsRoundTrip();
    void damagedFileStillStarts();
    void lockLeftByAKilledWriter_data();
    void lockLeftByAKilledWriter();
    void lockIsClearedBeforeEachSave_data();
    void lockIsClearedBeforeEachSave();
};

void TestSettingsStore::numberForms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");

    // Decimal text is rounded ("4737.5" gives 4738). Trailing text, values beyond int range and
    // infinity all fall back to the default.
    QTest::newRow("plain number") << "15" << 15;
    QTest::newRow("blanks around") << "  20 " << 20;
    QTest::newRow("negative") << "-300" << -300;
    QTest::newRow("single precision position rounds") << "4737.5" << 4738;
    QTest::newRow("not a number gives the default") << "abc" << 99;
    QTest::newRow("empty gives the default") << "" << 99;
    QTest::newRow("number with trailing text gives the default") << "12px" << 99;
    QTest::newRow("beyond an integer gives the default") << "1e20" << 99;
    QTest::newRow("infinity gives the default") << "inf" << 99;
}

void TestSettingsStore::numberForms()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    settings.setText(QStringLiteral("PageCnt"), stored);
    // The default 99 differs from every valid case, so a fallback cannot pass by accident.
    QCOMPARE(settings.number(QStringLiteral("PageCnt"), 99), expected);
}

void TestSettingsStore::flagForms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");

    // "1" and "0" count, as do "True" and "False" in any case and any non-zero number. Any other
    // text keeps the caller's default, as the two garbage cases show.
    QTest::newRow("1 is on") << "1" << false << true;
    QTest::newRow("0 is off") << "0" << true << false;
    QTest::newRow("True is on") << "True" << false << true;
    QTest::newRow("False is off") << "False" << true << false;
    QTest::newRow("case does not matter") << "tRUE" << false << true;
    QTest::newRow("any non-zero number is on") << "-1" << false << true;
    QTest::newRow("garbage keeps the default on") << "yes please" << true << true;
    QTest::newRow("garbage keeps the default off") << "yes please" << false << false;
}

void TestSettingsStore::flagForms()
{
    QFETCH(QString, stored);
    QFETCH(bool, def);
    QFETCH(bool, expected);
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    settings.setText(QStringLiteral("DropZone"), stored);
    QCOMPARE(settings.flag(QStringLiteral("DropZone"), def), expected);
}

void TestSettingsStore::absentKeysGiveDefaults()
{
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    // For every reader, an absent key returns the default the caller passes.
    QCOMPARE(settings.number(QStringLiteral("Run"), 0), 0);
    QCOMPARE(settings.number(QStringLiteral("softlang"), 1), 1);
    QCOMPARE(settings.flag(QStringLiteral("showtoolbar"), false), false);
    QCOMPARE(settings.ReadSetting(SettingsStore::Web, QStringLiteral("addwebmod"),
                                  QStringLiteral("False")),
             QStringLiteral("False"));
}

void TestSettingsStore::writtenFormsRoundTrip()
{
    TestEnv env;
    {
        SettingsStore settings(env.settingsFile());
        // setFlag10 writes "1" and setFlagTF writes "True". The text read back below shows which
        // form each one wrote.
        settings.setFlag10(QStringLiteral("PageLimit"), true);
        settings.setFlagTF(QStringLiteral("actnewwin"), true);
        settings.setNumber(QStringLiteral("nWidth"), 9475);
        settings.setText(QStringLiteral("ToolBarCustom"), QStringLiteral("1, 2; 中文"));
        settings.WriteSetting(SettingsStore::Web, QStringLiteral("addwebmod"), QStringLiteral("True"));
    }
    // A new store on the same file sees the exact text forms, as a later run would.
    SettingsStore settings(env.settingsFile());
    QCOMPARE(settings.text(QStringLiteral("PageLimit")), QStringLiteral("1"));
    QCOMPARE(settings.text(QStringLiteral("actnewwin")), QStringLiteral("True"));
    QCOMPARE(settings.text(QStringLiteral("nWidth")), QStringLiteral("9475"));
    QCOMPARE(settings.text(QStringLiteral("ToolBarCustom")), QStringLiteral("1, 2; 中文"));
    QCOMPARE(settings.ReadSetting(SettingsStore::Web, QStringLiteral("addwebmod"), {}),
             QStringLiteral("True"));
}

void TestSettingsStore::damagedFileStillStarts()
{
    TestEnv env;
    // The content starts with bytes that are not valid UTF-8 and has a header missing its ']'. It
    // then has a "PageCnt==" line and a well-formed [setting] section.
    env.writeFile(QStringLiteral("config/velaro/velaro.ini"),
                  QByteArray("\xff\xfe garbage\n[setting\nRun=x\nPageCnt==\n[setting]\nCheckDefault=oops\n"
                             "softlang=0\n"));
    SettingsStore settings(env.settingsFile());
    // Run holds "x" under the broken header and falls back to 0, and "oops" falls back to 1.
    // softlang=0 from the well-formed section is still read.
    QCOMPARE(settings.number(QStringLiteral("Run"), 0), 0);
    QCOMPARE(settings.number(QStringLiteral("CheckDefault"), 1), 1);
    QCOMPARE(settings.number(QStringLiteral("softlang"), 1), 0);
    settings.setNumber(QStringLiteral("Run"), 1);
    // A new store reads the value written after the damage, so the damaged file does not stop
    // saving.
    QCOMPARE(SettingsStore(env.settingsFile()).number(QStringLiteral("Run"), 0), 1);
}

void TestSettingsStore::lockLeftByAKilledWriter_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<int>("filledAfterMs"); // a live writer writes its process id; -1: never
    QTest::addColumn<bool>("removed");

    // An empty lock is removed whatever its age. But while clearStaleSettingsLock runs, a writer
    // that fills the file within 20 ms keeps it from being removed.
    QTest::newRow("empty and old: a writer died creating it") << QByteArray() << 5 << -1 << true;
    QTest::newRow("empty and new: a writer killed a moment ago") << QByteArray() << 0 << -1 << true;
    QTest::newRow("empty while a live writer fills it") << QByteArray() << 0 << 20 << false;
    // The lines give a process id, program name and host. A lock that holds them is left in place.
    QTest::newRow("with a process id: Qt judges it itself")
        << QByteArray("12345\nvelaro\nhost\n") << 5 << -1 << false;
}

void TestSettingsStore::lockLeftByAKilledWriter()
{
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(int, filledAfterMs);
    QFETCH(bool, removed);
    TestEnv env;
    const QString lock = env.writeFile(QStringLiteral("config/velaro/velaro.ini.lock"), content);
    QFile file(lock);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The modification time is set back by ageSeconds to give the lock its age.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
    file.close();
    std::thread writer;
    if (filledAfterMs >= 0) {
        // The thread writes a process id into the empty lock after filledAfterMs, while
        // clearStaleSettingsLock is already running.
        writer = std::thread([lock, filledAfterMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(filledAfterMs));
            QFile live(lock);
            if (live.open(QIODevice::WriteOnly | QIODevice::Append))
                live.write("4242\nvelaro\nhost\n");
        });
    }
    clearStaleSettingsLock(env.settingsFile());
    // Joining the thread first means its write is finished before the lock file is checked.
    if (writer.joinable())
        writer.join();
    QCOMPARE(!QFile::exists(lock), removed);
}

void TestSettingsStore::severalValuesInOneSave()
{
    TestEnv env;
    SettingsStore store(env.settingsFile());
    store.setText(QStringLiteral("PageCnt"), QStringLiteral("5"));
    // One setTexts call replaces the earlier "5" and keeps the ';' and '?' of the address.
    store.setTexts({{QStringLiteral("PageCnt"), QStringLiteral("30")},
                    {QStringLiteral("HomePage"), QStringLiteral("http://a/?x=1;y=2")}});
    // On disk, as another reader finds them.
    const SettingsStore fresh(env.settingsFile());
    QCOMPARE(fresh.text(QStringLiteral("PageCnt")), QStringLiteral("30"));
    QCOMPARE(fresh.text(QStringLiteral("HomePage")), QStringLiteral("http://a/?x=1;y=2"));
}

void TestSettingsStore::lockIsClearedBeforeEachSave_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("one value") << "text";
    // Each case writes in a different way, and each must cause exactly one lock call.
    QTest::newRow("several values in one save") << "texts";
    QTest::newRow("a value of another section") << "section";
}

void TestSettingsStore::lockIsClearedBeforeEachSave()
{
    QFETCH(QString, write);
    TestEnv env;
    QList<FakeStoreLock::Call> calls;
    SettingsStore store(env.settingsFile(), std::make_unique<FakeStoreLock>(&calls));
    const QString value = QStringLiteral("saved-value");
    if (write == QLatin1String("text"))
        store.setText(QStringLiteral("PageCnt"), value);
    else if (write == QLatin1String("texts"))
        store.setTexts({{QStringLiteral("PageCnt"), value}, {QStringLiteral("HomePage"), value}});
    else
        store.WriteSetting(SettingsStore::Web, QStringLiteral("PageCnt"), value);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().file, store.fileName());
    // The held bytes lack the value while the saved file has it, so the lock is cleared before the
    // write.
    QVERIFY(!calls.first().held.contains(value.toUtf8()));
    QFile saved(env.settingsFile());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains(value.toUtf8()));
}

void TestSettingsStore::changesAreAnnouncedOnceSaved()
{
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    settings.setText(QStringLiteral("Kept"), QStringLiteral("1"));
    QObject context;
    QStringList seen;
    // Each announcement comes when every value of the save can already be read back from the
    // file, by a store of its own.
    settings.onChange({QStringLiteral("Kept"), QStringLiteral("A"), QStringLiteral("B")}, &context,
                      [&] {
                          SettingsStore reader(env.settingsFile());
                          seen << reader.text(QStringLiteral("A")) + reader.text(QStringLiteral("B"));
                      });
    QObject other;
    int unwatched = 0;
    settings.onChange({QStringLiteral("Other")}, &other, [&unwatched] { ++unwatched; });

    // A write that leaves the text unchanged announces nothing.
    settings.setText(QStringLiteral("Kept"), QStringLiteral("1")); // the same text: no change
    QCOMPARE(seen, QStringList());
    settings.setTexts({{QStringLiteral("A"), QStringLiteral("x")},
                       {QStringLiteral("B"), QStringLiteral("y")},
                       {QStringLiteral("Kept"), QStringLiteral("1")}});
    // A and B change, so two announcements come, one for each changed watched key. Even the first
    // one already reads "xy", so announcements start only once the whole save is on disk.
    QCOMPARE(seen, (QStringList{QStringLiteral("xy"), QStringLiteral("xy")}));
    settings.WriteSetting(QStringLiteral("service"), QStringLiteral("A"), QStringLiteral("z"));
    // A key in the "service" section does not count as the watched "A", which lives in the default
    // section.
    QCOMPARE(seen.size(), 2); // another section's key of the same name
    settings.setNumber(QStringLiteral("B"), 5);
    // setNumber on B announces once, and a fresh reader then sees "x5".
    QCOMPARE(seen.last(), QStringLiteral("x5"));
    // None of the writes touched "Other", so its listener never ran.
    QCOMPARE(unwatched, 0);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
