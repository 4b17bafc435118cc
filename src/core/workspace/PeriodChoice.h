#pragma once
// Choosing the report period by hand (mirel-cli set-period): any month that
// has not been archived yet.
#include <QDate>
#include <QString>

namespace mirel {

class DataModule;

// Empty when the month of `date` may become the period; else why not: an
// archived month comes back only through Restore Data, with its rows.
QString ArchivedPeriodProblem(DataModule& dm, const QDate& date);

// Stores the month end of `date` unless ArchivedPeriodProblem refuses it
// (the reason is returned; nothing is written then).
QString SetReportPeriod(DataModule& dm, const QDate& date);

// The working database has been made (its period table is there): a new demo
// bank's month can become the period.
bool HasReportPeriodTable(DataModule& dm);

} // namespace mirel
