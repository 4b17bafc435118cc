// Restore Data: the form tables back from the archive of the chosen code, the
// restore-point tables of its month made again from the same rows, and the
// period moved to that month. The new restore points are built under
// temporary names and swapped in first; the form tables and the period then
// change in one transaction, and a failure there swaps the earlier restore
// points back.
#include "core/archive/ArchiveColumns.h"
#include "core/archive/ArchiveRun.h"
#include "core/archive/RestorePointName.h"
#include "core/archive/StagedTables.h"
#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/report/ReportPeriod.h"

namespace mirel {

namespace {

struct FormCopy {
    RegisteredForm form;
    QString point;
    QString columns; // backquoted list of the archived columns
    QString archived; // SELECT of the code's rows in archive order
};

QList<FormCopy> Copies(StatementRunner& run, const ArchiveRequest& request, const ArchiveResult& done) {
    QList<FormCopy> copies;
    for (const RegisteredForm& form : ReadFormRegistry(run.dm())) {
        const QString columns = ColumnList(ArchivedColumns(form));
        copies << FormCopy{form, RestorePointTable(form.namaTable, request.choice, done.period), columns,
                           QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                               run.table(form.namaTable + QStringLiteral("_arsip")) +
                               QStringLiteral(" WHERE kode_arsip=") + QuoteSql(done.archiveCode) +
                               (ArchiveHasRowNumber(form) ? QStringLiteral(" ORDER BY `id`") : QString())};
    }
    return copies;
}

void BuildRestorePoints(StatementRunner& run, const QList<FormCopy>& copies, StagedTables& staged) {
    staged.clearLeftovers();
    for (const FormCopy& c : copies) {
        AtForm(run, c.form);
        const QString point = run.table(StagedTables::staging(c.point));
        run.exec(QStringLiteral("CREATE TABLE ") + point + QStringLiteral(" LIKE ") + run.table(c.form.namaTable));
        run.exec(QStringLiteral("INSERT INTO ") + point + QStringLiteral(" (") + c.columns + QStringLiteral(") ") +
                 c.archived);
    }
    run.setContext({});
}

void RestoreForms(StatementRunner& run, const QList<FormCopy>& copies, Progress& forms, ArchiveResult& done) {
    FormGauge gauge(forms, copies.size());
    db::Transaction tx(run.dm().con());
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const FormCopy& c = copies[i];
        AtForm(run, c.form);
        gauge.at(i, c.form);
        run.exec(QStringLiteral("DELETE FROM ") + run.table(c.form.namaTable));
        const qint64 rows = qint64(run.exec(QStringLiteral("INSERT INTO ") + run.table(c.form.namaTable) +
                                            QStringLiteral(" (") + c.columns + QStringLiteral(") ") + c.archived));
        done.tables << ArchivedTable{c.form.kodeForm, c.form.namaTable + QStringLiteral("_arsip"), c.form.namaTable,
                                     rows};
        gauge.finished(i + 1);
    }
    run.setContext(QStringLiteral("sistem"));
    run.exec(StoreReportPeriodStatement(run.dm(), done.period));
    tx.commit();
}

} // namespace

ArchiveResult RunRestoreData(DataModule& dm, const ArchiveRequest& request, Progress& forms) {
    ArchiveResult result;
    if (!ShowMessageKind(dm.prompter(), 3, QStringLiteral("Restore Data Hasil Pengiriman, lanjutkan ?")))
        return result;
    const std::optional<ArchiveEntry> chosen = request.chooseArchive ? request.chooseArchive() : std::nullopt;
    if (!chosen)
        return result;
    result.archiveCode = chosen->code;
    result.period = LastDayOfMonth(chosen->period);
    RunAttempts(dm, request, result, [&](StatementRunner& run, ArchiveResult& done) {
        const QList<FormCopy> copies = Copies(run, request, done);
        QStringList points;
        for (const FormCopy& c : copies)
            points << c.point;
        StagedTables staged(run, points);
        try {
            BuildRestorePoints(run, copies, staged);
            staged.swapIn();
            RestoreForms(run, copies, forms, done);
        } catch (const db::DbError&) {
            staged.swapBack();
            staged.discard();
            throw;
        }
        staged.dropReplaced();
    });
    if (result.outcome != ArchiveOutcome::Completed)
        return result;
    if (request.reload)
        request.reload();
    ShowMessageKind(dm.prompter(), 1, QStringLiteral("Restore Data Hasil Pengiriman berhasil..."));
    return result;
}

} // namespace mirel
