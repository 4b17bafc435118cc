// Form 0901: the ledger accounts behind the "other" line of other assets.
#include "core/forms/FormChecks.h"
#include "core/forms/catalog/OtherItemsColumns.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/forms/catalog/OtherItemsImport.h"

namespace mirel::forms {
namespace {

constexpr FileSelection kSelection{.replaces = false,
                                  .sql = MIREL_OTHER_SHARE("1299990000", "mirel_f0900")};

constexpr ListButton kButtons[] = {kImport, kImportAll, kKonsol};

// Ties this list to Form 0900's position table and to the same "other" line used by the selection
// and by the figure check; all three must change together.
constexpr OtherItemsSource kSource{.table = "mirel_f0901", .positionTable = "mirel_ref_pos_form0900", .line = "1299990000"};
// The whole import, for one office or all of them, is delegated to ImportOtherItems with this
// source.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office& office, Progress&) {
    return ImportOtherItems(dm, kSource, reportDate, office);
}
constexpr FormImport kOtherItemsImport{.run = import};

// Upkeep takes every default; the record hooks still need a non-null pointer to it.
constexpr OtherItemsUpkeep kUpkeep{};
constexpr TotalDecl kTotals[] = {{"Total Jumlah", "jumlah"}};
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = OtherItemsDeleteLog,
                             .totals = kTotals,
                             .upkeep = &kUpkeep,
                             .officeBox = &kOtherItemsBranches};

// The items add up to Form 0900's "other" line, office by office.
constexpr FigureCheck kFigures[] = {
    {.rule = "rincian-lainnya",
     .message = "Total Form 0901 vs pos lainnya Form 0900",
     .left = "SELECT sandi_kantor, SUM(jumlah) FROM &DB.mirel_f0901 WHERE sandi_kantor <> '000' GROUP BY sandi_kantor",
     .right = "SELECT sandi_kantor, SUM(jumlah) FROM &DB.mirel_f0900 WHERE sandi_pos = '1299990000' AND sandi_kantor <> '000' "
              "GROUP BY sandi_kantor"},
};
constexpr FormChecks kChecks{.figures = kFigures};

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
    .checks = &kChecks,
};

} // namespace mirel::forms
