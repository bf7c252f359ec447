/*
 * Checks the conversion between Windows-1252 bytes and QString, and the upper and lower case
 * mapping inside that code page. The expected values are written out as code points and bytes, so
 * decode and encode are each held to fixed data and not only to one another. Where the whole code
 * page matters, the 256 bytes from allBytes go through decode first, and the resulting text is
 * what the checks walk over. The tests share no state and can run in any order.
 */
#include "platform/files/cp1252.h"

#include <QList>
#include <gtest/gtest.h>

using namespace mvt;

namespace {

// Byte i holds the value i, so once decoded, a character's index is also the byte it came from.
QByteArray allBytes()
{
    QByteArray bytes(256, '\0');
    for (int i = 0; i < 256; ++i)
        bytes[i] = char(i);
    return bytes;
}

} // namespace

TEST(Cp1252, BytesFrom0x80To0x9FAreTheWindowsCharacters)
{
    // Five bytes have no Windows character (0x81, 0x8D, 0x8F, 0x90, 0x9D) and decode to the code
    // point of the same number. With i = 0, byte 0x80 gives U+20AC; with i = 1, byte 0x81 gives
    // U+0081.
    const char16_t expected[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    for (int i = 0; i < 32; ++i) {
        const QString one = cp1252::decode(QByteArray(1, char(0x80 + i)));
        ASSERT_EQ(one.size(), 1);
        EXPECT_EQ(one[0].unicode(), expected[i]) << "byte 0x" << std::hex << 0x80 + i;
    }
    // The rest is Latin-1.
    const QString all = cp1252::decode(allBytes());
    ASSERT_EQ(all.size(), 256);
    // The 32 positions passed over here are the ones the table above has covered.
    for (int i = 0; i < 256; ++i)
        if (i < 0x80 || i >= 0xA0)
            EXPECT_EQ(all[i].unicode(), i);
}

TEST(Cp1252, EveryByteRoundTripsAndTextKeepsItsAccents)
{
    // This holds only because the unassigned bytes decode to distinct characters: one shared
    // replacement character could not be turned back into five different bytes.
    EXPECT_EQ(cp1252::encode(cp1252::decode(allBytes())), allBytes());

    struct Case { QString text; QByteArray bytes; };
    // Literals are split after an escape such as \xC7 when the next letter is a hex digit;
    // unsplit, the A would be read as part of the escape.
    const QList<Case> cases = {
        {QString::fromUtf8("Éléphant à l’œuvre"), QByteArray("\xC9l\xE9phant \xE0 l\x92\x9Cuvre")},
        {QString::fromUtf8("5 € – Ÿ ß µ"), QByteArray("5 \x80 \x96 \x9F \xDF \xB5")},
        {QString::fromUtf8("ÇA MARCHE DÉJÀ"), QByteArray("\xC7" "A MARCHE D\xC9J\xC0")},
        {QStringLiteral("d:\\SUB\\B.TXT"), QByteArray("d:\\SUB\\B.TXT")},
        {QString(), QByteArray()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cp1252::encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(cp1252::decode(c.bytes), c.text) << c.text.toStdString();
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeOneReplacementEach)
{
    // One replacement stands for one character, not for one UTF-16 unit: "a😀b" is four units and
    // gives the three bytes "a?b". A surrogate without its partner counts as a character of its
    // own. The '_' case shows that the caller's replacement is used.
    struct Case { QString text; char replacement; QByteArray bytes; };
    const QList<Case> cases = {
        {QString::fromUtf8("Ωmega"), '?', "?mega"},
        {QString::fromUtf8("łódź"), '?', "?\xF3" "d?"},
        {QString::fromUtf8("a😀b"), '?', "a?b"},                // surrogate pair: one character
        {QString::fromUtf8("😀😀"), '_', "__"},
        {QString(QChar(0xD800)) + u'x', '?', "?x"},              // lone surrogate
        {QString(QChar(0xDC00)) + QString(QChar(0xD800)), '?', "??"}, // pair in the wrong order
        {QString(QChar(0x0080)), '?', "?"},                       // C1 control: 0x80 is the euro
        {QString(QChar(0x0081)) + QChar(0x009D), '?', "\x81\x9D"},  // unassigned bytes come back
    };
    for (const Case &c : cases)
        EXPECT_EQ(cp1252::encode(c.text, c.replacement), c.bytes) << c.text.toStdString();

    // The question is put for a single unit, so half of a surrogate pair is never representable.
    // U+008F is, through its unassigned byte, while U+0080 is not, since byte 0x80 means the euro.
    EXPECT_TRUE(cp1252::representable(QChar(0x20AC)));
    EXPECT_TRUE(cp1252::representable(QChar(0x008F)));
    EXPECT_FALSE(cp1252::representable(QChar(0x0080)));
    EXPECT_FALSE(cp1252::representable(QChar(0x03A9)));
    EXPECT_FALSE(cp1252::representable(QChar(0xD83D)));
}

TEST(Cp1252, CaseMappingIsOneForOneWithinTheCodePage)
{
    // The distance between the cases varies, so no fixed offset will do: é and É are bytes 0xE9
    // and 0xC9, but ÿ and Ÿ are 0xFF and 0x9F.
    struct Pair { char16_t lower, upper; };
    const QList<Pair> pairs = {
        {u'a', u'A'}, {u'z', u'Z'}, {0xE9, 0xC9} /* é É */, {0xE0, 0xC0} /* à À */,
        {0xFE, 0xDE} /* þ Þ */, {0x0153, 0x0152} /* œ Œ */, {0x0161, 0x0160} /* š Š */,
        {0x017E, 0x017D} /* ž Ž */, {0x00FF, 0x0178} /* ÿ Ÿ */,
    };
    for (const Pair &p : pairs) {
        EXPECT_EQ(cp1252::toUpper(QChar(p.lower)).unicode(), p.upper) << int(p.lower);
        EXPECT_EQ(cp1252::toLower(QChar(p.upper)).unicode(), p.lower) << int(p.upper);
        EXPECT_EQ(cp1252::toUpper(QChar(p.upper)).unicode(), p.upper);
        EXPECT_EQ(cp1252::toLower(QChar(p.lower)).unicode(), p.lower);
    }
    // No partner in the code page, or outside it: unchanged.
    const QList<char16_t> unchanged = {0xDF /* ß */, 0xB5 /* µ */, 0x0192 /* ƒ */, 0xF7 /* ÷ */,
                                       0xD7 /* × */, 0xAA /* ª */, u'1', u'\\', 0x03C9 /* ω */,
                                       0x0142 /* ł */, 0x0141 /* Ł */};
    // µ and ƒ do have capitals in Unicode (U+039C and U+0191), but outside the code page. ł and Ł
    // are a pair, yet both lie outside, so neither is turned into the other.
    for (char16_t c : unchanged) {
        EXPECT_EQ(cp1252::toUpper(QChar(c)).unicode(), c) << int(c);
        EXPECT_EQ(cp1252::toLower(QChar(c)).unicode(), c) << int(c);
    }

    // Across the whole code page the mapping agrees with Unicode's simple
    // mapping wherever that stays inside the code page.
    const QString all = cp1252::decode(allBytes());
    // Qt's own mapping is the yardstick. For ÿ it gives U+0178, which is representable and so
    // expected; for µ it gives U+039C, which is not, so µ itself is expected.
    for (QChar c : all) {
        const QChar up = c.toUpper(), low = c.toLower();
        EXPECT_EQ(cp1252::toUpper(c), cp1252::representable(up) ? up : c) << int(c.unicode());
        EXPECT_EQ(cp1252::toLower(c), cp1252::representable(low) ? low : c) << int(c.unicode());
    }

    // Strings keep their length: ß stays ß, where QString::toUpper would write SS.
    EXPECT_EQ(cp1252::toUpper(QString::fromUtf8("straße œuvre ÿ é")), QString::fromUtf8("STRAßE ŒUVRE Ÿ É"));
    EXPECT_EQ(cp1252::toLower(QString::fromUtf8("ÉTÉ ŠKODA ŽUT Ÿ")), QString::fromUtf8("été škoda žut ÿ"));
    EXPECT_EQ(cp1252::toUpper(QString::fromUtf8("a😀ω")), QString::fromUtf8("A😀ω"));
}
