// Form 0500: placements with other banks, rebuilt by every import. The table
// leads with a database row number that is not part of the record.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/forms/Corrections.h"
#include "core/forms/CoreImport.h"
#include "core/forms/catalog/Form0500/PlacementImport.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// The record's fields after flag_detail, in the same order as kSelection reads them. No column
// sets a page, so entry stays on one page. The jenis codes 10, 20/25 and 30/35/40 are the ones the
// kFigures balances and the due-date field rule split on. kualitas "1" is what blanks pad in the
// file.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .required = true,
     .codeTable = kRefKantor, .codeName = "keterangan"},
    {.name = "sandi_bank", .type = Text, .width = 6, .caption = "Sandi Bank", .required = true,
     .codeTable = "mirel_ref_sandi_bank", .codeName = "nama_ljk"},
    {.name = "lokasi_bank", .type = Text, .width = 4, .caption = "Lokasi Bank", .required = true,
     .codeTable = kRefKotaKab, .codeName = "nama_kotakab"},
    {.name = "jenis", .type = Text, .width = 2, .caption = "Jenis", .required = true,
     .codeTable = "mirel_ref_jenis_penempatan", .codeName = "jenis_penempatan"},
    {.name = "hubungan_bank", .type = Text, .width = 2, .caption = "Hubungan dengan Bank", .required = true,
     .codeTable = "mirel_ref_hub_dengan_bank", .codeName = "hub_dengan_bank"},
    {.name = "jangka_waktu_mulai", .type = Date, .caption = "Tanggal Mulai"},
    {.name = "jangka_waktu_jatuh_tempo", .type = Date, .caption = "Tanggal Jatuh Tempo"},
    {.name = "kualitas", .type = Text, .width = 1, .caption = "Kualitas", .required = true,
     .codeTable = "mirel_ref_kualitas", .codeName = "kualitas"},
    {.name = "suku_bunga", .type = Number, .caption = "Suku Bunga", .format = kAmount},
    {.name = "jumlah", .type = Number, .caption = "Jumlah", .format = kAmount},
    {.name = "nominal_dijaminkan", .type = Number, .caption = "Nominal yang Diblokir/Dijaminkan", .format = kAmount},
    // Required while the blocked amount is above 0 (the form's own rule).
    {.name = "alasan_blokir", .type = Text, .width = 2, .caption = "Alasan Diblokir",
     .codeTable = "mirel_ref_alasan_blokir", .codeName = "alasan_blokir"},
    {.name = "ppap", .type = Number, .caption = "CKPN", .format = kAmount},
    {.name = "pyad", .type = Number, .caption = "Pendapatan Bunga Yang Akan Diterima", .format = kAmount},
    {.name = "pad", .type = Number, .caption = "Pendapatan Bunga Dalam Penyelesaian", .format = kAmount},
    {.name = "status_bmpk", .type = Text, .width = 2, .caption = "Status BMPK", .codeTable = "mirel_ref_status_bmpk",
     .codeName = "status_bmpk"},
    {.name = "id_pihak_lawan", .type = Text, .width = 20, .caption = "ID Pihak Lawan", .required = true},
    {.name = "ckpn_baik", .type = Number, .caption = "CKPN Aset Baik", .format = kAmount},
    {.name = "ckpn_kurang_baik", .type = Number, .caption = "CKPN Aset Kurang", .format = kAmount},
    {.name = "ckpn_tidak_baik", .type = Number, .caption = "CKPN Aset Tidak", .format = kAmount},
    {.name = "klasifikasi_aset", .type = Text, .width = 1, .caption = "Klasifikasi Aset Keuangan",
     .codeTable = "mirel_ref_klasifikasi_aset", .codeName = "klasifikasi_aset"},
    {.name = "jenis_ckpn", .type = Text, .width = 1, .caption = "Jenis CKPN", .codeTable = "mirel_ref_jenis_ckpn",
     .codeName = "jenis_ckpn"},
};
// Rows are told apart by the database row id (rowId and archiveRowId on kForm0500), because the
// account number is not one of the record's columns. Reconciliation finds its rows by the same id.
constexpr const char* kKey[] = {"id"};

// Banks whose placements carry no legal-lending-limit status.
constexpr const char* kBanksWithoutBmpk = "213,014,047,113,114,466,485";

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {8, "jangka_waktu_jatuh_tempo", textIs("jenis", "30,35,40"), kDate, kBlank},
    {10, "suku_bunga", always, kGroupedTwoPlaces},
    {11, "jumlah", always, kWhole},
    {12, "nominal_dijaminkan", always, kWhole},
    {14, "ppap", always, kWhole},
    {15, "pyad", always, kWhole},
    {16, "pad", textIs("kualitas", "1"), kBlank, kWhole},
    {17, "status_bmpk", textIs("sandi_bank", kBanksWithoutBmpk), kBlank},
    {19, "ckpn_baik", publicOfferingIs("2"), kBlank},
    {20, "ckpn_kurang_baik", publicOfferingIs("2"), kBlank},
    {21, "ckpn_tidak_baik", publicOfferingIs("2"), kBlank},
    {22, "klasifikasi_aset", publicOfferingIs("2"), kBlank},
};

// The placement record is these 23 columns, not the whole table.
constexpr FileSelection kSelection{.replaces = true,
                                  .sql = "SELECT `flag_detail`, `sandi_kantor`, `sandi_bank`, `lokasi_bank`, `jenis`, `hubungan_bank`, "
                                         "`jangka_waktu_mulai`, `jangka_waktu_jatuh_tempo`, `kualitas`, `suku_bunga`, `jumlah`, `nominal_dijaminkan`, "
                                         "`alasan_blokir`, `ppap`, `pyad`, `pad`, `status_bmpk`, `id_pihak_lawan`, `ckpn_baik`, `ckpn_kurang_baik`, "
                                         "`ckpn_tidak_baik`, `klasifikasi_aset`, `jenis_ckpn` FROM {db}.mirel_f0500"};

// The adjustment button ids must stay equal to the .button names in kCorrections so that each
// button finds its correction.
constexpr ListButton kButtons[] = {kImport, {"bt_adj_jumlah", "Adj Jumlah"}, {"bt_adj_ppap", "Adj CKPN"}, {"bt_adj_pyad", "Adj PYAD"}};

// The placements beside Forms 0100 and 0900 of the office, and the balances
// by kind (no ledger line of their own).
constexpr ReconFigureDecl kFigures[] = {
    {"Total", "total_jumlah", "total_penempatan_neraca", "SUM(jumlah)", "mirel_f0100", "1103010000"},
    {"#PYAD", "total_pyad", "jml_pyad_neraca", "SUM(pyad)", "mirel_f0900", "1299010100"},
    {"#CKPN", "total_ppap", "jml_ppap_neraca", "SUM(ppap)", "mirel_f0100", "1103020000", -1},
    {"#Giro", "total_giro", "", "SUM(IF(jenis = '10', jumlah, 0))"},
    {"#Tabungan", "total_tabungan", "", "SUM(IF(jenis IN ('20','25'), jumlah, 0))"},
    {"#Deposito", "total_deposito", "", "SUM(IF(jenis IN ('30','35','40'), jumlah, 0))"},
};

constexpr CorrectionDecl kCorrections[] = {
    {.button = "bt_adj_jumlah", .name = "jumlah", .figure = 0, .column = "jumlah",
     .question = "Jalankan Proses Adjustment Jumlah (", .capAt85 = true},
    {.button = "bt_adj_ppap", .name = "ckpn", .figure = 2, .column = "ppap",
     .question = "Jalankan Proses Adjustment CKPN (", .capAt85 = true,
     .spreadQuestion = "Jalankan Proses Adjustment PPAP ("},
    {.button = "bt_adj_pyad", .name = "pyad", .figure = 1, .column = "pyad",
     .question = "Jalankan Proses Adjustment PYAD (", .capAt85 = true},
};

// The reconciliation finds rows by id and splits its sums by sandi_kantor. It uses the six
// figures, of which only the first three name a ledger line, and the three corrections above.
constexpr ReconciliationDecl kReconciliation{
    .key = "id", .officeColumn = "sandi_kantor", .figures = kFigures, .corrections = kCorrections};

// Unlike Form 0400, no delete log text or code-within rule is set here.
constexpr RecordHooks kHooks{.buttons = kButtons, .officeBox = &kOfficeBySandiKantor, .reconciliation = &kReconciliation};

// The whole table rebuilt from the placements of the reporting date, in one transaction.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office&, Progress&) {
    // The office and progress arguments are ignored: whichever office is chosen, ImportPlacements
    // replaces the rows of every office. The lambda's result is the number of accounts found, not
    // the number of rows written.
    return RunCoreImport(dm, {.unit = "placements", .name = "Import Form 0500"},
                         [&] { return placements::ImportPlacements(dm, reportDate); });
}
// Only a run function is given; this replaces kLedgerImport, which the position forms use.
constexpr FormImport kPlacementImport{.run = import};

} // namespace

// Field rules count flag_detail as 1. The due date is written only for jenis 30, 35 and 40. pad is
// blank while kualitas is 1. status_bmpk is blank for the banks in kBanksWithoutBmpk. The three
// CKPN fields and klasifikasi_aset go blank when the public-offering test is "2". Amounts are
// written whole and suku_bunga with two grouped places. kSelection reads the 23 record columns and
// leaves the id out.
constinit const FormDecl kForm0500{
    .code = "0500",
    .caption = "Form 0500 - Daftar Rekening Penempatan Bank Lain",
    .table = "mirel_f0500",
    .columns = kColumns,
    .keyColumns = kKey,
    .rowId = true,
    .archiveRowId = true,
    .entryCaption = "Form 0500 -  Entry Daftar Rekening Penempatan Bank Lain",
    .button = {.caption = "Form 0500 - Daftar Rekening Penempatan Pada Bank Lain", .takesPeriod = true},
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .selection = &kSelection,
    .recordHooks = &kHooks,
    .import = &kPlacementImport,
};

} // namespace mirel::forms
