/*
 * Checks that AppPaths::create() narrows the modes of the data and settings folders, and of the
 * files directly inside them, that belong to the running user. Each row builds a folder, file or
 * link under a fresh TestEnv root, sets its mode and may hand it to another user. It then resolves
 * the paths from the root's bin folder, runs create() and compares the resulting mode.
 */
#include "platform/apppaths.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a row builds at its path: a folder, a plain file, or a symbolic link to a file outside the
// tree.
enum class Kind { Folder, File, Link };

constexpr uid_t OtherUser = 65534; // nobody

// Octal text makes a failing QCOMPARE print modes such as 700 rather than the decimal 448.
QString octal(int mode)
{
    return QString::number(mode, 8);
}

} // namespace

// Lets Kind serve as a QTest data column.
Q_DECLARE_METATYPE(Kind)

class TestAppPaths : public QObject
{
    Q_OBJECT
private slots:
    void createKeepsDataPrivate_data();
    void createKeepsDataPrivate();
};

void TestAppPaths::createKeepsDataPrivate_data()
{
    // path is below the test root, where app/ is appPath and config/velaro/ the settings folder.
    // A link points at the file "outside.ini" in the root, and the modes are its target's. A
    // folder whose mode before is -1 is made by create(). givenAway is handed to another user
    // first.
    QTest::addColumn<QString>("path");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("givenAway");

    // The folders
    QTest::newRow("readable data folder") << "app" << Kind::Folder << 0755 << 0700 << "";
    QTest::newRow("group-writable settings folder")
        << "config/velaro" << Kind::Folder << 0775 << 0700 << "";
    QTest::newRow("new settings folder") << "config/velaro" << Kind::Folder << -1 << 0700 << "";
    QTest::newRow("private folder stays") << "app" << Kind::Folder << 0700 << 0700 << "";

    // The files directly inside
    QTest::newRow("readable history") << "app/history.ini" << Kind::File << 0644 << 0600 << "";
    QTest::newRow("world-writable settings")
        << "config/velaro/velaro.ini" << Kind::File << 0666 << 0600 << "";
    QTest::newRow("name carried over in other case")
        << "app/Coll.txt" << Kind::File << 0664 << 0600 << "";
    // The owner's own bits are kept as they were, so a read-only 0444 becomes 0400, not 0600.
    QTest::newRow("read-only keeps the owner's bits")
        << "app/BlackList.ini" << Kind::File << 0444 << 0400 << "";
    QTest::newRow("private file stays")
        << "app/LastVisitUrl.ini" << Kind::File << 0600 << 0600 << "";
    // This file keeps 0755, execute bits included, while a plain 0644 file in the same folder
    // drops to 0600.
    QTest::newRow("a portable copy's program stays runnable")
        << "app/velaro" << Kind::File << 0755 << 0755 << "";
    // Only files directly inside the folders are changed, so one two folders down keeps 0644.
    QTest::newRow("file in a subfolder is left")
        << "app/data/web/index.htm" << Kind::File << 0644 << 0644 << "";
    // create() must leave the link alone: its target outside keeps 0644, and the path is still a
    // link afterwards.
    QTest::newRow("link is not followed")
        << "config/velaro/registry.ini" << Kind::Link << 0644 << 0644 << "";

    // Only what the user owns
    QTest::newRow("another user's shared folder stays")
        << "app" << Kind::Folder << 0755 << 0755 << "app";
    // Rows with givenAway chown that path first. The folder is then someone else's, but a file the
    // user still owns inside it is narrowed all the same.
    QTest::newRow("own file in another user's folder")
        << "app/history.ini" << Kind::File << 0644 << 0600 << "app";
    QTest::newRow("another user's file stays")
        << "app/history.ini" << Kind::File << 0644 << 0644 << "app/history.ini";
}

void TestAppPaths::createKeepsDataPrivate()
{
    QFETCH(QString, path);
    QFETCH(Kind, kind);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, givenAway);

    TestEnv env;
    QVERIFY(env.isValid());
    const QString full = env.root() + path;
    const QString target = env.root() + QStringLiteral("outside.ini");
    // A folder row with mode -1 is not made here, so only create() can bring it into being.
    if (kind == Kind::Folder && before >= 0)
        QVERIFY(QDir().mkpath(full));
    if (kind == Kind::File)
        env.writeFile(path, "x");
    if (kind == Kind::Link) {
        env.writeFile(QStringLiteral("outside.ini"), "x");
        // The link's parent folders are made first, because QFile::link does not create them.
        QVERIFY(QDir().mkpath(full.section(QLatin1Char('/'), 0, -2)));
        QVERIFY(QFile::link(target, full));
    }
    // Modes are set and read on the link's target, because chmod and stat follow links.
    const QString checked = kind == Kind::Link ? target : full;
    if (before >= 0)
        QCOMPARE(::chmod(QFile::encodeName(checked).constData(), mode_t(before)), 0);
    if (!givenAway.isEmpty()) {
        if (::geteuid() != 0)
            QSKIP("Only root can give a file to another user");
        const QByteArray other = QFile::encodeName(env.root() + givenAway);
        QCOMPARE(::chown(other.constData(), OtherUser, OtherUser), 0);
    }

    // Resolving from bin below the root must give the same app and config paths that TestEnv uses,
    // or the modes would be checked on other paths.
    const AppPaths paths = AppPaths::resolve(env.root() + QStringLiteral("bin"));
    QCOMPARE(paths.appPath, env.appPath());
    QCOMPARE(paths.configDir, env.configDir());
    QVERIFY(paths.create());

    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(checked).constData(), &info), 0);
    // The mask keeps only the permission, setuid, setgid and sticky bits, so the file-type bits of
    // st_mode stay out of the compare.
    QCOMPARE(octal(info.st_mode & 07777), octal(after));
    if (kind == Kind::Link) {
        // lstat does not follow the link, so this shows the path is still a link after create().
        QCOMPARE(::lstat(QFile::encodeName(full).constData(), &info), 0);
        QVERIFY(S_ISLNK(info.st_mode));
    }
}

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
