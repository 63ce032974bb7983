/*
 * Drives Lifecycle through an ordinary exit and through a save request at session end, using fake
 * prompters, areas and recorded steps. Each named step is replaced by a closure that writes its
 * name, with "*" appended once the DropLeft key written by PlaceArea's saveState is present in the
 * settings. The expected lists therefore show both the order of the steps and the point at which
 * the areas' state was stored. The tests cover whether, and in which language, the exit question
 * is asked, an exit or session save arriving while the question is open, a session save followed
 * by the session's quit, and all areas' keys reaching the settings file in a single write.
 */
#include "base/feature.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "fakeprompter.h"
#include "fakestorelock.h"
#include "platform/sessionend.h"
#include "shell/lifecycle.h"
#include "testenv.h"

#include <QTest>

namespace {

// The two exit questions the prompter is expected to receive, the Chinese one and the English one.
const QString Chinese = QStringLiteral("您确信要退出 Velaro 浏览器吗？");
const QString English = QStringLiteral("Whether or not exit velaro?");

// An area that stores a position at exit and writes down when its files are saved.
class PlaceArea final : public Feature
{
public:
    // Must be set before an exit reaches saveFiles; the Fixture points it at a recording closure.
    std::function<void()> filesSaved;
    void saveState(SettingsStore &settings) const override
    {
        // The values are only read back by the tests, as proof that the area's state was stored.
        settings.setNumber(QStringLiteral("DropLeft"), 18640);
        settings.setNumber(QStringLiteral("DropTop"), 45);
    }
    void saveFiles() override { filesSaved(); }
};

// A lifecycle whose steps write down their names; a step that runs after the settings were
// stored is marked with "*".
struct Fixture
{
    // Members are built in declaration order, and each later one takes earlier ones by reference,
    // so reordering them would hand settings, language or lifecycle an object not yet constructed.
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakePrompter prompter;
    Language language{settings};
    Lifecycle lifecycle{settings, language, prompter};
    PlaceArea area;
    QStringList steps;

    Fixture()
    {
        // The returned closure checks for DropLeft when the step runs, not when it is installed,
        // so the star reflects the moment of the call.
        const auto record = [this](const QString &name) {
            return [this, name] {
                const bool stored = !settings.text(QStringLiteral("DropLeft")).isEmpty();
                steps << name + (stored ? QStringLiteral("*") : QString());
            };
        };
        using Step = Lifecycle::Step;
        const std::pair<Step, const char *> named[] = {{Step::Savehist, "Savehist"},
                                                       {Step::SaveLastVisit, "SaveLastVisit"},
                                                       {Step::SavePlacement, "SavePlacement"},
                                                       {Step::Unload, "Unload"}};
        for (const auto &[step, name] : named)
            lifecycle.setStep(step, record(QString::fromLatin1(name)));
        // SaveFiles is recorded through the area, not through a lifecycle step, so its place in
        // the list shows when saveFiles runs relative to the stored state.
        area.filesSaved = record(QStringLiteral("SaveFiles"));
        lifecycle.setAreas({&area});
    }
};

// Savehist and SaveLastVisit run before the areas' state is stored; SaveFiles, SavePlacement and
// Unload run after it.
const QStringList AllSteps{"Savehist", "SaveLastVisit", "SaveFiles*", "SavePlacement*", "Unload*"};

// Asks like a message box does: events run while it is open.
class BusyPrompter final : public Prompter
{
public:
    // Runs inside askYesNo, so code in it sees the lifecycle with its exit question still open;
    // the answer is always Yes.
    std::function<void()> whileOpen;
    bool askYesNo(const QString &, const QString &) override
    {
        if (whileOpen)
            whileOpen();
        return true;
    }
    void inform(const QString &, Icon, const QString &) override {}
};

// An area that writes one key at exit and records what the settings file held meanwhile.
class KeyArea final : public Feature
{
public:
    KeyArea(const char *key, const char *value) : m_key(key), m_value(value) {}
    void saveState(SettingsStore &settings) const override
    {
        settings.setText(QString::fromLatin1(m_key), QString::fromLatin1(m_value));
    }

private:
    // The pointers are kept as given, so the strings must outlive the area; the tests pass string
    // literals.
    const char *m_key;
    const char *m_value;
};

} // namespace

class TestLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void exit_data();
    void exit();
    void sessionEnd_data();
    void sessionEnd();
    void exitWhileTheQuestionIsOpen();
    void quitFromTheSessionUnloadsWithoutAsking();
    void areasStoreInsideTheOneSave();
};

void TestLifecycle::exit_data()
{
    // An empty clsNotTip or softlang leaves that setting unset.
    QTest::addColumn<QString>("clsNotTip");
    QTest::addColumn<QString>("softlang");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("expectedAsked");
    QTest::addColumn<QStringList>("expectedSteps");

    QTest::newRow("Yes saves in order, then unloads")
        << "" << "" << QList<bool>{true} << QStringList{Chinese} << AllSteps;
    QTest::newRow("No saves nothing") << "" << "" << QList<bool>{false} << QStringList{Chinese}
                                      << QStringList{};
    QTest::newRow("English question") << "0" << "0" << QList<bool>{true} << QStringList{English}
                                      << AllSteps;
    // A softlang other than 0 or 1 gives an empty question text; the No answer then ends nothing.
    QTest::newRow("other languages ask with an empty text")
        << "0" << "5" << QList<bool>{false} << QStringList{""} << QStringList{};
    QTest::newRow("ClsNotTip set asks nothing") << "1" << "1" << QList<bool>{} << QStringList{}
                                                << AllSteps;
    // "yes" is not a number, so ClsNotTip counts as 0 and the question is still asked.
    QTest::newRow("ClsNotTip not a number reads as 0") << "yes" << "1" << QList<bool>{false}
                                                       << QStringList{Chinese} << QStringList{};
}

void TestLifecycle::exit()
{
    QFETCH(QString, clsNotTip);
    QFETCH(QString, softlang);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, expectedAsked);
    QFETCH(QStringList, expectedSteps);
    Fixture f;
    if (!clsNotTip.isEmpty())
        f.settings.setText(QStringLiteral("ClsNotTip"), clsNotTip);
    if (!softlang.isEmpty())
        f.language.set(softlang.toInt());
    f.prompter.answers = answers;

    const bool ends = f.lifecycle.exit();
    QCOMPARE(f.prompter.asked, expectedAsked);
    QCOMPARE(f.steps, expectedSteps);
    // exit returns true only when it went ahead, which is exactly when steps ran; exiting()
    // follows it, and the area's keys are stored only in that case.
    QCOMPARE(ends, !expectedSteps.isEmpty());
    QCOMPARE(f.lifecycle.exiting(), ends);
    QCOMPARE(f.settings.text(QStringLiteral("DropLeft")),
             ends ? QStringLiteral("18640") : QString());
    QCOMPARE(f.settings.text(QStringLiteral("DropTop")), ends ? QStringLiteral("45") : QString());

    // Once ended, a further exit does nothing.
    f.steps.clear();
    f.prompter.answers = {true};
    // Even with a Yes ready, a second exit after the first has ended returns false and runs no
    // step.
    if (ends) {
        QVERIFY(!f.lifecycle.exit());
        QVERIFY(f.steps.isEmpty());
    }
}

void TestLifecycle::sessionEnd_data()
{
    QTest::addColumn<bool>("clsNotTip");
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("expectedGoOn");
    QTest::addColumn<bool>("expectedInteractionAsked");
    QTest::addColumn<QStringList>("expectedSteps");

    // The first four of AllSteps: a session save runs every step except Unload.
    const QStringList saved = AllSteps.mid(0, 4);
    QTest::newRow("answered Yes: saved, the session ends the process")
        << false << true << QList<bool>{true} << true << true << saved;
    QTest::newRow("answered No: the session end is cancelled, nothing saved")
        << false << true << QList<bool>{false} << false << true << QStringList{};
    QTest::newRow("no time to ask: saved without a question")
        << false << false << QList<bool>{} << true << true << saved;
    // With ClsNotTip set, the session is not even asked whether it allows interaction.
    QTest::newRow("ClsNotTip: saved without asking the session")
        << true << true << QList<bool>{} << true << false << saved;
}

void TestLifecycle::sessionEnd()
{
    QFETCH(bool, clsNotTip);
    QFETCH(bool, mayAsk);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, expectedGoOn);
    QFETCH(bool, expectedInteractionAsked);
    QFETCH(QStringList, expectedSteps);
    Fixture f;
    f.settings.setFlag10(QStringLiteral("ClsNotTip"), clsNotTip);
    f.prompter.answers = answers;
    bool interactionAsked = false;
    // The callback tells commitData whether it may ask the user; commitData's result tells the
    // session whether to go on ending.
    const bool goOn = f.lifecycle.commitData([&] {
        interactionAsked = true;
        return mayAsk;
    });
    QCOMPARE(goOn, expectedGoOn);
    QCOMPARE(interactionAsked, expectedInteractionAsked);
    // Each supplied answer is used by exactly one question, and no question is asked when the list
    // is empty.
    QCOMPARE(f.prompter.asked.size(), answers.size());
    QCOMPARE(f.steps, expectedSteps);
    // A save for the session end never puts the lifecycle into its exiting state.
    QVERIFY(!f.lifecycle.exiting());
}

void TestLifecycle::exitWhileTheQuestionIsOpen()
{
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    BusyPrompter prompter;
    Language language(settings);
    Lifecycle lifecycle(settings, language, prompter);
    QStringList steps;
    lifecycle.setStep(Lifecycle::Step::Savehist, [&steps] { steps << QStringLiteral("Savehist"); });
    lifecycle.setStep(Lifecycle::Step::Unload, [&steps] { steps << QStringLiteral("Unload"); });

    // A second exit command while the question is open is dropped; a session end cannot wait
    // for the answer and saves at once.
    prompter.whileOpen = [&] {
        QVERIFY(!lifecycle.exit());
        // This commitData must not ask again: asking would re-enter whileOpen and record a second
        // "answered".
        QVERIFY(lifecycle.commitData([] { return true; }));
        steps << QStringLiteral("answered");
    };
    QVERIFY(lifecycle.exit());
    // The first Savehist comes from the session save made while the question is open; after the
    // Yes, the outer exit runs its own Savehist and then Unload.
    QCOMPARE(steps, (QStringList{"Savehist", "answered", "Savehist", "Unload"}));
}

void TestLifecycle::quitFromTheSessionUnloadsWithoutAsking()
{
    Fixture f;
    f.prompter.answers = {true};
    // The save request asks once, gets Yes and stores the settings.
    QVERIFY(f.lifecycle.commitData([] { return true; }));
    QCOMPARE(f.prompter.asked.size(), 1);
    f.steps.clear();
    {
        Lifecycle *lifecycle = &f.lifecycle;
        // SessionEnd gets the lifecycle's save and unload as callbacks; the block ends its life
        // right after the application has received the Quit event.
        SessionEnd session([lifecycle](const SessionEnd::AllowsInteraction &allows) {
            return lifecycle->commitData(allows);
        }, [lifecycle] { lifecycle->Unload(); });
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    }
    // The quit brings no second question, yet every step runs again, each one after the state was
    // stored.
    QCOMPARE(f.prompter.asked.size(), 1);
    // The settings were already stored by the save request.
    QCOMPARE(f.steps, (QStringList{"Savehist*", "SaveLastVisit*", "SaveFiles*",
                                   "SavePlacement*", "Unload*"}));
    QVERIFY(f.lifecycle.exiting());
}

void TestLifecycle::areasStoreInsideTheOneSave()
{
    TestEnv env;
    QList<FakeStoreLock::Call> saves; // the store clears the lock once before each save
    SettingsStore settings(env.settingsFile(), std::make_unique<FakeStoreLock>(&saves));
    // With ClsNotTip set the exit asks nothing; clearing saves afterwards leaves only the writes
    // made by the exit.
    settings.setNumber(QStringLiteral("ClsNotTip"), 1);
    settings.setText(QStringLiteral("spleft"), QStringLiteral("2000"));
    saves.clear();
    FakePrompter prompter;
    Language language{settings};
    Lifecycle lifecycle{settings, language, prompter};
    // The areas write their keys in their order; one writes nothing.
    KeyArea bars("BrowBar", "4");
    Feature quiet;
    KeyArea bands("showtoolbar", "True");
    // Two areas write BrowBar, and the later area's 5 wins over 4, so the areas store in the order
    // given to setAreas.
    KeyArea later("BrowBar", "5");
    lifecycle.setAreas({&bars, &quiet, &bands, &later});
    // nWidth reaching the file shows that SavePlacement runs before the single save.
    lifecycle.setStep(Lifecycle::Step::SavePlacement,
                      [&] { settings.setNumber(QStringLiteral("nWidth"), 9000); });
    qsizetype savesAtUnload = -1;
    // By the time Unload runs, the single save has already happened.
    lifecycle.setStep(Lifecycle::Step::Unload, [&] { savesAtUnload = saves.size(); });

    QVERIFY(lifecycle.exit());
    QCOMPARE(savesAtUnload, 1);
    QCOMPARE(saves.size(), 1);
    // The file before the one save held none of the exit's keys.
    QVERIFY(!saves.first().held.contains("BrowBar"));
    // A fresh store reads back what the file actually holds.
    SettingsStore again(env.settingsFile());
    QCOMPARE(again.text(QStringLiteral("BrowBar")), QStringLiteral("5"));
    QCOMPARE(again.text(QStringLiteral("showtoolbar")), QStringLiteral("True"));
    QCOMPARE(again.text(QStringLiteral("nWidth")), QStringLiteral("9000"));
    // What no area writes keeps its stored value.
    QCOMPARE(again.text(QStringLiteral("spleft")), QStringLiteral("2000"));
}

QTEST_GUILESS_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
