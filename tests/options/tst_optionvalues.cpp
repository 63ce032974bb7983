/*
 * Checks OptionChecks, which cleans what is typed into the tab-button width and page-count boxes,
 * and OptionValues, which reads and writes a SettingsStore. The data rows pass typed text through
 * a check and compare what is kept. The page-count slot also maps the kept text to a slider
 * position and back, so the two mappings must undo each other. The settings slots read an
 * OptionValues and inspect the ordered key and value pairs that writes() returns.
 */
#include "base/settingsstore.h"
#include "options/optionvalues.h"
#include "testenv.h"

#include <QTest>

// QtTest runs the private slots in the order they are declared. Each X_data slot supplies the rows
// for the slot X of the same name.
class TestOptionValues : public QObject
{
    Q_OBJECT
private slots:
    void widthText_data();
    void widthText();
    void pageCountText_data();
    void pageCountText();
    void widthRange_data();
    void widthRange();
    void readsWithDefaults();
    void readsDamagedValues();
    void writesInOrder();
};

void TestOptionValues::widthText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // Text made only of ASCII digits that is not zero is kept exactly as typed, even when it is
    // out of range or too long for any integer. Anything else falls back to 120, including
    // full-width digits and blanks inside the text.
    QTest::newRow("digits stay") << "90" << "90";
    // The range is not checked here; widthInRange checks it on its own, so this check must not
    // clamp the value.
    QTest::newRow("out of range stays until OK") << "999" << "999";
    QTest::newRow("a letter") << "9a" << "120";
    QTest::newRow("only a letter") << "a" << "120";
    QTest::newRow("empty") << "" << "120";
    QTest::newRow("zero") << "0" << "120";
    QTest::newRow("zeros") << "000" << "120";
    QTest::newRow("negative") << "-5" << "120";
    QTest::newRow("blank inside") << "1 2" << "120";
    QTest::newRow("full-width digits") << "９０" << "120";
    QTest::newRow("huge number stays") << "99999999999999999999" << "99999999999999999999";
}

void TestOptionValues::widthText()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(OptionChecks::fixWidthText(typed), kept);
}

void TestOptionValues::pageCountText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("position");

    // The expected positions are 101 minus the count: 15 gives 86, 1 gives 100 and 100 gives 1.
    // Every rejected entry falls back to 15, and so to position 86.
    QTest::newRow("in range") << "15" << "15" << 86;
    QTest::newRow("one") << "1" << "1" << 100;
    QTest::newRow("hundred") << "100" << "100" << 1;
    QTest::newRow("zero") << "0" << "15" << 86;
    QTest::newRow("101") << "101" << "15" << 86;
    QTest::newRow("letter") << "1x" << "15" << 86;
    QTest::newRow("empty") << "" << "15" << 86;
    // This number is too long for an int, and it is rejected rather than wrapped.
    QTest::newRow("huge") << "123456789012345" << "15" << 86;
}

void TestOptionValues::pageCountText()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, position);
    QCOMPARE(OptionChecks::fixPageCountText(typed), kept);
    QCOMPARE(OptionChecks::pageCtrlPosition(kept), position);
    // Mapping the position back must give the kept text exactly, so the two mappings stay inverse
    // over 1 to 100.
    QCOMPARE(OptionChecks::pageCountForPosition(position), kept);
}

void TestOptionValues::widthRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inRange");

    // The accepted range is 60 to 360, both ends included. The rows on each side of those ends pin
    // both limits.
    QTest::newRow("59") << "59" << false;
    QTest::newRow("60") << "60" << true;
    QTest::newRow("360") << "360" << true;
    QTest::newRow("361") << "361" << false;
    QTest::newRow("longer than any number") << "99999999999999999999" << false;
    // 4294967386 is 2^32 + 90. A parser that wrapped into 32 bits would read it as 90 and wrongly
    // accept it.
    QTest::newRow("long number that wraps to 90") << "4294967386" << false;
    // Blanks around the number do not put the width out of range.
    QTest::newRow("blanks around") << " 90 " << true;
}

void TestOptionValues::widthRange()
{
    QFETCH(QString, text);
    QFETCH(bool, inRange);
    QCOMPARE(OptionChecks::widthInRange(text), inRange);
}

void TestOptionValues::readsWithDefaults()
{
    // No key is set before read, so the asserted values are what read falls back to.
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    const OptionValues v = OptionValues::read(settings);
    QCOMPARE(v.openpage, 0);
    QVERIFY(v.BlackUrl && v.ChnUrl && v.NavNew && v.ToolShowText && v.LimitBtnWidth);
    QVERIFY(v.CheckDefault);
    QVERIFY(!v.TextRight && !v.PageLimit && !v.ClsExit && !v.FavMnuCol);
    QCOMPARE(v.PageCnt, QStringLiteral("15"));
    QCOMPARE(v.WinBtnWidth, QStringLiteral("90"));
    QCOMPARE(v.softlang, 1);
}

void TestOptionValues::readsDamagedValues()
{
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    // Every stored value is one that read must reject: openpage and softlang are out of range, the
    // width is not a number, the count is above 100, and the flag is neither 0 nor 1.
    settings.setText(QStringLiteral("openpage"), QStringLiteral("9"));
    settings.setText(QStringLiteral("softlang"), QStringLiteral("5"));
    settings.setText(QStringLiteral("WinBtnWidth"), QStringLiteral("wide"));
    settings.setText(QStringLiteral("PageCnt"), QStringLiteral("500"));
    settings.setText(QStringLiteral("TextRight"), QStringLiteral("2"));
    const OptionValues v = OptionValues::read(settings);
    // Out-of-range choices become -1 rather than being clamped. Bad texts get the same fallbacks
    // the text checks use, 120 and 15.
    QCOMPARE(v.openpage, -1);
    QCOMPARE(v.softlang, -1);
    QCOMPARE(v.WinBtnWidth, QStringLiteral("120"));
    QCOMPARE(v.PageCnt, QStringLiteral("15"));
    QVERIFY(!v.TextRight);
    // No start page chosen stores 0; no language chosen leaves softlang as stored.
    const auto writes = v.writes();
    QCOMPARE(writes.first(), (QPair<QString, QString>{"openpage", "0"}));
    for (const auto &write : writes)
        QVERIFY(write.first != QLatin1String("softlang"));
}

void TestOptionValues::writesInOrder()
{
    // The object is default-constructed, so every flag not set here keeps its member default, and
    // the values list below shows those defaults.
    OptionValues v;
    v.openpage = 2;
    v.TextRight = true;
    v.PageCnt = QStringLiteral("30");
    v.WinBtnWidth = QStringLiteral("200");
    v.softlang = 0;
    QStringList keys, values;
    for (const auto &[key, value] : v.writes()) {
        keys << key;
        values << value;
    }
    // writes() returns 20 pairs in a fixed order, with openpage first. Booleans are written as "1"
    // or "0".
    QCOMPARE(keys, (QStringList{"openpage", "ClsNotTip", "MinCls", "BlackUrl", "ChnUrl",
                                "TabStyle", "FavMnuCol", "ToolShowText", "TabPosBottom",
                                "TextRight", "NavNew", "StartHide", "CheckDefault", "PageLimit",
                                "PageCnt", "LimitBtnWidth", "WinBtnWidth", "softlang", "ClsExit",
                                "NewWithCurBtn"}));
    // softlang 0 is a real choice, so unlike -1 it is written, as "0".
    QCOMPARE(values, (QStringList{"2", "0", "0", "1", "1", "0", "0", "1", "0", "1", "1", "0", "1",
                                  "0", "30", "1", "200", "0", "0", "0"}));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no widgets are needed.
QTEST_GUILESS_MAIN(TestOptionValues)
#include "tst_optionvalues.moc"
