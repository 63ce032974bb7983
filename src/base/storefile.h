#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// How the program opens, sets aside and prepares its own store files in the data and settings
// folders. Only regular files are read: a named pipe, socket, device or folder in a store's place
// is never opened for reading, so nothing waits on it. A symbolic link is read through, but never
// written through: a save replaces the link itself and leaves its target as it was.
namespace StoreFile {

// Opens path for reading when it is a regular file (a link to one counts); false for anything
// else, and then file stays closed. Opening never waits.
bool openRegular(QFile &file, const QString &path);

// Something is at path (a dangling link counts) and it is not a regular file or a link to one.
bool isNonRegular(const QString &path);

// Something is at path, a dangling link included.
bool occupied(const QString &path);

// The first of path + suffix, path + suffix + ".1", path + suffix + ".2", … that nothing
// occupies; empty when MaxAsideCopies are already there.
inline constexpr int MaxAsideCopies = 100;
QString freeAsideName(const QString &path, const QString &suffix);

// Copies the regular file at source to the first free of target, target + ".1", …, never
// replacing an earlier copy; the name of the copy, or empty when nothing was copied.
QString copyAside(const QString &source, const QString &target);

// Moves whatever is at path (a pipe, a link, a file too large to read) to
// freeAsideName(path, suffix); the new name, or empty when nothing moved.
QString moveAside(const QString &path, const QString &suffix);

// Before a save: a symbolic link at path is replaced in one rename by a regular file holding what
// its target holds (nothing when the target is not a regular file of at most MaxLinkCopyBytes), so
// that a save that follows writes in the folder and never through the link. False when a link is
// there and could not be replaced.
inline constexpr qint64 MaxLinkCopyBytes = 256 * 1024 * 1024;
bool detachLink(const QString &path);

// Makes path ready for a reader that opens it by name (QSettings): a link is detached, and
// anything that is not a regular file of at most maxBytes is moved aside as path + suffix
// (numbered). True when something was moved aside.
bool prepare(const QString &path, qint64 maxBytes, const QString &suffix);

} // namespace StoreFile
