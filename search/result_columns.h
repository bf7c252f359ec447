#pragma once

#include "search/catalogue_search.h"

#include <QStringList>

namespace mvt {

// The rows a search finds, gathered column by column so that they go into
// the window's four result lists in one step each, however many there are.
// With a limit, the row that brings the rows of the search to it is the last
// one taken: the search stops there.
class ResultColumns : public RowSink {
public:
    // `limit` 0: no limit.
    explicit ResultColumns(qsizetype limit = 0) : limit_(limit) {}

    bool addRow(ResultRow &&row) override;

    qsizetype size() const { return paths.size(); }
    bool full() const { return limit_ > 0 && size() >= limit_; }

    QStringList fileNames, extensions, media, paths;

private:
    qsizetype limit_;
};

// "Nombre de fichiers trouvés: " and the count after one blank of its own.
QString foundCountLine(qsizetype rows);
// "Nbre de CD ou disquettes répertoriés : " and the count after one blank of its own.
QString catalogueCountLine(qsizetype catalogues);

} // namespace mvt
