#pragma once
// "Buka File Excel" of a list window: which sheet of a workbook holds the
// form's rows, where they start, the table column each sheet column fills,
// which rows are left out, and whether the sheet replaces the table's rows or
// updates them. Declared in the form's own file.
#include <span>

namespace mirel::forms {

struct SheetLoadDecl {
    const char* sheet = nullptr; // the sheet by name; null: the workbook's first sheet
    int skipRows = 0;            // sheet rows above the data (titles, captions)
    // The table column of sheet column A, B, ... in order; empty: the form's
    // columns in their declared order.
    std::span<const char* const> columns{};
    // A row whose cell for this column is blank is left out; null: only rows
    // blank in every column are.
    const char* skipBlank = nullptr;
    // Empty: the sheet's rows replace the table's. Otherwise a row whose key
    // is in the table updates only these columns, a new key adds the row.
    std::span<const char* const> updateColumns{};
};

} // namespace mirel::forms
