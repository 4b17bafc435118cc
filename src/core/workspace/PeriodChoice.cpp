/*
 * Lets a month be set as the report period by hand. A month whose last day already appears in the
 * backup log is refused. ArchivedPeriodProblem builds the refusal text, SetReportPeriod checks it
 * before writing, and HasReportPeriodTable tells whether the working database has its `sistem`
 * table yet.
 */
#include "core/workspace/PeriodChoice.h"

#include "core/base/Dates.h"
#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/report/ReportPeriod.h"

namespace mirel {

QString ArchivedPeriodProblem(DataModule& dm, const ReportMonth& month) {
    // Any archive code logged for that last day blocks the month, whatever its report kind; ORDER
    // BY with LIMIT 1 makes the quoted code the lowest one.
    const QString code = GetSqlValue(dm, QStringLiteral("SELECT kode_arsip FROM ") +
                                             dm.qualified(QStringLiteral("`mirel_backup_log`")) +
                                             QStringLiteral(" WHERE tgl_laporan=") + SqlDate(month.lastDay()) +
                                             QStringLiteral(" ORDER BY kode_arsip LIMIT 1"));
    // No row means the month has not been archived, so the empty string signals no problem.
    if (code.isEmpty())
        return {};
    return QStringLiteral("Bulan ") + MonthNameID(month.month()) + QLatin1Char(' ') + QString::number(month.year()) +
           QStringLiteral(" sudah diarsipkan (Kode Arsip ") + code +
           QStringLiteral("); kembali ke bulan itu dengan Restore Data.");
}

QString SetReportPeriod(DataModule& dm, const ReportMonth& month) {
    if (QString problem = ArchivedPeriodProblem(dm, month); !problem.isEmpty())
        return problem;
    // The refusal check runs first, so an archived month is never written.
    if (!StoreReportPeriod(dm, month))
        return QStringLiteral("Periode tidak dapat disimpan (lihat rakit_logbin).");
    return {};
}

bool HasReportPeriodTable(DataModule& dm) {
    // Looks for the `sistem` table under the session's database name; only a count of exactly "1"
    // gives true.
    return GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=") +
                               QuoteSql(dm.session().NamaDatabase) + QStringLiteral(" AND TABLE_NAME='sistem'")) ==
           QLatin1String("1");
}

} // namespace mirel
