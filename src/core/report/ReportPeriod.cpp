/*
 * Keeps the report month as one dated row in `sistem`, stored as the month's last day.
 * StoredReportPeriod reads that date and accepts it only when it is valid and from 2018 on.
 * LoadReportPeriod falls back to December 2018 and writes that month back. StoreReportPeriod and
 * StoreReportPeriodStatement build the same upsert, so the row is inserted the first time and only
 * its date changes afterwards.
 */
#include "core/report/ReportPeriod.h"

#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"

namespace mirel {

namespace {
const QString kPeriodKind = QStringLiteral("TGL_MIREL");
const ReportMonth kFirstPeriod(QDate(2018, 12, 31));
} // namespace

std::optional<ReportMonth> StoredReportPeriod(DataModule& dm) {
    const QDate stored = LookupDate(dm, dm.qualified(QStringLiteral("sistem")), QStringLiteral("jenis"), kPeriodKind,
                                    QStringLiteral("tanggal"));
    // An invalid date or one from before 2018, such as 2017-06-30, counts as no stored month.
    if (stored.isValid() && stored.year() >= 2018)
        return ReportMonth(stored);
    return std::nullopt;
}

ReportMonth LoadReportPeriod(DataModule& dm) {
    if (const std::optional<ReportMonth> stored = StoredReportPeriod(dm))
        return *stored;
    // Any later load then finds the row, so the fallback is written only while the row is missing
    // or too old.
    ExecSql(dm, StoreReportPeriodStatement(dm, kFirstPeriod));
    return kFirstPeriod;
}

bool StoreReportPeriod(DataModule& dm, const ReportMonth& month) {
    return ExecSql(dm, StoreReportPeriodStatement(dm, month));
}

QString StoreReportPeriodStatement(DataModule& dm, const ReportMonth& month) {
    return QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("`sistem`")) +
           QStringLiteral(" (`jenis`, `tanggal`) VALUES (") + QuoteSql(kPeriodKind) + QStringLiteral(", ") +
           SqlDate(month.lastDay()) + QStringLiteral(") ON DUPLICATE KEY UPDATE tanggal=") + SqlDate(month.lastDay());
}

} // namespace mirel
