// Form 1401: the ledger accounts behind the "other" line of other liabilities.
#include "core/forms/catalog/OtherItemsColumns.h"
#include "core/forms/catalog/ListButtons.h"
#include "core/forms/catalog/OtherItemsImport.h"

namespace mirel::forms {
namespace {

constexpr FileSelection kSelection{.replaces = false,
                                  .sql = MIREL_OTHER_SHARE("2299990000", "mirel_f1400")};

constexpr ListButton kButtons[] = {kImport, kImportAll, kKonsol};

constexpr OtherItemsSource kSource{.table = "mirel_f1401", .positionTable = "mirel_ref_pos_form1400", .line = "2299990000"};
// The chosen office is passed through, so this import works office by office.
ImportRun import(DataModule& dm, const QDate& reportDate, const Office& office, Progress&) {
    return ImportOtherItems(dm, kSource, reportDate, office);
}
constexpr FormImport kOtherItemsImport{.run = import};

// The office's total goes back to Form 1400's "other" line, and is compared with it.
constexpr OtherItemsUpkeep kUpkeep{.summaryTable = "mirel_f1400", .summaryLine = "2299990000"};
// Reads Form 1400's jumlah on the same line for the office being shown.
constexpr OtherFormTotal kOtherLine{.table = "mirel_f1400", .column = "jumlah", .condition = "sandi_pos = '2299990000'",
                                    .officeColumn = "sandi_kantor"};
constexpr TotalDecl kTotals[] = {
    {"Total Jumlah", "jumlah"}, {"Jumlah Record", ""}, {.caption = "Total Lainnya Pada Form 1400", .other = &kOtherLine}};
// These index into kTotals, where 0 is Total Jumlah and 2 is the Form 1400 line. Reordering
// kTotals changes what is compared and when the warning shows.
constexpr TotalsMatch kMatch{.first = 0, .second = 2,
                             .warning = "Total Nominal Rincian tidak sama dengan total lainnya pada form 1400...!"};
// Deleting a row logs its text through OtherItemsDeleteLog, and the office box offers only
// kOtherItemsBranches.
constexpr RecordHooks kHooks{.buttons = kButtons,
                             .deleteLogText = OtherItemsDeleteLog,
                             .totals = kTotals,
                             .upkeep = &kUpkeep,
                             .totalsMatch = &kMatch,
                             .officeBox = &kOtherItemsBranches};

} // namespace

constinit const FormDecl kForm1401{
    .code = "1401",
    .caption = "Form 1401 - Daftar Liabilitas Lainya Lain-Lain",
    .table = "mirel_f1401",
    .columns = kOtherItemsColumns,
    .keyColumns = kOtherItemsKey,
    .uniqueKey = kOtherItemsUnique,
    .button = {.caption = "Form 1401 - Daftar Liabilitas Lainnya Lain-Lain", .takesPeriod = true},
    .rendering = FileRendering::General,
    .selection = &kSelection,
    .recordHooks = &kHooks,
    .import = &kOtherItemsImport,
};

} // namespace mirel::forms
