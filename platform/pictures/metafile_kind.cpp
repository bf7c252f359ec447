#include "platform/pictures/metafile_kind.h"

#include "platform/pictures/metafile_bytes.h"

#include <cstdlib>

namespace mvt {
namespace {

using namespace metafile;

constexpr quint32 EmfSignature = 0x464D4520;   // " EMF"
constexpr quint32 EmrHeader = 1;
constexpr quint32 EmrEof = 14;
constexpr int EmfMinHeaderBytes = 88;
constexpr int BitmapInfoHeaderBytes = 40;
constexpr quint32 BiRgb = 0;
constexpr quint32 BiBitfields = 3;

// Records carrying a bitmap, and where their offBmi, cbBmi, offBits and
// cbBits fields lie: BITBLT, STRETCHBLT, SETDIBITSTODEVICE, STRETCHDIBITS,
// CREATEMONOBRUSH, CREATEDIBPATTERNBRUSHPT.
struct BitmapFields {
    quint32 type;
    quint32 at;
};
constexpr BitmapFields EmfBitmapRecords[] = {{76, 84}, {77, 84}, {80, 48}, {81, 48}, {93, 16}, {94, 16}};

bool isWmfHeader(const QByteArray &d, qsizetype at)
{
    if (d.size() < at + WmfHeaderBytes)
        return false;
    const quint16 type = u16(d, at);
    const quint16 words = u16(d, at + 2);
    const quint16 version = u16(d, at + 4);
    return (type == 1 || type == 2) && words == 9 && (version == 0x0100 || version == 0x0300);
}

qsizetype wmfHeaderAt(const QByteArray &d)
{
    if (d.size() >= 4 && u32(d, 0) == PlaceableKey)
        return PlaceableHeaderBytes;
    return 0;
}

bool wmfRecordsWhole(const QByteArray &d)
{
    qsizetype at = wmfHeaderAt(d);
    if (!isWmfHeader(d, at))
        return false;
    at += WmfHeaderBytes;
    // Each record: its size in 16-bit words (32 bits), then its function.
    for (qint64 records = 0; d.size() - at >= 6; ++records) {
        if (records >= MaxMetafileRecords)
            return false;
        const quint64 bytes = quint64(u32(d, at)) * 2;
        const quint16 function = u16(d, at + 4);
        if (bytes < 6 || bytes > quint64(d.size() - at))
            return false;
        if (function == 0)
            return true;
        at += qsizetype(bytes);
    }
    return false;
}

// The header's description (two strings, the first ending in a NUL, of
// nDescription UTF-16 units in all) lies within the header record; the
// library reads the second string from the end of the first for as many
// units again, which must stay in the file.
bool emfDescriptionWithin(const QByteArray &d, quint32 headerBytes)
{
    const quint64 units = u32(d, 60);
    const quint64 offset = u32(d, 64);
    if (offset == 0)
        return true;
    if (offset < EmfMinHeaderBytes || offset % 2 != 0 || units == 0 || offset + 2 * units > headerBytes)
        return false;
    for (quint64 i = 0; i < units; ++i) {
        if (u16(d, qsizetype(offset + 2 * i)) == 0)
            return offset + 2 * (i + 1) + 2 * units <= quint64(d.size());
    }
    return false;
}

// A bitmap record's info and bits lie within the record, and the bits are as
// many as the info says (the library reads them by the info's size).
bool emfBitmapWithin(const QByteArray &d, qsizetype at, quint32 bytes, quint32 fields)
{
    if (bytes < fields + 16)
        return false;
    const quint64 offBmi = u32(d, at + fields);
    const quint64 cbBmi = u32(d, at + fields + 4);
    const quint64 offBits = u32(d, at + fields + 8);
    const quint64 cbBits = u32(d, at + fields + 12);
    if (cbBmi == 0 && cbBits == 0)
        return true;   // a transfer without a source bitmap
    if (offBmi + cbBmi > bytes || offBits + cbBits > bytes || cbBmi < BitmapInfoHeaderBytes)
        return false;
    const qsizetype info = at + qsizetype(offBmi);
    const quint64 infoBytes = u32(d, info);
    const quint64 width = std::abs(qint64(s32(d, info + 4)));
    const quint64 height = std::abs(qint64(s32(d, info + 8)));
    const quint64 bitCount = u16(d, info + 14);
    const quint32 compression = u32(d, info + 16);
    const quint64 used = u32(d, info + 32);
    quint64 colours = used != 0 ? used : bitCount <= 8 ? quint64(1) << bitCount : 0;
    if (compression == BiBitfields && infoBytes == BitmapInfoHeaderBytes)
        colours += 3;   // the three masks
    if (infoBytes < BitmapInfoHeaderBytes || infoBytes + 4 * colours > cbBmi || bitCount > 64)
        return false;
    if (compression == BiRgb || compression == BiBitfields) {
        const quint64 stride = (width * bitCount + 31) / 32 * 4;
        if (stride != 0 && height > cbBits / stride)
            return false;
    }
    return true;
}

bool emfRecordsWhole(const QByteArray &d)
{
    qsizetype at = 0;
    // Each record: its type, then its size in bytes, a multiple of 4.
    for (qint64 records = 0; d.size() - at >= 8; ++records) {
        if (records >= MaxMetafileRecords)
            return false;
        const quint32 type = u32(d, at);
        const quint32 bytes = u32(d, at + 4);
        if (bytes < 8 || bytes % 4 != 0 || bytes > quint64(d.size() - at))
            return false;
        if (at == 0 && (type != EmrHeader || bytes < EmfMinHeaderBytes || !emfDescriptionWithin(d, bytes)))
            return false;
        for (const BitmapFields &b : EmfBitmapRecords) {
            if (type == b.type && !emfBitmapWithin(d, at, bytes, b.at))
                return false;
        }
        if (type == EmrEof)
            return true;
        at += bytes;
    }
    return false;
}

} // namespace

MetafileKind metafileKind(const QByteArray &head)
{
    if (head.size() >= MetafileHeadBytes && u32(head, 0) == EmrHeader && u32(head, 40) == EmfSignature)
        return MetafileKind::Emf;
    if (isWmfHeader(head, wmfHeaderAt(head)))
        return MetafileKind::Wmf;
    return MetafileKind::None;
}

bool metafileRecordsWhole(const QByteArray &data, MetafileKind kind)
{
    switch (kind) {
    case MetafileKind::Wmf:
        return wmfRecordsWhole(data);
    case MetafileKind::Emf:
        return emfRecordsWhole(data);
    case MetafileKind::None:
        break;
    }
    return false;
}

} // namespace mvt
