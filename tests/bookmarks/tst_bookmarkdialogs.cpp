#include "base/settingsstore.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/bookmarktree.h"
#include "bookmarks/frmaddclass.h"
#include "bookmarks/frmaddweb.h"
#include "bookmarks/frmwebpro.h"
#include "fakeprompter.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString NameStar = QStringLiteral("页面名称不能包含字符“*”，请重新输入。");
const QString AddressStar = QStringLiteral("页面地址不能包含字符“*”，请重新输入。");
const QString UnderMain = QStringLiteral("不能在主类别下添加，请选择其下的子类别然后再添加。");
const QString UnderSub = QStringLiteral("不能在子类别下新建，请选择其上的主类别然后再新建。");
const QString Taken = QStringLiteral("该类别已经存在，请重新输入。");
const QString Chars = QStringLiteral("类别名称不能包括以下字符:\n            \\ / : * ? \" < > |\n请重新输入。");

// A store of News (Daily: a, b; Sport: empty) and Tools (Search: s), its tree, and settings.
struct Fixture
{
    TestEnv env;
    QString root = env.appPath() + QStringLiteral("data/web");
    SettingsStore settings{env.settingsFile()};
    BookmarkStore store{root};
    FakePrompter prompter;
    std::unique_ptr<BookmarkTree> tree;

    Fixture()
    {
        write("News/Daily.txt", "a * http://a/ *  * \r\nb * http://b/ *  * \r\n");
        write("News/Sport.txt", "");
        write("Tools/Search.txt", "s * http://s/ *  * \r\n");
        tree = std::make_unique<BookmarkTree>(store, prompter, 1);
        tree->LoadWeb(store.load());
    }

    void write(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
    QString file(const QString &relative) const { return root + QLatin1Char('/') + relative; }

    // "News", "News/Daily", "News/Daily/2" in the bookmark tree.
    QTreeWidgetItem *node(const QString &at) const
    {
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
                if (item->child(i)->text(0) == parts[p] || (p == 2 && i + 1 == parts[p].toInt()))
                    next = item->child(i);
            }
            item = next;
        }
        return item;
    }

    std::unique_ptr<FrmAddWeb> addDialog(const QString &selected, int language = 1)
    {
        tree->Tl1()->setCurrentItem(node(selected));
        auto dialog = std::make_unique<FrmAddWeb>(*tree, settings, prompter, language,
                                                  QStringLiteral("http://new.example/"),
                                                  QStringLiteral("New Page"));
        dialog->show();
        return dialog;
    }

    QString addwebmod() const
    {
        return settings.ReadSetting(SettingsStore::Web, FrmAddWeb::addwebmod, QStringLiteral("-"));
    }
};

QTreeWidgetItem *dialogNode(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found
        = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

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
};

void TestBookmarkDialogs::addDialogOpens_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("classText");
    QTest::addColumn<bool>("full");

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
    QCOMPARE(dialog->Text2()->selectedText(), QStringLiteral("New Page"));
    QCOMPARE(dialog->Text3()->text(), classText);
    QCOMPARE(dialog->fullForm(), full);
    QCOMPARE(dialog->Tl1()->isVisible(), full);
    QCOMPARE(dialog->CmdSw()->text(), full ? QStringLiteral("常规<<") : QStringLiteral("高级>>"));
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
    QCOMPARE(dialog->result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QStringList names;
    for (const BookmarkStore::Entry &entry : BookmarkTree::entriesOf(f.node("News/Daily")))
        names << entry.name;
    QCOMPARE(names.join(QLatin1Char(' ')), daily);
    QCOMPARE(BookmarkStore::ReadWeb(f.file("News/Daily.txt")).entries.size(), names.size());
    if (message == NameStar) {
        QCOMPARE(dialog->focusWidget(), dialog->Text2());
        QCOMPARE(dialog->Text2()->selectedText(), name);
    }
    if (message == UnderMain) {
        QVERIFY(dialog->fullForm());
        QCOMPARE(f.addwebmod(), QStringLiteral("True"));
        QCOMPARE(dialog->focusWidget(), dialog->Tl1());
        QVERIFY(dialog->Tl1()->currentItem()->isExpanded());
    }
    if (message.isEmpty()) {
        QTreeWidgetItem *last = f.node("News/Daily")->child(2);
        QCOMPARE(BookmarkTree::address(last), QStringLiteral("http://new.example/"));
    }
}

void TestBookmarkDialogs::addDialogSwitchesForm()
{
    Fixture f;
    auto dialog = f.addDialog(QStringLiteral("Tools/Search"), 0);
    QCOMPARE(dialog->CmdSw()->text(), QStringLiteral("More>>"));
    QTest::mouseClick(dialog->CmdSw(), Qt::LeftButton);
    QVERIFY(dialog->fullForm());
    QCOMPARE(f.addwebmod(), QStringLiteral("True"));
    QCOMPARE(dialog->CmdSw()->text(), QStringLiteral("Less<<"));
    QVERIFY(dialog->Command2()->isVisible());
    QTest::mouseClick(dialog->CmdSw(), Qt::LeftButton);
    QCOMPARE(f.addwebmod(), QStringLiteral("False"));
    QVERIFY(!dialog->Tl1()->isVisible());
    // The next dialog opens in the stored form.
    f.settings.WriteSetting(SettingsStore::Web, FrmAddWeb::addwebmod, QStringLiteral("True"));
    QVERIFY(f.addDialog(QStringLiteral("Tools/Search"))->fullForm());
}

void TestBookmarkDialogs::addDialogNewClass_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("typed"); // typed in the new-class dialog; empty: it is cancelled
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("created");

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
    f.settings.WriteSetting(SettingsStore::Web, FrmAddWeb::addwebmod, QStringLiteral("True"));
    auto dialog = f.addDialog(QStringLiteral("Tools/Search"));
    // A class file that came after both trees were filled.
    f.write("Tools/music.txt", "");
    QTreeWidgetItem *chosenNode = dialogNode(dialog->Tl1(), chosen);
    dialog->Tl1()->setCurrentItem(chosenNode);
    const int before = chosenNode->childCount();

    bool asked = false;
    // The new-class dialog runs modally; it is answered from the event loop it runs.
    auto answer = [&] {
        auto *add = qobject_cast<Frmaddclass *>(QApplication::activeModalWidget());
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
    if (chosen != QLatin1String("Search"))
        QTimer::singleShot(0, this, answer);
    QTest::mouseClick(dialog->Command2(), Qt::LeftButton);
    QCOMPARE(asked, chosen != QLatin1String("Search"));
    QCOMPARE(f.prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});

    if (created.isEmpty()) {
        QCOMPARE(chosenNode->childCount(), before);
        return;
    }
    // Last in both trees, not selected, and on disk.
    QCOMPARE(chosenNode->child(before)->text(0), created);
    QCOMPARE(dialog->Tl1()->currentItem(), chosenNode);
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
    Frmaddclass dialog(QStringLiteral("News"), {"Daily", "Sport"}, prompter, language);
    dialog.show();
    QCOMPARE(dialog.Label1()->text(), language ? QStringLiteral("在 News 主类下创建")
                                               : QStringLiteral("Parent Class: News"));
    QCOMPARE(dialog.Text1()->selectedText(), QStringLiteral("新子类"));
    dialog.Text1()->setText(typed);
    QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
    QCOMPARE(prompter.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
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

    const QByteArray untouched("a * http://a/ *  * \r\nb * http://b/ *  * \r\n");
    QTest::newRow("changed") << " B2 " << " http://b2/ " << ""
                             << QByteArray("a * http://a/ *  * \r\nB2 * http://b2/ *  * \r\n");
    QTest::newRow("star in name") << "b*" << "http://b/" << NameStar << untouched;
    QTest::newRow("star in address") << "b" << "http://b/*" << AddressStar << untouched;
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
    Frmwebpro dialog(*f.tree, entry, f.prompter, 1);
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
    QCOMPARE(stored.readAll(), file);
    if (message.isEmpty()) {
        QCOMPARE(entry->text(0), QStringLiteral("B2"));
        QCOMPARE(BookmarkTree::address(entry), QStringLiteral("http://b2/"));
    } else {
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

    QTest::newRow("renamed") << "Daily" << 1 << QStringLiteral("2 个网页地址") << "Weekly" << ""
                             << "Sport,Weekly";
    QTest::newRow("unchanged name is taken") << "Daily" << 1 << QStringLiteral("2 个网页地址") << "Daily"
                                             << Taken << "Daily,Sport";
    QTest::newRow("sibling in other case") << "Daily" << 1 << QStringLiteral("2 个网页地址") << "SPORT"
                                           << Taken << "Daily,Sport";
    QTest::newRow("bad character") << "Daily" << 1 << QStringLiteral("2 个网页地址") << "a?b" << Chars
                                   << "Daily,Sport";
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
    Frmwebpro dialog(*f.tree, node, f.prompter, language);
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
    for (const BookmarkStore::SubClass &sub : f.store.listClasses(f.file("News"), false))
        names << sub.name;
    QCOMPARE(names.join(QLatin1Char(',')), listing);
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
    add->Text2()->setText(QStringLiteral("   "));
    QVERIFY(!add->CmdOk()->isEnabled());

    FakePrompter prompter;
    Frmaddclass addClass(QStringLiteral("News"), {}, prompter, 1);
    addClass.Text1()->setText(QStringLiteral(" \t "));
    QVERIFY(!addClass.Command1()->isEnabled());

    Frmwebpro entry(*f.tree, f.node("News/Daily/1"), f.prompter, 1);
    entry.Text1()->setText(QStringLiteral("  "));
    QVERIFY(!entry.Command1()->isEnabled());
    entry.Text1()->setText(QStringLiteral("x"));
    entry.Text2()->setText(QStringLiteral("  "));
    QVERIFY(!entry.Command1()->isEnabled());

    Frmwebpro subClass(*f.tree, f.node("News/Daily"), f.prompter, 1);
    subClass.Text6()->setText(QStringLiteral("  "));
    QVERIFY(!subClass.Command3()->isEnabled());
    QVERIFY(f.prompter.messages.isEmpty());
}

QTEST_MAIN(TestBookmarkDialogs)

#include "tst_bookmarkdialogs.moc"
