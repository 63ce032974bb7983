/*
 * Drives a real web engine view through three pages served over loopback, then checks what
 * WebEnginePageHistory reports for back and forward. The page set makes the view, which is shown
 * inside a widget and navigated to a, b and c, waiting each time for the load and the title.
 * Expected entries read "title path offset", nearest first, with negative offsets going back and
 * positive ones going forward.
 */
#include "base/settingsstore.h"
#include "engine/webenginebrowserview.h"
#include "loopbackserver.h"
#include "pages/pageset.h"
#include "testenv.h"
#include "toolbar/pagehistory.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>

namespace {

// In milliseconds; used for every wait on the engine.
constexpr int EngineTimeout = 30000;

} // namespace

// The back and forward menus' entries as the engine keeps them.
class TestPageHistory : public QObject
{
    Q_OBJECT
private slots:
    void entriesNearestFirstAndGo();
};

void TestPageHistory::entriesNearestFirstAndGo()
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    LoopbackServer server;
    for (const char *name : {"a", "b", "c"}) {
        LoopbackServer::Response page;
        page.body = QByteArray("<html><head><title>Page ") + name + "</title></head><body>"
                    + name + "</body></html>";
        server.setRoute(QStringLiteral("/") + QLatin1String(name), page);
    }
    server.listen();
    QWebEngineProfile profile;
    WebEngineViewFactory factory{&profile, [&server] { return server.url(QStringLiteral("/a")); }};
    PageSet pages{settings, factory};
    QWidget area;
    // Each view the page set creates is parented to the shown area and shown, so the engine loads
    // it inside a visible widget.
    QObject::connect(&pages, &PageSet::viewCreated, &area, [&area](BrowserView *view) {
        view->widget()->setParent(&area);
        view->widget()->show();
    });
    area.show();

    pages.gotopage(PageSet::NewPage, server.url(QStringLiteral("/a")).toString());
    BrowserView *view = pages.viewAt(pages.count());
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->LocationName(), QStringLiteral("Page a"), EngineTimeout);
    for (const char *name : {"b", "c"}) {
        // The spy exists before Navigate, so a fast completion is not missed.
        QSignalSpy complete(view, &BrowserView::downloadComplete);
        view->Navigate(server.url(QStringLiteral("/") + QLatin1String(name)).toString());
        QVERIFY(complete.wait(EngineTimeout));
        QTRY_COMPARE_WITH_TIMEOUT(view->LocationName(), QStringLiteral("Page ") + QLatin1String(name),
                                  EngineTimeout);
    }

    using Entry = PageHistory::Entry;
    auto shown = [](const QList<Entry> &entries) {
        QStringList lines;
        for (const Entry &entry : entries)
            lines << entry.title + QLatin1Char(' ') + QUrl(entry.url).path() + QLatin1Char(' ')
                         + QString::number(entry.offset);
        return lines;
    };
    WebEnginePageHistory history;
    // At c, back lists b at -1, then a at -2. A limit of 1 keeps only the nearest entry, and
    // forward is empty because c is the newest.
    QCOMPARE(shown(history.entries(*view, false, 15)),
             (QStringList{QStringLiteral("Page b /b -1"), QStringLiteral("Page a /a -2")}));
    QCOMPARE(shown(history.entries(*view, false, 1)), QStringList{QStringLiteral("Page b /b -1")});
    QCOMPARE(shown(history.entries(*view, true, 15)), QStringList());

    // -3 lies before the first entry, so go() refuses it; -2 lands on a.
    QVERIFY(!history.go(*view, -3));
    QVERIFY(history.go(*view, -2));
    QTRY_COMPARE_WITH_TIMEOUT(QUrl(view->LocationURL()).path(), QStringLiteral("/a"), EngineTimeout);
    // From a, forward lists b at +1 and c at +2, and back is now empty.
    QCOMPARE(shown(history.entries(*view, true, 15)),
             (QStringList{QStringLiteral("Page b /b 1"), QStringLiteral("Page c /c 2")}));
    QCOMPARE(shown(history.entries(*view, false, 15)), QStringList());
}

QTEST_MAIN(TestPageHistory)
#include "tst_pagehistory.moc"
