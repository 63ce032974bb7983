#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The key codes a second start sends to the running window, one ASCII byte each:
//   ""        -> "A"                  raise the window only
//   "hi"      -> "B" "104" "L" "105" "E"   i.e. "B104L105E": open "hi"
//   "  "      -> "B"                  nothing happens
// The command line is trimmed; every character (one Unicode code point) is written as its decimal
// code point, "L" follows each character but the last, "E" the last one.
QByteArray encodeHandoff(const QString &commandLine);

// Addresses a second start may not hand over: a "javascript:" or "data:" address would run or
// show content made up by whoever started the program, in the site of the page it lands in. The
// scheme is read as a URL parser reads it: blanks and control characters in front, and tabs and
// line breaks anywhere, do not count, nor does letter case.
bool isRefusedHandoffAddress(const QString &address);

struct HandoffAction
{
    enum class Kind { Open, Raise };

    Kind kind = Kind::Raise;
    QString address; // Open only; opening also raises the window
};

// Turns key codes back into actions. One decoder per receiving window: its buffers carry over from
// one connection to the next, so a sequence may arrive in pieces.
// A negative number is a double-byte GBK code, kept for compatibility:
// "-10544" = 0xD6D0 - 65536 = "中".
// A sequence that breaks the rules (digits before "B", "L" on an empty or bad number, a number that
// is no character, an address over MaxAddressLength characters, any other byte) is dropped: every
// code up to the next "B" or "A" is ignored, so its "E" opens nothing. A refused address
// (isRefusedHandoffAddress) only raises the window.
class HandoffDecoder final
{
public:
    static constexpr qsizetype MaxAddressLength = 65536; // code points
    static constexpr qsizetype MaxCodeLength = 12;       // digits and sign of one number

    std::optional<HandoffAction> feed(char code);
    QList<HandoffAction> feed(const QByteArray &codes);

    // True between a good "B" and its "E".
    bool isReading() const { return m_reading; }

private:
    void drop();
    bool appendCharacter();

    QString m_address;
    qsizetype m_addressLength = 0; // in code points; surrogate pairs make m_address longer
    QByteArray m_code;
    bool m_reading = false;
};
