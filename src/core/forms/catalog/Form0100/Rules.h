#pragma once
// Form 0100's own ways of computing and keeping its lines, plugged into its
// position rules.
#include "core/forms/PositionRules.h"

namespace mirel::forms {

// The mapping "31042" is the year's result (income less expenses).
Decimal Form0100LineAmount(PositionFigures& figures, const QString& office, const QString& mapping, const PositionRow& row);
// A save outside "000" brings the line and its parent in "000" to their sums
// over the branches.
void Form0100AfterSave(PositionFigures& figures, const QString& branch, const QString& line, const QString& parent);
void Form0100AfterSaves(PositionFigures& figures, const QString& branch, const QStringList& lines, const QStringList& parents);
// View Konsol offers to rebuild "000" and recomputes its two top lines.
void Form0100Konsol(PositionFigures& figures);
QList<PositionTotal> Form0100Totals(PositionFigures& figures, const QString& branch);

} // namespace mirel::forms
