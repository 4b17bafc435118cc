// Form 1000: immediately payable liabilities by report line, per branch.
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"

namespace mirel::forms {
namespace {

// Positions come from mirel_ref_pos_form1000, with captions from its pos_form10 column and mapped
// through the kKodePerk columns. There is no sign column.
constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form1000",
    .captionColumn = "pos_form10",
    .mappingColumns = kKodePerk,
    .signColumn = false,
};

using enum PositionButton;

// These are the four toolbar actions of the position list, in the order given here.
constexpr PositionButton kButtons[] = {Import, Setting, ImportAll, Konsol};
constexpr PositionRules kRules{.buttons = kButtons, .totals = TotalJumlah};

} // namespace

// The form is a position list edited in the grid and keyed by branch and position. Its button asks
// for a period, and the import is kLedgerImport.
constinit const FormDecl kForm1000{
    .code = "1000",
    .caption = "Form 1000 - Rincian Liabilitas Segera",
    .table = "mirel_f1000",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kBranchPositionColumns,
    .keyColumns = kBranchPositionKey,
    .positions = &kPositions,
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .positionRules = &kRules,
    .import = &kLedgerImport,
};

} // namespace mirel::forms
