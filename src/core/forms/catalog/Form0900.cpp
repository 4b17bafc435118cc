// Form 0900: other assets by report line, per branch.
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"

namespace mirel::forms {
namespace {

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0900",
    .captionColumn = "pos_form09",
    .mappingColumns = kKodePerk,
    .signColumn = false,
};

using enum PositionButton;

constexpr PositionButton kButtons[] = {Import, Setting, ImportAll, Konsol};
constexpr PositionRules kRules{.buttons = kButtons, .zeroBeforeImportAll = true, .totals = TotalJumlah};

} // namespace

constinit const FormDecl kForm0900{
    .code = "0900",
    .caption = "Form 0900 - Rincian Aset Lainnya",
    .table = "mirel_f0900",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kBranchPositionColumns,
    .keyColumns = kBranchPositionKey,
    .positions = &kPositions,
    .button = {.takesPeriod = true},
    .rendering = FileRendering::DatesAndText,
    .positionRules = &kRules,
    .import = &kLedgerImport,
};

} // namespace mirel::forms
