#pragma once
// Record-list forms whose rules fill a file of their own; plugged into the
// table of RecordFormHooks.cpp.
#include "forms/RecordHooks.h"

namespace mirel::forms {

// Form 0600: loans — grid, office filter, Import, search without hyphens,
// totals with the net balance, the entry window's rules.
const RecordHooks& Form0600Hooks();

} // namespace mirel::forms
