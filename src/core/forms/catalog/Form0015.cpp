// Form 0015: transactions for the money-laundering risk assessment, one count and amount per line for the whole bank.
#include "core/base/Text.h"
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/PositionFigures.h"
#include "core/forms/PositionRows.h"
#include "core/forms/PositionRules.h"

namespace mirel::forms {
namespace {

const QString kTotal = QStringLiteral("5000");

// Amounts in column order: jumlah_row, jumlah. Every line but the totals
// asks core banking for its line code; a mapping gives the amount from the
// ledger instead.
bool LineAmounts(PositionFigures& figures, const PositionRow& row, std::vector<Decimal>& amounts) {
    if (row.total)
        return false;
    const QStringList fields = figures.coreFields("get_nilai_0015", row.code);
    amounts[0] = PositionFigures::Field(fields, 2);
    const QString& mapping = row.mappings.value(0);
    amounts[1] = !IsBlank(mapping) ? figures.ledgerBalance(QStringLiteral("*"), mapping) : PositionFigures::Field(fields, 1);
    return true;
}

// After the parent, the grand total from its children.
void AfterSave(PositionFigures& figures, const QString& branch, const QString&, const QString&) {
    figures.setToSumOf(branch, kTotal, {}, {kTotal});
}

void AfterSaves(PositionFigures& figures, const QString& branch, const QStringList&, const QStringList&) {
    figures.setToSumOf(branch, kTotal, {}, {kTotal});
}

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
constexpr PositionRules kRules{.buttons = kButtons,
                               .rows = RowCreation::WhenEmptyAtImport,
                               .lineAmounts = LineAmounts,
                               .afterSave = AfterSave,
                               .afterSaves = AfterSaves};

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
    .import = &kLedgerImport,
};

} // namespace mirel::forms
