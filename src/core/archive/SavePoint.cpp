// Save Point: every form table copied into the month's restore-point table.
// The copies are built under temporary names and take the restore-point names
// together, so an earlier Save Point of the month stays whole until then.
#include "core/archive/ArchiveRun.h"
#include "core/archive/RestorePointName.h"
#include "core/archive/StagedTables.h"
#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/report/FormMonths.h"

namespace mirel {

ArchiveResult RunSavePoint(DataModule& dm, const ArchiveRequest& request, Progress& forms) {
    ArchiveResult result;
    // A No returns the default result, whose outcome is Cancelled, before any lock is taken.
    if (!ShowMessageKind(dm.prompter(), 3, QStringLiteral("Data Hasil Export akan diarsipkan, lanjutkan ?")))
        return result;
    const QString place = RestorePointPlace(request.choice, request.choice.period);
    // The month's locks are taken before anything is read. If they cannot be taken, the result is
    // Failed and nothing has changed.
    FormLocks locks = MonthFormLocks(dm, request.choice.period, QStringLiteral("Save Point"));
    if (!locks.take()) {
        result.outcome = ArchiveOutcome::Failed;
        return result;
    }
    if (!ConfirmFormMonths(dm, request.choice.period))
        return result;
    RunAttempts(dm, request, result, locks, [&](StatementRunner& run, ArchiveResult& done) {
        const QList<RegisteredForm> registry = ReadFormRegistry(dm);
        QStringList points;
        for (const RegisteredForm& form : registry)
            points << RestorePointTable(form.namaTable, request.choice);
        StagedTables staged(run, points);
        FormGauge gauge(forms, registry.size());
        try {
            // Drops the staging and set-aside tables that an interrupted run may have left, so the
            // CREATE TABLE below cannot meet an existing name.
            staged.clearLeftovers();
            for (qsizetype i = 0; i < registry.size(); ++i) {
                AtForm(run, registry[i]);
                gauge.at(i, registry[i]);
                // CREATE TABLE ... SELECT copies the rows in one statement; its affected-row count
                // is recorded as the form's row count.
                const qint64 rows = qint64(run.exec(QStringLiteral("CREATE TABLE ") +
                                                    run.table(StagedTables::staging(points[i])) +
                                                    QStringLiteral(" SELECT * FROM ") + run.table(registry[i].namaTable)));
                done.tables << ArchivedTable{registry[i].kodeForm, registry[i].namaTable, points[i], rows};
                gauge.finished(i + 1);
            }
            // Clears the context so that a failing rename is not reported against the last form
            // copied.
            run.setContext({});
            // The rename happens before the transaction opens, because DDL commits on its own;
            // only the month rows are copied inside the transaction.
            staged.swapIn();
            // The restore points hold the months the form tables held.
            db::Transaction tx(dm.con());
            run.setContext(QStringLiteral("mirel_bulan_form"));
            for (const QString& statement : CopyFormMonthsStatements(dm, FormTablesPlace(), place))
                run.exec(statement);
            tx.commit();
        } catch (const db::DbError&) {
            // swapBack does nothing if swapIn never ran, and discard drops the staging tables only
            // while they are not in place. The error is then rethrown to RunAttempts.
            staged.swapBack();
            staged.discard();
            throw;
        }
        // The earlier restore points are dropped only once the month rows are committed.
        staged.dropReplaced();
    });
    if (result.outcome == ArchiveOutcome::Completed)
        ShowMessageKind(dm.prompter(), 1, QStringLiteral("Data Hasil Export sudah berhasil diarsipkan..."));
    return result;
}

} // namespace mirel
