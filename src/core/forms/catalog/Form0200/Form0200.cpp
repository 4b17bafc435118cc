// Form 0200: profit and loss per branch; each line's ledger balance is multiplied by its sign.
#include "core/forms/FormChecks.h"
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"
#include "core/forms/catalog/Form0200/Rules.h"

namespace mirel::forms {
namespace {

// With signColumn set, each position's sign is read from the reference table and multiplies the
// line's ledger balance on import.
constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0200",
    .captionColumn = "pos_form02",
    .mappingColumns = kKodePerk,
    .signColumn = true,
};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {4, "jumlah", textIs("sandi_pos", "31*"), kWhole, kWholeUnsigned},
};

using enum PositionButton;

// Beside the ledger buttons Form 0101 has, this form also offers ImportItem and ImportText.
constexpr PositionButton kButtons[] = {Import, Setting, ImportAll, Konsol, UpdateKonsol, ImportItem, ImportText};
// afterSave keeps one line of "000" in step, afterSaves several at once through konsolSums,
// updateKonsol rebuilds and nets "000", and totals shows Form 0100's year result for the branch.
constexpr PositionRules kRules{
    .buttons = kButtons,
    .importQuestion = kBranchImportQuestion,
    .importDone = kBranchImportDone,
    .importAllDone = "Proses Import Data dari Database Core, Untuk Semua Cabang Selesai...",
    .updateKonsolDone = "Proses Update Saldo khusus konsol dan subtotal per cabang selesai...",
    .afterSave = Form0200AfterSave,
    .afterSaves = Form0200AfterSaves,
    .updateKonsol = Form0200UpdateKonsol,
    .totals = Form0200Totals,
};

// The year's result is the same in both statements, branch by branch.
constexpr FigureCheck kFigures[] = {
    {.rule = "laba-rugi",
     .message = "Laba rugi tahun berjalan Form 0200 vs Form 0100",
     .left = "SELECT sandi_kantor, SUM(jumlah) FROM &DB.mirel_f0200 WHERE sandi_pos = '3104040400' GROUP BY sandi_kantor",
     .right = "SELECT sandi_kantor, SUM(jumlah) FROM &DB.mirel_f0100 WHERE sandi_pos = '3105020000' GROUP BY sandi_kantor"},
};
// Both queries group by sandi_kantor, so the check sets the two sums side by side office by
// office. Form 0200's year result 3104040400 is compared with Form 0100's 3105020000.
constexpr FormChecks kChecks{.figures = kFigures};

} // namespace

// Field 4 (jumlah, counting flag_detail as 1) is written whole on lines whose sandi_pos matches
// 31*, and whole without sign on every other line.
constinit const FormDecl kForm0200{
    .code = "0200",
    .caption = "Form 0200 - Laporan Laba Rugi",
    .table = "mirel_f0200",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kBranchPositionColumns,
    .keyColumns = kBranchPositionKey,
    .positions = &kPositions,
    .button = {.takesPeriod = true},
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .positionRules = &kRules,
    .import = &kLedgerImport,
    .checks = &kChecks,
};

} // namespace mirel::forms
