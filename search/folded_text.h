#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// Finding a text in catalogue bytes without regard to case, without decoding
// them: the bytes are compared through the code page's upper-case table.
namespace mvt {

using ByteTable = std::array<unsigned char, 256>;

// The upper case of every Windows-1252 byte, one byte for one, by the same
// rule as cp1252::toUpper (é -> É, œ -> Œ, ÿ -> Ÿ; ß, µ, ƒ stay).
const ByteTable &upperBytes();

// A text held as its upper-case code-page bytes.
class FoldedText {
public:
    FoldedText() = default;
    // `upper`: bytes already upper-cased (every byte its own upper case).
    explicit FoldedText(QByteArray upper);

    qsizetype size() const { return upper_.size(); }
    const unsigned char *bytes() const { return reinterpret_cast<const unsigned char *>(upper_.constData()); }
    bool isEmpty() const { return upper_.isEmpty(); }

    // True when the upper case of bytes[0, size()) is the text.
    bool equalsAt(const unsigned char *bytes) const;

    // The first position p in [from, end - size()] at which the upper case of
    // the bytes holds the text; -1 when there is none. `bytes` is readable
    // from `from` up to `end`.
    qsizetype find(const unsigned char *bytes, qsizetype from, qsizetype end) const;

private:
    qsizetype findScalar(const unsigned char *bytes, qsizetype from, qsizetype last) const;
#if defined(__x86_64__) || defined(__i386__)
    qsizetype findAvx2(const unsigned char *bytes, qsizetype from, qsizetype last) const;
    qsizetype findSse2(const unsigned char *bytes, qsizetype from, qsizetype last) const;
#endif

    QByteArray upper_;
    // A candidate needs the text's first and last bytes in place: each is
    // matched by at most two bytes of the code page (its lower and upper case).
    unsigned char first_[2] = {0, 0};
    unsigned char last_[2] = {0, 0};
    bool avx2_ = false;
};

} // namespace mvt
