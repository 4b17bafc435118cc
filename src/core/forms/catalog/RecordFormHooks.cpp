// The record-list forms' own rules beside their declarations.
#include "common/Dates.h"
#include "forms/RecordHooks.h"
#include "forms/catalog/RecordHookEntries.h"

#include <QHash>

namespace mirel::forms {

namespace {

// Form 0003 logs a deletion by NIK and name instead of its key columns.
QString form0003DeleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus NIK=") + row.value(QStringLiteral("nik")) + QStringLiteral(" nama=") +
           row.value(QStringLiteral("nama_organ_pelaksana"));
}

// A new row of Form 0003 starts with sandi_organ_pelaksana set to "1".
void form0003Defaults(RecordValues& row) { row.insert(QStringLiteral("sandi_organ_pelaksana"), QStringLiteral("1")); }

QString form0007DeleteLog(const RecordValues& row) {
    // The start date is stored as ISO text. It is parsed only to print it in long form.
    const QDate start = QDate::fromString(row.value(QStringLiteral("jangka_waktu_mulai")), Qt::ISODate);
    return QStringLiteral("Hapus No CIF=") + row.value(QStringLiteral("no_cif")) + QStringLiteral(" Sandi Bank=") +
           row.value(QStringLiteral("sandi_bank")) + QStringLiteral(" Tgl Mulai=") + LongDateID(start);
}

// A loan not yet started or already due at the reporting date.
bool form0007Bold(const RecordValues& row, const QDate& reportDate) {
    // An empty or unparseable date is invalid and never makes the row bold. Both comparisons are
    // strict: a start equal to the report date, or a due date equal to it, leaves the row plain.
    const QDate start = QDate::fromString(row.value(QStringLiteral("jangka_waktu_mulai")), Qt::ISODate);
    const QDate due = QDate::fromString(row.value(QStringLiteral("jangka_waktu_jatuh_tempo")), Qt::ISODate);
    return (start.isValid() && start > reportDate) || (due.isValid() && due < reportDate);
}

// Each total pairs a caption with the column it sums. The last entry names no column.
constexpr TotalDecl kForm0007Totals[] = {
    {"Total Baki Debet", "baki_debet"},
    {"Total Baki Debet Netto", "baki_debet_neto"},
    {"#Biaya Belum Diamortisasi", "biaya_transaksi_belum_amortisasi"},
    {"Jumlah Record", ""},
};

// The third field, set to true, gives the variants named Inert.
constexpr ListButton kRefresh{"bt_refresh", "Refresh"};
constexpr ListButton kSearch{"bt_search", ""};
constexpr ListButton kImport{"bt_import", "Import"};
constexpr ListButton kInertImport{"bt_import", "Import", true};
constexpr ListButton kExport{"bt_export", "Export"};
constexpr ListButton kInertExport{"bt_export", "Export", true};
constexpr ListButton kInertSearch{"bt_search", "", true};
constexpr ListButton kOpenExcel{"bt_open", "Buka File Excel"};
constexpr ListButton kImportText{"bt_import_text", "Import TXT"};
constexpr ListButton kImportAll{"bt_import_all", "Import All"};
constexpr ListButton kKonsol{"bt_konsol", "View Konsol"};

constexpr ListButton kRefreshOnly[] = {kRefresh};
constexpr ListButton kImportOnly[] = {kImport};
constexpr ListButton kInertImportOnly[] = {kInertImport};
constexpr ListButton k0007[] = {kRefresh, kExport, kOpenExcel};
constexpr ListButton k0016[] = {kImport, kSearch};
constexpr ListButton k0400[] = {kInertImport, kExport, kSearch};
// Form 0500 adds three adjustment buttons of its own beside Import.
constexpr ListButton k0500[] = {kImport, {"bt_adj_jumlah", "Adj Jumlah"}, {"bt_adj_ckpn", "Adj CKPN"},
                                {"bt_adj_pyad", "Adj PYAD"}};
constexpr ListButton k0601[] = {kImport, kExport, kSearch};
constexpr ListButton k0602[] = {kImport, kExport, kOpenExcel, kSearch};
constexpr ListButton k0800[] = {kImport, kRefresh, {"bt_parameter", "Parameter"}, kImportAll};
// Forms 0901 and 1401 share this set; 1600 and 1700 share k1600.
constexpr ListButton k0901[] = {kImport, kImportAll, kKonsol};
constexpr ListButton k1100[] = {kImport, {"bt_adj_tabungan", "Adj Tabungan"}, kImportText, kSearch};
constexpr ListButton k1200[] = {kImport, kImportText, kSearch};
constexpr ListButton k1500[] = {kImport, kSearch};
constexpr ListButton k1600[] = {kInertImport, kExport, kInertSearch};
constexpr ListButton k1800[] = {kInertImport, kExport, kSearch};
constexpr ListButton k1900[] = {kInertImport, kInertExport, kInertSearch};

// A function-local static, so the table is built once, on the first call. Form0600Hooks() runs
// only then.
const QHash<QString, RecordHooks>& hooks() {
    static const QHash<QString, RecordHooks> table = {
        {QStringLiteral("0001"), {.buttons = kRefreshOnly}},
        {QStringLiteral("0002"), {.buttons = kRefreshOnly}},
        {QStringLiteral("0003"),
         {.buttons = kRefreshOnly, .deleteLogText = form0003DeleteLog, .addDefaults = form0003Defaults}},
        {QStringLiteral("0004"), {.buttons = kImportOnly}},
        {QStringLiteral("0005"), {.buttons = kRefreshOnly}},
        {QStringLiteral("0006"), {.buttons = kRefreshOnly}},
        {QStringLiteral("0007"),
         {.buttons = k0007, .deleteLogText = form0007DeleteLog, .boldRow = form0007Bold, .totals = kForm0007Totals}},
        {QStringLiteral("0008"), {.buttons = kRefreshOnly}},
        {QStringLiteral("0009"), {.buttons = kRefreshOnly}},
        {QStringLiteral("0010"), {.buttons = kRefreshOnly}},
        {QStringLiteral("0011"), {.buttons = kInertImportOnly}},
        {QStringLiteral("0012"), {.buttons = kInertImportOnly}},
        {QStringLiteral("0016"), {.buttons = k0016}},
        {QStringLiteral("0400"), {.buttons = k0400}},
        {QStringLiteral("0500"), {.buttons = k0500}},
        {QStringLiteral("0600"), Form0600Hooks()},
        {QStringLiteral("0601"), {.buttons = k0601}},
        {QStringLiteral("0602"), {.buttons = k0602}},
        {QStringLiteral("0700"), {.buttons = kImportOnly}},
        {QStringLiteral("0800"), {.buttons = k0800}},
        {QStringLiteral("0901"), {.buttons = k0901}},
        {QStringLiteral("1100"), {.buttons = k1100}},
        {QStringLiteral("1200"), {.buttons = k1200}},
        {QStringLiteral("1300"), {.buttons = kImportOnly}},
        {QStringLiteral("1401"), {.buttons = k0901}},
        {QStringLiteral("1500"), {.buttons = k1500}},
        {QStringLiteral("1600"), {.buttons = k1600}},
        {QStringLiteral("1700"), {.buttons = k1600}},
        {QStringLiteral("1800"), {.buttons = k1800}},
        {QStringLiteral("1900"), {.buttons = k1900}},
    };
    return table;
}

} // namespace

const RecordHooks& RecordHooksOf(const FormDecl& form) {
    // Forms with no entry get this default-constructed RecordHooks. Being static, the returned
    // reference stays valid.
    static const RecordHooks none;
    // The form's UTF-8 code is the table key, for example "0007".
    const auto it = hooks().constFind(QString::fromUtf8(form.code));
    return it == hooks().constEnd() ? none : *it;
}

// Gives "Hapus" followed by " key=value" for each key column, in the order the form declares them.
// Keys sandi_kantor and sandi_pos with values 001 and 1234 give "Hapus sandi_kantor=001
// sandi_pos=1234". A form with no key columns gives just "Hapus".
QString DefaultDeleteLogText(const FormDecl& form, const RecordValues& row) {
    QString text = QStringLiteral("Hapus");
    for (const char* k : form.keyColumns)
        text += QLatin1Char(' ') + QString::fromUtf8(k) + QLatin1Char('=') + row.value(QString::fromUtf8(k));
    return text;
}

} // namespace mirel::forms
