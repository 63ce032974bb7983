/*
 * Checks that LoadActivity reports busy while any page of a PageSet is loading, and signals
 * busyChanged only when that overall state flips. LoadingView is a BrowserView whose loading the
 * test starts and ends by hand through begin and finish, which emit downloadBegin and
 * downloadComplete. LoadingViewFactory keeps each view it makes, so the test can reach the views
 * behind the pages.
 */
#include "companions/loadactivity.h"
#include "pages/browserview.h"
#include "pages/pageset.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A view that stays loading until the test finishes its load.
class LoadingView final : public BrowserView
{
public:
    void Navigate(const QString &, const QByteArray &) override {}
    void GoHome() override {}
    void GoBack() override {}
    void GoForward() override {}
    void Stop() override {}
    void Refresh() override {}
    QString LocationURL() const override { return {}; }
    QString LocationName() const override { return {}; }
    bool Busy() const override { return m_busy; }
    QWidget *widget() const override { return nullptr; }
    QByteArray historyState() const override { return {}; }
    bool restoreHistory(const QByteArray &) override { return false; }

    void begin()
    {
        // m_busy is set before the signal, so Busy() already reads the new state while
        // downloadBegin is handled.
        m_busy = true;
        emit downloadBegin();
    }
    void finish()
    {
        m_busy = false;
        emit downloadComplete();
    }

private:
    bool m_busy = false;
};

class LoadingViewFactory final : public BrowserViewFactory
{
public:
    BrowserView *createView() override
    {
        auto *view = new LoadingView;
        views << view;
        return view;
    }
    QList<LoadingView *> views;
};

} // namespace

class TestLoadActivity : public QObject
{
    Q_OBJECT
private slots:
    void busyWhileAnyPageLoads();
};

void TestLoadActivity::busyWhileAnyPageLoads()
{
    TestEnv env;
    SettingsStore settings(env.settingsFile());
    LoadingViewFactory factory;
    PageSet pages(settings, factory);
    // This page exists before the LoadActivity does, so the test covers pages it must pick up when
    // built.
    pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
    LoadActivity activity(pages);
    QSignalSpy changes(&activity, &LoadActivity::busyChanged);
    pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
    pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
    LoadingView *first = factory.views.at(0); // opened before the activity watched
    LoadingView *second = factory.views.at(1);
    LoadingView *third = factory.views.at(2);

    first->begin();
    second->begin();
    first->finish();
    // second is still loading, so finishing first leaves the activity busy.
    QVERIFY(activity.busy());
    second->finish();
    QVERIFY(!activity.busy());
    // Only two changes: true at the first begin and false at the last finish; the overlapping
    // loads add none.
    QCOMPARE(changes.size(), 2);

    // Closing the only loading page ends the activity.
    third->begin();
    QVERIFY(activity.busy());
    // third never finishes, so removing its page has to end the activity by itself.
    pages.removePage(3);
    QVERIFY(!activity.busy());
    QCOMPARE(changes.size(), 4);
    // The fourth signal carries false.
    QCOMPARE(changes.last().first().toBool(), false);
}

QTEST_GUILESS_MAIN(TestLoadActivity)
#include "tst_loadactivity.moc"
