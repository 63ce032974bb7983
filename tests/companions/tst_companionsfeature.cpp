#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "companions/companionsfeature.h"
#include "companions/exitsequence.h"
#include "companions/frmdl.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "pages/pageset.h"
#include "testenv.h"

#include <QAction>
#include <QTest>

namespace {

// The drop zone's switch and File > Exit over a bare registry.
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    Language language{settings};
    FakeViewFactory factory;
    FakePrompter prompter;
    PageSet pages{settings, factory};
    std::unique_ptr<CompanionsFeature> feature;
    ActionTable table;
    std::unique_ptr<ActionRegistry> actions;
    QStringList steps;

    void start()
    {
        feature = std::make_unique<CompanionsFeature>(settings, language, prompter, pages,
                                                      env.appPath());
        table.add(CompanionsFeature::rows());
        actions = std::make_unique<ActionRegistry>(table);
        feature->bind(*actions);
        feature->load();
        feature->startup([](const QString &) {});
        feature->exitSequence().setStep(ExitSequence::Step::Unload,
                                        [this] { steps << QStringLiteral("Unload"); });
    }
    QAction *action(const char *name) const { return actions->action(QString::fromLatin1(name)); }
};

} // namespace

class TestCompanionsFeature : public QObject
{
    Q_OBJECT
private slots:
    void dropZoneSwitch_data();
    void dropZoneSwitch();
    void exitAsksFirst_data();
    void exitAsksFirst();
};

void TestCompanionsFeature::dropZoneSwitch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("shownAtStart");

    QTest::newRow("absent: shown") << QString() << true;
    QTest::newRow("False: hidden") << "False" << false;
    QTest::newRow("junk: shown") << "maybe" << true;
}

void TestCompanionsFeature::dropZoneSwitch()
{
    QFETCH(QString, stored);
    QFETCH(bool, shownAtStart);
    Fixture f;
    if (!stored.isNull())
        f.settings.setText(QStringLiteral("DropZone"), stored);
    f.start();
    QCOMPARE(f.action("viewdrop")->isChecked(), shownAtStart);
    QCOMPARE(f.feature->dropZone().isVisible(), shownAtStart);
    f.action("viewdrop")->trigger();
    QCOMPARE(f.feature->dropZone().isVisible(), !shownAtStart);
    QCOMPARE(f.settings.text(QStringLiteral("DropZone")),
             shownAtStart ? QStringLiteral("False") : QStringLiteral("True"));
}

void TestCompanionsFeature::exitAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes ends the program") << true;
    QTest::newRow("No keeps it running") << false;
}

void TestCompanionsFeature::exitAsksFirst()
{
    QFETCH(bool, yes);
    Fixture f;
    f.start();
    f.prompter.answers = {yes};
    f.action("exitmnu")->trigger();
    QCOMPARE(f.prompter.asked.size(), 1);
    QCOMPARE(f.steps, yes ? QStringList{"Unload"} : QStringList{});
}

QTEST_MAIN(TestCompanionsFeature)
#include "tst_companionsfeature.moc"
