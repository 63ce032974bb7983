/*
 * Tests the page commands feature by building it over fakes and triggering its actions by name.
 * The fakes are the settings, a page set with fake views, a prompter, file dialogs, a shell runner
 * and a recording page engine. The Fixture writes service settings, puts the feature's rows into
 * an action table and builds a registry over that table. It then binds the feature and loads it;
 * each test triggers actions and compares what the fakes recorded. Edit commands and the selection
 * go to whichever of the address box and the page last held the keyboard; a menu opened afterwards
 * does not count. Data functions supply the rows for the test of the same name.
 */
#include "dialogchecks.h"
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "commands/findbar.h"
#include "commands/aboutdialog.h"
#include "commands/pagecommandsfeature.h"
#include "commands/propertiesdialog.h"
#include "fakebrowserview.h"
#include "fakefiledialogs.h"
#include "fakeprompter.h"
#include "fakeshellrunner.h"
#include "featurefixture.h"
#include "pages/pageset.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Records what the commands ask of the engine; find answers with a fixed place.
class FakePageEngine final : public PageEngine
{
public:
    // Logs the command by the name at index int(command), so the names array must keep
    // EditCommand's order. Always reports success.
    bool edit(BrowserView &, EditCommand command) override
    {
        static const char *names[] = {"Cut", "Copy", "Paste", "SelectAll"};
        calls << QStringLiteral("edit ") + QLatin1String(names[int(command)]);
        return true;
    }
    // Returns whatever the test put in selection, so a test can tell the page's answer from the
    // address box's answer.
    QString selectedText(const BrowserView &) const override { return selection; }
    // Logs the format's integer value, then the path. For example, the third filter gives "save 2
    // /tmp/s/News.mht". No file is written.
    bool save(BrowserView &, const QString &path, SaveFormat format) override
    {
        calls << QStringLiteral("save %1 %2").arg(int(format)).arg(path);
        return true;
    }
    // Appends " back" for backward searches. For non-empty text it reports place 2 of 5 through
    // the callback, which the find bar shows as "2/5". An empty search reports nothing.
    bool find(BrowserView &, const QString &text, bool backward, Found found) override
    {
        calls << QStringLiteral("find ") + text + (backward ? QStringLiteral(" back") : QString());
        if (found && !text.isEmpty())
            found(2, 5);
        return true;
    }

    // Calls the callback at once with the facts the test set, so the properties dialog is filled
    // before trigger returns.
    bool readFacts(BrowserView &, FactsReady ready) override
    {
        calls << QStringLiteral("readFacts");
        if (ready)
            ready(facts);
        return true;
    }

    // Ordered log of engine requests; tests compare it whole, and an empty list means the engine
    // was never asked.
    QStringList calls;
    QString selection;
    PageFacts facts;
};

// Members are built in declaration order, so settings follows env and pages follows settings and
// factory. The line edits are parented to window, which deletes them. feature is declared last, so
// it is destroyed first, before the registry and table it was bound to.
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakeViewFactory factory;
    PageSet pages{settings, factory};
    Language language{settings};
    FakePrompter prompter;
    FakeFileDialogs dialogs;
    FakeShellRunner shell;
    FakePageEngine engine;
    QWidget window;
    QLineEdit *address = new QLineEdit(&window);
    QLineEdit *pageField = new QLineEdit(&window);
    std::unique_ptr<ServiceEndpoints> endpoints;
    ActionTable table;
    std::unique_ptr<ActionRegistry> actions;
    std::unique_ptr<PageCommandsFeature> feature;

    // With configured false the four service keys stay unset, which greys every item that depends
    // on them.
    explicit Fixture(bool configured = true)
    {
        if (configured) {
            const QString service = QStringLiteral("service");
            settings.WriteSetting(service, QStringLiteral("MakerSite"),
                                  QStringLiteral("https://maker.example.org/velaro/"));
            settings.WriteSetting(service, QStringLiteral("TranslateService"),
                                  QStringLiteral("https://tr.example.org/"));
            settings.WriteSetting(service, QStringLiteral("AuthorMail"),
                                  QStringLiteral("ann@example.org"));
            settings.WriteSetting(service, QStringLiteral("AuthorMail2"),
                                  QStringLiteral("ann2@example.org"));
        }
        // Built only after the optional service settings have been written to settings.
        endpoints = std::make_unique<ServiceEndpoints>(settings);
        // The table holds the feature's rows before the registry is made over it. bind then
        // precedes load.
        table.add(PageCommandsFeature::rows());
        actions = std::make_unique<ActionRegistry>(table);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(address);
        layout->addWidget(pageField);
        // The address box and the window are passed as lambdas, so they are fetched each time the
        // feature asks for them.
        feature = std::make_unique<PageCommandsFeature>(PageCommandsFeature::Inputs{
            pages, *endpoints, settings, language, prompter, dialogs, shell,
            [this] { return address; }, [this] { return &window; }, &engine});
        feature->bind(*actions);
        feature->load();
    }

    // Selects the new page when gotopage returns a positive position and returns the factory's
    // newest view. A non-empty title makes the view report a finished load with that title, which
    // saveAs uses to propose a file name.
    FakeBrowserView *openPage(const QString &url, const QString &title = {})
    {
        const int position = pages.gotopage(PageSet::NewPage, url);
        if (position > 0)
            pages.select(position);
        auto *view = factory.views().constLast();
        if (!title.isEmpty())
            view->raiseLoad(url, title);
        return view;
    }
    // Gives the keyboard to the widgets named, in order: "address", "page", or else the menu,
    // opened over the window.
    void moveFocus(const QString &steps, QMenu &menu)
    {
        // Steps are comma-separated; for example, "address,menu" focuses the box and then pops the
        // menu over the window. Processing events after each step lets the focus change land
        // before the next one.
        for (const QString &step : steps.split(QLatin1Char(','))) {
            if (step == QLatin1String("address"))
                address->setFocus();
            else if (step == QLatin1String("page"))
                pageField->setFocus();
            else
                menu.popup(window.mapToGlobal(QPoint(5, 5)));
            QCoreApplication::processEvents();
        }
    }
    // Looks actions up by their Latin-1 names in the registry that was bound in the constructor.
    QAction *action(const char *name) const { return actions->action(QString::fromLatin1(name)); }
    bool trigger(const char *name) { return actions->trigger(QString::fromLatin1(name)); }
};

} // namespace

class TestPageCommandsFeature : public QObject
{
    Q_OBJECT
private slots:
    void editCommandsReachTheBoxThatHadTheKeyboard_data();
    void editCommandsReachTheBoxThatHadTheKeyboard();
    void editCommandsServeTheFramesAddressBox();
    void editKeysAreLeftToPagesAndFields();
    void pagesAnswerTheSelection_data();
    void pagesAnswerTheSelection();
    void openFileOpensAsCurrentPage();
    void saveAs_data();
    void saveAs();
    void copyShortcutAndViewSource();
    void translateCurrentPage();
    void itemsFollowTheirConfiguredAddresses_data();
    void itemsFollowTheirConfiguredAddresses();
    void mailAndHelpTargets();
    void aboutBoxIsOneAndItsLogoOpensTheHomePage();
    void findBarStepsAndCloses();
    void propertiesShowPageTextsAsPlainText();
};

void TestPageCommandsFeature::editCommandsReachTheBoxThatHadTheKeyboard_data()
{
    // A later widget in the list is the one that last held the keyboard, unless it is the menu.
    QTest::addColumn<QString>("focus"); // the widgets that had the keyboard, in order
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("engineCall"); // empty: the address box did it
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("clipboard");

    // The box holds "hello world" with "world" selected; the clipboard holds "pasted".
    QTest::newRow("cut in the address box")
        << "address" << "editcut" << "" << "hello " << "world";
    // Copy only puts the selected "world" on the clipboard and leaves the box text unchanged.
    QTest::newRow("copy in the address box") << "address" << "editcopy" << ""
                                             << "hello world" << "world";
    QTest::newRow("paste in the address box")
        << "address" << "editpaste" << "" << "hello pasted" << "pasted";
    // The menu does not take the target away from the box, so select all works in the box and the
    // clipboard keeps "pasted".
    QTest::newRow("a menu opened over the address box keeps it")
        << "address,menu" << "editallsel" << "" << "hello world" << "pasted";
    QTest::newRow("copy on the page") << "page" << "editcopy" << "edit Copy" << "hello world"
                                      << "pasted";
    // The page took the keyboard after the box, so paste goes to the engine and the box text is
    // untouched.
    QTest::newRow("the address box, then the page")
        << "address,page" << "editpaste" << "edit Paste" << "hello world" << "pasted";
    QTest::newRow("select all on the page, through a menu")
        << "page,menu" << "editallsel" << "edit SelectAll" << "hello world" << "pasted";
    QTest::newRow("cut on the page") << "page" << "editcut" << "edit Cut" << "hello world"
                                     << "pasted";
}

void TestPageCommandsFeature::editCommandsReachTheBoxThatHadTheKeyboard()
{
    QFETCH(QString, focus);
    QFETCH(QString, command);
    QFETCH(QString, engineCall);
    QFETCH(QString, boxText);
    QFETCH(QString, clipboard);
    Fixture f;
    f.openPage(QStringLiteral("http://a.example.com/"));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.address->setText(QStringLiteral("hello world"));
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    // Focus moves first and the selection is set afterwards, so the focus steps cannot change it.
    // setSelection(6, 5) selects "world" in "hello world".
    f.moveFocus(focus, menu);
    f.address->setSelection(6, 5);
    QVERIFY(f.trigger(command.toLatin1().constData()));
    menu.close();
    // An empty engineCall means the command must not reach the engine at all.
    QCOMPARE(f.engine.calls, engineCall.isEmpty() ? QStringList() : QStringList{engineCall});
    QCOMPARE(f.address->text(), boxText);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    // Select all in the box changes neither the text nor the clipboard, so only the box's
    // selection can show that it ran.
    if (command == QLatin1String("editallsel") && engineCall.isEmpty())
        QCOMPARE(f.address->selectedText(), QStringLiteral("hello world"));
}

// Built as the program builds it, the area serves the address box of the frame it is attached to.
void TestPageCommandsFeature::editCommandsServeTheFramesAddressBox()
{
    FakePageEngine engine;
    QWidget window;
    auto *address = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(address);
    // The frame's main window and address box are set before build, so the feature picks them up
    // as its inputs.
    FeatureFixture<PageCommandsFeature> f;
    f.g.dialogParent = &window;
    f.frame.mainWindow = &window;
    f.frame.address = address;
    f.build([&engine](PageCommandsFeature::Inputs &in) { in.engine = &engine; });
    f.g.pages().gotopage(PageSet::NewPage, QStringLiteral("http://a.example.com/"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    address->setText(QStringLiteral("hello world"));
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    address->setFocus();
    QCoreApplication::processEvents();
    address->setSelection(6, 5);
    QVERIFY(f.trigger("editcopy"));
    QCOMPARE(engine.calls, QStringList());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
    // selectionText answers from the box that had the keyboard, the same as the copy command.
    QCOMPARE(f->selectionText(), QStringLiteral("world"));
}

void TestPageCommandsFeature::pagesAnswerTheSelection_data()
{
    QTest::addColumn<QString>("focus"); // the widgets that had the keyboard, in order
    QTest::addColumn<QString>("selection");

    QTest::newRow("the page") << "page" << "on the page";
    QTest::newRow("the address box") << "address" << "world";
    QTest::newRow("a menu opened over the address box keeps it") << "address,menu" << "world";
    QTest::newRow("the address box, then the page") << "address,page" << "on the page";
}

// Other areas (the collect command) read the selection from the pages.
void TestPageCommandsFeature::pagesAnswerTheSelection()
{
    QFETCH(QString, focus);
    QFETCH(QString, selection);
    Fixture f;
    f.openPage(QStringLiteral("http://a.example.com/"));
    f.engine.selection = QStringLiteral("on the page");
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.address->setText(QStringLiteral("hello world"));
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    f.moveFocus(focus, menu);
    f.address->setSelection(6, 5);
    // The page set forwards the question to the feature, which applies the same keyboard rule as
    // the edit commands.
    QCOMPARE(f.pages.selectedText(), selection);
    menu.close();
    // Without the page commands nobody answers.
    f.feature.reset();
    QCOMPARE(f.pages.selectedText(), QString());
}

void TestPageCommandsFeature::editKeysAreLeftToPagesAndFields()
{
    Fixture f;
    // Cut, copy, paste and select all get no shortcut, so those keys stay with the focused page or
    // field. Find is the only one given a key, F3.
    for (const char *name : {"editcut", "editcopy", "editpaste", "editallsel"})
        QVERIFY2(f.action(name)->shortcut().isEmpty(), name);
    QCOMPARE(f.action("editfind")->shortcut(), QKeySequence(Qt::Key_F3));
}

void TestPageCommandsFeature::openFileOpensAsCurrentPage()
{
    Fixture f;
    f.openPage(QStringLiteral("about:blank")); // a blank page is replaced
    // Accepted, with one path containing a space and filter index 1.
    f.dialogs.result = {true, {QStringLiteral("/home/ann/a b.html")}, 1};
    QVERIFY(f.trigger("openMnu"));
    QCOMPARE(f.dialogs.openRequests.size(), 1);
    const FileDialogs::Request request = f.dialogs.openRequests.constFirst();
    // The title and the filter come from the language, and the filter uses the "label|patterns|"
    // form.
    QCOMPARE(request.title, QStringLiteral("打开"));
    QVERIFY(request.fileMustExist);
    QVERIFY(request.filter.startsWith(QStringLiteral("HTML 文件|*.HTM;*.HTML|")));
    // The count stays 1 because the file replaced the blank page instead of adding one.
    QCOMPARE(f.pages.count(), 1);
    QCOMPARE(f.pages.currentView()->LocationURL(), QStringLiteral("/home/ann/a b.html"));

    // Cancelled: nothing opens.
    f.dialogs.result = {};
    QVERIFY(f.trigger("openMnu"));
    QCOMPARE(f.pages.count(), 1);
}

void TestPageCommandsFeature::saveAs_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("call");

    // The filter index is 1-based and maps to a save format one lower: 1 gives 0, 2 gives 1 and 3
    // gives 2.
    QTest::newRow("the whole page") << "News" << "News.htm" << "/tmp/s/News.htm" << 1
                                    << "save 0 /tmp/s/News.htm";
    QTest::newRow("HTML only") << "News" << "News.htm" << "/tmp/s/n.html" << 2
                               << "save 1 /tmp/s/n.html";
    // With the archive filter, the chosen ".htm" is replaced, so the engine is told
    // "/tmp/s/News.mht".
    QTest::newRow("a web archive takes its own extension")
        << "News" << "News.htm" << "/tmp/s/News.htm" << 3 << "save 2 /tmp/s/News.mht";
    // Each "/" in the title becomes "_", so "A/B: ../x" is proposed as "A_B: .._x.htm" and cannot
    // name a folder.
    QTest::newRow("a slash in the title is no folder")
        << "A/B: ../x" << "A_B: .._x.htm" << "/tmp/s/x.htm" << 1 << "save 0 /tmp/s/x.htm";
    // A title made only of dots falls back to the name "page.htm".
    QTest::newRow("a title that is all dots") << "..." << "page.htm" << "/tmp/s/p.htm" << 1
                                              << "save 0 /tmp/s/p.htm";
    // An empty chosen leaves the fake's default result, so the dialog counts as cancelled and
    // nothing is saved.
    QTest::newRow("cancelled") << "News" << "News.htm" << "" << 0 << "";
}

void TestPageCommandsFeature::saveAs()
{
    QFETCH(QString, title);
    QFETCH(QString, proposed);
    QFETCH(QString, chosen);
    QFETCH(int, filterIndex);
    QFETCH(QString, call);
    Fixture f;
    f.openPage(QStringLiteral("http://a.example.com/"), title);
    // The dialog is still opened once when cancelled, so the proposed name and overwrite prompt
    // are checked in every row.
    if (!chosen.isEmpty())
        f.dialogs.result = {true, {chosen}, filterIndex};
    QVERIFY(f.trigger("saveasmnu"));
    QCOMPARE(f.dialogs.saveRequests.size(), 1);
    QCOMPARE(f.dialogs.saveRequests.constFirst().fileName, proposed);
    QVERIFY(f.dialogs.saveRequests.constFirst().overwritePrompt);
    QCOMPARE(f.engine.calls, call.isEmpty() ? QStringList() : QStringList{call});
    // Each kind is named once, with its patterns once, as the chooser shows it.
    QStringList shown;
    for (const FileDialogs::NameFilter &entry :
         FileDialogs::nameFilters(f.dialogs.saveRequests.constFirst().filter))
        shown << entry.text;
    QCOMPARE(shown, (QStringList{QStringLiteral("网页，全部 (*.htm *.html *.HTM *.HTML)"),
                                 QStringLiteral("网页，仅 HTML (*.htm *.html *.HTM *.HTML)"),
                                 QStringLiteral("Web 档案，单一文件 (*.mht *.MHT)")}));
}

void TestPageCommandsFeature::copyShortcutAndViewSource()
{
    Fixture f;
    FakeBrowserView *view = f.openPage(QStringLiteral("http://a.example.com/p?q=1"));
    // Copies the current page's address, query included, to the clipboard.
    QVERIFY(f.trigger("fileSLink"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("http://a.example.com/p?q=1"));

    view->clearCalls();
    // Navigates the same view to the view-source form of its address instead of opening a new
    // page.
    QVERIFY(f.trigger("viewsrcode"));
    QCOMPARE(view->calls(),
             QStringList{QStringLiteral("Navigate view-source:http://a.example.com/p?q=1")});
    QCOMPARE(f.pages.count(), 1);
    // The source of the source is the same page.
    view->clearCalls();
    QVERIFY(f.trigger("viewsrcode"));
    QCOMPARE(view->calls(), QStringList());
}

void TestPageCommandsFeature::translateCurrentPage()
{
    Fixture f;
    FakeBrowserView *view = f.openPage(QStringLiteral("http://a.example.com/x?a=1&b=2"));
    view->clearCalls();
    // Stops the current view, then navigates it to the configured translation service. The page
    // address goes percent-encoded in trurl, so "?" becomes %3F and "&" becomes %26.
    QVERIFY(f.trigger("tranlist(5)"));
    QCOMPARE(view->calls(),
             (QStringList{QStringLiteral("Stop"),
                          QStringLiteral("Navigate https://tr.example.org/translate_url?doit=done&"
                                         "tt=url&intl=1&fr=bf-home&lp=zt_en&trurl=http%3A%2F%2Fa."
                                         "example.com%2Fx%3Fa%3D1%26b%3D2")}));
    QCOMPARE(f.pages.count(), 1);

    FakeBrowserView *local = f.openPage(QStringLiteral("file:///home/ann/a.html"));
    local->clearCalls();
    // A local file page is not sent to the service; the prompter shows one message instead.
    QVERIFY(f.trigger("tranlist(0)"));
    QCOMPARE(local->calls(), QStringList());
    QCOMPARE(f.prompter.messages.size(), 1);
}

void TestPageCommandsFeature::itemsFollowTheirConfiguredAddresses_data()
{
    QTest::addColumn<bool>("configured");
    QTest::newRow("configured") << true;
    QTest::newRow("nothing configured") << false;
}

void TestPageCommandsFeature::itemsFollowTheirConfiguredAddresses()
{
    QFETCH(bool, configured);
    Fixture f(configured);
    // Each of these needs a configured service address. Without one it is disabled, and its status
    // tip gives the reason.
    for (const char *name : {"helpbbs", "HelpFk", "helpFriend", "helpmail", "filenewmail",
                             "tranlist(0)", "tranlist(6)", "toolstran"}) {
        QCOMPARE(f.action(name)->isEnabled(), configured);
        // A greyed item says why.
        QCOMPARE(f.action(name)->statusTip().isEmpty(), configured);
    }
    // These need nothing from outside.
    for (const char *name : {"helphome", "aboutUserManual", "helpabout", "saveasmnu"})
        QVERIFY(f.action(name)->isEnabled());
    // After bind, no row of the table may be left without a handler.
    QCOMPARE(f.actions->unboundNames(), QStringList());
}

void TestPageCommandsFeature::mailAndHelpTargets()
{
    Fixture f;
    QVERIFY(f.trigger("helpmail"));
    QVERIFY(f.trigger("filenewmail"));
    QVERIFY(f.trigger("helpFriend"));
    // The mails run in order through the shell: feedback with a subject, a new mail to the
    // configured author, and a mail to a friend with no recipient.
    QCOMPARE(f.shell.calls.size(), 3);
    QVERIFY(f.shell.calls.at(0).startsWith(QStringLiteral("open mailto:ann@example.org?subject=")));
    QCOMPARE(f.shell.calls.at(1), QStringLiteral("open mailto:ann@example.org"));
    QVERIFY(f.shell.calls.at(2).startsWith(QStringLiteral("open mailto:?subject=")));

    f.openPage(QStringLiteral("about:blank"));
    QVERIFY(f.trigger("helpbbs"));
    QCOMPARE(f.pages.currentView()->LocationURL(),
             QStringLiteral("https://maker.example.org/velaro/bbs.asp"));
    QVERIFY(f.trigger("aboutUserManual"));
    // The user manual opens the bundled help page, and afterwards two pages are open.
    QCOMPARE(f.pages.count(), 2);
    QCOMPARE(f.pages.currentView()->LocationURL(), QStringLiteral("qrc:/help/index.htm"));
    // The hidden items of the Help menu still open their pages when their actions run.
    for (const char *hidden : {"helpfws", "helpjy"})
        QVERIFY(!f.action(hidden)->isVisible());
    // Hidden actions are triggered directly because no visible menu item exists to click.
    f.action("helpfws")->trigger();
    QCOMPARE(f.pages.currentView()->LocationURL(),
             QStringLiteral("https://maker.example.org/velaro/"));
    f.action("helpjy")->trigger();
    QCOMPARE(f.pages.currentView()->LocationURL(), QStringLiteral("https://www.qt.io/"));
}

void TestPageCommandsFeature::aboutBoxIsOneAndItsLogoOpensTheHomePage()
{
    Fixture f;
    f.openPage(QStringLiteral("http://a.example.com/"));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QVERIFY(f.trigger("helpabout"));
    // QPointer turns null when the dialog is deleted, which QTRY_VERIFY below waits for.
    QPointer<AboutDialog> box = f.feature->aboutBox();
    QVERIFY(box && box->isVisible());
    QVERIFY(offersCloseOnly(*box));
    QCOMPARE(box->parentWidget(), &f.window);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("AppVerDisp"))->text(),
             QStringLiteral("版本：1.23  build 0613"));
    // A second helpabout reuses the open box instead of making another.
    QVERIFY(f.trigger("helpabout"));
    QCOMPARE(f.feature->aboutBox(), box.data());

    // Clicking the logo opens the maker site as a second page and closes the box.
    QTest::mouseClick(box->logo(), Qt::LeftButton);
    QCOMPARE(f.pages.count(), 2);
    QCOMPARE(f.pages.viewAt(2)->LocationURL(), QStringLiteral("https://maker.example.org/velaro/"));
    QTRY_VERIFY(!box); // closed and gone

    QVERIFY(f.trigger("helpabout"));
    // The rights line mails the second configured author address.
    QTest::mouseClick(f.feature->aboutBox()->rightsLine(), Qt::LeftButton);
    QCOMPARE(f.shell.calls, QStringList{QStringLiteral("open mailto:ann2@example.org")});
}

void TestPageCommandsFeature::findBarStepsAndCloses()
{
    Fixture f;
    f.openPage(QStringLiteral("http://a.example.com/"));
    FindBar &bar = f.feature->findBar();
    // Showing and then hiding leaves the bar hidden, so the check after editfind shows that the
    // trigger made it visible.
    bar.show(); // placed in the window by its owner
    bar.hide();
    QVERIFY(f.trigger("editfind"));
    QVERIFY(bar.isVisible());
    // Opening the bar with an empty field sends no search.
    QCOMPARE(f.engine.calls, QStringList()); // nothing to find yet
    // Typing searches as the text changes. The fake then reports place 2 of 5, which the bar shows
    // as "2/5".
    QTest::keyClicks(bar.findChild<QLineEdit *>(QStringLiteral("findtext")), QStringLiteral("ab"));
    QCOMPARE(f.engine.calls.constLast(), QStringLiteral("find ab"));
    QCOMPARE(bar.placeText(), QStringLiteral("2/5"));

    f.engine.calls.clear();
    QVERIFY(f.trigger("editfind"));
    // Reopening the bar with "ab" still in it searches again. Shift+F3 then searches backward and
    // Return searches forward.
    QTest::keyClick(&bar, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(&bar, Qt::Key_Return);
    QCOMPARE(f.engine.calls, (QStringList{QStringLiteral("find ab"), QStringLiteral("find ab back"),
                                          QStringLiteral("find ab")}));
    f.engine.calls.clear();
    // Escape hides the bar and sends one empty search; the fake reports no place for it, and the
    // place text clears.
    QTest::keyClick(&bar, Qt::Key_Escape);
    QVERIFY(!bar.isVisible());
    QCOMPARE(f.engine.calls, QStringList{QStringLiteral("find ")});
    QCOMPARE(bar.placeText(), QString());
}

void TestPageCommandsFeature::propertiesShowPageTextsAsPlainText()
{
    Fixture f;
    f.openPage(QStringLiteral("http://a.example.com/p"));
    // The title has markup and 1000 extra characters to check both plain-text display and
    // truncation.
    f.engine.facts.title = QStringLiteral("<b>Bold</b> ") + QString(1000, QLatin1Char('x'));
    f.engine.facts.links = 7;
    QVERIFY(f.trigger("promnu"));
    PropertiesDialog *dialog = f.feature->propertiesDialog();
    QVERIFY(dialog);
    QLabel *title = dialog->field(QStringLiteral("title"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QVERIFY(title->text().startsWith(QStringLiteral("<b>Bold</b> xxx")));
    // The label shows at most MaxShown characters of the title plus one more character.
    QCOMPARE(title->text().size(), PropertiesDialog::MaxShown + 1);
    QCOMPARE(dialog->field(QStringLiteral("address"))->text(), QStringLiteral("http://a.example.com/p"));
    QCOMPARE(dialog->field(QStringLiteral("protocol"))->text(), QStringLiteral("HTTP"));
    QCOMPARE(dialog->field(QStringLiteral("links"))->text(), QStringLiteral("7"));
    // The test never sets the image count in facts, and the field is left empty.
    QCOMPARE(dialog->field(QStringLiteral("images"))->text(), QString());
    dialog->close();
}

// QTEST_MAIN creates the application object that the widgets, focus handling and clipboard used
// above need.
QTEST_MAIN(TestPageCommandsFeature)
#include "tst_pagecommandsfeature.moc"
