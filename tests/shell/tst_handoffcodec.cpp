/*
 * Exercises the handoff codec. encodeHandoff turns a command line into a run of ASCII codes, and a
 * HandoffDecoder fed those codes, whole or in pieces, yields raise and open actions. A run is "A"
 * to raise, or "B" followed by decimal numbers joined by "L" and closed by "E". Positive numbers
 * are Unicode code points and negative ones are two-byte GBK codes. The cases cover encoding,
 * round trips, malformed runs that must be dropped without spoiling the next run, refused script
 * and data addresses, half-read numbers carried over between feeds, and the address length limit.
 */
#include "shell/handoffcodec.h"

#include <QTest>

namespace {

// Actions as short text, so a whole decoded run compares in one go.
QStringList describe(const QList<HandoffAction> &actions)
{
    QStringList out;
    for (const HandoffAction &action : actions) {
        // Any kind other than Raise is written as "open:" plus the address, so an empty address
        // still differs from "raise".
        out << (action.kind == HandoffAction::Kind::Raise
                    ? QStringLiteral("raise")
                    : QStringLiteral("open:") + action.address);
    }
    return out;
}

// Builds the run for count copies of one code point: every code but the last ends in L and the
// last ends in E, so (120, 2) gives "B120L120E"; a count of zero leaves "B" alone.
QByteArray repeatedCharacter(int codePoint, qsizetype count)
{
    const QByteArray number = QByteArray::number(codePoint);
    QByteArray codes("B");
    for (qsizetype i = 0; i < count; ++i)
        codes += number + (i + 1 < count ? 'L' : 'E');
    return codes;
}

// fromUcs4 over one char32_t gives one or two UTF-16 units, so for U+1F600 the result holds 2 *
// count QChars but only count code points.
QString repeatedText(char32_t codePoint, qsizetype count)
{
    const QString one = QString::fromUcs4(&codePoint, 1);
    return one.repeated(count);
}

} // namespace

class TestHandoffCodec final : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void roundTrip_data();
    void roundTrip();
    void decodeSequence_data();
    void decodeSequence();
    void malformedDropped_data();
    void malformedDropped();
    void gbkCodes_data();
    void gbkCodes();
    void buffersCarryOverBetweenFeeds_data();
    void buffersCarryOverBetweenFeeds();
    void addressLengthLimit_data();
    // QtTest runs the slots in declaration order and pairs each with the _data slot of the same
    // name, so this pair sitting between addressLengthLimit_data and addressLengthLimit does not
    // mix their rows.
    void scriptAndDataAddressesRefused_data();
    void scriptAndDataAddressesRefused();
    void addressLengthLimit();
};

void TestHandoffCodec::encode_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QByteArray>("codes");

    // An empty command line has nothing to open, so only the raise code A is sent.
    QTest::newRow("empty command line only raises") << QString() << QByteArray("A");
    QTest::newRow("ascii address")
        << QStringLiteral("http://a.b/") << QByteArray("B104L116L116L112L58L47L47L97L46L98L47E");
    QTest::newRow("single character ends with E") << QStringLiteral("x") << QByteArray("B120E");
    QTest::newRow("chinese characters") << QStringLiteral("中文") << QByteArray("B20013L25991E");
    // Blanks that trim to nothing give B with no codes and therefore no E, which the decoder
    // treats as doing nothing.
    QTest::newRow("blanks only send B alone") << QStringLiteral("  \t ") << QByteArray("B");
    QTest::newRow("outer blanks trimmed, inner kept")
        << QStringLiteral("  a b\t") << QByteArray("B97L32L98E");
    // U+1F600 is 128512 and goes as one number, not as its two UTF-16 surrogate halves.
    QTest::newRow("emoji outside the BMP is one code point")
        << QStringLiteral("a😀") << QByteArray("B97L128512E");
    // A lone 0xD800 is not a code point, so it is sent as U+FFFD, 65533.
    QTest::newRow("lone surrogate goes as replacement character")
        << QString(QChar(0xD800)) << QByteArray("B65533E");
}

void TestHandoffCodec::encode()
{
    QFETCH(QString, commandLine);
    QFETCH(QByteArray, codes);
    QCOMPARE(encodeHandoff(commandLine), codes);
}

void TestHandoffCodec::roundTrip_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("ascii address") << QStringLiteral("http://example.test/a?b=1&c=%20#top");
    QTest::newRow("chinese host and path") << QStringLiteral("http://例子.测试/路径/页面.html");
    QTest::newRow("emoji mixed with text") << QStringLiteral("find 😀 and 𝄞 here");
    QTest::newRow("single character") << QStringLiteral("z");
    QTest::newRow("inner blanks and tabs") << QStringLiteral("a  b\tc");
    QTest::newRow("digits and letters that are codes") << QStringLiteral("ABLE-0123456789");
    // In UTF-16 units this string is twice MaxAddressLength long, so the row passes only if the
    // limit is counted in code points.
    QTest::newRow("longest address of non-BMP characters")
        << repeatedText(0x1F600, HandoffDecoder::MaxAddressLength);
}

void TestHandoffCodec::roundTrip()
{
    QFETCH(QString, address);
    HandoffDecoder decoder;
    const QList<HandoffAction> actions = decoder.feed(encodeHandoff(address));
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.first().kind, HandoffAction::Kind::Open);
    QVERIFY(actions.first().address == address);
    // After the closing E the decoder must have left its reading state.
    QVERIFY(!decoder.isReading());
}

void TestHandoffCodec::decodeSequence_data()
{
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QStringList>("actions");

    QTest::newRow("A raises") << QByteArray("A") << QStringList{"raise"};
    QTest::newRow("B alone does nothing") << QByteArray("B") << QStringList{};
    // Each E ends one address and emits it at once, so one feed can yield several actions.
    QTest::newRow("two addresses in one run")
        << QByteArray("B104L105EB106E") << QStringList{"open:hi", "open:j"};
    // A second B throws away the codes read so far and starts over.
    QTest::newRow("B restarts an unfinished address")
        << QByteArray("B104L105LB106E") << QStringList{"open:j"};
    QTest::newRow("A drops an unfinished address")
        << QByteArray("B104LA105E") << QStringList{"raise"};
    // 1114112 is one past U+10FFFF, so the address breaks; its E closes it with no action, and the
    // A after it is read afresh.
    QTest::newRow("E of a broken address opens nothing, A after it raises")
        << QByteArray("B1114112L104EA") << QStringList{"raise"};
    QTest::newRow("broken address, then a good one")
        << QByteArray("B1-2EB104E") << QStringList{"open:h"};
    // Leading zeros do not change the value: 00104 is 104, "h".
    QTest::newRow("leading zeros are the same number")
        << QByteArray("B00104E") << QStringList{"open:h"};
    // Code 10 is a line feed; control characters inside an address are kept as they are.
    QTest::newRow("control characters inside pass through")
        << QByteArray("B97L10L98E") << QStringList{"open:a\nb"};
}

void TestHandoffCodec::decodeSequence()
{
    QFETCH(QByteArray, codes);
    QFETCH(QStringList, actions);
    HandoffDecoder decoder;
    QCOMPARE(describe(decoder.feed(codes)), actions);
}

void TestHandoffCodec::malformedDropped_data()
{
    QTest::addColumn<QByteArray>("codes");

    QTest::newRow("digits without B") << QByteArray("104L105E");
    QTest::newRow("E without B") << QByteArray("E");
    // An L or E with no digits before it breaks the address instead of adding a character.
    QTest::newRow("L on an empty number") << QByteArray("BL104E");
    QTest::newRow("E on an empty number") << QByteArray("B104LE");
    QTest::newRow("minus alone") << QByteArray("B-E");
    QTest::newRow("minus after a digit") << QByteArray("B1-2E");
    // A minus is accepted only as the first character of a number; after a digit, or twice, it
    // breaks the address.
    QTest::newRow("double minus") << QByteArray("B--10544E");
    // Zero is not accepted as a code point.
    QTest::newRow("zero") << QByteArray("B0E");
    QTest::newRow("above the last code point") << QByteArray("B1114112E");
    // 55296 and 57343 are 0xD800 and 0xDFFF, the two ends of the surrogate range.
    QTest::newRow("first surrogate") << QByteArray("B55296E");
    QTest::newRow("last surrogate") << QByteArray("B57343E");
    // Twelve digits still fit the decoder's number buffer and are refused for their value; the
    // thirteen of the next row overflow it even though their value is only 104.
    QTest::newRow("huge number within the buffer") << QByteArray("B999999999999E");
    QTest::newRow("number longer than the code buffer") << QByteArray("B0000000000104E");
    // Negative numbers are a GBK code read as a signed 16-bit value. -32769 is below -32768.
    // -32704 is 0x8040 (lead byte 0x80), -1 is 0xFFFF, -32385 is 0x817F (trail byte 0x7F), and
    // -32464 is 0x8130, whose digit trail byte begins a four-byte code.
    QTest::newRow("negative below the GBK range") << QByteArray("B-32769E");
    QTest::newRow("GBK lead byte 0x80") << QByteArray("B-32704E");
    QTest::newRow("GBK lead byte 0xFF") << QByteArray("B-1E");
    QTest::newRow("GBK trail byte 0x7F") << QByteArray("B-32385E");
    QTest::newRow("GBK start of a four-byte code") << QByteArray("B-32464E");
    // Any byte other than a digit, minus, L or E breaks the address. This includes lower-case
    // letters, line breaks, NUL and bytes above 0x7F.
    QTest::newRow("foreign letter") << QByteArray("B104x105E");
    QTest::newRow("lower-case e") << QByteArray("B104e");
    QTest::newRow("newline inside") << QByteArray("B104\n105E");
    QTest::newRow("NUL byte inside") << QByteArray("B104") + '\0' + "105E";
    QTest::newRow("high byte inside") << QByteArray("B104") + '\xE4' + "105E";
    // The codes after the break at x must not be read as the start of a new address.
    QTest::newRow("codes after a break up to E") << QByteArray("B104LxL105L106E");
}

void TestHandoffCodec::malformedDropped()
{
    QFETCH(QByteArray, codes);
    HandoffDecoder decoder;
    QCOMPARE(describe(decoder.feed(codes)), QStringList{});
    // The decoder must also be out of its reading state, so a good run fed next opens exactly its
    // own address.
    QVERIFY(!decoder.isReading());

    // Nothing of the broken run leaks into the next address.
    QCOMPARE(describe(decoder.feed(encodeHandoff(QStringLiteral("http://ok.test/")))),
             QStringList{"open:http://ok.test/"});
}

void TestHandoffCodec::scriptAndDataAddressesRefused_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("refused");

    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << true;
    QTest::newRow("script in capitals") << QStringLiteral("JavaScript:alert(1)") << true;
    // Leading blanks and control characters are skipped before the scheme is checked, and tabs and
    // line breaks inside the scheme are ignored, so these still count as a script address.
    QTest::newRow("script after blanks and controls")
        << QStringLiteral(" \x01\x1f javascript:alert(1)") << true;
    QTest::newRow("script with a tab and a line break in the scheme")
        << QStringLiteral("java\tscr\nipt:alert(1)") << true;
    QTest::newRow("script after wide blanks") << QStringLiteral("\u3000\u00a0javascript:x") << true;
    QTest::newRow("data page") << QStringLiteral("data:text/html,<script>x()</script>") << true;
    QTest::newRow("data in capitals") << QStringLiteral("DATA:,x") << true;
    // Only a javascript or data scheme at the very start is refused. A colon later in the path, a
    // longer word such as "database", a missing colon, a leading slash or another scheme such as
    // about leaves the address alone.
    QTest::newRow("web address") << QStringLiteral("http://a.test/javascript:x") << false;
    QTest::newRow("word without a colon") << QStringLiteral("javascript") << false;
    QTest::newRow("host named data with a port") << QStringLiteral("database:8080/x") << false;
    QTest::newRow("search words") << QStringLiteral("data science") << false;
    QTest::newRow("local file") << QStringLiteral("/home/u/data:1.html") << false;
    QTest::newRow("blank page") << QStringLiteral("about:blank") << false;
}

void TestHandoffCodec::scriptAndDataAddressesRefused()
{
    QFETCH(QString, address);
    QFETCH(bool, refused);
    QCOMPARE(isRefusedHandoffAddress(address), refused);

    // A refused address only brings the window up; the next address opens as usual.
    HandoffDecoder decoder;
    // Both addresses go in one feed, so the refused one must close cleanly and leave the next one
    // intact.
    const QByteArray codes = encodeHandoff(address) + encodeHandoff(QStringLiteral("http://ok.test/"));
    // A refused address becomes a raise action. An accepted one opens trimmed, because
    // encodeHandoff trims the outer blanks.
    const QStringList expected =
        refused ? QStringList{"raise", "open:http://ok.test/"}
                : QStringList{QStringLiteral("open:") + address.trimmed(), "open:http://ok.test/"};
    QCOMPARE(describe(decoder.feed(codes)), expected);
}

void TestHandoffCodec::gbkCodes_data()
{
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QString>("address");

    // -10544 read as unsigned 16 bits is 65536 - 10544 = 54992, which is 0xD6D0: lead byte 0xD6,
    // trail byte 0xD0.
    QTest::newRow("zhong 0xD6D0") << QByteArray("B-10544E") << QStringLiteral("中");
    QTest::newRow("a 0xB0A1") << QByteArray("B-20319E") << QStringLiteral("啊");
    QTest::newRow("lowest lead and trail 0x8140") << QByteArray("B-32448E") << QStringLiteral("丂");
    QTest::newRow("full-width space 0xA1A1") << QByteArray("B-24159E") << QStringLiteral("\u3000");
    // GBK numbers and code point numbers mix freely in one address.
    QTest::newRow("mixed with code points")
        << QByteArray("B104L-10544L105E") << QStringLiteral("h中i");
}

void TestHandoffCodec::gbkCodes()
{
    QFETCH(QByteArray, codes);
    QFETCH(QString, address);
    HandoffDecoder decoder;
    QCOMPARE(describe(decoder.feed(codes)), QStringList{QStringLiteral("open:") + address});
}

void TestHandoffCodec::buffersCarryOverBetweenFeeds_data()
{
    QTest::addColumn<QByteArrayList>("parts");
    QTest::addColumn<QString>("address");

    QTest::newRow("split inside a number")
        << QByteArrayList{"B104L1", "05E"} << QStringLiteral("hi");
    QTest::newRow("split before L") << QByteArrayList{"B104", "L105E"} << QStringLiteral("hi");
    QTest::newRow("split after B") << QByteArrayList{"B", "104L105E"} << QStringLiteral("hi");
    QTest::newRow("split inside a GBK code")
        << QByteArrayList{"B104L-", "10544L105E"} << QStringLiteral("h中i");
    // One byte per feed: the minus, every digit and each separator have to be kept between calls.
    QTest::newRow("one code per feed") << QByteArrayList{"B", "1", "0", "4", "L", "-", "1", "0",
                                                         "5", "4", "4", "L", "1", "0", "5", "E"}
                                       << QStringLiteral("h中i");
}

void TestHandoffCodec::buffersCarryOverBetweenFeeds()
{
    QFETCH(QByteArrayList, parts);
    QFETCH(QString, address);
    HandoffDecoder decoder;
    QStringList actions;
    for (const QByteArray &part : parts) {
        // No action may appear before the last part, which is the one carrying the E.
        QVERIFY(actions.isEmpty());
        actions << describe(decoder.feed(part));
    }
    QCOMPARE(actions, QStringList{QStringLiteral("open:") + address});
}

void TestHandoffCodec::addressLengthLimit_data()
{
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QString>("address");

    const qsizetype max = HandoffDecoder::MaxAddressLength;
    QTest::newRow("ascii at the limit") << repeatedCharacter('a', max) << repeatedText('a', max);
    // One code point over the limit drops the whole address; a null expected address marks the
    // rows where no action may come.
    QTest::newRow("ascii one over the limit") << repeatedCharacter('a', max + 1) << QString();
    QTest::newRow("non-BMP at the limit counts code points")
        << repeatedCharacter(0x1F600, max) << repeatedText(0x1F600, max);
    QTest::newRow("non-BMP one over the limit") << repeatedCharacter(0x1F600, max + 1) << QString();
}

void TestHandoffCodec::addressLengthLimit()
{
    QFETCH(QByteArray, codes);
    QFETCH(QString, address);
    HandoffDecoder decoder;
    const QList<HandoffAction> actions = decoder.feed(codes);
    // After an over-long address the decoder must still open a short one, so the overflow leaves
    // no state behind.
    if (address.isNull()) {
        QVERIFY(actions.isEmpty());
        QCOMPARE(describe(decoder.feed("B104E")), QStringList{"open:h"});
    } else {
        QCOMPARE(actions.size(), 1);
        QVERIFY(actions.first().address == address);
    }
}

QTEST_GUILESS_MAIN(TestHandoffCodec)

#include "tst_handoffcodec.moc"
