/*
 * Drives ExitSequence through its exit, session-save and quit paths, and checks which steps run,
 * in what order, and what reaches the settings. A Fixture connects the sequence to a fresh
 * settings file, a FakePrompter and a Language, and replaces each of the five steps with a
 * recorder, so the list shows both order and whether the drop position was already stored. exit()
 * is the user's exit command: depending on ClsNotTip and the language it may ask a question, and
 * it ends the sequence only on Yes or when nothing is asked. commitData answers a session save
 * request without unloading, while the quit route through SessionEnd calls Unload.
 */
#include "base/language.h"
#include "companions/exitsequence.h"
#include "platform/sessionend.h"
#include "fakeprompter.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QTest>

namespace {

const QString Chinese = QStringLiteral("您确信要退出 Velaro 浏览器吗？");
const QString English = QStringLiteral("Whether or not exit velaro?");

// An exit sequence whose steps write down their names; a step that runs after the settings were
// stored is marked with "*".
struct Fixture
{
    // Members are built in declaration order, so env must come before settings, settings before
    // language, and all three before exit, which is given them.
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakePrompter prompter;
    Language language{settings};
    ExitSequence exit{settings, language, prompter};
    QStringList steps;

    Fixture()
    {
        using Step = ExitSequence::Step;
        const std::pair<Step, const char *> named[] = {
            {Step::Savehist, "Savehist"},           {Step::SaveLastVisit, "SaveLastVisit"},
            {Step::SaveCollected, "SaveCollected"}, {Step::SavePlacement, "SavePlacement"},
            {Step::Unload, "Unload"}};
        for (const auto &[step, name] : named) {
            // Each lambda captures its own copy of the name, and the star is decided when the step
            // runs, by whether DropLeft has been written yet.
            exit.setStep(step, [this, name = QString::fromLatin1(name)] {
                const bool stored = !settings.text(QStringLiteral("DropLeft")).isEmpty();
                steps << name + (stored ? QStringLiteral("*") : QString());
            });
        }
        // This position is what the sequence stores as DropLeft 18640 and DropTop 45.
        exit.setStateSource([] {
            ExitState state;
            state.dropPosition = QPoint(18640, 45);
            return state;
        });
    }
};

// The stars show the settings are stored after SaveLastVisit and before SaveCollected, so the last
// three steps see them.
const QStringList AllSteps{"Savehist", "SaveLastVisit", "SaveCollected*", "SavePlacement*", "Unload*"};

// Asks like a message box does: events run while it is open.
class BusyPrompter final : public Prompter
{
public:
    // Runs inside askYesNo, standing in for events handled while a modal question is open.
    std::function<void()> whileOpen;
    bool askYesNo(const QString &, const QString &) override
    {
        if (whileOpen)
            whileOpen();
        // Always Yes, so the outer exit goes on once whileOpen returns.
        return true;
    }
    void inform(const QString &, Icon, const QString &) override {}
};

} // namespace

class TestExitSequence : public QObject
{
    Q_OBJECT
private slots:
    void exit_data();
    void exit();
    void sessionEnd_data();
    void sessionEnd();
    void exitWhileTheQuestionIsOpen();
    void quitFromTheSessionUnloadsWithoutAsking();
    void storedForms();
};

void TestExitSequence::exit_data()
{
    QTest::addColumn<QString>("clsNotTip");
    QTest::addColumn<QString>("softlang");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("expectedAsked");
    QTest::addColumn<QStringList>("expectedSteps");

    // With no language set the question is asked in Chinese.
    QTest::newRow("Yes saves in order, then unloads")
        << "" << "" << QList<bool>{true} << QStringList{Chinese} << AllSteps;
    QTest::newRow("No saves nothing") << "" << "" << QList<bool>{false} << QStringList{Chinese}
                                      << QStringList{};
    QTest::newRow("English question") << "0" << "0" << QList<bool>{true} << QStringList{English}
                                      << AllSteps;
    // Language 5 still asks, with an empty text, and answering No ends nothing.
    QTest::newRow("other languages ask with an empty text")
        << "0" << "5" << QList<bool>{false} << QStringList{""} << QStringList{};
    // With ClsNotTip 1 nothing is asked, so no answer is queued.
    QTest::newRow("ClsNotTip set asks nothing") << "1" << "1" << QList<bool>{} << QStringList{}
                                                << AllSteps;
    // "yes" converts to 0, so the question is asked as if ClsNotTip were unset.
    QTest::newRow("ClsNotTip not a number reads as 0") << "yes" << "1" << QList<bool>{false}
                                                       << QStringList{Chinese} << QStringList{};
}

void TestExitSequence::exit()
{
    QFETCH(QString, clsNotTip);
    QFETCH(QString, softlang);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, expectedAsked);
    QFETCH(QStringList, expectedSteps);
    Fixture f;
    // An empty column leaves the key unwritten rather than writing it empty.
    if (!clsNotTip.isEmpty())
        f.settings.setText(QStringLiteral("ClsNotTip"), clsNotTip);
    if (!softlang.isEmpty())
        f.language.set(softlang.toInt());
    f.prompter.answers = answers;

    const bool ends = f.exit.exit();
    QCOMPARE(f.prompter.asked, expectedAsked);
    QCOMPARE(f.steps, expectedSteps);
    // The sequence reports ending exactly when its steps ran, and exiting() follows that result.
    QCOMPARE(ends, !expectedSteps.isEmpty());
    QCOMPARE(f.exit.exiting(), ends);
    // After a No both keys stay unwritten, so a refused exit stores nothing.
    QCOMPARE(f.settings.text(QStringLiteral("DropLeft")), ends ? QStringLiteral("18640") : QString());
    QCOMPARE(f.settings.text(QStringLiteral("DropTop")), ends ? QStringLiteral("45") : QString());

    // Once ended, a further exit does nothing.
    f.steps.clear();
    // A Yes is queued so that a second exit which asked would go on; an empty step list then shows
    // the exit was refused, not declined.
    f.prompter.answers = {true};
    if (ends) {
        QVERIFY(!f.exit.exit());
        QVERIFY(f.steps.isEmpty());
    }
}

void TestExitSequence::sessionEnd_data()
{
    QTest::addColumn<bool>("clsNotTip");
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("expectedGoOn");
    QTest::addColumn<bool>("expectedInteractionAsked");
    QTest::addColumn<QStringList>("expectedSteps");

    // The first four steps: a session save stores everything but does not unload.
    const QStringList saved = AllSteps.mid(0, 4);
    QTest::newRow("answered Yes: saved, the session ends the process")
        << false << true << QList<bool>{true} << true << true << saved;
    QTest::newRow("answered No: the session end is cancelled, nothing saved")
        << false << true << QList<bool>{false} << false << true << QStringList{};
    // When the session allows no question, saving goes ahead unasked, yet the session was still
    // consulted.
    QTest::newRow("no time to ask: saved without a question")
        << false << false << QList<bool>{} << true << true << saved;
    // With ClsNotTip the session's interaction callback is never called.
    QTest::newRow("ClsNotTip: saved without asking the session")
        << true << true << QList<bool>{} << true << false << saved;
}

void TestExitSequence::sessionEnd()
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
    // The callback stands for the session's permission to interact; it records that it was
    // consulted and returns mayAsk.
    const bool goOn = f.exit.commitData([&] {
        interactionAsked = true;
        return mayAsk;
    });
    QCOMPARE(goOn, expectedGoOn);
    QCOMPARE(interactionAsked, expectedInteractionAsked);
    // One question per queued answer, so an empty answers list means no question was asked.
    QCOMPARE(f.prompter.asked.size(), answers.size());
    QCOMPARE(f.steps, expectedSteps);
    // A session save leaves exiting() false, so a later exit or Unload can still run.
    QVERIFY(!f.exit.exiting());
}

void TestExitSequence::exitWhileTheQuestionIsOpen()
{
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    BusyPrompter prompter;
    Language language(settings);
    ExitSequence exit(settings, language, prompter);
    QStringList steps;
    // Only these two steps are recorded, so the other steps add nothing to the list.
    exit.setStep(ExitSequence::Step::Savehist, [&steps] { steps << QStringLiteral("Savehist"); });
    exit.setStep(ExitSequence::Step::Unload, [&steps] { steps << QStringLiteral("Unload"); });

    // A second exit command while the question is open is dropped; a session end cannot wait
    // for the answer and saves at once.
    prompter.whileOpen = [&] {
        // The sequence is already asking, so a second exit returns false at once.
        QVERIFY(!exit.exit());
        // commitData does not wait for the open question: Savehist runs before "answered" is
        // recorded.
        QVERIFY(exit.commitData([] { return true; }));
        steps << QStringLiteral("answered");
    };
    QVERIFY(exit.exit());
    // After the Yes the outer exit runs its own steps, so Savehist appears twice and Unload only
    // at the end.
    QCOMPARE(steps, (QStringList{"Savehist", "answered", "Savehist", "Unload"}));
}

void TestExitSequence::quitFromTheSessionUnloadsWithoutAsking()
{
    Fixture f;
    f.prompter.answers = {true};
    // The save request asks once, takes the single Yes and stores the settings.
    QVERIFY(f.exit.commitData([] { return true; }));
    QCOMPARE(f.prompter.asked.size(), 1);
    f.steps.clear();
    {
        // A raw pointer is enough because session is destroyed at the end of this block, before f.
        ExitSequence *exit = &f.exit;
        SessionEnd session([exit](const SessionEnd::AllowsInteraction &allows) {
            return exit->commitData(allows);
        }, [exit] { exit->Unload(); });
        QEvent quit(QEvent::Quit);
        // Sending Quit to the application leads SessionEnd to its second callback, so Unload runs
        // before the block ends.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    }
    // Unload asks nothing, so the only question is still the one from commitData.
    QCOMPARE(f.prompter.asked.size(), 1);
    // The settings were already stored by the save request.
    QCOMPARE(f.steps, (QStringList{"Savehist*", "SaveLastVisit*", "SaveCollected*",
                                   "SavePlacement*", "Unload*"}));
    QVERIFY(f.exit.exiting());
}

void TestExitSequence::storedForms()
{
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    settings.setText(QStringLiteral("spleft"), QStringLiteral("2000"));
    settings.setText(QStringLiteral("BrowBar"), QStringLiteral("3"));

    // What the program does not have stays as stored.
    ExitSequence::storeState(settings, {});
    QCOMPARE(settings.text(QStringLiteral("spleft")), QStringLiteral("2000"));
    QCOMPARE(settings.text(QStringLiteral("BrowBar")), QStringLiteral("3"));
    QCOMPARE(settings.text(QStringLiteral("showtoolbar")), QString());

    ExitState state;
    // The four flags go, in order, to showtoolbar, showurlbar, showwinbar and showstatusbar as
    // "True" or "False".
    state.barsHidden = std::array<bool, 4>{true, false, false, true};
    state.spleft = 3500;
    state.dropPosition = QPoint(-30, 600);
    state.collPanel = true;
    // The rectangle's x and y become CollLeft and CollTop, its width and height CollWidth and
    // CollHeight.
    state.collGeometry = QRect(1000, 2000, 5100, 3645);
    state.browBar = 4;
    ExitSequence::storeState(settings, state);
    const QStringList keys{"showtoolbar", "showurlbar", "showwinbar", "showstatusbar", "spleft",
                           "DropLeft", "DropTop", "CollPanel", "CollTop", "CollLeft",
                           "CollWidth", "CollHeight", "BrowBar"};
    QStringList stored;
    // Joining each key and value into one list makes a failure show every stored value at once.
    for (const QString &key : keys)
        stored << key + QLatin1Char('=') + settings.text(key);
    QCOMPARE(stored, (QStringList{"showtoolbar=True", "showurlbar=False", "showwinbar=False",
                                  "showstatusbar=True", "spleft=3500", "DropLeft=-30",
                                  "DropTop=600", "CollPanel=True", "CollTop=2000",
                                  "CollLeft=1000", "CollWidth=5100", "CollHeight=3645",
                                  "BrowBar=4"}));

    // An explorer bar number outside 1 to 5 means none.
    state.browBar = 9;
    // 9 is stored as "0", replacing the 4 written above.
    ExitSequence::storeState(settings, state);
    QCOMPARE(settings.text(QStringLiteral("BrowBar")), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestExitSequence)
#include "tst_exitsequence.moc"
