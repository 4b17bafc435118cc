// Form 0900: other assets by report line, per branch.
#include "core/forms/catalog/PositionColumns.h"
#include "core/forms/DisplayFormat.h"
#include "core/forms/PositionFigures.h"
#include "core/forms/PositionRules.h"

namespace mirel::forms {
namespace {

constexpr PositionDecl kPositions{
    .table = "mirel_ref_pos_form0900",
    .captionColumn = "pos_form09",
    .mappingColumns = kKodePerk,
    .signColumn = false,
};

using enum PositionButton;

constexpr PositionButton kButtons[] = {Import, Setting, ImportAll, Konsol};

// The ledger side of the loans' accrued interest.
const QString kAccruedInterestLine = QStringLiteral("1299010200");

// Nominative less ledger, to the cent.
Decimal accruedInterestDifference(PositionFigures& figures, const QString& branch, Decimal& nominative) {
    nominative = figures.loanAccruedInterest(branch);
    return (nominative - figures.amount(branch, kAccruedInterestLine)).rounded(2);
}

QList<PositionTotal> accruedInterestCheck(PositionFigures& figures, const QString& branch, QString& text) {
    Decimal nominative;
    const Decimal difference = accruedInterestDifference(figures, branch, nominative);
    text = QStringLiteral("Selisih PYAD : ") + FormatAmount(difference, u"#,#0.00");
    return {{QStringLiteral("#PYAD"), nominative}};
}

// A rounding difference goes to one loan: a positive one off a loan whose
// fraction can absorb it, a negative one onto the first loan with a fraction.
bool adjustAccruedInterest(PositionFigures& figures, const QString& branch, const QString& branchText) {
    Decimal nominative;
    const Decimal difference = accruedInterestDifference(figures, branch, nominative);
    if (!figures.ask(QStringLiteral("Lakukan Adjustment PYAD pada Nominatif Kredit (") + branchText +
                     QStringLiteral(") ?")))
        return false;
    return figures.takeFromLoanAccruedInterest(branch, difference);
}

constexpr PositionCheck kAccruedInterest{.label = "lb_selisih_pyad",
                                         .button = "bt_adj_pyad",
                                         .buttonCaption = "...",
                                         .buttonHint = "Adjustment PYAD",
                                         .figures = accruedInterestCheck,
                                         .correct = adjustAccruedInterest};

constexpr PositionRules kRules{
    .buttons = kButtons, .zeroBeforeImportAll = true, .totals = TotalJumlah, .check = &kAccruedInterest};

} // namespace

constinit const FormDecl kForm0900{
    .code = "0900",
    .caption = "Form 0900 - Rincian Aset Lainnya",
    .table = "mirel_f0900",
    .shape = FormShape::PositionList,
    .edit = EditStyle::InGrid,
    .columns = kBranchPositionColumns,
    .keyColumns = kBranchPositionKey,
    .positions = &kPositions,
    .button = {.takesPeriod = true},
    .rendering = FileRendering::DatesAndText,
    .positionRules = &kRules,
    .import = &kLedgerImport,
};

} // namespace mirel::forms
