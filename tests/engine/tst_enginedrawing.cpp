#include "base/settingsstore.h"
#include "engine/enginedrawing.h"
#include "engine/webenginebrowserview.h"
#include "loopbackserver.h"
#include "pages/pageset.h"
#include "testenv.h"

#include <QImage>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWidget>

// How pages reach the screen: the rasterisers that run on the processor, pages drawn by the
// engine's software compositor as the program chooses it on such a display, and the picture of
// a page that went to the background.
class TestEngineDrawing : public QObject
{
    Q_OBJECT
private slots:
    void softwareRenderers_data();
    void softwareRenderers();
    void usersOwnChoiceStands();
    void softwareCompositorDrawsShownAndHiddenPages();
};

namespace {

const QByteArray Llvmpipe("llvmpipe (LLVM 15.0.6, 256 bits)");

} // namespace

void TestEngineDrawing::softwareRenderers_data()
{
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("software");
    QTest::newRow("llvmpipe") << Llvmpipe << true;
    QTest::newRow("softpipe") << QByteArray("softpipe") << true;
    QTest::newRow("classic swrast") << QByteArray("Software Rasterizer") << true;
    QTest::newRow("SwiftShader") << QByteArray("SwiftShader Device (Subzero)") << true;
    QTest::newRow("letter case") << QByteArray("LLVMPIPE") << true;
    // A graphics card whose driver names the compiler it uses is not a software rasteriser.
    QTest::newRow("card built with LLVM")
        << QByteArray("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)") << false;
    QTest::newRow("integrated card")
        << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    QTest::newRow("other driver") << QByteArray("NVIDIA GeForce GTX 1060/PCIe/SSE2") << false;
    QTest::newRow("no OpenGL") << QByteArray() << false;
}

void TestEngineDrawing::softwareRenderers()
{
    QFETCH(QByteArray, renderer);
    QFETCH(bool, software);
    QCOMPARE(EngineDrawing::isSoftwareRenderer(renderer), software);
}

void TestEngineDrawing::usersOwnChoiceStands()
{
    // Qt reads these itself; the program leaves the drawing as the user named it.
    for (const char *variable : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"}) {
        qputenv(variable, "opengl");
        const auto unset = qScopeGuard([variable] { qunsetenv(variable); });
        QVERIFY2(!EngineDrawing::chooseFor(Llvmpipe), variable);
        QVERIFY2(QQuickWindow::sceneGraphBackend() != QLatin1String("software"), variable);
    }
}

void TestEngineDrawing::softwareCompositorDrawsShownAndHiddenPages()
{
    QVERIFY(EngineDrawing::chooseFor(Llvmpipe));
    QCOMPARE(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));

    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    LoopbackServer server;
    server.setRoute(QStringLiteral("/red"),
                    LoopbackServer::Response{
                        .body = "<html><body style='margin:0;background:#ff0000'></body></html>"});
    QVERIFY(server.listen());
    QWebEngineProfile profile;
    WebEngineViewFactory factory{&profile, [] { return QUrl(QStringLiteral("about:blank")); }};
    PageSet pages{settings, factory};
    QWidget area;
    area.resize(320, 240);
    connect(&pages, &PageSet::viewCreated, &area, [&area](BrowserView *view) {
        view->widget()->setParent(&area);
        view->widget()->resize(area.size());
        view->widget()->show();
    });
    area.show();

    const int position =
        pages.gotopage(PageSet::NewPage, server.url(QStringLiteral("/red")).toString());
    QWidget *shown = pages.pageAt(position).view->widget();
    const auto centre = [shown] {
        const QImage picture = shown->grab().toImage();
        return picture.isNull() ? QColor() : picture.pixelColor(picture.rect().center());
    };
    QTRY_COMPARE_WITH_TIMEOUT(centre(), QColor(Qt::red), 30000);

    // A page put in the background still has its last picture taken, so the engine does not
    // wait for it; the picture is not shown.
    auto *drawing = shown->findChild<QQuickWidget *>();
    QVERIFY(drawing);
    QSignalSpy taken(drawing->quickWindow(), &QQuickWindow::afterSynchronizing);
    shown->hide();
    QTRY_VERIFY_WITH_TIMEOUT(taken.count() > 0, 5000);
    QVERIFY(!drawing->isVisible());
}

QTEST_MAIN(TestEngineDrawing)
#include "tst_enginedrawing.moc"
