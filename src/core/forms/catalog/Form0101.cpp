// Form 0101: off-balance-sheet accounts per branch.
#include "forms/catalog/PositionColumns.h"

namespace mirel::forms {
namespace {

// The position table is read with no sign column, so each line's ledger balance is used as it
// stands.
constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0101",
    .captionColumn = "pos_form01",
    .mappingColumns = kKodePerk,
    .signColumn = false,
};

} // namespace

// A position list edited in the grid and keyed by branch and position, with no button, rendering
// or import settings declared.
constinit const FormDecl kForm0101{
    .code = "0101",
    .caption = "Form 0101 - Rekening Administratif",
    .table = "mirel_f0101",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kBranchPositionColumns,
    .keyColumns = kBranchPositionKey,
    .positions = &kPositions,
};

} // namespace mirel::forms
