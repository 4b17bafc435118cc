#pragma once
// A sheet cell read as the value of its table column. Texts as they are (a
// number cell as its digits, a date cell in the short date MM/dd/yyyy);
// amounts from number cells or from texts written as numbers ("1,234,567.46");
// dates from date cells or from texts in the short date M/d/yyyy. A blank
// amount is 0, a blank date empty (NULL) unless the date is part of the key.
#include "core/forms/FormDecl.h"
#include "core/workbook/SheetReader.h"

#include <QByteArray>
#include <QString>

namespace mirel::sheetload {

// Appends the column's value for `cell` to a tab-separated load row. Empty
// when it fits the column; otherwise why not, and nothing is appended.
// `inKey`: the column identifies a row, so a date cannot be left blank.
QString AppendCellValue(QByteArray& row, const forms::ColumnDecl& column, const workbook::SheetCell& cell,
                        bool inKey);

// Nothing in it but blanks.
bool IsBlankCell(const workbook::SheetCell& cell);

} // namespace mirel::sheetload
