/*
 * Checks DesktopShellRunner from outside through its three calls: startProgram must pass each
 * argument to a real executable unchanged, and must refuse empty names, missing, non-executable or
 * folder paths, and names not found on PATH. launchDesktopEntry must run a .desktop file's Exec
 * line, and openDocument must hand only existing local files and mail addresses to
 * QDesktopServices. Each test builds its files in a fresh TestEnv, and the probe script records
 * what it received so probeArguments can compare it. PATH, the current folder and the URL handlers
 * are put back before the assertions, so a failing check cannot leave them changed for later
 * tests.
 */
#include "platform/desktopshellrunner.h"
#include "testenv.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

// Stands in for the desktop: every address QDesktopServices is asked to open lands here.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    // The slot name matches the "open" method name given to setUrlHandler. Each call appends, so a
    // URL handed over twice would show up as two entries.
    void open(const QUrl &url) { urls << url; }

public:
    // Kept in call order. openDocument compares the whole list, so an empty list proves nothing
    // reached the desktop.
    QList<QUrl> urls;
};

class TestShellRunner : public QObject
{
    Q_OBJECT
private slots:
    void startProgram_data();
    void startProgram();
    void startProgramFromSearchPath();
    void refusedPrograms_data();
    void refusedPrograms();
    void launchDesktopEntry();
    void refusedDesktopEntries_data();
    void refusedDesktopEntries();
    void openDocument_data();
    void openDocument();
};

namespace {

// Also the bare name that startProgramFromSearchPath looks up on PATH after putting the test's
// tools folder in front.
const char *const ProbeName = "velaro-args-probe";

// A program that writes the arguments it got to "<itself>.out", each followed by a NUL byte, and
// only renames the finished file into place so that the test never reads half of it.
QString writeProbe(const TestEnv &env)
{
    // The probe sits in a folder whose name has a blank, so a runner that split the program path
    // at spaces would not find it. NUL separates the arguments because no argument can contain it,
    // which lets blanks, quotes and line breaks survive.
    const QString path = env.writeFile(QStringLiteral("tools dir/") + QLatin1String(ProbeName),
                                       "#!/bin/sh\n"
                                       "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.tmp\"\n"
                                       "mv \"$0.tmp\" \"$0.out\"\n");
    // Owner execute permission is required: refusedPrograms shows that a script without it must be
    // refused.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The arguments the probe wrote, once it has run.
QStringList probeArguments(const QString &probe)
{
    // The output lands beside the probe, e.g. ".../tools dir/velaro-args-probe.out".
    QFile out(probe + QStringLiteral(".out"));
    // Polls for up to 10 s because the program is not waited on directly; the rename happens after
    // all output is written, so once the file exists it is complete. On timeout it returns a
    // one-element marker list that none of the data rows equals, so QCOMPARE fails with a readable
    // message.
    if (!QTest::qWaitFor([&out] { return out.exists(); }, 10000) || !out.open(QIODevice::ReadOnly))
        return {QStringLiteral("<the probe did not run>")};
    // Every argument ends with a NUL, so split yields one extra empty piece: "a b\0\0" gives {"a
    // b", "", ""}. With no arguments the file is empty and split gives {""}, which removeLast
    // turns into an empty list.
    QStringList arguments = QString::fromUtf8(out.readAll()).split(QChar(0));
    arguments.removeLast(); // after the last NUL
    return arguments;
}

} // namespace

void TestShellRunner::startProgram_data()
{
    QTest::addColumn<QStringList>("arguments");

    // The rows hold characters a shell would split, expand, strip or run, so any pass through a
    // shell would change at least one of them.
    QTest::newRow("no arguments") << QStringList();
    QTest::newRow("blanks stay inside one argument") << QStringList{"a b", " lead", "trail "};
    QTest::newRow("quotes") << QStringList{"\"double\"", "'single'", "it's", "\"unclosed"};
    QTest::newRow("shell punctuation")
        << QStringList{"x;y", "a && b", "| cat", "$HOME", "`id`", "$(id)", "*", ">out", "#no"};
    QTest::newRow("empty arguments are kept") << QStringList{"", "x", ""};
    QTest::newRow("options and backslashes") << QStringList{"-n", "--", "back\\slash", "\\"};
    QTest::newRow("non-ASCII") << QStringList{"文件 名.htm"};
    QTest::newRow("line break") << QStringList{"two\nlines"};
}

void TestShellRunner::startProgram()
{
    QFETCH(QStringList, arguments);
    TestEnv env;
    const QString probe = writeProbe(env);

    DesktopShellRunner runner;
    // true only says the program started; the arguments are checked afterwards through the probe's
    // file.
    QVERIFY(runner.startProgram(probe, arguments));
    QCOMPARE(probeArguments(probe), arguments);
}

void TestShellRunner::startProgramFromSearchPath()
{
    TestEnv env;
    const QString probe = writeProbe(env);
    const QByteArray savedPath = qgetenv("PATH");
    // The colon puts the test's tools folder before the existing PATH entries; encodeName converts
    // it to the local 8-bit form that environment variables use.
    qputenv("PATH", QFile::encodeName(env.root() + QStringLiteral("tools dir:")) + savedPath);
    DesktopShellRunner runner;
    const bool started = runner.startProgram(QLatin1String(ProbeName), {"a b"});
    // PATH is restored before QVERIFY, so a failed check does not leave the search path changed.
    qputenv("PATH", savedPath);

    QVERIFY(started);
    QCOMPARE(probeArguments(probe), QStringList{"a b"});
}

void TestShellRunner::refusedPrograms_data()
{
    QTest::addColumn<QString>("program");

    QTest::newRow("empty") << "";
    // %ROOT% is replaced in refusedPrograms, because the folder only exists once TestEnv is
    // created.
    QTest::newRow("missing file") << "%ROOT%missing";
    QTest::newRow("file without execute permission") << "%ROOT%plain";
    QTest::newRow("folder") << "%ROOT%tools dir";
    QTest::newRow("name not on the search path") << "velaro-no-such-program";
    // "plain-exec" is executable and lies in the current folder set by the test, so this row
    // expects the current folder not to be searched.
    QTest::newRow("name only in the current folder") << "plain-exec";
}

void TestShellRunner::refusedPrograms()
{
    QFETCH(QString, program);
    TestEnv env;
    // Called only to create "tools dir", which the folder row points at.
    writeProbe(env);
    // A valid script without execute permission; if it were run anyway it would create
    // "plain.out".
    const QString plain = env.writeFile(QStringLiteral("plain"), "#!/bin/sh\ntouch \"$0.out\"\n");
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner);
    const QString plainExec = env.writeFile(QStringLiteral("plain-exec"), "#!/bin/sh\n");
    QFile::setPermissions(plainExec, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString savedCurrent = QDir::currentPath();
    // Makes "plain-exec" reachable relative to the current folder.
    QDir::setCurrent(env.root());

    DesktopShellRunner runner;
    // replace changes program in place; rows without %ROOT% pass through unchanged.
    const bool started = runner.startProgram(program.replace(QStringLiteral("%ROOT%"), env.root()),
                                             {QStringLiteral("x")});
    QDir::setCurrent(savedCurrent);
    QVERIFY(!started);
}

void TestShellRunner::launchDesktopEntry()
{
    // Fails rather than skips, so an absent gio is not mistaken for a pass.
    if (QStandardPaths::findExecutable(QStringLiteral("gio")).isEmpty())
        QFAIL("gio is missing: scripts/setup-deps installs it (Debian package libglib2.0-bin)");
    TestEnv env;
    const QString probe = writeProbe(env);
    // The probe path is quoted because it contains "tools dir", and "two words" must arrive as one
    // argument, giving exactly {"one", "two words"}.
    const QString entry = env.writeFile(QStringLiteral("apps dir/probe.desktop"),
                                        "[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Probe\n"
                                        "Exec=\"" + QFile::encodeName(probe) + "\" one \"two words\"\n");

    DesktopShellRunner runner;
    QVERIFY(runner.launchDesktopEntry(entry));
    QCOMPARE(probeArguments(probe), (QStringList{"one", "two words"}));
}

void TestShellRunner::refusedDesktopEntries_data()
{
    QTest::addColumn<QString>("desktopFile");

    QTest::newRow("empty") << "";
    QTest::newRow("missing file") << "%ROOT%missing.desktop";
    // A folder with a .desktop name, so the runner must check that the path is a file.
    QTest::newRow("folder named like an entry") << "%ROOT%folder.desktop";
    // The content is a valid entry, so a refusal here must come from the file name.
    QTest::newRow("file of another kind") << "%ROOT%notes.txt";
}

void TestShellRunner::refusedDesktopEntries()
{
    QFETCH(QString, desktopFile);
    TestEnv env;
    QDir(env.root()).mkdir(QStringLiteral("folder.desktop"));
    env.writeFile(QStringLiteral("notes.txt"), "[Desktop Entry]\nType=Application\nExec=true\n");

    DesktopShellRunner runner;
    QVERIFY(!runner.launchDesktopEntry(desktopFile.replace(QStringLiteral("%ROOT%"), env.root())));
}

void TestShellRunner::openDocument_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("handedOver");

    // Documents and mail go to the desktop
    QTest::newRow("existing local file") << "file://%ROOT%page.htm" << true;
    QTest::newRow("local file with blanks in its name") << "file://%ROOT%my page.htm" << true;
    // The address of the test folder itself.
    QTest::newRow("existing folder") << "file://%ROOT%" << true;
    // The percent-escape in the query is part of the URL that is compared on hand-over.
    QTest::newRow("mail address") << "mailto:someone@example.com?subject=a%20b" << true;
    // QUrl stores schemes in lower case, so this row reaches the "mailto" handler.
    QTest::newRow("mail scheme in capitals") << "MAILTO:someone@example.com" << true;

    // Everything else stays here
    QTest::newRow("missing local file") << "file://%ROOT%missing.htm" << false;
    // Because %ROOT% starts with a slash, "server" parses as the host, so the path exists but the
    // file is not local.
    QTest::newRow("local file on another host") << "file://server%ROOT%page.htm" << false;
    QTest::newRow("web address") << "http://example.com/" << false;
    QTest::newRow("web address in capitals") << "HTTP://EXAMPLE.COM/" << false;
    QTest::newRow("secure web address") << "https://example.com/page.htm" << false;
    QTest::newRow("ftp address") << "ftp://example.com/file.zip" << false;
    QTest::newRow("script address") << "javascript:alert(1)" << false;
    QTest::newRow("data address") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("blank page") << "about:blank" << false;
    // Parses with no scheme; the empty scheme in openDocument's list would catch a hand-over.
    QTest::newRow("relative address") << "page.htm" << false;
    QTest::newRow("empty address") << "" << false;
}

void TestShellRunner::openDocument()
{
    QFETCH(QString, address);
    QFETCH(bool, handedOver);
    TestEnv env;
    env.writeFile(QStringLiteral("page.htm"), "<p>x</p>");
    env.writeFile(QStringLiteral("my page.htm"), "<p>x</p>");
    const QUrl url(address.replace(QStringLiteral("%ROOT%"), env.root()));

    UrlRecorder desktop;
    // Each scheme in the data rows plus the empty one gets a handler, so whatever the runner hands
    // over is recorded here rather than opened.
    const QStringList schemes{"file", "mailto", "http", "https", "ftp", "javascript", "data",
                              "about", ""};
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &desktop, "open");
    DesktopShellRunner runner;
    const bool opened = runner.openDocument(url);
    // The handlers are removed before comparing, so a failure cannot leave them pointing at the
    // destroyed recorder.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);

    QCOMPARE(opened, handedOver);
    // A hand-over must pass exactly one URL, equal to the one given.
    QCOMPARE(desktop.urls, handedOver ? QList<QUrl>{url} : QList<QUrl>());
}

// The runner is tested without a GUI application object.
QTEST_GUILESS_MAIN(TestShellRunner)
#include "tst_shellrunner.moc"
