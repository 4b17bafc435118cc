// Form 1200: time deposits; the savings record without the kind of savings.
#include "core/forms/catalog/DepositColumns.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/forms/CoreImport.h"
#include "core/forms/catalog/Form1200/DepositImport.h"

namespace mirel::forms {
namespace {

using namespace deposit;

// Field numbers count flag_detail as 1: no_rekening is 4, suku_bunga 10 and alasan_blokir 13,
// matching kFileRules. Reordering the columns means renumbering those rules.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    kSandiKantor,
    kNoCif,
    kNoRekening,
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
    {4, "no_rekening", always, kStripped},
    {10, "suku_bunga", always, kGroupedTwoPlaces},
    {13, "alasan_blokir", numberIs("nominal_diblokir", "0"), kBlank},
};

// Every office's deposits, whichever office is chosen.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office&, Progress& progress) {
    // The chosen office is ignored, because ImportDeposits takes none; every office's deposits are
    // imported.
    return RunCoreImport(dm, {.unit = "deposits of every office", .name = "Import Form 1200"},
                         [&] { return deposits::ImportDeposits(dm, reportDate, &progress); });
}
// The form's Import button runs the import function above.
constexpr FormImport kDepositImport{.run = import};

// The deposit line of the office's balance sheet (Form 0100).
constexpr OtherFormTotal kBalanceSheet{.table = "mirel_f0100",
                                       .column = "jumlah",
                                       .condition = "sandi_pos = '2102020100'",
                                       .officeColumn = "sandi_kantor"};
// Index 4 is Neraca Deposito, the Form 0100 deposit line. Total Deposito is drawn bold while it
// differs from that line.
constexpr TotalDecl kTotals[] = {
    {"#Record", ""},
    {.caption = "Total Deposito", .column = "nominal", .boldUnlessEqualTo = 4},
    {"Total Blokir", "nominal_diblokir"},
    {"Total Saldo Akhir", "jumlah"},
    {.caption = "Neraca Deposito", .other = &kBalanceSheet},
};

// The grid shows nine columns in this order; the rest of the record stays off it.
constexpr GridColumn kGrid[] = {
    {"no_rekening", "No Rekening"},   {"no_cif", "No CIF"},         {"tgl_mulai", "Tgl Mulai"},
    {"tgl_jatuh_tempo", "Tgl Jt. Tempo"}, {"sandi_kantor", "Sandi Kantor"}, {"suku_bunga", "Suku Bunga"},
    {"nominal", "Saldo Deposito"},    {"nominal_diblokir", "Saldo Blokir"}, {"jumlah", "Saldo Akhir"},
};

// This list has only Import, the text import and Search; there is no adjustment action.
constexpr ListButton kButtons[] = {kImport, kImportText, kSearch};
// Master edits land in mirel_f1200_deposito, which joins() reads back during the import.
constexpr MasterCopy kMaster{.table = "mirel_f1200_deposito", .renamed = kMasterNames};
// searchWhileTyping is not set here, so it keeps its default.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .totals = kTotals,
                             .master = &kMaster,
                             .grid = kGrid,
                             .officeBox = &kOfficeBySandiKantor,
                             .searchIgnores = kSearchIgnores,
                             .searchNarrows = true,
                             .entry = kEntryRules};

} // namespace

// The period button, file rules, hooks and import tie the catalog entry to the code above.
constinit const FormDecl kForm1200{
    .code = "1200",
    .caption = "Form 1200 - Daftar Rekening Deposito",
    .table = "mirel_f1200",
    .columns = kColumns,
    .keyColumns = deposit::kKey,
    .entryCaption = "Form 1200 - Entry Daftar Rekening Deposito",
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
    .import = &kDepositImport,
};

} // namespace mirel::forms
