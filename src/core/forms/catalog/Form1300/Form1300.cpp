// Form 1300: funds other banks hold with the bank.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/forms/CoreImport.h"
#include "core/forms/catalog/Form1300/BankFundsImport.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Listed in the same order as the import's written columns. Field numbers in kFileRules count
// flag_detail as 1, so no_rekening is 4 and suku_bunga is 12; inserting a column shifts both
// numbers.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .required = true,
     .codeTable = kRefKantor, .codeName = "keterangan"},
    {.name = "no_cif", .type = Text, .width = 20, .caption = "ID Pihak Lawan", .required = true},
    {.name = "no_rekening", .type = Text, .width = 25, .caption = "Nomor Rekening", .required = true},
    {.name = "jenis_bank", .type = Text, .width = 3, .caption = "Jenis Bank", .required = true,
     .codeTable = "mirel_ref_gol_pihak_lawan", .codeName = "gol_pihak_lawan"},
    {.name = "sandi_bank", .type = Text, .width = 6, .caption = "Bank", .required = true,
     .codeTable = "mirel_ref_sandi_bank", .codeName = "nama_ljk"},
    {.name = "lokasi_bank", .type = Text, .width = 4, .caption = "Lokasi Bank", .required = true,
     .codeTable = kRefKotaKab, .codeName = "nama_kotakab"},
    {.name = "jenis", .type = Text, .width = 2, .caption = "Jenis Simpanan Bank Lain", .required = true,
     .codeTable = "mirel_ref_simpanan_dari_bank_lain", .codeName = "simpanan_dari_bank_lain"},
    {.name = "hubungan_bank", .type = Text, .width = 2, .caption = "Hubungan dengan Bank", .required = true,
     .codeTable = "mirel_ref_hub_dengan_bank", .codeName = "hub_dengan_bank"},
    {.name = "jangka_waktu_mulai", .type = Date, .caption = "Tanggal Mulai"},
    {.name = "jangka_waktu_jatuh_tempo", .type = Date, .caption = "Tanggal Jatuh Tempo"},
    {.name = "suku_bunga", .type = Number, .caption = "Suku Bunga", .required = true, .format = kAmount},
    {.name = "nominal", .type = Number, .caption = "Nominal", .required = true, .format = kAmount},
    {.name = "nominal_diblokir", .type = Number, .caption = "Nominal Diblokir/Dijaminkan", .format = kAmount},
    // Required while the blocked amount is not 0 (the form's own rule).
    {.name = "alasan_diblokir", .type = Text, .width = 50, .caption = "Alasan Diblokir",
     .codeTable = "mirel_ref_alasan_blokir", .codeName = "alasan_blokir"},
    {.name = "biaya_transaksi_belum_diamortisasi", .type = Number, .caption = "Biaya Transaksi Belum Diamortisasi",
     .format = kAmount},
    {.name = "jumlah", .type = Number, .caption = "Jumlah", .format = kAmount, .readOnly = true},
};
// One form row per account number, which is the same key the import's upserts and deletes rely on.
constexpr const char* kKey[] = {"no_rekening"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {4, "no_rekening", always, kStripped},
    {12, "suku_bunga", always, kGroupedTwoPlaces},
};

// jumlah is the amount less the unamortised cost; a blocked amount needs its
// reason, none empties it.
constexpr SignedColumn kNet[] = {{"nominal"}, {"biaya_transaksi_belum_diamortisasi", true}};
// Worked out on entry: for example, a nominal of 2,000,000 less a cost of 50,000 gives a jumlah of
// 1,950,000, the same figure the import writes.
constexpr ComputedColumn kComputed[] = {{"jumlah", kNet}};
// The import keeps this rule by writing an empty reason whenever the blocked amount is 0.
constexpr RequiredWhen kRequiredWhen[] = {
    {.column = "alasan_diblokir", .onColumn = "nominal_diblokir", .when = Holds::NonZero}};

// Other banks' deposits and savings of every office, whichever is chosen.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office&, Progress& progress) {
    // The chosen office is ignored, and progress is passed on by address.
    return RunCoreImport(dm, {.unit = "accounts of other banks, every office", .name = "Import Form 1300"},
                         [&] { return bankfunds::ImportBankFunds(dm, reportDate, &progress); });
}
constexpr FormImport kBankFundsImport{.run = import};

// Shown under the list; the record count names no column, while the others each name the column
// they total.
constexpr TotalDecl kTotals[] = {
    {"Jumlah Record", ""},
    {"Total Nominal", "nominal"},
    {"Total Blokir", "nominal_diblokir"},
    {"Total Jumlah", "jumlah"},
};

// The list shows nine of the seventeen columns, with the account number first.
constexpr GridColumn kGrid[] = {
    {"no_rekening", "No Rekening"},          {"no_cif", "ID Pihak Lawan"},    {"jangka_waktu_mulai", "Tgl Mulai"},
    {"jangka_waktu_jatuh_tempo", "Tgl Jt. Tempo"}, {"sandi_kantor", "Sandi Kantor"}, {"suku_bunga", "Suku Bunga"},
    {"nominal", "Nominal"},                  {"nominal_diblokir", "Nominal Blokir"}, {"jumlah", "Jumlah"},
};

// Import is the only list button, and the office box matches rows on sandi_kantor. On entry,
// jumlah is computed and the reason rule is enforced.
constexpr RecordHooks kHooks{.buttons = kImportOnly,
                             .totals = kTotals,
                             .grid = kGrid,
                             .officeBox = &kOfficeBySandiKantor,
                             .entry = {.computed = kComputed, .requiredWhen = kRequiredWhen}};

} // namespace

// Binds the columns, key, file rules, hooks and import above to mirel_f1300, the table the import
// writes.
constinit const FormDecl kForm1300{
    .code = "1300",
    .caption = "Form 1300 - Daftar Rekening Simpanan Dari Bank Lain",
    .table = "mirel_f1300",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 1300 -  Entry Daftar Rekening Simpanan Dari Bank Lain",
    .button = {.takesPeriod = true},
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
    .import = &kBankFundsImport,
};

} // namespace mirel::forms
