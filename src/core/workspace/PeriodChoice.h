#pragma once
// Choosing the report period by hand (mirel-cli set-period): any month that
// has not been archived yet.
#include "core/report/ReportMonth.h"

#include <QString>

namespace mirel {

class DataModule;

// Empty when `month` may become the period; else why not: an
// archived month comes back only through Restore Data, with its rows.
QString ArchivedPeriodProblem(DataModule& dm, const ReportMonth& month);

// Stores `month` unless ArchivedPeriodProblem refuses it
// (the reason is returned; nothing is written then).
QString SetReportPeriod(DataModule& dm, const ReportMonth& month);

// The working database has been made (its period table is there): a new demo
// bank's month can become the period.
bool HasReportPeriodTable(DataModule& dm);

} // namespace mirel
