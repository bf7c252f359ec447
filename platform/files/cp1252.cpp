/*
 * Converts UTF-16 text to and from a single-byte code page and maps letter case inside it.
 * Decoding indexes a 256-entry table built at compile time, while encoding searches the same 32
 * special characters in reverse, so both directions rest on one list. Case mapping works on one
 * UTF-16 unit at a time, by range arithmetic with a short pair list for the letters that do not
 * fit it. Nothing here changes shared state, so the functions can be called in any order.
 */
#include "platform/files/cp1252.h"

#include <array>

namespace mvt::cp1252 {
namespace {

// Characters of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> HighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// Starts with each byte mapped to its own number, then overwrites 0x80..0x9F: 0xE9 stays U+00E9,
// but 0x80 becomes U+20AC.
constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = char16_t(i);
    for (int i = 0; i < 32; ++i)
        t[0x80 + i] = HighBytes[i];
    return t;
}
constexpr std::array<char16_t, 256> DecodeTable = makeDecodeTable();

// Byte of a character, or -1 when the code page has none.
inline int byteOf(char16_t u)
{
    // U+0080..U+009F must not pass here: the table decides them, so U+0081 is found but U+0080
    // gives -1.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (HighBytes[i] == u)
            return 0x80 + i;
    return -1;
}

// The upper/lower pairs beyond ASCII and the Latin-1 letters.
struct Pair { char16_t lower, upper; };
// These pairs do not lie 0x20 apart. ÿ minus 0x20 would be 0xDF, which is ß, so the range in
// upperOf stops at 0xFE.
constexpr std::array<Pair, 4> ExtraPairs = {{
    {0x0153, 0x0152}, // œ Œ
    {0x0161, 0x0160}, // š Š
    {0x017E, 0x017D}, // ž Ž
    {0x00FF, 0x0178}, // ÿ Ÿ
}};

inline char16_t upperOf(char16_t u)
{
    if (u >= 'a' && u <= 'z')
        return u - 0x20;
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) // à..þ except ÷
        return u - 0x20;
    for (const Pair &p : ExtraPairs)
        if (p.lower == u)
            return p.upper;
    return u;
}

inline char16_t lowerOf(char16_t u)
{
    if (u >= 'A' && u <= 'Z')
        return u + 0x20;
    // Stops at 0xDE because 0xDF (ß) has no partner here; 0xD7 + 0x20 would turn × into ÷.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) // À..Þ except ×
        return u + 0x20;
    for (const Pair &p : ExtraPairs)
        if (p.upper == u)
            return p.lower;
    return u;
}

} // namespace

void encodeAppend(QByteArray &out, QStringView text, char replacement)
{
    const qsizetype start = out.size();
    // One byte per UTF-16 unit is the most the loop can write. The data pointer is taken
    // afterwards, since resizing may move the buffer.
    out.resize(start + text.size());
    char *dst = out.data() + start;
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = src[i];
        if (u < 0x80) {
            *dst++ = char(u);
            continue;
        }
        const int b = byteOf(u);
        if (b >= 0) {
            *dst++ = char(b);
            continue;
        }
        // One character outside the BMP is one replacement, not two.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(src[i + 1]))
            ++i;
        *dst++ = replacement;
    }
    // A surrogate pair uses two units but writes one byte, so the unused tail is cut off.
    out.truncate(dst - out.constData());
}

QByteArray encode(QStringView text, char replacement)
{
    QByteArray out;
    encodeAppend(out, text, replacement);
    return out;
}

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    // Plain char may be signed, and bytes from 0x80 up would then give negative table indexes.
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        dst[i] = DecodeTable[src[i]];
    return out;
}

bool representable(QChar c)
{
    return byteOf(c.unicode()) >= 0;
}

QChar toUpper(QChar c)
{
    return QChar(upperOf(c.unicode()));
}

QChar toLower(QChar c)
{
    return QChar(lowerOf(c.unicode()));
}

QString toUpper(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const char16_t *src = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        dst[i] = upperOf(src[i]);
    return out;
}

QString toLower(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const char16_t *src = text.utf16();
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        dst[i] = lowerOf(src[i]);
    return out;
}

} // namespace mvt::cp1252
