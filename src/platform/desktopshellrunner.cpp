#include "platform/desktopshellrunner.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The absolute path of the executable file program names, or nothing. A name without "/" is
// looked up on the search path only, never in the current folder.
QString executablePath(const QString &program)
{
    if (program.isEmpty())
        return {};
    if (!program.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return {};
    return info.absoluteFilePath();
}

} // namespace

bool DesktopShellRunner::startProgram(const QString &program, const QStringList &arguments)
{
    const QString path = executablePath(program);
    return !path.isEmpty() && QProcess::startDetached(path, arguments);
}

bool DesktopShellRunner::launchDesktopEntry(const QString &desktopFile)
{
    const QFileInfo info(desktopFile);
    if (!info.isFile() || info.suffix() != QLatin1String("desktop"))
        return false;
    // The absolute path begins with "/", so gio never takes the name for an option.
    return startProgram(QStringLiteral("gio"), {QStringLiteral("launch"), info.absoluteFilePath()});
}

bool DesktopShellRunner::openDocument(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return QDesktopServices::openUrl(url);
    if (scheme != QLatin1String("file") || !QFileInfo::exists(url.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(url);
}
