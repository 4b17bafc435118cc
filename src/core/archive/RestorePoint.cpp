// Restore Point: the form tables back from the restore-point tables of the
// chosen archive's month, and the period moved to that month, in one
// transaction.
#include "core/archive/ArchiveColumns.h"
#include "core/archive/ArchiveRun.h"
#include "core/archive/RestorePointName.h"
#include "core/data/DataModule.h"
#include "core/report/FormMonths.h"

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
    return RunRestore(dm, request, QStringLiteral("Restore Point"),
                      QStringLiteral("Restore Data dari Restore Point, lanjutkan ?"),
                      [&](StatementRunner& run, ArchiveResult& done) {
        const QList<RegisteredForm> registry = ReadFormRegistry(dm);
        QStringList tables;
        QStringList points;
        for (const RegisteredForm& form : registry) {
            points << RestorePointTable(form.namaTable, request.choice, done.period);
            tables << form.namaTable << points.last();
        }
        RequireRestorePoints(dm, points);
        const QHash<QString, QStringList> live = LiveColumns(dm, tables);
        QList<FormRows> copies;
        for (qsizetype i = 0; i < registry.size(); ++i) {
            const QString list = ColumnList(SharedColumns(live.value(registry[i].namaTable), live.value(points[i])));
            copies << FormRows{registry[i], points[i], list,
                               QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + run.table(points[i])};
        }
        ReplaceFormRows(run, copies,
                        CopyFormMonthsStatements(dm, RestorePointPlace(request.choice, done.period), FormTablesPlace()),
                        done.period, forms, done);
    });
}

} // namespace mirel
