/*
 * Splits each found row into parallel string lists and words the two count captions.
 */
#include "search/result_columns.h"

namespace mvt {

bool ResultColumns::addRow(ResultRow &&row)
{
    fileNames << std::move(row.fileName);
    extensions << std::move(row.extension);
    media << std::move(row.medium);
    paths << std::move(row.path);
    // Tested after the appends: with limit 3 the third row is kept and returns false.
    return !full();
}

QString foundCountLine(qsizetype rows)
{
    return QStringLiteral("Nombre de fichiers trouvés:  ") + QString::number(rows);
}

QString catalogueCountLine(qsizetype catalogues)
{
    return QStringLiteral("Nbre de CD ou disquettes répertoriés :  ") + QString::number(catalogues);
}

} // namespace mvt
