#pragma once
// What is wrong with a sheet being loaded, pointing at the place as the user
// sees it in the spreadsheet: the sheet, the row number and the column letter.
#include "core/base/KeptProblems.h"

#include <QString>

namespace mirel::sheetload {

struct SheetProblem {
    QString file;
    QString sheet{};
    int row = 0;     // the sheet's row number; 0: the file as a whole
    int column = -1; // 0-based; -1: the row as a whole
    QString columnName{};
    QString reason{};

    // `FILE, sheet "S", baris N, kolom X (column): reason`, shorter where there
    // is no row or column.
    QString text() const;
};

using SheetProblems = KeptProblems<SheetProblem>;

} // namespace mirel::sheetload
