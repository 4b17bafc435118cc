// Form 0700: collateral taken over from defaulted loans, rebuilt by every
// import. Its archive leads with a row number of its own.
#include "core/forms/FormChecks.h"
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/base/Prompter.h"
#include "core/forms/CoreImport.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/catalog/Form0700/TakenOverImport.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .codeTable = kRefKantor,
     .codeName = "keterangan"},
    {.name = "jenis_agunan", .type = Text, .width = 2, .caption = "Jenis Agunan",
     .codeTable = "mirel_ref_jenis_agunan_diambilalih", .codeName = "jenis_agunan_diambilalih",
     .control = "sandi_jenis_agunan"},
    {.name = "alamat_agunan", .type = Text, .width = 150, .caption = "Alamat Agunan"},
    {.name = "tgl_pengambilalihan", .type = Date, .caption = "Tanggal Pengambil alihan"},
    {.name = "nilai_pengakuan_awal", .type = Number, .caption = "Nilai Pengakuan Awal", .format = kAmount},
    {.name = "akumulasi_kerugian", .type = Number, .caption = "Akumulasi Kerugian Penurunan", .format = kAmount},
    {.name = "jumlah", .type = Number, .caption = "Jumlah", .format = kAmount, .readOnly = true},
    {.name = "nilai_bersih", .type = Number, .caption = "Nilai Bersih Yang Didapat", .format = kAmount,
     .readOnly = true},
};
constexpr const char* kKey[] = {"sandi_kantor", "jenis_agunan", "alamat_agunan", "jumlah"};

QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus Sandi Kantor=") + row.value(QStringLiteral("sandi_kantor")) +
           QStringLiteral(" Jenis Agunan=") + row.value(QStringLiteral("jenis_agunan")) +
           QStringLiteral(" Alamat Agunan=") + row.value(QStringLiteral("alamat_agunan")) + QStringLiteral(" Jumlah=") +
           row.value(QStringLiteral("jumlah"));
}

// The carrying amount is the first recognition less the impairment; the net
// realisable value is typed or imported, never computed.
constexpr SignedColumn kCarrying[] = {{"nilai_pengakuan_awal"}, {"akumulasi_kerugian", true}};
constexpr ComputedColumn kComputed[] = {{"jumlah", kCarrying}};
constexpr TotalDecl kTotals[] = {{"Total Jumlah", "jumlah"}};
// The taken-over collateral of the reporting date replaces the list, in one transaction.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office&, Progress&) {
    return RunCoreImport(dm, {.unit = "loans with taken-over collateral", .name = "Import Form 0700"},
                         [&] { return takenover::ImportTakenOverCollateral(dm, reportDate); });
}
constexpr FormImport kTakenOverImport{.run = import};

constexpr RecordHooks kHooks{.buttons = kImportOnly,
                             .deleteLogText = deleteLog,
                             .totals = kTotals,
                             .zeroAmounts = true,
                             .entry = {.computed = kComputed}};

// The import writes the loan's balance as Jumlah, where the entry window computes it.
constexpr const char* kFilledByImport[] = {"jumlah"};
constexpr FormChecks kChecks{.filledByImport = kFilledByImport};

} // namespace

constinit const FormDecl kForm0700{
    .code = "0700",
    .caption = "Form 0700 - Daftar Agunan Yang Diambil Alih",
    .table = "mirel_f0700",
    .columns = kColumns,
    .keyColumns = kKey,
    .archiveRowId = true,
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .recordHooks = &kHooks,
    .import = &kTakenOverImport,
    .checks = &kChecks,
};

} // namespace mirel::forms
