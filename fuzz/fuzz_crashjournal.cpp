// The crash journal a run that did not end left behind: read, written as the journal writes it,
// read again.
#include "address/crashjournal.h"
#include "address/lastvisit.h"
#include "address/listwriter.h"
#include "fuzzinput.h"

namespace {

// One writer thread for the whole run, as the program has.
ListWriter &writer()
{
    static ListWriter listWriter(FuzzInput::path("writer-registry.ini"));
    return listWriter;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzInput::freshFolder();
    const QString path = FuzzInput::write(folder + "/journal.txt", FuzzInput::bytes(data, size));
    const CrashJournal journal(writer(), path, {});
    const QStringList previous = journal.readPrevious();
    if (previous.size() > LastVisitList::MaxAddresses ||
        previous.contains(QStringLiteral("about:blank"), Qt::CaseInsensitive))
        fuzzFailure("more addresses than the last visit holds, or a blank page",
                    previous.join('|'));

    writer().writeLines(path, previous);
    writer().flush();
    const QStringList back = journal.readPrevious();
    if (back != previous)
        fuzzFailure("the journal reads back differently",
                    previous.join('|') + " -> " + back.join('|'));
    return 0;
}
