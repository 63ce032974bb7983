#pragma once

#include <QStringList>

// The filter list file, one address per line, no header, no comments:
//   http://ads.example.com/
//   www.example.org/banner.gif
// Lines are trimmed; empty lines and "about:blank" (any case) are never loaded nor written.

struct BlackListContent
{
    QStringList entries;
    // The file was larger than the reader's bound and only its head was read.
    bool truncated = false;
};

// Reads the list; a missing or unreadable file gives an empty list. When the file is missing
// but the companion "<path>.bak" of an interrupted save is there, the companion is read.
BlackListContent ReadBlackList(const QString &path);

// Rewrites the file atomically (UTF-8, CR LF); false when it could not be written, in which case
// the old file is left as it was.
bool WriteBlackList(const QString &path, const QStringList &list);

// Whether a trimmed line is one of those that are never kept in the file.
bool isSkippedBlackListLine(const QString &trimmed);
