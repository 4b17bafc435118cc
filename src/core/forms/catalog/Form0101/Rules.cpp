// Form 0101's own rule: Update Konsol rebuilds "000" and the parents of every
// branch, and clears line 6202000000 in every branch.
#include "core/forms/PositionFigures.h"
#include "core/forms/catalog/Form0101/Rules.h"

namespace mirel::forms {

void Form0101UpdateKonsol(PositionFigures& figures, Progress& rows) {
    figures.konsolWalk(rows, {QStringLiteral("6202000000")}, nullptr);
}

} // namespace mirel::forms
