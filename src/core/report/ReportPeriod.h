#pragma once
// The report period kept in `sistem` under `jenis` "TGL_MIREL" (its last day).
#include "core/report/ReportMonth.h"

#include <optional>

namespace mirel {

class DataModule;

// The stored month when there is one of the current report set (2018 on).
std::optional<ReportMonth> StoredReportPeriod(DataModule& dm);

// The stored month for the main window. A missing one, or one before 2018 (the first year of the
// current report set), becomes December 2018 and is written back.
ReportMonth LoadReportPeriod(DataModule& dm);

// Moves the stored month; false (logged by ExecSql) when the write fails.
bool StoreReportPeriod(DataModule& dm, const ReportMonth& month);
// Its statement, for a caller that runs it inside its own transaction; the
// row is created when there is none yet.
QString StoreReportPeriodStatement(DataModule& dm, const ReportMonth& month);

} // namespace mirel
