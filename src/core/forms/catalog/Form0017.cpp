// Form 0017: statement of changes in equity, nine amounts per line, each with
// its own account mapping in the line table.
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"

namespace mirel::forms {
namespace {

using enum ColumnType;

constexpr ColumnDecl kColumns[] = {
    kFlagDetail,
    {.name = "sandi_pos", .type = Text, .width = 10, .caption = "Sandi Pos"},
    {.name = "modal_disetor", .type = Number, .caption = "Modal Disetor", .format = kAmount},
    {.name = "tambahan_modal", .type = Number, .caption = "Tambahan Modal", .format = kAmount},
    {.name = "modal_sumbangan", .type = Number, .caption = "Modal Sumbangan", .format = kAmount},
    {.name = "dsm_ekuitas", .type = Number, .caption = "DSM Ekuitas", .format = kAmount},
    {.name = "laba_rugi_belum_direalisasi", .type = Number, .caption = "Laba Rugi Belum Direalisasi", .format = kAmount},
    {.name = "surplus_revaluasi_aset_tetap", .type = Number, .caption = "Surplus Revaluasi Aset Tetap",
     .format = kAmount},
    {.name = "cadangan_tujuan", .type = Number, .caption = "Cadangan Tujuan", .format = kAmount},
    {.name = "cadangan_umum", .type = Number, .caption = "Cadangan Umum", .format = kAmount},
    {.name = "saldo_laba_belum_ditentukan", .type = Number, .caption = "Saldo Laba Belum Ditentukan", .format = kAmount},
    {.name = "jumlah", .type = Number, .caption = "Jumlah", .format = kAmount},
};

// In the order of the amount columns they feed.
constexpr const char* kMappings[] = {
    "kode_perk_modal_disetor",          "kode_perk_tambahan_modal",
    "kode_perk_modal_sumbangan",        "kode_perk_dsm_ekuitas",
    "kode_perk_laba_rugi_belum_direalisasi", "kode_perk_surplus_revaluasi_aset_tetap",
    "kode_perk_cadangan_tujuan",        "kode_perk_cadangan_umum",
    "kode_perk_saldo_laba_belum_ditentukan",
};

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0017",
    .captionColumn = "pos_form0017",
    .mappingColumns = kMappings,
};

using enum PositionButton;

constexpr PositionButton kButtons[] = {Import, Setting, ImportItem, ImportText, Refresh};
constexpr PositionRules kRules{
    .buttons = kButtons, .importDone = "Proses Import Selesai...", .rows = RowCreation::RebuildAtImport};

} // namespace

constinit const FormDecl kForm0017{
    .code = "0017",
    .caption = "Form 0017 - Laporan Perubahan Ekuitas",
    .table = "mirel_f0017",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kColumns,
    .keyColumns = kLineKey,
    .positions = &kPositions,
    .months = FormMonths::December,
    .button = {.takesPeriod = true},
    .rendering = FileRendering::General,
    .positionRules = &kRules,
};

} // namespace mirel::forms
