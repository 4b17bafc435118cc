#pragma once
// Form 0101's Update Konsol, plugged into its position rules.
#include "core/forms/PositionRules.h"

namespace mirel::forms {

// Rebuilds "000" and the parents, clearing 6202000000.
void Form0101UpdateKonsol(PositionFigures& figures, Progress& rows);

} // namespace mirel::forms
