#include "base/actionregistry.h"
#include "services/defaultbrowser.h"
#include "services/defaultbrowserfeature.h"
#include "testenv.h"

#include <QAction>
#include <QTest>

// Tools > Set As Default Browser over a bare registry, on a desktop in the test's own folders.
class TestDefaultBrowserFeature : public QObject
{
    Q_OBJECT
private slots:
    void checkMarkFollowsTheDesktop();
};

void TestDefaultBrowserFeature::checkMarkFollowsTheDesktop()
{
    TestEnv env;
    const DefaultBrowser browser(DefaultBrowser::Locations::fromEnvironment(),
                                 env.root() + QStringLiteral("bin/velaro"));
    DefaultBrowserFeature feature(browser);
    ActionTable table;
    table.add(DefaultBrowserFeature::rows());
    ActionRegistry actions(table);
    feature.bind(actions);
    feature.load();
    QAction *item = actions.action(QStringLiteral("tooldef"));
    QVERIFY(!item->isChecked());

    item->trigger();
    QVERIFY(browser.IsDefaultBrowser());
    QVERIFY(item->isChecked());

    // Another program took the types meanwhile: the load shows the truth, not the last click.
    QVERIFY(browser.SetDefaultBrowser(false));
    feature.load();
    QVERIFY(!item->isChecked());
}

QTEST_MAIN(TestDefaultBrowserFeature)
#include "tst_defaultbrowserfeature.moc"
