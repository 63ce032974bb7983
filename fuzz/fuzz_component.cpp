// A downloaded bar page: the download's component test, and the same test the bar makes on the
// installed file.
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
    return 0;
}
