/*
 * Drives real engine views through the program's browser services and checks what reaches the
 * user's side. A loopback HTTP server serves scripted pages, and a local TLS server presents an
 * untrusted certificate. Fixture wires the settings, profile, services, view factory and page set
 * together in declaration order, and parents each new view into one shown widget so it renders and
 * takes input. Scripted dialogs answer every question from queues that each test fills, and they
 * record what was asked. The recording desktop stores each address handed out instead of launching
 * anything. Each test acts as the page or the user would, polls with a generous timeout, and then
 * compares the recorded prompts, downloads, folder contents and page list.
 */
#include "loopbackserver.h"
#include "base/language.h"
#include "engine/browserservices.h"
#include "platform/desktopopener.h"
#include "downloads/downloaditem.h"
#include "downloads/downloadmanager.h"
#include "downloads/downloadswindow.h"
#include "engine/fullscreenwindow.h"
#include "engine/popupallowance.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "engine/viewdialogs.h"
#include "engine/webenginebrowserview.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWheelEvent>

namespace {

// Milliseconds allowed for any single wait on the engine: 30 s, so a slow or loaded machine does
// not fail a test that would pass.
constexpr int EngineTimeout = 30000;

// Answers every question from the lists the test fills; an empty list refuses.
class ScriptedDialogs final : public ViewDialogs
{
public:
    // Takes the oldest queued answer, so answers are used in the order the test lists them; once
    // the queue is empty every further question gets the refusal. For example, credentials {wrong,
    // right} answer the first sign-in with the wrong password and the second with the right one,
    // and a third question would get no credentials.
    template <typename T> static T next(QList<T> &answers, const T &refusal)
    {
        return answers.isEmpty() ? refusal : answers.takeFirst();
    }

    // Every handler records its prompt before answering, so a test can count how often it was
    // asked and inspect the text, even when the answer is a refusal. An empty optional stands for
    // the user cancelling the sign-in.
    std::optional<Credentials> askCredentials(const AuthPrompt &prompt) override
    {
        authPrompts << prompt;
        return next(credentials, std::optional<Credentials>());
    }
    bool askCertificate(const CertificatePrompt &prompt) override
    {
        certificatePrompts << prompt;
        return next(certificateAnswers, false);
    }
    bool askPermission(const PermissionPrompt &prompt) override
    {
        permissionPrompts << prompt;
        return next(permissionAnswers, false);
    }
    bool askExternalProgram(const ExternalProgramPrompt &prompt) override
    {
        externalPrompts << prompt;
        return next(externalAnswers, false);
    }
    // An alert has no answer, so it is only recorded. It shares scriptPrompts with confirm and
    // prompt, so one script call adds exactly one entry.
    void scriptAlert(const ScriptPrompt &prompt) override { scriptPrompts << prompt; }
    bool scriptConfirm(const ScriptPrompt &prompt) override
    {
        scriptPrompts << prompt;
        return next(confirmAnswers, false);
    }
    std::optional<QString> scriptPrompt(const ScriptPrompt &prompt) override
    {
        scriptPrompts << prompt;
        return next(promptAnswers, std::optional<QString>());
    }
    QStringList chooseFiles(const FileChoice &choice) override
    {
        fileChoices << choice;
        return next(fileAnswers, QStringList());
    }
    // Records the proposed path so tests can check the name and folder the program suggested. A
    // test that wants the dialog cancelled sets savePath to return an empty string.
    QString chooseSavePath(const QString &, const QString &proposedPath) override
    {
        proposedPaths << proposedPath;
        return savePath ? savePath(proposedPath) : proposedPath;
    }

    // Each answer queue is paired with the list of prompts that consumed it; the queues are filled
    // before the page acts and the lists are read afterwards.
    QList<std::optional<Credentials>> credentials;
    QList<AuthPrompt> authPrompts;
    QList<bool> certificateAnswers;
    QList<CertificatePrompt> certificatePrompts;
    QList<bool> permissionAnswers;
    QList<PermissionPrompt> permissionPrompts;
    QList<bool> externalAnswers;
    QList<ExternalProgramPrompt> externalPrompts;
    QList<bool> confirmAnswers;
    QList<std::optional<QString>> promptAnswers;
    QList<ScriptPrompt> scriptPrompts;
    QList<QStringList> fileAnswers;
    QList<FileChoice> fileChoices;
    // The save dialog's answer for a proposed path; unset, the proposal is taken.
    std::function<QString(const QString &)> savePath;
    QStringList proposedPaths;
};

// Keeps every address in order and reports success without opening anything, so tests compare
// `opened` against the exact list expected.
class RecordingDesktop final : public DesktopOpener
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

// Builds a complete UTF-8 page with the given title, body and head script. The style gives every
// link, button, input and image a fixed 200×40 block, so clickElement finds a sizeable centre that
// fits inside the 400×300 view.
LoopbackServer::Response htmlPage(const QString &title, const QString &body,
                                  const QString &script = {})
{
    LoopbackServer::Response response;
    response.body = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                     "</title><style>a,button,input,img{display:block;width:200px;"
                     "height:40px;margin:4px}</style><script>" +
                     script + "</script></head><body>" + body + "</body></html>")
                        .toUtf8();
    return response;
}

// Fills a buffer whose bytes follow a position-dependent formula, so a truncated, padded or
// shifted copy fails a byte comparison. For example, byte 0 is 0 and byte 251 is (1757 + 1) & 0xff
// = 222.
QByteArray knownBody(int size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        body[i] = char((i * 7 + i / 251) & 0xff);
    return body;
}

// Real engine views with the program's view services, answering through the scripted dialogs.
struct Fixture
{
    // Members are constructed in declaration order and later ones use earlier ones: services needs
    // the profile, language and dialogs; factory needs services; pages needs factory. The services
    // lambda refers to `pages` but only runs after construction, so reordering these fields would
    // break the fixture.
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    Language language{settings};
    LoopbackServer server;
    QWebEngineProfile profile;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    // The services open new pages through this callback, which adds a page to the same page set
    // the tests inspect.
    BrowserServices services{&profile, language,
                             [this](const QString &url) { pages.gotopage(PageSet::NewPage, url); },
                             &dialogs, &desktop};
    WebEngineViewFactory factory{&profile,
                                 [this] { return server.url(QStringLiteral("/title?t=Home")); },
                                 services.viewServices()};
    PageSet pages{settings, factory};
    PageEvents events{pages};
    QWidget area;
    QString folder;

    Fixture()
    {
        // The routes must exist before the server starts listening, so the standard pages are
        // added first.
        server.addStandardPages();
        server.listen();
        events.setLoadFinished(true);
        folder = env.root() + QStringLiteral("Downloads");
        QDir().mkpath(folder);
        // Every download lands in a fresh folder under the test root, so folderFiles sees only
        // what the test produced.
        services.downloads()->setDownloadFolder(folder);
        // Each view the page set creates is reparented into the shown area, sized and shown; a
        // hidden view would not render, and mouse and key events sent by the tests would reach
        // nothing.
        QObject::connect(&pages, &PageSet::viewCreated, &area, [this](BrowserView *view) {
            view->widget()->setParent(&area);
            view->widget()->resize(400, 300);
            view->widget()->show();
        });
        area.resize(400, 300);
        area.show();
    }

    QString url(const QString &path) const { return server.url(path).toString(); }
    DownloadManager *downloads() const { return services.downloads(); }
    QStringList folderFiles() const
    {
        // Includes hidden files, so a leftover partial file with a dot name still counts. Results
        // are sorted by name so tests can compare them with a sorted expected list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Opens a page and waits until it shows the title.
    BrowserView *open(const QString &path, const QString &title)
    {
        // Returns nullptr when the title never appears or the view stays busy past the timeout;
        // every caller checks this with QVERIFY.
        const int position = pages.gotopage(PageSet::NewPage, url(path));
        BrowserView *view = pages.viewAt(position);
        if (!QTest::qWaitFor([&] { return view->LocationName() == title && !view->Busy(); },
                             EngineTimeout))
            return nullptr;
        return view;
    }
};

// Returns null when the view's widget is not an engine view.
QWebEngineView *engineView(BrowserView *view)
{
    return qobject_cast<QWebEngineView *>(view->widget());
}

// Runs a script in the view's own page (while the page shows full screen, its view has none).
QVariant evaluate(BrowserView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    // runJavaScript answers asynchronously through the callback, so the event loop is spun until
    // it has run. On timeout the result is an invalid QVariant, which reads as false, or as an
    // empty list through toList().
    view->findChild<QWebEnginePage *>(QString(), Qt::FindDirectChildrenOnly)
        ->runJavaScript(script, [&](const QVariant &value) {
            result = value;
            done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, EngineTimeout))
        return {};
    return result;
}

// Clicks an element of the page as the user would, so the page sees a real user gesture.
bool clickElement(BrowserView *view, const QString &id, Qt::MouseButton button = Qt::LeftButton)
{
    // The element's bounding rectangle is in viewport CSS pixels and is used directly as widget
    // coordinates. For example, a 200×40 box at left 12, top 12 gives the point (112, 32).
    const QVariantList centre =
        evaluate(view, "(function() { var r = document.getElementById('" + id +
                           "').getBoundingClientRect();"
                           " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
            .toList();
    // The focus proxy is the engine's render widget that takes input. It may not exist before the
    // first render, in which case the click is reported as failed.
    QWidget *target = engineView(view)->focusProxy();
    if (centre.size() != 2 || !target)
        return false;
    const QPoint point(centre.at(0).toInt(), centre.at(1).toInt());
    // The pointer is moved first so the page sees hover and pointer movement before the press, as
    // with a real mouse.
    QTest::mouseMove(target, point);
    QTest::mouseClick(target, button, {}, point);
    return true;
}

// Null when the downloads window was never created or holds no row for this item.
DownloadRow *rowOf(DownloadManager *downloads, DownloadItem *item)
{
    if (!downloads->window())
        return nullptr;
    for (DownloadRow *row : downloads->window()->rows()) {
        if (row->item() == item)
            return row;
    }
    return nullptr;
}

// Empty text for a missing row or label, so comparisons fail cleanly instead of dereferencing
// null.
QString rowText(DownloadRow *row, const char *name)
{
    auto *label = row ? row->findChild<QLabel *>(QLatin1String(name)) : nullptr;
    return label ? label->text() : QString();
}

// A page served over TLS with a certificate nobody trusts.
class UntrustedServer final : public QObject
{
public:
    // Loads the certificate and key from the test data folder and returns false when either cannot
    // be read or the server cannot listen. VerifyNone keeps the server from asking the browser for
    // a client certificate.
    bool listen()
    {
        QFile certificate(QStringLiteral(VELARO_TEST_DATA "/loopback-tls.crt"));
        QFile key(QStringLiteral(VELARO_TEST_DATA "/loopback-tls.key"));
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certificate.readAll()));
        configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(configuration);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // Drains every pending connection, since one signal may announce several.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Answers only once a chunk containing the blank line that ends the request
                    // headers arrives; earlier chunks are discarded.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // Counts answered requests, so zero means no page was ever served, for
                    // instance when the user refused the certificate.
                    ++hits;
                    const QByteArray body = "<html><head><title>Secure</title></head></html>";
                    // no-store keeps the engine from reusing a cached copy, so a second visit
                    // reaches the server again.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: "
                                  "close\r\nCache-Control: no-store\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                // Each socket deletes itself once the peer disconnects; its lambdas are owned by
                // the socket and go with it.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const
    {
        return QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort());
    }
    int hits = 0;

private:
    QSslServer m_server;
};

} // namespace

// Each private slot is a test; a slot ending in _data supplies the rows for the test of the same
// name, which runs once per row.
class TestViewServices : public QObject
{
    Q_OBJECT
private slots:
    void downloadSavesTheWholeFile_data();
    void downloadSavesTheWholeFile();
    void unfinishedDownloadLeavesNoFile_data();
    void unfinishedDownloadLeavesNoFile();
    void downloadContinuesAfterItsPageCloses();
    void signIn_data();
    void signIn();
    void certificateProblem_data();
    void certificateProblem();
    void mailAddressCreatesNoPage_data();
    void mailAddressCreatesNoPage();
    void zoom_data();
    void zoom();
    void contextMenuOpensLinkAsNewPage_data();
    void contextMenuOpensLinkAsNewPage();
    void contextMenuCopiesLinkAndSavesImage();
    void scriptDialogs_data();
    void scriptDialogs();
    void fileChooser();
    void permissionAskedOncePerSite_data();
    void permissionAskedOncePerSite();
    void fullScreenLeftWithEsc();
    void popupsWithoutAClickAreCapped_data();
    void popupsWithoutAClickAreCapped();
    void newPageModeKeepsMethodBodyAndInitiator_data();
    void newPageModeKeepsMethodBodyAndInitiator();
    void popupAtPageLimitOpensInTheCurrentView_data();
    void popupAtPageLimitOpensInTheCurrentView();
    void desktopProgramLinksAreAsked_data();
    void desktopProgramLinksAreAsked();
};

// Each row gives the served path and Content-Disposition header, files already in the folder, the
// user's typed name, then the name the program should propose and the name that ends up on disk.
void TestViewServices::downloadSavesTheWholeFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("disposition");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("chosenName"); // the user's answer; empty takes the proposal
    QTest::addColumn<QString>("proposedName");
    QTest::addColumn<QString>("savedName");
    QTest::addColumn<bool>("opens"); // the Open button hands the file to the desktop

    QTest::newRow("name from the server")
        << "/get" << QByteArray("attachment; filename=\"report.txt\"") << QStringList() << QString()
        << "report.txt"
        << "report.txt" << true;
    // With no Content-Disposition header, the name comes from the last segment of the address.
    QTest::newRow("name from the address")
        << "/files/data.bin" << QByteArray() << QStringList() << QString() << "data.bin"
        << "data.bin" << true;
    QTest::newRow("taken name gets a number")
        << "/get" << QByteArray("attachment; filename=\"report.txt\"") << QStringList{"report.txt"}
        << QString() << "report (1).txt"
        << "report (1).txt" << true;
    // Path parts in the server's name are dropped, so "../../escape.txt" is proposed and saved as
    // folder/escape.txt.
    QTest::newRow("unsafe server name stays in the folder")
        << "/get" << QByteArray("attachment; filename=\"../../escape.txt\"") << QStringList()
        << QString() << "escape.txt"
        << "escape.txt" << true;
    QTest::newRow("user picks another name")
        << "/get" << QByteArray("attachment; filename=\"report.txt\"") << QStringList()
        << "mine.txt"
        << "report.txt"
        << "mine.txt" << true;
    // The program file is still saved, but the Open button stays disabled.
    QTest::newRow("program saved but not started")
        << "/get" << QByteArray("attachment; filename=\"setup.exe\"") << QStringList() << QString()
        << "setup.exe"
        << "setup.exe" << false;
}

void TestViewServices::downloadSavesTheWholeFile()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, disposition);
    QFETCH(QStringList, existing);
    QFETCH(QString, chosenName);
    QFETCH(QString, proposedName);
    QFETCH(QString, savedName);
    QFETCH(bool, opens);

    Fixture f;
    // 300 × 1024 bytes, which the size column must show as "300.0 KB", so the row's units are 1024
    // bytes.
    const QByteArray body = knownBody(300 * 1024);
    LoopbackServer::Response file;
    file.contentType = "application/octet-stream";
    file.body = body;
    if (!disposition.isEmpty())
        file.headers = {{"Content-Disposition", disposition}};
    f.server.setRoute(path, file);
    // Files written here force the program to pick a free name and must survive unchanged.
    for (const QString &name : existing) {
        QFile old(f.folder + '/' + name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older file");
    }
    // The lambda holds references to `f` and `chosenName`, both of which outlive the download
    // because they live until the test returns.
    if (!chosenName.isEmpty())
        f.dialogs.savePath = [&](const QString &) { return f.folder + '/' + chosenName; };

    f.pages.gotopage(PageSet::NewPage, f.url(path));
    QTRY_COMPARE_WITH_TIMEOUT(f.downloads()->items().size(), 1, EngineTimeout);
    DownloadItem *item = f.downloads()->items().first();
    QTRY_COMPARE_WITH_TIMEOUT(item->state(), DownloadItem::State::Completed, EngineTimeout);

    // Exactly one proposal means the save dialog was asked once, and the proposed name already has
    // any numbering or cleaning applied.
    QCOMPARE(f.dialogs.proposedPaths, QStringList{f.folder + '/' + proposedName});
    QFile saved(f.folder + '/' + savedName);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), body);
    // The folder must hold only the old files plus the saved one, so any partial or temporary file
    // left behind fails the check.
    QStringList expectedFiles = existing + QStringList{savedName};
    expectedFiles.sort();
    QCOMPARE(f.folderFiles(), expectedFiles);
    for (const QString &name : existing) {
        QFile old(f.folder + '/' + name);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("older file"));
    }

    // The downloads window shows it, and hands the file to the desktop.
    QVERIFY(f.downloads()->window() && f.downloads()->window()->isVisible());
    DownloadRow *row = rowOf(f.downloads(), item);
    QVERIFY(row);
    QCOMPARE(rowText(row, "name"), savedName);
    QCOMPARE(rowText(row, "size"), QStringLiteral("300.0 KB"));
    // A finished download shows no speed and cannot be cancelled.
    QCOMPARE(rowText(row, "speed"), QString());
    QVERIFY(!row->findChild<QPushButton *>("cancelbutton")->isEnabled());
    QCOMPARE(row->findChild<QPushButton *>("openbutton")->isEnabled(), opens);
    // Open is clicked even when disabled. A disabled button ignores the click, so in that case
    // only the folder reaches the desktop, and the expected list gets the file prepended only when
    // Open works.
    row->findChild<QPushButton *>("openbutton")->click();
    row->findChild<QPushButton *>("folderbutton")->click();
    QList<QUrl> handed{QUrl::fromLocalFile(f.folder)};
    if (opens)
        handed.prepend(QUrl::fromLocalFile(f.folder + '/' + savedName));
    QCOMPARE(f.desktop.opened, handed);
}

void TestViewServices::unfinishedDownloadLeavesNoFile_data()
{
    // Exactly one of the three flags is set in each row. `state` is the final item state as an
    // int; -1 marks the row where no item may exist.
    QTest::addColumn<bool>("serverCuts");
    QTest::addColumn<bool>("userCancels");
    QTest::addColumn<bool>("dialogCancels");
    QTest::addColumn<int>("state");

    QTest::newRow("server cuts the transfer short")
        << true << false << false << int(DownloadItem::State::Failed);
    QTest::newRow("user cancels in the downloads window")
        << false << true << false << int(DownloadItem::State::Cancelled);
    QTest::newRow("user cancels the save dialog") << false << false << true << -1;
}

void TestViewServices::unfinishedDownloadLeavesNoFile()
{
    QFETCH(bool, serverCuts);
    QFETCH(bool, userCancels);
    QFETCH(bool, dialogCancels);
    QFETCH(int, state);

    Fixture f;
    LoopbackServer::Response file;
    file.contentType = "application/octet-stream";
    file.headers = {{"Content-Disposition", "attachment; filename=\"big.bin\""}};
    file.body = knownBody(256 * 1024);
    // Announcing four times the real length makes the transfer end early, which the engine sees as
    // a failure. Otherwise the body trickles out slowly so the test can cancel while it runs.
    if (serverCuts)
        file.declaredLength = 4 * file.body.size();
    else
        file.trickleMs = 100;
    f.server.setRoute("/big", file);
    if (dialogCancels)
        f.dialogs.savePath = [](const QString &) { return QString(); };

    f.pages.gotopage(PageSet::NewPage, f.url("/big"));
    // The save dialog is asked before an item is listed, so the test waits for the question first.
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs.proposedPaths.size(), 1, EngineTimeout);
    if (dialogCancels) {
        // A fixed pause gives a download time to appear if cancelling the dialog did not stop it.
        QTest::qWait(500);
        QVERIFY(f.downloads()->items().isEmpty());
        QCOMPARE(f.folderFiles(), QStringList());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.downloads()->items().size(), 1, EngineTimeout);
    DownloadItem *item = f.downloads()->items().first();
    if (userCancels) {
        // Waits for some bytes so the cancel hits a transfer that is actually running, rather than
        // one not yet started.
        QTRY_VERIFY_WITH_TIMEOUT(item->receivedBytes() > 0, EngineTimeout);
        QCOMPARE(item->state(), DownloadItem::State::InProgress);
        rowOf(f.downloads(), item)->findChild<QPushButton *>("cancelbutton")->click();
    }
    // Compared as int because the data column stores the state as an int.
    QTRY_COMPARE_WITH_TIMEOUT(int(item->state()), state, EngineTimeout);
    // Whatever the engine kept while the transfer ran is gone, and nothing has the final name.
    QTRY_COMPARE_WITH_TIMEOUT(f.folderFiles(), QStringList(), EngineTimeout);
    // The engine's retries of a cut transfer are the same download: asked about once.
    QCOMPARE(f.dialogs.proposedPaths.size(), 1);
    QCOMPARE(f.downloads()->items().size(), 1);
    QVERIFY(!rowOf(f.downloads(), item)->findChild<QPushButton *>("openbutton")->isEnabled());
}

void TestViewServices::downloadContinuesAfterItsPageCloses()
{
    Fixture f;
    LoopbackServer::Response file;
    file.contentType = "application/octet-stream";
    file.headers = {{"Content-Disposition", "attachment; filename=\"slow.bin\""}};
    file.body = knownBody(192 * 1024);
    // The trickle keeps the transfer running long after its page has closed.
    file.trickleMs = 60;
    f.server.setRoute("/slow.bin", file);

    f.pages.gotopage(PageSet::NewPage, f.url("/title?t=Stays"));
    // A page is opened first so that one page remains when the download's own page goes away.
    f.pages.gotopage(PageSet::NewPage, f.url("/slow.bin"));
    QTRY_COMPARE_WITH_TIMEOUT(f.downloads()->items().size(), 1, EngineTimeout);
    DownloadItem *item = f.downloads()->items().first();
    QTRY_VERIFY_WITH_TIMEOUT(item->receivedBytes() > 0, EngineTimeout);
    QCOMPARE(item->state(), DownloadItem::State::InProgress);
    // The speed column is filled while bytes are still arriving.
    QVERIFY(!rowText(rowOf(f.downloads(), item), "speed").isEmpty());

    // The page opened only for the download has nothing to show and goes by itself.
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.count(), 1, EngineTimeout);
    // Positions count from 1, as the single remaining page sits at position 1.
    QCOMPARE(f.pages.pageAt(1).caption, QStringLiteral("Stays"));
    QTRY_COMPARE_WITH_TIMEOUT(item->state(), DownloadItem::State::Completed, EngineTimeout);
    QFile saved(f.folder + "/slow.bin");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), file.body);
}

void TestViewServices::signIn_data()
{
    // Language index passed to Language::set; the row using 0 is the English one, and the prompt
    // checks must hold in each language.
    QTest::addColumn<int>("language");
    QTest::addColumn<QList<std::optional<Credentials>>>("answers");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("questions");

    using Answers = QList<std::optional<Credentials>>;
    QTest::newRow("right password")
        << 1 << Answers{Credentials{"ann", "right"}} << "Signed in" << 1;
    QTest::newRow("right password, English")
        << 0 << Answers{Credentials{"ann", "right"}} << "Signed in" << 1;
    QTest::newRow("cancel shows the site's refusal")
        << 1 << Answers{std::nullopt} << "Refused" << 1;
    QTest::newRow("wrong password asked again")
        << 1 << Answers{Credentials{"ann", "wrong"}, Credentials{"ann", "right"}} << "Signed in"
        << 2;
}

void TestViewServices::signIn()
{
    QFETCH(int, language);
    QFETCH(QList<std::optional<Credentials>>, answers);
    QFETCH(QString, title);
    QFETCH(int, questions);

    Fixture f;
    f.language.set(language);
    // Only a Basic header for the user "ann" with the password "right" is let in. Anything else
    // gets a 401 whose body is titled "Refused" and which asks for Basic credentials for the test
    // realm.
    f.server.setRoute("/secret", [](const LoopbackServer::Request &request) {
        if (request.header("Authorization") == "Basic " + QByteArray("ann:right").toBase64())
            return htmlPage("Signed in", "<p>Welcome</p>");
        LoopbackServer::Response refusal = htmlPage("Refused", "<p>No entry</p>");
        refusal.status = 401;
        refusal.headers = {{"WWW-Authenticate", "Basic realm=\"Velaro test\""}};
        return refusal;
    });
    // With {wrong, right}, the 401 after the wrong answer makes the engine ask again, and the
    // second answer signs in, giving two questions. A cancelled sign-in leaves the 401 body on
    // screen.
    f.dialogs.credentials = answers;

    const int position = f.pages.gotopage(PageSet::NewPage, f.url("/secret"));
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(position)->LocationName(), title, EngineTimeout);
    QCOMPARE(f.dialogs.authPrompts.size(), questions);
    // The sign-in prompt names the site as host:port, without a scheme.
    const QString site = "127.0.0.1:" + QString::number(f.server.port());
    for (const AuthPrompt &prompt : std::as_const(f.dialogs.authPrompts)) {
        QCOMPARE(prompt.site, site);
        QCOMPARE(prompt.realm, QStringLiteral("Velaro test"));
        QVERIFY(!prompt.proxy);
        QVERIFY2(prompt.text.contains(site), qPrintable(prompt.text));
    }
}

void TestViewServices::certificateProblem_data()
{
    QTest::addColumn<bool>("userContinues");

    QTest::newRow("go back") << false;
    QTest::newRow("continue for this run") << true;
}

void TestViewServices::certificateProblem()
{
    QFETCH(bool, userContinues);
    // The TLS server listens on its own free port, separate from the fixture's loopback server.
    UntrustedServer tls;
    QVERIFY(tls.listen());
    Fixture f;
    BrowserView *view = f.open("/title?t=Before", "Before");
    QVERIFY(view);
    // One queued answer: a second certificate question would get the refusal and fail the
    // "accepted" path.
    f.dialogs.certificateAnswers = {userContinues};

    view->Navigate(tls.url());
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs.certificatePrompts.size(), 1, EngineTimeout);
    const CertificatePrompt prompt = f.dialogs.certificatePrompts.first();
    QCOMPARE(prompt.host, QStringLiteral("127.0.0.1"));
    // The prompt's address is the full https address the view was sent to.
    QCOMPARE(prompt.address, tls.url());
    QVERIFY(prompt.overridable);
    QVERIFY(prompt.text.contains(prompt.reason) && prompt.text.contains(tls.url()));

    if (!userContinues) {
        // Refused: the secure page never shows, the user is back where they were.
        QTRY_COMPARE_WITH_TIMEOUT(view->LocationURL(), f.url("/title?t=Before"), EngineTimeout);
        // The refused site's error page may show for a moment before the view goes back; on a
        // loaded machine that moment can come late.
        QTRY_COMPARE_WITH_TIMEOUT(view->LocationName(), QStringLiteral("Before"), EngineTimeout);
        // After a second's pause the title is checked again, to catch the error page arriving late
        // and replacing the earlier page.
        QTest::qWait(1000);
        QTRY_COMPARE_WITH_TIMEOUT(view->LocationName(), QStringLiteral("Before"), EngineTimeout);
        QCOMPARE(view->LocationURL(), f.url("/title?t=Before"));
        // No request was ever answered, so the refused site served nothing.
        QCOMPARE(tls.hits, 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(view->LocationName(), QStringLiteral("Secure"), EngineTimeout);
    // Accepted for this run: the next visit does not ask again.
    view->Navigate(f.url("/title?t=Between"));
    QTRY_COMPARE_WITH_TIMEOUT(view->LocationName(), QStringLiteral("Between"), EngineTimeout);
    view->Navigate(tls.url());
    QTRY_COMPARE_WITH_TIMEOUT(view->LocationName(), QStringLiteral("Secure"), EngineTimeout);
    QCOMPARE(f.dialogs.certificatePrompts.size(), 1);
}

void TestViewServices::mailAddressCreatesNoPage_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("newPageMode");
    // A row with an empty handed value expects nothing sent to the mail program and no page
    // created.
    QTest::addColumn<QString>("handed"); // empty: nothing goes to the mail program

    QTest::newRow("link") << "click m" << false << "mailto:one@example.com";
    QTest::newRow("link of a page in new-page mode")
        << "click m" << true << "mailto:one@example.com";
    QTest::newRow("link opening a new window") << "click b" << false << "mailto:two@example.com";
    QTest::newRow("address opened in the page")
        << "navigate" << false << "mailto:three@example.com";
    // Mail addresses opened by a script or a pop-up without a user gesture are dropped silently.
    QTest::newRow("script without a click") << "script" << false << "";
    QTest::newRow("pop-up without a click") << "popup" << false << "";
}

void TestViewServices::mailAddressCreatesNoPage()
{
    QFETCH(QString, how);
    QFETCH(bool, newPageMode);
    QFETCH(QString, handed);

    Fixture f;
    f.server.setRoute("/mail",
                      htmlPage("Mail", "<a id=\"m\" href=\"mailto:one@example.com\">one</a>"
                                       "<a id=\"b\" href=\"mailto:two@example.com\" "
                                       "target=\"_blank\">two</a>"));
    BrowserView *view = f.open("/mail", "Mail");
    QVERIFY(view);
    view->setNewPageMode(newPageMode);

    // Rows starting with "click " name the element id after those six characters, so "click m"
    // clicks the element with id "m".
    if (how.startsWith("click "))
        QVERIFY(clickElement(view, how.mid(6)));
    else if (how == "navigate")
        f.pages.gotopage(PageSet::CurrentPage, "mailto:three@example.com");
    else if (how == "script")
        evaluate(view, "location.href = 'mailto:four@example.com'");
    else if (how == "popup")
        evaluate(view, "window.open('mailto:five@example.com')");

    const QList<QUrl> expected = handed.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(handed)};
    QTRY_COMPARE_WITH_TIMEOUT(f.desktop.opened, expected, EngineTimeout);
    // After the expected handoff, a further pause and check catch a duplicate handoff or a stray
    // new page.
    QTest::qWait(500);
    QCOMPARE(f.desktop.opened, expected);
    QCOMPARE(f.pages.count(), 1);
    // The view keeps its own page: a mail address never replaces what it shows.
    QCOMPARE(view->LocationURL(), f.url("/mail"));
}

void TestViewServices::zoom_data()
{
    // The expected factors show the steps follow fixed levels rather than a constant ratio: two
    // steps up give 1.25, not 1.1 × 1.1 = 1.21. Twenty steps down stop at the smallest level,
    // 0.25.
    QTest::addColumn<QString>("keys"); // "+", "=", "-", "0" with Ctrl; "w" a Ctrl+wheel notch
    QTest::addColumn<qreal>("factor");

    QTest::newRow("Ctrl++") << "+" << 1.1;
    QTest::newRow("Ctrl+= twice") << "==" << 1.25;
    QTest::newRow("Ctrl+-") << "-" << 0.9;
    QTest::newRow("Ctrl+- down to the smallest") << QString(20, '-') << 0.25;
    QTest::newRow("Ctrl+0 back to normal") << "++-+0" << 1.0;
    QTest::newRow("Ctrl+wheel") << "w" << 1.1;
    QTest::newRow("Ctrl+wheel then Ctrl++") << "w+" << 1.25;
}

void TestViewServices::zoom()
{
    QFETCH(QString, keys);
    QFETCH(qreal, factor);

    Fixture f;
    BrowserView *view = f.open("/title?t=Zoom", "Zoom");
    QVERIFY(view);
    QWebEnginePage *page = engineView(view)->page();
    QTRY_VERIFY_WITH_TIMEOUT(engineView(view)->focusProxy(), EngineTimeout);
    QWidget *target = engineView(view)->focusProxy();
    // Each character is one user action on the engine's input widget, applied in order.
    for (QChar key : std::as_const(keys)) {
        const qreal before = page->zoomFactor();
        if (key == 'w') {
            const QPointF at(100, 100);
            // An angle delta of 120 upward is one wheel notch; with Ctrl held it zooms in one
            // level.
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(target, &wheel);
            // Wheel zoom is applied asynchronously, so the test waits for the factor to change
            // before the next action and steps cannot merge.
            QTRY_VERIFY_WITH_TIMEOUT(!qFuzzyCompare(page->zoomFactor(), before), EngineTimeout);
            continue;
        }
        // Any character other than '+', '=' or '-' sends Ctrl+0, which resets the zoom.
        const Qt::Key code = key == '+'   ? Qt::Key_Plus
                             : key == '=' ? Qt::Key_Equal
                             : key == '-' ? Qt::Key_Minus
                                          : Qt::Key_0;
        QTest::keyClick(target, code, Qt::ControlModifier);
    }
    // Compared with a tolerance because the factor is a floating-point value; the failure message
    // shows the factor reached.
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(page->zoomFactor() - factor) < 0.001,
                              qPrintable(QString::number(page->zoomFactor())), EngineTimeout);
}

void TestViewServices::contextMenuOpensLinkAsNewPage_data()
{
    QTest::addColumn<bool>("pageLimit");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("linkedPosition");

    // Without a limit the link opens as page 2. With a limit of one page it loads in the current
    // page at position 1 and no page is added.
    QTest::newRow("new page") << false << 2 << 2;
    QTest::newRow("page limit reached: the current page") << true << 1 << 1;
}

void TestViewServices::contextMenuOpensLinkAsNewPage()
{
    QFETCH(bool, pageLimit);
    QFETCH(int, pages);
    QFETCH(int, linkedPosition);

    Fixture f;
    f.server.setRoute("/menu", htmlPage("Menu", "<a id=\"link\" href=\"/title?t=Linked\">go</a>"));
    BrowserView *view = f.open("/menu", "Menu");
    QVERIFY(view);
    // The second argument is the page count; it only matters when the limit is on.
    f.pages.setPageLimit(pageLimit, 1);

    QVERIFY(clickElement(view, "link", Qt::RightButton));
    QMenu *menu = nullptr;
    // The menu is looked up by object name among the view widget's children; it appears
    // asynchronously after the right-click.
    QTRY_VERIFY_WITH_TIMEOUT((menu = view->widget()->findChild<QMenu *>("pagecontextmenu")),
                             EngineTimeout);
    auto *open = menu->findChild<QAction *>("menuopenlink");
    QVERIFY(open);
    QVERIFY(menu->findChild<QAction *>("menucopylink"));
    // A freshly opened page has no history, so Back is disabled while Reload is not.
    QVERIFY(!menu->findChild<QAction *>("menuback")->isEnabled());
    QVERIFY(menu->findChild<QAction *>("menureload")->isEnabled());
    open->trigger();
    menu->close();

    QCOMPARE(f.pages.count(), pages);
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(linkedPosition)->LocationName(),
                              QStringLiteral("Linked"), EngineTimeout);
}

void TestViewServices::contextMenuCopiesLinkAndSavesImage()
{
    Fixture f;
    // An 8×8 image is encoded to PNG in memory so the saved file can be compared byte for byte
    // with what was served.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    LoopbackServer::Response image;
    image.contentType = "image/png";
    image.body = png;
    f.server.setRoute("/pic.png", image);
    f.server.setRoute("/menu", htmlPage("Menu", "<a id=\"link\" href=\"/title?t=Linked\">go</a>"
                                                "<img id=\"pic\" src=\"/pic.png\">"));
    BrowserView *view = f.open("/menu", "Menu");
    QVERIFY(view);

    QVERIFY(clickElement(view, "link", Qt::RightButton));
    QMenu *menu = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((menu = view->widget()->findChild<QMenu *>("pagecontextmenu")),
                             EngineTimeout);
    menu->findChild<QAction *>("menucopylink")->trigger();
    menu->close();
    QCOMPARE(QGuiApplication::clipboard()->text(), f.url("/title?t=Linked"));
    // Waits for the first menu to go away, so the next lookup cannot find the old menu instead of
    // the new one.
    QTRY_VERIFY(!view->widget()->findChild<QMenu *>("pagecontextmenu"));

    QVERIFY(clickElement(view, "pic", Qt::RightButton));
    QTRY_VERIFY_WITH_TIMEOUT((menu = view->widget()->findChild<QMenu *>("pagecontextmenu")),
                             EngineTimeout);
    // The image is not inside a link, so its menu has no "open link" entry.
    QVERIFY(!menu->findChild<QAction *>("menuopenlink"));
    menu->findChild<QAction *>("menusaveimage")->trigger();
    menu->close();
    QTRY_COMPARE_WITH_TIMEOUT(f.downloads()->items().size(), 1, EngineTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(f.downloads()->items().first()->state(),
                              DownloadItem::State::Completed, EngineTimeout);
    // The proposed name comes from the image address; saving an image goes through the same
    // download path and save dialog.
    QCOMPARE(f.dialogs.proposedPaths, QStringList{f.folder + "/pic.png"});
    QFile saved(f.folder + "/pic.png");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), png);
    // Saving the image opens no page.
    QCOMPARE(f.pages.count(), 1);
}

void TestViewServices::scriptDialogs_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QList<bool>>("confirmAnswers");
    QTest::addColumn<QList<std::optional<QString>>>("promptAnswers");
    QTest::addColumn<QString>("result");

    using Prompts = QList<std::optional<QString>>;
    // Each expected result is the script value turned into a string: an alert gives "undefined",
    // and a cancelled prompt gives "null".
    QTest::newRow("alert") << "alert('Hello <b>there</b>')" << QList<bool>() << Prompts()
                           << "undefined";
    QTest::newRow("confirm accepted")
        << "confirm('Hello <b>there</b>')" << QList<bool>{true} << Prompts() << "true";
    QTest::newRow("confirm refused")
        << "confirm('Hello <b>there</b>')" << QList<bool>{false} << Prompts() << "false";
    QTest::newRow("prompt answered") << "prompt('Hello <b>there</b>', 'nobody')" << QList<bool>()
                                     << Prompts{QString("Ann")} << "Ann";
    QTest::newRow("prompt cancelled") << "prompt('Hello <b>there</b>', 'nobody')" << QList<bool>()
                                      << Prompts{std::nullopt} << "null";
}

void TestViewServices::scriptDialogs()
{
    QFETCH(QString, call);
    QFETCH(QList<bool>, confirmAnswers);
    QFETCH(QList<std::optional<QString>>, promptAnswers);
    QFETCH(QString, result);

    Fixture f;
    f.dialogs.confirmAnswers = confirmAnswers;
    f.dialogs.promptAnswers = promptAnswers;
    // The page writes "r:" plus the call's result into its title on load, so the result is read
    // through the view's title.
    f.server.setRoute("/script", htmlPage("Script", "<p>script</p>",
                                          "window.onload = function() { document.title = 'r:' + " +
                                              call + "; };"));
    const int position = f.pages.gotopage(PageSet::NewPage, f.url("/script"));
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(position)->LocationName(), "r:" + result,
                              EngineTimeout);
    // One call gives exactly one recorded prompt, whichever handler answered it.
    QCOMPARE(f.dialogs.scriptPrompts.size(), 1);
    const ScriptPrompt prompt = f.dialogs.scriptPrompts.first();
    // The message arrives exactly as the page gave it, markup included.
    QCOMPARE(prompt.message, QStringLiteral("Hello <b>there</b>"));
    QCOMPARE(prompt.site, "127.0.0.1:" + QString::number(f.server.port()));
    // The dialog title names the site that asked.
    QVERIFY(prompt.title.contains(prompt.site));
    if (call.startsWith("prompt"))
        QCOMPARE(prompt.defaultValue, QStringLiteral("nobody"));
}

void TestViewServices::fileChooser()
{
    Fixture f;
    const QString upload = f.env.writeFile("upload.txt", "content");
    // A single answer choosing one file; onchange then writes the count and the first name into
    // the title.
    f.dialogs.fileAnswers = {{upload}};
    f.server.setRoute("/upload",
                      htmlPage("Upload", "<input id=\"f\" type=\"file\" accept=\".txt,image/png\" "
                                         "onchange=\"document.title = this.files.length + ':' + "
                                         "this.files[0].name\">"));
    BrowserView *view = f.open("/upload", "Upload");
    QVERIFY(view);
    QVERIFY(clickElement(view, "f"));
    QTRY_COMPARE_WITH_TIMEOUT(view->LocationName(), QStringLiteral("1:upload.txt"), EngineTimeout);
    QCOMPARE(f.dialogs.fileChoices.size(), 1);
    QCOMPARE(f.dialogs.fileChoices.first().mode, FileChoiceMode::Open);
    // The input's accept attribute reaches the chooser as a list of accepted types.
    QVERIFY(f.dialogs.fileChoices.first().acceptedTypes.contains(".txt"));
}

void TestViewServices::permissionAskedOncePerSite_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("result");

    // With no queued answer the refusal applies, which the page sees as "denied".
    QTest::newRow("allowed") << QList<bool>{true} << "granted";
    QTest::newRow("denied by default") << QList<bool>{} << "denied";
}

void TestViewServices::permissionAskedOncePerSite()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QString, result);

    Fixture f;
    f.dialogs.permissionAnswers = answers;
    f.server.setRoute("/notify", htmlPage("Asking", "<p>notify</p>",
                                          "Notification.requestPermission().then("
                                          "function(r) { document.title = r; });"));
    // open() waits for the title the permission result writes, so the answer has reached the page
    // before the second load.
    BrowserView *first = f.open("/notify", result);
    QVERIFY(first);
    BrowserView *second = f.open("/notify?again", result);
    QVERIFY(second);
    // The second load from the same site is answered from the remembered decision without asking.
    QCOMPARE(f.dialogs.permissionPrompts.size(), 1);
    const PermissionPrompt prompt = f.dialogs.permissionPrompts.first();
    QCOMPARE(prompt.feature, SitePermissions::Feature::Notifications);
    // This prompt names the site with its scheme, unlike the sign-in and script prompts.
    QCOMPARE(prompt.site, "http://127.0.0.1:" + QString::number(f.server.port()));
    QVERIFY(prompt.text.contains(prompt.site));

    // Another site is asked on its own.
    const QString other = "http://localhost:" + QString::number(f.server.port()) + "/notify";
    const int position = f.pages.gotopage(PageSet::NewPage, other);
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(position)->LocationName(), QStringLiteral("denied"),
                              EngineTimeout);
    QCOMPARE(f.dialogs.permissionPrompts.size(), 2);
}

void TestViewServices::fullScreenLeftWithEsc()
{
    Fixture f;
    f.server.setRoute("/full", htmlPage("Full", "<button id=\"go\" onclick=\""
                                                "document.documentElement.requestFullscreen()\">"
                                                "full</button>"));
    BrowserView *view = f.open("/full", "Full");
    QVERIFY(view);
    auto *engine = qobject_cast<WebEngineBrowserView *>(view);
    QWebEnginePage *page = engineView(view)->page();
    // The view's direct child page is the engine view's page, which is what evaluate runs scripts
    // in while the page is shown full screen.
    QCOMPARE(view->findChild<QWebEnginePage *>(QString(), Qt::FindDirectChildrenOnly), page);

    // Full screen needs a real user gesture, hence the mouse click rather than a script call.
    QVERIFY(clickElement(view, "go"));
    QTRY_VERIFY_WITH_TIMEOUT(engine->fullScreenWindow(), EngineTimeout);
    FullScreenWindow *window = engine->fullScreenWindow();
    QVERIFY(window->isFullScreen());
    // The full-screen window shows the same page object rather than a copy.
    QCOMPARE(window->view()->page(), page);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, "document.fullscreenElement !== null").toBool(), true,
                              EngineTimeout);

    QTRY_VERIFY_WITH_TIMEOUT(window->view()->focusProxy(), EngineTimeout);
    // Escape goes to the full-screen window's render widget, where the engine handles it and
    // leaves full screen.
    QTest::keyClick(window->view()->focusProxy(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!engine->fullScreenWindow(), EngineTimeout);
    // After leaving full screen the page is back in its original view.
    QCOMPARE(engineView(view)->page(), page);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, "document.fullscreenElement === null").toBool(), true,
                              EngineTimeout);
}

void TestViewServices::popupsWithoutAClickAreCapped_data()
{
    QTest::addColumn<QString>("script");

    // Twenty window.open calls 30 ms apart, with no click involved.
    QTest::newRow("a timer opens twenty windows")
        << "var n = 0; var t = setInterval(function() { window.open('/title?t=P' + n);"
           " if (++n >= 20) clearInterval(t); }, 30);";
    // Each pop-up opens two more: they share the allowance of the page that started them.
    QTest::newRow("pop-ups that open pop-ups") << "window.open('/chain');";
}

void TestViewServices::popupsWithoutAClickAreCapped()
{
    QFETCH(QString, script);

    Fixture f;
    f.server.setRoute("/chain", htmlPage("Chain", "<p>chain</p>",
                                         "window.open('/chain'); window.open('/chain');"));
    f.server.setRoute("/flood", htmlPage("Flood",
                                         "<a id=\"c\" href=\"/title?t=Clicked\" "
                                         "target=\"_blank\">one</a>",
                                         "window.onload = function() {" + script + "};"));
    BrowserView *view = f.open("/flood", "Flood");
    QVERIFY(view);
    // The flood page itself plus the pop-ups the allowance lets through.
    const int allowed = 1 + PopupAllowance::PerMinute;
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.count(), allowed, EngineTimeout);
    // Waits long enough for any late pop-up past the allowance to show up.
    QTest::qWait(1500);
    QCOMPARE(f.pages.count(), allowed);

    // A click is never refused, however many pop-ups came before it.
    QVERIFY(clickElement(view, "c"));
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.count(), allowed + 1, EngineTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(f.pages.viewAt(allowed + 1)->LocationName() == "Clicked", EngineTimeout);
    QTest::qWait(500);
    QCOMPARE(f.pages.count(), allowed + 1);
}

namespace {

// The requests that reached /echo, as "METHOD body".
QStringList echoes(const LoopbackServer &server)
{
    QStringList out;
    for (const LoopbackServer::Request &request : server.requests()) {
        if (request.path() == QLatin1String("/echo"))
            out << QString::fromLatin1(request.method + ' ' + request.body);
    }
    return out;
}

// Referer of the first request for /echo, or an empty array when there was none.
QByteArray echoReferer(const LoopbackServer &server)
{
    for (const LoopbackServer::Request &request : server.requests()) {
        if (request.path() == QLatin1String("/echo"))
            return request.header("Referer");
    }
    return {};
}

// Form "f" posts q=hello in the same page; the second form posts q=away to a new window through
// button "b"; link "l" fetches /echo?x=1.
const char EchoForms[] =
    "<form id=\"f\" method=\"post\" action=\"/echo\"><input name=\"q\" value=\"hello\">"
    "<input id=\"s\" type=\"submit\" value=\"Send\"></form>"
    "<form method=\"post\" action=\"/echo\" target=\"_blank\"><input name=\"q\" value=\"away\">"
    "<input id=\"b\" type=\"submit\" value=\"Send away\"></form>"
    "<a id=\"l\" href=\"/echo?x=1\">link</a>";

} // namespace

void TestViewServices::newPageModeKeepsMethodBodyAndInitiator_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("request");

    // The new page must send the original method and body, not a plain GET of the address.
    QTest::newRow("form sent by post") << "s" << "POST q=hello";
    QTest::newRow("link") << "l" << "GET ";
}

void TestViewServices::newPageModeKeepsMethodBodyAndInitiator()
{
    QFETCH(QString, element);
    QFETCH(QString, request);

    Fixture f;
    f.server.setRoute("/echo", htmlPage("Echo", "<p>echo</p>"));
    f.server.setRoute("/forms", htmlPage("Forms", EchoForms));
    BrowserView *view = f.open("/forms", "Forms");
    QVERIFY(view);
    // toolopennew toggles new-page mode: this call turns it on, and the second call further down
    // turns it off.
    f.pages.toolopennew();
    QVERIFY(view->newPageMode());

    QVERIFY(clickElement(view, element));
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.count(), 2, EngineTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(2)->LocationName(), QStringLiteral("Echo"),
                              EngineTimeout);
    // Exactly one request reached /echo, so the new page carried the original request instead of
    // sending a second one.
    QCOMPARE(echoes(f.server), QStringList{request});
    // The page that sent it is named as its initiator, and stays as it was.
    QCOMPARE(echoReferer(f.server), f.url("/forms").toUtf8());
    QCOMPARE(view->LocationURL(), f.url("/forms"));

    // Back in normal mode, the page's own links stay in it.
    f.pages.toolopennew();
    QVERIFY(!view->newPageMode());
    QVERIFY(clickElement(view, "l"));
    QTRY_COMPARE_WITH_TIMEOUT(view->LocationName(), QStringLiteral("Echo"), EngineTimeout);
    // In normal mode the link loads in place, so the page count stays at 2.
    QCOMPARE(f.pages.count(), 2);
}

void TestViewServices::popupAtPageLimitOpensInTheCurrentView_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("request");

    QTest::newRow("pop-up of a script") << "script" << "GET ";
    QTest::newRow("form sent by post to a new window") << "b" << "POST q=away";
}

void TestViewServices::popupAtPageLimitOpensInTheCurrentView()
{
    QFETCH(QString, how);
    QFETCH(QString, request);

    Fixture f;
    f.server.setRoute("/echo", htmlPage("Echo", "<p>echo</p>"));
    f.server.setRoute("/forms", htmlPage("Forms", EchoForms));
    BrowserView *view = f.open("/forms", "Forms");
    QVERIFY(view);
    // Limit of one page: a pop-up cannot add a page and must load in the current view.
    f.pages.setPageLimit(true, 1);

    if (how == "script")
        evaluate(view, "window.open('/echo?x=1'); true");
    else
        QVERIFY(clickElement(view, how));
    QTRY_COMPARE_WITH_TIMEOUT(view->LocationName(), QStringLiteral("Echo"), EngineTimeout);
    QCOMPARE(f.pages.count(), 1);
    // Only one request reached /echo, with the original method and body.
    QCOMPARE(echoes(f.server), QStringList{request});
    // Opened by the engine for the page, not loaded again by the program: the page is its
    // initiator.
    QCOMPARE(echoReferer(f.server), f.url("/forms").toUtf8());
}

void TestViewServices::desktopProgramLinksAreAsked_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("asked");
    // A row with an empty handed value expects nothing sent to the desktop.
    QTest::addColumn<QString>("handed"); // empty: nothing goes to the desktop

    const QString address = QStringLiteral("velaro-test-ext:hello");
    QTest::newRow("click, answered yes") << "click x" << QList<bool>{true} << 1 << address;
    QTest::newRow("click, answered no") << "click x" << QList<bool>{false} << 1 << QString();
    QTest::newRow("click on a link for a new window")
        << "click y" << QList<bool>{true} << 1 << address;
    // Without a click no question is asked, so the queued yes is never used.
    QTest::newRow("script without a click") << "script" << QList<bool>{true} << 0 << QString();
    QTest::newRow("pop-up without a click") << "popup" << QList<bool>{true} << 0 << QString();
}

void TestViewServices::desktopProgramLinksAreAsked()
{
    QFETCH(QString, how);
    QFETCH(QList<bool>, answers);
    QFETCH(int, asked);
    QFETCH(QString, handed);

    Fixture f;
    f.dialogs.externalAnswers = answers;
    f.server.setRoute("/ext", htmlPage("Ext", "<a id=\"x\" href=\"velaro-test-ext:hello\">x</a>"
                                              "<a id=\"y\" href=\"velaro-test-ext:hello\" "
                                              "target=\"_blank\">y</a>"));
    BrowserView *view = f.open("/ext", "Ext");
    QVERIFY(view);
    if (how.startsWith("click "))
        QVERIFY(clickElement(view, how.mid(6)));
    else if (how == "script")
        evaluate(view, "location.href = 'velaro-test-ext:hello'; true");
    else
        evaluate(view, "window.open('velaro-test-ext:hello'); true");

    // Waits only when a question is expected; the fixed pause that follows lets an extra or
    // unexpected question arrive before the count is checked.
    if (asked > 0)
        QTRY_COMPARE_WITH_TIMEOUT(f.dialogs.externalPrompts.size(), asked, EngineTimeout);
    QTest::qWait(500);
    QCOMPARE(f.dialogs.externalPrompts.size(), asked);
    if (asked > 0) {
        const ExternalProgramPrompt &prompt = f.dialogs.externalPrompts.first();
        // The prompt names the asking site as host:port and the link's scheme.
        QCOMPARE(prompt.site, QStringLiteral("127.0.0.1:%1").arg(f.server.port()));
        QCOMPARE(prompt.scheme, QStringLiteral("velaro-test-ext"));
        QVERIFY(prompt.text.contains(prompt.site));
        QVERIFY(prompt.text.contains(QStringLiteral("velaro-test-ext:")));
    }
    const QList<QUrl> expected = handed.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(handed)};
    // The address reaches the desktop only when the user answered yes.
    QCOMPARE(f.desktop.opened, expected);
    QCOMPARE(f.pages.count(), 1);
    // Whatever the answer, the view keeps showing the page that held the link.
    QCOMPARE(view->LocationURL(), f.url("/ext"));
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because a
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestViewServices)
#include "tst_viewservices.moc"
