#pragma once
// The checks that follow from a form's declaration alone: its columns (codes,
// widths, required fields, dates, the characters a file can hold), its key,
// its entry rules (computed columns, digits), its month rule and its report
// lines, and the row checks its own file declares.
#include "core/validation/CheckContext.h"

namespace mirel::validation {

void CheckColumns(CheckContext& ctx, const forms::FormDecl& form);
// A form of another month (quarter ends, December) that holds rows; its other checks are not run.
void CheckMonth(CheckContext& ctx, const forms::FormDecl& form);

} // namespace mirel::validation
