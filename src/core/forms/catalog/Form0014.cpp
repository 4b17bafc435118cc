// Form 0014: depositors and savings products, one count and amount per line for the whole bank.
#include "forms/catalog/PositionColumns.h"

namespace mirel::forms {
namespace {

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0014",
    .captionColumn = "pos_form01",
    .mappingColumns = kKodePerk,
};

} // namespace

constinit const FormDecl kForm0014{
    .code = "0014",
    .caption = "Form 0014 - Daftar Data Jenis Nasabah dan Produk Simpanan di BPR",
    .table = "mirel_f0014",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kCountPositionColumns,
    .keyColumns = kLineKey,
    .positions = &kPositions,
};

} // namespace mirel::forms
