// Form 0015: transactions for the money-laundering risk assessment, one count and amount per line for the whole bank.
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"

namespace mirel::forms {
namespace {

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0015",
    .captionColumn = "pos_form01",
    .mappingColumns = kKodePerk,
};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {3, "jumlah_row", always, kWhole},
    {4, "jumlah", always, kWhole},
};

using enum PositionButton;

constexpr PositionButton kButtons[] = {Import, Setting};
constexpr PositionRules kRules{.buttons = kButtons, .rows = RowCreation::WhenEmptyAtImport};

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
    .button = {.caption = "Form 0015 - Rincian Transaksi Terkait Penilaian Resiko TPPU dan TPPT", .takesPeriod = true},
    .rendering = FileRendering::TextOnly,
    .fileRules = kFileRules,
    .positionRules = &kRules,
};

} // namespace mirel::forms
