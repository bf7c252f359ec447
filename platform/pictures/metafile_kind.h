#pragma once

#include <QByteArray>

namespace mvt {

// The two Windows metafile formats, told apart by their first bytes.
enum class MetafileKind { None, Wmf, Emf };

// How many leading bytes metafileKind() needs to decide.
constexpr int MetafileHeadBytes = 44;

// Larger metafiles are not drawn.
constexpr qint64 MaxMetafileBytes = 32 * 1024 * 1024;

// Nor metafiles of more records: real ones hold far fewer, and drawing this
// many already takes about the helper's whole time.
constexpr qint64 MaxMetafileRecords = 100 * 1000;

// WMF: an Aldus placeable header, or a bare metafile header (type 1 or 2,
// header of 9 words, version 1.0 or 3.0). EMF: a header record carrying the
// " EMF" signature.
MetafileKind metafileKind(const QByteArray &head);

// Whether the records of a whole metafile lie end to end inside it and close
// with the end-of-file record: every record at least its own header long and
// no record running past the end, at most MaxMetafileRecords of them. A
// record of size zero, which would make a player step in place for ever, or a
// cut-off file, fails. In an EMF the parts a record points to lie within it
// as well: the header's description, and the bitmap of a record that carries
// one (as many bits as its header says), which the drawing library would
// otherwise read past its buffer.
bool metafileRecordsWhole(const QByteArray &data, MetafileKind kind);

} // namespace mvt
