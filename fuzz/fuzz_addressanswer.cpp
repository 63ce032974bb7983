// The address service's answer: two bracketed lines, address then place.
#include "fuzzinput.h"
#include "network/clientaddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzInput::bytes(data, size);
    const std::optional<AddressAnswer::Answer> answer = AddressAnswer::parse(bytes);
    if (!answer)
        return 0;
    if (bytes.size() > AddressAnswer::MaxBytes || answer->address.isEmpty())
        fuzzFailure("an answer taken from an oversized text or without an address");
    // The answer as the service writes it gives the same answer.
    const QByteArray written =
        "[" + answer->address.toUtf8() + "]\r\n[" + answer->location.toUtf8() + "]\r\n";
    const std::optional<AddressAnswer::Answer> back = AddressAnswer::parse(written);
    if (!back || back->address != answer->address || back->location != answer->location)
        fuzzFailure("an answer does not read back from its own text", answer->address);
    return 0;
}
