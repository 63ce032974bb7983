// The crash journal a run that did not end left behind: read, written as the journal writes it,
// read again.
#include "address/crashjournal.h"
#include "address/lastvisit.h"
#include "address/listwriter.h"
#include "fuzzinput.h"

#include <memory>

namespace {

std::unique_ptr<ListWriter> writer;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzInput::init(argc, argv);
    writer = std::make_unique<ListWriter>(FuzzInput::path("writer-registry.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzInput::freshFolder();
    const QString path = FuzzInput::write(folder + "/journal.txt", FuzzInput::bytes(data, size));
    const CrashJournal journal(*writer, path, {});
    const QStringList previous = journal.readPrevious();
    if (previous.size() > LastVisitList::MaxAddresses ||
        previous.contains(QStringLiteral("about:blank"), Qt::CaseInsensitive))
        fuzzFailure("more addresses than the last visit holds, or a blank page",
                    previous.join('|'));

    writer->writeLines(path, previous);
    writer->flush();
    const QStringList back = journal.readPrevious();
    if (back != previous)
        fuzzFailure("the journal reads back differently",
                    previous.join('|') + " -> " + back.join('|'));
    return 0;
}
