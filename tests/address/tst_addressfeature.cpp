/*
 * Exercises the address feature's commands through an ActionRegistry. It covers the keyword and
 * new-page switches, tool3721's dependence on a keyword service, and newpage4 opening the
 * clipboard's address. Fixture::start builds the core and feature, adds the feature's rows to the
 * table, then binds and loads before showing one page. Anything a test stores must therefore be
 * written before start.
 */
#include "address/addressfeature.h"
#include "address/addresslists.h"
#include "address/addressservices.h"
#include "base/actionregistry.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "pages/pageset.h"
#include "shell/browsingcore.h"
#include "testenv.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

// The address bar's commands over a bare registry and fake views, one page shown.
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakeViewFactory factory;
    FakePrompter prompter;
    std::unique_ptr<BrowsingCore> core;
    std::unique_ptr<AddressFeature> feature;
    ActionTable table;
    std::unique_ptr<ActionRegistry> actions;

    void start(const QString &keywordService = {})
    {
        // An empty argument leaves the keyword service unset, which disables tool3721.
        if (!keywordService.isEmpty())
            settings.WriteSetting(QStringLiteral("service"), QStringLiteral("KeywordService"),
                                  keywordService);
        core = std::make_unique<BrowsingCore>(BrowsingCore::Inputs{
            settings, prompter, factory, env.appPath(), env.configDir() + "registry.ini"});
        feature = std::make_unique<AddressFeature>(
            AddressFeature::Inputs{core->address(), settings});
        // Rows go into the table before the registry is built over it. bind creates the actions,
        // and load then sets their checked states from settings.
        table.add(AddressFeature::rows());
        actions = std::make_unique<ActionRegistry>(table);
        feature->bind(*actions);
        feature->load();
        core->pages().gotopage(PageSet::NewPage, QStringLiteral("http://shown/"));
    }
    QAction *action(const char *name) const { return actions->action(QString::fromLatin1(name)); }
};

} // namespace

class TestAddressFeature : public QObject
{
    Q_OBJECT
private slots:
    void switchesAreStoredAndShown();
    void keywordSwitchNeedsAService();
    void clipboardLink_data();
    void clipboardLink();
};

void TestAddressFeature::switchesAreStoredAndShown()
{
    Fixture f;
    // NavNew stored as 0 before start makes ToolNew begin unchecked.
    f.settings.setFlag10(QStringLiteral("NavNew"), false);
    f.start(QStringLiteral("http://cns.test/?q="));
    // With a service set and ChnUrl unset, the keyword switch starts on.
    QVERIFY(f.action("tool3721")->isChecked());
    QVERIFY(!f.action("ToolNew")->isChecked());
    f.action("tool3721")->trigger();
    f.action("ToolNew")->trigger();
    QVERIFY(!f.action("tool3721")->isChecked());
    QVERIFY(f.action("ToolNew")->isChecked());
    // Each toggle writes its key at once, as the text "0" or "1".
    QCOMPARE(f.settings.text(QStringLiteral("ChnUrl")), QStringLiteral("0"));
    QCOMPARE(f.settings.text(QStringLiteral("NavNew")), QStringLiteral("1"));
}

void TestAddressFeature::keywordSwitchNeedsAService()
{
    Fixture f;
    f.start();
    QVERIFY(!f.action("tool3721")->isEnabled());
    // trigger reports false for a disabled action, and ChnUrl is never written.
    QVERIFY(!f.actions->trigger(QStringLiteral("tool3721")));
    QCOMPARE(f.settings.text(QStringLiteral("ChnUrl")), QString());
}

void TestAddressFeature::clipboardLink_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("pages");

    // The clipboard text is trimmed and opens as a second page; blanks only leave the one page.
    QTest::newRow("an address opens beside the shown page") << " www.clip.com " << 2;
    QTest::newRow("blanks open nothing") << "  \t " << 1;
}

void TestAddressFeature::clipboardLink()
{
    QFETCH(QString, clipboard);
    QFETCH(int, pages);
    Fixture f;
    f.start();
    QGuiApplication::clipboard()->setText(clipboard);
    QVERIFY(f.actions->trigger(QStringLiteral("newpage4")));
    QCOMPARE(f.core->pages().count(), pages);
    // A clipboard address is not a typed one.
    QVERIFY(f.core->address().lists().typed().isEmpty());
}

QTEST_MAIN(TestAddressFeature)
#include "tst_addressfeature.moc"
