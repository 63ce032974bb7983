#include "apppaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString envDir(const char *name, const QString &fallbackUnderHome)
{
    const QString value = qEnvironmentVariable(name);
    // The XDG rules ignore relative paths.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return withSlash(value);
    return withSlash(QDir::homePath() + fallbackUnderHome);
}

} // namespace

AppPaths AppPaths::resolve(const QString &executableDir)
{
    AppPaths paths;
    const QString overridePath = qEnvironmentVariable("VELARO_APPPATH");
    if (!overridePath.isEmpty())
        paths.appPath = withSlash(QDir(overridePath).absolutePath());
    else if (QFileInfo::exists(withSlash(executableDir) + QStringLiteral("portable")))
        paths.appPath = withSlash(executableDir);
    else
        paths.appPath = envDir("XDG_DATA_HOME", QStringLiteral("/.local/share")) + QStringLiteral("velaro/");

    paths.configDir = envDir("XDG_CONFIG_HOME", QStringLiteral("/.config")) + QStringLiteral("velaro/");

    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
        runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    paths.runtimeDir = withSlash(runtime) + QStringLiteral("velaro/");
    return paths;
}

bool AppPaths::create() const
{
    bool ok = QDir().mkpath(appPath) && QDir().mkpath(configDir);
    if (!QDir().mkpath(runtimeDir))
        return false;
    ok = QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
         && ok;
    return ok;
}

bool IsNtPlatform()
{
    return false;
}
