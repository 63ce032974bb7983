// Text files in UTF-8 or GB18030, decoded as the program's own and carried-over files are. What
// the program writes of a decoded text (the collected text, "coll.txt", holds exactly its text)
// decodes to that text again.
#include "base/localtext.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = LocalText::decode(FuzzInput::bytes(data, size));
    const QString back = LocalText::decode(LocalText::encode(text));
    if (back != text)
        fuzzFailure("decoded text does not survive being written", text + " -> " + back);
    return 0;
}
