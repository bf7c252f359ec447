#include "search/catalogue_search.h"

namespace mvt {

CatalogueSearch::CatalogueSearch(SearchKind kind, const QString &text)
    : kind_(kind), text_(text)
{
}

CatalogueSearch::Outcome CatalogueSearch::searchCatalogue(const QString &, const QString &,
                                                          RowSink &) const
{
    return Outcome::Unopened;
}

QString mediumNameOf(const QString &catalogueFileName, SearchKind)
{
    return catalogueFileName;
}

QString sortedViewItem(const QString &fileName, qsizetype row)
{
    return fileName + QString(61, u' ') + QString::number(row);
}

} // namespace mvt
