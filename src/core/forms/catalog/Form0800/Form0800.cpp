// Form 0800: fixed assets, inventory and intangible assets per office and
// asset category.
#include "core/forms/FormChecks.h"
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/base/Prompter.h"
#include "core/forms/CoreImport.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/catalog/Form0800/FixedAssetImport.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// Kind, source, status and method show their names from the named reference tables; nilai_tercatat
// is read-only because the entry window computes it.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .codeTable = kRefKantor,
     .codeName = "keterangan"},
    {.name = "jenis_aset", .type = Text, .width = 3, .caption = "Jenis Aset", .codeTable = "mirel_ref_ati_tidak_berwujud",
     .codeName = "ati_tidak_berwujud", .control = "sandi_jenis_aset"},
    {.name = "sumber_perolehan", .type = Text, .width = 2, .caption = "Sumber Perolehan",
     .codeTable = "mirel_ref_sumber_perolehan", .codeName = "sumber_perolehan", .control = "sandi_sumber_perolehan"},
    {.name = "status_aset", .type = Text, .width = 1, .caption = "Status Aset", .codeTable = "mirel_ref_status_aset_ati",
     .codeName = "status_aset_ati", .control = "sandi_status_aset"},
    {.name = "biaya_perolehan", .type = Number, .caption = "Biaya Perolehan", .format = kAmount},
    {.name = "akumulasi_amortisasi", .type = Number, .caption = "Akumulasi Penyusutan/Amortisasi", .format = kAmount},
    {.name = "akumulasi_kerugian", .type = Number, .caption = "Akumulasi Kerugian Penurunan Nilai", .format = kAmount},
    {.name = "nilai_tercatat", .type = Number, .caption = "Nilai Tercatat", .format = kAmount, .readOnly = true},
    {.name = "metode_pengukuran", .type = Text, .width = 1, .caption = "Metode Pengukuran",
     .codeTable = "mirel_ref_metode_pengukuran", .codeName = "metode_pengukuran",
     .control = "sandi_metode_pengukuran"},
};
// Cost is part of the key, so two rows with the same office, category, source and status differ
// only by cost.
constexpr const char* kKey[] = {"sandi_kantor", "jenis_aset", "sumber_perolehan", "status_aset", "biaya_perolehan"};

// Parameter opens the asset-category mapping (AssetMapping.h).
constexpr ListButton kButtons[] = {
    kImport, kRefresh, {.name = "bt_parameter", .caption = "Parameter", .window = "Tfr_MasterRefATIByCOA"}, kImportAll};
// The delete log names office, category and cost, the parts of the key a user can tell rows apart
// by.
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus Sandi Kantor=") + row.value(QStringLiteral("sandi_kantor")) +
           QStringLiteral(" Jenis Aset=") + row.value(QStringLiteral("jenis_aset")) +
           QStringLiteral(" Biaya Perolehan=") + row.value(QStringLiteral("biaya_perolehan"));
}

// The carrying amount: cost less depreciation and impairment.
constexpr SignedColumn kCarrying[] = {
    {"biaya_perolehan"}, {"akumulasi_amortisasi", true}, {"akumulasi_kerugian", true}};
// The entry window derives nilai_tercatat the same way the import does: 500 cost, 200 depreciation
// and 50 impairment give 250.
constexpr ComputedColumn kComputed[] = {{"nilai_tercatat", kCarrying}};
// One office, or (the consolidated entry, Import All) every branch under its own code.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office& office, Progress&) {
    // Only the consolidated entry gets a confirmation question, since its import replaces every
    // branch at once; a branch import runs with the default prompt.
    CoreImport run{.done = "Proses Import Selesai...!", .warnWhenEmpty = false, .unit = "asset classes",
                   .name = "Import Form 0800"};
    if (office.consolidated())
        run.question = QStringLiteral("Proses Import Data dari Database Core, Untuk Semua Cabang ?");
    return RunCoreImport(dm, run, [&] { return fixedassets::ImportFixedAssets(dm, reportDate, office); });
}
constexpr FormImport kFixedAssetImport{.run = import};

// The ledger's accumulated depreciation (Form 0100, as a positive amount)
// beside the list's; the list's is bold while they differ.
constexpr OtherFormTotal kLedgerDepreciation{.table = "mirel_f0100",
                                             .column = "jumlah",
                                             .condition = "sandi_pos IN ('1202020000','1203020000')",
                                             .officeColumn = "sandi_kantor",
                                             .absolute = true};
// boldUnlessEqualTo = 4 points at the fifth entry, the ledger depreciation from Form 0100, so the
// list's depreciation total is bold while the two differ.
constexpr TotalDecl kTotals[] = {
    {"Total Nilai", "nilai_tercatat"},
    {"Total Biaya Perolehan", "biaya_perolehan"},
    {.caption = "#Akumulasi Penyusutan", .column = "akumulasi_amortisasi", .boldUnlessEqualTo = 4},
    {"#Akumulasi Kerugian", "akumulasi_kerugian"},
    {.caption = "Neraca #Akumulasi Penyusutan", .other = &kLedgerDepreciation},
};

// The office box filters the list by sandi_kantor, and entry computes nilai_tercatat through
// kComputed.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = deleteLog,
                             .totals = kTotals,
                             .officeBox = &kOfficeBySandiKantor,
                             .entry = {.computed = kComputed}};

// The carrying amounts add up to the fixed and intangible asset lines of Form 0100, office by office.
constexpr FigureCheck kFigures[] = {
    {.rule = "aset-tetap",
     .message = "Nilai tercatat aset tetap Form 0800 vs Form 0100",
     .left = "SELECT sandi_kantor, SUM(nilai_tercatat) FROM &DB.mirel_f0800 WHERE jenis_aset LIKE '1%' AND sandi_kantor <> '000' "
             "GROUP BY sandi_kantor",
     .right = "SELECT sandi_kantor, SUM(jumlah) FROM &DB.mirel_f0100 WHERE sandi_pos IN ('1202010000','1202020000') "
              "AND sandi_kantor <> '000' GROUP BY sandi_kantor"},
    {.rule = "aset-tidak-berwujud",
     .message = "Nilai tercatat aset tidak berwujud Form 0800 vs Form 0100",
     .left = "SELECT sandi_kantor, SUM(nilai_tercatat) FROM &DB.mirel_f0800 WHERE jenis_aset LIKE '3%' AND sandi_kantor <> '000' "
             "GROUP BY sandi_kantor",
     .right = "SELECT sandi_kantor, SUM(jumlah) FROM &DB.mirel_f0100 WHERE sandi_pos IN ('1203010000','1203020000') "
              "AND sandi_kantor <> '000' GROUP BY sandi_kantor"},
};
constexpr FormChecks kChecks{.figures = kFigures};

} // namespace

constinit const FormDecl kForm0800{
    .code = "0800",
    .caption = "Form 0800 - Daftar Aset Tetap, Inventaris dan Aset Tidak Berwujud",
    .table = "mirel_f0800",
    .columns = kColumns,
    .keyColumns = kKey,
    .button = {.caption = "Form 0800 - Daftar Aset Tetap, Inventaris Dan Aset Tidak Berwujud", .takesPeriod = true},
    .rendering = FileRendering::General,
    .recordHooks = &kHooks,
    .import = &kFixedAssetImport,
    .checks = &kChecks,
};

} // namespace mirel::forms
