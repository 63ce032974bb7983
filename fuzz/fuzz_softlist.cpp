// The external tools list: read, written back, read again.
#include "fuzzinput.h"
#include "tools/softlist.h"

namespace {

// Joins the tools as "name * path" with '|' between them; it is used only to show what was lost or
// changed.
QString describe(const QList<SoftList::Tool> &tools)
{
    QStringList out;
    for (const SoftList::Tool &tool : tools)
        out << tool.name + " * " + tool.path;
    return out.join('|');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = FuzzInput::freshFolder();
    const QString path =
        FuzzInput::write(folder + "/" + SoftList::FileName, FuzzInput::bytes(data, size));
    const QList<SoftList::Tool> tools = SoftList::read(path);
    if (tools.size() > SoftList::MaxTools)
        fuzzFailure("more tools than the list holds", describe(tools));

    // Every tool that can be stored reads back as it was.
    QList<SoftList::Tool> storable = tools;
    // What is kept is every tool whose name, and whose path with its '*' characters taken out,
    // both pass isStorable; the read-back must equal this list.
    storable.removeIf([](const SoftList::Tool &tool) {
        return !SoftList::isStorable(tool.name) ||
               !SoftList::isStorable(QString(tool.path).remove('*'));
    });
    // The full list is written rather than the filtered one, so the comparison below also expects
    // write to drop exactly the tools that cannot be stored.
    if (!SoftList::write(path, tools))
        fuzzFailure("the list could not be written", path);
    const QList<SoftList::Tool> back = SoftList::read(path);
    if (back != storable)
        fuzzFailure("the written list reads back differently",
                    describe(storable) + " -> " + describe(back));
    return 0;
}
