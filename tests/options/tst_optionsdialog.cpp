/*
 * Tests the options dialog against the program areas that act on its values. A fixture builds the
 * options area with its command rows, adds the frame, toolbar, pages and address areas on the same
 * ground, binds each of them to one action registry and loads them from the settings store. Each
 * test opens the dialog through the tooloption command and finds controls by object name. It then
 * changes those controls and reads the settings store, the areas' state or the registry's actions
 * to see what typing, OK, Cancel or a hosted button did.
 */
#include "dialogchecks.h"
#include "address/addressfeature.h"
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "featurefixture.h"
#include "options/optionsdialog.h"
#include "options/optionsfeature.h"
#include "pages/pageset.h"
#include "pages/pagesfeature.h"
#include "shell/framefeature.h"
#include "window/windowbands.h"
#include "testenv.h"
#include "testground.h"
#include "toolbar/maintoolbar.h"
#include "toolbar/toolbarfeature.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// The dialog over the areas that act on its values (the window frame, the pages, the address
// bar's switches, the toolbar), as the program wires them.
struct Fixture
{
    // Declared first, so the references below into its ground and registry bind to members that
    // are already constructed.
    FeatureFixture<OptionsFeature> area;
    TestGround &g = area.g;
    TestEnv &env = g.env;
    SettingsStore &settings = g.settings;
    Language &language = g.language;
    FakePrompter &prompter = g.prompter;
    PageSet &pages = g.pages();
    WindowBands &bands = g.bands;
    // An alias of the area's registry, which the other areas bind to and the tests trigger
    // commands through.
    std::unique_ptr<ActionRegistry> &actions = area.actions;
    std::unique_ptr<FrameFeature> frame;
    std::unique_ptr<ToolbarFeature> toolbar;
    std::unique_ptr<PagesFeature> pagesFeature;
    std::unique_ptr<AddressFeature> address;
    std::unique_ptr<OptionsFeature> &feature = area.feature;
    // Counts calls of the address-record clearing input handed to the options area.
    int cleared = 0;
    // Counts triggers of the filter editor command, which the dialog's first hosted button runs.
    int filterEdits = 0;

    // The options area goes first: its open dialog may still reach the others.
    ~Fixture() { feature.reset(); }

    Fixture()
    {
        // The clearing input is replaced by a counter, and every area's rows plus FilterRows go
        // into the registry, so each command the dialog reaches exists.
        area.build(
            [this](OptionsFeature::Inputs &in) { in.clearAddressRecords = [this] { ++cleared; }; },
            {FrameFeature::rows(), ToolbarFeature::rows(), PagesFeature::rows(),
             AddressFeature::rows(), FilterRows});
        // The other areas are built on the same ground after the options area, are then bound, and
        // only after that load their stored state.
        frame = std::make_unique<FrameFeature>(g.ground());
        toolbar = std::make_unique<ToolbarFeature>(ToolbarFeature::Inputs::from(g.ground()));
        pagesFeature = std::make_unique<PagesFeature>(g.ground());
        address = std::make_unique<AddressFeature>(AddressFeature::Inputs::from(g.ground()));
        frame->bind(*actions);
        toolbar->bind(*actions);
        pagesFeature->bind(*actions);
        address->bind(*actions);
        // Takes the place of the filter editor so that its trigger can be counted.
        actions->on("tooleditblank", [this] { ++filterEdits; });
        // These areas load once here; a test that writes the store later must reload an area, as
        // the restart test does with the toolbar, while the dialog reads the store when it opens.
        bands.load();
        frame->load();
        toolbar->load();
        pagesFeature->load();
        address->load();
    }

    OptionsDialog *open()
    {
        // A second trigger while the dialog is open returns the same dialog, as the raising test
        // checks.
        actions->trigger(QStringLiteral("tooloption"));
        return feature->dialog();
    }

    // The filter editor's command, which another area owns.
    static constexpr Action::Row FilterRows[] = {
        {.name = "tooleditblank", .parent = "ToolMnu", .english = "&Edit Blacklist", .chinese = "编辑网页过滤列表(&E)"},
    };
};

// Finds a control by object name; a missing one ends the whole run through qFatal, so callers use
// the pointer without a null check.
template <typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

} // namespace

class TestOptionsDialog : public QObject
{
    Q_OBJECT
private slots:
    void numberFieldsFallBack_data();
    void numberFieldsFallBack();
    void scrollBarSetsThePageCount();
    void loadShowsTheStore();
    void widthOutOfRangeKeepsTheDialog_data();
    void widthOutOfRangeKeepsTheDialog();
    void cancelChangesNothing();
    void hostedButtons();
    void okAppliesToTheProgram();
    void secondOpeningRaisesTheFirst();
    void disabledSwitchFollowsOk();
    void toolbarTextSurvivesARestart();
};

void TestOptionsDialog::numberFieldsFallBack_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // A width that is not digits, or an empty one, shows the fallback 120.
    QTest::newRow("width: a letter") << "WinBtnWidth" << "a" << "120";
    QTest::newRow("width: emptied") << "WinBtnWidth" << "" << "120";
    QTest::newRow("width: digits") << "WinBtnWidth" << "200" << "200";
    // The page count takes only 1 to 100: 0 and 101 show the fallback 15, while 30 stays.
    QTest::newRow("pages: 0") << "PageCnt" << "0" << "15";
    QTest::newRow("pages: 101") << "PageCnt" << "101" << "15";
    QTest::newRow("pages: 30") << "PageCnt" << "30" << "30";
}

void TestOptionsDialog::numberFieldsFallBack()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Fixture f;
    OptionsDialog *dialog = f.open();
    QVERIFY(offersCloseOnly(*dialog));
    auto *edit = child<QLineEdit>(dialog, field.toLatin1().constData());
    // The field is enabled first so that typing into it does not depend on its switch.
    edit->setEnabled(true);
    edit->setText(typed);
    // The fallback replaces the text right away, before any OK.
    QCOMPARE(edit->text(), shown);
    if (field == QLatin1String("PageCnt"))
        QCOMPARE(child<QScrollBar>(dialog, "PageCtrl")->value(), 101 - shown.toInt());
}

void TestOptionsDialog::scrollBarSetsThePageCount()
{
    Fixture f;
    OptionsDialog *dialog = f.open();
    auto *bar = child<QScrollBar>(dialog, "PageCtrl");
    // 86 is the default count of 15.
    QCOMPARE(bar->value(), 86);
    // Value 81 gives 101 - 81 = 20 pages; a single step down to 80 raises the count to 21.
    bar->setValue(81);
    QCOMPARE(child<QLineEdit>(dialog, "PageCnt")->text(), QStringLiteral("20"));
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(child<QLineEdit>(dialog, "PageCnt")->text(), QStringLiteral("21"));
}

void TestOptionsDialog::loadShowsTheStore()
{
    Fixture f;
    f.settings.setText(QStringLiteral("openpage"), QStringLiteral("3"));
    f.settings.setText(QStringLiteral("PageLimit"), QStringLiteral("1"));
    f.settings.setText(QStringLiteral("PageCnt"), QStringLiteral("40"));
    f.settings.setText(QStringLiteral("LimitBtnWidth"), QStringLiteral("0"));
    f.settings.setText(QStringLiteral("softlang"), QStringLiteral("0"));
    OptionsDialog *dialog = f.open();
    // The stored openpage value checks the radio button with the same index.
    QVERIFY(child<QRadioButton>(dialog, "OpenPage(3)")->isChecked());
    QVERIFY(child<QLineEdit>(dialog, "PageCnt")->isEnabled());
    QCOMPARE(child<QLineEdit>(dialog, "PageCnt")->text(), QStringLiteral("40"));
    // A stored count of 40 puts the bar at 101 - 40 = 61, and PageLimit 1 enables the count field.
    QCOMPARE(child<QScrollBar>(dialog, "PageCtrl")->value(), 61);
    QVERIFY(!child<QLineEdit>(dialog, "WinBtnWidth")->isEnabled());
    // softlang 0 selects the English entry of the language list.
    QCOMPARE(child<QComboBox>(dialog, "Ic1")->currentText(), QStringLiteral("English"));
    QCOMPARE(child<QCheckBox>(dialog, "StartChkDef")->text(),
             QStringLiteral("启动时检查 Velaro 是否为默认浏览器"));
    // The captions stay Chinese in English.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Velaro 选项"));

    // The switches change their fields at once: checking LimitBtnWidth enables the width, and
    // clicking PageLimit, stored as on, disables the bar.
    child<QCheckBox>(dialog, "LimitBtnWidth")->click();
    QVERIFY(child<QLineEdit>(dialog, "WinBtnWidth")->isEnabled());
    child<QCheckBox>(dialog, "PageLimit")->click();
    QVERIFY(!child<QScrollBar>(dialog, "PageCtrl")->isEnabled());
}

void TestOptionsDialog::widthOutOfRangeKeepsTheDialog_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("accepted");

    // Widths from 60 to 360 are accepted, both ends included.
    QTest::newRow("59") << "59" << false;
    QTest::newRow("60") << "60" << true;
    QTest::newRow("360") << "360" << true;
    QTest::newRow("361") << "361" << false;
    // Twenty digits overflow any integer, yet they still fail with the range message, which quotes
    // the typed text as it is.
    QTest::newRow("longer than any number") << "99999999999999999999" << false;
}

void TestOptionsDialog::widthOutOfRangeKeepsTheDialog()
{
    QFETCH(QString, width);
    QFETCH(bool, accepted);
    Fixture f;
    OptionsDialog *dialog = f.open();
    QSignalSpy saved(dialog, &OptionsDialog::saved);
    child<QLineEdit>(dialog, "WinBtnWidth")->setText(width);
    child<QPushButton>(dialog, "OKButton")->click();
    // saved fires only when OK passes validation.
    QCOMPARE(saved.count(), accepted ? 1 : 0);
    if (accepted) {
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(f.settings.text(QStringLiteral("WinBtnWidth")), width);
    } else {
        QCOMPARE(f.prompter.messages, QStringList{QStringLiteral("设置的窗口切换按钮宽度 ") + width
                                                  + QStringLiteral(" 不在 60～360 像素范围之间，请您重新设置。")});
        // Nothing is written on rejection, not even an unrelated key such as openpage, so
        // validation comes before every store write.
        QVERIFY(f.settings.text(QStringLiteral("WinBtnWidth")).isNull());
        QVERIFY(f.settings.text(QStringLiteral("openpage")).isNull());
        QVERIFY(dialog->isVisible());
        // The rejected text is left selected in the field for retyping.
        QCOMPARE(child<QLineEdit>(dialog, "WinBtnWidth")->selectedText(), width);
    }
}

void TestOptionsDialog::cancelChangesNothing()
{
    Fixture f;
    // The bytes of the settings file are captured before the dialog opens; a missing file counts
    // as empty bytes.
    const QByteArray before = [&f] {
        QFile file(f.settings.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    OptionsDialog *dialog = f.open();
    child<QCheckBox>(dialog, "ClsExit")->click();
    child<QComboBox>(dialog, "Ic1")->setCurrentIndex(0);
    child<QPushButton>(dialog, "CancelButton")->click();
    QFile file(f.settings.fileName());
    QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), before);
    // The language stays at its starting 1 although English was chosen before Cancel.
    QCOMPARE(f.language.value(), 1);
}

void TestOptionsDialog::hostedButtons()
{
    Fixture f;
    OptionsDialog *dialog = f.open();
    auto *clear = child<QPushButton>(dialog, "Command2");
    // The clear button starts disabled while the test environment holds no app/History.INI.
    QVERIFY(!clear->isEnabled());
    child<QPushButton>(dialog, "Command1")->click();
    QCOMPARE(f.filterEdits, 1);
    dialog->close();

    // After the history file is written the dialog is opened again, and this time its clear button
    // is enabled.
    f.env.writeFile(QStringLiteral("app/History.INI"), "x\r\n");
    dialog = f.open();
    clear = child<QPushButton>(dialog, "Command2");
    QVERIFY(clear->isEnabled());
    clear->click();
    // The click runs the clearAddressRecords input that the fixture counts.
    QCOMPARE(f.cleared, 1);
}

void TestOptionsDialog::okAppliesToTheProgram()
{
    Fixture f;
    // A stored openpage of 8 is saved back as 0 once OK is pressed.
    f.settings.setText(QStringLiteral("openpage"), QStringLiteral("8"));
    OptionsDialog *dialog = f.open();
    // Index 0 of the language list is English, which OK applies as language 0 and as English
    // command texts.
    child<QComboBox>(dialog, "Ic1")->setCurrentIndex(0);
    child<QCheckBox>(dialog, "TextRight")->click();
    child<QCheckBox>(dialog, "ToolShowText")->click();
    // PageLimit is turned on and the count is set to 30, which the page set takes on OK.
    child<QCheckBox>(dialog, "PageLimit")->click();
    child<QLineEdit>(dialog, "PageCnt")->setText(QStringLiteral("30"));
    // The tab switches reach the window bands and the check mark of the flat-tab view command.
    child<QCheckBox>(dialog, "TabStyle")->click();
    child<QCheckBox>(dialog, "TabPosBottom")->click();
    child<QPushButton>(dialog, "OKButton")->click();

    QCOMPARE(f.settings.text(QStringLiteral("openpage")), QStringLiteral("0"));
    QCOMPARE(f.settings.text(QStringLiteral("softlang")), QStringLiteral("0"));
    QCOMPARE(f.language.value(), 0);
    QVERIFY(f.pages.pageLimit());
    QCOMPARE(f.pages.pageCount(), 30);
    QVERIFY(f.bands.flatTabs());
    QVERIFY(f.bands.tabsAtBottom());
    QVERIFY(f.actions->action(QStringLiteral("viewFlatTab"))->isChecked());
    // Text on the right shows even with the text switch off.
    QVERIFY(f.actions->action(QStringLiteral("ViewTextRight"))->isChecked());
    QVERIFY(f.actions->action(QStringLiteral("ViewShowText"))->isChecked());
    MainToolbar *bar = f.toolbar->mainToolbar();
    // With text on the right the main toolbar puts text beside the icons, and its second position
    // shows the English Back.
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(bar->positionAction(1)->iconText(), QStringLiteral("Back"));
    QCOMPARE(f.actions->action(QStringLiteral("tooloption"))->text(),
             QStringLiteral("&Velaro Option..."));
}

void TestOptionsDialog::secondOpeningRaisesTheFirst()
{
    Fixture f;
    OptionsDialog *first = f.open();
    QVERIFY(first);
    // A second open returns the same dialog rather than a new one.
    QCOMPARE(f.open(), first);
    // The toolbar's button opens the same dialog.
    QVERIFY(f.actions->action(Action::Owner::MainToolbar, QStringLiteral("option"))->isEnabled());
    f.actions->action(Action::Owner::MainToolbar, QStringLiteral("option"))->trigger();
    QCOMPARE(f.feature->dialog(), first);
}

void TestOptionsDialog::disabledSwitchFollowsOk()
{
    // Without a keyword service the switch is disabled; its check mark still shows what OK
    // stored.
    Fixture f;
    QAction *keyword = f.actions->action(QStringLiteral("tool3721"));
    QVERIFY(!keyword->isEnabled());
    QVERIFY(keyword->isChecked());
    OptionsDialog *dialog = f.open();
    // ChnUrl starts checked, so its click stores 0; the NavNew click unchecks the ToolNew command.
    child<QCheckBox>(dialog, "ChnUrl")->click();
    child<QCheckBox>(dialog, "NavNew")->click();
    child<QPushButton>(dialog, "OKButton")->click();
    QCOMPARE(f.settings.text(QStringLiteral("ChnUrl")), QStringLiteral("0"));
    QVERIFY(!keyword->isChecked());
    QVERIFY(!f.actions->action(QStringLiteral("ToolNew"))->isChecked());
}

void TestOptionsDialog::toolbarTextSurvivesARestart()
{
    // OK turns the text switch off while text on the right stays on, so the text still shows;
    // then the View menu moves the text back under the pictures. The next start shows what the
    // window shows now.
    Fixture f;
    f.settings.setText(QStringLiteral("TextRight"), QStringLiteral("1"));
    // The toolbar is reloaded so that the stored TextRight takes effect before the dialog opens.
    f.toolbar->load();
    OptionsDialog *dialog = f.open();
    QVERIFY(child<QCheckBox>(dialog, "ToolShowText")->isChecked());
    child<QCheckBox>(dialog, "ToolShowText")->click();
    child<QPushButton>(dialog, "OKButton")->click();
    QVERIFY(f.actions->action(QStringLiteral("ViewShowText"))->isChecked());

    f.actions->trigger(QStringLiteral("ViewTextRight"));
    QVERIFY(f.actions->action(QStringLiteral("ViewShowText"))->isChecked());
    QVERIFY(!f.actions->action(QStringLiteral("ViewTextRight"))->isChecked());
    const ToolbarRules::TextState shown = f.toolbar->textState();
    // Reading the state back from the store stands for the next start; both fields must match what
    // the toolbar shows now.
    const ToolbarRules::TextState next = ToolbarRules::TextState::read(f.settings);
    QCOMPARE(next.showText, shown.showText);
    QCOMPARE(next.right, shown.right);
}

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
