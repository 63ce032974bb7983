/*
 * Drives the add-bookmark, new-class and bookmark-properties dialogs with QTest against bookmark
 * class files written under a test data/web folder. Each test builds a fresh Fixture, which writes
 * the class files, loads them into a BookmarkTree and hands that tree, the settings and a fake
 * prompter to the dialog under test. The checks cover what each dialog shows, which messages and
 * questions it raises through the prompter, and what reaches the tree and the files on disk. Most
 * tests pair a _data method with its test, and an empty message column means no message is
 * expected. Modal child dialogs and message boxes are answered by a zero-delay timer that fires
 * inside the event loop the modal run starts.
 */
#include "base/settingsstore.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/bookmarktree.h"
#include "bookmarks/newclassdialog.h"
#include "bookmarks/addbookmarkdialog.h"
#include "bookmarks/bookmarkpropertiesdialog.h"
#include "base/versioninfo.h"
#include "fakeprompter.h"
#include "shell/messageboxprompter.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Messages the prompter must receive, compared exactly: NameStar and AddressStar for a '*' in an
// entry's name or address, UnderMain for adding under a main class, UnderSub for creating a class
// under a sub-class, Taken for a class name already in use and Chars for a forbidden character in
// a class name.
const QString NameStar = QStringLiteral("页面名称不能包含字符“*”，请重新输入。");
const QString AddressStar = QStringLiteral("页面地址不能包含字符“*”，请重新输入。");
const QString UnderMain = QStringLiteral("不能在主类别下添加，请选择其下的子类别然后再添加。");
const QString UnderSub = QStringLiteral("不能在子类别下新建，请选择其上的主类别然后再新建。");
const QString Taken = QStringLiteral("该类别已经存在，请重新输入。");
// Chars embeds a newline and the nine forbidden characters; newClassDialog_data builds one row per
// character from the same set.
const QString Chars = QStringLiteral("类别名称不能包括以下字符:\n            \\ / : * ? \" < > |\n请重新输入。");

// A store of News (Daily: a, b; Sport: empty) and Tools (Search: s), its tree, and settings.
struct Fixture
{
    // Declared first because members are initialised in declaration order and root and settings
    // both read from env.
    TestEnv env;
    QString root = env.appPath() + QStringLiteral("data/web");
    SettingsStore settings{env.settingsFile()};
    // The store reads and writes class files beneath root, the same folder that write() fills.
    BookmarkStore store{root};
    FakePrompter prompter;
    // A pointer so the tree can be built in the constructor body, only after the class files
    // exist.
    std::unique_ptr<BookmarkTree> tree;

    Fixture()
    {
        // Each entry line reads "name * address *  * " and ends in CRLF, so Daily holds a and b;
        // Sport is an empty file and so a class with no entries.
        write("News/Daily.txt", "a * http://a/ *  * \r\nb * http://b/ *  * \r\n");
        write("News/Sport.txt", "");
        write("Tools/Search.txt", "s * http://s/ *  * \r\n");
        tree = std::make_unique<BookmarkTree>(store, prompter, 1);
        // The tree is filled from a fresh load of the store, so it reflects exactly the three
        // files just written.
        tree->LoadWeb(store.load());
    }

    void write(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = file(relative);
        // mkpath creates the class folder, such as News, before the file inside it is opened.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    // file("News/Daily.txt") gives root + "/News/Daily.txt", the path the store itself uses for
    // that class.
    QString file(const QString &relative) const { return root + QLatin1Char('/') + relative; }

    // "News", "News/Daily", "News/Daily/2" in the bookmark tree.
    QTreeWidgetItem *node(const QString &at) const
    {
        // The first part picks a top-level item by its text; each later part picks a child of the
        // item found so far.
        const QStringList parts = at.split(QLatin1Char('/'));
        QTreeWidgetItem *item = nullptr;
        QTreeWidget *t = tree->Tl1();
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            if (t->topLevelItem(i)->text(0) == parts[0])
                item = t->topLevelItem(i);
        }
        for (int p = 1; item && p < parts.size(); ++p) {
            QTreeWidgetItem *next = nullptr;
            for (int i = 0; i < item->childCount(); ++i) {
                // At depth two a number also selects by 1-based position, so "News/Daily/2"
                // resolves to entry b; when several children match the last one wins, and any miss
                // leaves item null, which ends the loop and returns nullptr.
                if (item->child(i)->text(0) == parts[p] || (p == 2 && i + 1 == parts[p].toInt()))
                    next = item->child(i);
            }
            item = next;
        }
        return item;
    }

    // Selects the node in the main tree before construction, because the dialog takes its starting
    // class and form from that selection; language 1 gives the Chinese texts the rows expect.
    std::unique_ptr<AddBookmarkDialog> addDialog(const QString &selected, int language = 1)
    {
        tree->Tl1()->setCurrentItem(node(selected));
        auto dialog = std::make_unique<AddBookmarkDialog>(*tree, settings, prompter, language,
                                                  QStringLiteral("http://new.example/"),
                                                  QStringLiteral("New Page"));
        // Shown so that visibility and focus checks on its widgets give real answers.
        dialog->show();
        return dialog;
    }

    // The "-" default tells apart a form that was never stored from a stored "False".
    QString addwebmod() const
    {
        return settings.ReadSetting(SettingsStore::Web, AddBookmarkDialog::addwebmod, QStringLiteral("-"));
    }
};

// The width a line edit draws its text in: its contents less frame, text margins and the two
// pixels it keeps on each side.
int textRoom(const QLineEdit *box)
{
    // Rebuilds the frame option the way a line edit prepares it for painting, so the style returns
    // the same contents rectangle the box draws into.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth
        = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box)
                          : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                               .marginsRemoved(box->textMargins());
    // Example: a contents rectangle 100 pixels wide after margins leaves 96 pixels for text.
    return contents.width() - 2 * 2;
}

// The labels and boxes of a dialog whose text the user cannot read whole, as "name: text".
QStringList cutTexts(const QWidget *dialog)
{
    QStringList cut;
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        // Only visible labels with text count; a label is cut when its text, measured on one line
        // in the label's own font, is wider than the label.
        if (label->isVisible() && !label->text().isEmpty()
            && label->fontMetrics().horizontalAdvance(label->text()) > label->width())
            cut << label->objectName() + QStringLiteral(": ") + label->text();
    }
    for (const QLineEdit *box : dialog->findChildren<QLineEdit *>()) {
        // An empty box never counts, since its text has no width.
        if (box->isVisible() && box->fontMetrics().horizontalAdvance(box->text()) > textRoom(box))
            cut << box->objectName() + QStringLiteral(": ") + box->text();
    }
    return cut;
}

QTreeWidgetItem *dialogNode(QTreeWidget *tree, const QString &text)
{
    // MatchRecursive searches every level of column 0 of the dialog's own tree; the first match is
    // returned, or nullptr when there is none.
    const QList<QTreeWidgetItem *> found
        = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// Each slot builds its own Fixture or dialogs, so no state carries over between tests or rows.
class TestBookmarkDialogs : public QObject
{
    Q_OBJECT
private slots:
    void addDialogOpens_data();
    void addDialogOpens();
    void addDialogOk_data();
    void addDialogOk();
    void addDialogSwitchesForm();
    void addDialogNewClass_data();
    void addDialogNewClass();
    void newClassDialog_data();
    void newClassDialog();
    void propertiesEntry_data();
    void propertiesEntry();
    void propertiesSubClass_data();
    void propertiesSubClass();
    void blankNameKeepsOkDisabled();
    void newClassNameRule_data();
    void newClassNameRule();
    void renameNameRule_data();
    void renameNameRule();
    void takenMessageTitle_data();
    void takenMessageTitle();
    void textsShowWhole_data();
    void textsShowWhole();
    void propertiesShowNodeIcon_data();
    void propertiesShowNodeIcon();
};

void TestBookmarkDialogs::addDialogOpens_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("classText");
    QTest::addColumn<bool>("full");

    // A main class opens the full form on itself; a sub-class or an entry opens the short form on
    // the sub-class, shown as "Main>Sub".
    QTest::newRow("main class: full form") << "News" << "News" << true;
    QTest::newRow("sub-class") << "Tools/Search" << "Tools>Search" << false;
    QTest::newRow("entry: its sub-class") << "News/Daily/2" << "News>Daily" << false;
}

void TestBookmarkDialogs::addDialogOpens()
{
    QFETCH(QString, selected);
    QFETCH(QString, classText);
    QFETCH(bool, full);
    Fixture f;
    auto dialog = f.addDialog(selected);
    QCOMPARE(dialog->Text1()->text(), QStringLiteral("http://new.example/"));
    QVERIFY(dialog->Text1()->isReadOnly());
    // The suggested page name comes preselected, so typing replaces it.
    QCOMPARE(dialog->Text2()->selectedText(), QStringLiteral("New Page"));
    QCOMPARE(dialog->Text3()->text(), classText);
    QCOMPARE(dialog->fullForm(), full);
    QCOMPARE(dialog->Tl1()->isVisible(), full);
    // The switch button's caption names the form the click would switch to.
    QCOMPARE(dialog->CmdSw()->text(), full ? QStringLiteral("常规<<") : QStringLiteral("高级>>"));
    // The dialog tree selects the last part of the class text, e.g. "News>Daily" selects "Daily".
    QCOMPARE(dialog->Tl1()->currentItem()->text(0), classText.section(QLatin1Char('>'), -1));
    // The dialog's tree holds classes, no entries.
    QCOMPARE(dialogNode(dialog->Tl1(), QStringLiteral("Daily"))->childCount(), 0);
}

void TestBookmarkDialogs::addDialogOk_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("daily"); // the names in News/Daily after OK

    // Selecting entry a still appends after b, and " Fresh " is trimmed to "Fresh" before it is
    // stored.
    QTest::newRow("added last and read again") << "News/Daily/1" << " Fresh " << ""
                                               << "a b Fresh";
    QTest::newRow("star in name") << "News/Daily" << "x*y" << NameStar << "a b";
    QTest::newRow("main class chosen") << "News" << "Fresh" << UnderMain << "a b";
}

void TestBookmarkDialogs::addDialogOk()
{
    QFETCH(QString, selected);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, daily);
    Fixture f;
    auto dialog = f.addDialog(selected);
    dialog->Text2()->setText(name);
    QTest::mouseClick(dialog->CmdOk(), Qt::LeftButton);

    QCOMPARE(f.prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // A refused OK leaves the dialog unaccepted, and the entries in both tree and file stay a and
    // b.
    QCOMPARE(dialog->result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QStringList names;
    for (const BookmarkStore::Entry &entry : BookmarkTree::entriesOf(f.node("News/Daily")))
        names << entry.name;
    QCOMPARE(names.join(QLatin1Char(' ')), daily);
    // The file is read back, so the tree and disk must hold the same number of entries.
    QCOMPARE(BookmarkStore::ReadWeb(f.file("News/Daily.txt")).entries.size(), names.size());
    if (message == NameStar) {
        QCOMPARE(dialog->focusWidget(), dialog->Text2());
        QCOMPARE(dialog->Text2()->selectedText(), name);
    }
    // Adding under a main class also switches to the full form, stores "True", focuses the class
    // tree and expands its current item.
    if (message == UnderMain) {
        QVERIFY(dialog->fullForm());
        QCOMPARE(f.addwebmod(), QStringLiteral("True"));
        QCOMPARE(dialog->focusWidget(), dialog->Tl1());
        QVERIFY(dialog->Tl1()->currentItem()->isExpanded());
    }
    if (message.isEmpty()) {
        // child(2) is the third entry: a, b, then the new one.
        QTreeWidgetItem *last = f.node("News/Daily")->child(2);
        QCOMPARE(BookmarkTree::address(last), QStringLiteral("http://new.example/"));
    }
}

void TestBookmarkDialogs::addDialogSwitchesForm()
{
    Fixture f;
    // Language 0 gives the English captions.
    auto dialog = f.addDialog(QStringLiteral("Tools/Search"), 0);
    QCOMPARE(dialog->CmdSw()->text(), QStringLiteral("More>>"));
    QTest::mouseClick(dialog->CmdSw(), Qt::LeftButton);
    QVERIFY(dialog->fullForm());
    QCOMPARE(f.addwebmod(), QStringLiteral("True"));
    QCOMPARE(dialog->CmdSw()->text(), QStringLiteral("Less<<"));
    QVERIFY(dialog->Command2()->isVisible());
    QTest::mouseClick(dialog->CmdSw(), Qt::LeftButton);
    // Switching back to the short form stores "False" and hides the class tree.
    QCOMPARE(f.addwebmod(), QStringLiteral("False"));
    QVERIFY(!dialog->Tl1()->isVisible());
    // The next dialog opens in the stored form.
    f.settings.WriteSetting(SettingsStore::Web, AddBookmarkDialog::addwebmod, QStringLiteral("True"));
    QVERIFY(f.addDialog(QStringLiteral("Tools/Search"))->fullForm());
}

void TestBookmarkDialogs::addDialogNewClass_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("typed"); // typed in the new-class dialog; empty: it is cancelled
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("created");

    // Choosing sub-class Search refuses with UnderSub and opens no new-class dialog; " Music " is
    // trimmed; a cancel creates nothing; "MUSIC" under Tools clashes with music.txt.
    QTest::newRow("under a sub-class") << "Search" << "" << UnderSub << "";
    QTest::newRow("new under a main class") << "News" << " Music " << "" << "Music";
    QTest::newRow("cancelled") << "News" << "" << "" << "";
    QTest::newRow("taken on disk in other case") << "Tools" << "MUSIC" << Taken << "";
}

void TestBookmarkDialogs::addDialogNewClass()
{
    QFETCH(QString, chosen);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, created);
    Fixture f;
    // The full form is needed so that the new-class button, Command2, is visible.
    f.settings.WriteSetting(SettingsStore::Web, AddBookmarkDialog::addwebmod, QStringLiteral("True"));
    auto dialog = f.addDialog(QStringLiteral("Tools/Search"));
    // A class file that came after both trees were filled.
    f.write("Tools/music.txt", "");
    QTreeWidgetItem *chosenNode = dialogNode(dialog->Tl1(), chosen);
    dialog->Tl1()->setCurrentItem(chosenNode);
    const int before = chosenNode->childCount();

    bool asked = false;
    // The new-class dialog runs modally; it is answered from the event loop it runs.
    auto answer = [&] {
        // Whatever modal widget is active is checked; anything but a NewClassDialog is left alone
        // and asked stays false.
        auto *add = qobject_cast<NewClassDialog *>(QApplication::activeModalWidget());
        if (!add)
            return;
        asked = true;
        if (typed.isEmpty()) {
            add->reject();
            return;
        }
        add->Text1()->setText(typed);
        QTest::mouseClick(add->Command1(), Qt::LeftButton);
    };
    // For Search no dialog is expected, so no answer is scheduled and asked must stay false.
    if (chosen != QLatin1String("Search"))
        QTimer::singleShot(0, this, answer);
    QTest::mouseClick(dialog->Command2(), Qt::LeftButton);
    QCOMPARE(asked, chosen != QLatin1String("Search"));
    QCOMPARE(f.prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // Taken is titled with the New Class dialog that asked; the others with the product name.
    if (!message.isEmpty())
        QCOMPARE(f.prompter.messageTitles,
                 QStringList{message == Taken ? QStringLiteral("新建子类别") : QString()});

    // Refused or cancelled: the chosen class gains no child.
    if (created.isEmpty()) {
        QCOMPARE(chosenNode->childCount(), before);
        return;
    }
    // Last in both trees, not selected, and on disk.
    QCOMPARE(chosenNode->child(before)->text(0), created);
    QCOMPARE(dialog->Tl1()->currentItem(), chosenNode);
    // f.node(chosen) finds the main tree's top-level item of the same name, showing that both
    // trees gained the class.
    QTreeWidgetItem *main = f.node(chosen);
    QCOMPARE(main->child(main->childCount() - 1)->text(0), created);
    QCOMPARE(BookmarkTree::path(main->child(main->childCount() - 1)),
             f.file(chosen + QLatin1Char('/') + created + QStringLiteral(".txt")));
    QVERIFY(QFile::exists(f.file(chosen + QLatin1Char('/') + created + QStringLiteral(".txt"))));
}

void TestBookmarkDialogs::newClassDialog_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    QTest::newRow("new name") << 1 << "  Music  " << "";
    QTest::newRow("sibling in other case") << 1 << "sport" << Taken;
    QTest::newRow("trimmed before comparing") << 1 << " SPORT " << Taken;
    // One row per forbidden character, named like "character ?", typed as "a?b".
    for (const QChar c : QStringLiteral("\\/:*?\"<>|"))
        QTest::addRow("character %c", c.toLatin1()) << 1 << QStringLiteral("a%1b").arg(c) << Chars;
    QTest::newRow("english") << 0 << "Sport" << "This class already exists. Please enter another name.";
}

void TestBookmarkDialogs::newClassDialog()
{
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    FakePrompter prompter;
    // Daily and Sport are the siblings; the rows show the taken check trims the name and ignores
    // case.
    NewClassDialog dialog(QStringLiteral("News"), {"Daily", "Sport"}, prompter, language);
    dialog.show();
    QCOMPARE(dialog.Label1()->text(), language ? QStringLiteral("在 News 主类下创建")
                                               : QStringLiteral("Parent Class: News"));
    // The default name comes preselected so typing replaces it.
    QCOMPARE(dialog.Text1()->selectedText(), QStringLiteral("新子类"));
    dialog.Text1()->setText(typed);
    QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
    QCOMPARE(prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // An accepted name is returned trimmed, "  Music  " giving "Music"; after a refusal the typed
    // text is selected again for correction.
    if (message.isEmpty())
        QCOMPARE(dialog.name(), QStringLiteral("Music"));
    else
        QCOMPARE(dialog.Text1()->selectedText(), typed);
}

void TestBookmarkDialogs::propertiesEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("file");

    // untouched is the fixture's Daily content; every refused OK must leave the file byte for byte
    // as it was.
    const QByteArray untouched("a * http://a/ *  * \r\nb * http://b/ *  * \r\n");
    // Both fields are trimmed, and b is replaced in place so the line order is kept.
    QTest::newRow("changed") << " B2 " << " http://b2/ " << ""
                             << QByteArray("a * http://a/ *  * \r\nB2 * http://b2/ *  * \r\n");
    QTest::newRow("star in name") << "b*" << "http://b/" << NameStar << untouched;
    QTest::newRow("star in address") << "b" << "http://b/*" << AddressStar << untouched;
    // The name is checked before the address, so only NameStar is raised.
    QTest::newRow("star in both: the name first") << "*" << "*" << NameStar << untouched;
}

void TestBookmarkDialogs::propertiesEntry()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, message);
    QFETCH(QByteArray, file);
    Fixture f;
    QTreeWidgetItem *entry = f.node("News/Daily/2");
    BookmarkPropertiesDialog dialog(*f.tree, entry, f.prompter, 1);
    dialog.show();
    QVERIFY(dialog.entryPanel()->isVisible());
    QVERIFY(!dialog.classPanel()->isVisible());
    QCOMPARE(dialog.Text1()->selectedText(), QStringLiteral("b"));
    QCOMPARE(dialog.Text2()->text(), QStringLiteral("http://b/"));
    QCOMPARE(dialog.Text3()->text(), QStringLiteral("News>Daily"));

    dialog.Text1()->setText(name);
    dialog.Text2()->setText(address);
    QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
    QCOMPARE(f.prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QFile stored(f.file("News/Daily.txt"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // A byte-exact compare, so the CRLF endings and the field layout must survive the rewrite.
    QCOMPARE(stored.readAll(), file);
    if (message.isEmpty()) {
        QCOMPARE(entry->text(0), QStringLiteral("B2"));
        QCOMPARE(BookmarkTree::address(entry), QStringLiteral("http://b2/"));
    } else {
        // The box at fault receives focus with its whole text selected.
        QLineEdit *box = message == NameStar ? dialog.Text1() : dialog.Text2();
        QCOMPARE(dialog.focusWidget(), box);
        QCOMPARE(box->selectedText(), box->text());
    }
}

void TestBookmarkDialogs::propertiesSubClass_data()
{
    QTest::addColumn<QString>("subClass");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("listing"); // the News folder after OK

    // The count text reflects Daily's two entries; renaming to Weekly renames its file.
    QTest::newRow("renamed") << "Daily" << 1 << QStringLiteral("2 个网页地址") << "Weekly" << ""
                             << "Sport,Weekly";
    // Keeping the current name is refused as Taken rather than treated as no change.
    QTest::newRow("unchanged name is taken") << "Daily" << 1 << QStringLiteral("2 个网页地址") << "Daily"
                                             << Taken << "Daily,Sport";
    QTest::newRow("sibling in other case") << "Daily" << 1 << QStringLiteral("2 个网页地址") << "SPORT"
                                           << Taken << "Daily,Sport";
    QTest::newRow("bad character") << "Daily" << 1 << QStringLiteral("2 个网页地址") << "a?b" << Chars
                                   << "Daily,Sport";
    // Sport has no entries, so the English count reads zero.
    QTest::newRow("empty class, english") << "Sport" << 0 << "0 Webpage Bookmark" << "Games"
                                          << "" << "Daily,Games";
}

void TestBookmarkDialogs::propertiesSubClass()
{
    QFETCH(QString, subClass);
    QFETCH(int, language);
    QFETCH(QString, count);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, listing);
    Fixture f;
    QTreeWidgetItem *node = f.node(QStringLiteral("News/") + subClass);
    BookmarkPropertiesDialog dialog(*f.tree, node, f.prompter, language);
    dialog.show();
    QVERIFY(dialog.classPanel()->isVisible());
    QVERIFY(!dialog.entryPanel()->isVisible());
    QCOMPARE(dialog.Text5()->text(), count);
    QCOMPARE(dialog.Text4()->text(), QStringLiteral("News"));
    QCOMPARE(dialog.Text6()->selectedText(), subClass);

    dialog.Text6()->setText(typed);
    QTest::mouseClick(dialog.Command3(), Qt::LeftButton);
    QCOMPARE(f.prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QStringList names;
    // The listing is read from disk, so a refused rename must leave Daily.txt where it was.
    for (const BookmarkStore::SubClass &sub : f.store.listClasses(f.file("News"), false))
        names << sub.name;
    QCOMPARE(names.join(QLatin1Char(',')), listing);
    // The node's text and its file path both follow the new name only on success.
    QCOMPARE(node->text(0), message.isEmpty() ? typed : subClass);
    QCOMPARE(BookmarkTree::path(node),
             f.file(QStringLiteral("News/") + node->text(0) + QStringLiteral(".txt")));
    // The entries stay with the renamed class.
    QCOMPARE(BookmarkStore::ReadWeb(BookmarkTree::path(node)).entries.size(), node->childCount());
}

void TestBookmarkDialogs::blankNameKeepsOkDisabled()
{
    Fixture f;
    auto add = f.addDialog(QStringLiteral("Tools/Search"));
    // Whitespace alone counts as blank, so OK stays disabled without any click being needed.
    add->Text2()->setText(QStringLiteral("   "));
    QVERIFY(!add->CmdOk()->isEnabled());

    FakePrompter prompter;
    // An empty sibling list is enough here, since only the enabled state is checked and the dialog
    // is never shown.
    NewClassDialog addClass(QStringLiteral("News"), {}, prompter, 1);
    addClass.Text1()->setText(QStringLiteral(" \t "));
    QVERIFY(!addClass.Command1()->isEnabled());

    BookmarkPropertiesDialog entry(*f.tree, f.node("News/Daily/1"), f.prompter, 1);
    entry.Text1()->setText(QStringLiteral("  "));
    QVERIFY(!entry.Command1()->isEnabled());
    entry.Text1()->setText(QStringLiteral("x"));
    entry.Text2()->setText(QStringLiteral("  "));
    QVERIFY(!entry.Command1()->isEnabled());

    BookmarkPropertiesDialog subClass(*f.tree, f.node("News/Daily"), f.prompter, 1);
    subClass.Text6()->setText(QStringLiteral("  "));
    QVERIFY(!subClass.Command3()->isEnabled());
    // Typing blanks only disables buttons; nothing is ever shown through the prompter.
    QVERIFY(f.prompter.messages.isEmpty());
}

void TestBookmarkDialogs::newClassNameRule_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("goOn"); // the answer to the question, if one is asked
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");

    // A leading dot makes the name unusable as a file name; the question offers the name with the
    // dot removed.
    QTest::newRow("leading dot, go on")
        << 1 << ".NET" << true
        << QStringLiteral("类别名称“.NET”不能用作文件名，将改为“NET”。\n是否以此名称继续？") << ""
        << true;
    QTest::newRow("leading dot, go back, english")
        << 0 << ".NET" << false
        << QStringLiteral("A class file cannot be named \".NET\": the class will be named "
                          "\"NET\".\nGo on with this name?")
        << "" << false;
    // ".." leaves nothing, so the question offers the default name that comes preselected in a
    // new-class dialog.
    QTest::newRow("nothing left of it")
        << 1 << ".." << true
        << QStringLiteral("类别名称“..”不能用作文件名，将改为“新子类”。\n是否以此名称继续？") << ""
        << true;
    QTest::newRow("nothing left of it, english, go back")
        << 0 << ".." << false
        << QStringLiteral("A class file cannot be named \"..\": the class will be named "
                          "\"新子类\".\nGo on with this name?")
        << "" << false;
    QTest::newRow("needs no change") << 1 << "Music" << false << "" << "" << true;
    // ".Sport" becomes "Sport", which clashes with a sibling: Taken is raised and no question is
    // asked at all.
    QTest::newRow("changed into a taken name") << 1 << ".Sport" << true << "" << Taken << false;
}

void TestBookmarkDialogs::newClassNameRule()
{
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(bool, goOn);
    QFETCH(QString, question);
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    FakePrompter prompter;
    // One answer is queued, used only if a question is asked.
    prompter.answers = {goOn};
    NewClassDialog dialog(QStringLiteral("News"), {"Daily", "Sport"}, prompter, language);
    dialog.show();
    // keyClicks types over the preselected default name.
    QTest::keyClicks(dialog.Text1(), typed); // replaces the selected initial name
    QCOMPARE(dialog.Text1()->text(), typed);
    QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
    QCOMPARE(prompter.asked, question.isEmpty() ? QStringList() : QStringList{question});
    if (!question.isEmpty())
        QCOMPARE(prompter.askedTitles, QStringList{dialog.windowTitle()});
    QCOMPARE(prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // A declined or refused name keeps the dialog open with the typed text selected again.
    if (!accepted) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Text1()->selectedText(), typed);
    }
}

void TestBookmarkDialogs::renameNameRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("listing"); // the News folder after OK

    // Going on renames Daily to NET; going back leaves Daily in place; Weekly needs no change and
    // asks nothing.
    QTest::newRow("leading dot, go on") << ".NET" << true << true << "NET,Sport";
    QTest::newRow("leading dot, go back") << ".NET" << false << true << "Daily,Sport";
    QTest::newRow("needs no change") << "Weekly" << false << false << "Sport,Weekly";
}

void TestBookmarkDialogs::renameNameRule()
{
    QFETCH(QString, typed);
    QFETCH(bool, goOn);
    QFETCH(bool, asked);
    QFETCH(QString, listing);
    Fixture f;
    f.prompter.answers = {goOn};
    BookmarkPropertiesDialog dialog(*f.tree, f.node("News/Daily"), f.prompter, 1);
    dialog.show();
    dialog.Text6()->setText(typed);
    QTest::mouseClick(dialog.Command3(), Qt::LeftButton);
    QCOMPARE(f.prompter.asked.size(), asked ? 1 : 0);
    if (asked) {
        // The question quotes the name as typed.
        QVERIFY(f.prompter.asked.first().contains(typed));
        QCOMPARE(f.prompter.askedTitles, QStringList{dialog.windowTitle()});
    }
    QStringList names;
    for (const BookmarkStore::SubClass &sub : f.store.listClasses(f.file("News"), false))
        names << sub.name;
    QCOMPARE(names.join(QLatin1Char(',')), listing);
    // Only a declined question keeps the dialog open; a completed rename closes it.
    QCOMPARE(dialog.isVisible(), asked && !goOn);
}

void TestBookmarkDialogs::takenMessageTitle_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title"); // empty: the product name

    QTest::newRow("new class: taken") << "new class" << 1 << "sport" << "新建子类别";
    QTest::newRow("new class: taken, english") << "new class" << 0 << "SPORT" << "New Class";
    QTest::newRow("new class: bad character") << "new class" << 1 << "a?b" << "";
    QTest::newRow("properties: taken") << "properties" << 1 << "Sport" << "属性";
    QTest::newRow("properties: taken, english") << "properties" << 0 << "Daily" << "Property";
    QTest::newRow("properties: bad character") << "properties" << 0 << "a|b" << "";
}

void TestBookmarkDialogs::takenMessageTitle()
{
    QFETCH(QString, dialog);
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    Fixture f;
    // A shown owner widget and the real MessageBoxPrompter make an actual QMessageBox appear, so
    // its title can be read.
    QWidget owner;
    owner.show();
    MessageBoxPrompter prompter(&owner);
    // Declared after owner, so it is destroyed first and the dialog leaves owner's children before
    // owner deletes them.
    std::unique_ptr<QDialog> asking;
    QLineEdit *name = nullptr;
    QPushButton *ok = nullptr;
    if (dialog == QLatin1String("new class")) {
        auto *add = new NewClassDialog(QStringLiteral("News"), {"Daily", "Sport"}, prompter,
                                    language, &owner);
        name = add->Text1();
        ok = add->Command1();
        asking.reset(add);
    } else {
        auto *properties = new BookmarkPropertiesDialog(*f.tree, f.node("News/Daily"), prompter, language, &owner);
        name = properties->Text6();
        ok = properties->Command3();
        asking.reset(properties);
    }
    asking->show();
    name->setText(typed);

    // The message box is modal: it is read and closed from the event loop it runs.
    QString shownTitle = QStringLiteral("<no message box>");
    QTimer::singleShot(0, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shownTitle = box->windowTitle();
            box->accept();
        }
    });
    QTest::mouseClick(ok, Qt::LeftButton);
    // An empty title column means the product name, which is used for messages other than Taken.
    QCOMPARE(shownTitle, title.isEmpty() ? VersionInfo::productName() : title);
}

void TestBookmarkDialogs::textsShowWhole_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("language");

    // Every dialog is checked in both languages, 0 English and 1 Chinese.
    for (const int language : {0, 1}) {
        const char *suffix = language ? ", chinese" : ", english";
        QTest::addRow("new class%s", suffix) << "new class" << language;
        QTest::addRow("entry properties%s", suffix) << "entry" << language;
        QTest::addRow("sub-class properties%s", suffix) << "sub-class" << language;
    }
}

void TestBookmarkDialogs::textsShowWhole()
{
    QFETCH(QString, dialog);
    QFETCH(int, language);
    Fixture f;
    // A long class name and a long address to stress widths; the tree is reloaded so the new class
    // and its entry appear.
    f.write("News/World Report.txt",
            "World News Today * https://news.example.org/world/2026/index.html *  * \r\n");
    f.tree->LoadWeb(f.store.load());
    FakePrompter prompter;
    std::unique_ptr<QDialog> shown;
    // The new-class dialog gets "World Report" as its parent class name, so the long name appears
    // in its label.
    if (dialog == QLatin1String("new class"))
        shown = std::make_unique<NewClassDialog>(QStringLiteral("World Report"),
                                              QStringList{"Daily"}, prompter, language);
    else if (dialog == QLatin1String("entry"))
        shown = std::make_unique<BookmarkPropertiesDialog>(*f.tree, f.node("News/World Report/1"), prompter,
                                            language);
    else
        shown = std::make_unique<BookmarkPropertiesDialog>(*f.tree, f.node("News/World Report"), prompter,
                                            language);
    shown->show();
    // Waiting for exposure lets layout settle, so widget sizes are final before they are measured.
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // An empty list means nothing is cut; on failure the list names each cut widget and its text.
    QCOMPARE(cutTexts(shown.get()), QStringList());
    // Wide enough for its caption beside the window buttons.
    QVERIFY(shown->width() >= NewClassDialog::MinimumWidth);
    // The title must fit beside the window buttons, so the dialog is at least as wide as its
    // caption text.
    QVERIFY(shown->width() >= shown->fontMetrics().horizontalAdvance(shown->windowTitle()));
}

void TestBookmarkDialogs::propertiesShowNodeIcon_data()
{
    QTest::addColumn<QString>("node");

    QTest::newRow("entry") << "News/Daily/1";
    QTest::newRow("sub-class") << "News/Daily";
}

void TestBookmarkDialogs::propertiesShowNodeIcon()
{
    QFETCH(QString, node);
    Fixture f;
    QTreeWidgetItem *item = f.node(node);
    BookmarkPropertiesDialog dialog(*f.tree, item, f.prompter, 1);
    dialog.show();
    // Entries and sub-classes use different panels, so the icon label is chosen by the node's
    // kind.
    QLabel *icon = BookmarkTree::kind(item) == BookmarkTree::EntryNode ? dialog.entryIcon()
                                                                        : dialog.classIcon();
    QVERIFY(icon->isVisible());
    // Both sides are rendered at the shown size and compared as images.
    const QImage shown = icon->pixmap().toImage();
    QCOMPARE(shown, item->icon(0).pixmap(shown.size()).toImage());
    // Not the main class's picture.
    QVERIFY(shown != f.node("News")->icon(0).pixmap(shown.size()).toImage());
}

// QTEST_MAIN creates the QApplication the widgets and modal event loops need, then runs every
// private slot.
QTEST_MAIN(TestBookmarkDialogs)

#include "tst_bookmarkdialogs.moc"
