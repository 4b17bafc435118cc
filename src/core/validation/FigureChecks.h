#pragma once
// The checks of a form's figures against each other and against other forms:
// the totals its list compares, its figures beside the ledger, its position
// totals per branch, and the figure pairs its own file declares.
#include "core/validation/CheckContext.h"

namespace mirel::validation {

void CheckFigures(CheckContext& ctx, const forms::FormDecl& form);

} // namespace mirel::validation
