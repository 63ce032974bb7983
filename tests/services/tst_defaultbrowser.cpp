/*
 * Tests registration as the default web browser on a freedesktop-style desktop. It covers the pure
 * byte edits on mimeapps.list content (setDefault, removeDefault, defaults), the lookup order
 * across user, system and desktop-specific lists, the generated desktop entry with its quoted Exec
 * line, and the refusals that must leave files untouched. Each case builds its own folder tree
 * under a QTemporaryDir through Desktop, whose locations() are handed to DefaultBrowser. The last
 * case runs the gio tool against the same folders through XDG variables and checks that it
 * resolves each type as the code does.
 */
#include "services/defaultbrowser.h"
#include "services/mimeappslist.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The id the program registers and the type most cases edit; the expected file contents below are
// spelled out with these literal values.
const QByteArray Us = "velaro.desktop";
const QByteArray Html = "text/html";

// A user's association file as the desktop and other browsers leave it.
const QByteArray OtherPrograms = "# Written by the desktop's settings\n"
                                 "[Default Applications]\n"
                                 "text/html=firefox-esr.desktop\n"
                                 "x-scheme-handler/http = firefox-esr.desktop;chromium.desktop;\n"
                                 "application/pdf=org.gnome.Evince.desktop;\n"
                                 "\n"
                                 "[Added Associations]\n"
                                 "text/html=firefox-esr.desktop;velaro.desktop;\n"
                                 "x-scheme-handler/https=chromium.desktop;\n"
                                 "\n"
                                 "[Removed Associations]\n"
                                 "image/png=gimp.desktop;\n";

// Association folders below a temporary root: config/, etc/ (system config), data/, usr/
// (system data); the desktop is "gnome".
struct Desktop
{
    // Declared first because members are initialised in declaration order, and root and program
    // are built from its path.
    QTemporaryDir dir;
    QString root = dir.path() + QLatin1Char('/');
    // The program path contains a blank, so the Exec line written for it must be quoted, as
    // registrationKeepsOtherProgramsEntries expects.
    QString program = root + QStringLiteral("My Apps/velaro");

    // Fields in aggregate order: user config folder, system config folders, user data folder,
    // system data folders, desktop names. desktopLookupAgrees reads the first four back as
    // configHome, configDirs, dataHome and dataDirs.
    DefaultBrowser::Locations locations() const
    {
        return {root + QStringLiteral("config"), {root + QStringLiteral("etc")},
                root + QStringLiteral("data"), {root + QStringLiteral("usr")},
                {QStringLiteral("gnome")}};
    }
    // Builds a new DefaultBrowser over the same folders and program path on every call.
    DefaultBrowser browser() const { return DefaultBrowser(locations(), program); }

    // Missing parent folders are created first. A failed QVERIFY returns from this helper only:
    // the case is marked failed, but the caller keeps running.
    void write(const QString &relative, const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(root + relative).absolutePath());
        QFile file(root + relative);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // A missing or unreadable file reads as the marker "<missing>", so a case can tell an absent
    // file from an empty one.
    QByteArray read(const QString &relative) const
    {
        QFile file(root + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Other programs' desktop entries, installed system-wide.
    void installOthers() const
    {
        // Installs every other id the fixtures name, velaro-old.desktop included, because lookup
        // skips ids that have no installed entry (see lookupOrder).
        for (const char *id : {"firefox-esr.desktop", "chromium.desktop",
                               "org.gnome.Evince.desktop", "velaro-old.desktop"})
            write(QStringLiteral("usr/applications/") + QString::fromLatin1(id),
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %u\n");
    }
};

} // namespace

class TestDefaultBrowser : public QObject
{
    Q_OBJECT
private slots:
    void editLines_data();
    void editLines();
    void defaultsOfAType_data();
    void defaultsOfAType();
    void registrationKeepsOtherProgramsEntries();
    void lookupOrder_data();
    void lookupOrder();
    void unwritableListLeavesThingsAsTheyWere();
    void execLine_data();
    void execLine();
    void desktopLookupAgrees();
};

// Each row applies one edit for text/html and velaro.desktop to file bytes and compares the result
// with exact bytes, so placement, line ends, spacing and unrelated lines all count.
void TestDefaultBrowser::editLines_data()
{
    QTest::addColumn<bool>("set"); // true: setDefault, false: removeDefault
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Setting.
    QTest::newRow("set: empty file gets the group")
        << true << QByteArray()
        << QByteArray("[Default Applications]\ntext/html=velaro.desktop;\n");
    // With no [Default Applications] group, a blank line and then the group are appended after
    // what is already there.
    QTest::newRow("set: group added after the other groups")
        << true << QByteArray("[Added Associations]\ntext/html=a.desktop;\n")
        << QByteArray("[Added Associations]\ntext/html=a.desktop;\n\n[Default Applications]\n"
                      "text/html=velaro.desktop;\n");
    // The new key goes after the group's last key line, before its trailing blank line, so the
    // blank still separates the groups.
    QTest::newRow("set: line added at the end of the group, before blanks and the next group")
        << true << QByteArray("[Default Applications]\na/b=x.desktop\n\n[Added Associations]\n")
        << QByteArray("[Default Applications]\na/b=x.desktop\ntext/html=velaro.desktop;\n\n"
                      "[Added Associations]\n");
    // A missing final line end is supplied before the new line is appended.
    QTest::newRow("set: last line without a line end")
        << true << QByteArray("[Default Applications]\na/b=x.desktop")
        << QByteArray("[Default Applications]\na/b=x.desktop\ntext/html=velaro.desktop;\n");
    // New lines take the file's own line ending, so CR LF in gives CR LF out.
    QTest::newRow("set: CR LF file gets CR LF lines")
        << true << QByteArray("[Default Applications]\r\na/b=x.desktop\r\n")
        << QByteArray("[Default Applications]\r\na/b=x.desktop\r\ntext/html=velaro.desktop;\r\n");
    // The existing spacing around '=' is kept. "velaro.desktop;" is put in front, and the old tail
    // keeps its lack of a trailing semicolon.
    QTest::newRow("set: another program stays listed after us")
        << true << QByteArray("[Default Applications]\ntext/html = a.desktop\n")
        << QByteArray("[Default Applications]\ntext/html = velaro.desktop;a.desktop\n");
    // An id already listed is moved, not duplicated: a;velaro;b becomes velaro;a;b.
    QTest::newRow("set: listed later, moved to the front")
        << true
        << QByteArray("[Default Applications]\ntext/html=a.desktop;velaro.desktop;b.desktop;\n")
        << QByteArray("[Default Applications]\ntext/html=velaro.desktop;a.desktop;b.desktop;\n");
    // When we are already first, the line keeps every byte, and no trailing semicolon is added.
    QTest::newRow("set: already first, nothing changes")
        << true << QByteArray("[Default Applications]\ntext/html=velaro.desktop\n")
        << QByteArray("[Default Applications]\ntext/html=velaro.desktop\n");
    // Only an exact key inside [Default Applications] matches. The commented line, the same key in
    // [Added Associations], and text/htmlx are all different keys.
    QTest::newRow("set: the type in other groups and comments is left alone")
        << true << QByteArray("#text/html=a.desktop\n[Added Associations]\ntext/html=a.desktop;\n"
                              "[Default Applications]\ntext/htmlx=b.desktop\n")
        << QByteArray("#text/html=a.desktop\n[Added Associations]\ntext/html=a.desktop;\n"
                      "[Default Applications]\ntext/htmlx=b.desktop\ntext/html=velaro.desktop;\n");
    // Content is handled as bytes, so a byte that is not valid UTF-8 in a comment comes through
    // unchanged.
    QTest::newRow("set: bytes that are not UTF-8 survive")
        << true << QByteArray("# caf\xE9\n[Default Applications]\n")
        << QByteArray("# caf\xE9\n[Default Applications]\ntext/html=velaro.desktop;\n");

    // Removing.
    QTest::newRow("remove: our only entry takes its line")
        << false << QByteArray("[Default Applications]\ntext/html=velaro.desktop;\na/b=x.desktop\n")
        << QByteArray("[Default Applications]\na/b=x.desktop\n");
    // Only our id and its semicolon leave the list. a.desktop keeps its place and its own
    // semicolon.
    QTest::newRow("remove: another program that registered since keeps its entry")
        << false << QByteArray("[Default Applications]\ntext/html=a.desktop;velaro.desktop;\n")
        << QByteArray("[Default Applications]\ntext/html=a.desktop;\n");
    // A line that does not name us is not rewritten, so its blanks and CR LF stay as they were.
    QTest::newRow("remove: a line not naming us keeps every byte")
        << false << QByteArray("[Default Applications]\r\ntext/html = a.desktop ; b.desktop\r\n")
        << QByteArray("[Default Applications]\r\ntext/html = a.desktop ; b.desktop\r\n");
    // Removal only touches [Default Applications]; our id in [Added Associations] stays.
    QTest::newRow("remove: other groups naming us are left alone")
        << false << QByteArray("[Added Associations]\ntext/html=velaro.desktop;\n")
        << QByteArray("[Added Associations]\ntext/html=velaro.desktop;\n");
    // Every matching line is edited. The first held only us and is dropped; the second loses
    // "velaro.desktop;" and keeps b.desktop.
    QTest::newRow("remove: every line of the type")
        << false
        << QByteArray("[Default Applications]\ntext/html=velaro.desktop\n"
                      "text/html=velaro.desktop;b.desktop\n")
        << QByteArray("[Default Applications]\ntext/html=b.desktop\n");
}

void TestDefaultBrowser::editLines()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // Both edits are static functions from whole-file bytes to new bytes, so no files are involved
    // here.
    QCOMPARE(set ? MimeAppsList::setDefault(before, Html, Us)
                 : MimeAppsList::removeDefault(before, Html, Us),
             after);
}

// defaults() gives the ids listed for the type in [Default Applications], in file order.
void TestDefaultBrowser::defaultsOfAType_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArrayList>("ids");

    // Blanks around ids are trimmed and empty items between semicolons are dropped: " a.desktop
    // ;;b.desktop;" gives a.desktop and b.desktop.
    QTest::newRow("list in order, blanks and empty items dropped")
        << QByteArray("[Default Applications]\ntext/html= a.desktop ;;b.desktop;\n")
        << QByteArrayList{"a.desktop", "b.desktop"};
    // When the key appears twice, the later line replaces the earlier one instead of adding to it.
    QTest::newRow("the last line of the type counts")
        << QByteArray("[Default Applications]\ntext/html=a.desktop\ntext/html=b.desktop\n")
        << QByteArrayList{"b.desktop"};
    QTest::newRow("other groups do not count")
        << QByteArray("[Added Associations]\ntext/html=a.desktop\n") << QByteArrayList{};
    // Meeting the header again reopens the group, so keys after the second header count even
    // though [X] came between.
    QTest::newRow("a group met twice counts both times")
        << QByteArray("[Default Applications]\n[X]\n[Default Applications]\ntext/html=a.desktop\n")
        << QByteArrayList{"a.desktop"};
    // The explicit length of 10 keeps the leading NUL byte in the array. Content with stray
    // brackets and '=' must give an empty list, not a failure.
    QTest::newRow("garbage") << QByteArray("\0\xff[[=\n=;\n[", 10) << QByteArrayList{};
}

void TestDefaultBrowser::defaultsOfAType()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArrayList, ids);
    QCOMPARE(MimeAppsList::defaults(content, Html), ids);
}

// A round trip on a realistic list: register, compare the exact file, register again, unregister,
// and expect the original bytes back.
void TestDefaultBrowser::registrationKeepsOtherProgramsEntries()
{
    Desktop d;
    d.installOthers();
    d.write(QStringLiteral("config/mimeapps.list"), OtherPrograms);
    const DefaultBrowser browser = d.browser();
    QVERIFY(!browser.IsDefaultBrowser());
    // Before registering, text/html resolves to firefox-esr.desktop, the first id listed for it
    // that is installed.
    QCOMPARE(browser.defaultFor(Html), QByteArray("firefox-esr.desktop"));

    // Registering also writes our desktop entry under data/applications, which the comparison at
    // the entry below reads back.
    QVERIFY(browser.SetDefaultBrowser(true));
    QVERIFY(browser.IsDefaultBrowser());
    // text/html and http gain us at the front. https, which had no line in the group, is appended
    // at the end of [Default Applications] before its blank line. [Added Associations] and
    // [Removed Associations] are left byte for byte.
    QCOMPARE(d.read(QStringLiteral("config/mimeapps.list")),
             QByteArray("# Written by the desktop's settings\n"
                        "[Default Applications]\n"
                        "text/html=velaro.desktop;firefox-esr.desktop\n"
                        "x-scheme-handler/http = "
                        "velaro.desktop;firefox-esr.desktop;chromium.desktop;\n"
                        "application/pdf=org.gnome.Evince.desktop;\n"
                        "x-scheme-handler/https=velaro.desktop;\n"
                        "\n"
                        "[Added Associations]\n"
                        "text/html=firefox-esr.desktop;velaro.desktop;\n"
                        "x-scheme-handler/https=chromium.desktop;\n"
                        "\n"
                        "[Removed Associations]\n"
                        "image/png=gimp.desktop;\n"));
    // The entry is read now so the final check can show that unregistering leaves it unchanged.
    const QByteArray entry = d.read(QStringLiteral("data/applications/velaro.desktop"));
    // The installed entry, word for word, but for the program's path in its Exec lines.
    QFile installed(QStringLiteral(VELARO_DESKTOP_FILE));
    QVERIFY(installed.open(QIODevice::ReadOnly));
    // The fixture's path has a blank, so the expected Exec lines wrap it in double quotes. Both
    // the %u line and the about:blank line must be rewritten.
    const QByteArray quoted = '"' + d.program.toUtf8() + '"';
    QCOMPARE(entry, installed.readAll()
                        .replace("\nExec=velaro %u\n", "\nExec=" + quoted + " %u\n")
                        .replace("\nExec=velaro about:blank\n",
                                 "\nExec=" + quoted + " about:blank\n"));
    // Registering twice changes nothing.
    QVERIFY(browser.SetDefaultBrowser(true));
    // We are already first on every line, so a second registration must not add a duplicate id.
    QVERIFY(d.read(QStringLiteral("config/mimeapps.list"))
                .contains("text/html=velaro.desktop;firefox-esr.desktop\n"));

    // Unregistering takes only our id out of each line. The https line we added disappears, so the
    // list is OtherPrograms again, byte for byte.
    QVERIFY(browser.SetDefaultBrowser(false));
    QVERIFY(!browser.IsDefaultBrowser());
    QCOMPARE(d.read(QStringLiteral("config/mimeapps.list")), OtherPrograms);
    QCOMPARE(browser.defaultFor(Html), QByteArray("firefox-esr.desktop"));
    // The entry stays, as an application the user can still choose.
    QCOMPARE(d.read(QStringLiteral("data/applications/velaro.desktop")), entry);
}

// Each case writes association files, optionally installs our entry, and asks IsDefaultBrowser. It
// must be true only when the resolved default for every handled type is velaro.desktop.
void TestDefaultBrowser::lookupOrder_data()
{
    // Each entry is split at its first '=': the path is on the left, and on the right is content
    // that may contain more '=' signs, with '|' standing for a line end.
    QTest::addColumn<QStringList>("files"); // path=content pairs, "\n" written as "|"
    QTest::addColumn<bool>("installed");    // our desktop entry exists
    QTest::addColumn<bool>("isDefault");

    const QString all = QStringLiteral(
        "[Default Applications]|text/html=velaro.desktop|x-scheme-handler/http=velaro.desktop;|"
        "x-scheme-handler/https=velaro.desktop;|");
    const QString other = QStringLiteral(
        "[Default Applications]|text/html=chromium.desktop|x-scheme-handler/http=chromium.desktop|"
        "x-scheme-handler/https=chromium.desktop|");
    auto file = [](const char *path, const QString &content) {
        return QString::fromLatin1(path) + QLatin1Char('=') + content;
    };

    QTest::newRow("all three in the user's list") << QStringList{file("config/mimeapps.list", all)}
                                                  << true << true;
    // Two of three types naming us is not enough; the https line names chromium.
    QTest::newRow("one type names another browser")
        << QStringList{file("config/mimeapps.list",
                            QString(all).replace(QStringLiteral("https=velaro"),
                                                 QStringLiteral("https=chromium")))}
        << true << false;
    // Ids are matched whole. velaro-old.desktop is an installed other program, so text/html does
    // not resolve to us.
    QTest::newRow("a default that only begins with our name is another program")
        << QStringList{file("config/mimeapps.list",
                            QString(all).replace(QStringLiteral("html=velaro.desktop"),
                                                 QStringLiteral("html=velaro-old.desktop")))}
        << true << false;
    // With desktop name gnome, config/gnome-mimeapps.list is read before config/mimeapps.list, so
    // chromium wins.
    QTest::newRow("the desktop's own user list comes first")
        << QStringList{file("config/gnome-mimeapps.list", other), file("config/mimeapps.list", all)}
        << true << false;
    // kde-mimeapps.list belongs to another desktop and is not read, so the plain user list
    // decides.
    QTest::newRow("another desktop's list does not count")
        << QStringList{file("config/kde-mimeapps.list", other), file("config/mimeapps.list", all)}
        << true << true;
    // etc/mimeapps.list is a system config list; the user's config list is read before it.
    QTest::newRow("the user's list wins over the system's")
        << QStringList{file("etc/mimeapps.list", other), file("config/mimeapps.list", all)}
        << true << true;
    // usr/applications/mimeapps.list is a list in a system data folder, and with no other lists it
    // decides.
    QTest::newRow("a system default naming us counts")
        << QStringList{file("usr/applications/mimeapps.list", all)} << true << true;
    // Our entry is not installed, so velaro.desktop is skipped and lookup falls through to the
    // system list, where chromium is installed.
    QTest::newRow("without our desktop entry the next installed program is the default")
        << QStringList{file("config/mimeapps.list", all), file("etc/mimeapps.list", other)}
        << false << false;
    // gone.desktop has no entry anywhere, so it is skipped and the next id on the same line
    // decides.
    QTest::newRow("an entry that is not installed is skipped")
        << QStringList{file("config/mimeapps.list",
                            QString(all).replace(
                                QStringLiteral("html=velaro.desktop"),
                                QStringLiteral("html=gone.desktop;velaro.desktop")))}
        << true << true;
    // With no list anywhere nothing resolves, so the answer is false even though our entry is
    // installed.
    QTest::newRow("nothing listed anywhere") << QStringList{} << true << false;
}

void TestDefaultBrowser::lookupOrder()
{
    QFETCH(QStringList, files);
    QFETCH(bool, installed);
    QFETCH(bool, isDefault);
    Desktop d;
    d.installOthers();
    for (const QString &file : std::as_const(files)) {
        // indexOf finds the first '=', so any later '=' stays part of the content.
        const qsizetype equals = file.indexOf(QLatin1Char('='));
        const QString content = file.mid(equals + 1).replace(QLatin1Char('|'), QLatin1Char('\n'));
        d.write(file.left(equals), content.toUtf8());
    }
    // desktopEntry's result is dereferenced without a check; the fixture's path has only a blank
    // to quote, so a value is expected.
    if (installed)
        d.write(QStringLiteral("data/applications/velaro.desktop"),
                *DefaultBrowser::desktopEntry(d.program));
    QCOMPARE(d.browser().IsDefaultBrowser(), isDefault);
}

void TestDefaultBrowser::unwritableListLeavesThingsAsTheyWere()
{
    Desktop d;
    // The configuration folder is a file: no list can be written there.
    d.write(QStringLiteral("config"), "not a folder");
    // With config being a plain file, no list can be created there. SetDefaultBrowser reports
    // false, and nothing counts as default.
    QVERIFY(!d.browser().SetDefaultBrowser(true));
    QVERIFY(!d.browser().IsDefaultBrowser());

    // A path that no Exec line can hold is refused before anything is written.
    Desktop fresh;
    // A line break in the path makes execLine give no value (see its last data row). Registration
    // must then fail before the entry or the list is written.
    const DefaultBrowser odd(fresh.locations(), fresh.root + QStringLiteral("bad\nname/velaro"));
    QVERIFY(!odd.SetDefaultBrowser(true));
    QCOMPARE(fresh.read(QStringLiteral("data/applications/velaro.desktop")),
             QByteArray("<missing>"));
    QCOMPARE(fresh.read(QStringLiteral("config/mimeapps.list")), QByteArray("<missing>"));
}

// Expected values are the text as stored in the file after two layers of escaping: the Exec
// quoting, then the file's own backslash escaping. "%u" is appended in both cases.
void TestDefaultBrowser::execLine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec"); // as written in the file

    QTest::newRow("plain path") << "/usr/bin/velaro" << "/usr/bin/velaro %u";
    // A blank forces double quotes around the program only; %u stays outside them.
    QTest::newRow("blanks: the program quoted, %u not")
        << "/opt/my apps/velaro" << "\"/opt/my apps/velaro\" %u";
    // Worked example: a$b`c needs quotes, and inside them $ and ` each get a backslash. That
    // backslash is itself doubled when the value is written, so the file holds two backslashes
    // before each.
    QTest::newRow("dollar and backtick escaped inside the quotes")
        << "/opt/a$b`c/velaro" << "\"/opt/a\\\\$b\\\\`c/velaro\" %u";
    // Inside the quotes one backslash becomes two, and writing doubles each of those, so the file
    // holds four. The double quote gets one escaping backslash, which doubles to two.
    QTest::newRow("backslash and double quote")
        << "/opt/a\\b\"c/velaro" << "\"/opt/a\\\\\\\\b\\\\\"c/velaro\" %u";
    // % is doubled even without quotes, because a single % starts a field code like %u.
    QTest::newRow("percent sign doubled") << "/opt/100%/velaro" << "/opt/100%%/velaro %u";
    // Characters outside ASCII need neither quotes nor escapes.
    QTest::newRow("Chinese folder") << "/opt/浏览器/velaro" << "/opt/浏览器/velaro %u";
    // A line break cannot be stored in an Exec line, so execLine gives no value, which this column
    // writes as an empty string.
    QTest::newRow("line break refused") << "/opt/a\nb/velaro" << QString();
}

void TestDefaultBrowser::execLine()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    // value_or turns a refused path into an empty string to match the last row.
    QCOMPARE(DefaultBrowser::execLine(path).value_or(QString()), exec);
}

// Registers in the fixture's folders, then runs gio mime for each handled type with XDG variables
// pointing at those folders. Each run must name velaro.desktop. A missing gio fails the case
// instead of skipping it.
void TestDefaultBrowser::desktopLookupAgrees()
{
    // The desktop's own tools resolve the registration as we do, and read our Exec line back.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        QFAIL("gio is missing: scripts/setup-deps installs it (Debian package libglib2.0-bin)");
    Desktop d;
    d.installOthers();
    d.write(QStringLiteral("config/mimeapps.list"), OtherPrograms);
    QDir().mkpath(QFileInfo(d.program).absolutePath());
    // /bin/true is copied to the program path so the Exec line points at a real executable file.
    QVERIFY(QFile::copy(QStringLiteral("/bin/true"), d.program));
    QVERIFY(d.browser().SetDefaultBrowser(true));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const DefaultBrowser::Locations where = d.locations();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), where.configHome);
    // The folder lists are joined with ':' as the XDG variables expect.
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), where.configDirs.join(QLatin1Char(':')));
    env.insert(QStringLiteral("XDG_DATA_HOME"), where.dataHome);
    env.insert(QStringLiteral("XDG_DATA_DIRS"), where.dataDirs.join(QLatin1Char(':')));
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    // The C locale keeps gio's wording fixed, so "application for" can be matched.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    for (const QByteArray &type : DefaultBrowser::mimeTypes()) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(gio, {QStringLiteral("mime"), QString::fromLatin1(type)});
        // Ten seconds per type; a run that hangs fails the case.
        QVERIFY(process.waitForFinished(10000));
        const QByteArray out = process.readAllStandardOutput();
        // On failure gio's output is printed, showing what it resolved instead.
        QVERIFY2(out.contains("application for") && out.contains(": velaro.desktop\n"),
                 out.constData());
    }
}

QTEST_GUILESS_MAIN(TestDefaultBrowser)
#include "tst_defaultbrowser.moc"
