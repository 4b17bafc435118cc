// Form 0901: the ledger accounts behind the "other" line of other assets.
#include "core/forms/catalog/OtherItemsColumns.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/forms/catalog/OtherItemsImport.h"

namespace mirel::forms {
namespace {

constexpr FileSelection kSelection{.replaces = false,
                                  .sql = MIREL_OTHER_SHARE("1299990000", "mirel_f0900")};

constexpr ListButton kButtons[] = {kImport, kImportAll, kKonsol};

constexpr OtherItemsSource kSource{.table = "mirel_f0901", .positionTable = "mirel_ref_pos_form0900", .line = "1299990000"};
ImportRun import(DataModule& dm, const QDate& reportDate, const Office& office, Progress&) {
    return ImportOtherItems(dm, kSource, reportDate, office);
}
constexpr FormImport kOtherItemsImport{.run = import};

constexpr OtherItemsUpkeep kUpkeep{};
constexpr TotalDecl kTotals[] = {{"Total Jumlah", "jumlah"}};
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = OtherItemsDeleteLog,
                             .totals = kTotals,
                             .upkeep = &kUpkeep,
                             .officeBox = &kOtherItemsBranches};

} // namespace

constinit const FormDecl kForm0901{
    .code = "0901",
    .caption = "Form 0901 - Daftar Aset Lainya Lain-Lain",
    .table = "mirel_f0901",
    .columns = kOtherItemsColumns,
    .keyColumns = kOtherItemsKey,
    .uniqueKey = kOtherItemsUnique,
    .button = {.caption = "Form 0901 -Daftar Aset Lainnya Lain-Lain", .takesPeriod = true},
    .rendering = FileRendering::General,
    .selection = &kSelection,
    .recordHooks = &kHooks,
    .import = &kOtherItemsImport,
};

} // namespace mirel::forms
