/*
 * Drives the address bar widget over fake browser views. It covers Enter with modifier keys,
 * picking from the drop-down, the go button, arrow keys, the list mirroring typed addresses with
 * their icons, completion, and the label's language. Each test builds a fresh Fixture, which sets
 * a keyword service, opens one blank page and makes the bar the active window. What the bar
 * commits is then read back from the fake view's call log through opened().
 */
#include "address/addressbar.h"
#include "address/addresslists.h"
#include "address/addressnavigator.h"
#include "address/addressservices.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "base/serviceendpoints.h"
#include "shell/browsingcore.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Words that are not addresses are appended to this prefix. The "Word" row expects Service +
// "word", so the word is lower-cased first.
const QString Service = QStringLiteral("http://cns.test/cns.dll?act=go&name=");

// The address bar over fake views; the current page shows a blank page, so addresses open in it.
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakeViewFactory factory;
    FakePrompter prompter;
    std::unique_ptr<BrowsingCore> core;
    PageSet *pages = nullptr;
    PageEvents *events = nullptr;
    AddressServices *address = nullptr;
    std::unique_ptr<AddressBar> bar;

    Fixture()
    {
        // Written before BrowsingCore is built; the Enter rows rely on words resolving through
        // this service.
        settings.WriteSetting(QStringLiteral("service"), QStringLiteral("KeywordService"),
                              Service);
        core = std::make_unique<BrowsingCore>(BrowsingCore::Inputs{
            settings, prompter, factory, env.appPath(), env.configDir() + "registry.ini"});
        pages = &core->pages();
        events = &core->events();
        address = &core->address();
        address->navigator().loadSwitches();
        bar = std::make_unique<AddressBar>(*address);
        // This blank page is the view at index 1. Its own opening is the first entry of that
        // view's call log, which opened() drops.
        pages->gotopage(PageSet::NewPage, QStringLiteral("about:blank"));
        // Marking the load finished lets committed addresses open in this page; opened() only
        // watches this view.
        events->setLoadFinished(true);
        bar->resize(600, 40);
        bar->show();
        // Key clicks and the completer popup need the bar to be the active window.
        QApplication::setActiveWindow(bar.get());
    }
    QLineEdit *edit() const { return bar->combo()->lineEdit(); }
    // The addresses the current page was sent to after the start.
    QStringList opened() const
    {
        QStringList calls = static_cast<FakeBrowserView *>(pages->viewAt(1))->calls();
        // Drops the blank page's own navigation and every "Stop", leaving only the "Navigate ..."
        // entries that the bar caused.
        calls.removeFirst();
        calls.removeAll(QStringLiteral("Stop"));
        return calls;
    }
    QStringList completions() const
    {
        QStringList shown;
        // The completion model holds what the completer offers for the current prefix, in its
        // order.
        QAbstractItemModel *model = edit()->completer()->completionModel();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    }
};

// Icons are compared as 16x16 images because QIcon has no value equality.
QImage picture(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(16, 16), mode).toImage();
}

} // namespace

class TestAddressBar : public QObject
{
    Q_OBJECT
private slots:
    void enterKeys_data();
    void enterKeys();
    void pickAndGoButtonCommit();
    void arrowKeysOpenTheListWithoutOpening();
    void listMirrorsTheTypedAddresses();
    void completionOffersTypedVisitedAndPaths();
    void labelFollowsTheLanguage();
};

void TestAddressBar::enterKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("shown"); // the edit text afterwards

    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    QTest::newRow("Enter resolves the word")
        << "Word" << 0 << QStringList{"Navigate " + Service + "word"} << Service + "word";
    QTest::newRow("Ctrl+Enter") << "w" << ctrl << QStringList{"Navigate http://www.w.com"}
                                << "http://www.w.com";
    QTest::newRow("Shift+Enter") << "w" << shift << QStringList{"Navigate http://www.w.net"}
                                 << "http://www.w.net";
    QTest::newRow("Ctrl+Shift+Enter")
        << "W" << (ctrl | shift) << QStringList{"Navigate http://www.w.com.cn"}
        << "http://www.w.com.cn";
    QTest::newRow("Enter keeps the capitals of a path")
        << " WWW.Example.com/Docs/Read.HTML " << 0
        << QStringList{"Navigate www.example.com/Docs/Read.HTML"} << "www.example.com/Docs/Read.HTML";
    // A slash path that names no file is sent to the keyword service unchanged, capitals included.
    QTest::newRow("Enter keeps a local path as it is")
        << "/no/Such/Notes.html" << 0 << QStringList{"Navigate " + Service + "/no/Such/Notes.html"}
        << Service + "/no/Such/Notes.html";
    // With Alt nothing opens and the edit keeps "w".
    QTest::newRow("Alt+Enter is not handled")
        << "w" << int(Qt::AltModifier) << QStringList{} << "w";
}

void TestAddressBar::enterKeys()
{
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QStringList, opened);
    QFETCH(QString, shown);
    Fixture f;
    f.edit()->setText(text);
    // The modifiers travel as an int in the data table and are cast back here.
    QTest::keyClick(f.edit(), Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.opened(), opened);
    // After a commit the edit shows the address actually opened, not the typed text.
    QCOMPARE(f.edit()->text(), shown);
    // Nothing the user typed is inserted into the list by the box itself.
    QCOMPARE(f.bar->combo()->count(), opened.size());
}

void TestAddressBar::pickAndGoButtonCommit()
{
    Fixture f;
    f.address->lists().AddTypedUrl(QStringLiteral("http://one/"), true);
    f.address->lists().AddTypedUrl(QStringLiteral("http://two/"), true);
    QCOMPARE(f.bar->combo()->count(), 2);

    // Choosing the second entry of the drop-down opens it.
    f.bar->combo()->showPopup();
    QAbstractItemView *list = f.bar->combo()->view();
    // The popup may appear after the call returns, so visibility is polled.
    QTRY_VERIFY(list->isVisible());
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(f.opened(), QStringList{"Navigate http://one/"});
    QCOMPARE(f.address->lists().typedTexts(), (QStringList{"http://one/", "http://two/"}));

    // The go button commits the edit text.
    f.address->navigator().setTypedInNewPage(false);
    f.edit()->setText(QStringLiteral("HTTP://Three/"));
    // "gotook" is the object name of the go button's action.
    f.bar->findChild<QAction *>(QStringLiteral("gotook"))->trigger();
    QCOMPARE(f.opened().last(), QStringLiteral("Navigate http://three/"));
    QCOMPARE(f.bar->combo()->itemText(0), QStringLiteral("http://three/"));
    QCOMPARE(f.edit()->text(), QStringLiteral("http://three/"));
}

void TestAddressBar::arrowKeysOpenTheListWithoutOpening()
{
    Fixture f;
    f.address->lists().AddTypedUrl(QStringLiteral("http://one/"), true);
    f.address->lists().AddTypedUrl(QStringLiteral("http://two/"), true);
    f.edit()->setText(QStringLiteral("typed"));
    // Down opens the drop-down but neither navigates nor commits "typed".
    QTest::keyClick(f.edit(), Qt::Key_Down);
    QTRY_VERIFY(f.bar->combo()->view()->isVisible());
    QCOMPARE(f.opened(), QStringList{});
    // Closes the popup before the fixture and its widgets are destroyed.
    f.bar->combo()->hidePopup();
}

void TestAddressBar::listMirrorsTheTypedAddresses()
{
    Fixture f;
    // A second environment holds real files, so the folder and page paths exist and get folder and
    // file icons.
    TestEnv files;
    files.writeFile(QStringLiteral("folder/page.html"), "x");
    const QString folder = files.root() + QStringLiteral("folder");
    AddressLists &lists = f.address->lists();
    lists.AddTypedUrl(QStringLiteral("http://web/"), true);
    lists.AddTypedUrl(QStringLiteral("ftp://files/"), true);
    lists.AddTypedUrl(folder, true);
    lists.AddTypedUrl(folder + QStringLiteral("/page.html"), true);
    lists.AddTypedUrl(QStringLiteral("c:\\"), true);

    using AddressRules::AddressIcon;
    // Listed in reverse of adding: "c:\" (drive), the page (file), the folder, the ftp address and
    // the web address.
    const QList<AddressIcon> kinds{AddressIcon::Drive, AddressIcon::File, AddressIcon::Folder,
                                   AddressIcon::Ftp, AddressIcon::Web};
    QComboBox *combo = f.bar->combo();
    QCOMPARE(combo->count(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i) {
        QCOMPARE(combo->itemText(i), lists.typed().at(i).text);
        // Each item's data is the entry's key, which AddressLists derives from the text.
        QCOMPARE(combo->itemData(i).toString(), lists.typed().at(i).key());
        QCOMPARE(picture(combo->itemIcon(i)), picture(AddressBar::icon(kinds.at(i))));
    }
    // The ftp icon has a distinct selected picture, and the file and drive icons differ.
    QVERIFY(picture(combo->itemIcon(3), QIcon::Selected) != picture(combo->itemIcon(3)));
    QVERIFY(picture(combo->itemIcon(1)) != picture(combo->itemIcon(0)));

    // A removed entry leaves what the field shows.
    f.bar->showAddress(QStringLiteral("http://page/"));
    // An unrecordable add removes its equal, matched regardless of case here, without touching the
    // text the field shows.
    lists.AddTypedUrl(QStringLiteral("HTTP://WEB/"), false);
    QCOMPARE(combo->count(), kinds.size() - 1);
    QCOMPARE(f.edit()->text(), QStringLiteral("http://page/"));

    // Clearing the records empties the list and the field.
    f.prompter.answers = {true};
    f.address->clearAddressRecords();
    QCOMPARE(combo->count(), 0);
    QCOMPARE(f.edit()->text(), QString());
}

void TestAddressBar::completionOffersTypedVisitedAndPaths()
{
    Fixture f;
    f.address->lists().AddTypedUrl(QStringLiteral("http://www.example.com/"), true);
    f.address->lists().recordVisit(QStringLiteral("https://Example.org/x"), true);
    f.address->lists().recordVisit(QStringLiteral("http://other.net/"), true);
    // Empties the field so the typed prefix starts from nothing.
    f.bar->showAddress(QString());
    f.edit()->setFocus();
    QVERIFY(f.edit()->hasFocus());
    QVERIFY(f.bar->UrlBarFocused());
    QTest::keyClicks(f.edit(), QStringLiteral("exa"));
    QCOMPARE(f.completions(), (QStringList{"http://www.example.com/", "https://Example.org/x"}));
    QTRY_VERIFY(f.edit()->completer()->popup()->isVisible());
    // Picking one with the keyboard opens it.
    QTest::keyClick(f.edit()->completer()->popup(), Qt::Key_Down);
    QTest::keyClick(f.edit()->completer()->popup(), Qt::Key_Down);
    QTest::keyClick(f.edit()->completer()->popup(), Qt::Key_Return);
    QTRY_COMPARE(f.opened(), QStringList{"Navigate https://example.org/x"});

    TestEnv files;
    files.writeFile(QStringLiteral("folder/alpha.html"), "x");
    files.writeFile(QStringLiteral("folder/albums/a"), "x");
    files.writeFile(QStringLiteral("folder/beta.html"), "x");
    f.edit()->clear();
    // A local folder prefix offers the matching entries in that folder: the subfolder with a
    // trailing slash, then the file, with beta.html left out.
    QTest::keyClicks(f.edit(), files.root() + QStringLiteral("folder/al"));
    QCOMPARE(f.completions(),
             (QStringList{files.root() + "folder/albums/", files.root() + "folder/alpha.html"}));
}

void TestAddressBar::labelFollowsTheLanguage()
{
    Fixture f;
    auto *label = f.bar->findChild<QLabel *>(QStringLiteral("Label1"));
    // The caption starts in Chinese, and its buddy is the combo box, so the "&D" mnemonic focuses
    // the address field.
    QCOMPARE(label->text(), QStringLiteral("地址(&D)"));
    QCOMPARE(label->buddy(), f.bar->combo());
    f.bar->chglang(0);
    QCOMPARE(label->text(), QStringLiteral("A&ddress"));
    // Another value shows the Chinese caption.
    f.bar->chglang(5);
    QCOMPARE(label->text(), QStringLiteral("地址(&D)"));
}

QTEST_MAIN(TestAddressBar)
#include "tst_addressbar.moc"
