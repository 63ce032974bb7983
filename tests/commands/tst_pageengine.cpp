#include "base/settingsstore.h"
#include "commands/findbar.h"
#include "commands/pageprinter.h"
#include "commands/webenginepageengine.h"
#include "engine/webenginebrowserview.h"
#include "loopbackserver.h"
#include "pages/pageset.h"
#include "testenv.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

constexpr int EngineTimeout = 30000;

const QByteArray Fruit =
    "<html><head><title>Fruit</title></head><body><p>apple pear apple</p>"
    "<p id=\"last\">one more apple</p></body></html>";

// Real engine views on a fresh off-the-record profile, shown in a parent as in the program.
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    LoopbackServer server;
    QWebEngineProfile profile;
    WebEngineViewFactory factory{&profile, [this] { return server.url(QStringLiteral("/fruit")); }};
    PageSet pages{settings, factory};
    QWidget area;
    WebEnginePageEngine engine;

    Fixture()
    {
        LoopbackServer::Response fruit;
        fruit.body = Fruit;
        server.setRoute(QStringLiteral("/fruit"), fruit);
        server.listen();
        QObject::connect(&pages, &PageSet::viewCreated, &area, [this](BrowserView *view) {
            view->widget()->setParent(&area);
            view->widget()->resize(400, 300);
            view->widget()->show();
        });
        // Saving goes through the profile's downloads, which the downloads window accepts.
        QObject::connect(&profile, &QWebEngineProfile::downloadRequested, &area,
                         [](QWebEngineDownloadRequest *request) {
                             if (request->isSavePageDownload())
                                 request->accept();
                         });
        area.resize(400, 300);
        area.show();
    }

    // Opens the fruit page; null when the engine did not load it.
    BrowserView *openFruit()
    {
        pages.gotopage(PageSet::NewPage, server.url(QStringLiteral("/fruit")).toString());
        BrowserView *view = pages.viewAt(pages.count());
        QSignalSpy complete(view, &BrowserView::downloadComplete);
        if (!complete.wait(EngineTimeout))
            return nullptr;
        return view;
    }
};

} // namespace

class TestPageEngine : public QObject
{
    Q_OBJECT
private slots:
    void savedPageHoldsThePage_data();
    void savedPageHoldsThePage();
    void printsToPdf();
    void onePrintAtATime();
    void previewEndsWhenItsPageCloses();
    void viewSourceStaysInThePage();
    void findCountsAndSteps();
    void findCounterFollowsTheTypedText();
    void editCommandsReachThePage();
    void factsAreReadWhereThePageCannotFakeThem();
};

void TestPageEngine::savedPageHoldsThePage_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("begins");

    QTest::newRow("HTML only") << int(PageEngine::SaveFormat::HtmlOnly) << "fruit.htm"
                               << QByteArray("<html>");
    QTest::newRow("the whole page") << int(PageEngine::SaveFormat::Complete) << "whole.htm"
                                    << QByteArray("<!-- saved from url=");
    QTest::newRow("a web archive") << int(PageEngine::SaveFormat::SingleFile) << "fruit.mht"
                                   << QByteArray("From:");
}

void TestPageEngine::savedPageHoldsThePage()
{
    QFETCH(int, format);
    QFETCH(QString, name);
    QFETCH(QByteArray, begins);
    Fixture f;
    BrowserView *view = f.openFruit();
    QVERIFY(view);
    const QString path = f.env.root() + name;
    QSignalSpy requested(&f.profile, &QWebEngineProfile::downloadRequested);
    QVERIFY(f.engine.save(*view, path, PageEngine::SaveFormat(format)));
    QVERIFY(requested.wait(EngineTimeout));
    auto *request = requested.constFirst().constFirst().value<QWebEngineDownloadRequest *>();
    QTRY_VERIFY_WITH_TIMEOUT(request->isFinished(), EngineTimeout);
    QCOMPARE(request->state(), QWebEngineDownloadRequest::DownloadCompleted);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY2(saved.trimmed().startsWith(begins), saved.left(80).constData());
    QVERIFY(saved.contains("apple pear apple"));
    QVERIFY(saved.contains("one more apple"));
}

void TestPageEngine::printsToPdf()
{
    Fixture f;
    BrowserView *view = f.openFruit();
    QVERIFY(view);
    PagePrinter printer;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    const QString path = f.env.root() + QStringLiteral("fruit.pdf");
    pdf.setOutputFileName(path);
    QList<bool> results;
    QVERIFY(printer.printTo(*view, &pdf, [&results](bool success) { results << success; }));
    QVERIFY(printer.isPrinting(*view));
    QTRY_COMPARE_WITH_TIMEOUT(results, QList<bool>{true}, EngineTimeout);
    QVERIFY(!printer.isPrinting(*view));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QVERIFY(written.startsWith("%PDF"));
    // The engine's own output: the text is kept with its fonts, not drawn as a page picture.
    QVERIFY(written.contains("/Font"));
    QVERIFY2(written.size() < 200 * 1024, QByteArray::number(written.size()).constData());
}

void TestPageEngine::onePrintAtATime()
{
    Fixture f;
    BrowserView *view = f.openFruit();
    QVERIFY(view);
    PagePrinter printer;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(f.env.root() + QStringLiteral("a.pdf"));
    QList<bool> results;
    QVERIFY(printer.printTo(*view, &pdf, [&results](bool success) { results << success; }));
    QVERIFY(!printer.printTo(*view, &pdf));
    QTRY_COMPARE_WITH_TIMEOUT(results, QList<bool>{true}, EngineTimeout);
    // The next job may start once the first has ended.
    QVERIFY(printer.printTo(*view, &pdf, [&results](bool success) { results << success; }));
    QTRY_COMPARE_WITH_TIMEOUT(results, (QList<bool>{true, true}), EngineTimeout);
}

void TestPageEngine::previewEndsWhenItsPageCloses()
{
    Fixture f;
    BrowserView *view = f.openFruit();
    QVERIFY(view);
    PagePrinter printer;
    QList<bool> results;
    // The page closes under its open preview, which stays usable and is closed by the user.
    int previewResolution = 0;
    QObject::connect(&printer, &PagePrinter::printFinished, &f.area, [&](bool success) {
        results << success;
        // Drawn at the screen's resolution, not as pictures of printer size.
        if (auto *dialog = f.area.findChild<QPrintPreviewDialog *>())
            previewResolution = dialog->printer()->resolution();
        QTimer::singleShot(200, &f.area, [&] {
            f.pages.removePage(f.pages.positionOf(view));
            QTimer::singleShot(200, &f.area, [] {
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
        });
    });
    // Should the preview hang, this ends the test with a failure instead.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    guard.start(EngineTimeout);
    QElapsedTimer clock;
    clock.start();
    printer.preview(*view, &f.area);
    QCOMPARE(results, QList<bool>{true});
    QVERIFY2(previewResolution > 0 && previewResolution <= 150,
             QByteArray::number(previewResolution).constData());
    QCOMPARE(f.pages.count(), 0);
    QVERIFY(clock.elapsed() < EngineTimeout);
}

void TestPageEngine::viewSourceStaysInThePage()
{
    Fixture f;
    BrowserView *view = f.openFruit();
    QVERIFY(view);
    const QString address = view->LocationURL();
    view->Navigate(QStringLiteral("view-source:") + address);
    QTRY_COMPARE_WITH_TIMEOUT(view->LocationURL(), QStringLiteral("view-source:") + address,
                              EngineTimeout);
    QCOMPARE(f.pages.count(), 1);

    // Back from the source returns to the page, not past it.
    view->GoBack();
    QTRY_COMPARE_WITH_TIMEOUT(view->LocationURL(), address, EngineTimeout);
    QCOMPARE(f.pages.count(), 1);
}

void TestPageEngine::findCountsAndSteps()
{
    Fixture f;
    BrowserView *view = f.openFruit();
    QVERIFY(view);
    QList<QPair<int, int>> places;
    auto record = [&places](int active, int total) { places << qMakePair(active, total); };
    QVERIFY(f.engine.find(*view, QStringLiteral("apple"), false, record));
    QTRY_COMPARE_WITH_TIMEOUT(places.size(), 1, EngineTimeout);
    QVERIFY(f.engine.find(*view, QStringLiteral("apple"), false, record));
    QTRY_COMPARE_WITH_TIMEOUT(places.size(), 2, EngineTimeout);
    QVERIFY(f.engine.find(*view, QStringLiteral("apple"), true, record));
    QTRY_COMPARE_WITH_TIMEOUT(places.size(), 3, EngineTimeout);
    QVERIFY(f.engine.find(*view, QStringLiteral("plum"), false, record));
    QTRY_COMPARE_WITH_TIMEOUT(places.size(), 4, EngineTimeout);
    const QList<QPair<int, int>> expected{{1, 3}, {2, 3}, {1, 3}, {0, 0}};
    QCOMPARE(places, expected);
    QVERIFY(f.engine.find(*view, QString(), false, {}));
}

void TestPageEngine::findCounterFollowsTheTypedText()
{
    Fixture f;
    BrowserView *view = f.openFruit();
    QVERIFY(view);
    FindBar bar(f.engine, [view] { return view; });
    bar.findNext();
    auto *edit = bar.findChild<QLineEdit *>(QStringLiteral("findtext"));
    QVERIFY(edit);
    // Typed faster than the page answers: every keystroke starts a search and only the answer
    // for the whole text may show, however the page answers the earlier ones.
    QTest::keyClicks(edit, QStringLiteral("apple"));
    QTRY_COMPARE_WITH_TIMEOUT(bar.placeText(), QStringLiteral("1/3"), EngineTimeout);
    QTest::qWait(300);
    QCOMPARE(bar.placeText(), QStringLiteral("1/3"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("pear"));
    QTRY_COMPARE_WITH_TIMEOUT(bar.placeText(), QStringLiteral("1/1"), EngineTimeout);
    QTest::keyClicks(edit, QStringLiteral("x"));
    QTRY_COMPARE_WITH_TIMEOUT(bar.placeText(), QStringLiteral("0/0"), EngineTimeout);
    QTest::qWait(300);
    QCOMPARE(bar.placeText(), QStringLiteral("0/0"));
}

void TestPageEngine::editCommandsReachThePage()
{
    Fixture f;
    BrowserView *view = f.openFruit();
    QVERIFY(view);
    QCOMPARE(f.engine.selectedText(*view), QString());
    QVERIFY(f.engine.edit(*view, EditCommand::SelectAll));
    QTRY_VERIFY_WITH_TIMEOUT(f.engine.selectedText(*view).contains(QStringLiteral("one more apple")),
                             EngineTimeout);
}

void TestPageEngine::factsAreReadWhereThePageCannotFakeThem()
{
    Fixture f;
    LoopbackServer::Response page;
    page.body = "<html><head><title>Real</title><script>"
                "Object.defineProperty(document, 'title', {get: function () { return 'Fake'; }});"
                "Object.defineProperty(document, 'links', {get: function () { return []; }});"
                "</script></head><body><a href=\"/a\">a</a><a href=\"/b\">b</a>"
                "<img src=\"/none.png\"></body></html>";
    f.server.setRoute(QStringLiteral("/faker"), page);
    f.pages.gotopage(PageSet::NewPage, f.server.url(QStringLiteral("/faker")).toString());
    BrowserView *view = f.pages.viewAt(f.pages.count());
    QSignalSpy complete(view, &BrowserView::downloadComplete);
    QVERIFY(complete.wait(EngineTimeout));
    QList<PageFacts> read;
    QVERIFY(f.engine.readFacts(*view, [&read](const PageFacts &facts) { read << facts; }));
    QTRY_COMPARE_WITH_TIMEOUT(read.size(), 1, EngineTimeout);
    QCOMPARE(read.constFirst().title, QStringLiteral("Real"));
    QCOMPARE(read.constFirst().links, 2);
    QCOMPARE(read.constFirst().images, 1);
    QCOMPARE(read.constFirst().contentType, QStringLiteral("text/html"));
}

QTEST_MAIN(TestPageEngine)
#include "tst_pageengine.moc"
