#pragma once

#include <QString>

namespace mvt {

class CatalogueChunks;
class FoldedText;
class RowSink;

// The theme search over one catalogue: every line whose recorded path holds
// the theme, anywhere (drive, folders or file name), gives one row, however
// often the theme stands in it. The row's medium is `catalogueName`, the
// catalogue's file name whole; its extension column holds the path's last
// three characters when the path holds a "." anywhere, else four blanks.
// False once the sink has stopped the search.
bool searchThemeLines(CatalogueChunks &file, const FoldedText &theme, const QString &catalogueName, RowSink &sink);

} // namespace mvt
