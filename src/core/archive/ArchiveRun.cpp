/*
 * The shared frame of the month operations. RunRestore asks its question, lets the user choose an
 * archive and takes the month's form locks. It then hands an ArchiveAttempt to RunAttempts, which
 * repeats it with a fresh StatementRunner and a copy of the result until it completes, is refused
 * or the user stops retrying. Inside an attempt, ReplaceFormRows runs every form's DELETE and
 * INSERT … SELECT, the month records and the period in one transaction. It reports progress
 * through FormGauge and names each step in the runner's context for error messages.
 */
#include "core/archive/ArchiveRun.h"

#include "core/archive/ArchiveColumns.h"
#include "core/archive/RestorePointName.h"
#include "core/base/Progress.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/report/FormMonths.h"
#include "core/report/ReportPeriod.h"
#include "core/data/DbErrorText.h"

namespace mirel {

// The gauge opens with the plain label and the total as its maximum; at() later restarts it with
// the table name in the label.
FormGauge::FormGauge(Progress& forms, qsizetype total) : forms_(forms), total_(total) {
    forms_.start(QStringLiteral("%"), total_);
}

// Finishing in the destructor closes the gauge even when a statement throws midway.
FormGauge::~FormGauge() { forms_.finish(); }

// Restarting with the same total only changes the label; the position is then set to the count of
// forms done before this one.
void FormGauge::at(qsizetype index, const RegisteredForm& form) {
    forms_.start(QStringLiteral("% ") + form.namaTable, total_);
    forms_.step(index);
}

void FormGauge::finished(qsizetype count) { forms_.step(count); }

void AtForm(StatementRunner& run, const RegisteredForm& form) {
    run.setContext(QStringLiteral("Form ") + form.kodeForm + QStringLiteral(" (") + form.namaTable +
                   QLatin1Char(')'));
}

// One LiveColumns read covers all the points; a point without an entry does not exist, and the
// throw comes before anything is written.
void RequireRestorePoints(DataModule& dm, const QStringList& points) {
    const QHash<QString, QStringList> live = LiveColumns(dm, points);
    for (const QString& point : points)
        if (!live.contains(point))
            throw ArchiveError(QStringLiteral("Table Restore Point tidak ditemukan...!"));
}

QString RestorePointPlace(const ReportChoice& choice, const ReportMonth& month) {
    return RestorePointTable(QString(), choice, month);
}

void ReplaceFormRows(StatementRunner& run, const QList<FormRows>& forms, const QStringList& monthRecords,
                     const ReportMonth& month, Progress& gauge, ArchiveResult& done) {
    FormGauge formGauge(gauge, forms.size());
    // Declared after formGauge, so on a throw it goes out of scope before the gauge is finished;
    // the changes are kept only if commit below is reached.
    db::Transaction tx(run.dm().con());
    for (qsizetype i = 0; i < forms.size(); ++i) {
        const FormRows& f = forms[i];
        AtForm(run, f.form);
        formGauge.at(i, f.form);
        run.exec(QStringLiteral("DELETE FROM ") + run.table(f.form.namaTable));
        // The row count that exec returns for the INSERT is what the result reports for the form.
        const qint64 rows = qint64(run.exec(QStringLiteral("INSERT INTO ") + run.table(f.form.namaTable) +
                                            QStringLiteral(" (") + f.columns + QStringLiteral(") ") + f.select));
        done.tables << ArchivedTable{f.form.kodeForm, f.source, f.form.namaTable, rows};
        formGauge.finished(i + 1);
    }
    // The context moves with each stage, so a failure in the month records or the period statement
    // is reported against that stage rather than the last form.
    run.setContext(QStringLiteral("mirel_bulan_form"));
    for (const QString& statement : monthRecords)
        run.exec(statement);
    run.setContext(QStringLiteral("sistem"));
    run.exec(StoreReportPeriodStatement(run.dm(), month));
    tx.commit();
}

void RunAttempts(DataModule& dm, const ArchiveRequest& request, ArchiveResult& result, FormLocks& locks,
                 const ArchiveAttempt& attempt) {
    Prompter& prompter = dm.prompter();
    // again is false only on the first pass; from the second pass on, the locks are taken anew
    // before the attempt runs.
    for (bool again = false;; again = true) {
        StatementRunner run(dm);
        // The attempt writes to a copy, so the tables of a failed pass never reach result; only a
        // completed pass replaces it.
        ArchiveResult attempted = result;
        try {
            if (again && !locks.retake())
                throw ArchiveError(FormLockRefusal(locks.holder()));
            attempt(run, attempted);
            attempted.outcome = ArchiveOutcome::Completed;
            result = attempted;
            return;
        } catch (const db::DbError& e) {
            run.logFailure(e);
            QString where = run.context();
            ShowMessageKind(prompter, 2,
                            QStringLiteral("Proses Error") + (where.isEmpty() ? QString() : QStringLiteral(" pada ") + where) +
                                QStringLiteral(": ") + db::DescribeDbError(e) +
                                QStringLiteral("\nSemua tabel tetap seperti sebelum proses dijalankan."));
        } catch (const ArchiveError& e) {
            ShowMessageKind(prompter, 2, e.message());
            result.outcome = ArchiveOutcome::Failed;
            return;
        } catch (const FormRegistryError& e) {
            ShowMessageKind(prompter, 2, e.message());
            result.outcome = ArchiveOutcome::Failed;
            return;
        }
        // Without offerRetry, or when the user answers no, the DbError ends the run as Failed.
        if (!request.offerRetry || !ShowMessageKind(prompter, 3, QStringLiteral("Proses Error, Coba Lagi ?"))) {
            result.outcome = ArchiveOutcome::Failed;
            return;
        }
    }
}

} // namespace mirel

namespace mirel {

FormLocks MonthFormLocks(DataModule& dm, const ReportMonth& month, const QString& operation) {
    return FormLocks(dm, RegistryFormCodes(dm), month, operation);
}

ArchiveResult RunRestore(DataModule& dm, const ArchiveRequest& request, const QString& operation,
                         const QString& question, const ArchiveAttempt& attempt) {
    ArchiveResult result;
    if (!ShowMessageKind(dm.prompter(), 3, question))
        return result;
    // A request without chooseArchive is treated like a cancelled choice; both return the result
    // as it was first made.
    const std::optional<ArchiveEntry> chosen = request.chooseArchive ? request.chooseArchive() : std::nullopt;
    if (!chosen)
        return result;
    result.archiveCode = chosen->code;
    result.period = ReportMonth(chosen->period);
    // The locks cover the chosen archive's month, not the current period.
    FormLocks locks = MonthFormLocks(dm, result.period, operation);
    if (!locks.take()) {
        result.outcome = ArchiveOutcome::Failed;
        return result;
    }
    RunAttempts(dm, request, result, locks, attempt);
    if (result.outcome != ArchiveOutcome::Completed)
        return result;
    // The reload and the success message come only after a completed run.
    if (request.reload)
        request.reload();
    ShowMessageKind(dm.prompter(), 1, QStringLiteral("Restore Data Hasil Pengiriman berhasil..."));
    return result;
}

} // namespace mirel
