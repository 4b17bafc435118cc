// Form 0018: cash-flow statement, the reporting year and the year before.
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"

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

// The rows with a line in the reference list, in its order.
constexpr FileSelection kSelection{.replaces = true,
                                  .sql = "SELECT bb.* FROM {db}.`mirel_ref_pos_form0018` aa LEFT JOIN {db}.mirel_f0018 bb ON bb.`sandi_pos`=aa.`sandi` "
                                         "WHERE bb.`sandi_pos` IS NOT NULL ORDER BY aa.`id`"};

using enum PositionButton;

constexpr PositionButton kButtons[] = {Import, Setting, ImportItem, ImportText, Refresh};
constexpr PositionRules kRules{
    .buttons = kButtons, .importDone = "Proses Import Selesai...", .rows = RowCreation::RebuildAtImport};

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
    .months = FormMonths::December,
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .selection = &kSelection,
    .positionRules = &kRules,
};

} // namespace mirel::forms
