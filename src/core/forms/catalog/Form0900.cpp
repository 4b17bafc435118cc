// Form 0900: other assets by report line, per branch.
#include "forms/catalog/PositionColumns.h"

namespace mirel::forms {
namespace {

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0900",
    .captionColumn = "pos_form09",
    .mappingColumns = kKodePerk,
    .signColumn = false,
};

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
};

} // namespace mirel::forms
