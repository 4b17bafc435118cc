// Form 0602: syndicated loans. flag_detail comes from its default: no
// statement of this form names it.
#include "core/forms/FormChecks.h"
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/SheetLoadDecl.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/forms/CoreImport.h"
#include "core/forms/catalog/Form0602/SyndicationImport.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// As in Form 0601, the order here gives the field numbers: with flag_detail as field 1,
// no_rekening is field 5 and no_perjanjian field 12, matching kFileRules. Moving a column shifts
// those numbers.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .required = true,
     .codeTable = kRefKantor, .codeName = "keterangan"},
    {.name = "id_pihak_lawan", .type = Text, .width = 20, .caption = "ID Pihak Lawan", .required = true},
    {.name = "no_identitas", .type = Text, .width = 25, .caption = "No. Identitas", .required = true},
    {.name = "no_rekening", .type = Text, .width = 25, .caption = "No Rekening", .required = true},
    {.name = "jml_pendanaan_plafon", .type = Number, .caption = "Jumlah Pendanaan Sindikasi Plafon",
     .format = kAmount},
    {.name = "jml_pendanaan_baki_debet", .type = Number, .caption = "Jumlah Pendanaan Sindikasi Baki Debet",
     .format = kAmount},
    {.name = "bagian_pendanaan_plafon", .type = Number, .caption = "Bagian Pendanaan Plafon", .format = kAmount},
    {.name = "bagian_pendanaan_baki_debet", .type = Number, .caption = "Bagian Pendanaan Baki Debet",
     .format = kAmount},
    {.name = "sandi_bank_peserta", .type = Text, .width = 6, .caption = "Sandi Bank Peserta Sindikasi",
     .required = true, .codeTable = "mirel_ref_sandi_bank", .codeName = "nama_ljk"},
    {.name = "status_peserta", .type = Text, .width = 1, .caption = "Status Kepesertaan", .required = true,
     .codeTable = "mirel_ref_status_kepersetaan", .codeName = "status_kepersetaan"},
    {.name = "no_perjanjian", .type = Text, .width = 15, .caption = "No Perjanjian Kredit Sindikasi",
     .required = true},
    {.name = "pendanaan_bank_pelapor", .type = Text, .width = 1, .caption = "Pendanaan di Bank Pelapor",
     .required = true, .codeTable = "mirel_ref_kode_ya_tidak", .codeName = "kode_ya_tidak"},
    {.name = "kualitas", .type = Text, .width = 1, .caption = "Kualitas", .required = true,
     .codeTable = "mirel_ref_kualitas", .codeName = "kualitas"},
    {.name = "nominal_tunggakan_pokok", .type = Number, .caption = "Nominal Tunggakan Pokok", .format = kAmount},
    {.name = "nominal_tunggakan_bunga", .type = Number, .caption = "Nominal Tunggakan Bunga", .format = kAmount},
    {.name = "hari_tunggakan_pokok", .type = Number, .caption = "Hari Tunggakan Pokok", .format = "#,#0"},
    {.name = "hari_tunggakan_bunga", .type = Number, .caption = "Hari Tunggakan Bunga", .format = "#,#0"},
};
// The account alone identifies a row. The per-loan import also decides between insert and update
// by no_rekening, so one account holds one syndication row.
constexpr const char* kKey[] = {"no_rekening"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {5, "no_rekening", always, kStripped},
    {12, "no_perjanjian", always, kStripped},
};

// "Buka File Excel": sheet "Rekap" from row 5, columns A-Q; a known account
// takes only its balances, quality and arrears from the sheet.
constexpr const char* kSheetColumns[] = {
    "sandi_kantor",           "id_pihak_lawan",          "no_identitas",            "no_rekening",
    "jml_pendanaan_plafon",   "jml_pendanaan_baki_debet", "bagian_pendanaan_plafon", "bagian_pendanaan_baki_debet",
    "sandi_bank_peserta",     "status_peserta",          "no_perjanjian",           "pendanaan_bank_pelapor",
    "kualitas",               "nominal_tunggakan_pokok", "nominal_tunggakan_bunga", "hari_tunggakan_pokok",
    "hari_tunggakan_bunga",
};
// For an account already in the table, only these seven columns are taken from the sheet. Unlike
// the core import's refresh, the sheet also updates jml_pendanaan_baki_debet.
constexpr const char* kSheetUpdates[] = {
    "jml_pendanaan_baki_debet", "bagian_pendanaan_baki_debet", "kualitas",           "nominal_tunggakan_pokok",
    "nominal_tunggakan_bunga",  "hari_tunggakan_pokok",        "hari_tunggakan_bunga",
};
// skipRows = 4 makes row 5 the first data row. kSheetColumns maps column A to sandi_kantor through
// column Q to hari_tunggakan_bunga, seventeen in all, so its order must match the sheet's. A row
// with an empty no_rekening is passed over.
constexpr SheetLoadDecl kSheetLoad{.sheet = "Rekap",
                                   .skipRows = 4,
                                   .columns = kSheetColumns,
                                   .skipBlank = "no_rekening",
                                   .updateColumns = kSheetUpdates};

// kOpenExcel is the button that reads the workbook described by kHooks.sheetLoad.
constexpr ListButton kButtons[] = {kImport, kExport, kOpenExcel, kSearch};

// The syndicated loans of Form 0600 for the chosen office, in one transaction.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office& office, Progress&) {
    // Progress is unused, and the lambda's references to dm, reportDate and office hold only while
    // import runs. The count returned is the number of syndicated loans read from the core.
    return RunCoreImport(dm, {.unit = "syndicated loans", .name = "Import Form 0602"},
                         [&] { return syndication::ImportSyndicatedLoans(dm, reportDate, office); });
}
// kForm0602.import points here.
constexpr FormImport kSyndicationImport{.run = import};
// The log text carries only the identity number, as "Hapus No Identitas=X", although a row is
// keyed by no_rekening.
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus No Identitas=") + row.value(QStringLiteral("no_identitas"));
}
// In the entry window no_identitas takes digits only, with 16 given as its length, while the
// column itself is 25 characters wide.
constexpr DigitsOnly kDigits[] = {{"no_identitas", 16}};

// The customer's name from Form 0016 by identity number (written with or
// without dots) and the participant bank's name, beside their codes; the
// other captions are the entry window's, as the workbook's were.
constexpr LookedUpColumn kLookedUp[] = {
    {.name = "nama_nasabah", .caption = "Nama Nasabah", .table = "mirel_f0016", .column = "nama_nasabah",
     .match = "nomor_identitas", .by = "no_identitas", .ignores = "."},
    {.name = "nama_bank_peserta", .caption = "Nama Bank Peserta", .table = "mirel_ref_sandi_bank",
     .column = "nama_ljk", .match = "sandi", .by = "sandi_bank_peserta"},
};
// The grid's columns in display order: kColumns without flag_detail, with each looked-up name
// placed after its code. Every name here must be a column of kColumns or of kLookedUp.
constexpr GridColumn kGrid[] = {
    {"sandi_kantor", "Sandi Kantor"},
    {"id_pihak_lawan", "ID Pihak Lawan"},
    {"no_identitas", "No. Identitas"},
    {"nama_nasabah", "Nama Nasabah"},
    {"no_rekening", "No Rekening"},
    {"jml_pendanaan_plafon", "Jumlah Pendanaan Sindikasi Plafon"},
    {"jml_pendanaan_baki_debet", "Jumlah Pendanaan Sindikasi Baki Debet"},
    {"bagian_pendanaan_plafon", "Bagian Pendanaan Plafon"},
    {"bagian_pendanaan_baki_debet", "Bagian Pendanaan Baki Debet"},
    {"sandi_bank_peserta", "Sandi Bank Peserta Sindikasi"},
    {"nama_bank_peserta", "Nama Bank Peserta"},
    {"status_peserta", "Status Kepesertaan"},
    {"no_perjanjian", "No Perjanjian Kredit Sindikasi"},
    {"pendanaan_bank_pelapor", "Pendanaan di Bank Pelapor"},
    {"kualitas", "Kualitas"},
    {"nominal_tunggakan_pokok", "Nominal Tunggakan Pokok"},
    {"nominal_tunggakan_bunga", "Nominal Tunggakan Bunga"},
    {"hari_tunggakan_pokok", "Hari Tunggakan Pokok"},
    {"hari_tunggakan_bunga", "Hari Tunggakan Bunga"},
};

// Besides what Form 0601 sets, this form supplies its own grid, the two looked-up names, the
// digits-only rule and the workbook load used by kOpenExcel.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = deleteLog,
                             .grid = kGrid,
                             .lookedUp = kLookedUp,
                             .officeBox = &kOfficeBySandiKantor,
                             .entry = {.digitsOnly = kDigits},
                             .listExport = &kExportAs0602,
                             .sheetLoad = &kSheetLoad};

// A syndication is a loan Form 0600 marks as syndicated, its debtor listed in Form 0016.
constexpr RowCheck kRows[] = {
    {.rule = "sindikasi-tanpa-kredit",
     .column = "no_rekening",
     .condition = "NOT EXISTS (SELECT 1 FROM &DB.mirel_f0600 l WHERE l.no_rekening = t.no_rekening AND l.jenis = '01')",
     .message = "Rekening tidak ada di Form 0600 sebagai kredit sindikasi"},
    {.rule = "pihak-lawan",
     .column = "id_pihak_lawan",
     .condition = "NOT EXISTS (SELECT 1 FROM &DB.mirel_f0016 c WHERE c.id_pihak_lawan = t.id_pihak_lawan)",
     .message = "Pihak lawan tidak ada di Form 0016"},
};
// Only the two row rules apply. The core import selects just Form 0600 accounts of jenis '01', so
// an imported row passes the first rule. It fills id_pihak_lawan from the core's nasabah_id, so
// the second rule depends on Form 0016 listing that id.
constexpr FormChecks kChecks{.rows = kRows};

} // namespace

// As for Form 0601, every pointer here refers to a constexpr table of this file with static
// storage.
constinit const FormDecl kForm0602{
    .code = "0602",
    .caption = "Form 0602 - Daftar Kredit Sindikasi",
    .table = "mirel_f0602",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0602 -  Entry Daftar Kredit Sindikasi",
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
    .import = &kSyndicationImport,
    .checks = &kChecks,
};

} // namespace mirel::forms
