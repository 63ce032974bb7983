#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Bookmark files other browsers read and write. The Netscape bookmark file, HTML of a loose kind:
//   <!DOCTYPE NETSCAPE-Bookmark-file-1>
//   <DL><p>
//       <DT><H3>News</H3>
//       <DL><p>
//           <DT><A HREF="http://example.com/" ADD_DATE="1">Example</A>
//       </DL><p>
//   </DL><p>
// and the Chromium family's "Bookmarks" JSON file ({"roots": {"bookmark_bar": {...}}}).
// Reading is forgiving (any tag case, unclosed tags, entities, UTF-8 or GB18030) and bounded:
// the limits below cut a hostile file short instead of exhausting memory or the stack.
namespace BookmarkFile {

inline constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
inline constexpr int MaxDepth = 64;
inline constexpr int MaxLinks = 100000;

struct Node
{
    QString title;
    QString url;         // empty for a folder
    bool folder = false;
    QList<Node> children;
};

enum class Status {
    Read,        // the file held bookmarks (possibly none of them links)
    NoBookmarks, // readable, but not a bookmark file
    TooLarge,    // over MaxFileBytes; nothing was read
    Unreadable,  // missing or cannot be opened
    NotAFile,    // a pipe, device, socket or folder: never read, so nothing waits on it
};

struct ReadResult
{
    Status status = Status::Unreadable;
    Node root;              // a folder; its title is empty
    int links = 0;
    int folders = 0;
    bool truncated = false; // a limit cut something off
};

ReadResult parseNetscape(const QByteArray &bytes);
ReadResult parseChromiumJson(const QByteArray &bytes);
// Either format, told apart by the first character.
ReadResult parse(const QByteArray &bytes);
ReadResult read(const QString &path);

QByteArray toNetscape(const Node &root);
// Replaces the file at path with the tree at once; false when it could not, and then an old
// file stays as it was.
bool write(const QString &path, const Node &root);

} // namespace BookmarkFile
