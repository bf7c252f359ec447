#pragma once

#include <QByteArray>
#include <QtEndian>

// What the metafile check and the metafile helper share of the two formats'
// layout: little-endian fields and the sizes of the WMF headers.
namespace mvt::metafile {

// The device a metafile is drawn for.
constexpr double PixelsPerInch = 96.0;

// WMF: the Aldus placeable header before the metafile header.
constexpr quint32 PlaceableKey = 0x9AC6CDD7;
constexpr int PlaceableHeaderBytes = 22;
constexpr int WmfHeaderBytes = 18;

// Fields at byte `at`; the caller has checked that they lie inside `d`.
inline quint16 u16(const QByteArray &d, qsizetype at) { return qFromLittleEndian<quint16>(d.constData() + at); }
inline qint16 s16(const QByteArray &d, qsizetype at) { return qFromLittleEndian<qint16>(d.constData() + at); }
inline quint32 u32(const QByteArray &d, qsizetype at) { return qFromLittleEndian<quint32>(d.constData() + at); }
inline qint32 s32(const QByteArray &d, qsizetype at) { return qFromLittleEndian<qint32>(d.constData() + at); }

} // namespace mvt::metafile
