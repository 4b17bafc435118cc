// Form 0101: off-balance-sheet accounts per branch.
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"
#include "core/forms/catalog/Form0101/Rules.h"

namespace mirel::forms {
namespace {

// The position table is read with no sign column, so each line's ledger balance is used as it
// stands; mappings go through kKodePerk.
constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0101",
    .captionColumn = "pos_form01",
    .mappingColumns = kKodePerk,
    .signColumn = false,
};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {4, "jumlah", always, kWhole},
};

using enum PositionButton;

constexpr PositionButton kButtons[] = {Import, Setting, ImportAll, Konsol, UpdateKonsol};
// Only Update Konsol has a step of its own, Form0101UpdateKonsol, with its own done message. No
// afterSave, afterSaves or totals hook is set, so a save here does not bring "000" into step by
// itself.
constexpr PositionRules kRules{.buttons = kButtons,
                               .captionTitle = "Aset",
                               .updateKonsolDone = "Proses selesai...",
                               .updateKonsol = Form0101UpdateKonsol};

} // namespace

// The button asks for a period. Field 4 (jumlah, counting flag_detail as 1) is always written
// whole, and rows come in through kLedgerImport.
constinit const FormDecl kForm0101{
    .code = "0101",
    .caption = "Form 0101 - Rekening Administratif",
    .table = "mirel_f0101",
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
};

} // namespace mirel::forms
