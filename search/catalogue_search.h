#pragma once

#include "search/folded_text.h"

#include <QString>
#include <QtGlobal>

// The catalogue search passes: one catalogue file read from first line to
// last, each matching line handed to a sink as one result row. No widgets.
namespace mvt {

enum class SearchKind { Name, Substring, Extension, Theme };

// One found file, as the four result lists hold it at one index.
struct ResultRow {
    QString fileName;   // text after the line's last '\' (whole line when none), upper case
    QString extension;  // the extension column: 3 characters or blanks, per search
    QString medium;     // medium name (the theme search: the catalogue's file name)
    QString path;       // the catalogue line upper-cased, without its quotes
};

// Receives the rows of a search in order; returning false stops the search at once.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual bool addRow(ResultRow &&row) = 0;
};

class CatalogueSearch {
public:
    // Name/Substring/Theme: `text` as typed (upper-cased here by the code page's one-for-one rule,
    // the same rule as the lines); Extension: the chosen extension as the entry holds it
    // (its first 3 characters, blank-padded when shorter).
    CatalogueSearch(SearchKind kind, const QString &text);
    enum class Outcome { Read, Unopened, Stopped };
    // Reads one catalogue file from first line to last, appending each match to `sink`;
    // the file is closed on return whatever the outcome.
    Outcome searchCatalogue(const QString &filePath, const QString &mediumName, RowSink &sink) const;

    SearchKind kind() const { return kind_; }
    // The text compared with the lines: upper-cased (name, substring) or the
    // three positions of the extension.
    const QString &text() const { return text_; }

private:
    SearchKind kind_;
    QString text_;
    FoldedText folded_;
    bool matchable_ = false;   // false: no line can match, nothing is tested
};

// The longest name a file system gives one entry, in bytes (and so in
// characters of the code page). A catalogue line whose file name (the part
// after its last backslash) is longer is no recorded path: it gives no row in any
// search. This also bounds the rows one line gives a substring search.
inline constexpr qsizetype MaxNameLength = 255;

// Catalogue bytes as a result row shows them: decoded from the code page, a
// control character (a CR or a LF alone inside a line, a TAB) shown as '?',
// as the file finder records one.
QString rowText(QByteArrayView bytes);

// The medium name a search gives a catalogue file name (".lst" rules of the search kind).
QString mediumNameOf(const QString &catalogueFileName, SearchKind kind);
// The sorted view's item for a row: file name, 60 blanks, one blank, the row number.
QString sortedViewItem(const QString &fileName, qsizetype row);

} // namespace mvt
