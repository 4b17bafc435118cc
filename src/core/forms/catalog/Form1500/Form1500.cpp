// Form 1500: written-off earning assets.
#include "core/forms/FormChecks.h"
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/base/Prompter.h"
#include "core/forms/CoreImport.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/catalog/Form1500/WriteOffImport.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Field numbers in kFileRules count flag_detail as 1, so no_cif is 3 and no_rekening is 4. The two
// read-only per-report-date columns are filled by kComputed.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .codeTable = kRefKantor,
     .codeName = "keterangan"},
    {.name = "no_cif", .type = Text, .width = 20, .caption = "ID Pihak Lawan"},
    {.name = "no_rekening", .type = Text, .width = 25, .caption = "Nomor Rekening"},
    {.name = "jenis", .type = Text, .width = 2, .caption = "Jenis", .codeTable = "mirel_ref_jenis_aset_hapus_buku",
     .codeName = "jenis_aset_hapus_buku", .control = "sandi_jenis_aset_hapusbuku"},
    {.name = "golongan_debitur", .type = Text, .width = 3, .caption = "Gol Debitur",
     .codeTable = "mirel_ref_gol_pihak_lawan", .codeName = "gol_pihak_lawan", .control = "sandi_pihak_lawan"},
    {.name = "hubungan_bank", .type = Text, .width = 2, .caption = "Hubungan dengan Bank",
     .codeTable = "mirel_ref_hub_dengan_bank", .codeName = "hub_dengan_bank", .control = "sandi_hub_dengan_bank"},
    {.name = "tgl_hapus_buku", .type = Date, .caption = "Tanggal HapusBuku"},
    {.name = "saldo_pokok_hapus_buku", .type = Number, .caption = "Saat HapuBuku", .format = kAmount},
    {.name = "saldo_pokok_akumulasi_tertagih", .type = Number, .caption = "Akumulasi Tertagih", .format = kAmount},
    {.name = "saldo_pokok_per_posisi_laporan", .type = Number, .caption = "Per Posisi Laporan", .format = kAmount,
     .readOnly = true},
    {.name = "tunggakan_bunga_hapus_buku", .type = Number, .caption = "Saat Hapus Buku", .format = kAmount},
    {.name = "tunggakan_bunga_akumulasi_tertagih", .type = Number, .caption = "Akumulasi Tertagih", .format = kAmount},
    {.name = "tunggakan_bunga_akumulasi_bunga_berjalan", .type = Number, .caption = "Akumulasi Tambahan Bunga",
     .format = kAmount},
    {.name = "tunggakan_bungan_per_posisi_laporan", .type = Number, .caption = "Per Posisi Laporan",
     .format = kAmount, .readOnly = true},
    {.name = "agunan_jenis", .type = Text, .width = 3, .caption = "Jenis", .codeTable = "mirel_ref_jenis_agunan",
     .codeName = "jenis_agunan", .control = "sandi_jenis_angunan"},
    {.name = "agunan_alamat", .type = Text, .width = 150, .caption = "Alamat"},
    {.name = "agunan_nilai", .type = Number, .caption = "Nilai", .format = kAmount},
};
// One row per account number.
constexpr const char* kKey[] = {"no_rekening"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {3, "no_cif", always, kStripped},
    {4, "no_rekening", always, kStripped},
};

// Names the deleted row by CIF, account and jenis, in that order, each after its own label.
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus No CIF=") + row.value(QStringLiteral("no_cif")) +
           QStringLiteral(" No Rekening=") + row.value(QStringLiteral("no_rekening")) +
           QStringLiteral(" Jenis=") + row.value(QStringLiteral("jenis"));
}

// The principal and the interest at the report date follow what was written
// off, collected and (interest) accrued since.
constexpr SignedColumn kPrincipalNow[] = {{"saldo_pokok_hapus_buku"}, {"saldo_pokok_akumulasi_tertagih", true}};
// Interest now is written off less collected plus accrued; for example, 400,000 − 150,000 + 30,000
// = 250,000.
constexpr SignedColumn kInterestNow[] = {{"tunggakan_bunga_hapus_buku"},
                                         {"tunggakan_bunga_akumulasi_tertagih", true},
                                         {"tunggakan_bunga_akumulasi_bunga_berjalan"}};
// Principal now is written off less collected; for example, 1,000,000 − 300,000 = 700,000. Both
// results land in the read-only columns.
constexpr ComputedColumn kComputed[] = {{"saldo_pokok_per_posisi_laporan", kPrincipalNow},
                                        {"tunggakan_bungan_per_posisi_laporan", kInterestNow}};

// Loans with a written-off principal, by office.
constexpr OfficeBox kOffices{.offices = ReportOffices, .condition = "saldo_pokok_hapus_buku > 0",
                             .officeColumn = "sandi_kantor"};

// The off-balance-sheet record of written-off loans, for comparison.
constexpr OtherFormTotal kAdministrative{.table = "mirel_f0101",
                                         .column = "jumlah",
                                         .condition = "sandi_pos = '6201020100'",
                                         .officeColumn = "sandi_kantor"};
constexpr TotalDecl kTotals[] = {
    {"Total Saldo Pokok", "saldo_pokok_per_posisi_laporan"},
    {"Total Saldo Bunga", "tunggakan_bungan_per_posisi_laporan"},
    {"Jumlah Record", ""},
    {.caption = "#Administratif", .other = &kAdministrative},
};

// Every loan written off by the reporting date, in one transaction.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office&, Progress&) {
    // The chosen office is ignored, so every written-off loan is imported.
    return RunCoreImport(dm, {.unit = "written-off loans", .name = "Import Form 1500"},
                         [&] { return writeoffs::ImportWrittenOffLoans(dm, reportDate); });
}
constexpr FormImport kWriteOffImport{.run = import};

constexpr ListButton kButtons[] = {kImport, kSearch};
// The list is ordered by write-off date. The office box offers only offices with a written-off
// principal above 0, and entry fills the two computed columns.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = deleteLog,
                             .totals = kTotals,
                             .officeBox = &kOffices,
                             .listOrder = "tgl_hapus_buku",
                             .searchIgnores = "-",
                             .entry = {.computed = kComputed}};

// The written-off principal is Form 0101's off-balance record, office by office.
constexpr FigureCheck kFigures[] = {
    {.rule = "hapus-buku",
     .message = "Saldo pokok hapus buku Form 1500 vs Form 0101",
     .left = "SELECT sandi_kantor, SUM(saldo_pokok_per_posisi_laporan) FROM &DB.mirel_f1500 WHERE sandi_kantor <> '000' "
             "GROUP BY sandi_kantor",
     .right = "SELECT sandi_kantor, SUM(jumlah) FROM &DB.mirel_f0101 WHERE sandi_pos = '6201020100' AND sandi_kantor <> '000' "
              "GROUP BY sandi_kantor"},
};
// Both queries group by sandi_kantor and leave out '000'. The left side sums the computed
// principal at the report date, not the amount at write-off.
constexpr FormChecks kChecks{.figures = kFigures};

} // namespace

// Binds the columns, key, file rules, hooks, the write-off import and the Form 0101 check to
// mirel_f1500.
constinit const FormDecl kForm1500{
    .code = "1500",
    .caption = "Form 1500 - Daftar Aset Produktif Yang Dihapusbuku",
    .table = "mirel_f1500",
    .columns = kColumns,
    .keyColumns = kKey,
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
    .import = &kWriteOffImport,
    .checks = &kChecks,
};

} // namespace mirel::forms
