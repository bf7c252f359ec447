#include "platform/pictures/metafile_kind.h"

#include <QtEndian>

namespace mvt {
namespace {

constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableHeaderBytes = 22;
constexpr int WmfHeaderBytes = 18;
constexpr quint32 EmfSignature = 0x464D4520;   // " EMF"
constexpr quint32 EmrHeader = 1;
constexpr quint32 EmrEof = 14;
constexpr int EmfMinHeaderBytes = 88;

quint16 u16(const QByteArray &d, qsizetype at)
{
    return qFromLittleEndian<quint16>(d.constData() + at);
}

quint32 u32(const QByteArray &d, qsizetype at)
{
    return qFromLittleEndian<quint32>(d.constData() + at);
}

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
    while (d.size() - at >= 6) {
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

bool emfRecordsWhole(const QByteArray &d)
{
    qsizetype at = 0;
    // Each record: its type, then its size in bytes, a multiple of 4.
    while (d.size() - at >= 8) {
        const quint32 type = u32(d, at);
        const quint32 bytes = u32(d, at + 4);
        if (bytes < 8 || bytes % 4 != 0 || bytes > quint64(d.size() - at))
            return false;
        if (at == 0 && (type != EmrHeader || bytes < EmfMinHeaderBytes))
            return false;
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
