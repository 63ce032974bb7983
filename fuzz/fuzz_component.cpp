// A downloaded bar page: the download's component test, the same test the bar makes on the
// installed file, and the signature check with the keys setting read from the same bytes.
#include "bars/barpages.h"
#include "fuzzinput.h"
#include "network/componentupdate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzInput::bytes(data, size);
    const bool component = ComponentUpdate::isComponent(bytes);

    // What passed the download's test is a component once installed, and only that.
    const QString folder = FuzzInput::freshFolder();
    const QString target = folder + "/data/html/search.htm";
    bool changed = false;
    if (!ComponentUpdate::install(target, bytes, &changed) || !changed)
        fuzzFailure("the page could not be installed", target);
    if (FuzzInput::read(target) != bytes)
        fuzzFailure("the installed page differs from the download");
    if (BarPages::isComponentFile(target) != component)
        fuzzFailure(component ? "an installed component fails the bar's test"
                              : "a page refused as download passes the bar's test");

    // The input read as the keys setting gives only 32-byte keys; as a signature file (its first
    // bytes) over the rest, it never passes for a key whose private half nobody has.
    const QList<QByteArray> keys = ComponentUpdate::parseKeys(QString::fromUtf8(bytes));
    for (const QByteArray &key : keys) {
        if (key.size() != ComponentUpdate::PublicKeyBytes)
            fuzzFailure("a key of the wrong size was trusted");
    }
    // A key whose private half was thrown away when it was made.
    static const QByteArray fixedKey = QByteArray::fromHex(
        "4cb91186b5ee1af13487daabe0a25d4724099b86c816a9f65b7a55003a15e2a7");
    const qsizetype split = qMin<qsizetype>(bytes.size(), ComponentUpdate::SignatureBytes);
    if (ComponentUpdate::verify(bytes.mid(split), bytes.left(split), {fixedKey}))
        fuzzFailure("a signature passed for a key nobody signs with");
    ComponentUpdate::verify(bytes, bytes, keys);
    return 0;
}
