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
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/report/FormMonths.h"

namespace mirel {

namespace {

// Each form's archived rows of the code, in archive order, and its restore point.
QList<FormRows> ArchivedRows(StatementRunner& run, const QString& code) {
    QList<FormRows> copies;
    for (const RegisteredForm& form : ReadFormRegistry(run.dm())) {
        const QString archive = form.namaTable + QStringLiteral("_arsip");
        const QString columns = ColumnList(ArchivedColumns(form));
        copies << FormRows{form, archive, columns,
                           QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + run.table(archive) +
                               QStringLiteral(" WHERE kode_arsip=") + QuoteSql(code) +
                               (ArchiveHasRowNumber(form) ? QStringLiteral(" ORDER BY `id`") : QString())};
    }
    return copies;
}

void BuildRestorePoints(StatementRunner& run, const QList<FormRows>& copies, const QStringList& points,
                        StagedTables& staged) {
    staged.clearLeftovers();
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const FormRows& c = copies[i];
        AtForm(run, c.form);
        const QString point = run.table(StagedTables::staging(points[i]));
        run.exec(QStringLiteral("CREATE TABLE ") + point + QStringLiteral(" LIKE ") + run.table(c.form.namaTable));
        run.exec(QStringLiteral("INSERT INTO ") + point + QStringLiteral(" (") + c.columns + QStringLiteral(") ") +
                 c.select);
    }
    run.setContext({});
}

} // namespace

ArchiveResult RunRestoreData(DataModule& dm, const ArchiveRequest& request, Progress& forms) {
    return RunRestore(dm, request, QStringLiteral("Restore Data"),
                      QStringLiteral("Restore Data Hasil Pengiriman, lanjutkan ?"),
                      [&](StatementRunner& run, ArchiveResult& done) {
        const QList<FormRows> copies = ArchivedRows(run, done.archiveCode);
        QStringList points;
        for (const FormRows& c : copies)
            points << RestorePointTable(c.form.namaTable, request.choice, done.period);
        StagedTables staged(run, points);
        try {
            BuildRestorePoints(run, copies, points, staged);
            staged.swapIn();
            // The rebuilt restore points hold the archive's months too.
            const QString point = RestorePointPlace(request.choice, done.period);
            ReplaceFormRows(run, copies,
                            CopyFormMonthsStatements(dm, done.archiveCode, point) +
                                CopyFormMonthsStatements(dm, done.archiveCode, FormTablesPlace()),
                            done.period, forms, done);
        } catch (const db::DbError&) {
            staged.swapBack();
            staged.discard();
            throw;
        }
        staged.dropReplaced();
    });
}

} // namespace mirel
