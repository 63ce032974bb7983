/*
 * Reads the XDG base-directory variables into an XdgLocations and finds the user's download
 * folder. Each variable keeps only absolute entries, and the fallbacks shown below apply when none
 * is usable.
 */
#include "platform/xdglocations.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// An unset, empty or relative value gives the fallback, so XDG_CONFIG_HOME=conf yields home +
// "/.config".
QString absoluteDirFromEnv(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : fallback;
}

// Empty and relative parts are dropped, and the fallback is used only when nothing is left:
// "rel::/opt/x" gives just "/opt/x".
QStringList absoluteDirsFromEnv(const char *name, const QStringList &fallback)
{
    QStringList dirs;
    const QStringList parts =
        qEnvironmentVariable(name).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (QDir::isAbsolutePath(part))
            dirs << QDir::cleanPath(part);
    }
    return dirs.isEmpty() ? fallback : dirs;
}

} // namespace

XdgLocations XdgLocations::fromEnvironment()
{
    // The fallback paths below are built on home, so a relative or empty HOME is replaced by Qt's
    // home path.
    QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home))
        home = QDir::homePath();
    XdgLocations where;
    where.configHome = absoluteDirFromEnv("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    where.configDirs = absoluteDirsFromEnv("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    where.dataHome = absoluteDirFromEnv("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    where.dataDirs = absoluteDirsFromEnv(
        "XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    // Desktop names are lower-cased for the per-desktop file names, so "GNOME:Unity" gives gnome
    // and unity.
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &desktop : desktops)
        where.desktops << desktop.toLower();
    return where;
}

QString userDownloadFolder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return downloads.isEmpty() ? QDir::homePath() : downloads;
}
