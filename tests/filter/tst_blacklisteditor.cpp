/*
 * Drives the blacklist editor dialog through simulated clicks and typing, and checks its list,
 * text box and button states against table-driven expectations. A fixture writes a list file,
 * loads a UrlFilter from it and opens the editor over that filter with a fake prompter. The
 * editor's edits stay in the dialog until OK, which saves to the file and updates the filter,
 * while Cancel or the close box discard them. Further cases cover a failed save and the captions
 * for each language value.
 */
#include "dialogchecks.h"
#include "fakeprompter.h"
#include "filter/blacklisteditor.h"
#include "filter/urlfilter.h"
#include "testenv.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The mixed-case second entry lets cases check how Add and Mod treat case; it matches the file
// written by the fixture.
const QStringList Initial{"http://a/", "HTTP://B/", "http://c/"};

// Returns an empty array when the file can't be opened, so a missing file compares as empty
// content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The editor over a filter whose file holds the initial list.
struct Fixture
{
    // Members are built in declaration order, and each initializer uses the one before it: the
    // path comes from env, and the filter is built from the path.
    TestEnv env;
    QString path = env.writeFile(QStringLiteral("app/BlackList.ini"),
                                 "http://a/\r\nHTTP://B/\r\nhttp://c/\r\n");
    UrlFilter filter{path};
    FakePrompter prompter;
    std::unique_ptr<BlacklistEditor> dialog;

    // Defaults to language 1; okThatCannotSaveKeepsTheEdits passes 0 to match the message it
    // expects.
    explicit Fixture(int language = 1)
    {
        // Loading comes before the editor is built, so the dialog starts from the file's three
        // entries.
        filter.load();
        dialog = std::make_unique<BlacklistEditor>(filter, language, prompter);
        dialog->show();
    }

    // "click N" clicks entry N, "type X" replaces the box's text by typing X, "add", "mod",
    // "del" press their buttons (which must be enabled).
    bool run(const QString &step)
    {
        if (step.startsWith(QLatin1String("click "))) {
            QListWidget *list = dialog->List1();
            // The number after "click " is a zero-based row, so "click 1" hits the second entry.
            QListWidgetItem *item = list->item(step.mid(6).toInt());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(item).center());
            return true;
        }
        if (step.startsWith(QLatin1String("type "))) {
            // Selecting all and deleting first makes the typed text replace the box's contents
            // instead of adding to them.
            dialog->Text1()->selectAll();
            QTest::keyClick(dialog->Text1(), Qt::Key_Delete);
            QTest::keyClicks(dialog->Text1(), step.mid(5));
            return true;
        }
        const QHash<QString, BlacklistEditor::Button> buttons{
            {"add", BlacklistEditor::Add}, {"mod", BlacklistEditor::Modify}, {"del", BlacklistEditor::Delete}};
        QPushButton *button = dialog->button(buttons.value(step));
        // Returning false lets the caller report which step met a disabled button.
        if (!button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // Add, Mod and Del as "1" (enabled) or "0".
    QString enabling() const
    {
        QString bits;
        // The order Add, Mod, Del gives strings such as "100" for Add only.
        for (BlacklistEditor::Button b : {BlacklistEditor::Add, BlacklistEditor::Modify, BlacklistEditor::Delete})
            bits += dialog->button(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return bits;
    }
};

} // namespace

class TestBlacklistEditor : public QObject
{
    Q_OBJECT
private slots:
    void editing_data();
    void editing();
    void okAndCancel_data();
    void okAndCancel();
    void okThatCannotSaveKeepsTheEdits();
    void captions_data();
    void captions();
};

void TestBlacklistEditor::editing_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("enabling"); // Add, Mod, Del

    const QStringList a_c_b{"http://a/", "http://c/", "http://b/"};
    QTest::newRow("loaded: a copy of the list, only OK and Cancel enabled")
        << QStringList{} << Initial << "" << "000";
    QTest::newRow("clicking an entry fills the box and enables all three")
        << QStringList{"click 1"} << Initial << "HTTP://B/" << "111";
    QTest::newRow("typing without a selection enables Add only")
        << QStringList{"type x"} << Initial << "x" << "100";
    // Del stays enabled because entry 0 is still selected, even though the box holds only blanks.
    QTest::newRow("blanks in the box disable Add and Mod")
        << QStringList{"click 0", "type    "} << Initial << "   " << "001";
    QTest::newRow("Add appends the text lower-cased and trimmed; the box keeps it")
        << QStringList{"type  HTTP://New/ ", "add"} << (Initial + QStringList{"http://new/"})
        << " HTTP://New/ " << "100";
    QTest::newRow("Add of an address listed in another case moves it, lower-cased, to the end")
        << QStringList{"type http://b/", "add"} << a_c_b << "http://b/" << "100";
    QTest::newRow("Add keeps the selection of another entry")
        << QStringList{"click 0", "type http://b/", "add"} << a_c_b << "http://b/" << "111";
    QTest::newRow("Add that replaces the selected entry leaves nothing selected")
        << QStringList{"click 1", "add"} << a_c_b << "HTTP://B/" << "100";
    QTest::newRow("Add of about:blank adds nothing")
        << QStringList{"type About:Blank", "add"} << Initial << "About:Blank" << "100";
    QTest::newRow("Mod replaces the selected entry, lower-cased and trimmed")
        << QStringList{"click 0", "type  HTTP://Z/ ", "mod"}
        << QStringList{"http://z/", "HTTP://B/", "http://c/"} << " HTTP://Z/ " << "111";
    QTest::newRow("Mod can make two equal entries")
        << QStringList{"click 0", "type http://c/", "mod"}
        << QStringList{"http://c/", "HTTP://B/", "http://c/"} << "http://c/" << "111";
    QTest::newRow("Mod refuses about:blank")
        << QStringList{"click 0", "type about:blank", "mod"} << Initial << "about:blank" << "111";
    QTest::newRow("Del removes the selected entry and empties the box")
        << QStringList{"click 1", "del"} << QStringList{"http://a/", "http://c/"} << "" << "000";
    // Each Del clears the selection, so row 0 has to be clicked again before every Del.
    QTest::newRow("Del down to an empty list")
        << QStringList{"click 0", "del", "click 0", "del", "click 0", "del"} << QStringList{}
        << "" << "000";
    QTest::newRow("clicking again after Del enables Mod and Del")
        << QStringList{"click 2", "del", "click 0"} << QStringList{"http://a/", "HTTP://B/"}
        << "http://a/" << "111";
}

void TestBlacklistEditor::editing()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QFETCH(QString, enabling);

    Fixture f;
    // Checked before any step, on the freshly shown dialog.
    QVERIFY(offersCloseOnly(*f.dialog));
    for (const QString &step : std::as_const(steps))
        QVERIFY2(f.run(step), qPrintable(step + QStringLiteral(": button disabled")));
    QCOMPARE(f.dialog->items(), items);
    QCOMPARE(f.dialog->Text1()->text(), text);
    QCOMPARE(f.enabling(), enabling);
    QVERIFY(f.dialog->button(BlacklistEditor::Ok)->isEnabled());
    QVERIFY(f.dialog->button(BlacklistEditor::Cancel)->isEnabled());
    // Editing alone never reaches the live list.
    QCOMPARE(f.filter.entries(), Initial);
}

void TestBlacklistEditor::okAndCancel_data()
{
    QTest::addColumn<QString>("close");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("file");

    // Identical bytes to the file the fixture writes, so the non-OK rows expect the file
    // untouched.
    const QByteArray initialFile = "http://a/\r\nHTTP://B/\r\nhttp://c/\r\n";
    QTest::newRow("OK stores the list and the filter reads it back")
        << "ok" << int(QDialog::Accepted)
        << QStringList{"http://z/", "http://b/", "http://b/"}
        << QByteArray("http://z/\r\nhttp://b/\r\nhttp://b/\r\n");
    QTest::newRow("Cancel after edits stores nothing")
        << "cancel" << int(QDialog::Rejected) << Initial << initialFile;
    QTest::newRow("the close box stores nothing")
        << "close box" << int(QDialog::Rejected) << Initial << initialFile;
}

void TestBlacklistEditor::okAndCancel()
{
    QFETCH(QString, close);
    QFETCH(int, result);
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, file);

    Fixture f;
    // The same edit sequence runs for every row, so only the way the dialog is closed differs
    // between them.
    for (const char *step : {"click 0", "type http://z/", "mod", "type http://b/", "add", "click 1",
                             "type http://b/", "mod"})
        QVERIFY(f.run(QString::fromLatin1(step)));
    if (close == QLatin1String("ok"))
        QTest::mouseClick(f.dialog->button(BlacklistEditor::Ok), Qt::LeftButton);
    else if (close == QLatin1String("cancel"))
        QTest::mouseClick(f.dialog->button(BlacklistEditor::Cancel), Qt::LeftButton);
    else
        f.dialog->close();

    // Every close path must hide the dialog, whatever its result.
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), result);
    QCOMPARE(f.filter.entries(), entries);
    QCOMPARE(readAll(f.path), file);
    f.filter.setEnabled(true);
    QCOMPARE(f.filter.IsBlockedUrl(QStringLiteral("http://z/")), result == QDialog::Accepted);
}

void TestBlacklistEditor::okThatCannotSaveKeepsTheEdits()
{
    Fixture f(0);
    // The list's file is replaced by a folder: the rename of a save fails.
    QFile::remove(f.path);
    QDir().mkpath(f.path + QStringLiteral("/inside"));
    QVERIFY(f.run(QStringLiteral("type http://new/")));
    QVERIFY(f.run(QStringLiteral("add")));
    QTest::mouseClick(f.dialog->button(BlacklistEditor::Ok), Qt::LeftButton);

    // After a failed save the dialog stays open with its edits, and the prompter has received
    // exactly one message.
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.prompter.messages, QStringList{f.filter.saveFailedMessage(0)});
    QCOMPARE(f.dialog->items(), Initial + QStringList{"http://new/"});
    // The filter keeps the loaded list because nothing was stored.
    QCOMPARE(f.filter.entries(), Initial);
}

void TestBlacklistEditor::captions_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions"); // title, Add, Mod, Del, OK, Cancel

    const QStringList chinese{"网页过滤列表", "新增", "修改", "删除", "确定", "取消"};
    QTest::newRow("English") << 0 << QStringList{"Blacklist", "Add", "Mod", "Del", "Ok", "Cancel"};
    QTest::newRow("Chinese") << 1 << chinese;
    // Any value other than 0 and 1 gets the same captions as 1.
    QTest::newRow("another value keeps the Chinese design") << 7 << chinese;
}

void TestBlacklistEditor::captions()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    Fixture f(language);
    // Order of captions compared: window title, then Add, Mod, Del, OK, Cancel.
    QStringList shown{f.dialog->windowTitle()};
    for (BlacklistEditor::Button b :
         {BlacklistEditor::Add, BlacklistEditor::Modify, BlacklistEditor::Delete, BlacklistEditor::Ok, BlacklistEditor::Cancel})
        shown << f.dialog->button(b)->text();
    QCOMPARE(shown, captions);
    // OK is the default button in every language.
    QVERIFY(f.dialog->button(BlacklistEditor::Ok)->isDefault());
}

QTEST_MAIN(TestBlacklistEditor)
#include "tst_blacklisteditor.moc"
