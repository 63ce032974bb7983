/*
 * Drives ToolsEditor, the dialog that edits the tool list, and ToolsFeature, which puts the tools
 * into menus. Fixture writes a list file and opens the dialog with a fake prompter, fake file
 * dialogs, a fake shell runner and a page-collecting callback, so messages, file requests and
 * starts can be read back as data. Widgets are found by object name. NSN and NSP are the new-name
 * and new-path fields, Command3 saves and Command4 closes without saving. In the properties
 * dialog, msn is the name field and Command1 commits the change. Come, modb, delb, CmdUp and
 * CmdDown follow the selection.
 */
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "fakefiledialogs.h"
#include "fakeprompter.h"
#include "fakeshellrunner.h"
#include "featurefixture.h"
#include "pages/pageset.h"
#include "shell/actionmenus.h"
#include "shell/framefeature.h"
#include "window/windowbands.h"
#include "testenv.h"
#include "toolbar/toolbarfeature.h"
#include "tools/toolpropertiesdialog.h"
#include "tools/toolseditor.h"
#include "tools/toolsfeature.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using SoftList::Tool;

namespace {

struct Fixture
{
    TestEnv env;
    // Members initialise in declaration order, so env exists before listPath asks it for the app
    // folder.
    QString listPath = env.appPath() + SoftList::FileName;
    FakePrompter prompter;
    FakeFileDialogs dialogs;
    FakeShellRunner runner;
    QStringList pages;

    // Writes t1 to tN with paths /opt/t1 to /opt/tN. QVERIFY returns only from this helper, so
    // after a failed write the caller carries on.
    void writeTools(int count)
    {
        QList<Tool> tools;
        for (int i = 1; i <= count; ++i)
            tools.append({QStringLiteral("t%1").arg(i), QStringLiteral("/opt/t%1").arg(i)});
        QVERIFY(SoftList::write(listPath, tools));
    }
    // The dialog holds references to the fakes, so the Fixture must outlive it. The default
    // language 1 yields the Chinese texts that addRefuses compares.
    std::unique_ptr<ToolsEditor> open(int language = 1)
    {
        return std::make_unique<ToolsEditor>(ToolsEditor::Inputs{
            listPath, language, prompter, dialogs, runner,
            [this](const QUrl &url) { pages << url.toString(); }});
    }
};

template <typename T>
T *child(QObject *parent, const char *name)
{
    // findChild searches all descendants, not only direct children, by object name.
    return parent->findChild<T *>(QString::fromLatin1(name));
}

QStringList names(const ToolsEditor &dialog)
{
    QStringList result;
    for (const Tool &tool : dialog.tools())
        result << tool.name;
    return result;
}

bool enabled(QObject *dialog, const char *name)
{
    return child<QPushButton>(dialog, name)->isEnabled();
}

} // namespace

class TestToolsEditor : public QObject
{
    Q_OBJECT
private slots:
    void buttonsFollowTheSelection_data();
    void buttonsFollowTheSelection();
    void addAppendsAndClears();
    void addRefuses_data();
    void addRefuses();
    void browseProposesAName();
    void moveAndDelete();
    void modifyThroughProperties();
    void okWritesCancelDoesNot();
    void runReportsFailure();
    void menusListTheTools();
};

void TestToolsEditor::buttonsFollowTheSelection_data()
{
    QTest::addColumn<int>("tools");
    QTest::addColumn<int>("select");
    QTest::addColumn<QString>("enabledButtons");

    // With no tools nothing is selected and every button is off. Add is off in every row because
    // the name and path fields start empty.
    QTest::newRow("empty list") << 0 << -1 << "";
    QTest::newRow("one tool") << 1 << 0 << "Come modb delb";
    // Up is off on the first row and Down on the last; Come, modb and delb only need some row to
    // be selected.
    QTest::newRow("first of three") << 3 << 0 << "Come modb delb CmdDown";
    QTest::newRow("middle of three") << 3 << 1 << "Come modb delb CmdUp CmdDown";
    QTest::newRow("last of three") << 3 << 2 << "Come modb delb CmdUp";
}

void TestToolsEditor::buttonsFollowTheSelection()
{
    QFETCH(int, tools);
    QFETCH(int, select);
    QFETCH(QString, enabledButtons);
    Fixture f;
    f.writeTools(tools);
    auto dialog = f.open();
    // -1 leaves the selection as the dialog opened it.
    if (select >= 0)
        dialog->list()->setCurrentItem(dialog->list()->topLevelItem(select));
    QStringList on;
    // The names are checked in a fixed order so that the joined text can match the column's order.
    for (const char *name : {"Come", "modb", "delb", "CmdUp", "CmdDown", "Add"}) {
        if (enabled(dialog.get(), name))
            on << QString::fromLatin1(name);
    }
    QCOMPARE(on.join(QLatin1Char(' ')), enabledButtons);
}

void TestToolsEditor::addAppendsAndClears()
{
    Fixture f;
    f.writeTools(1);
    auto dialog = f.open();
    dialog->show();
    auto *name = child<QLineEdit>(dialog.get(), "NSN");
    auto *path = child<QLineEdit>(dialog.get(), "NSP");
    // Blanks are typed around both fields, and Add turns on only once both have text. The stored
    // tool is trimmed, so "  A & B  " becomes "A & B".
    QTest::keyClicks(name, QStringLiteral("  A & B  "));
    QVERIFY(!enabled(dialog.get(), "Add"));
    QTest::keyClicks(path, QStringLiteral(" /opt/ab "));
    QVERIFY(enabled(dialog.get(), "Add"));
    // A successful add clears both fields, which turns Add off again.
    child<QPushButton>(dialog.get(), "Add")->click();
    QCOMPARE(dialog->tools().last(), (Tool{QStringLiteral("A & B"), QStringLiteral("/opt/ab")}));
    QVERIFY(name->text().isEmpty());
    QVERIFY(path->text().isEmpty());
    QVERIFY(!enabled(dialog.get(), "Add"));
}

void TestToolsEditor::addRefuses_data()
{
    QTest::addColumn<int>("tools");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    // Twenty tools block a twenty-first, and a star in either the name or the path gets the same
    // message. Each refusal shows exactly one message and leaves the count unchanged.
    QTest::newRow("twenty tools") << 20 << "x" << "/x" << "您不能再添加工具，可添加工具的总数最多为20个。";
    QTest::newRow("star in the name") << 0 << "a*b" << "/x" << "工具的名称和路径中不能含有“*”或换行。";
    QTest::newRow("star in the path") << 0 << "a" << "/x*" << "工具的名称和路径中不能含有“*”或换行。";
}

void TestToolsEditor::addRefuses()
{
    QFETCH(int, tools);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, message);
    Fixture f;
    f.writeTools(tools);
    auto dialog = f.open();
    child<QLineEdit>(dialog.get(), "NSN")->setText(name);
    child<QLineEdit>(dialog.get(), "NSP")->setText(path);
    // add is called directly, so the refusal comes from add's own checks and not from the button's
    // state.
    dialog->add();
    QCOMPARE(f.prompter.messages, QStringList{message});
    QCOMPARE(dialog->tools().size(), tools);
}

void TestToolsEditor::browseProposesAName()
{
    Fixture f;
    // The chosen file is a launcher named abcdefgh.desktop. browse puts its path in NSP and,
    // because NSN is empty, proposes "abcdefgh".
    const QString program = f.env.writeFile(QStringLiteral("bin/abcdefgh.desktop"), "[Desktop Entry]\n");
    f.dialogs.result.accepted = true;
    f.dialogs.result.files = {program};
    auto dialog = f.open();
    dialog->browse();
    QCOMPARE(child<QLineEdit>(dialog.get(), "NSP")->text(), program);
    QCOMPARE(child<QLineEdit>(dialog.get(), "NSN")->text(), QStringLiteral("abcdefgh"));
    // The open request asks for a file that must already exist.
    QVERIFY(f.dialogs.openRequests.first().fileMustExist);

    // A name already typed stays.
    child<QLineEdit>(dialog.get(), "NSN")->setText(QStringLiteral("mine"));
    // The fake returns the same file again, and the name typed in NSN is kept.
    dialog->browse();
    QCOMPARE(child<QLineEdit>(dialog.get(), "NSN")->text(), QStringLiteral("mine"));
}

void TestToolsEditor::moveAndDelete()
{
    Fixture f;
    f.writeTools(3);
    auto dialog = f.open();
    QTreeWidget *list = dialog->list();
    // Moving the first row up changes nothing. Moving it down swaps t1 with t2, and the selection
    // follows t1.
    list->setCurrentItem(list->topLevelItem(0));
    dialog->moveUp();
    QCOMPARE(names(*dialog), (QStringList{"t1", "t2", "t3"}));
    dialog->moveDown();
    QCOMPARE(names(*dialog), (QStringList{"t2", "t1", "t3"}));
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("t1"));
    dialog->moveDown();
    // The first of these moves puts t1 last, where CmdDown turns off; the second has nowhere to go
    // and changes nothing.
    dialog->moveDown();
    QCOMPARE(names(*dialog), (QStringList{"t2", "t3", "t1"}));
    QVERIFY(!enabled(dialog.get(), "CmdDown"));
    // Three removes empty the list and turn delb off, and a fourth remove on the empty list must
    // not fail.
    dialog->remove();
    dialog->remove();
    dialog->remove();
    QVERIFY(dialog->tools().isEmpty());
    QVERIFY(!enabled(dialog.get(), "delb"));
    dialog->remove();
}

void TestToolsEditor::modifyThroughProperties()
{
    Fixture f;
    f.writeTools(2);
    auto dialog = f.open();
    dialog->list()->setCurrentItem(dialog->list()->topLevelItem(1));
    // modify opens a ToolPropertiesDialog, reachable through properties(), loaded with the
    // selected tool t2.
    dialog->modify();
    ToolPropertiesDialog *properties = dialog->properties();
    QVERIFY(properties);
    QCOMPARE(child<QLineEdit>(properties, "msn")->text(), QStringLiteral("t2"));

    // Emptying a field disables OK; a star is refused.
    child<QLineEdit>(properties, "msn")->clear();
    QVERIFY(!enabled(properties, "Command1"));
    child<QLineEdit>(properties, "msn")->setText(QStringLiteral("bad*name"));
    // OK with a star in the name shows one message and leaves t2 unchanged in the list.
    properties->ok();
    QCOMPARE(f.prompter.messages.size(), 1);
    QCOMPARE(dialog->tools().at(1).name, QStringLiteral("t2"));

    // Browsing replaces the name even when one is typed.
    const QString program = f.env.writeFile(QStringLiteral("bin/viewer.desktop"), "");
    f.dialogs.result.accepted = true;
    f.dialogs.result.files = {program};
    properties->browse();
    // The open request starts from the tool's current path. The new name is the chosen file's name
    // without .desktop.
    QCOMPARE(f.dialogs.openRequests.last().fileName, QStringLiteral("/opt/t2"));
    // Committing replaces both the name and the path of the second tool in the dialog's list.
    child<QPushButton>(properties, "Command1")->click();
    QCOMPARE(dialog->tools().at(1), (Tool{QStringLiteral("viewer"), program}));
}

void TestToolsEditor::okWritesCancelDoesNot()
{
    Fixture f;
    f.writeTools(2);
    {
        auto dialog = f.open();
        dialog->remove();
        child<QPushButton>(dialog.get(), "Command4")->click();
    }
    QCOMPARE(SoftList::read(f.listPath).size(), 2);

    auto dialog = f.open();
    // Command3 writes the reordered list to the file and emits saved once.
    QSignalSpy saved(dialog.get(), &ToolsEditor::saved);
    dialog->list()->setCurrentItem(dialog->list()->topLevelItem(1));
    dialog->moveUp();
    child<QPushButton>(dialog.get(), "Command3")->click();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(SoftList::read(f.listPath),
             (QList<Tool>{{QStringLiteral("t2"), QStringLiteral("/opt/t2")},
                          {QStringLiteral("t1"), QStringLiteral("/opt/t1")}}));
}

void TestToolsEditor::runReportsFailure()
{
    Fixture f;
    // The program's name contains "; " but is started by its plain path. Language 0 selects the
    // English messages.
    const QString program = f.env.writeFile(QStringLiteral("bin/a; b"), "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    QVERIFY(SoftList::write(f.listPath, {{QStringLiteral("ok"), program},
                                         {QStringLiteral("gone"), QStringLiteral("/no/such/tool")},
                                         {QStringLiteral("web"), QStringLiteral("https://example.com/")}}));
    auto dialog = f.open(0);
    // With no row chosen, the first tool, "ok", is the one started.
    dialog->runSelected();
    QCOMPARE(f.runner.calls, QStringList{QStringLiteral("start ") + program});
    dialog->list()->setCurrentItem(dialog->list()->topLevelItem(1));
    // A missing path makes no runner call and shows one message that quotes the path.
    dialog->runSelected();
    QCOMPARE(f.prompter.messages.size(), 1);
    QVERIFY(f.prompter.messages.first().contains(QStringLiteral("/no/such/tool")));
    dialog->list()->setCurrentItem(dialog->list()->topLevelItem(2));
    // The web address goes to the page callback, not to the runner.
    dialog->runSelected();
    QCOMPARE(f.pages, QStringList{QStringLiteral("https://example.com/")});
}

void TestToolsEditor::menusListTheTools()
{
    // Builds ToolsFeature with frame and toolbar rows. The test then fills a menu from the ToolMnu
    // entries and binds a toolbar to the same action registry.
    FeatureFixture<ToolsFeature> f;
    f.build({}, {FrameFeature::rows(), ToolbarFeature::rows()});
    ActionRegistry &actions = *f.actions;
    FakePrompter &prompter = f.g.prompter;
    PageSet &pages = f.g.pages();
    ToolsFeature &tools = *f;
    QMenu toolMenu;
    ActionMenus::fillMenu(&toolMenu, actions, Action::Owner::MenuBar, QStringLiteral("ToolMnu"));
    ToolbarFeature toolbar(ToolbarFeature::Inputs::from(f.g.ground()));
    toolbar.bind(actions);
    QVERIFY(SoftList::write(tools.listPath(), {{QStringLiteral("A&B"), QStringLiteral("/opt/ab")},
                                               {QStringLiteral("web"), QStringLiteral("https://example.com/")}}));
    // load reads the list file and rebuilds both menus.
    tools.load();

    QMenu *submenu = actions.action(QStringLiteral("toolstools"))->menu();
    QMenu *dropDown = actions.action(Action::Owner::MainToolbar, QStringLiteral("tools"))->menu();
    QVERIFY(submenu && dropDown);
    auto texts = [](QMenu *menu) {
        QStringList result;
        for (QAction *action : menu->actions())
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return result;
    };
    // Both menus start with the setup item and a separator. "&" in a name is doubled so it shows
    // literally, and the drop-down adds "&N." mnemonics counted from 1.
    QCOMPARE(texts(submenu), (QStringList{"工具定制...", "-", "A&&B", "web"}));
    QCOMPARE(texts(dropDown), (QStringList{"工具定制...", "-", "&1.A&&B", "&2.web"}));
    // Each tool item carries its path in its data.
    QCOMPARE(submenu->actions().at(2)->data().toString(), QStringLiteral("/opt/ab"));

    // Each item runs its own path, whatever the file says by then.
    QVERIFY(SoftList::write(tools.listPath(), {}));
    // The drop-down's first tool uses /opt/ab, which does not exist, so one message appears. The
    // submenu's web item then adds one page.
    dropDown->actions().at(2)->trigger();
    QCOMPARE(prompter.messages.size(), 1); // /opt/ab does not exist
    submenu->actions().at(3)->trigger();
    QCOMPARE(pages.count(), 1);

    // The setup items open one dialog; its OK rebuilds both menus.
    dropDown->actions().at(0)->trigger();
    ToolsEditor *dialog = tools.dialog();
    QVERIFY(dialog);
    // The menu-bar setup action, triggered by its id, reuses the dialog that is already open
    // instead of making a second one.
    actions.trigger(QStringLiteral("softlist(0)"));
    QCOMPARE(tools.dialog(), dialog);
    // The dialog opened after the file was emptied, so OK saves an empty list and both menus
    // shrink to the setup item and its separator.
    dialog->ok();
    QCOMPARE(texts(submenu), (QStringList{"工具定制...", "-"}));
    QCOMPARE(texts(dropDown), (QStringList{"工具定制...", "-"}));
}

QTEST_MAIN(TestToolsEditor)
#include "tst_toolseditor.moc"
