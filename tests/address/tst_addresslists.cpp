/*
 * Tests AddressLists over one isolated profile's files. It covers the order of the typed and
 * visited lists, loading the typed registry store with gaps and bad names, and reading a damaged
 * history file. It also covers writing through ListWriter, clearing records and removing visits.
 * The fixture builds Registry, ListWriter and AddressLists over one registry file and history
 * path. restart destroys and rebuilds them over the same files, so each test can check what really
 * persists.
 */
#include "address/addresslists.h"
#include "address/listwriter.h"
#include "address/typedurlstore.h"
#include "base/registryhelpers.h"
#include "testenv.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// The lists over the files of one isolated profile.
struct Fixture
{
    TestEnv env;
    QString registryFile = env.configDir() + QStringLiteral("registry.ini");
    QString history = env.appPath() + QStringLiteral("history.ini");
    std::unique_ptr<Registry> registry = std::make_unique<Registry>(registryFile);
    std::unique_ptr<ListWriter> writer = std::make_unique<ListWriter>(registryFile);
    // Declared after registry and writer, which it takes by reference, so it is constructed after
    // them and destroyed before them.
    std::unique_ptr<AddressLists> lists =
        std::make_unique<AddressLists>(*registry, *writer, history);

    // The lists of a fresh profile, read as at start-up.
    Fixture() { lists->Loadhist(history); }

    // A fresh start over the same files.
    void restart()
    {
        // lists and writer go first because they refer to the registry being replaced.
        lists.reset();
        writer.reset();
        registry = std::make_unique<Registry>(registryFile);
        writer = std::make_unique<ListWriter>(registryFile);
        lists = std::make_unique<AddressLists>(*registry, *writer, history);
        lists->Loadhist(history);
    }
    QStringList storedTyped() const
    {
        Registry fresh(registryFile);
        QStringList values;
        // Enumeration ends at the first empty optional. Each entry is a path whose last backslash
        // section is the value name.
        for (int i = 0;
             auto entry = fresh.EnumRegValue(Registry::HKEY_CURRENT_USER, TypedUrlStore::Key, i);
             ++i) {
            const QString name = entry->section(QLatin1Char('\\'), -1);
            values << name + QLatin1Char('=') +
                          fresh.ReadRegValue(Registry::HKEY_CURRENT_USER, TypedUrlStore::Key, name)
                              .value_or("?");
        }
        return values;
    }
    QByteArray historyBytes() const
    {
        QFile file(history);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// "!x" records x as not recordable.
void apply(AddressLists &lists, const QStringList &steps, bool typed)
{
    for (const QString &step : steps) {
        const bool recordable = !step.startsWith(QLatin1Char('!'));
        const QString address = recordable ? step : step.mid(1);
        if (typed)
            lists.AddTypedUrl(address, recordable);
        else
            lists.recordVisit(address, recordable);
    }
}

} // namespace

class TestAddressLists : public QObject
{
    Q_OBJECT
private slots:
    void typedOrder_data();
    void typedOrder();
    void visitedOrder_data();
    void visitedOrder();
    void orderAfterRestart();
    void storeWithGapsAndBadNames();
    void historyFileBadInput_data();
    void historyFileBadInput();
    void recordingsReachTheDiskOnce();
    void clearRecords_data();
    void clearRecords();
    void removedVisitsStayRemoved();
};

void TestAddressLists::typedOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("shown"); // the address bar after the last step

    QTest::newRow("most recent first") << QStringList{"http://a/", "http://b/"}
                                       << QStringList{"http://b/", "http://a/"} << "http://b/";
    QTest::newRow("same address twice leaves one, at the top")
        << QStringList{"http://a/", "http://b/", "http://a/"}
        << QStringList{"http://a/", "http://b/"} << "http://a/";
    QTest::newRow("other case replaces the entry")
        << QStringList{"http://a/", "HTTP://A/"} << QStringList{"HTTP://A/"} << "HTTP://A/";
    QTest::newRow("not recordable still removes its equal")
        << QStringList{"http://a/", "http://b/", "!http://a/"} << QStringList{"http://b/"}
        << "http://b/";
    QTest::newRow("slash path naming nothing is not listed; the previous top shows")
        << QStringList{"http://a/", "c:/nothing"} << QStringList{"http://a/"} << "http://a/";
}

void TestAddressLists::typedOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(QString, shown);
    Fixture f;
    QSignalSpy shownSpy(f.lists.get(), &AddressLists::typedTopShown);
    apply(*f.lists, steps, true);
    QCOMPARE(f.lists->typedTexts(), expected);
    // Only the last typedTopShown signal matters: what the bar shows after all the steps.
    QCOMPARE(shownSpy.last().at(0).toString(), shown);
    QCOMPARE(f.lists->typed().first().key(), expected.first() + "k");
}

void TestAddressLists::visitedOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("selected");

    // selected lists each visitSelected signal in order; every recordable visit emits one, even a
    // repeat.
    QTest::newRow("each visit goes to the top")
        << QStringList{"http://a/", "http://b/"} << QStringList{"http://b/", "http://a/"}
        << QStringList{"http://a/", "http://b/"};
    QTest::newRow("a revisit moves up") << QStringList{"http://a/", "http://b/", "http://a/"}
                                        << QStringList{"http://a/", "http://b/"}
                                        << QStringList{"http://a/", "http://b/", "http://a/"};
    QTest::newRow("a host in another case moves up in the new case")
        << QStringList{"http://a/x", "http://b/", "HTTP://A/x"}
        << QStringList{"HTTP://A/x", "http://b/"}
        << QStringList{"http://a/x", "http://b/", "HTTP://A/x"};
    QTest::newRow("a path in another case is another page")
        << QStringList{"http://a/x", "http://a/X"} << QStringList{"http://a/X", "http://a/x"}
        << QStringList{"http://a/x", "http://a/X"};
    QTest::newRow("a page's two recordings keep one entry")
        << QStringList{"http://a/", "http://a/"} << QStringList{"http://a/"}
        << QStringList{"http://a/", "http://a/"};
    QTest::newRow("not recordable removes its equal, selects nothing")
        << QStringList{"http://a/", "http://b/", "!http://a/"} << QStringList{"http://b/"}
        << QStringList{"http://a/", "http://b/"};
}

void TestAddressLists::visitedOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, selected);
    Fixture f;
    QSignalSpy selections(f.lists.get(), &AddressLists::visitSelected);
    apply(*f.lists, steps, false);
    QCOMPARE(f.lists->visited(), expected);
    QStringList seen;
    for (const QList<QVariant> &args : std::as_const(selections))
        seen << args.at(0).toString();
    QCOMPARE(seen, selected);
    // The file holds the list as it is.
    f.lists->Savehist(f.history);
    // Savehist writes one CRLF-terminated line per entry in list order, matching the list exactly.
    QCOMPARE(f.historyBytes(), (expected.join("\r\n") + "\r\n").toUtf8());
}

void TestAddressLists::orderAfterRestart()
{
    Fixture f;
    apply(*f.lists, {"http://z/", "http://a/", "http://M/"}, false);
    apply(*f.lists, {"http://z/", "ftp://files/", "http://a/"}, true);
    f.lists->Savehist(f.history);
    // Visits z, a, M are saved most recent first: M, a, z.
    QCOMPARE(f.historyBytes(), QByteArray("http://M/\r\nhttp://a/\r\nhttp://z/\r\n"));

    f.restart();
    // Visited in alphabetical order ignoring case, typed in their saved order.
    QCOMPARE(f.lists->visited(), (QStringList{"http://a/", "http://M/", "http://z/"}));
    // Typed z, ftp, a were saved most recent first, and that order returns unchanged.
    QCOMPARE(f.lists->typedTexts(), (QStringList{"http://a/", "ftp://files/", "http://z/"}));
    QCOMPARE(f.lists->typed().at(1).icon, AddressRules::AddressIcon::Ftp);
    // This run's visits go in front of the sorted ones.
    apply(*f.lists, {"http://q/", "http://z/"}, false);
    QCOMPARE(f.lists->visited(), (QStringList{"http://z/", "http://q/", "http://a/", "http://M/"}));
    f.lists->Savehist(f.history);
    QCOMPARE(f.historyBytes(), QByteArray("http://z/\r\nhttp://q/\r\nhttp://a/\r\nhttp://M/\r\n"));
}

void TestAddressLists::storeWithGapsAndBadNames()
{
    Fixture f;
    {
        // Scoped so the seeding Registry is synced and gone before the lists read the file.
        Registry seed(f.registryFile);
        const QList<QPair<QString, QString>> values = {{"url1", "http://first/"},
                                                       {"url3", "http://third/"},
                                                       {"url7", "http://seventh/"},
                                                       {"URL5", "http://five/"},
                                                       {"url12x", "http://twelve/"},
                                                       {"urlx", "http://nameless/"},
                                                       {"url0", "http://zero/"},
                                                       {"url10000", "http://beyond/"},
                                                       {"url2", ""},
                                                       {"url4", "HTTP://FIRST/"},
                                                       {"url6", "c:/nothing/here"},
                                                       {"url8", "http://eight-old/"},
                                                       {"url8x", "http://eight/"},
                                                       {"other", "http://other/"}};
        for (const auto &[name, text] : values)
            seed.WriteRegString(Registry::HKEY_CURRENT_USER, TypedUrlStore::Key, name, text);
        QVERIFY(seed.sync());
    }
    f.lists->Loadhist(f.history);
    // Only six values load, ordered by the number after "url", with "URL5" accepted. Left out are
    // url0, url10000, urlx, other, the empty url2, url4 (equal to url1 ignoring case) and url6 (a
    // path naming nothing). Of the two slot-8 names, url8x's value is kept.
    const QStringList loaded{"http://first/",   "http://third/", "http://five/",
                             "http://seventh/", "http://eight/", "http://twelve/"};
    QCOMPARE(f.lists->typedTexts(), loaded);

    // Saving what was loaded loses none of it and numbers it afresh.
    f.lists->Savehist(f.history);
    QStringList expected;
    // The save numbers the slots contiguously from url1 to url6, closing the gaps.
    for (int i = 0; i < loaded.size(); ++i)
        expected << QStringLiteral("url%1=").arg(i + 1) + loaded.at(i);
    QStringList stored = f.storedTyped();
    // Both sides are sorted because enumeration order is not what this checks.
    stored.sort();
    expected.sort();
    QCOMPARE(stored, expected);
}

void TestAddressLists::historyFileBadInput_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<bool>("copyKept");

    QTest::newRow("mixed line ends, BOM, blanks, empty and resource lines")
        << QByteArray(
               "\xEF\xBB\xBF  http://b/ \r\n\r\nhttp://a/\rres://x.dll/y\nRES://Z\r\n\nhttp://c/")
        << QStringList{"http://a/", "http://b/", "http://c/"} << false;
    QTest::newRow("UTF-8 and GB18030 lines")
        << QByteArray("http://\xE6\xBC\xA2/\r\nhttp://\xBA\xBA\xD7\xD6/\r\n")
        << QStringList{"http://汉字/", "http://漢/"} << false;
    // Undecodable bytes become U+FFFD, and the file counts as damaged, so a copy is kept.
    QTest::newRow("bytes of no encoding still give a line")
        << QByteArray("http://a/\r\nhttp://\xFF\xFF/\r\n")
        << QStringList{"http://a/", "http://\uFFFD\uFFFD/"} << true;
    // An overlong line is skipped and the rest loads; this also keeps a copy.
    QTest::newRow("a very long line is skipped, the rest kept")
        << QByteArray("http://a/\r\nhttp://") + QByteArray(70000, 'x') +
               QByteArray("\r\nhttp://b/\r\n")
        << QStringList{"http://a/", "http://b/"} << true;
    QTest::newRow("a very long last line without an end")
        << QByteArray("http://a/\r\n") + QByteArray(200000, 'y') << QStringList{"http://a/"}
        << true;
    // A NUL stays inside the line as a character.
    QTest::newRow("NUL bytes") << QByteArray("http://a/\0b\r\n", 13)
                               << QStringList{QString::fromLatin1("http://a/\0b", 11)} << false;
    QTest::newRow("U+FEFF beginning a line is text; only the file's first is a mark")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFhttp://a/\r\n\xEF\xBB\xBFhttp://b/\r\n")
        << QStringList{QStringLiteral("\uFEFFhttp://a/"), QStringLiteral("\uFEFFhttp://b/")}
        << false;
}

void TestAddressLists::historyFileBadInput()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, loaded);
    QFETCH(bool, copyKept);
    Fixture f;
    f.env.writeFile(QStringLiteral("app/history.ini"), content);
    f.lists->Loadhist(f.history);
    QCOMPARE(f.lists->visited(), loaded);
    // The ".damaged" copy exists only for the rows that expect it, and it holds the original bytes
    // unchanged.
    QCOMPARE(QFile::exists(f.history + ".damaged"), copyKept);
    if (copyKept) {
        QFile copy(f.history + ".damaged");
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), content);
    }
    // A save and a restart keep everything that was loaded.
    f.lists->Savehist(f.history);
    // The save after loading damaged input must not lose entries across the restart.
    f.restart();
    QCOMPARE(f.lists->visited(), loaded);
}

void TestAddressLists::recordingsReachTheDiskOnce()
{
    Fixture f;
    // One page load records its address twice.
    f.lists->recordVisit(QStringLiteral("http://a/"), true);
    f.lists->recordVisit(QStringLiteral("http://a/"), true);
    // Writes happen in the background, so the file is polled. flush then lets the write count be
    // read.
    QTRY_COMPARE(f.historyBytes(), QByteArray("http://a/\r\n"));
    f.writer->flush();
    // Two recordings of the same page end in a single history write.
    QCOMPARE(f.writer->writesOf(f.history), 1);
    // The typed store did not change, so it was not rewritten.
    QCOMPARE(f.writer->typedWrites(), 0);

    f.lists->AddTypedUrl(QStringLiteral("http://t/"), true);
    QTRY_COMPARE(f.storedTyped(), QStringList{"url1=http://t/"});
    f.writer->flush();
    // The typed change did not rewrite the history file.
    QCOMPARE(f.writer->writesOf(f.history), 1);
}

void TestAddressLists::clearRecords_data()
{
    QTest::addColumn<bool>("historyExists");
    QTest::newRow("with a history file") << true;
    QTest::newRow("without a history file") << false;
}

void TestAddressLists::clearRecords()
{
    QFETCH(bool, historyExists);
    Fixture f;
    f.lists->AddTypedUrl(QStringLiteral("http://t/"), true);
    f.lists->recordVisit(QStringLiteral("http://v/"), true);
    f.lists->Savehist(f.history);
    // Without a history file, clearRecords returns false.
    if (!historyExists)
        QFile::remove(f.history);
    // The history's ".bak" copy is removed by clearing as well.
    f.env.writeFile(QStringLiteral("app/history.ini.bak"), "http://old/\r\n");
    QSignalSpy reset(f.lists.get(), &AddressLists::typedReset);

    bool storeCleared = false;
    // The return value tells whether the history file was there to delete; storeCleared reports
    // the typed store separately.
    QCOMPARE(f.lists->clearRecords(&storeCleared), historyExists);
    QVERIFY(storeCleared);
    QVERIFY(!QFile::exists(f.history));
    QVERIFY(!QFile::exists(f.history + ".bak"));
    QVERIFY(f.lists->typed().isEmpty());
    QCOMPARE(reset.count(), 1);
    QCOMPARE(f.storedTyped(), QStringList{});
    // When there was no history file, the visited list in memory stays as it was.
    QCOMPARE(f.lists->visited(), historyExists ? QStringList{} : QStringList{"http://v/"});

    // Nothing comes back at the next start.
    f.restart();
    QVERIFY(f.lists->typed().isEmpty());
    QVERIFY(f.lists->visited().isEmpty());
}

void TestAddressLists::removedVisitsStayRemoved()
{
    Fixture f;
    QSignalSpy changed(f.lists.get(), &AddressLists::visitedChanged);
    apply(*f.lists, {"http://a/", "http://b/x", "http://c/"}, false);
    // Each recorded visit emits visitedChanged once.
    QCOMPARE(changed.count(), 3);
    f.lists->removeVisited({"HTTP://B/x", "http://a/", "http://never/"});
    QCOMPARE(f.lists->visited(), QStringList{"http://c/"});
    QCOMPARE(changed.count(), 4);
    f.lists->removeVisited({"http://never/"});
    // A removal that matches nothing emits no signal.
    QCOMPARE(changed.count(), 4);
    // The removal reaches the history file without an explicit save, so restart does not bring it
    // back.
    QTRY_VERIFY(!f.historyBytes().contains("http://a/"));
    f.restart();
    QCOMPARE(f.lists->visited(), QStringList{"http://c/"});
}

QTEST_GUILESS_MAIN(TestAddressLists)
#include "tst_addresslists.moc"
