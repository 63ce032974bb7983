// The visited list in "history.ini": read, saved and read again.
#include "address/addresslists.h"
#include "address/listwriter.h"
#include "base/registryhelpers.h"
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
    const QString history = FuzzInput::write(folder + "/history.ini", FuzzInput::bytes(data, size));
    Registry registry(folder + "/registry.ini");

    QStringList visited;
    {
        AddressLists lists(registry, writer(), history);
        lists.Loadhist(history);
        visited = lists.visited();
        lists.Savehist(history);
    }
    AddressLists again(registry, writer(), history);
    again.Loadhist(history);
    if (again.visited() != visited)
        fuzzFailure("the saved visited list reads back differently",
                    visited.join('|') + " -> " + again.visited().join('|'));
    return 0;
}
