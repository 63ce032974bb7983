// The key codes a second start sends over the hand-off socket.
#include "fuzzinput.h"
#include "shell/handoffcodec.h"

namespace {

QStringList describe(const QList<HandoffAction> &actions)
{
    QStringList out;
    for (const HandoffAction &action : actions)
        out << (action.kind == HandoffAction::Kind::Raise
                    ? QStringLiteral("raise")
                    : QStringLiteral("open:") + action.address);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray codes = FuzzInput::bytes(data, size);
    HandoffDecoder whole;
    const QList<HandoffAction> actions = whole.feed(codes);

    // A sequence may arrive in pieces: one code at a time decodes the same.
    HandoffDecoder pieces;
    QList<HandoffAction> again;
    for (const char code : codes) {
        if (std::optional<HandoffAction> action = pieces.feed(code))
            again << *action;
    }
    if (describe(again) != describe(actions) || pieces.isReading() != whole.isReading())
        fuzzFailure("fed in pieces, the codes decode differently", describe(again).join('|'));

    // What a later start would send for each opened address decodes back to it.
    for (const HandoffAction &action : actions) {
        if (action.kind != HandoffAction::Kind::Open)
            continue;
        if (isRefusedHandoffAddress(action.address))
            fuzzFailure("a refused address opens", action.address);
        const QString sent = action.address.trimmed();
        HandoffDecoder decoder;
        const QStringList back = describe(decoder.feed(encodeHandoff(action.address)));
        // Blanks alone are sent as a bare "B", which opens nothing.
        const QStringList expected = sent.isEmpty() ? QStringList() : QStringList{"open:" + sent};
        if (back != expected || (decoder.isReading() && !sent.isEmpty()))
            fuzzFailure("an opened address does not survive encoding", back.join('|'));
    }
    return 0;
}
