#pragma once
// Rows of a query written as typed cells: numbers as numbers, dates as dates,
// NULL and the empty date as empty cells.
#include "core/workbook/SheetWriter.h"

#include <QList>

namespace mirel {
class Progress;
namespace db {
class Result;
}
} // namespace mirel

namespace mirel::excel {

// The kind of cell each result column takes, from the server's field types.
QList<workbook::CellKind> CellKindsOf(const db::Result& rows);

// Every remaining row of `rows`, one sheet row each; the progress moves every
// few hundred rows. The number of rows written.
qint64 WriteResultRows(db::Result& rows, const QList<workbook::CellKind>& kinds, workbook::SheetWriter& sheet,
                       Progress& progress);

} // namespace mirel::excel
