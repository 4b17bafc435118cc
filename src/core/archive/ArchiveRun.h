#pragma once
// The frame the four month operations share: the question, the attempts, the
// forms gauge, and a failure shown, logged and (in the window) offered again.
#include "core/archive/MonthArchive.h"
#include "core/archive/StatementRunner.h"
#include "core/report/FormLock.h"
#include "core/report/FormRegistry.h"

namespace mirel {

// The forms gauge: maximum = the registry's forms, one step per finished form.
class FormGauge {
public:
    FormGauge(Progress& forms, qsizetype total);
    ~FormGauge();
    void at(qsizetype index, const RegisteredForm& form);
    void finished(qsizetype count);

private:
    Progress& forms_;
    qsizetype total_;
};

// One attempt of an operation. It throws db::DbError for a failed statement
// (after putting everything back) and ArchiveError when it cannot start.
using ArchiveAttempt = std::function<void(StatementRunner& run, ArchiveResult& result)>;

// Runs the attempt until it completes. A db::DbError is logged with its
// statement and shown with the form it stopped at; with offerRetry the user
// may run the whole operation again, the forms held again first (a lost
// connection took `locks` with it; held elsewhere by then: shown, Failed).
// An ArchiveError is shown. The result's outcome is Completed or Failed.
void RunAttempts(DataModule& dm, const ArchiveRequest& request, ArchiveResult& result, FormLocks& locks,
                 const ArchiveAttempt& attempt);

// Every registry form held for a month operation (FormLock.h), so no import
// or other run reads or writes a form meanwhile; take() refuses with the
// holder named.
FormLocks MonthFormLocks(DataModule& dm, const ReportMonth& month, const QString& operation);

// A restore: the question, the archive chosen (none: Cancelled), the forms
// held (another workstation holding one: Failed, nothing touched), the
// attempts with the chosen code and month in the result, then the start-up
// steps again and "Restore Data Hasil Pengiriman berhasil...".
ArchiveResult RunRestore(DataModule& dm, const ArchiveRequest& request, const QString& operation,
                         const QString& question, const ArchiveAttempt& attempt);

// The form a failure is reported against ("Form 0600 (mirel_f0600)").
void AtForm(StatementRunner& run, const RegisteredForm& form);

// Throws ArchiveError "Table Restore Point tidak ditemukan...!" unless every
// one of `points` exists; nothing has been changed by then.
void RequireRestorePoints(DataModule& dm, const QStringList& points);

// Where a restore takes a form's rows from.
struct FormRows {
    RegisteredForm form;
    QString source;  // the table read, for the report line
    QString columns; // the backquoted columns written
    QString select;  // the SELECT of those columns
};

// The restores' transaction: every form table's rows replaced by its
// SELECT's (DELETE, then INSERT … SELECT), the forms' month records moved
// with them (`monthRecords`, see FormMonths.h), and the period moved to
// `month`; committed at the end, rolled back on any failure.
void ReplaceFormRows(StatementRunner& run, const QList<FormRows>& forms, const QStringList& monthRecords,
                     const ReportMonth& month, Progress& gauge, ArchiveResult& done);

// The place of a restore point's rows among the forms' month records: its
// name suffix ("_082016", "_K_1082016").
QString RestorePointPlace(const ReportChoice& choice, const ReportMonth& month);

} // namespace mirel
