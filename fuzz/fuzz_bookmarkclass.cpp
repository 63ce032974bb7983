// A bookmark class file under data/web: read, saved and read again.
#include "bookmarks/bookmarkstore.h"
#include "fuzzinput.h"

namespace {

// Joins the entries as "name * address" with "|" between them, so a failure message shows both
// lists side by side; an empty list gives an empty string.
QString describe(const QList<BookmarkStore::Entry> &entries)
{
    QStringList out;
    for (const BookmarkStore::Entry &entry : entries)
        out << entry.name + " * " + entry.address;
    return out.join('|');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzInput::freshFolder();
    const QString path = FuzzInput::write(folder + "/class.txt", FuzzInput::bytes(data, size));
    const BookmarkStore store(folder);
    // Only the entries are used. Whether this first read was complete is not checked, so even a
    // partly read file must survive saving.
    const BookmarkStore::SubClass read = BookmarkStore::ReadWeb(path);

    // Saving writes every entry in its written form; that form reads back unchanged.
    if (!store.SaveWeb(path, read.entries).ok())
        fuzzFailure("the class file could not be saved", path);
    const BookmarkStore::SubClass saved = BookmarkStore::ReadWeb(path);
    // The first save may rewrite an entry into its written form, so only the count and
    // completeness are compared here, not the entries themselves.
    if (saved.entries.size() != read.entries.size() || !saved.complete)
        fuzzFailure("saving lost entries",
                    describe(read.entries) + " -> " + describe(saved.entries));
    if (!store.SaveWeb(path, saved.entries).ok())
        fuzzFailure("the class file could not be saved again", path);
    const BookmarkStore::SubClass again = BookmarkStore::ReadWeb(path);
    // After one save the written form must be stable: a second save and read gives exactly the
    // same entries, in the same order.
    if (again.entries != saved.entries)
        fuzzFailure("the written form reads back differently",
                    describe(saved.entries) + " -> " + describe(again.entries));
    return 0;
}
