/*
 * Drives QtFileDialogs' ShowSave and ShowOpen against Qt's widget-based QFileDialog, and acts on
 * the dialog from a timer while its modal exec() runs. WhenShown waits until a dialog of the named
 * class is the visible active modal widget, runs the row's action on it once, and rejects it if it
 * is still open, so every call returns. The Result's accepted flag, file list and 1-based filter
 * index are then compared with the Request that was passed in.
 */
#include "platform/qtfiledialogs.h"
#include "testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Runs an action on the first modal window of a class once it shows, from inside its exec(). A
// window the action leaves open is cancelled, so a test fails instead of hanging.
class WhenShown final : public QObject
{
public:
    // The timer starts from the initializer list, so polling every 10 ms is under way before
    // exec() is entered.
    WhenShown(const char *className, std::function<void(QWidget *)> action)
        : m_className(className)
        , m_action(std::move(action))
        , m_timer(startTimer(10))
    {
    }

    bool ran() const { return m_ran; }

protected:
    // Nothing happens until a visible modal widget of the wanted class is active. m_ran keeps a
    // tick that is already queued after killTimer from running the action a second time.
    void timerEvent(QTimerEvent *) override
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (m_ran || !modal || !modal->isVisible() || !modal->inherits(m_className))
            return;
        m_ran = true;
        killTimer(m_timer);
        m_action(modal);
        // The action may already have accepted or rejected the dialog, so only one still showing
        // is rejected here, as a QDialog.
        if (modal->isVisible())
            static_cast<QDialog *>(modal)->reject();
    }

private:
    const char *m_className;
    std::function<void(QWidget *)> m_action;
    int m_timer;
    bool m_ran = false;
};

// Labels and patterns alternate, separated by |. The first pair's patterns are *.HTM;*.HTML and
// the second's is *.*.
const QString SaveFilter = QStringLiteral("HTML 文件|*.HTM;*.HTML|所有文件|*.*");

// Picks a pair of the filter list with the keyboard, as a user would.
void choosePair(QFileDialog *dialog, int position)
{
    // The combo and the edit are found by their object names inside the dialog.
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo);
    // Steps one key at a time toward the position, with no more presses than there are entries, so
    // a position that cannot be reached fails the compare instead of looping.
    for (int i = 0; i < combo->count() && combo->currentIndex() != position; ++i)
        QTest::keyClick(combo, combo->currentIndex() < position ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), position);
}

// Fills in the name and presses Enter, which stands for the chooser's Open or Save button.
void enterName(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestQtFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void save_data();
    void save();
    void open_data();
    void open();
    void cancelledChooserShowsTheRequest();
};

void TestQtFileDialogs::initTestCase()
{
    // The offscreen platform has no desktop chooser anyway; this keeps it so under any theme.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// shownPair is the 1-based filter index passed in, and chosenPair is the pair the user picks, with
// 0 for none. The htm extension is added only while the HTML pair is selected and the typed name
// has none. An index past the last pair, 9 here with only two pairs, shows the first pair.
void TestQtFileDialogs::save_data()
{
    QTest::addColumn<int>("shownPair");
    QTest::addColumn<int>("chosenPair"); // 0 keeps the one shown
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");    // "page.htm" is already there
    QTest::addColumn<bool>("overwritePrompt");
    QTest::addColumn<int>("answer");     // to the question about replacing it
    QTest::addColumn<QString>("expected"); // empty when nothing is saved
    QTest::addColumn<int>("expectedPair");
    QTest::addColumn<bool>("asked");

    // The default extension follows the chosen pair
    QTest::newRow("bare name gets the extension")
        << 1 << 0 << "page" << false << true << 0 << "page.htm" << 1 << false;
    QTest::newRow("choosing every file keeps the bare name")
        << 1 << 2 << "page" << false << true << 0 << "page" << 2 << false;
    QTest::newRow("choosing back gives the extension again")
        << 2 << 1 << "page" << false << true << 0 << "page.htm" << 1 << false;
    QTest::newRow("every file shown first keeps the bare name")
        << 2 << 0 << "page" << false << true << 0 << "page" << 2 << false;
    QTest::newRow("index past the last pair shows the first")
        << 9 << 0 << "page" << false << true << 0 << "page.htm" << 1 << false;
    QTest::newRow("typed extension is kept")
        << 1 << 0 << "page.txt" << false << true << 0 << "page.txt" << 1 << false;

    // Replacing a file: the extension is added before the question
    QTest::newRow("replacing asks and yes saves")
        << 1 << 0 << "page" << true << true << int(QMessageBox::Yes) << "page.htm" << 1 << true;
    QTest::newRow("replacing asks and no saves nothing")
        << 1 << 0 << "page" << true << true << int(QMessageBox::No) << "" << 0 << true;
    // With overwritePrompt off, the existing file is replaced without any message box.
    QTest::newRow("replacing without the question")
        << 1 << 0 << "page" << true << false << 0 << "page.htm" << 1 << false;
}

void TestQtFileDialogs::save()
{
    QFETCH(int, shownPair);
    QFETCH(int, chosenPair);
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(bool, overwritePrompt);
    QFETCH(int, answer);
    QFETCH(QString, expected);
    QFETCH(int, expectedPair);
    QFETCH(bool, asked);

    TestEnv env;
    const QString folder = env.root() + QStringLiteral("docs/");
    QDir().mkpath(folder);
    if (exists)
        env.writeFile(QStringLiteral("docs/page.htm"), "<p>old</p>");

    FileDialogs::Request request;
    request.initialFolder = folder;
    request.filter = SaveFilter;
    request.filterIndex = shownPair;
    request.defaultExtension = QStringLiteral("htm");
    request.overwritePrompt = overwritePrompt;

    // Made only inside the chooser's action, so the message-box watcher starts polling just before
    // the name is entered. It outlives the action so that ran() can be checked afterwards.
    std::unique_ptr<WhenShown> question;
    WhenShown chooser("QFileDialog", [&](QWidget *widget) {
        auto *dialog = static_cast<QFileDialog *>(widget);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        if (chosenPair > 0)
            choosePair(dialog, chosenPair - 1);
        // answer is the QMessageBox::StandardButton value from the row, and clicking that button
        // answers the question.
        question = std::make_unique<WhenShown>("QMessageBox", [answer](QWidget *box) {
            static_cast<QMessageBox *>(box)->button(QMessageBox::StandardButton(answer))->click();
        });
        enterName(dialog, typed);
    });

    QtFileDialogs dialogs;
    const FileDialogs::Result result = dialogs.ShowSave(request);
    QVERIFY(chooser.ran());
    // The watcher exists only if the chooser's action ran, and ran() tells whether a question box
    // actually appeared.
    QCOMPARE(question && question->ran(), asked);
    QCOMPARE(result.accepted, !expected.isEmpty());
    QCOMPARE(result.files,
             expected.isEmpty() ? QStringList() : QStringList{folder + expected});
    QCOMPARE(result.filterIndex, expectedPair);
}

// multiSelect and fileMustExist together set the dialog's file mode: one existing file, several
// existing files, or any name. For several files, the names are typed as quoted entries separated
// by a space.
void TestQtFileDialogs::open_data()
{
    QTest::addColumn<bool>("multiSelect");
    QTest::addColumn<bool>("fileMustExist");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("one existing file")
        << false << true << "a.txt" << int(QFileDialog::ExistingFile) << QStringList{"a.txt"};
    QTest::newRow("several existing files")
        << true << true << "\"a.txt\" \"b.txt\"" << int(QFileDialog::ExistingFiles)
        << QStringList{"a.txt", "b.txt"};
    QTest::newRow("name that need not exist")
        << false << false << "new.txt" << int(QFileDialog::AnyFile) << QStringList{"new.txt"};
}

void TestQtFileDialogs::open()
{
    QFETCH(bool, multiSelect);
    QFETCH(bool, fileMustExist);
    QFETCH(QString, typed);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);

    TestEnv env;
    env.writeFile(QStringLiteral("a.txt"), "a");
    env.writeFile(QStringLiteral("b.txt"), "b");
    FileDialogs::Request request;
    request.initialFolder = env.root();
    request.filter = QStringLiteral("Text|*.txt|All|*.*");
    // Pair 2, All, is passed in and comes back unchanged, because no row picks another pair.
    request.filterIndex = 2;
    request.multiSelect = multiSelect;
    request.fileMustExist = fileMustExist;

    WhenShown chooser("QFileDialog", [&](QWidget *widget) {
        auto *dialog = static_cast<QFileDialog *>(widget);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(int(dialog->fileMode()), mode);
        enterName(dialog, typed);
    });

    QtFileDialogs dialogs;
    const FileDialogs::Result result = dialogs.ShowOpen(request);
    QVERIFY(chooser.ran());
    QVERIFY(result.accepted);
    QStringList files;
    for (const QString &name : expected)
        files << env.root() + name;
    QCOMPARE(result.files, files);
    QCOMPARE(result.filterIndex, 2);
}

// Checks that the dialog is set up from the Request even when it is cancelled: parent window,
// title, starting folder, suggested name, the filter list in Qt's form, and the pair given by
// filterIndex. A cancel returns not accepted, no files and filter index 0.
void TestQtFileDialogs::cancelledChooserShowsTheRequest()
{
    TestEnv env;
    QWidget window;
    FileDialogs::Request request;
    request.title = QStringLiteral("另存为");
    request.initialFolder = env.root();
    request.fileName = QStringLiteral("首页.htm");
    request.filter = SaveFilter;
    request.filterIndex = 2;

    WhenShown chooser("QFileDialog", [&](QWidget *widget) {
        auto *dialog = static_cast<QFileDialog *>(widget);
        QCOMPARE(dialog->parentWidget(), &window);
        QCOMPARE(dialog->windowTitle(), request.title);
        // directory() has no closing slash while env.root() ends with one, so a slash is added
        // before comparing.
        QCOMPARE(dialog->directory().absolutePath() + QLatin1Char('/'), env.root());
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                 request.fileName);
        // Each pair becomes "label (patterns)". Semicolons become spaces, upper-case patterns gain
        // lower-case copies, and *.* becomes *.
        QCOMPARE(dialog->nameFilters(),
                 (QStringList{"HTML 文件 (*.HTM *.HTML *.htm *.html)", "所有文件 (*)"}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("所有文件 (*)"));
        dialog->reject();
    });

    QtFileDialogs dialogs(&window);
    const FileDialogs::Result result = dialogs.ShowSave(request);
    QVERIFY(chooser.ran());
    QVERIFY(!result.accepted);
    QVERIFY(result.files.isEmpty());
    QCOMPARE(result.filterIndex, 0);
}

QTEST_MAIN(TestQtFileDialogs)
#include "tst_qtfiledialogs.moc"
