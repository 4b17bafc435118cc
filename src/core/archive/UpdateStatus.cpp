// Update Status: the month's restore-point tables into the archive tables
// under the archive code, the month's header rows into `mirel_header_arsip`
// and the `mirel_backup_log` row, in one transaction; the restore-point
// tables are dropped only once it is committed.
#include "core/archive/ArchiveColumns.h"
#include "core/archive/ArchiveRun.h"
#include "core/archive/RestorePointName.h"
#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/report/FormMonths.h"
#include "core/report/ReportKind.h"

namespace mirel {

namespace {

// Copies the institution's header rows for the month's last day and the kind's status code. The
// DELETE first makes a second run under the same code replace the rows rather than add to them.
// The INSERT has no column list, so `mirel_header_arsip` must have `mirel_header`'s columns in the
// same order, followed by `kode_arsip`.
void ArchiveHeaderRows(StatementRunner& run, const ArchiveRequest& request, const QString& code) {
    const QString archive = run.table(QStringLiteral("mirel_header_arsip"));
    run.setContext(QStringLiteral("mirel_header_arsip"));
    run.exec(QStringLiteral("DELETE FROM ") + archive + QStringLiteral(" WHERE kode_arsip=") + QuoteSql(code));
    run.exec(QStringLiteral("INSERT INTO ") + archive + QStringLiteral(" SELECT *, ") + QuoteSql(code) +
             QStringLiteral(" AS kode_arsip FROM ") + run.table(QStringLiteral("mirel_header")) +
             QStringLiteral(" WHERE sandi_bpr=") + QuoteSql(request.institutionCode) +
             QStringLiteral(" AND periode_data=") + SqlDate(request.choice.period.lastDay()) +
             QStringLiteral(" AND kode_status_koreksi=") + QuoteSql(ReportKindAt(request.choice.kind).statusCode));
}

} // namespace

ArchiveResult RunUpdateStatus(DataModule& dm, const ArchiveRequest& request, Progress& forms) {
    ArchiveResult result;
    // A No returns Cancelled before any lock is taken.
    if (!ShowMessageKind(dm.prompter(), 3, QStringLiteral("Data Hasil Pengiriman akan dibackup, lanjutkan ?")))
        return result;
    // The rows archived are those Save Point kept.
    const QString place = RestorePointPlace(request.choice, request.choice.period);
    // If the month's locks cannot be taken, the result is Failed with nothing touched.
    FormLocks locks = MonthFormLocks(dm, request.choice.period, QStringLiteral("Update Status"));
    if (!locks.take()) {
        result.outcome = ArchiveOutcome::Failed;
        return result;
    }
    // Unlike Save Point, the confirmation is given the restore point's place, since those are the
    // months archived.
    if (!ConfirmFormMonths(dm, request.choice.period, place))
        return result;
    // The code is set before RunAttempts, so the result carries it whatever the outcome.
    result.archiveCode = ArchiveCode(request.choice);
    const QString code = result.archiveCode;
    RunAttempts(dm, request, result, locks, [&](StatementRunner& run, ArchiveResult& done) {
        const QList<RegisteredForm> registry = ReadFormRegistry(dm);
        QStringList points;
        QList<QStringList> columns;
        for (const RegisteredForm& form : registry) {
            // These are the same names Save Point gives the chosen month's restore points.
            points << RestorePointTable(form.namaTable, request.choice);
            columns << ArchivedColumns(form);
        }
        RequireRestorePoints(dm, points);
        {
            FormGauge gauge(forms, registry.size());
            db::Transaction tx(dm.con());
            for (qsizetype i = 0; i < registry.size(); ++i) {
                const RegisteredForm& form = registry[i];
                AtForm(run, form);
                gauge.at(i, form);
                const QString archive = run.table(form.namaTable + QStringLiteral("_arsip"));
                const QString list = ColumnList(columns[i]);
                // Deleting the code's rows first makes a repeated Update Status of the same code
                // replace the archive rather than duplicate it.
                run.exec(QStringLiteral("DELETE FROM ") + archive + QStringLiteral(" WHERE kode_arsip=") +
                         QuoteSql(code));
                // Both sides use the same column list, and `kode_arsip` comes from the literal
                // code. The affected-row count is recorded as the form's row count.
                const qint64 rows = qint64(run.exec(QStringLiteral("INSERT INTO ") + archive + QStringLiteral(" (") +
                                                    list + QStringLiteral(", `kode_arsip`) SELECT ") + list +
                                                    QStringLiteral(", ") + QuoteSql(code) + QStringLiteral(" FROM ") +
                                                    run.table(points[i])));
                done.tables << ArchivedTable{form.kodeForm, points[i], form.namaTable + QStringLiteral("_arsip"), rows};
                gauge.finished(i + 1);
            }
            ArchiveHeaderRows(run, request, code);
            run.setContext(QStringLiteral("mirel_bulan_form"));
            for (const QString& statement : CopyFormMonthsStatements(dm, place, code))
                run.exec(statement);
            run.setContext(QStringLiteral("mirel_backup_log"));
            // The backup-log row is written in the same transaction, so it exists only if every
            // archive copy committed.
            run.exec(BackupLogUpsert(dm, code, request.choice.period));
            tx.commit();
        }
        // Archived: a restore-point table that cannot go now is only a leftover.
        QStringList drops;
        for (const QString& point : points)
            drops << run.table(point);
        // An empty registry gives no table names, and no DROP statement is sent.
        if (!drops.isEmpty())
            run.tidy(QStringLiteral("DROP TABLE IF EXISTS ") + drops.join(QStringLiteral(", ")));
    });
    // The success message is shown only for a Completed outcome.
    if (result.outcome == ArchiveOutcome::Completed)
        ShowMessageKind(dm.prompter(), 1, QStringLiteral("Data Hasil Export sudah berhasil diarsipkan..."));
    return result;
}

} // namespace mirel
