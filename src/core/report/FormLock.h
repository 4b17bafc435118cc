#pragma once
// Two workstations on one working database. An operation that writes a
// form's rows, or reads them for the regulator's files, holds the form's
// named server lock (GET_LOCK, never waiting) on its own connection until it
// ends. A second operation on the same form is refused at once and told who
// holds it and since when; it writes nothing. The lock is per form, not per
// month: a form table holds one month's rows at a time, so two months' runs
// on one form would mix as surely as two runs of one month.
//
// The server lock is the truth: it ends with the holder's connection, so a
// killed run never blocks. `mirel_kunci_form` only names the holder; a row
// whose connection does not hold the lock is a leftover and never read.
#include "core/report/ReportMonth.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace mirel {

class DataModule;

// What the holder of a form's lock wrote about itself.
struct FormLockHolder {
    QString formCode{};
    ReportMonth month{};   // the month it works on; none when it did not say
    QString operation{};   // "Import", "Export All", ...
    QString user{};
    QString workstation{};
    QDateTime since{};     // invalid when the holder wrote no row
    quint64 connectionId = 0;
};

// The server lock's name of a form in a working database: "mirel." + the
// first 20 hex digits of the database name's SHA-1 + "." + the form code,
// within the server's 64 characters whatever the names.
QString FormLockName(const QString& database, const QString& formCode);

// The refusal the second workstation sees.
QString FormLockRefusal(const FormLockHolder& holder);

// The locks of one operation, released when it ends (every exit path).
// Taking them again on a connection that holds them already (an operation
// run inside another) counts on the server and leaves the holder's row alone.
class FormLocks {
public:
    FormLocks(DataModule& dm, const QStringList& formCodes, const ReportMonth& month, const QString& operation);
    ~FormLocks();
    FormLocks(const FormLocks&) = delete;
    FormLocks& operator=(const FormLocks&) = delete;

    // Every form's lock, or none: false when another connection holds one
    // (`holder()` names it). Throws db::DbError when the server fails.
    bool tryTake();
    // tryTake, showing the refusal as a warning through the prompter.
    bool take();
    // Before a run goes again on a connection that may have been lost and
    // reopened (the server let go of the locks with it): the locks taken
    // again unless this connection still holds them; false as tryTake.
    bool retake();
    const FormLockHolder& holder() const { return holder_; }
    void release();

private:
    DataModule& dm_;
    QStringList codes_;
    ReportMonth month_;
    QString operation_;
    QStringList taken_;    // lock names this object holds
    QStringList recorded_; // those whose holder row it wrote
    FormLockHolder holder_;
};

// The registry's form codes (`mirel_ref_kode_form`), for the operations that
// take every form of the month. Throws db::DbError.
QStringList RegistryFormCodes(DataModule& dm);

} // namespace mirel
