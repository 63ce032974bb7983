/*
 * Encodes a command line into ASCII key codes for a running window, decodes those codes back into
 * open or raise actions, and vets handed-over addresses. encodeHandoff writes code points through
 * codePoints. HandoffDecoder::feed keeps the digits of the current number in m_code. On L or E,
 * appendCharacter turns that number into a character through characterOf, either as a code point
 * or as a negative GBK code, and adds it to m_address. Any error calls drop, which clears all the
 * state until the next A or B. On E, the finished address passes through isRefusedHandoffAddress
 * before it is returned.
 */
#include "handoffcodec.h"

#include <QStringDecoder>

namespace {

constexpr char32_t MaxCodePoint = 0x10FFFF;
// value + 65536 then lies between 32768 and 65535, so the high byte is always 0x80 or more. For
// example, -1 becomes 65535, which gives the bytes 0xFF 0xFF.
constexpr int MinGbkCode = -32768;

// The code points of text; a lone surrogate would be refused by the decoder, so it goes as U+FFFD.
QList<char32_t> codePoints(QStringView text)
{
    QList<char32_t> points;
    // The size is an upper bound, because a surrogate pair becomes one point.
    points.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            points.append(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else if (c.isSurrogate()) {
            points.append(QChar::ReplacementCharacter);
        } else {
            points.append(c.unicode());
        }
    }
    return points;
}

std::optional<char32_t> gbkCharacter(int value)
{
    const int code = value + 65536;
    const char bytes[2] = {char(code >> 8), char(code & 0xFF)};
    // Stateless, so no partial byte is carried between calls.
    QStringDecoder decoder("GB18030", QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    const QString text = decoder.decode(QByteArrayView(bytes, 2));
    if (decoder.hasError())
        return std::nullopt;
    const QList<char32_t> points = codePoints(text);
    // Anything other than exactly one code point, such as an empty result or two characters, is
    // refused.
    if (points.size() != 1)
        return std::nullopt;
    return points.first();
}

std::optional<char32_t> characterOf(const QByteArray &code)
{
    // Only digits and a leading "-" ever reach the buffer, so toLongLong sees no blanks or "+".
    bool ok = false;
    const qlonglong value = code.toLongLong(&ok);
    // Zero is refused, as is a number that does not parse.
    if (!ok || value == 0)
        return std::nullopt;
    if (value < 0) {
        if (value < MinGbkCode)
            return std::nullopt;
        return gbkCharacter(int(value));
    }
    // Surrogate values are not characters on their own, so they are refused here, just as
    // codePoints never yields them.
    if (value > MaxCodePoint || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return char32_t(value);
}

} // namespace

bool isRefusedHandoffAddress(const QString &address)
{
    QString scheme;
    for (const QChar c : address) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        // Whatever trimming would take away in front does not count either.
        if (scheme.isEmpty() && (c.unicode() <= 0x20 || c.isSpace()))
            continue;
        if (c == u':')
            return scheme == QLatin1String("javascript") || scheme == QLatin1String("data");
        scheme += c.toLower();
        // Longer than either refused scheme: it is neither.
        if (scheme.size() > 10)
            return false;
    }
    return false;
}

QByteArray encodeHandoff(const QString &commandLine)
{
    if (commandLine.isEmpty())
        return QByteArrayLiteral("A");

    // A command line of only blanks trims to nothing, so it yields a lone "B", which opens
    // nothing.
    QByteArray codes("B");
    const QList<char32_t> points = codePoints(commandLine.trimmed());
    for (qsizetype i = 0; i < points.size(); ++i) {
        codes += QByteArray::number(uint(points.at(i)));
        codes += i + 1 < points.size() ? 'L' : 'E';
    }
    return codes;
}

std::optional<HandoffAction> HandoffDecoder::feed(char code)
{
    switch (code) {
    case 'A':
        // An A in the middle of a sequence discards the sequence and only raises the window.
        drop();
        return HandoffAction{HandoffAction::Kind::Raise, {}};
    case 'B':
        drop();
        m_reading = true;
        return std::nullopt;
    case 'L':
    case 'E':
        if (!m_reading)
            return std::nullopt;
        // L and E both close the pending number; an E with no digits in front fails and drops the
        // sequence.
        if (!appendCharacter()) {
            drop();
            return std::nullopt;
        }
        if (code == 'L')
            return std::nullopt;
        {
            // The address is copied out before drop clears m_address.
            HandoffAction open{HandoffAction::Kind::Open, m_address};
            drop();
            if (isRefusedHandoffAddress(open.address))
                return HandoffAction{HandoffAction::Kind::Raise, {}};
            return open;
        }
    default:
        break;
    }

    const bool numberCode = (code >= '0' && code <= '9') || code == '-';
    if (!numberCode) {
        drop();
        return std::nullopt;
    }
    if (!m_reading)
        return std::nullopt;
    // A sign is accepted only as the first byte of a number. Twelve bytes is more than enough for
    // -32768 or 1114111.
    if (m_code.size() >= MaxCodeLength || (code == '-' && !m_code.isEmpty())) {
        drop();
        return std::nullopt;
    }
    m_code += code;
    return std::nullopt;
}

QList<HandoffAction> HandoffDecoder::feed(const QByteArray &codes)
{
    QList<HandoffAction> actions;
    for (const char code : codes) {
        if (std::optional<HandoffAction> action = feed(code))
            actions.append(std::move(*action));
    }
    return actions;
}

void HandoffDecoder::drop()
{
    m_address.clear();
    m_addressLength = 0;
    m_code.clear();
    m_reading = false;
}

bool HandoffDecoder::appendCharacter()
{
    // Returns false for "BL" with no digits, or once MaxAddressLength characters have been
    // collected.
    if (m_code.isEmpty() || m_addressLength >= MaxAddressLength)
        return false;
    const std::optional<char32_t> character = characterOf(m_code);
    if (!character)
        return false;
    const char32_t point[1] = {*character};
    // A code point above U+FFFF adds two UTF-16 units, which is why m_addressLength counts the
    // characters on its own.
    m_address += QString::fromUcs4(point, 1);
    ++m_addressLength;
    m_code.clear();
    return true;
}
