// A bookmark file to import, HTML or JSON: parsed as the import parses the file's bytes, exported
// as HTML, and the export parsed again. (BookmarkFile::read only bounds and loads the file before
// this parse; every read asks Qt for a buffer of the whole bound, which under AddressSanitizer
// costs more than the parse itself, so the bytes go to the parser directly.)
#include "favorites/bookmarkfile.h"
#include "fuzzinput.h"

using BookmarkFile::Node;

namespace {

// The tree as lines "Folder/Sub/Title|address", folders as "Folder/Sub/".
QStringList outline(const Node &root)
{
    QStringList lines;
    QList<std::pair<const Node *, QString>> pending{{&root, QString()}};
    while (!pending.isEmpty()) {
        const auto [node, prefix] = pending.takeLast();
        for (const Node &child : node->children) {
            if (child.folder) {
                lines << prefix + child.title + "/";
                pending.append({&child, prefix + child.title + "/"});
            } else {
                lines << prefix + child.title + "|" + child.url;
            }
        }
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const BookmarkFile::ReadResult read = BookmarkFile::parse(FuzzInput::bytes(data, size));
    if (read.status != BookmarkFile::Status::Read || read.truncated)
        return 0;

    // A whole tree that was read survives an export and a new import.
    const BookmarkFile::ReadResult back = BookmarkFile::parse(BookmarkFile::toNetscape(read.root));
    const QStringList before = outline(read.root);
    const QStringList after = outline(back.root);
    if (back.status != BookmarkFile::Status::Read || back.truncated || after != before)
        fuzzFailure("the exported tree reads back differently",
                    before.join('\n') + "\n  ->\n" + after.join('\n'));
    return 0;
}
