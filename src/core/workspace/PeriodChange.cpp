/*
 * Guards the monthly period change. A month may be left only after its archive code has a row in
 * the backup log for the month's last day, and only after the user confirms. IsMonthArchived
 * checks that row. ChangeToNextMonth runs the check, asks the question, stores the next month
 * through StoreReportPeriod, then calls the caller's reload before the closing message so the
 * screen already shows the new month.
 */
#include "core/workspace/PeriodChange.h"

#include "core/base/Dates.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/report/ReportChoice.h"
#include "core/report/ReportPeriod.h"

#include <QStringList>

namespace mirel {

bool IsMonthArchived(DataModule& dm, const ReportChoice& choice) {
    // Counts log rows that match both the archive code built from choice (kind, correction and
    // period) and that period's last day; any answer other than "0" counts as archived.
    return GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) FROM ") +
                               dm.qualified(QStringLiteral("`mirel_backup_log`")) +
                               QStringLiteral(" WHERE kode_arsip=") + QuoteSql(ArchiveCode(choice)) +
                               QStringLiteral(" AND tgl_laporan=") + SqlDate(choice.period.lastDay())) != QLatin1String("0");
}

bool ChangeToNextMonth(DataModule& dm, const ReportChoice& choice, const std::function<void()>& reload) {
    const ReportMonth period = choice.period;
    // Refusal path: nothing is written and the caller's reload is never called.
    if (!IsMonthArchived(dm, choice)) {
        ShowMessageKind(dm.prompter(), 2,
                        QStringList{QStringLiteral("Maaf, Anda belum melakukan Update Status Kirim Data Pelaporan Bulan=") +
                                        MonthNameID(period.month()) + QStringLiteral(" Tahun=") +
                                        QString::number(period.year()) + QStringLiteral("...!"),
                                    QStringLiteral(" Step-Step untuk Update Status Kirim Data"),
                                    QStringLiteral(" 1. Klik Button Export ALL "),
                                    QStringLiteral(" 2. Klik Button Save Point "),
                                    QStringLiteral(" 3. Klik Button Update Status")}
                            .join(QLatin1Char('\n')));
        return false;
    }
    const ReportMonth next = period.next();
    // The question names the target month, e.g. a December 2023 period asks about Januari-2024;
    // declining returns false with nothing stored.
    if (!ShowMessageKind(dm.prompter(), 3,
                         QStringLiteral("Jalankan Proses Ganti Bulan Data manjadi ") + MonthNameID(next.month()) +
                             QLatin1Char('-') + QString::number(next.year()) + QStringLiteral(" ?")))
        return false;
    if (!StoreReportPeriod(dm, next))
        return false; // logged by ExecSql; the screen keeps the old month
    // reload is optional; an empty std::function is skipped and only the closing message follows.
    if (reload)
        reload();
    ShowMessageKind(dm.prompter(), 1, QStringLiteral("Proses Ganti Bulan sudah dijalankan..."));
    return true;
}

} // namespace mirel
