#include "platform/apppaths.h"

#include "platform/xdglocations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

constexpr mode_t GroupAndOthers = S_IRWXG | S_IRWXO;
constexpr mode_t AnyExecute = S_IXUSR | S_IXGRP | S_IXOTH;

// Takes the group's and others' bits off an open file or folder the user owns; the owner's own
// bits stay as they are.
void narrow(int fd, bool isFolder)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid() || !(info.st_mode & GroupAndOthers))
        return;
    if (isFolder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
        return;
    ::fchmod(fd, (info.st_mode & 07777) & ~GroupAndOthers);
}

// The folder, and every regular file directly in it. Only what the user owns is changed: a
// portable copy may keep its data in a folder shared with others, beside the program, and there
// the folder itself stays as it is. Executable files are the program's (the executable, its
// libraries, scripts), never its data, and keep their rights so other users can still run it.
// A symbolic link is not followed: it may point anywhere, and changing its target is not ours.
// Failures are ignored: a file system without Unix rights must not stop the start.
void restrictFolderToOwner(const QString &folder)
{
    const int folderFd = ::open(QFile::encodeName(folder).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    narrow(folderFd, true);

    // The listing takes a descriptor of its own, closed with it.
    const int listFd = ::dup(folderFd);
    DIR *entries = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!entries && listFd >= 0)
        ::close(listFd);
    while (entries) {
        const dirent *entry = ::readdir(entries);
        if (!entry)
            break;
        struct stat info;
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()
            || !(info.st_mode & GroupAndOthers) || (info.st_mode & AnyExecute))
            continue;
        // Changed through an open descriptor, so an entry replaced by a link meanwhile is not
        // followed either.
        const int fd = ::openat(folderFd, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        narrow(fd, false);
        ::close(fd);
    }
    if (entries)
        ::closedir(entries);
    ::close(folderFd);
}

} // namespace

AppPaths AppPaths::resolve(const QString &executableDir)
{
    AppPaths paths;
    const XdgLocations xdg = XdgLocations::fromEnvironment();
    const QString overridePath = qEnvironmentVariable("VELARO_APPPATH");
    if (!overridePath.isEmpty())
        paths.appPath = withSlash(QDir(overridePath).absolutePath());
    else if (QFileInfo::exists(withSlash(executableDir) + QStringLiteral("portable")))
        paths.appPath = withSlash(executableDir);
    else
        paths.appPath = withSlash(xdg.dataHome) + QStringLiteral("velaro/");

    paths.configDir = withSlash(xdg.configHome) + QStringLiteral("velaro/");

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
    restrictToOwner();
    return ok;
}

void AppPaths::restrictToOwner() const
{
    // The process keeps its usual umask, so that downloads and the desktop entry get the rights
    // the user expects. The program's files are written by replacing them (QSaveFile, QSettings),
    // which keeps the rights of the file replaced: narrowed once, a file stays narrowed. One the
    // run creates is reachable only through its private folder until the next narrowing.
    restrictFolderToOwner(appPath);
    if (configDir != appPath)
        restrictFolderToOwner(configDir);
}

bool IsNtPlatform()
{
    return false;
}
