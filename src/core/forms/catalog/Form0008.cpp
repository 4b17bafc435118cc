// Form 0008: the quarterly financial ratios, one row per ratio line, values
// typed into the grid.
#include "core/forms/catalog/CatalogForms.h"
#include "core/forms/catalog/ListButtons.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_pos", .type = Text, .width = 4, .caption = "Sandi Pos", .codeTable = "mirel_ref_jenis_rasio",
     .codeName = "jenis_rasio"},
    {.name = "nilai_rasio", .type = Number, .caption = "Nilai Rasio", .format = kAmount},
};
constexpr const char* kKey[] = {"sandi_pos"};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {3, "nilai_rasio", always, kGroupedTwoPlaces},
};

} // namespace

constinit const FormDecl kForm0008{
    .code = "0008",
    .caption = "Form 0008 - Rincian Rasio Keuangan Triwulanan",
    .table = "mirel_f0008",
    .edit = EditStyle::InGrid,
    .columns = kColumns,
    .keyColumns = kKey,
    .months = FormMonths::QuarterEnd,
    .rendering = FileRendering::TextOnly,
    .fileRules = kFileRules,
    .recordHooks = &kRefreshOnlyHooks,
};

} // namespace mirel::forms
