/*
 * Tests that the web engine's switches follow the program's interface language. The executable has
 * two roles. Run normally, it is a QTest suite. Run with the child switch, a language and a port,
 * main hands off to showErrorPage instead; that function sets the engine flags before any
 * application exists, loads a closed local port and prints the error page's plain text. The first
 * test starts itself as that child under the opposite locale and checks the printout's wording,
 * while the second compares engineFlags output with given switches directly.
 */
#include "base/language.h"
#include "shell/application.h"

#include <QApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>

#include <cstdio>

namespace {

// Marks the child run: main looks for it as the first of exactly three arguments, and the parent
// passes it ahead of the language and the port.
const char *const ChildSwitch = "--show-error-page";

// The engine runs once per process with its language: a child process starts it with the
// program's switches for one interface language, loads an address that refuses the connection
// and prints the text of the engine's error page.
int showErrorPage(int argc, char **argv, int language, quint16 port)
{
    // Has to come before QApplication and the page, since the engine takes its switches once at
    // start; switches already in the environment go through engineFlags to be merged, not dropped.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            Application::engineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), language));
    QApplication app(argc, argv);
    QWebEnginePage page;
    // Becomes 0 only after the page text is written, so the final return yields 0 only when there
    // was a printout.
    int status = 2;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &page, [&page, &status](bool ok) {
        // A successful load means something answered on the port meant to be closed, so the child
        // exits with 3 and leaves stdout empty.
        if (ok) {
            std::fprintf(stderr, "the closed port answered\n");
            QCoreApplication::exit(3);
            return;
        }
        // The error page is drawn after the failed load is reported.
        QTimer::singleShot(500, &page, [&page, &status] {
            // toPlainText answers asynchronously; the text is flushed before exit so the parent
            // can read all of it from the pipe.
            page.toPlainText([&status](const QString &text) {
                std::fputs(text.toUtf8().constData(), stdout);
                std::fflush(stdout);
                status = 0;
                QCoreApplication::exit(0);
            });
        });
    });
    page.load(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    // If nothing finishes within 60 s the child exits with 4; the parent waits 90 s, so it sees
    // this code instead of timing out itself.
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(4); });
    const int code = QApplication::exec();
    // A nonzero loop code (3 or 4) is returned as it is; otherwise status, which is 0 once the
    // text was printed.
    return code == 0 ? status : code;
}

} // namespace

class TestEngineLanguage : public QObject
{
    Q_OBJECT
private slots:
    void errorPageFollowsTheInterfaceLanguage_data();
    void errorPageFollowsTheInterfaceLanguage();
    void switchesKeepWhatWasGiven_data();
    void switchesKeepWhatWasGiven();
};

// Each row pairs a language with a phrase its error page must contain and the other language's
// phrase it must not.
void TestEngineLanguage::errorPageFollowsTheInterfaceLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("neverSays");

    QTest::newRow("English") << int(Language::English) << QStringLiteral("refused to connect")
                             << QStringLiteral("拒绝");
    QTest::newRow("Chinese") << int(Language::Chinese) << QStringLiteral("拒绝")
                             << QStringLiteral("refused to connect");
}

void TestEngineLanguage::errorPageFollowsTheInterfaceLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, says);
    QFETCH(QString, neverSays);

    // A port nothing listens on.
    QTcpServer server;
    // Port 0 lets the system pick a free port; closing the server at once leaves a port that
    // refuses connections for the child to load.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();

    QProcess child;
    // Whatever the locale of the process, the interface language decides.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The locale is set opposite to the tested language (Chinese for English, English otherwise),
    // so only the language argument can make the page match.
    environment.insert(QStringLiteral("LANG"), language == Language::English
                                                   ? QStringLiteral("zh_CN.UTF-8")
                                                   : QStringLiteral("en_US.UTF-8"));
    // LANGUAGE gets the same value so it cannot pull the locale back toward the tested language.
    environment.insert(QStringLiteral("LANGUAGE"), environment.value(QStringLiteral("LANG")));
    child.setProcessEnvironment(environment);
    // The test binary restarts itself; main routes these three arguments to showErrorPage.
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(ChildSwitch), QString::number(language),
                 QString::number(port)});
    QVERIFY(child.waitForFinished(90000));
    const QString text = QString::fromUtf8(child.readAllStandardOutput());
    // On failure the child's stderr, such as the note that the port answered, becomes the message.
    QVERIFY2(child.exitCode() == 0, qPrintable(QString::fromUtf8(child.readAllStandardError())));
    QVERIFY2(text.contains(says), qPrintable(text));
    QVERIFY2(!text.contains(neverSays), qPrintable(text));
}

// The rows expect the caller's switches first, in their order with runs of spaces collapsed; then
// the two process-model switches unless already given; the spare-renderer feature merged into an
// existing disable-features switch or added once; and last a lang switch for the interface
// language, replacing any given one.
void TestEngineLanguage::switchesKeepWhatWasGiven_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("flags");

    const QByteArray models("--process-per-site --site-per-process");
    const QByteArray noSpare("--disable-features=SpareRendererForSitePerProcess");
    QTest::newRow("nothing given, Chinese")
        << QByteArray() << int(Language::Chinese) << models + ' ' + noSpare + " --lang=zh-CN";
    QTest::newRow("the caller's switches stay, its language gives way")
        << QByteArray("--no-sandbox  --lang=fr --disable-gpu") << int(Language::English)
        << "--no-sandbox --disable-gpu " + models + ' ' + noSpare + " --lang=en-US";
    QTest::newRow("process models given once")
        << QByteArray("--site-per-process --process-per-site") << int(Language::Chinese)
        << "--site-per-process --process-per-site " + noSpare + " --lang=zh-CN";
    QTest::newRow("the caller's disabled features are kept in one switch")
        << QByteArray("--disable-features=Foo,Bar") << int(Language::English)
        << "--disable-features=Foo,Bar,SpareRendererForSitePerProcess " + models + " --lang=en-US";
    QTest::newRow("the spare renderer already disabled")
        << QByteArray("--disable-features=SpareRendererForSitePerProcess") << int(Language::English)
        << noSpare + ' ' + models + " --lang=en-US";
}

void TestEngineLanguage::switchesKeepWhatWasGiven()
{
    QFETCH(QByteArray, given);
    QFETCH(int, language);
    QFETCH(QByteArray, flags);
    QCOMPARE(Application::engineFlags(given, language), flags);
}

int main(int argc, char **argv)
{
    // Anything other than the child switch with three arguments runs the tests; toInt and toUInt
    // yield 0 for text that is not a number.
    if (argc == 4 && qstrcmp(argv[1], ChildSwitch) == 0)
        return showErrorPage(argc, argv, QByteArray(argv[2]).toInt(),
                             quint16(QByteArray(argv[3]).toUInt()));
    QApplication app(argc, argv);
    TestEngineLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_enginelanguage.moc"
