// Form 0100: statement of financial position per branch; branch "000" holds the consolidated set.
#include "forms/catalog/PositionColumns.h"

namespace mirel::forms {
namespace {

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0100",
    .captionColumn = "pos_form01",
    .mappingColumns = kKodePerk,
    .signColumn = false,
};

} // namespace

constinit const FormDecl kForm0100{
    .code = "0100",
    .caption = "Form 0100 - Laporan Posisi Keuangan",
    .table = "mirel_f0100",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kBranchPositionColumns,
    .keyColumns = kBranchPositionKey,
    .positions = &kPositions,
};

} // namespace mirel::forms
