// Form 0017: statement of changes in equity, nine amounts per line, each with
// its own account mapping in the line table.
#include "core/forms/FormChecks.h"
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"
#include "core/forms/catalog/YearResult.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

// IFNULL makes an empty amount count as zero, so jumlah is always the sum of the nine amounts.
// Example: 100 in modal_disetor, 50 in cadangan_umum and the rest NULL give 150.
constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_pos", .type = Text, .width = 10, .caption = "Sandi Pos"},
    {.name = "modal_disetor", .type = Number, .caption = "Modal Disetor", .format = kAmount},
    {.name = "tambahan_modal", .type = Number, .caption = "Tambahan Modal", .format = kAmount},
    {.name = "modal_sumbangan", .type = Number, .caption = "Modal Sumbangan", .format = kAmount},
    {.name = "dsm_ekuitas", .type = Number, .caption = "DSM Ekuitas", .format = kAmount},
    {.name = "laba_rugi_belum_direalisasi", .type = Number, .caption = "Laba Rugi Belum Direalisasi", .format = kAmount},
    {.name = "surplus_revaluasi_aset_tetap", .type = Number, .caption = "Surplus Revaluasi Aset Tetap",
     .format = kAmount},
    {.name = "cadangan_tujuan", .type = Number, .caption = "Cadangan Tujuan", .format = kAmount},
    {.name = "cadangan_umum", .type = Number, .caption = "Cadangan Umum", .format = kAmount},
    {.name = "saldo_laba_belum_ditentukan", .type = Number, .caption = "Saldo Laba Belum Ditentukan", .format = kAmount},
    {.name = "jumlah", .type = Number, .caption = "Jumlah", .format = kAmount,
     .computedAs = "IFNULL(modal_disetor,0) + IFNULL(tambahan_modal,0) + IFNULL(modal_sumbangan,0) + "
                   "IFNULL(dsm_ekuitas,0) + IFNULL(laba_rugi_belum_direalisasi,0) + "
                   "IFNULL(surplus_revaluasi_aset_tetap,0) + IFNULL(cadangan_tujuan,0) + IFNULL(cadangan_umum,0) + "
                   "IFNULL(saldo_laba_belum_ditentukan,0)"},
};

// Line codes of the opening balance and the two closing balances; Balances writes the last two.
const QString kOpening = QStringLiteral("10000000");
const QString kPriorYearEnd = QStringLiteral("20000000");
const QString kYearEnd = QStringLiteral("30000000");

// Each closing balance is the balance before it with that year's changes;
// no other parent line is summed in this form.
void Balances(PositionFigures& figures, const QString& branch) {
    // Runs before the year-end line because the year-end line is built from this one. In the other
    // order, the year end would use a stale prior-year balance.
    figures.setToSumOf(branch, kPriorYearEnd, {kOpening}, {kOpening});
    figures.setToSumOf(branch, kYearEnd, {kPriorYearEnd}, {kPriorYearEnd});
}

// Recomputes both balances after any save, whichever line changed.
void AfterSave(PositionFigures& figures, const QString& branch, const QString&, const QString&) { Balances(figures, branch); }

// Same for a multi-line save; the saved lines are not needed.
void AfterSaves(PositionFigures& figures, const QString& branch, const QStringList&, const QStringList&) {
    Balances(figures, branch);
}

// The row is unused. Each of the nine amounts comes from its own mapping through
// LedgerOrYearResult.
Decimal LineAmount(PositionFigures& figures, const QString& office, const QString& mapping, const PositionRow&) {
    return LedgerOrYearResult(figures, office, mapping);
}

// In the order of the amount columns they feed.
constexpr const char* kMappings[] = {
    "kode_perk_modal_disetor",          "kode_perk_tambahan_modal",
    "kode_perk_modal_sumbangan",        "kode_perk_dsm_ekuitas",
    "kode_perk_laba_rugi_belum_direalisasi", "kode_perk_surplus_revaluasi_aset_tetap",
    "kode_perk_cadangan_tujuan",        "kode_perk_cadangan_umum",
    "kode_perk_saldo_laba_belum_ditentukan",
};

// Nine mapping columns, one per amount column, in kColumns order.
constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0017",
    .captionColumn = "pos_form0017",
    .mappingColumns = kMappings,
};

using enum PositionButton;

// Refresh reruns Balances through .refresh.
constexpr PositionButton kButtons[] = {Import, Setting, ImportItem, ImportText, Refresh};
// Rows are rebuilt at each import. parentSums is off, so no parent line is summed automatically;
// Balances fills the two closing lines.
constexpr PositionRules kRules{.buttons = kButtons,
                               .importDone = "Proses Import Selesai...",
                               .rows = RowCreation::RebuildAtImport,
                               .lineAmount = LineAmount,
                               .parentSums = false,
                               .afterSave = AfterSave,
                               .afterSaves = AfterSaves,
                               .refresh = Balances};

// The closing equity is the equity of the statement of financial position.
constexpr FigureCheck kFigures[] = {
    {.rule = "ekuitas-akhir",
     .message = "Ekuitas akhir Form 0017 vs ekuitas Form 0100",
     .left = "SELECT '000', SUM(jumlah) FROM &DB.mirel_f0017 WHERE sandi_pos = '30000000'",
     .right = "SELECT '000', SUM(t.jumlah) FROM &DB.mirel_f0100 t JOIN &DB.mirel_ref_pos_form0100 p ON p.sandi = t.sandi_pos "
              "WHERE p.sandi LIKE '3%' AND p.kode_perk <> '' AND t.sandi_kantor <> '000'"},
};
constexpr FormChecks kChecks{.figures = kFigures};

} // namespace

// Offered only for December, with a period chosen at the button.
constinit const FormDecl kForm0017{
    .code = "0017",
    .caption = "Form 0017 - Laporan Perubahan Ekuitas",
    .table = "mirel_f0017",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kColumns,
    .keyColumns = kLineKey,
    .positions = &kPositions,
    .months = FormMonths::December,
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .positionRules = &kRules,
    .import = &kLedgerImport,
    .checks = &kChecks,
};

} // namespace mirel::forms
