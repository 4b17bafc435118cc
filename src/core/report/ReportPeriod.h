#pragma once
// The report period: the last day of the reporting month, kept in `sistem`
// under `jenis` "TGL_MIREL".
#include <QDate>
#include <optional>

namespace mirel {

class DataModule;

QDate LastDayOfMonth(const QDate& date);
// The last day of the month after the period's month.
QDate NextReportPeriod(const QDate& period);

// The stored period when there is one of the current report set (2018 on).
std::optional<QDate> StoredReportPeriod(DataModule& dm);

// The stored period for the main window. A missing one, or one before 2018 (the first year of the
// current report set), becomes 31 December 2018 and is written back.
QDate LoadReportPeriod(DataModule& dm);

// Moves the stored period; false (logged by ExecSql) when the write fails.
bool StoreReportPeriod(DataModule& dm, const QDate& period);
// Its statement, for a caller that runs it inside its own transaction; the
// row is created when there is none yet.
QString StoreReportPeriodStatement(DataModule& dm, const QDate& period);

} // namespace mirel
