/*
 * Joins the file name, the sheet and row (only when row is above 0) and the column (only when it
 * is 0 or more) before the reason.
 */
#include "core/sheetload/SheetProblem.h"

#include "core/workbook/SheetReader.h"

namespace mirel::sheetload {

QString SheetProblem::text() const {
    QString out = file;
    if (row > 0) {
        out += QStringLiteral(", sheet \"%1\", baris %2").arg(sheet).arg(row);
        if (column >= 0)
            out += QStringLiteral(", kolom %1 (%2)").arg(workbook::ColumnLetters(column), columnName);
    }
    return out + QStringLiteral(": ") + reason;
}

} // namespace mirel::sheetload
