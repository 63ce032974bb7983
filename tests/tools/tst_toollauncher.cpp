/*
 * Tests ToolLauncher, which decides what a stored tool path is and starts it through a shell
 * runner or a page opener. classify maps a path to a Kind such as Program, DesktopEntry, Document,
 * WebAddress or Missing; run makes the call for that kind and reports whether anything started;
 * failedMessage builds the error text for a language. FakeShellRunner records its calls as text so
 * the choice of call can be compared. One test uses the real DesktopShellRunner to see what a name
 * full of shell syntax turns into when started.
 */
#include "fakeshellrunner.h"
#include "platform/desktopshellrunner.h"
#include "testenv.h"
#include "tools/toollauncher.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>

using ToolLauncher::Kind;

// Registers Kind so it can serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(ToolLauncher::Kind)

namespace {

// Names a shell would act on; here they are plain characters of a file name.
const QString Hostile = QStringLiteral("probe; touch HACKED $(touch HACKED2) `touch HACKED3` 'q\" *");

// Writes the file below the test root and, when asked, adds the owner execute bit. It returns the
// absolute path, ready to be used as a tool path.
QString makeFile(const TestEnv &env, const QString &relative, const QByteArray &content,
                 bool executable)
{
    const QString path = env.writeFile(relative, content);
    if (executable)
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

} // namespace

class TestToolLauncher : public QObject
{
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void runCalls_data();
    void runCalls();
    void hostileProgramRunsNothingElse();
    void failedMessage();
};

void TestToolLauncher::classify_data()
{
    QTest::addColumn<QString>("relative"); // a file made below the test root, or a text as is
    QTest::addColumn<int>("make");         // 0 nothing, 1 a plain file, 2 an executable file
    QTest::addColumn<Kind>("kind");

    // Each row reaches classify as a file created here, as an absent path under the root, or,
    // after its leading "!" is removed, as literal text.
    QTest::newRow("executable file") << "bin/tool" << 2 << Kind::Program;
    QTest::newRow("executable with shell characters") << "bin/" + Hostile << 2 << Kind::Program;
    QTest::newRow("launcher") << "apps/editor.desktop" << 1 << Kind::DesktopEntry;
    // The .desktop suffix wins over the execute bit.
    QTest::newRow("executable launcher is still a launcher") << "apps/x.desktop" << 2 << Kind::DesktopEntry;
    QTest::newRow("document") << "docs/notes.txt" << 1 << Kind::Document;
    QTest::newRow("document with shell characters") << "docs/" + Hostile << 1 << Kind::Document;
    QTest::newRow("missing file") << "docs/missing" << 0 << Kind::Missing;
    QTest::newRow("web address") << "!https://example.com/a;b" << 0 << Kind::WebAddress;
    QTest::newRow("web address in capitals") << "!HTTP://example.com/" << 0 << Kind::WebAddress;
    QTest::newRow("web address without a host") << "!http://" << 0 << Kind::Missing;
    // A mailto address is classed as Document, not WebAddress.
    QTest::newRow("mail address") << "!mailto:a@b.example" << 0 << Kind::Document;
    // A relative path is not resolved, yet a bare name such as "sh" is found on the search path.
    QTest::newRow("relative path") << "!bin/tool" << 0 << Kind::Missing;
    QTest::newRow("program on the search path") << "!sh" << 0 << Kind::Program;
    QTest::newRow("unknown program name") << "!no-such-program-here-42" << 0 << Kind::Missing;
    // Text with blanks and arguments is not split into a command; it is looked up as a single name
    // and not found.
    QTest::newRow("command line is not a program") << "!sh -c 'touch HACKED'" << 0 << Kind::Missing;
    QTest::newRow("empty") << "!" << 0 << Kind::Missing;
    QTest::newRow("blanks") << "!   " << 0 << Kind::Missing;
    // A javascript: text is Missing, not a web address or a document.
    QTest::newRow("javascript") << "!javascript:alert(1)" << 0 << Kind::Missing;
}

void TestToolLauncher::classify()
{
    QFETCH(QString, relative);
    QFETCH(int, make);
    QFETCH(Kind, kind);
    TestEnv env;
    QString path;
    // The "!" prefix, then make, decide the path: literal text, a created file, or an absent file
    // under the root.
    if (relative.startsWith(QLatin1Char('!')))
        path = relative.mid(1);
    else if (make)
        path = makeFile(env, relative, "#!/bin/sh\n", make == 2);
    else
        path = env.root() + relative;
    QCOMPARE(ToolLauncher::classify(path).kind, kind);
}

void TestToolLauncher::runCalls_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("make");
    QTest::addColumn<QString>("call"); // with ROOT for the test root
    QTest::addColumn<bool>("started");

    // A program is started by its path with no arguments and a launcher is launched. A document is
    // opened by its file URL, a web address goes to the page callback, and a missing path makes no
    // call and run returns false.
    QTest::newRow("program, no arguments") << "bin/" + Hostile << 2 << "start ROOTbin/" + Hostile << true;
    QTest::newRow("launcher") << "apps/e.desktop" << 1 << "launch ROOTapps/e.desktop" << true;
    QTest::newRow("document by its URL") << "docs/a b.txt" << 1 << "open file://ROOTdocs/a b.txt" << true;
    QTest::newRow("web address opens a page") << "!https://example.com/x" << 0 << "page https://example.com/x" << true;
    QTest::newRow("missing runs nothing") << "docs/gone" << 0 << "" << false;
}

void TestToolLauncher::runCalls()
{
    QFETCH(QString, relative);
    QFETCH(int, make);
    QFETCH(QString, call);
    QFETCH(bool, started);
    TestEnv env;
    QString path = relative.startsWith(QLatin1Char('!'))
                       ? relative.mid(1)
                       : (make ? makeFile(env, relative, "#!/bin/sh\n", make == 2)
                               : env.root() + relative);
    FakeShellRunner runner;
    QStringList pages;
    // The callback records page openings in the same text form as the runner's calls, so the two
    // lists can be joined and must hold exactly one entry between them.
    const bool result = ToolLauncher::run(path, runner, [&pages](const QUrl &url) {
        pages << QStringLiteral("page ") + url.toString();
    });
    QCOMPARE(result, started);
    const QStringList calls = runner.calls + pages;
    if (call.isEmpty()) {
        QVERIFY(calls.isEmpty());
    } else {
        QCOMPARE(calls.size(), 1);
        // The recorded call is percent-decoded, so the blank in "a b.txt" compares as a blank.
        // ROOT in the expected text is replaced by the test root.
        QCOMPARE(QUrl::fromPercentEncoding(calls.first().toUtf8()),
                 QString(call).replace(QStringLiteral("ROOT"), env.root()));
    }
}

void TestToolLauncher::hostileProgramRunsNothingElse()
{
    TestEnv env;
    // The probe writes how many arguments it got, then its arguments, beside itself.
    const QString dir = env.root() + QStringLiteral("bin/");
    // The script file is named with the Hostile text, so any shell that parsed the name would run
    // the touch commands.
    const QString probe = makeFile(env, QStringLiteral("bin/") + Hostile,
                                   "#!/bin/sh\n"
                                   "cd \"$(dirname \"$0\")\" && printf '%s|%s' \"$#\" \"$*\" > args.txt\n",
                                   true);
    // The real runner is needed here because only a real process start shows what the name turns
    // into.
    DesktopShellRunner runner;
    // An empty page callback is enough, since a program never reaches the page opener.
    QVERIFY(ToolLauncher::run(probe, runner, {}));
    const QString argsFile = dir + QStringLiteral("args.txt");
    // run returns before the script finishes, so the check polls for up to ten seconds until
    // args.txt has content.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argsFile) && QFileInfo(argsFile).size() > 0, 10000);
    QFile args(argsFile);
    QVERIFY(args.open(QIODevice::ReadOnly));
    // "0|" means the script got no arguments, so no part of the name was split off.
    QCOMPARE(args.readAll(), QByteArray("0|"));
    // Nothing in the name was run, neither here nor where the program was started.
    const QStringList left = QDir(dir).entryList(QDir::Files);
    // Exactly two files, the script and args.txt, remain in bin.
    QCOMPARE(left.size(), 2);
    // The working folder is checked too, because a command that did not change folder would have
    // created its files there.
    for (const QString &folder : {dir, QDir::currentPath() + QLatin1Char('/')}) {
        for (const char *name : {"HACKED", "HACKED2", "HACKED3"})
            QVERIFY2(!QFile::exists(folder + QLatin1String(name)), name);
    }
}

void TestToolLauncher::failedMessage()
{
    // Language 0 gives the English text and 1 the Chinese one, judged only by the start of each
    // message.
    QVERIFY(ToolLauncher::failedMessage(0, QStringLiteral("x"), QStringLiteral("/p"))
                .startsWith(QStringLiteral("Cannot run")));
    QVERIFY(ToolLauncher::failedMessage(1, QStringLiteral("x"), QStringLiteral("/p"))
                .startsWith(QStringLiteral("无法运行")));
}

QTEST_GUILESS_MAIN(TestToolLauncher)
#include "tst_toollauncher.moc"
