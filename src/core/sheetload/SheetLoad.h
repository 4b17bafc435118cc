#pragma once
// A form's sheet of an Excel workbook loaded into its table as the form's
// SheetLoadDecl says: every row is checked first (amounts are numbers, dates
// are days, texts fit their columns, no two rows share a key the table keeps
// unique), and only a sheet without a single bad cell is written, in one go.
#include "core/sheetload/SheetProblem.h"

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel
namespace mirel::forms {
struct FormDecl;
}

namespace mirel::sheetload {

struct SheetLoad {
    qint64 rows = 0;    // sheet rows written
    qint64 added = 0;   // rows the table did not have before
    qint64 skipped = 0; // rows left out for their blank cell in the declared column
    SheetProblems problems;
    bool ok() const { return problems.isEmpty(); }
};

// Reads the form's sheet from the workbook at `path` and, when every row is
// sound, replaces or updates the form table's rows on the working connection
// inside the caller's transaction: when the result is not ok the caller rolls
// back. `progress` counts the sheet's rows as they are checked. The form must
// declare a sheet load.
SheetLoad LoadSheetIntoTable(DataModule& dm, const forms::FormDecl& form, const QString& path, Progress& progress);

} // namespace mirel::sheetload
