#pragma once
// The restore-point tables of a month: a full copy of each form table, named
// after the month and the correction box (not the report kind).
#include <QString>

namespace mirel {

class ReportMonth;
struct ReportChoice;

// "_" + MMyyyy, or "_K_" + correction number + MMyyyy when the correction box
// is ticked: mirel_f0600_082016, mirel_f0600_K_1082016.
QString RestorePointTable(const QString& formTable, const ReportChoice& choice);

// The same name for another month (the restores take the month of the archive).
QString RestorePointTable(const QString& formTable, const ReportChoice& choice, const ReportMonth& month);

} // namespace mirel
