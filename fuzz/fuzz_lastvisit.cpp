// The last-visit file: read, written back as the pages' addresses, read again.
#include "address/lastvisit.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzInput::freshFolder();
    const QString path = FuzzInput::write(folder + "/lastvisit.txt", FuzzInput::bytes(data, size));
    LastVisitList list;
    list.ReadLastVisit(path);
    // Whatever the file holds, reading keeps at most MaxAddresses addresses.
    if (list.count() > LastVisitList::MaxAddresses)
        fuzzFailure("more addresses than the list holds");

    const QStringList addresses = list.addresses();
    // The addresses are saved back to the same path as the file just read. Comparing the
    // QStringLists checks their order as well as their contents.
    if (!LastVisitList::SaveLastVisit(path, addresses))
        fuzzFailure("the list could not be written", path);
    LastVisitList again;
    again.ReadLastVisit(path);
    if (again.addresses() != addresses)
        fuzzFailure("the saved list reads back differently",
                    addresses.join('|') + " -> " + again.addresses().join('|'));
    return 0;
}
