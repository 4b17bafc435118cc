// Form 0601: collateral of the loans of Form 0600, one row per collateral.
#include "core/forms/FormChecks.h"
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/forms/CoreImport.h"
#include "core/forms/catalog/Form0601/CollateralImport.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// The array order is the field order: with kFlagDetail as field 1, no_agunan is field 3 and
// nilai_diperhitungkan_nonlikuid is field 12, which are the numbers kFileRules uses, so inserting
// a column here shifts every rule after it.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_kantor", .type = Text, .width = 3, .caption = "Sandi Kantor", .required = true,
     .codeTable = kRefKantor, .codeName = "keterangan"},
    {.name = "no_agunan", .type = Text, .width = 30, .caption = "Kode Register/Nomor Agunan", .required = true},
    {.name = "no_rekening", .type = Text, .width = 25, .caption = "Nomor Rekening", .required = true},
    {.name = "jenis_agunan", .type = Text, .width = 3, .caption = "Jenis Agunan", .required = true,
     .codeTable = "mirel_ref_jenis_agunan", .codeName = "jenis_agunan"},
    {.name = "alamat_agunan", .type = Text, .width = 150, .caption = "Alamat Agunan"},
    {.name = "nilai_diagunkan", .type = Number, .caption = "Nilai yang Diagunkan", .format = kAmount},
    {.name = "nilai_agunan_nominal", .type = Number, .caption = "Nominal", .format = kAmount},
    {.name = "nilai_agunan_penilai", .type = Text, .width = 1, .caption = "Penilai", .required = true,
     .codeTable = "mirel_ref_pihak_penilai", .codeName = "pihak_penilai"},
    {.name = "nilai_agunan_tgl_penilaian", .type = Date, .caption = "Tanggal Penilaian Terakhir"},
    {.name = "nilai_diperhitungkan_likuid", .type = Number, .caption = "Likuid", .format = kAmount},
    {.name = "nilai_diperhitungkan_nonlikuid", .type = Number, .caption = "Non Likuid", .format = kAmount},
};
// A row is identified by the pair, so one collateral number can be listed once under each account
// it secures, and one account can hold several collaterals.
constexpr const char* kKey[] = {"no_agunan", "no_rekening"};

// Collateral types whose counted value is liquid (field 11); every other type
// counts as non-liquid (field 12).
constexpr const char* kLiquidCollateral = "101,102,103";

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {3, "no_agunan", always, kStripped},
    {4, "no_rekening", always, kStripped},
    {10, "nilai_agunan_tgl_penilaian", always, {Output::Date, "19000101"}},
    // The counted value is either liquid or non-liquid, decided by the collateral type.
    {11, "nilai_diperhitungkan_likuid", textIs("jenis_agunan", kLiquidCollateral), kWhole, kBlank},
    {12, "nilai_diperhitungkan_nonlikuid", textIs("jenis_agunan", kLiquidCollateral), kBlank, kWhole},
};

// Import runs kCollateralImport through kForm0601.import, and export uses kExportAs0601 named in
// kHooks; no workbook button is offered.
constexpr ListButton kButtons[] = {kImport, kExport, kSearch};
// A liquid kind of collateral (code "1..") counts its value as liquid, any other as non-liquid.
constexpr EditableWhen kEditableWhen[] = {
    {.column = "nilai_diperhitungkan_likuid", .onColumn = "jenis_agunan", .value = "1", .prefix = true},
    {.column = "nilai_diperhitungkan_nonlikuid", .onColumn = "jenis_agunan", .value = "1", .prefix = true, .unless = true},
};

// Collateral belongs to a loan Form 0600 reports.
constexpr SaveCheck kSaveChecks[] = {{.kind = SaveCheck::Kind::Listed,
                                      .column = "no_rekening",
                                      .label = "Maaf, No Rekening tidak ada di Form 0600...!",
                                      .table = "mirel_f0600"}};

// Builds the audit text for a deleted row from its two key columns and its collateral type:
// no_agunan A1, no_rekening R1 and jenis_agunan 101 give "Hapus No Agunan=A1 No Rekening=R1 Jenis
// Agunan=101".
QString deleteLog(const RecordValues& row) {
    return QStringLiteral("Hapus No Agunan=") + row.value(QStringLiteral("no_agunan")) + QStringLiteral(" No Rekening=") +
           row.value(QStringLiteral("no_rekening")) + QStringLiteral(" Jenis Agunan=") + row.value(QStringLiteral("jenis_agunan"));
}

// The collateral of the loans of the date for the chosen office, in one transaction.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office& office, Progress&) {
    // The Progress argument is not used. The lambda captures dm, reportDate and office by
    // reference, so RunCoreImport has to call it before import returns; what it returns is the
    // count of collateral rows ImportCollateral read.
    return RunCoreImport(dm, {.unit = "collateral rows", .name = "Import Form 0601"},
                         [&] { return collateral::ImportCollateral(dm, reportDate, office); });
}
// kForm0601.import points here, which ties the Import button to the function above.
constexpr FormImport kCollateralImport{.run = import};

// The counted values beside those Form 0600 counts for the office's loans.
constexpr SignedColumn kCounted[] = {{"nilai_diperhitungkan_likuid"}, {"nilai_diperhitungkan_nonlikuid"}};
// Paired by position with kCounted: the liquid counted value is set against agunan_likuid_nilai
// and the non-liquid one against agunan_nonlikuid_nilai_ppap, both summed over Form 0600.
constexpr SignedColumn kLoansCounted[] = {{"agunan_likuid_nilai"}, {"agunan_nonlikuid_nilai_ppap"}};
// Only Form 0600 loans with a positive baki_debet count, the same loans the row rule
// agunan-tanpa-kredit accepts collateral for, limited to the chosen office through sandi_kantor.
constexpr OtherFormTotal kLoans{
    .table = "mirel_f0600", .condition = "baki_debet > 0", .officeColumn = "sandi_kantor", .terms = kLoansCounted};
// Totals are addressed by position from 0, so "#Form 0600" is 2 and "#Form 0601" is 3. With 500
// counted in Form 0600 and 450 here, the last line shows 500 - 450 = 50, and "#Form 0601" is bold
// because it differs from total 2. Reordering these lines breaks both references.
constexpr TotalDecl kTotals[] = {
    {.caption = "Record"},
    {.caption = "Total Nilai yang Diagunkan", .column = "nilai_diagunkan"},
    {.caption = "#Form 0600", .other = &kLoans},
    {.caption = "#Form 0601", .terms = kCounted, .boldUnlessEqualTo = 2},
    {.caption = "# Selisih Nilai diperhitungkan", .differenceOf = 2, .minus = 3},
};

// Joins the list window's pieces: the delete log text, the totals, the office box on sandi_kantor,
// and the entry rules (counted value editable by collateral type, account required in
// mirel_f0600). It also names the 0601 export.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = deleteLog,
                             .totals = kTotals,
                             .officeBox = &kOfficeBySandiKantor,
                             .entry = {.editableWhen = kEditableWhen, .saveChecks = kSaveChecks},
                             .listExport = &kExportAs0601};

// Collateral belongs to a loan Form 0600 reports with a balance, whose debtor Form 0016 lists.
constexpr RowCheck kRows[] = {
    {.rule = "agunan-tanpa-kredit",
     .column = "no_rekening",
     .condition = "NOT EXISTS (SELECT 1 FROM &DB.mirel_f0600 l WHERE l.no_rekening = t.no_rekening AND l.baki_debet > 0)",
     .message = "Agunan untuk rekening yang tidak ada di Form 0600 atau tanpa baki debet"},
    {.rule = "pihak-lawan",
     .column = "no_rekening",
     .condition = "EXISTS (SELECT 1 FROM &DB.mirel_f0600 l WHERE l.no_rekening = t.no_rekening AND l.baki_debet > 0 "
                  "AND NOT EXISTS (SELECT 1 FROM &DB.mirel_f0016 c WHERE c.id_pihak_lawan = l.no_cif))",
     .message = "Debitur rekening ini tidak ada di Form 0016"},
};
// These columns are checked not to be below zero.
constexpr const char* kNonNegative[] = {"nilai_agunan_nominal", "nilai_agunan_penilai", "nilai_diperhitungkan_likuid",
                                        "nilai_diperhitungkan_nonlikuid"};
// The last valuation date may not lie after the reporting date.
constexpr const char* kNotAfter[] = {"nilai_agunan_tgl_penilaian"};
// Collects the row rules, the non-negative columns and the date limit; kForm0601.checks points
// here.
constexpr FormChecks kChecks{.rows = kRows, .nonNegative = kNonNegative, .notAfterReport = kNotAfter};

} // namespace

// constinit requires constant initialization. Every pointer in the declaration refers to a
// constexpr table above with static storage, so none can dangle.
constinit const FormDecl kForm0601{
    .code = "0601",
    .caption = "Form 0601 - Daftar Rekening Agunan",
    .table = "mirel_f0601",
    .columns = kColumns,
    .keyColumns = kKey,
    .entryCaption = "Form 0601 -  Entry Daftar Rekening Agunan",
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .fileRules = kFileRules,
    .recordHooks = &kHooks,
    .import = &kCollateralImport,
    .checks = &kChecks,
};

} // namespace mirel::forms
