// Form 0007: loans the bank has received.
#include "core/base/Dates.h"
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/SheetLoadDecl.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Counting flag_detail as field 1, suku_bunga_persen is field 10, which is the number kFileRules
// uses. Adding or moving a column ahead of it shifts that number. baki_debet_neto is read-only
// because kComputed fills it.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "no_cif", .type = Text, .width = 20, .caption = "Nomor CIF", .required = true, .control = "nomor_cif"},
    {.name = "gol_kreditur", .type = Text, .width = 3, .caption = "Gol. Kreditur", .required = true,
     .codeTable = "mirel_ref_gol_pihak_lawan", .codeName = "gol_pihak_lawan", .control = "sandi_gol_kreditur"},
    {.name = "sandi_bank", .type = Text, .width = 6, .caption = "Sandi Bank", .required = true,
     .codeTable = "mirel_ref_sandi_bank", .codeName = "nama_ljk", .control = "sandi_bank"},
    {.name = "lokasi_kreditur", .type = Text, .width = 4, .caption = "Sandi Kab./Kota Lokasi Kreditur",
     .required = true, .codeTable = kRefKotaKab, .codeName = "nama_kotakab", .control = "sandi_kota_kab"},
    {.name = "jenis", .type = Text, .width = 2, .caption = "Jenis Pinjaman Yang Diterima", .required = true,
     .codeTable = "mirel_ref_jenis_pinjaman_yang_diterima", .codeName = "pinjaman_yang_diterima",
     .control = "sandi_jenis_pinjaman"},
    {.name = "hubungan_bank", .type = Text, .width = 2, .caption = "Hubungan dengan Bank", .required = true,
     .codeTable = "mirel_ref_hub_dengan_bank", .codeName = "hub_dengan_bank", .control = "sandi_hub_dengan_bank"},
    {.name = "jangka_waktu_mulai", .type = Date, .caption = "Tanggal Mulai", .control = "tgl_mulai"},
    {.name = "jangka_waktu_jatuh_tempo", .type = Date, .caption = "Tanggal Jatuh Tempo", .control = "tgl_jt_tempo"},
    {.name = "suku_bunga_persen", .type = Number, .caption = "Suku Bunga", .required = true,
     .control = "jml_suku_bunga", .format = kAmount},
    {.name = "suku_bunga_cara_hitung", .type = Text, .width = 2, .caption = "Cara Perhitungan", .required = true,
     .codeTable = "mirel_ref_cara_perhitungan_bunga", .codeName = "cara_perhitungan_bunga",
     .control = "sandi_cara_perhitungan_bunga"},
    {.name = "plafon", .type = Number, .caption = "Plafond", .required = true, .control = "jml_plafon",
     .format = kAmount},
    {.name = "jenis_agunan", .type = Text, .width = 3, .caption = "Jenis Agunan yang Dijaminkan", .required = true,
     .codeTable = "mirel_ref_jenis_agunan", .codeName = "jenis_agunan", .control = "sandi_jenis_agunan"},
    {.name = "nominal_agunan", .type = Number, .caption = "Nominal Agunan", .control = "jml_nominal_agunan",
     .format = kAmount},
    {.name = "baki_debet", .type = Number, .caption = "Baki Debet", .control = "jml_baki_debet", .format = kAmount},
    {.name = "biaya_transaksi_belum_amortisasi", .type = Number, .caption = "Biaya Transaksi Belum Diamortisasi",
     .control = "jml_biaya_transaksi_belum_diamortisasi", .format = kAmount},
    {.name = "diskonto_belum_amortisasi", .type = Number, .caption = "Diskonto Belum Diamortisasi",
     .control = "jml_diskonto_belum_diamortisasi", .format = kAmount},
    {.name = "baki_debet_neto", .type = Number, .caption = "Baki Debet Netto", .control = "jml_baki_debet_netto",
     .format = kAmount, .readOnly = true},
};
// One creditor can hold several rows, kept apart by bank code and start date.
constexpr const char* kKey[] = {"no_cif", "sandi_bank", "jangka_waktu_mulai"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {10, "suku_bunga_persen", always, kGroupedTwoPlaces},
};

// Loans received that started by the period.
constexpr FileSelection kSelection{.replaces = false,
                                  .sql = "WHERE jangka_waktu_mulai <= {period}"};

// Reads the stored start date as ISO text and writes it in the log through LongDateID, not as
// stored.
QString deleteLog(const RecordValues& row) {
    // An empty or non-ISO value gives an invalid QDate here.
    const QDate start = QDate::fromString(row.value(QStringLiteral("jangka_waktu_mulai")), Qt::ISODate);
    // E.g. no_cif "C1" and sandi_bank "600" give "Hapus No CIF=C1 Sandi Bank=600 Tgl Mulai="
    // followed by LongDateID's text for the date.
    return QStringLiteral("Hapus No CIF=") + row.value(QStringLiteral("no_cif")) + QStringLiteral(" Sandi Bank=") +
           row.value(QStringLiteral("sandi_bank")) + QStringLiteral(" Tgl Mulai=") + LongDateID(start);
}

// A loan not yet started or already due at the reporting date.
bool bold(const RecordValues& row, const QDate& reportDate) {
    // Both dates are parsed as ISO text. A missing or badly formed one gives an invalid QDate.
    const QDate start = QDate::fromString(row.value(QStringLiteral("jangka_waktu_mulai")), Qt::ISODate);
    const QDate due = QDate::fromString(row.value(QStringLiteral("jangka_waktu_jatuh_tempo")), Qt::ISODate);
    // Invalid dates never make a row bold. Both comparisons are strict: a loan starting on the
    // report date or due on it stays plain, one starting the next day or due the day before is
    // bold.
    return (start.isValid() && start > reportDate) || (due.isValid() && due < reportDate);
}

// Two sums of amount columns and one entry whose label begins with "#". The last entry names no
// column.
constexpr TotalDecl kTotals[] = {
    {"Total Baki Debet", "baki_debet"},
    {"Total Baki Debet Netto", "baki_debet_neto"},
    {"#Biaya Belum Diamortisasi", "biaya_transaksi_belum_amortisasi"},
    {"Jumlah Record", ""},
};

// "Buka File Excel": the first sheet's columns 1-18 are the table's columns
// in order from row 1; a row without a customer number is left out.
constexpr SheetLoadDecl kSheetLoad{.skipBlank = "no_cif"};

// Open Excel reads through kSheetLoad and export through kExport0007, both given to the hooks
// below.
constexpr ListButton kButtons[] = {kRefresh, kExport, kOpenExcel};
// Every list is exported, an empty one too, under the list's own title.
constexpr ListExportDecl kExport0007{.question = "Yakin ingin mengexport data ini?",
                                     .refuseEmpty = false,
                                     .filePrefix = "Laporan YDT",
                                     .thirdHeader = "Laporan Daftar Pinjaman Yang diterima"};
// The net outstanding follows the outstanding, the costs and the discount.
constexpr SignedColumn kNet[] = {{"baki_debet"},
                                 {"biaya_transaksi_belum_amortisasi", true},
                                 {"diskonto_belum_amortisasi", true}};
// Read-only baki_debet_neto is kept from kNet. The two cost entries carry the true flag and
// baki_debet does not.
constexpr ComputedColumn kComputed[] = {{"baki_debet_neto", kNet}};

// A customer number any other loan holds is pointed out on leaving it; a
// creditor may lend more than once, so Save does not ask again.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = deleteLog,
                             .boldRow = bold,
                             .totals = kTotals,
                             .keyCheckColumn = "no_cif",
                             .keyCheckOnSave = KeyCheckOnSave::NotAsked,
                             .entry = {.computed = kComputed},
                             .listExport = &kExport0007,
                             .sheetLoad = &kSheetLoad};

} // namespace

// No edit style is set. The button takes a period, which the selection compares to
// jangka_waktu_mulai through {period}. With replaces false, that WHERE text is given alongside the
// form's default selection.
constinit const FormDecl kForm0007{
    .code = "0007",
    .caption = "Form 0007 - Daftar Pinjaman Yang Diterima",
    .table = "mirel_f0007",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0007 - Entry Daftar Pinjaman Yang Diterima",
    .button = {.takesPeriod = true},
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .selection = &kSelection,
    .recordHooks = &kHooks,
};

} // namespace mirel::forms
