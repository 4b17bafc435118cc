#pragma once
// The hooks of the position forms that compute or keep something in step
// their own way; plugged into their rules in PositionFormRules.cpp.
#include "forms/PositionRules.h"

namespace mirel::forms {

// Form 0100: the mapping "31042" is the year's result (income less expenses).
Decimal Form0100LineAmount(PositionList& list, const QString& office, const QString& mapping, const PositionRow& row);
// Form 0100: a save outside "000" brings the line and its parent in "000" to
// their sums over the branches.
void Form0100AfterSave(PositionList& list, const QString& branch, const QString& line, const QString& parent);
void Form0100AfterSaves(PositionList& list, const QString& branch, const QStringList& lines, const QStringList& parents);
// Form 0100: View Konsol offers to rebuild "000" and recomputes its two top lines.
void Form0100Konsol(PositionList& list);
QList<PositionTotal> Form0100Totals(PositionList& list, const QString& branch);

// Form 0101: Update Konsol rebuilds "000" and the parents, clearing 6202000000.
void Form0101UpdateKonsol(PositionList& list, Progress& rows);

// Form 0200: every save brings the line in "000" to its sum over the branches.
void Form0200AfterSave(PositionList& list, const QString& branch, const QString& line, const QString& parent);
void Form0200AfterSaves(PositionList& list, const QString& branch, const QStringList& lines, const QStringList& parents);
QList<PositionTotal> Form0200Totals(PositionList& list, const QString& branch);
// Form 0200: Update Konsol rebuilds "000", the parents and the result
// subtotals of every branch, then nets the inter-office lines of "000".
void Form0200UpdateKonsol(PositionList& list, Progress& rows);

} // namespace mirel::forms
