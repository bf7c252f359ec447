/*
 * Finds an upper-cased text in raw catalogue bytes without regard to case and without changing or
 * copying those bytes. A 256-entry table gives the upper case of each byte, and the constructor
 * turns it around for the text's first and last byte. find() picks one of three searches, which
 * use those two bytes as a cheap filter and leave the full comparison to equalsAt(). They all give
 * the lowest matching position, or -1.
 */
#include "search/folded_text.h"

#include "platform/files/cp1252.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace mvt {

namespace {

ByteTable makeUpperBytes()
{
    ByteTable t{};
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString decoded = cp1252::decode(QByteArrayView(&byte, 1));
        const QByteArray upper = cp1252::encode(cp1252::toUpper(decoded));
        // Keeps the table one byte to one byte: a byte whose upper case does not encode to exactly
        // one byte stands for itself.
        t[size_t(b)] = upper.size() == 1 ? static_cast<unsigned char>(upper[0]) : static_cast<unsigned char>(b);
    }
    return t;
}

// The (at most two) bytes whose upper case is `upper`; the second repeats the
// first when there is only one.
void bytesFolding(unsigned char upper, unsigned char out[2])
{
    const ByteTable &t = upperBytes();
    int n = 0;
    // Set beforehand, so that both entries hold a defined value even if no byte folds to `upper`.
    out[0] = out[1] = upper;
    for (int b = 0; b < 256 && n < 2; ++b)
        if (t[size_t(b)] == upper)
            out[n++] = static_cast<unsigned char>(b);
    if (n == 1)
        out[1] = out[0];
}

} // namespace

const ByteTable &upperBytes()
{
    // Built on the first call; the reference stays valid, so callers may fetch the table once
    // before a loop.
    static const ByteTable table = makeUpperBytes();
    return table;
}

FoldedText::FoldedText(QByteArray upper) : upper_(std::move(upper))
{
    // front() and back() need at least one byte; find() answers -1 for an empty text before first_
    // or last_ is used.
    if (upper_.isEmpty())
        return;
    bytesFolding(static_cast<unsigned char>(upper_.front()), first_);
    bytesFolding(static_cast<unsigned char>(upper_.back()), last_);
#if defined(__x86_64__) || defined(__i386__)
    avx2_ = __builtin_cpu_supports("avx2");
#endif
}

bool FoldedText::equalsAt(const unsigned char *bytes) const
{
    const ByteTable &t = upperBytes();
    const unsigned char *text = this->bytes();
    // Only the searched bytes are folded, as the text is upper case already. The caller must make
    // sure that size() bytes can be read here.
    for (qsizetype i = 0, n = size(); i < n; ++i)
        if (t[bytes[i]] != text[i])
            return false;
    return true;
}

qsizetype FoldedText::find(const unsigned char *bytes, qsizetype from, qsizetype end) const
{
    const qsizetype m = size();
    if (m == 0 || end - from < m)
        return -1;
    // Inclusive: with end 40 and a text of 4 bytes it is 36, and the match would fill 36 to 39.
    const qsizetype last = end - m;   // the last possible start
#if defined(__x86_64__) || defined(__i386__)
    return avx2_ ? findAvx2(bytes, from, last) : findSse2(bytes, from, last);
#else
    return findScalar(bytes, from, last);
#endif
}

qsizetype FoldedText::findScalar(const unsigned char *bytes, qsizetype from, qsizetype last) const
{
    const qsizetype tail = size() - 1;
    for (qsizetype p = from; p <= last; ++p) {
        const unsigned char a = bytes[p], z = bytes[p + tail];
        if ((a == first_[0] || a == first_[1]) && (z == last_[0] || z == last_[1]) && equalsAt(bytes + p))
            return p;
    }
    return -1;
}

#if defined(__x86_64__) || defined(__i386__)

// Blocks of start positions are tested on their first and last bytes at once;
// only the positions that pass both are compared in full.
__attribute__((target("avx2"))) qsizetype FoldedText::findAvx2(const unsigned char *bytes, qsizetype from,
                                                               qsizetype last) const
{
    const qsizetype tail = size() - 1;
    const __m256i f0 = _mm256_set1_epi8(char(first_[0])), f1 = _mm256_set1_epi8(char(first_[1]));
    const __m256i l0 = _mm256_set1_epi8(char(last_[0])), l1 = _mm256_set1_epi8(char(last_[1]));
    qsizetype p = from;
    // A block is taken only if all its 32 starts are possible, so the load at p + tail ends at or
    // before last + tail, the final byte of the range. With last 36, one block covers 0 to 31 and
    // findScalar() tests 32 to 36.
    for (; p + 31 <= last; p += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + p));
        const __m256i z = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + p + tail));
        const __m256i ha = _mm256_or_si256(_mm256_cmpeq_epi8(a, f0), _mm256_cmpeq_epi8(a, f1));
        const __m256i hz = _mm256_or_si256(_mm256_cmpeq_epi8(z, l0), _mm256_cmpeq_epi8(z, l1));
        unsigned mask = unsigned(_mm256_movemask_epi8(_mm256_and_si256(ha, hz)));
        while (mask) {
            // The lowest set bit is the earliest start, so the first full match is the leftmost
            // one.
            const int bit = __builtin_ctz(mask);
            if (equalsAt(bytes + p + bit))
                return p + bit;
            // Clears the lowest set bit, the candidate that just failed: 1010 becomes 1000.
            mask &= mask - 1;
        }
    }
    return findScalar(bytes, p, last);
}

qsizetype FoldedText::findSse2(const unsigned char *bytes, qsizetype from, qsizetype last) const
{
    const qsizetype tail = size() - 1;
    const __m128i f0 = _mm_set1_epi8(char(first_[0])), f1 = _mm_set1_epi8(char(first_[1]));
    const __m128i l0 = _mm_set1_epi8(char(last_[0])), l1 = _mm_set1_epi8(char(last_[1]));
    qsizetype p = from;
    // The same bound as in findAvx2() for 16 starts: with last 36, blocks begin at 0 and 16, and
    // 32 to 36 are left over.
    for (; p + 15 <= last; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + p));
        const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + p + tail));
        const __m128i ha = _mm_or_si128(_mm_cmpeq_epi8(a, f0), _mm_cmpeq_epi8(a, f1));
        const __m128i hz = _mm_or_si128(_mm_cmpeq_epi8(z, l0), _mm_cmpeq_epi8(z, l1));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(ha, hz)));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            if (equalsAt(bytes + p + bit))
                return p + bit;
            mask &= mask - 1;
        }
    }
    return findScalar(bytes, p, last);
}

#endif

} // namespace mvt
