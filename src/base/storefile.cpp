#include "base/storefile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StoreFile {
namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool lstatOf(const QString &path, struct stat *info)
{
    return ::lstat(native(path).constData(), info) == 0;
}

// Copies what an open regular file holds, up to maxBytes, into a new file at target, which must
// not exist; false (and nothing left at target) when the source is larger or a step fails.
bool copyOpen(QFile &source, const QString &target, qint64 maxBytes)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    constexpr qint64 Step = 1024 * 1024;
    qint64 total = 0;
    bool ok = true;
    for (;;) {
        const QByteArray chunk = source.read(Step);
        if (chunk.isEmpty())
            break;
        total += chunk.size();
        if (total > maxBytes || out.write(chunk) != chunk.size()) {
            ok = false;
            break;
        }
    }
    ok = ok && source.error() == QFileDevice::NoError && out.flush();
    out.close();
    if (!ok)
        out.remove();
    return ok;
}

} // namespace

bool openRegular(QFile &file, const QString &path)
{
    // Non-blocking, so that opening a pipe nobody writes to returns at once; the descriptor is
    // then checked before anything is read from it.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool occupied(const QString &path)
{
    struct stat info;
    return lstatOf(path, &info);
}

bool isNonRegular(const QString &path)
{
    struct stat info;
    if (!lstatOf(path, &info))
        return false;
    if (S_ISLNK(info.st_mode) && ::stat(native(path).constData(), &info) != 0)
        return true; // dangling, or a loop of links
    return !S_ISREG(info.st_mode);
}

QString freeAsideName(const QString &path, const QString &suffix)
{
    const QString base = path + suffix;
    for (int n = 0; n <= MaxAsideCopies; ++n) {
        const QString name = n == 0 ? base : base + QLatin1Char('.') + QString::number(n);
        if (!occupied(name))
            return name;
    }
    return {};
}

QString copyAside(const QString &sourcePath, const QString &targetBase)
{
    QFile source;
    if (!openRegular(source, sourcePath))
        return {};
    // Another writer may take the name between the look and the copy: the copy never replaces
    // it, and the next free name is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString target = freeAsideName(targetBase, QString());
        if (target.isEmpty())
            return {};
        source.seek(0);
        if (copyOpen(source, target, std::numeric_limits<qint64>::max()))
            return target;
        if (!occupied(target))
            return {};
    }
    return {};
}

QString moveAside(const QString &path, const QString &suffix)
{
    if (!occupied(path))
        return {};
    const QString target = freeAsideName(path, suffix);
    // link(2) would refuse an existing name, but does not take folders or work everywhere; the
    // free name was just looked up.
    if (target.isEmpty() || ::rename(native(path).constData(), native(target).constData()) != 0)
        return {};
    return target;
}

bool detachLink(const QString &path)
{
    struct stat info;
    if (!lstatOf(path, &info) || !S_ISLNK(info.st_mode))
        return true;
    QTemporaryFile copy(path + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return false;
    QFile target;
    if (openRegular(target, path)) {
        bool ok = target.size() <= MaxLinkCopyBytes;
        constexpr qint64 Step = 1024 * 1024;
        qint64 total = 0;
        while (ok) {
            const QByteArray chunk = target.read(Step);
            if (chunk.isEmpty())
                break;
            total += chunk.size();
            ok = total <= MaxLinkCopyBytes && copy.write(chunk) == chunk.size();
        }
        // A target too large or unreadable leaves an empty file: the target itself stays whole.
        if (!ok || target.error() != QFileDevice::NoError)
            copy.resize(0);
    }
    if (!copy.flush() || ::fsync(copy.handle()) != 0)
        return false;
    // rename(2) replaces the link itself, never what it points to.
    if (::rename(native(copy.fileName()).constData(), native(path).constData()) != 0)
        return false;
    copy.setAutoRemove(false);
    return true;
}

bool prepare(const QString &path, qint64 maxBytes, const QString &suffix)
{
    detachLink(path);
    struct stat info;
    if (!lstatOf(path, &info))
        return false;
    if (S_ISREG(info.st_mode) && info.st_size <= maxBytes)
        return false;
    return !moveAside(path, suffix).isEmpty();
}

} // namespace StoreFile
