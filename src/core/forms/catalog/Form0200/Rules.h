#pragma once
// Form 0200's own ways of keeping its lines in step, plugged into its
// position rules.
#include "core/forms/PositionRules.h"

namespace mirel::forms {

// Every save brings the line in "000" to its sum over the branches.
void Form0200AfterSave(PositionFigures& figures, const QString& branch, const QString& line, const QString& parent);
void Form0200AfterSaves(PositionFigures& figures, const QString& branch, const QStringList& lines, const QStringList& parents);
QList<PositionTotal> Form0200Totals(PositionFigures& figures, const QString& branch);
// Update Konsol rebuilds "000", the parents and the result subtotals of every
// branch, then nets the inter-office lines of "000".
void Form0200UpdateKonsol(PositionFigures& figures, Progress& rows);

} // namespace mirel::forms
