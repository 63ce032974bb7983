/*
 * Drives the main toolbar area end to end over an action registry that also holds the window
 * frame's commands, with a fake page history and fake browser views underneath. Fixture takes
 * settings written beforehand. Its start() then builds the language, the toolbar area and the
 * frame feature, and loads bands, frame and toolbar in that order. Tests trigger registry actions,
 * click toolbar buttons or open drop-down menus. They then check captions, button styles, stored
 * switches, which positions are visible and where the page history was sent. The customize dialog
 * is reached through the feature, and its OK updates the live bar.
 */
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "featurefixture.h"
#include "options/optionsfeature.h"
#include "pages/pageset.h"
#include "shell/assembly.h"
#include "shell/framefeature.h"
#include "window/windowbands.h"
#include "testenv.h"
#include "testground.h"
#include "toolbar/toolbarcustomizedialog.h"
#include "toolbar/maintoolbar.h"
#include "toolbar/pagehistory.h"
#include "toolbar/toolbarfeature.h"
#include "tools/toolsfeature.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

// Every area's rows, ours included once.
void fillTable(ActionTable &table)
{
    // Each lookup tests for one known row of an area and adds that area's rows only when the row
    // is absent, so an area that Assembly::fillTable already supplies is not added a second time.
    Assembly::fillTable(table);
    if (!table.find(Action::Owner::MainToolbar, QStringLiteral("back")))
        table.add(ToolbarFeature::rows());
    if (!table.find(Action::Owner::MenuBar, QStringLiteral("toolstools")))
        table.add(ToolsFeature::rows());
    if (!table.find(Action::Owner::MenuBar, QStringLiteral("tooloption")))
        table.add(OptionsFeature::rows());
}

// A page's history around its current entry; records where the menus sent the page.
class FakePageHistory final : public PageHistory
{
public:
    // Entries before the current one, nearest first, handed out by entries() when later is false.
    QList<Entry> back;
    QList<Entry> forward;
    // Every offset passed to go(), in call order.
    QList<int> went;

    // Returns up to limit entries from the front of the chosen list; mid(0, limit) also copes with
    // a limit larger than the list.
    QList<Entry> entries(const BrowserView &, bool later, int limit) const override
    {
        return (later ? forward : back).mid(0, limit);
    }
    // Records the offset and reports success without moving any view.
    bool go(BrowserView &, int offset) override
    {
        went << offset;
        return true;
    }
};

// The toolbar with the window frame's commands (language, full screen, band switches) over a
// bare registry. Settings are written before start().
struct Fixture
{
    // Declared before area, so the pointer handed to the feature in start() refers to an object
    // that is destroyed after the area.
    FakePageHistory history;
    FeatureFixture<ToolbarFeature> area;
    TestGround &g = area.g;
    TestEnv &env = g.env;
    SettingsStore &settings = g.settings;
    // Created in start() from the settings, so values written before start() decide the starting
    // language.
    std::unique_ptr<Language> language;
    FakePrompter &prompter = g.prompter;
    PageSet &pages = g.pages();
    WindowBands &bands = g.bands;
    std::unique_ptr<ActionRegistry> &actions = area.actions;
    // Built in start() after the area, because it is bound to the registry that area.build()
    // leaves in actions.
    std::unique_ptr<FrameFeature> frame;
    std::unique_ptr<ToolbarFeature> &feature = area.feature;

    // Commands of other areas the test needs.
    std::span<const Action::Row> extraRows;

    // The areas go before the language they were built with.
    ~Fixture()
    {
        // area is declared before language and would otherwise be destroyed after it; resetting
        // here tears down the toolbar, then the frame, while the language still exists.
        feature.reset();
        frame.reset();
    }

    void start()
    {
        // The language has to exist before build(), which hands it to the feature through
        // area.language.
        language = std::make_unique<Language>(settings);
        area.language = language.get();
        // The lambda puts the fake history into the feature's inputs, and the row list adds the
        // extra rows and the frame's commands to the registry.
        area.build([this](ToolbarFeature::Inputs &in) { in.history = &history; },
                   {extraRows, FrameFeature::rows()});
        frame = std::make_unique<FrameFeature>(g.ground(*language));
        frame->bind(*actions);
        bands.load();
        frame->load();
        feature->load();
    }
    MainToolbar *bar() const { return feature->mainToolbar(); }
    QAction *button(const char *key) const
    {
        // Restricts the lookup to toolbar-owned actions, whereas item() below searches by name
        // alone.
        return actions->action(Action::Owner::MainToolbar, QString::fromLatin1(key));
    }
    QAction *item(const char *name) const { return actions->action(QString::fromLatin1(name)); }
};

} // namespace

class TestToolbarFeature : public QObject
{
    Q_OBJECT
private slots:
    void everyRepeatTriggersItsCommand();
    void positionsKeepTheirPlaces();
    void captions_data();
    void captions();
    void languageSwitchRecaptions();
    void textOnTheRightStaysOn();
    void textCommandsAreStored();
    void customHidesPositions_data();
    void customHidesPositions();
    void storedChoiceSurvivesANewButton();
    void buttonsShowTheirSwitches();
    void bandSwitch();
    void customiseOpensOnce();
    void historyMenusGoToTheirEntries();
    void middleClickOpensTheNextEntryInANewPage_data();
    void middleClickOpensTheNextEntryInANewPage();
};

void TestToolbarFeature::everyRepeatTriggersItsCommand()
{
    // Fills a full table and registry without the Fixture, so only the table's own rows and the
    // handlers bound here exist.
    ActionTable table;
    fillTable(table);
    ActionRegistry actions(table);
    QStringList ran;
    QSet<QString> bound;
    for (const Action::Row *row : table.rows()) {
        const QString target = QString::fromLatin1(row->triggers);
        if (target.isEmpty() || bound.contains(target) || !actions.action(target))
            continue;
        bound.insert(target);
        const QByteArray name = target.toLatin1();
        // The handler only records the target name, so the second loop can tell which command a
        // trigger reached.
        actions.on(name.constData(), [&ran, target] { ran << target; });
    }
    QWidget window;
    MainToolbar toolbar(actions, &window);
    QVERIFY(!bound.isEmpty());

    for (const Action::Row *row : table.rows()) {
        // An empty triggers string marks a row that repeats no command.
        if (!*row->triggers)
            continue;
        const QString label = Action::ownerName(row->owner) + QLatin1Char('/')
                              + QLatin1String(row->name);
        // Every repeating row must have its own action under its owner, even when its target is
        // missing.
        QAction *repeat = actions.action(row->owner, QString::fromLatin1(row->name));
        QVERIFY2(repeat, qPrintable(label));
        QAction *target = actions.action(QString::fromLatin1(row->triggers));
        if (!target) {
            // A toolbar button whose command is not built yet is there, but disabled.
            if (row->owner == Action::Owner::MainToolbar)
                QVERIFY2(!repeat->isEnabled(), qPrintable(label));
            continue;
        }
        // Disabled targets are skipped, so the check covers only commands that can run.
        if (!target->isEnabled())
            continue;
        ran.clear();
        repeat->trigger();
        // Exactly one recorded run, of exactly the target: no other handler fires and the target
        // does not fire twice.
        QVERIFY2(ran == QStringList{QString::fromLatin1(row->triggers)}, qPrintable(label));
    }
}

void TestToolbarFeature::positionsKeepTheirPlaces()
{
    Fixture f;
    f.start();
    // The bar's actions list holds every position, separators included, in position order.
    const QList<QAction *> shown = f.bar()->actions();
    const ToolbarRules::Positions &positions = f.bar()->positions();
    QCOMPARE(shown.size(), positions.count());
    QCOMPARE(positions.count(), 20);
    for (int position = 1; position <= positions.count(); ++position) {
        QAction *action = f.bar()->positionAction(position);
        // Position p sits at index p - 1 of the bar's actions.
        QCOMPARE(shown.at(position - 1), action);
        QCOMPARE(action->isSeparator(), positions.isSeparator(position));
        if (!action->isSeparator())
            QCOMPARE(action->objectName(), positions.keyAt(position));
    }
    // Without the print command the button stays in its place, disabled.
    QVERIFY(!f.button("print")->isEnabled());
    QVERIFY(f.button("stop")->menu());
    QCOMPARE(f.bar()->dropDown(QStringLiteral("tran"))->actions().size(), 7);
}

void TestToolbarFeature::captions_data()
{
    QTest::addColumn<QString>("softlang");
    QTest::addColumn<QString>("toolShowText");
    QTest::addColumn<QString>("textRight");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("tip");

    const int under = Qt::ToolButtonTextUnderIcon;
    const int beside = Qt::ToolButtonTextBesideIcon;
    const int none = Qt::ToolButtonIconOnly;
    // Empty strings leave a setting unwritten. Only Chinese text under the pictures pads the
    // caption with blanks, and the tool tips stay unpadded in every row.
    QTest::newRow("fresh: Chinese under the pictures") << "" << "" << "" << false << under << " 后退 " << "后退";
    QTest::newRow("English under the pictures") << "0" << "1" << "0" << false << under << "Back" << "Back";
    QTest::newRow("Chinese on the right") << "1" << "1" << "1" << false << beside << "后退" << "后退";
    QTest::newRow("text off") << "1" << "0" << "0" << false << none << " 后退 " << "后退";
    // TextRight set turns text on even though ToolShowText is 0.
    QTest::newRow("text off is shown on the right") << "0" << "0" << "1" << false << beside << "Back" << "Back";
    // Full screen overrides both switches with pictures only, while the fullscr button shows
    // checked.
    QTest::newRow("full screen shows pictures only") << "0" << "1" << "1" << true << none << "Back" << "Back";
    // An unknown language value gives the Chinese captions, but without the padding.
    QTest::newRow("another language value shows the Chinese captions") << "7" << "1" << "0" << false << under << "后退" << "后退";
}

void TestToolbarFeature::captions()
{
    QFETCH(QString, softlang);
    QFETCH(QString, toolShowText);
    QFETCH(QString, textRight);
    QFETCH(bool, fullScreen);
    QFETCH(int, style);
    QFETCH(QString, back);
    QFETCH(QString, tip);

    Fixture f;
    if (!softlang.isEmpty())
        f.settings.setText(QStringLiteral("softlang"), softlang);
    if (!toolShowText.isEmpty())
        f.settings.setText(QStringLiteral("ToolShowText"), toolShowText);
    if (!textRight.isEmpty())
        f.settings.setText(QStringLiteral("TextRight"), textRight);
    f.start();
    if (fullScreen)
        f.item("viewFull")->trigger();

    // The style comes from both text switches and the full-screen state together.
    QCOMPARE(int(f.bar()->toolButtonStyle()), style);
    QCOMPARE(f.button("back")->iconText(), back);
    QCOMPARE(f.button("back")->toolTip(), tip);
    QCOMPARE(f.button("fullscr")->isChecked(), fullScreen);
}

void TestToolbarFeature::languageSwitchRecaptions()
{
    Fixture f;
    f.start();
    // LangSel(n) switches the language at run time, and captions, tool tips, menu items and
    // drop-down entries all change with it.
    f.item("LangSel(0)")->trigger();
    QCOMPARE(f.button("option")->iconText(), QStringLiteral("Option"));
    QCOMPARE(f.button("option")->toolTip(), QStringLiteral("Velaro Option"));
    QCOMPARE(f.item("ViewShowText")->text(), QStringLiteral("Show &Text"));
    QCOMPARE(f.bar()->dropDown(QStringLiteral("new"))->actions().first()->text(),
             QStringLiteral("&Current Page"));

    f.item("LangSel(1)")->trigger();
    // Switching back to Chinese restores the padded caption under the pictures.
    QCOMPARE(f.button("option")->iconText(), QStringLiteral(" 选项 "));
    QCOMPARE(f.button("iplist")->toolTip(), QStringLiteral("Kestrel"));
    QCOMPARE(f.item("ViewCustomToolbar")->text(), QStringLiteral("定制工具栏(&C)..."));
}

void TestToolbarFeature::textOnTheRightStaysOn()
{
    Fixture f;
    // With TextRight on, text cannot be turned off: triggering ViewShowText leaves it checked and
    // stores ToolShowText as 1.
    f.settings.setText(QStringLiteral("TextRight"), QStringLiteral("1"));
    f.start();
    QVERIFY(f.item("ViewShowText")->isChecked());
    f.item("ViewShowText")->trigger();
    QVERIFY(f.item("ViewShowText")->isChecked());
    QCOMPARE(f.bar()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(f.button("back")->iconText(), QStringLiteral("后退"));
    QCOMPARE(f.settings.text(QStringLiteral("ToolShowText")), QStringLiteral("1"));
}

void TestToolbarFeature::textCommandsAreStored()
{
    Fixture f;
    f.start();
    // Fresh settings start with text on under the pictures, so one trigger turns it off.
    f.item("ViewShowText")->trigger();
    QVERIFY(!f.item("ViewShowText")->isChecked());
    QCOMPARE(f.settings.text(QStringLiteral("ToolShowText")), QStringLiteral("0"));
    QCOMPARE(f.bar()->toolButtonStyle(), Qt::ToolButtonIconOnly);

    // Moving the text to the right turns it on again.
    f.item("ViewTextRight")->trigger();
    QVERIFY(f.item("ViewTextRight")->isChecked());
    QVERIFY(f.item("ViewShowText")->isChecked());
    QCOMPARE(f.settings.text(QStringLiteral("TextRight")), QStringLiteral("1"));
    QCOMPARE(f.settings.text(QStringLiteral("ToolShowText")), QStringLiteral("1"));
    QCOMPARE(f.bar()->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

void TestToolbarFeature::customHidesPositions_data()
{
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QList<int>>("hidden");

    QTest::newRow("nothing hidden") << QString() << QList<int>{};
    // A stored number matches only as a whole, blank-separated number, so " 12 " hides neither 1
    // nor 2.
    QTest::newRow("12 only, not 1 or 2") << QStringLiteral(" 12 ") << QList<int>{12};
    // Position 6 is a separator and is hidden the same way as a button.
    QTest::newRow("button and separator") << QStringLiteral(" 3  6 ") << QList<int>{3, 6};
    // An unreadable value names no position, so every position stays shown.
    QTest::newRow("garbage hides nothing") << QStringLiteral("abc") << QList<int>{};
}

void TestToolbarFeature::customHidesPositions()
{
    QFETCH(QString, custom);
    QFETCH(QList<int>, hidden);

    Fixture f;
    // Written before start() so that the feature applies it while loading.
    f.settings.setText(ToolbarRules::ToolBarCustom, custom);
    f.start();
    for (int position = 1; position <= f.bar()->positions().count(); ++position)
        QCOMPARE(f.bar()->positionAction(position)->isVisible(), !hidden.contains(position));
}

void TestToolbarFeature::storedChoiceSurvivesANewButton()
{
    // An area the program does not have yet brings a button of its own.
    static const Action::Row NewButton[] = {
        {.owner = Action::Owner::MainToolbar, .name = "zzNew", .kind = Action::Kind::Button,
         .english = "Newcomer", .chinese = "新来"},
    };
    Fixture f;
    // The extra row joins the registry in start() and ends up after the designed positions.
    f.extraRows = NewButton;
    f.settings.setText(ToolbarRules::ToolBarCustom, QStringLiteral(" 3  17 "));
    f.start();

    const ToolbarRules::Positions designed{ActionTable()};
    // The new button is appended as position 21, and the designed positions keep their numbers, so
    // the stored " 3  17 " still hides the same two.
    QCOMPARE(f.bar()->positions().count(), designed.count() + 1);
    for (int position = 1; position <= designed.count(); ++position) {
        QAction *action = f.bar()->positionAction(position);
        if (!action->isSeparator())
            QCOMPARE(action->objectName(), designed.keyAt(position));
        QCOMPARE(action->isVisible(), position != 3 && position != 17);
    }
    QAction *added = f.bar()->positionAction(designed.count() + 1);
    QCOMPARE(added, f.button("zzNew"));
    QVERIFY(added->isVisible());
    QCOMPARE(f.bar()->actions().constLast(), added);

    // The dialog lists it under its own number, and hiding it leaves the others as they were.
    f.item("ViewCustomToolbar")->trigger();
    // customDialog() returns the dialog that the command opened, which the feature keeps.
    ToolbarCustomizeDialog *dialog = f.feature->customDialog();
    QVERIFY(dialog);
    QListWidget *list = dialog->list();
    QCOMPARE(list->count(), designed.count() + 1);
    QListWidgetItem *last = list->item(list->count() - 1);
    // Fresh settings mean Chinese captions, so the row shows the new button's Chinese text.
    QCOMPARE(last->text(), QStringLiteral("新来"));
    last->setCheckState(Qt::Unchecked);
    dialog->ok();
    // Unchecking position 21 appends it to the stored list: " 3  17 " becomes " 3  17  21 ".
    QCOMPARE(f.settings.text(ToolbarRules::ToolBarCustom), QStringLiteral(" 3  17  21 "));
    QVERIFY(!added->isVisible());
    // Position 4 was shown before and stays shown.
    QVERIFY(f.bar()->positionAction(4)->isVisible());
}

void TestToolbarFeature::buttonsShowTheirSwitches()
{
    Fixture f;
    f.start();
    // The bar buttons follow their bar's menu item, whoever switched it.
    f.actions->setChecked("viewbar(1)", true);
    QVERIFY(f.button("search")->isChecked());
    QVERIFY(!f.button("hist")->isChecked());

    // A press whose command is missing leaves the button up.
    f.button("hist")->trigger();
    QVERIFY(!f.button("hist")->isChecked());

    // Full screen hides the text, and leaving it restores text under the pictures from the fresh
    // settings.
    f.button("fullscr")->trigger();
    QVERIFY(f.pages.fullScreen());
    QVERIFY(f.button("fullscr")->isChecked());
    QCOMPARE(f.bar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    f.button("fullscr")->trigger();
    QCOMPARE(f.bar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

void TestToolbarFeature::bandSwitch()
{
    Fixture f;
    f.start();
    QVERIFY(f.item("viewtls1")->isChecked());
    // viewtls1 starts checked and hides the toolbar band when triggered.
    f.item("viewtls1")->trigger();
    QVERIFY(f.bands.hidden(WindowBands::Toolbar));
    QVERIFY(!f.item("viewtls1")->isChecked());
}

void TestToolbarFeature::customiseOpensOnce()
{
    Fixture f;
    // Position 5 starts hidden.
    f.settings.setText(ToolbarRules::ToolBarCustom, QStringLiteral(" 5 "));
    f.start();
    f.item("ViewCustomToolbar")->trigger();
    ToolbarCustomizeDialog *dialog = f.feature->customDialog();
    QVERIFY(dialog);
    // A second trigger reuses the open dialog instead of creating another.
    f.item("ViewCustomToolbar")->trigger();
    QCOMPARE(f.feature->customDialog(), dialog);

    // reset() applies at once, so the live bar shows position 5 before any OK.
    dialog->reset();
    QVERIFY(f.bar()->positionAction(5)->isVisible());
    dialog->list()->item(0)->setCheckState(Qt::Unchecked);
    // OK with row 0 unchecked hides position 1 on the bar.
    dialog->ok();
    QVERIFY(!f.bar()->positionAction(1)->isVisible());
}

void TestToolbarFeature::historyMenusGoToTheirEntries()
{
    Fixture f;
    f.start();
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://c.example.com/"));
    // Each entry holds a title, an address and the offset that go() receives.
    f.history.back = {{QStringLiteral("Fish & Chips"), QStringLiteral("http://b.example.com/"), -1},
                      {QString(), QStringLiteral("http://a.example.com/"), -2}};
    f.history.forward = {{QStringLiteral("<b>Dessert</b>"), QStringLiteral("http://d.example.com/"), 1}};
    auto texts = [](QMenu *menu) {
        QStringList shown;
        for (const QAction *item : menu->actions())
            shown << item->text();
        return shown;
    };
    QMenu *back = f.bar()->dropDown(QStringLiteral("back"));
    QMenu *forward = f.bar()->dropDown(QStringLiteral("forward"));
    QVERIFY(back && forward);
    // Nearest first; a title is shown as written, an entry without one by its address.
    emit back->aboutToShow();
    QCOMPARE(texts(back),
             (QStringList{QStringLiteral("Fish && Chips"), QStringLiteral("http://a.example.com/")}));
    // The second back entry carries offset -2 and the forward entry carries 1, so went records
    // both in trigger order.
    back->actions().at(1)->trigger();
    emit forward->aboutToShow();
    QCOMPARE(texts(forward), QStringList{QStringLiteral("<b>Dessert</b>")});
    forward->actions().at(0)->trigger();
    QCOMPARE(f.history.went, (QList<int>{-2, 1}));
    // Each opening lists the history as it is then.
    f.history.back.removeFirst();
    emit back->aboutToShow();
    QCOMPARE(texts(back), QStringList{QStringLiteral("http://a.example.com/")});
}

void TestToolbarFeature::middleClickOpensTheNextEntryInANewPage_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("opened");

    QTest::newRow("back") << "back" << "http://b.example.com/";
    QTest::newRow("forward") << "forward" << "http://d.example.com/";
}

void TestToolbarFeature::middleClickOpensTheNextEntryInANewPage()
{
    QFETCH(QString, key);
    QFETCH(QString, opened);
    Fixture f;
    f.start();
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://c.example.com/"));
    BrowserView *current = f.pages.currentView();
    // Back's nearest entry is B at -1 and forward's is D at 1, and those are the addresses the
    // middle click should open.
    f.history.back = {{QStringLiteral("B"), QStringLiteral("http://b.example.com/"), -1},
                      {QStringLiteral("A"), QStringLiteral("http://a.example.com/"), -2}};
    f.history.forward = {{QStringLiteral("D"), QStringLiteral("http://d.example.com/"), 1}};
    f.bar()->show();
    QAction *action = f.button(key.toLatin1().constData());
    // Enabled as the page's command makes it when the page has such an entry.
    action->setEnabled(true);
    QWidget *button = f.bar()->widgetForAction(action);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::MiddleButton);
    // A middle click adds a second page instead of navigating the current one, so go() is not
    // called.
    QCOMPARE(f.pages.count(), 2);
    // Opened behind the page, which stays where it was.
    QCOMPARE(f.pages.currentView(), current);
    QCOMPARE(f.history.went, QList<int>());
    // Position 2 in the page set is the new page; its fake view logs each call, and the log is
    // printed if the check fails.
    auto *view = qobject_cast<FakeBrowserView *>(f.pages.viewAt(2));
    QVERIFY(view);
    QVERIFY2(view->calls().contains(QStringLiteral("Navigate ") + opened),
             qPrintable(view->calls().join(QLatin1Char(','))));
}

QTEST_MAIN(TestToolbarFeature)
#include "tst_toolbarfeature.moc"
