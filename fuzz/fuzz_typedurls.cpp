// The typed addresses in the registry store file, and the store rewritten from them.
#include "address/typedurlstore.h"
#include "base/registryhelpers.h"
#include "fuzzinput.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzInput::freshFolder();
    const QString file = FuzzInput::write(folder + "/registry.ini", FuzzInput::bytes(data, size));
    QStringList texts;
    {
        Registry registry(file);
        TypedUrlStore store(registry);
        texts = store.load();
        store.save(texts);
    }
    // Read again by a store that parses the file rather than Qt's cache of it.
    QFile::copy(file, folder + "/copy.ini");
    Registry copy(folder + "/copy.ini");
    const QStringList back = TypedUrlStore(copy).load();
    if (back != texts)
        fuzzFailure("the saved list reads back differently",
                    texts.join('|') + " -> " + back.join('|'));
    return 0;
}
