// Form 0018: cash-flow statement, the reporting year and the year before.
#include "core/forms/FormChecks.h"
#include "core/base/Text.h"
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionFigures.h"
#include "core/forms/PositionRows.h"
#include "core/forms/PositionRules.h"

namespace mirel::forms {
namespace {

const QString kOpeningCash = QStringLiteral("50000000");
const QString kNetChange = QStringLiteral("40000000");
const QString kClosingCash = QStringLiteral("60000000");
const QStringList kActivities = {QStringLiteral("10000000"), QStringLiteral("20000000"), QStringLiteral("30000000")};

QDate yearEndBefore(const QDate& date, int years) { return QDate(date.year() - years, 12, 31); }

// Amounts in column order: jumlah_T, jumlah_T1. The opening cash is the
// ledger balance at the end of the year before, every other mapped line what
// its accounts gave to cash during the year, for T and twelve months earlier.
bool LineAmounts(PositionFigures& figures, const PositionRow& row, std::vector<Decimal>& amounts) {
    const QString& mapping = row.mappings.value(0);
    if (IsBlank(mapping))
        return false;
    const QDate t = figures.reportDate();
    const QDate t1 = t.addMonths(-12);
    if (row.code == kOpeningCash) {
        const QString all = QStringLiteral("*");
        amounts[0] = figures.ledgerBalanceAt(all, mapping, yearEndBefore(t, 1));
        amounts[1] = figures.ledgerBalanceAt(all, mapping, yearEndBefore(t, 2));
    } else {
        amounts[0] = figures.cashMovement(mapping, t);
        amounts[1] = figures.cashMovement(mapping, t1);
    }
    return true;
}

// The net change from the three activities, the closing cash from it and the opening cash.
void Totals(PositionFigures& figures, const QString& branch) {
    figures.setToSumOf(branch, kNetChange, kActivities);
    figures.setToSumOf(branch, kClosingCash, {kNetChange, kOpeningCash});
}

void AfterSave(PositionFigures& figures, const QString& branch, const QString&, const QString&) { Totals(figures, branch); }

void AfterSaves(PositionFigures& figures, const QString& branch, const QStringList&, const QStringList&) {
    Totals(figures, branch);
}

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
constexpr PositionRules kRules{.buttons = kButtons,
                               .importDone = "Proses Import Selesai...",
                               .rows = RowCreation::RebuildAtImport,
                               .lineAmounts = LineAmounts,
                               .afterSave = AfterSave,
                               .afterSaves = AfterSaves,
                               .refresh = Totals};

// The closing cash is the cash of the statement of financial position.
constexpr FigureCheck kFigures[] = {
    {.rule = "kas-akhir",
     .message = "Kas akhir Form 0018 vs kas Form 0100",
     .left = "SELECT '000', SUM(jumlah_T) FROM &DB.mirel_f0018 WHERE sandi_pos = '60000000'",
     .right = "SELECT '000', SUM(t.jumlah) FROM &DB.mirel_f0100 t JOIN &DB.mirel_ref_pos_form0100 p ON p.sandi = t.sandi_pos "
              "WHERE p.kode_perk = '10101' AND t.sandi_kantor <> '000'"},
};
constexpr FormChecks kChecks{.figures = kFigures};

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
    .import = &kLedgerImport,
    .checks = &kChecks,
};

} // namespace mirel::forms
