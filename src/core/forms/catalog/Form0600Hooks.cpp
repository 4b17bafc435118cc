// Form 0600's list and entry windows beside its declaration.
#include "forms/catalog/RecordHookEntries.h"
#include "loans/LoanImport.h"

namespace mirel::forms {

namespace {

// The net balance: the entry window's read-only field and the totals panel.
constexpr SignedColumn kNetBalance[] = {
    {"baki_debet"},
    {"provisi_belum_amortisasi", true},
    {"biaya_transaksi_belum_amortisasi"},
    {"pendapatan_bunga_ditangguhkan", true},
    {"cadangan_kerugian", true},
};

// The list window's columns, the same as those declared for the form in Form0600.cpp.
constexpr GridColumn kGrid[] = {
    {"no_rekening", "No. Rekening", true},
    {"no_cif", "No. CIF"},
    {"no_identitas", "No. Identitas"},
    {"sandi_kantor", "Sandi Kantor"},
    {"jenis", "Jenis"},
    {"baki_debet", "Baki Debet"},
    {"baki_debet_neto", "Baki Debet Netto"},
};

// Rows reset to a zero balance by an import stay in the table, out of sight.
constexpr OfficeFilter kOffices{.offices = ReportOffices, .condition = "`baki_debet` > 0",
                                .officeColumn = "sandi_kantor"};

constexpr TotalDecl kTotals[] = {
    {"Record", ""},
    {"Total Baki Debet", "baki_debet"},
    {"Total Baki Debet Netto", "", kNetBalance},
};

constexpr ListButton kButtons[] = {{"bt_import", "Import"},       {"bt_adj_pyad", "Adj PYAD"},
                                   {"bt_adj_ckpn", "Adj CKPN"},   {"bt_adj_provisi", "Adj Provisi"},
                                   {"bt_adj_biaya", "Adj Biaya"}, {"bt_import_text", "Import TXT"},
                                   {"bt_export", "Export"},       {"bt_search", ""}};

// The same signed list as kNetBalance in Form0600.cpp, kept separately in this file's anonymous
// namespace; the two stay equal only if both are edited.
constexpr ComputedColumn kComputed[] = {{"baki_debet_neto", kNetBalance}};
// Debtors that are banks name their bank.
constexpr const char* kBankDebtors[] = {"600", "601", "700", "901"};
constexpr RequiredWhen kRequiredWhen[] = {{"sandi_bank", "jenis_debitur", kBankDebtors}};
// Working capital and investment only, unless the business category is 4.
constexpr const char* kUses[] = {"10", "20"};
constexpr RestrictedCodes kRestricted[] = {{"jenis_penggunaan", kUses, "kategori_usaha", "4"}};
constexpr DigitsOnly kDigits[] = {{"no_identitas", 16}};
constexpr const char* kKeyCheckFrom[] = {"no_identitas"};

QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus No CIF=") + row.value(QStringLiteral("no_cif")) + QStringLiteral(" No Rekening=") +
           row.value(QStringLiteral("no_rekening")) + QStringLiteral(" Jenis=") + row.value(QStringLiteral("jenis"));
}

// Maps the loan import's outcome to a reopen flag and an error: success asks for the list to be
// reopened, and failure carries the error without reopening.
ImportRun import(DataModule& dm, const QDate& reportDate, const ReportOffice& office, Progress& progress) {
    const loans::LoanImportResult r = loans::ImportLoans(dm, reportDate, office, progress);
    switch (r.outcome) {
    case loans::LoanImportResult::Outcome::Imported:
        return {.reopen = true, .error = {}};
    case loans::LoanImportResult::Outcome::Failed:
        return {.reopen = false, .error = r.error};
    case loans::LoanImportResult::Outcome::Declined:
    // Declined and NoData both fall out of the switch and end at the default-constructed result
    // below.
    case loans::LoanImportResult::Outcome::NoData:
        break;
    }
    return {};
}

} // namespace

// The hooks are built once, on the first call, as a function-local static with thread-safe
// initialization under C++11 and later; every call returns the same object, which stays valid for
// the rest of the program.
const RecordHooks& Form0600Hooks() {
    static const RecordHooks hooks{
        .buttons = kButtons,
        .deleteLogText = deleteLog,
        .totals = kTotals,
        .grid = kGrid,
        .officeFilter = &kOffices,
        .import = import,
        .searchIgnores = "-",
        .zeroAmounts = true,
        .entry = {.computed = kComputed,
                  .requiredWhen = kRequiredWhen,
                  .restricted = kRestricted,
                  .digitsOnly = kDigits,
                  .keyCheckFrom = kKeyCheckFrom},
    };
    return hooks;
}

} // namespace mirel::forms
