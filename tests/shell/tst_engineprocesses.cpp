#include "base/language.h"
#include "base/settingsstore.h"
#include "engine/webenginebrowserview.h"
#include "loopbackserver.h"
#include "pages/pagerest.h"
#include "pages/pageset.h"
#include "shell/application.h"
#include "testenv.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

// Which renderer draws which page, with the switches the program gives the engine at start
// and pages opened as the program opens them.
class TestEngineProcesses : public QObject
{
    Q_OBJECT
private slots:
    void pagesOfOneSiteShareARenderer();
    void pageWaitingToLoadHasNoRenderer();
};

namespace {

constexpr int EngineTimeout = 30000;

QWebEnginePage *enginePage(BrowserView *view)
{
    auto *shown = qobject_cast<QWebEngineView *>(view ? view->widget() : nullptr);
    return shown ? shown->page() : nullptr;
}

} // namespace

void TestEngineProcesses::pagesOfOneSiteShareARenderer()
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    LoopbackServer site;
    LoopbackServer otherSite;
    site.addStandardPages();
    otherSite.addStandardPages();
    QVERIFY(site.listen(QStringLiteral("127.0.0.1")));
    QVERIFY(otherSite.listen(QStringLiteral("127.0.0.2")));
    QWebEngineProfile profile;
    WebEngineViewFactory factory{&profile, [] { return QUrl(QStringLiteral("about:blank")); }};
    PageSet pages{settings, factory};

    // Each page opens once the one before has loaded, so its site is known by then.
    const QStringList addresses{site.url(QStringLiteral("/title?t=A")).toString(),
                                site.url(QStringLiteral("/title?t=B")).toString(),
                                otherSite.url(QStringLiteral("/title?t=C")).toString()};
    QList<qint64> renderers;
    for (const QString &address : addresses) {
        const int position = pages.gotopage(PageSet::NewPage, address);
        QWebEnginePage *page = enginePage(pages.pageAt(position).view);
        QVERIFY(page);
        QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
        QVERIFY2(loaded.wait(EngineTimeout), qPrintable(address));
        QVERIFY2(loaded.first().first().toBool(), qPrintable(address));
        renderers << page->renderProcessPid();
    }
    QVERIFY2(renderers.at(0) > 0, "the engine named no renderer");
    QCOMPARE(renderers.at(1), renderers.at(0));
    QVERIFY2(renderers.at(2) != renderers.at(0), "another site's page shares the renderer");
}

void TestEngineProcesses::pageWaitingToLoadHasNoRenderer()
{
    // A page of a restored visit that has not been shown yet costs no renderer: it waits, with
    // nothing loaded, until it is shown.
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    LoopbackServer site;
    site.addStandardPages();
    QVERIFY(site.listen());
    QWebEngineProfile profile;
    WebEngineViewFactory factory{&profile, [] { return QUrl(QStringLiteral("about:blank")); }};
    PageSet pages{settings, factory};
    PageRest rest{settings, pages};

    const int frontAt = pages.gotopage(PageSet::NewPage,
                                       site.url(QStringLiteral("/title?t=Front")).toString());
    // Opened behind, as a restored visit opens its other pages.
    const int waitingAt = pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
    BrowserView *waiting = pages.pageAt(waitingAt).view;
    waiting->deferLoad(site.url(QStringLiteral("/title?t=Later")).toString(),
                       QStringLiteral("Later"));
    pages.select(frontAt);
    QWebEnginePage *front = enginePage(pages.pageAt(frontAt).view);
    QWebEnginePage *later = enginePage(waiting);
    QVERIFY(front && later);
    QSignalSpy frontLoaded(front, &QWebEnginePage::loadFinished);
    QVERIFY(frontLoaded.wait(EngineTimeout));
    // A renderer started for the waiting page would be running by now, as the front one is.
    QTest::qWait(500);
    QVERIFY(front->renderProcessPid() > 0);
    QCOMPARE(later->renderProcessPid(), 0);

    QSignalSpy laterLoaded(later, &QWebEnginePage::loadFinished);
    pages.select(pages.positionOf(waiting));
    QVERIFY(laterLoaded.wait(EngineTimeout));
    QCOMPARE(later->renderProcessPid(), front->renderProcessPid());
}

int main(int argc, char **argv)
{
    // The engine learns its switches once, before its first profile.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            Application::engineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), Language::English));
    QApplication app(argc, argv);
    TestEngineProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engineprocesses.moc"
