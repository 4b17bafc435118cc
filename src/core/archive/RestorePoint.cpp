// Restore Point: the form tables back from the restore-point tables of the
// chosen archive's month, and the period moved to that month, in one
// transaction.
#include "core/archive/ArchiveColumns.h"
#include "core/archive/ArchiveRun.h"
#include "core/archive/RestorePointName.h"
#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/report/ReportPeriod.h"

namespace mirel {

namespace {

// The columns both tables have: a restore point made before a form gained a
// column still restores, the new column taking its default.
QStringList SharedColumns(const QStringList& formColumns, const QStringList& pointColumns) {
    QStringList shared;
    for (const QString& c : formColumns)
        if (pointColumns.contains(c))
            shared << c;
    return shared;
}

} // namespace

ArchiveResult RunRestorePoint(DataModule& dm, const ArchiveRequest& request, Progress& forms) {
    ArchiveResult result;
    if (!ShowMessageKind(dm.prompter(), 3, QStringLiteral("Restore Data dari Restore Point, lanjutkan ?")))
        return result;
    const std::optional<ArchiveEntry> chosen = request.chooseArchive ? request.chooseArchive() : std::nullopt;
    if (!chosen)
        return result;
    result.archiveCode = chosen->code;
    result.period = LastDayOfMonth(chosen->period);
    RunAttempts(dm, request, result, [&](StatementRunner& run, ArchiveResult& done) {
        const QList<RegisteredForm> registry = ReadFormRegistry(dm);
        QStringList tables;
        QStringList points;
        for (const RegisteredForm& form : registry) {
            points << RestorePointTable(form.namaTable, request.choice, done.period);
            tables << form.namaTable << points.last();
        }
        const QHash<QString, QStringList> live = LiveColumns(dm, tables);
        for (const QString& point : points)
            if (!live.contains(point))
                throw ArchiveError(QStringLiteral("Table Restore Point tidak ditemukan...!"));
        FormGauge gauge(forms, registry.size());
        db::Transaction tx(dm.con());
        for (qsizetype i = 0; i < registry.size(); ++i) {
            const RegisteredForm& form = registry[i];
            AtForm(run, form);
            gauge.at(i, form);
            const QString list = ColumnList(SharedColumns(live.value(form.namaTable), live.value(points[i])));
            run.exec(QStringLiteral("DELETE FROM ") + run.table(form.namaTable));
            const qint64 rows = qint64(run.exec(QStringLiteral("INSERT INTO ") + run.table(form.namaTable) +
                                                QStringLiteral(" (") + list + QStringLiteral(") SELECT ") + list +
                                                QStringLiteral(" FROM ") + run.table(points[i])));
            done.tables << ArchivedTable{form.kodeForm, points[i], form.namaTable, rows};
            gauge.finished(i + 1);
        }
        run.setContext(QStringLiteral("sistem"));
        run.exec(StoreReportPeriodStatement(dm, done.period));
        tx.commit();
    });
    if (result.outcome != ArchiveOutcome::Completed)
        return result;
    if (request.reload)
        request.reload();
    ShowMessageKind(dm.prompter(), 1, QStringLiteral("Restore Data Hasil Pengiriman berhasil..."));
    return result;
}

} // namespace mirel
