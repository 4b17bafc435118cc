#pragma once
// The month each form's rows belong to (`mirel_bulan_form`). Every import and
// load of a form records the month and office it covered, inside its own
// transaction; Save Point, Update Status and the restores carry the record
// along with the rows. Export All, Save Point and Update Status ask before
// they label one month's rows as another's. A form with no record (filled by
// hand) holds rows of an unknown month, which is never a mismatch.
#include "core/report/ReportMonth.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mirel {

class DataModule;

// Where rows are, as `kode_arsip` of the record says it: the form tables,
// a restore point (its name suffix, "_082016"), or an archive code.
inline QString FormTablesPlace() { return QString(); }

// What wrote the rows (`sumber`).
namespace form_month {
inline constexpr const char* kImport = "import";
inline constexpr const char* kTextFile = "file text";
inline constexpr const char* kExcel = "file excel";
inline constexpr const char* kRestore = "restore";
} // namespace form_month

// The office scope of a record: "000" for every office.
inline QString AllOfficesScope() { return QStringLiteral("000"); }

// The upsert recording that the form tables of `formCodes` now hold `month`
// for the office scope (a regulator's branch code, "000" for every office).
QString RecordFormMonthStatement(DataModule& dm, const QStringList& formCodes, const ReportMonth& month,
                                 const QString& officeScope, const char* source);
// The statement forgetting the month of `formCodes` in the form tables: what
// they hold now came from a place whose month is unknown.
QString ForgetFormMonthStatement(DataModule& dm, const QStringList& formCodes);
// A whole-bank load of one form: its month recorded, or forgotten when
// `month` is not a date (the load does not say).
QString LoadedFormMonthStatement(DataModule& dm, const QString& formCode, const QDate& month, const char* source);
// The statements replacing the records at `to` with those at `from` (every form).
QStringList CopyFormMonthsStatements(DataModule& dm, const QString& from, const QString& to);

struct FormOfOtherMonth {
    QString formCode;
    ReportMonth month; // the month its rows were recorded with
};

// The registry's forms whose rows at `place` are recorded with a month other
// than `month`, in form code order. Forms without a record are not listed.
QList<FormOfOtherMonth> FormsOfOtherMonths(DataModule& dm, const ReportMonth& month,
                                           const QString& place = FormTablesPlace());

// The question naming the forms and the months they hold.
QString OtherMonthsQuestion(const QList<FormOfOtherMonth>& forms, const ReportMonth& month);

// Asks when a form at `place` holds another month's rows; true when nothing
// needs asking or the answer is Yes. Throws db::DbError when the read fails.
bool ConfirmFormMonths(DataModule& dm, const ReportMonth& month, const QString& place = FormTablesPlace());

} // namespace mirel
