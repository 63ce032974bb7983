#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The Favorites folder on disk: a tree of real folders holding Internet shortcut files, each a
// four-line text file written as UTF-8 with CR LF:
//   [DEFAULT]
//   BASEURL=http://example.com/
//   [InternetShortcut]
//   URL=http://example.com/
// Only regular, non-hidden files whose name ends in ".url" (any case) are links, and only real
// folders are folders: a symbolic link is neither, so nothing here is followed out of the tree.
namespace FavoritesFolder {

// The folder the settings name when that is an absolute path, else
// <dataHome>/velaro/Favorites. Never ends in "/".
QString location(const QString &setting, const QString &dataHome);

struct Listing
{
    QStringList folders; // names, ascending
    QStringList links;   // file names with their ".url", ascending
};
// The direct entries of a folder in listing order; empty when it cannot be read.
Listing list(const QString &folder);

bool isLinkName(const QString &fileName);

// The address of a shortcut file: the rest of the first line holding "url=" (any case), which
// makes a leading "BASEURL=" line win. "about:blank" when there is none or the file cannot be
// read. Only the first 64 KiB are looked at.
QString ReadUrl(const QString &path);

// Paths are text; a name whose bytes are not UTF-8 (copied from a system with another code page)
// keeps each byte that is not part of UTF-8 text as the lone surrogate U+DC00 + byte, so that
// every function here reaches the entry by its real bytes.
QString fromNative(const QByteArray &bytes);
QByteArray toNative(const QString &path);
bool hasRawBytes(const QString &path);
// The name as text: one with such bytes is read as GB18030.
QString decodedName(const QString &name);

// A name as one row shows it, decoded as above: a line break, a tab or another control character becomes a space.
QString displayName(const QString &name);

// A link item's caption: the name without ".url", cut to 37 characters and "..." when longer
// than 40, with "&" doubled so the menu shows it rather than taking it as a mnemonic.
// Characters are counted as the user sees them: an emoji is one.
QString menuCaption(const QString &fileName);

// The shortcut file name for a page title: the characters " * : < > ? \ | removed, the common
// file name rule applied, ".url" added unless the title ends in it.
// The n-th choice for a taken name is "Title (n).url", n from 2.
QString shortcutName(const QString &title, int n = 1);
// A folder or file name made from an imported or typed name, by the same rule.
QString folderName(const QString &title, int n = 1);

// Whether a typed name may become a folder's name or (with ".url" added) a link's: not empty,
// none of " * / : < > ? \ |, no control character, not hidden (leading "."), not too long.
bool isAcceptableName(const QString &name);

struct WriteResult
{
    QString path;        // the shortcut's full path; empty when nothing could be written
    bool added = false;  // false when a shortcut to the same address already stood there
    int number = 1;      // n of "Title (n).url"; 1 for the plain name
};
enum class SameAddress { Rewrite, Keep };
// Writes a shortcut to address named after title in folder (created when missing). A name
// taken by a shortcut to another address, or by anything that is not a regular file, moves on to
// "Title (2).url", "Title (3).url" ...; a shortcut to the same address is rewritten in place (or
// kept as it is), so one address gives one file.
WriteResult WriteUrlFile(const QString &folder, const QString &title, const QString &address,
                         SameAddress same = SameAddress::Rewrite);

// The four lines of a shortcut to address.
QByteArray shortcutContent(const QString &address);

// Whether path lies strictly inside folder (both absolute), by their cleaned forms.
bool isInside(const QString &path, const QString &folder);

// Editing the Favorites folder root. Each refuses an entry outside root or one that is a
// symbolic link, and a name isAcceptableName refuses or that is already taken in the folder
// (letters compared without regard to case, since names that differ only so confuse the user and
// every system that ignores case). A link's name is given without its ".url".

// Renames a folder or link; the new path, or nothing when refused or it failed.
std::optional<QString> renameEntry(const QString &root, const QString &path, const QString &name);
// Moves a folder or link into folder, root itself or a real folder inside it, never into a
// folder it contains; the new path (unchanged when already there), or nothing.
std::optional<QString> moveEntry(const QString &root, const QString &path, const QString &folder);
// To the desktop's trash where there is one, else removed for good, a folder with everything in it.
bool removeEntry(const QString &root, const QString &path);

} // namespace FavoritesFolder
