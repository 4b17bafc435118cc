#pragma once
// The two workbook kinds ReadSheet tells apart, each read by its own file.
#include "core/workbook/SheetReader.h"

namespace mirel::workbook {

// Fill `out` (rows, names, or the error) from an Excel 97-2003 compound file.
void ReadXlsSheet(const QString& path, const QString& sheet, SheetContents& out);

// Fill `out` from an Excel 2007+ zip package.
void ReadXlsxSheet(const QString& path, const QString& sheet, SheetContents& out);

// Picks `sheet` (or the first) out of `out.sheetNames`: its index, or -1 with
// the error set.
int ChooseSheet(const QString& sheet, SheetContents& out);

// Drops the blank cells at a row's end; false when nothing is left.
bool TrimRow(SheetRow& row);

// The shared texts of both kinds.
QString DamagedFile(const QString& detail);

} // namespace mirel::workbook
