#include "base/settingsstore.h"
#include "companions/collectlimit.h"
#include "companions/collecttext.h"
#include "companions/collectpanel.h"
#include "fakefiledialogs.h"
#include "fakeprompter.h"
#include "testenv.h"

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWindow>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drags data over a widget and drops it there; returns the drop's action.
Qt::DropAction drop(QWidget *target, const QMimeData &mime)
{
    const QPointF at(5, 5);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at.toPoint(), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent dropped(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    return dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
}

struct Fixture
{
    TestEnv env;
    QString path = env.root() + QStringLiteral("coll.txt");
    CollectText store{path};
    FakePrompter prompter;
    FakeFileDialogs dialogs;
    // Declared before the panel: once it owns the panel it must outlive it.
    QWidget owner;
    CollectPanel panel{store, prompter};

    explicit Fixture(const QByteArray &file = {})
    {
        if (!file.isNull())
            env.writeFile(QStringLiteral("coll.txt"), file);
        store.load();
        panel.setFileDialogs(&dialogs);
    }
    QString boxText() const { return panel.textBox()->toPlainText(); }
};

} // namespace

class TestCollectPanel : public QObject
{
    Q_OBJECT
private slots:
    void limit_data();
    void limit();
    void typingPastTheLimitAsksOnce();
    void collectWhileHiddenShowsLater();
    void hidingWritesTheFileAndKeepsTheText();
    void changesAreSavedAboutASecondLater();
    void droppedAddressIsCollectedAsText();
    void exportThenClear_data();
    void exportThenClear();
    void failedExportIsReportedAndKeepsTheText();
    void closeHidesAndCtrlGAsks();
    void followsItsOwner();
    void ownedByItsOwnersWindow();
    void showingGivesTheKeyboardToTheTextBox();
    void captionDragStartsPastTheDragDistance_data();
    void captionDragStartsPastTheDragDistance();
    void captionDoubleClickMaximisesAndRestores();
    void placeInTwips();
};

void TestCollectPanel::limit_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("asks");

    const int edit = int(CollectLimit::Change::Edit);
    const int collect = int(CollectLimit::Change::Collect);
    QTest::newRow("typing up to exactly 64000") << edit << 63999 << 64000 << false;
    QTest::newRow("typing the 64001st character") << edit << 64000 << 64001 << true;
    QTest::newRow("typing on above the limit") << edit << 64001 << 64002 << false;
    QTest::newRow("deleting above the limit") << edit << 64010 << 64005 << false;
    QTest::newRow("a paste that jumps the limit") << edit << 10 << 70000 << true;
    QTest::newRow("a collect below the limit") << collect << 10 << 64000 << false;
    QTest::newRow("a collect that passes it") << collect << 63990 << 64010 << true;
    QTest::newRow("every collect above it") << collect << 64010 << 64020 << true;
}

void TestCollectPanel::limit()
{
    QFETCH(int, change);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, asks);
    QCOMPARE(CollectLimit::asks(CollectLimit::Change(change), before, after), asks);
}

void TestCollectPanel::typingPastTheLimitAsksOnce()
{
    Fixture f(QByteArray(63998, 'a'));
    f.panel.showPanel();
    QCOMPARE(f.panel.currentLength(), 63998);
    f.panel.textBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.panel.textBox(), QStringLiteral("bc"));
    QCoreApplication::processEvents();
    QCOMPARE(f.prompter.asked.size(), 0);
    QTest::keyClicks(f.panel.textBox(), QStringLiteral("def"));
    QCoreApplication::processEvents();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(f.prompter.asked.constFirst().startsWith(QStringLiteral("信息收集面板内容已经超出64K")));
    // No (the fake's answer) exports nothing.
    QCOMPARE(f.dialogs.saveRequests.size(), 0);

    // A collect command above the limit asks again, once.
    f.panel.collect(QStringLiteral("piece"));
    QCoreApplication::processEvents();
    QCOMPARE(f.prompter.asked.size(), 2);
}

void TestCollectPanel::collectWhileHiddenShowsLater()
{
    Fixture f(QByteArray("first"));
    f.panel.collect(QStringLiteral("second\r\nline"));
    QVERIFY(!f.panel.isVisible());
    QCOMPARE(f.store.StringT(), QStringLiteral("first\r\n\r\nsecond\r\nline"));
    f.panel.showPanel();
    QCOMPARE(f.boxText(), QStringLiteral("first\n\nsecond\nline"));
    f.panel.collect(QStringLiteral("third"));
    QCOMPARE(f.boxText(), QStringLiteral("first\n\nsecond\nline\n\nthird"));
    QCOMPARE(f.panel.textBox()->textCursor().position(), f.boxText().size());
    QCOMPARE(f.panel.currentText(), QStringLiteral("first\r\n\r\nsecond\r\nline\r\n\r\nthird"));
}

void TestCollectPanel::hidingWritesTheFileAndKeepsTheText()
{
    Fixture f(QByteArray("one"));
    f.panel.showPanel();
    f.panel.textBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.panel.textBox(), QStringLiteral(" two"));
    QTest::keyClick(f.panel.textBox(), Qt::Key_Return);
    // As an input method types it; a non-breaking space stays one.
    f.panel.textBox()->insertPlainText(QStringLiteral("三\u00A0四"));
    f.panel.hidePanel();
    QVERIFY(!f.panel.isVisible());
    QCOMPARE(f.boxText(), QString());
    QCOMPARE(fileBytes(f.path), QStringLiteral("one two\r\n三\u00A0四").toUtf8());
    f.panel.showPanel();
    QCOMPARE(f.panel.currentText(), QStringLiteral("one two\r\n三\u00A0四"));
}

void TestCollectPanel::changesAreSavedAboutASecondLater()
{
    Fixture f(QByteArray("one"));
    f.panel.showPanel();
    // Showing and hiding without a change writes nothing.
    QFile::remove(f.path);
    f.panel.hidePanel();
    QVERIFY(!QFile::exists(f.path));

    f.panel.showPanel();
    f.panel.collect(QStringLiteral("two"));
    QVERIFY(!QFile::exists(f.path));
    QTRY_COMPARE_WITH_TIMEOUT(fileBytes(f.path), QByteArray("one\r\n\r\ntwo"),
                              CollectPanel::AutosaveMs * 3);
}

void TestCollectPanel::droppedAddressIsCollectedAsText()
{
    Fixture f(QByteArray("x"));
    f.panel.showPanel();
    QMimeData mime;
    mime.setText(QStringLiteral("the link's words"));
    mime.setUrls({QUrl(QStringLiteral("http://a.example.com/p"))});
    QCOMPARE(drop(f.panel.textBox()->viewport(), mime), Qt::CopyAction);
    QCOMPARE(f.boxText(), QStringLiteral("x\n\nhttp://a.example.com/p"));

    QMimeData plain;
    plain.setText(QStringLiteral("  some words \n"));
    drop(f.panel.textBox()->viewport(), plain);
    QCOMPARE(f.boxText(), QStringLiteral("x\n\nhttp://a.example.com/p\n\nsome words"));
}

void TestCollectPanel::exportThenClear_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("left");

    QTest::newRow("kept") << QByteArray("a\r\nb") << false << 1 << "a\nb";
    QTest::newRow("cleared") << QByteArray("a\r\nb") << true << 1 << "";
    QTest::newRow("an empty panel asks nothing") << QByteArray() << true << 0 << "";
}

void TestCollectPanel::exportThenClear()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, clear);
    QFETCH(int, questions);
    QFETCH(QString, left);
    Fixture f;
    f.env.writeFile(QStringLiteral("coll.txt"), file);
    f.store.load();
    f.panel.showPanel();
    if (file.isEmpty())
        f.panel.textBox()->clear();
    const QString target = f.env.root() + QStringLiteral("Collect.Txt");
    f.dialogs.result = {true, {target}, 1};
    f.prompter.answers = {clear};
    f.panel.exportButton()->click();
    QCOMPARE(f.dialogs.saveRequests.size(), 1);
    QCOMPARE(f.dialogs.saveRequests.constFirst().title, QStringLiteral("导出信息收集面板内容"));
    QCOMPARE(fileBytes(target), file);
    QCOMPARE(f.prompter.asked.size(), questions);
    QCOMPARE(f.boxText(), left);
    if (clear && questions) {
        // Undo brings the cleared text back.
        f.panel.textBox()->undo();
        QCOMPARE(f.boxText(), QStringLiteral("a\nb"));
    }
}

void TestCollectPanel::failedExportIsReportedAndKeepsTheText()
{
    Fixture f(QByteArray("keep me"));
    f.panel.showPanel();
    f.dialogs.result = {true, {f.env.root() + QStringLiteral("missing/folder/x.txt")}, 1};
    f.prompter.answers = {true};
    f.panel.exportText();
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(f.prompter.asked.size(), 0);
    QCOMPARE(f.boxText(), QStringLiteral("keep me"));
}

void TestCollectPanel::closeHidesAndCtrlGAsks()
{
    Fixture f(QByteArray("text"));
    f.panel.showPanel();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel));
    QSignalSpy closed(&f.panel, &CollectPanel::closedByUser);
    QSignalSpy toggle(&f.panel, &CollectPanel::toggleRequested);
    QTest::keyClick(f.panel.textBox(), Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(toggle.size(), 1);
    f.panel.closeButton()->click();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!f.panel.isVisible());
    QVERIFY(!f.panel.panelShown());
    QCOMPARE(f.store.StringT(), QStringLiteral("text"));
}

void TestCollectPanel::followsItsOwner()
{
    Fixture f(QByteArray("text"));
    QWidget &owner = f.owner;
    owner.show();
    f.panel.setOwner(&owner);
    f.panel.showPanel();
    QVERIFY(f.panel.isVisible());
    owner.hide();
    QVERIFY(!f.panel.isVisible());
    QVERIFY(f.panel.panelShown());
    owner.show();
    QTRY_VERIFY(f.panel.isVisible());
    QCOMPARE(f.boxText(), QStringLiteral("text"));

    // Asked to show while the owner hides: it shows with the owner.
    f.panel.hidePanel();
    owner.hide();
    f.panel.showPanel();
    QVERIFY(!f.panel.isVisible());
    owner.show();
    QTRY_VERIFY(f.panel.isVisible());
}

void TestCollectPanel::ownedByItsOwnersWindow()
{
    // Shown at start-up (CollPanel=True) before the main window: it comes up with the window,
    // as its tool window, so the window manager keeps it above the window.
    Fixture f(QByteArray("text"));
    f.panel.setOwner(&f.owner);
    f.panel.showPanel();
    QVERIFY(!f.panel.isVisible());
    f.owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.owner));
    QTRY_VERIFY(f.panel.isVisible());
    QCOMPARE(f.panel.parentWidget(), &f.owner);
    QVERIFY(f.panel.isWindow());
    QCOMPARE(f.panel.windowType(), Qt::Tool);
    QVERIFY(f.panel.windowHandle());
    QCOMPARE(f.panel.windowHandle()->transientParent(), f.owner.windowHandle());
}

void TestCollectPanel::showingGivesTheKeyboardToTheTextBox()
{
    Fixture f(QByteArray("text"));
    f.panel.setOwner(&f.owner);
    f.owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.owner));
    f.panel.showPanel();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel));
    QTRY_COMPARE(QApplication::focusWidget(), f.panel.textBox());
    for (QToolButton *button : {f.panel.exportButton(), f.panel.maximizeButton(),
                                f.panel.closeButton()})
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // What the user types goes into the box, a space included; nothing is exported.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" hello collected"));
    QCOMPARE(f.boxText(), QStringLiteral("text hello collected"));
    QCOMPARE(f.dialogs.saveRequests.size(), 0);
    // Tab does not lead to the caption's buttons either.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!qobject_cast<QToolButton *>(QApplication::focusWidget()));
}

void TestCollectPanel::captionDragStartsPastTheDragDistance_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("moves");
    QTest::newRow("a jitter of a click stays put") << 1 << false;
    QTest::newRow("just short of the drag distance") << QApplication::startDragDistance() - 1
                                                     << false;
    QTest::newRow("a drag moves the panel") << 40 << true;
}

void TestCollectPanel::captionDragStartsPastTheDragDistance()
{
    QFETCH(int, distance);
    QFETCH(bool, moves);
    Fixture f(QByteArray("text"));
    f.panel.move(100, 100);
    f.panel.showPanel();
    QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
    QWidget *caption = f.panel.findChild<QWidget *>(QStringLiteral("Picture1"));
    QVERIFY(caption);
    const QPoint start = f.panel.pos();
    const QPoint at(20, 8);
    QTest::mousePress(caption, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(caption, at + QPoint(distance, 0));
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::NoModifier, at + QPoint(distance, 0));
    QCOMPARE(f.panel.pos(), moves ? start + QPoint(distance, 0) : start);
}

void TestCollectPanel::captionDoubleClickMaximisesAndRestores()
{
    Fixture f(QByteArray("text"));
    f.panel.showPanel();
    QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
    QWidget *caption = f.panel.findChild<QWidget *>(QStringLiteral("Picture1"));
    QVERIFY(caption);
    QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
    QTRY_VERIFY(f.panel.isMaximized());
    QCOMPARE(f.panel.maximizeButton()->toolTip(), QStringLiteral("还原"));
    QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
    QTRY_VERIFY(!f.panel.isMaximized());
    QCOMPARE(f.panel.maximizeButton()->toolTip(), QStringLiteral("最大化"));
}

void TestCollectPanel::placeInTwips()
{
    Fixture f;
    f.panel.setGeometryTwips(QRect(1500, 3000, 600, 300));
    // Never smaller than 2400 x 1800 twips.
    QCOMPARE(f.panel.geometryTwips().size(), QSize(2400, 1800));
    f.panel.setGeometryTwips(QRect(1500, 3000, 6000, 4500));
    f.panel.showPanel();

    // Stored as the exit stores it; a hidden panel keeps the stored place.
    SettingsStore settings(f.env.settingsFile());
    const auto stored = [&settings] {
        QStringList texts;
        for (const char *key : {"CollPanel", "CollTop", "CollLeft", "CollWidth", "CollHeight"})
            texts << QString::fromLatin1(key) + QLatin1Char('=')
                         + settings.text(QString::fromLatin1(key));
        return texts;
    };
    f.panel.saveState(settings);
    const QStringList shown{"CollPanel=True", "CollTop=3000", "CollLeft=1500", "CollWidth=6000",
                            "CollHeight=4500"};
    QCOMPARE(stored(), shown);
    f.panel.setGeometryTwips(QRect(0, 0, 9000, 9000));
    f.panel.hidePanel();
    f.panel.saveState(settings);
    QCOMPARE(stored(), QStringList{"CollPanel=False"} + shown.mid(1));
}

QTEST_MAIN(TestCollectPanel)
#include "tst_collectpanel.moc"
