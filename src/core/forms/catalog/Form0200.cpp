// Form 0200: profit and loss per branch; each line's ledger balance is multiplied by its sign.
#include "forms/catalog/PositionColumns.h"

namespace mirel::forms {
namespace {

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0200",
    .captionColumn = "pos_form02",
    .mappingColumns = kKodePerk,
    .signColumn = true,
};

} // namespace

constinit const FormDecl kForm0200{
    .code = "0200",
    .caption = "Form 0200 - Laporan Laba Rugi",
    .table = "mirel_f0200",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kBranchPositionColumns,
    .keyColumns = kBranchPositionKey,
    .positions = &kPositions,
};

} // namespace mirel::forms
