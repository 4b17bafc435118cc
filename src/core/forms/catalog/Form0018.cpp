// Form 0018: cash-flow statement, the reporting year and the year before.
#include "forms/catalog/PositionColumns.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_pos", .type = Text, .width = 10, .caption = "Sandi Pos"},
    {.name = "jumlah_T", .type = Number, .caption = "Jumlah T", .format = kAmount},
    {.name = "jumlah_T1", .type = Number, .caption = "Jumlah T-1", .format = kAmount},
};

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0018",
    .captionColumn = "pos_form0018",
    .mappingColumns = kKodePerk,
};

} // namespace

constinit const FormDecl kForm0018{
    .code = "0018",
    .caption = "Form 0018 - Laporan Arus Kas",
    .table = "mirel_f0018",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kColumns,
    .keyColumns = kLineKey,
    .positions = &kPositions,
};

} // namespace mirel::forms
