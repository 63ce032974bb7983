/*
 * Checks the toolbar rules without widgets: how positions are numbered from an action table, and
 * how a stored ToolBarCustom string is read and written. It also covers how the two text switches
 * combine into a text place, how stored switches are read, and how a caption is padded. Positions
 * from an empty table are the designed twenty, and buttons from other rows are appended after
 * them, so stored numbers keep naming the same buttons. Each test feeds its data rows straight to
 * one function and compares the result.
 */
#include "base/actiontable.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "testenv.h"
#include "toolbar/toolbarrules.h"

#include <QTest>

using namespace ToolbarRules;

// Lets TextPlace serve as a column type in the QTest data tables.
Q_DECLARE_METATYPE(ToolbarRules::TextPlace)

namespace {

using Action::Kind;
using Action::Owner;

// Rows of areas the program does not have yet, and one of an area it has.
const Action::Row NewRows[] = {
    {.owner = Owner::MainToolbar, .name = "zzOne", .kind = Kind::Button, .english = "One", .chinese = "一"},
    {.owner = Owner::MainToolbar, .name = "zzTwo", .kind = Kind::DropDownButton, .english = "Two", .chinese = "二"},
    {.owner = Owner::MainToolbar, .name = "zzItem", .parent = "tools", .english = "Item", .chinese = "项"},
    {.owner = Owner::MenuBar, .name = "zzMenuItem", .parent = "ToolMnu", .english = "Item", .chinese = "项"},
    {.owner = Owner::MainToolbar, .name = "print", .kind = Kind::Button, .english = "Print", .chinese = "打印"},
};

// The positions a stored ToolBarCustom names; they never move.
const QStringList Designed{"back", "forward", "stop", "refresh", "home", "", "new", "",
                           "search", "fav", "mail", "favie", "hist", "",
                           "fullscr", "print", "iplist", "tran", "tools", "option"};

} // namespace

class TestToolbarRules : public QObject
{
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void hidden_data();
    void hidden();
    void customValueRoundTrip_data();
    void customValueRoundTrip();
    void textSwitches_data();
    void textSwitches();
    void storedSwitches_data();
    void storedSwitches();
    void caption_data();
    void caption();
};

void TestToolbarRules::positions_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("added");

    QTest::newRow("no area's rows: the designed twenty") << QList<int>{} << QStringList{};
    QTest::newRow("a new button takes 21") << QList<int>{0} << QStringList{"zzOne"};
    // Order follows the table, not the names: zzTwo is added first, so it takes 21.
    QTest::newRow("buttons of two areas in table order") << QList<int>{1, 0} << QStringList{"zzTwo", "zzOne"};
    // NewRows 2 is a drop-down item under tools and NewRows 3 is a menu bar row, and neither
    // becomes a position.
    QTest::newRow("drop-down items and menu rows take no position") << QList<int>{2, 3} << QStringList{};
    // print is already position 16, so only zzOne is new and takes 21.
    QTest::newRow("a designed button keeps its own position") << QList<int>{4, 0} << QStringList{"zzOne"};
}

void TestToolbarRules::positions()
{
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, added);

    ActionTable table;
    // Each chosen row is added as its own one-row span, in the listed order.
    for (int row : rows)
        table.add(std::span<const Action::Row>(&NewRows[row], 1));
    const Positions bar(table);
    QStringList keys;
    for (int position = 1; position <= bar.count(); ++position) {
        keys << bar.keyAt(position);
        // A separator is exactly a position whose key is empty.
        QCOMPARE(bar.isSeparator(position), keys.constLast().isEmpty());
    }
    QCOMPARE(keys, Designed + added);
    // Out-of-range positions, 0 and count + 1, are not separators and have no key.
    QVERIFY(!bar.isSeparator(0));
    QVERIFY(!bar.isSeparator(bar.count() + 1));
    QCOMPARE(bar.keyAt(bar.count() + 1), QString());
}

void TestToolbarRules::hidden_data()
{
    QTest::addColumn<QString>("custom");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("empty value hides nothing") << QString() << 1 << false;
    QTest::newRow("stored 12 does not hide 1") << QStringLiteral(" 12 ") << 1 << false;
    QTest::newRow("stored 12 does not hide 2") << QStringLiteral(" 12 ") << 2 << false;
    QTest::newRow("stored 12 hides 12") << QStringLiteral(" 12 ") << 12 << true;
    QTest::newRow("3 and 17: 3") << QStringLiteral(" 3  17 ") << 3 << true;
    QTest::newRow("3 and 17: 17") << QStringLiteral(" 3  17 ") << 17 << true;
    QTest::newRow("3 and 17: 7 is shown") << QStringLiteral(" 3  17 ") << 7 << false;
    // Values without outer blanks still match at the start and end of the string.
    QTest::newRow("outer blanks trimmed by the store") << QStringLiteral("12") << 12 << true;
    QTest::newRow("trimmed pair") << QStringLiteral("1  2") << 2 << true;
    QTest::newRow("separators have positions") << QStringLiteral(" 6 ") << 6 << true;
    // Other text is allowed as long as blanks surround the number.
    QTest::newRow("text around numbers") << QStringLiteral("x 5 y") << 5 << true;
    // A comma next to the number stops it from matching.
    QTest::newRow("no blanks, no match") << QStringLiteral(" 1,2 ") << 2 << false;
}

void TestToolbarRules::hidden()
{
    QFETCH(QString, custom);
    QFETCH(int, position);
    QFETCH(bool, hidden);
    QCOMPARE(isHidden(custom, position), hidden);
}

void TestToolbarRules::customValueRoundTrip_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QString>("value");

    QTest::newRow("none") << QList<int>{} << QString();
    QTest::newRow("1 and 2") << QList<int>{1, 2} << QStringLiteral(" 1  2 ");
    QTest::newRow("3 and 17") << QList<int>{3, 17} << QStringLiteral(" 3  17 ");
    QTest::newRow("separator only") << QList<int>{14} << QStringLiteral(" 14 ");
}

void TestToolbarRules::customValueRoundTrip()
{
    QFETCH(QList<int>, positions);
    QFETCH(QString, value);
    // customValue wraps each number in single blanks, so neighbouring numbers are two blanks
    // apart: {3, 17} gives " 3  17 ", and an empty list gives an empty string.
    QCOMPARE(customValue(positions), value);
    const Positions bar{ActionTable()};
    // Reading the value back hides exactly the listed positions and no other designed one.
    for (int position = 1; position <= bar.count(); ++position)
        QCOMPARE(isHidden(value, position), positions.contains(position));
}

void TestToolbarRules::textSwitches_data()
{
    QTest::addColumn<bool>("showText");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("showAfter");
    QTest::addColumn<bool>("rightAfter");
    QTest::addColumn<TextPlace>("place");

    // Turning text off while it sits on the right is refused, moving it right turns text on, and
    // moving it back under keeps text on.
    QTest::newRow("text off under the pictures")
        << true << false << "ViewShowText" << false << false << TextPlace::None;
    QTest::newRow("text on under the pictures")
        << false << false << "ViewShowText" << true << false << TextPlace::Under;
    QTest::newRow("text on the right stays on")
        << true << true << "ViewShowText" << true << true << TextPlace::Right;
    QTest::newRow("moving right turns text on")
        << false << false << "ViewTextRight" << true << true << TextPlace::Right;
    QTest::newRow("moving back under keeps text")
        << true << true << "ViewTextRight" << true << false << TextPlace::Under;
}

void TestToolbarRules::textSwitches()
{
    QFETCH(bool, showText);
    QFETCH(bool, right);
    QFETCH(QString, command);
    QFETCH(bool, showAfter);
    QFETCH(bool, rightAfter);
    QFETCH(TextPlace, place);

    // The toggles return a new state, and the const before is left as it was.
    const TextState before{showText, right};
    const TextState after = command == QLatin1String("ViewShowText") ? before.toggledShowText()
                                                                      : before.toggledRight();
    QCOMPARE(after.showText, showAfter);
    QCOMPARE(after.right, rightAfter);
    QCOMPARE(after.place(false), place);
    // place(true) is the full-screen case, which gives None in every row.
    QCOMPARE(after.place(true), TextPlace::None);
}

void TestToolbarRules::storedSwitches_data()
{
    QTest::addColumn<QString>("toolShowText");
    QTest::addColumn<QString>("textRight");
    QTest::addColumn<bool>("showText");
    QTest::addColumn<bool>("right");

    // A null string leaves the setting unwritten, and then text is on and under the pictures.
    QTest::newRow("fresh profile") << QString() << QString() << true << false;
    QTest::newRow("text off") << "0" << "0" << false << false;
    QTest::newRow("text off but right") << "0" << "1" << true << true;
    // TextRight counts any non-zero number as on, and that also turns text on.
    QTest::newRow("any non-zero means right") << "0" << "7" << true << true;
    // ToolShowText is on only as 1, so 2 reads as off, while an unreadable value falls back to on.
    QTest::newRow("text switch other than 1 is off") << "2" << "0" << false << false;
    QTest::newRow("unreadable values take defaults") << "yes" << "abc" << true << false;
}

void TestToolbarRules::storedSwitches()
{
    QFETCH(QString, toolShowText);
    QFETCH(QString, textRight);
    QFETCH(bool, showText);
    QFETCH(bool, right);

    TestEnv env;
    SettingsStore settings(env.settingsFile());
    // isNull, not isEmpty, decides whether to write, matching the null strings of the
    // fresh-profile row.
    if (!toolShowText.isNull())
        settings.setText(QStringLiteral("ToolShowText"), toolShowText);
    if (!textRight.isNull())
        settings.setText(QStringLiteral("TextRight"), textRight);
    const TextState state = TextState::read(settings);
    QCOMPARE(state.showText, showText);
    QCOMPARE(state.right, right);
}

void TestToolbarRules::caption_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("shown");

    // Only Chinese text under the pictures pads the caption with a blank on each side; every other
    // case returns the given text unchanged, whatever the language value.
    QTest::newRow("Chinese under the pictures") << 1 << false << " 后退 ";
    QTest::newRow("Chinese on the right") << 1 << true << "后退";
    QTest::newRow("English under the pictures") << 0 << false << "后退";
    QTest::newRow("other language value") << 5 << false << "后退";
}

void TestToolbarRules::caption()
{
    QFETCH(int, language);
    QFETCH(bool, right);
    QFETCH(QString, shown);
    QCOMPARE(shownCaption(QStringLiteral("后退"), language, right), shown);
}

QTEST_GUILESS_MAIN(TestToolbarRules)
#include "tst_toolbarrules.moc"
