// Form 1100: savings accounts.
#include "core/forms/catalog/DepositColumns.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/forms/CoreImport.h"
#include "core/forms/catalog/Form1100/SavingsImport.h"

namespace mirel::forms {
namespace {

using namespace deposit;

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
ImportRun import(DataModule& dm, const QDate& reportDate, const Office& office, Progress&) {
    return RunCoreImport(dm, {.unit = "savings accounts", .name = "Import Form 1100"},
                         [&] { return savings::ImportSavings(dm, reportDate, office); });
}
constexpr FormImport kSavingsImport{.run = import};

constexpr ListButton kButtons[] = {kImport, {"bt_adj_tabungan", "Adj Tabungan"}, kImportText, kSearch};
constexpr MasterCopy kMaster{.table = "mirel_f1100_tabungan", .renamed = kMasterNames};
constexpr RecordHooks kHooks{.buttons = kButtons, .master = &kMaster, .entry = kEntryRules};

} // namespace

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
