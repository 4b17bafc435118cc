// Form 1100: savings accounts.
#include "core/forms/catalog/DepositColumns.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/forms/CoreImport.h"
#include "core/forms/catalog/Form1100/SavingsImport.h"
#include "core/forms/catalog/Form1100/AdjustSavings.h"
#include "core/forms/RecordList.h"

namespace mirel::forms {
namespace {

using namespace deposit;

// The order here fixes the field numbers that kFileRules uses, counting flag_detail as 1: no_cif
// is 3, tgl_jatuh_tempo 10, alasan_blokir 14 and no_identitas 17. Reordering the columns means
// renumbering those rules.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    kSandiKantor,
    kNoCif,
    kNoRekening,
    {.name = "jenis", .type = ColumnType::Text, .width = 2, .caption = "Jenis Tabungan", .required = true,
     .codeTable = "mirel_ref_jenis_tabungan", .codeName = "jenis_tabungan"},
    kHubunganBank,
    kGolonganNasabah,
    kLokasiNasabah,
    kTglMulai,
    kTglJatuhTempo,
    kSukuBunga,
    kNominal,
    kNominalDiblokir,
    kAlasanBlokir,
    kBiayaTransaksi,
    kJumlah,
    kNoIdentitas,
    kJenisPep,
    kRisikoNasabah,
    kStatusData,
};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {3, "no_cif", always, kStripped},
    {4, "no_rekening", always, kStripped},
    {10, "tgl_jatuh_tempo", textIs("jenis", "10"), kBlank},
    {11, "suku_bunga", always, kGroupedTwoPlaces},
    {14, "alasan_blokir", numberIs("nominal_diblokir", "0"), kBlank},
    {17, "no_identitas", always, kStripped},
};

// The office's savings, every office's under the consolidated entry.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office& office, Progress& progress) {
    // The unit and name label the run. The import itself runs in the lambda, which borrows dm, the
    // date, the office and the progress by reference.
    return RunCoreImport(dm, {.unit = "savings accounts", .name = "Import Form 1100"},
                         [&] { return savings::ImportSavings(dm, reportDate, office, &progress); });
}
constexpr FormImport kSavingsImport{.run = import};

// The savings line of the office's balance sheet (Form 0100).
constexpr OtherFormTotal kBalanceSheet{.table = "mirel_f0100",
                                       .column = "jumlah",
                                       .condition = "sandi_pos = '2102010100'",
                                       .officeColumn = "sandi_kantor"};
// These are indices into kTotals: Total Tabungan on nominal is 1 and Neraca Tabungan is 4. Both
// adjust and boldUnlessEqualTo read them, so inserting a total before either one means updating
// these values.
constexpr int kListedTotal = 1;
constexpr int kBalanceSheetTotal = 4;
// Total Tabungan is drawn bold while it differs from total 4, the savings line of Form 0100 for
// the office.
constexpr TotalDecl kTotals[] = {
    {"#Record", ""},
    {.caption = "Total Tabungan", .column = "nominal", .boldUnlessEqualTo = kBalanceSheetTotal},
    {"Total Blokir", "nominal_diblokir"},
    {"Total Saldo Akhir", "jumlah"},
    {.caption = "Neraca Tabungan", .other = &kBalanceSheet},
};

// Adj Tabungan: the office's savings moved towards the balance sheet's.
bool adjust(RecordList& list) {
    // The balance sheet goes first and the listed total second, so a balance sheet above the list
    // adds to accounts and one below it takes away.
    return savings::AdjustSavings(list.dm(), list.office(), list.totalAmount(kBalanceSheetTotal),
                                  list.totalAmount(kListedTotal));
}

// Only these nine columns appear in the grid, in this order; the remaining record columns are left
// out.
constexpr GridColumn kGrid[] = {
    {"no_rekening", "No Rekening"}, {"tgl_mulai", "Tanggal"},          {"no_cif", "No CIF"},
    {"sandi_kantor", "Sandi Kantor"}, {"jenis", "Jenis"},             {"suku_bunga", "Suku Bunga"},
    {"nominal", "Saldo Tabungan"},  {"nominal_diblokir", "Saldo Blokir"}, {"jumlah", "Saldo Akhir"},
};

// The Adj Tabungan button sits between Import and the text import, and calls adjust on the current
// list.
constexpr ListButton kButtons[] = {
    kImport, {.name = "bt_adj_tabungan", .caption = "Adj Tabungan", .action = adjust}, kImportText, kSearch};
// Master edits go to mirel_f1100_tabungan under kMasterNames. The import reads jenis, customer
// codes, dates, rate, blocked reason and cost back from that table.
constexpr MasterCopy kMaster{.table = "mirel_f1100_tabungan", .renamed = kMasterNames};
// The office box filters on sandi_kantor. Search narrows the current list and runs while the user
// types.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .totals = kTotals,
                             .master = &kMaster,
                             .grid = kGrid,
                             .officeBox = &kOfficeBySandiKantor,
                             .searchIgnores = kSearchIgnores,
                             .searchNarrows = true,
                             .searchWhileTyping = true,
                             .entry = kEntryRules};

} // namespace

// The import and the Adj Tabungan button both work on the mirel_f1100 table named here.
constinit const FormDecl kForm1100{
    .code = "1100",
    .caption = "Form 1100 - Daftar Rekening Tabungan",
    .table = "mirel_f1100",
    .columns = kColumns,
    .keyColumns = deposit::kKey,
    .entryCaption = "Form 1100 - Entry Daftar Rekening Tabungan",
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
    .import = &kSavingsImport,
};

} // namespace mirel::forms
