// Form 1400: other liabilities by report line, per branch.
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"

namespace mirel::forms {
namespace {

// Report lines come from mirel_ref_pos_form1400 with their caption in pos_form14 and are mapped
// through the kKodePerk columns; there is no sign column.
constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form1400",
    .captionColumn = "pos_form14",
    .mappingColumns = kKodePerk,
    .signColumn = false,
};

using enum PositionButton;

constexpr PositionButton kButtons[] = {Import, Setting, ImportAll, Konsol};
constexpr PositionRules kRules{.buttons = kButtons, .totals = TotalJumlahAndRecords};

} // namespace

// Rows are edited in the grid, one per branch and line, and filled by kLedgerImport.
constinit const FormDecl kForm1400{
    .code = "1400",
    .caption = "Form 1400 - Rincian Liabilitas Lainnya",
    .table = "mirel_f1400",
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
