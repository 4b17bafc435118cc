/*
 * Runs a core-banking import behind its question and turns the work's count into an outcome:
 * declined, no data, imported with a "<count> <unit>" summary, or failed, with the database error
 * logged and described.
 */
#include "core/forms/CoreImport.h"

#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/data/DbErrorText.h"

namespace mirel::forms {

void SetNominativeMonth(DataModule& dm, const QDate& reportDate) {
    // The date goes into the session variable @pv_per_tgl, so it must be set on the same
    // connection before the nominative views are read.
    dm.con().exec(QStringLiteral("SELECT ") + SqlDate(reportDate) + QStringLiteral(" INTO @pv_per_tgl"));
}

qint64 CountRows(DataModule& dm, const QString& query) {
    db::Result r = dm.con().query(QStringLiteral("SELECT COUNT(*) FROM (") + query + QStringLiteral(") counted"));
    return r.next() ? r.toInt(0) : 0;
}

ImportRun RunCoreImport(DataModule& dm, const CoreImport& run, const std::function<qint64()>& work) {
    Prompter& p = dm.prompter();
    // Answering No returns a default ImportRun without calling `work`.
    if (!ShowMessageKind(p, 3, run.question))
        return {};
    try {
        const qint64 read = work();
        if (read == kImportDeclined)
            return {.outcome = ImportRun::Outcome::Declined};
        if (read == 0) {
            if (run.warnWhenEmpty)
                ShowMessageKind(p, 2, QStringLiteral("Maaf tidak ada data...!"));
            return {.outcome = ImportRun::Outcome::NoData};
        }
        // A null `done` suppresses only the closing message; the summary is still returned.
        if (run.done)
            ShowMessageKind(p, 1, QString::fromUtf8(run.done));
        return {.outcome = ImportRun::Outcome::Imported,
                .summary = QString::number(read) + QLatin1Char(' ') + QString::fromUtf8(run.unit)};
    } catch (const db::DbError& e) {
        LogSqlFailure(dm, QString::fromUtf8(run.name), e);
        return {.outcome = ImportRun::Outcome::Failed, .error = db::DescribeDbError(e)};
    }
}

} // namespace mirel::forms
