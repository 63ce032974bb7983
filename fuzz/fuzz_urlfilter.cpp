// The URL filter's list file: read, every entry matched, stored and read back.
#include "filter/urlfilter.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzInput::freshFolder();
    const QString path = FuzzInput::write(folder + "/BlackList.ini", FuzzInput::bytes(data, size));
    UrlFilter filter(path);
    filter.load();
    const QStringList entries = filter.entries();
    for (const QString &entry : entries) {
        if (!filter.IsBlockedUrl(UrlFilter::compared(entry)))
            fuzzFailure("an entry of the list does not block its own address", entry);
    }

    // Storing the list as it was read keeps it.
    if (!filter.store(entries))
        fuzzFailure("the list could not be stored", path);
    if (filter.entries() != entries)
        fuzzFailure("the stored list reads back differently",
                    entries.join('|') + " -> " + filter.entries().join('|'));
    filter.setEnabled(false);
    if (!entries.isEmpty() && filter.IsBlockedUrl(UrlFilter::compared(entries.first())))
        fuzzFailure("the filter blocks while it is off", entries.first());
    return 0;
}
