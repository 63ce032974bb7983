// A text typed in the address bar (or dropped from the clipboard), resolved into what opens and
// what is kept. The first byte picks the switches, the rest is the text as UTF-8.
#include "address/addressrules.h"
#include "address/urlresolution.h"
#include "fuzzinput.h"

using namespace UrlResolution;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const QString text = QString::fromUtf8(FuzzInput::bytes(data + 1, size - 1));

    NavInput input;
    input.text = text;
    input.forceNew = flags & 1;
    input.fromAddressBar = flags & 2;
    input.keywordService = flags & 4;
    input.typedInNewPage = flags & 8;
    input.alwaysOpenNew = flags & 16;
    input.currentAddress = flags & 32 ? QStringLiteral("about:blank") : QStringLiteral("http://a/");
    if (flags & 64)
        input.keywordServiceBase = QUrl(QStringLiteral("https://search.example.org/find?q="));
    if (flags & 128)
        input.isBlocked = [](const QString &address) { return address.size() % 3 == 0; };

    const NavDecision decision = resolve(input);
    const QString typed = text.trimmed();
    if (!decision.blocked) {
        if (decision.blankShown != typed.isEmpty() || decision.address.isEmpty())
            fuzzFailure("an address that opens nothing", decision.address);
        // Without a keyword service a text opens as typed.
        if (input.keywordServiceBase.isEmpty() && !typed.isEmpty() && decision.address != typed)
            fuzzFailure("a text that does not open as typed", decision.address);
    }

    for (const EnterKind kind : {EnterKind::Net, EnterKind::Com, EnterKind::ComCn}) {
        const QString completed = completeOnEnter(text, kind);
        const QString suffix = kind == EnterKind::Net   ? QStringLiteral(".net")
                               : kind == EnterKind::Com ? QStringLiteral(".com")
                                                        : QStringLiteral(".com.cn");
        if (!completed.startsWith(QLatin1String("http://www.")) || !completed.endsWith(suffix))
            fuzzFailure("a completion without its prefix or suffix", completed);
    }

    // Addresses are committed and compared in the folded form: folding it again keeps it.
    const QString folded = AddressRules::foldSchemeAndHost(text);
    if (AddressRules::foldSchemeAndHost(folded) != folded)
        fuzzFailure("the folded form folds again differently", text + " -> " + folded);
    AddressRules::isRecordable(text);
    AddressRules::iconFor(text);
    isKeyword(text);
    isExcludedFromKeywords(text);
    return 0;
}
