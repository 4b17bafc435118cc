// Form 0014: depositors and savings products, one count and amount per line for the whole bank.
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"

namespace mirel::forms {
namespace {

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0014",
    .captionColumn = "pos_form01",
    .mappingColumns = kKodePerk,
};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    {3, "jumlah_row", textIs("sandi_pos", "3000,3100,3200,3300"), kBlank, kWhole},
    {4, "jumlah", always, kWhole},
};

// Only the lines of the reference list, in its order.
constexpr FileSelection kSelection{.replaces = true,
                                  .sql = "SELECT aa.* FROM {db}.mirel_f0014 aa INNER JOIN {db}.mirel_ref_pos_form0014 bb ON aa.sandi_pos=bb.sandi "
                                         "ORDER BY bb.id ASC"};

using enum PositionButton;

constexpr PositionButton kButtons[] = {Import, Setting, Refresh};
constexpr PositionRules kRules{.buttons = kButtons, .rows = RowCreation::WhenEmptyAtImport};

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
    .button = {.caption = "Form 0014 - Data Jenis Nasabah dan Produk Simpanan BPR", .takesPeriod = true},
    .rendering = FileRendering::TextOnly,
    .fileRules = kFileRules,
    .selection = &kSelection,
    .positionRules = &kRules,
};

} // namespace mirel::forms
