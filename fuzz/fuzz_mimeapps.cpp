// A mimeapps.list as the default-browser registration edits it.
#include "fuzzinput.h"
#include "services/mimeappslist.h"

namespace {

// Id and Types are the desktop entry and the three types that the checks below set and remove for
// every input.
const QByteArray Id = "velaro.desktop";
const QByteArrayList Types{"text/html", "x-scheme-handler/http", "x-scheme-handler/https"};

QString describe(const QByteArray &content)
{
    // Percent-encodes every byte except letters, digits, "-._~" and the listed characters. Line
    // breaks and control bytes then show as "%0A" and the like in a one-line failure message.
    return QString::fromLatin1(content.toPercentEncoding(" =;[]#/.-"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = FuzzInput::bytes(data, size);
    for (const QByteArray &type : Types) {
        const QByteArray set = MimeAppsList::setDefault(content, type, Id);
        const QList<QByteArray> ids = MimeAppsList::defaults(set, type);
        // The edit starts from the raw input, so any earlier defaults for the type must end up
        // behind the program.
        if (ids.isEmpty() || ids.first() != Id)
            fuzzFailure("after setting it, the program is not the first default", describe(set));
        // Setting the default is idempotent: a second call returns the text unchanged, byte for
        // byte.
        if (MimeAppsList::setDefault(set, type, Id) != set)
            fuzzFailure("setting the default again changes the file", describe(set));

        const QByteArray removed = MimeAppsList::removeDefault(set, type, Id);
        if (MimeAppsList::defaults(removed, type).contains(Id))
            fuzzFailure("after removing it, the program is still a default", describe(removed));
        // Only the lines of the type being changed are touched.
        for (const QByteArray &other : Types) {
            if (other == type)
                continue;
            const QList<QByteArray> before = MimeAppsList::defaults(content, other);
            // Each other type's defaults are compared with those in the untouched input, both
            // after setting and after removing.
            if (MimeAppsList::defaults(set, other) != before ||
                MimeAppsList::defaults(removed, other) != before)
                fuzzFailure("editing one type changed another's defaults", describe(set));
        }
        // This runs only when the Id bytes appear nowhere in the input, for example in none of its
        // keys. Removing then has nothing to drop and must return the input unchanged.
        if (!content.contains(Id) && MimeAppsList::removeDefault(content, type, Id) != content)
            fuzzFailure("removing what is not listed changed the file", describe(content));
    }
    return 0;
}
