#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PageSet;
class QMimeData;

// What a drop onto the drop zone carries: its text, if it offers one, and its files in order.
struct DropData
{
    std::optional<QString> text;
    QStringList files; // full paths

    // A link dragged from a page carries its address only as a URL (its plain text is the
    // link's words), so the text is the first URL that is not a file when the drop carries
    // URLs, otherwise its plain text. The files are its file URLs.
    static DropData fromMimeData(const QMimeData &mime);
};

// One thing a drop does: open an address with gotopage, or collect a piece of text.
struct DropAction
{
    enum class Kind { Open, Collect };
    Kind kind = Kind::Open;
    int target = 0; // gotopage's open target, for Open
    QString text;   // the address or the collected piece

    bool operator==(const DropAction &other) const = default;
};

namespace DropRules {

// Where a drop lands: the drop zone collects text that is no address; the main window's address
// box, status bar and progress bar ignore it.
enum class Target { DropZone, Window };

// What a drop does, in order. Text wins over files: addresses beginning with http://, https://,
// ftp://, file:/// (any case) open in a new page, mailto: in the current page, any other text is
// collected or ignored. Internet shortcuts (.url) open the address of their url= line, other
// files open by path.
QList<DropAction> planDrop(const DropData &data, Target target = Target::DropZone);

// The address of an Internet shortcut: the rest of its first line beginning with "url=" (any
// case, after trimming the line), trimmed; nothing when the file cannot be read or has no such
// line.
//   [InternetShortcut]
//   URL=http://www.example.com/
std::optional<QString> readShortcutUrl(const QString &path);

// Carries out a drop on the drop zone: addresses through gotopage, pieces of text to collect.
void AcceptDrop(const DropData &data, PageSet &pages,
                const std::function<void(const QString &)> &collect);
// Carries out a drop on the main window: its addresses and files open as pages.
void OleNav(const DropData &data, PageSet &pages);

} // namespace DropRules
