/*
 * Exercises the dialog that lets a user pick which toolbar positions are shown. It builds the
 * dialog from the twenty designed positions of an empty action table and a fresh settings file.
 * Each test opens a dialog through Fixture, changes the check marks on its list, and presses a
 * button or calls ok() or reset(). It then inspects the stored ToolBarCustom value, the
 * customChanged signal count, any prompter messages and whether the dialog stayed open. The stored
 * value lists the hidden positions with each number wrapped in blanks, and an empty value means
 * every position is shown.
 */
#include "dialogchecks.h"
#include "base/actiontable.h"
#include "base/settingsstore.h"
#include "fakeprompter.h"
#include "testenv.h"
#include "toolbar/toolbarcustomizedialog.h"
#include "toolbar/toolbarrules.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Settings key that holds the hidden positions; every test here reads or writes it through this
// name.
const QString Custom = ToolbarRules::ToolBarCustom;

// Owns a temporary settings file and a prompter that records messages instead of showing them; env
// must be declared before settings because settings is initialised from env's file.
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakePrompter prompter;

    // Builds a dialog with one entry per designed position, in position order. The language
    // defaults to 1, which the caption tests show gives the Chinese captions.
    std::unique_ptr<ToolbarCustomizeDialog> open(int language = 1)
    {
        QList<ToolbarCustomizeDialog::Entry> entries;
        // An empty table yields only the designed positions, so every test sees the same twenty
        // rows.
        const ToolbarRules::Positions positions{ActionTable()};
        for (int position = 1; position <= positions.count(); ++position) {
            const QString key = positions.keyAt(position);
            // Separator positions have an empty key and get the separator mark as caption, while
            // others use the upper-cased key, for example "back" becomes "BACK"; the trailing {}
            // leaves the last entry field at its default.
            entries.append({position, key,
                            key.isEmpty() ? ToolbarRules::SeparatorMark : key.toUpper(), {}});
        }
        return std::make_unique<ToolbarCustomizeDialog>(settings, prompter, language, entries);
    }
};

// Row r of the list is position r + 1, so row 0 is checked when position 1 is listed.
void setChecked(QListWidget *list, const QList<int> &positions)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(positions.contains(row + 1) ? Qt::Checked : Qt::Unchecked);
}

// Reads each checked row's position from its Qt::UserRole data rather than from the row index, so
// the result also shows that the dialog stored the right number on each row.
QList<int> checkedPositions(QListWidget *list)
{
    QList<int> positions;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            positions << list->item(row)->data(Qt::UserRole).toInt();
    }
    return positions;
}

// Every designed position in ascending order except the hidden ones; allBut({}) gives all twenty.
QList<int> allBut(const QList<int> &hidden)
{
    QList<int> positions;
    const ToolbarRules::Positions bar{ActionTable()};
    for (int position = 1; position <= bar.count(); ++position) {
        if (!hidden.contains(position))
            positions << position;
    }
    return positions;
}

} // namespace

class TestToolbarCustomizeDialog : public QObject
{
    Q_OBJECT
private slots:
    void loadChecksShownPositions();
    void ok_data();
    void ok();
    void nothingCheckedKeepsTheDialog();
    void resetShowsEverythingAndStaysOpen();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
};

void TestToolbarCustomizeDialog::loadChecksShownPositions()
{
    Fixture f;
    f.settings.setText(Custom, QStringLiteral(" 3  17 "));
    auto dialog = f.open();
    QVERIFY(offersCloseOnly(*dialog));
    QCOMPARE(dialog->list()->count(), 20);
    // Stored " 3  17 " unchecks exactly positions 3 and 17 and leaves the other eighteen checked.
    QCOMPARE(checkedPositions(dialog->list()), allBut({3, 17}));
    // Row 5 is position 6, a separator, which the list shows by its mark.
    QCOMPARE(dialog->list()->item(5)->text(), QStringLiteral("--------"));
}

void TestToolbarCustomizeDialog::ok_data()
{
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<QString>("stored");

    // The checked column lists the shown positions, and the stored value names the unchecked ones.
    QTest::newRow("1 and 2 hidden") << allBut({1, 2}) << QStringLiteral(" 1  2 ");
    // With nothing hidden, OK stores an empty value.
    QTest::newRow("everything shown") << allBut({}) << QString();
    // Only position 8, a separator, stays checked; that still counts as showing something, so OK
    // stores every other position instead of prompting.
    QTest::newRow("a separator alone is enough") << QList<int>{8} << ToolbarRules::customValue(allBut({8}));
}

void TestToolbarCustomizeDialog::ok()
{
    QFETCH(QList<int>, checked);
    QFETCH(QString, stored);

    Fixture f;
    auto dialog = f.open();
    // The spy is attached before the check marks change, so any emission during editing would also
    // be counted; only the one from OK is expected.
    QSignalSpy changed(dialog.get(), &ToolbarCustomizeDialog::customChanged);
    setChecked(dialog->list(), checked);
    dialog->findChild<QPushButton *>(QStringLiteral("CmdOk"))->click();
    QCOMPARE(f.settings.text(Custom, QStringLiteral("unset")), stored);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestToolbarCustomizeDialog::nothingCheckedKeepsTheDialog()
{
    Fixture f;
    f.settings.setText(Custom, QStringLiteral(" 4 "));
    auto dialog = f.open();
    // Shown so that the test can tell afterwards that ok() did not close it.
    dialog->show();
    QSignalSpy changed(dialog.get(), &ToolbarCustomizeDialog::customChanged);
    setChecked(dialog->list(), {});
    // With nothing checked, ok() prompts and stops: the stored " 4 " and the signal count stay as
    // they were.
    dialog->ok();
    QCOMPARE(f.prompter.messages, QStringList{QStringLiteral("至少要显示一个工具栏按钮。")});
    QCOMPARE(f.settings.text(Custom), QStringLiteral(" 4 "));
    QCOMPARE(changed.count(), 0);
    QVERIFY(dialog->isVisible());
}

void TestToolbarCustomizeDialog::resetShowsEverythingAndStaysOpen()
{
    Fixture f;
    f.settings.setText(Custom, QStringLiteral(" 1  9 "));
    auto dialog = f.open();
    dialog->show();
    QSignalSpy changed(dialog.get(), &ToolbarCustomizeDialog::customChanged);
    // Reset checks every row, stores the empty value and emits customChanged at once, without
    // closing the dialog.
    dialog->findChild<QPushButton *>(QStringLiteral("CmdReset"))->click();
    QCOMPARE(checkedPositions(dialog->list()), allBut({}));
    QCOMPARE(f.settings.text(Custom, QStringLiteral("unset")), QString());
    QCOMPARE(changed.count(), 1);
    QVERIFY(dialog->isVisible());

    // A following Cancel does not undo it.
    dialog->findChild<QPushButton *>(QStringLiteral("CmdCancel"))->click();
    QCOMPARE(f.settings.text(Custom, QStringLiteral("unset")), QString());
    QCOMPARE(changed.count(), 1);
}

void TestToolbarCustomizeDialog::captionsFollowTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reset");

    QTest::newRow("English") << 0 << "Toolbar Custom" << "Reset";
    QTest::newRow("Chinese") << 1 << "定制工具栏" << "重置";
    // A language value other than 0 or 1 keeps the Chinese captions the dialog is designed with.
    QTest::newRow("other value keeps the design") << 3 << "定制工具栏" << "重置";
}

void TestToolbarCustomizeDialog::captionsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, reset);
    Fixture f;
    auto dialog = f.open(language);
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("CmdReset"))->text(), reset);
}

QTEST_MAIN(TestToolbarCustomizeDialog)
#include "tst_toolbarcustomizedialog.moc"
