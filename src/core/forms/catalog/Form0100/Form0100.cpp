// Form 0100: statement of financial position per branch; branch "000" holds the consolidated set.
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionRules.h"
#include "core/forms/catalog/Form0100/Rules.h"

namespace mirel::forms {
namespace {

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0100",
    .captionColumn = "pos_form01",
    .mappingColumns = kKodePerk,
    .signColumn = false,
};

// The fields written their own way; field numbers count flag_detail.
constexpr FieldRule kFileRules[] = {
    // Equity and the year's result keep their sign; every other line is written unsigned.
    {4, "jumlah", textIs("sandi_pos", "3105*,3000000000"), kWhole, kWholeUnsigned},
};

using enum PositionButton;

constexpr PositionButton kButtons[] = {Import, Setting, ImportAll, Konsol, ImportItem, ImportText};
constexpr PositionRules kRules{
    .buttons = kButtons,
    .captionTitle = "Aset",
    .importQuestion = kBranchImportQuestion,
    .importDone = kBranchImportDone,
    .importAllDone = "Proses Import Data dari Database Core, Untuk Semua Cabang, Selesai...",
    .lineAmount = Form0100LineAmount,
    .afterSave = Form0100AfterSave,
    .afterSaves = Form0100AfterSaves,
    .konsol = Form0100Konsol,
    .totals = Form0100Totals,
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
    .button = {.takesPeriod = true},
    .rendering = FileRendering::DatesAndText,
    .fileRules = kFileRules,
    .positionRules = &kRules,
    .import = &kLedgerImport,
};

} // namespace mirel::forms
