#include "core/forms/PositionFigures.h"

#include "core/base/Prompter.h"
#include "core/common/LedgerBalances.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/PositionKonsol.h"
#include "core/forms/PositionRules.h"
#include "core/forms/PositionRows.h"

#include <stdexcept>

namespace mirel::forms {

namespace {

const QString kJumlah = QStringLiteral("jumlah");

} // namespace

Decimal PositionFigures::ledgerBalance(const QString& office, const QString& accounts) {
    return ledger_.ledgerBalance(office, accounts, reportDate_);
}

void PositionFigures::setAmount(const QString& branch, const QString& line, const Decimal& amount) {
    rows_.storeAmounts(branch, line, {kJumlah}, {amount});
}

Decimal PositionFigures::amount(const QString& branch, const QString& line) { return rows_.lineSum(branch, line, kJumlah); }

Decimal PositionFigures::sumOverBranches(const QString& line, const QStringList& except) {
    return rows_.sumOverBranches(line, kJumlah, except);
}

Decimal PositionFigures::sumOfChildren(const QString& branch, const QStringList& parents) {
    return rows_.sumOfChildren(branch, parents, kJumlah);
}

Decimal PositionFigures::branchTotal(const QString& branch) { return rows_.branchSum(branch, kJumlah); }

Decimal PositionFigures::branchRecords(const QString& branch) { return rows_.branchRecords(branch); }

Decimal PositionFigures::amountInForm(const char* formCode, const QString& branch, const QString& line) {
    const FormDecl* other = FindForm(QString::fromLatin1(formCode));
    if (!other || other->shape != FormShape::PositionList)
        throw std::invalid_argument(std::string("position list: no position form ") + formCode);
    PositionRows rows(rows_.dm(), *other, PositionRulesFor(*other));
    return rows.lineSum(branch, line, kJumlah);
}

void PositionFigures::konsolSums(const QStringList& lines) { KonsolSums(rows_, lines); }

void PositionFigures::rebuildKonsol() { RebuildKonsol(rows_); }

void PositionFigures::konsolWalk(Progress& gauge, const QStringList& clearedLines,
                                 void (*perRow)(KonsolAdds& adds, const KonsolRow& row)) {
    RunKonsolWalk(rows_, gauge, clearedLines, perRow);
}

bool PositionFigures::ask(const QString& question) { return ShowMessageKind(prompter_, 3, question); }

} // namespace mirel::forms
