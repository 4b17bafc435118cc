// Form 0015: transactions for the money-laundering risk assessment, one count and amount per line for the whole bank.
#include "forms/catalog/PositionColumns.h"

namespace mirel::forms {
namespace {

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0015",
    .captionColumn = "pos_form01",
    .mappingColumns = kKodePerk,
};

} // namespace

constinit const FormDecl kForm0015{
    .code = "0015",
    .caption = "Form 0015 - Rincian Transaksi Terkait Penilaian Risiko TPPU dan TPPT",
    .table = "mirel_f0015",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kCountPositionColumns,
    .keyColumns = kLineKey,
    .positions = &kPositions,
};

} // namespace mirel::forms
