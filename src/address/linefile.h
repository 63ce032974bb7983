#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The program's plain list files: one text per line, CR LF after each line, no header.
//   http://www.example.com/
//   about:blank
// Written as UTF-8 through a temporary file renamed over the old one. Read accepting CR LF, LF
// or CR, UTF-8 with or without a byte-order mark, and GB18030 for a line that is not UTF-8 (files
// written on a Chinese Windows installation).
namespace LineFile {

struct Limits
{
    qint64 maxFileBytes = 64 * 1024 * 1024; // reading stops there
    qsizetype maxLineBytes = 64 * 1024;     // a longer line is skipped
};

struct ReadResult
{
    bool found = false;      // the file (or its leftover companion) could be opened
    bool incomplete = false; // something was skipped, cut off or could not be decoded
};

// Calls line() for each line in order until it returns false. When the file is missing, its
// leftover ".bak" companion of an interrupted save is read in its place. Only a regular file (or a
// link to one) is read: anything else in its place reads as no file, without waiting.
ReadResult read(const QString &path, const Limits &limits,
                const std::function<bool(const QString &line)> &line);

// Replaces the file with these lines, never more than read() with the same limits takes: a line
// longer than a line may be is left out and the lines past the file's limit are dropped. False
// when it could not be written, and then the old file is untouched. A symbolic link in the file's
// place is replaced by the file, its target left as it was. A leftover companion is removed once
// the file is whole.
bool write(const QString &path, const QStringList &lines, const Limits &limits = Limits{});

// Keeps a copy of a file that was not read whole as path + suffix (then ".1", ".2", … so an
// earlier copy is never replaced), before a save replaces it.
void keepCopy(const QString &path, const QString &suffix);

} // namespace LineFile
