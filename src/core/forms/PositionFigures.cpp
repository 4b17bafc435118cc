/*
 * Answers the position rules' requests by passing them to PositionRows, LedgerBalances, the
 * core-banking database or the prompter. Single-amount reads and writes all go to the `jumlah`
 * column. Core functions are called through one SELECT that starts with the session's core
 * database name and the reporting date. The consolidated ("000") operations pass the same
 * PositionRows on to the PositionKonsol functions.
 */
#include "core/forms/PositionFigures.h"

#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/common/LedgerBalances.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/PositionKonsol.h"
#include "core/forms/PositionRules.h"
#include "core/forms/PositionRows.h"

#include <stdexcept>

namespace mirel::forms {

namespace {

// The amount column used for lines that keep one amount.
const QString kJumlah = QStringLiteral("jumlah");

} // namespace

Decimal PositionFigures::ledgerBalance(const QString& office, const QString& accounts) {
    return ledger_.ledgerBalance(office, accounts, reportDate_);
}

Decimal PositionFigures::ledgerBalanceAt(const QString& office, const QString& accounts, const QDate& date) {
    return ledger_.ledgerBalance(office, accounts, date);
}

Decimal PositionFigures::cashMovement(const QString& accounts, const QDate& date) {
    return ledger_.cashMovement(accounts, date);
}

QStringList PositionFigures::callCore(const char* function, const QString& argument) {
    const QString name = QString::fromLatin1(function);
    // The name is placed into the statement without quotes, so a name that fails IsPlainName
    // throws before any query runs.
    if (!db::IsPlainName(name))
        throw std::invalid_argument(std::string("position list: not a plain name: ") + function);
    DataModule& dm = rows_.dm();
    // For example, coreFields("f", 2) sends SELECT <core db>.f('<reporting date in ISO form>',2).
    // The text form quotes its argument instead.
    const QString answer =
        GetSqlValue(dm, QStringLiteral("SELECT ") + dm.session().NamaDatabaseCore + QLatin1Char('.') + name +
                            QLatin1Char('(') + QuoteSql(reportDate_.toString(Qt::ISODate)) + argument + QLatin1Char(')'));
    // An empty answer still splits into one empty field, which Field reads as the default Decimal.
    return answer.split(QLatin1Char(';'));
}

QStringList PositionFigures::coreFields(const char* function) { return callCore(function, {}); }

QStringList PositionFigures::coreFields(const char* function, int flag) {
    return callCore(function, QStringLiteral(",") + QString::number(flag));
}

QStringList PositionFigures::coreFields(const char* function, const QString& text) {
    return callCore(function, QStringLiteral(",") + QuoteSql(text));
}

Decimal PositionFigures::Field(const QStringList& fields, int n) {
    // n is 1-based. With fields {"5","x"}, Field(…,1) is 5, Field(…,2) fails to parse and
    // Field(…,3) is out of range, so the last two both give the default Decimal.
    if (n < 1 || n > fields.size())
        return {};
    return Decimal::parse(fields[n - 1].trimmed()).value_or(Decimal());
}

void PositionFigures::setAmounts(const QString& branch, const QString& line, const std::vector<Decimal>& amounts) {
    QStringList columns;
    QList<Decimal> values;
    // amounts[a] is matched to column a. Computed columns are skipped, extra amounts are ignored,
    // and a short vector leaves the remaining columns unwritten.
    for (int a = 0; a < rows_.amountColumns().size() && a < int(amounts.size()); ++a)
        if (!rows_.isComputed(a)) {
            columns << rows_.amountColumns()[a];
            values << amounts[size_t(a)];
        }
    rows_.storeAmounts(branch, line, columns, values);
}

void PositionFigures::setToSumOf(const QString& branch, const QString& line, const QStringList& lines,
                                 const QStringList& parents) {
    rows_.storeSumOf(branch, line, lines, parents);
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
    // Builds a temporary PositionRows for the other form on the same DataModule and only reads
    // from it.
    PositionRows rows(rows_.dm(), *other, PositionRulesFor(*other));
    return rows.lineSum(branch, line, kJumlah);
}

namespace {

// The loans of a branch that Form 0600 lists with a balance.
QString loansOfBranch(DataModule& dm, const QString& branch) {
    // Shared by the sum and the update, so both work on the same set of loans.
    return QStringLiteral(" FROM ") + dm.qualified(QStringLiteral("mirel_f0600")) +
           QStringLiteral(" WHERE baki_debet > 0 AND sandi_kantor = ") + QuoteSql(branch);
}

} // namespace

Decimal PositionFigures::loanAccruedInterest(const QString& branch) {
    DataModule& dm = rows_.dm();
    // With no matching loan the SUM is NULL, the parse fails and the result is the default
    // Decimal.
    return Decimal::parse(GetSqlValue(dm, QStringLiteral("SELECT SUM(pyad)") + loansOfBranch(dm, branch)).trimmed())
        .value_or(Decimal());
}

bool PositionFigures::takeFromLoanAccruedInterest(const QString& branch, const Decimal& amount) {
    // A zero amount returns before any statement runs.
    if (amount.isZero())
        return false;
    DataModule& dm = rows_.dm();
    const Decimal before = loanAccruedInterest(branch);
    // The parentheses keep a negative amount well formed. pyad - FLOOR(pyad) is the fraction part:
    // with pyad 10.40 and amount 0.25, the fraction 0.40 is at least 0.25, so pyad becomes 10.15.
    // With a negative amount, any nonzero fraction qualifies.
    const QString value = QLatin1Char('(') + amount.toString() + QLatin1Char(')');
    // One statement: the loan is chosen and changed at once, or none is.
    rows_.exec(
            QStringLiteral("UPDATE ") + dm.qualified(QStringLiteral("mirel_f0600")) +
                QStringLiteral(" SET pyad = pyad - ") + value +
                QStringLiteral(" WHERE baki_debet > 0 AND sandi_kantor = ") + QuoteSql(branch) +
                QStringLiteral(" AND pyad - FLOOR(pyad) > 0 AND pyad - FLOOR(pyad) >= ") + value +
                QStringLiteral(" ORDER BY no_rekening LIMIT 1"),
            true);
    // Success is judged by the branch total changing. Because the amount is nonzero, it changes
    // only when a loan was updated.
    return loanAccruedInterest(branch) != before;
}

void PositionFigures::konsolSums(const QStringList& lines) { KonsolSums(rows_, lines); }

void PositionFigures::rebuildKonsol() { RebuildKonsol(rows_); }

void PositionFigures::konsolWalk(Progress& gauge, const QStringList& clearedLines,
                                 void (*perRow)(KonsolAdds& adds, const KonsolRow& row)) {
    RunKonsolWalk(rows_, gauge, clearedLines, perRow);
}

bool PositionFigures::ask(const QString& question) { return ShowMessageKind(prompter_, 3, question); }

} // namespace mirel::forms
