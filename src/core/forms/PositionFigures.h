#pragma once
// What a position form's rules may ask of its list, by name: ledger
// balances, the amount (`jumlah`) of a line in a branch or over the
// branches, the figures of its totals, the consolidated set "000" made from
// the branches, and a question to the user. The rules never see the tables
// or the connection; the statements are the engine's.
#include "core/base/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace mirel {
class LedgerBalances;
class Progress;
class Prompter;
} // namespace mirel

namespace mirel::forms {

class PositionRows;
class KonsolAdds;
struct KonsolRow;

class PositionFigures {
public:
    PositionFigures(PositionRows& rows, LedgerBalances& ledger, Prompter& prompter, const QDate& reportDate)
        : rows_(rows), ledger_(ledger), prompter_(prompter), reportDate_(reportDate) {}

    // GetLedgerBalance of an office's branch ("*" = whole bank) at the
    // reporting date, from the ledger as the current run first read it.
    Decimal ledgerBalance(const QString& office, const QString& accounts);
    // The same at another date.
    Decimal ledgerBalanceAt(const QString& office, const QString& accounts, const QDate& date);
    // What the accounts gave to cash in the journals of the date's year up to
    // the date (common/CashMovements.h).
    Decimal cashMovement(const QString& accounts, const QDate& date);
    const QDate& reportDate() const { return reportDate_; }
    // The ";"-separated answer of a core-banking function called with the
    // reporting date and, where given, a number or a text.
    QStringList coreFields(const char* function);
    QStringList coreFields(const char* function, int flag);
    QStringList coreFields(const char* function, const QString& text);
    // Field n (1-based) of such an answer; missing or not a number counts as 0.
    static Decimal Field(const QStringList& fields, int n);

    // A line's amount in a branch, its row created when missing.
    void setAmount(const QString& branch, const QString& line, const Decimal& amount);
    // Every amount column of a line, in the form's column order (computed
    // columns follow from the others).
    void setAmounts(const QString& branch, const QString& line, const std::vector<Decimal>& amounts);
    // Every amount column of a line := its sum over `lines` and the lines whose
    // parent is one of `parents`.
    void setToSumOf(const QString& branch, const QString& line, const QStringList& lines,
                    const QStringList& parents = {});
    // A line's amount in a branch.
    Decimal amount(const QString& branch, const QString& line);
    // A line's amounts added over every branch but "000" and `except`.
    Decimal sumOverBranches(const QString& line, const QStringList& except = {});
    // The amounts of a branch's lines whose parent is one of `parents`.
    Decimal sumOfChildren(const QString& branch, const QStringList& parents);
    // Every amount of a branch added up, and its number of rows.
    Decimal branchTotal(const QString& branch);
    Decimal branchRecords(const QString& branch);
    // A line's amount in a branch of another position form (its code).
    Decimal amountInForm(const char* formCode, const QString& branch, const QString& line);

    // Form 0600's accrued interest (`pyad`) of a branch's loans with a balance.
    Decimal loanAccruedInterest(const QString& branch);
    // Takes `amount` off the accrued interest of the first loan (account
    // order) of the branch with a balance whose interest has a fraction of at
    // least `amount` (any fraction when `amount` is negative), in one
    // statement. False when no loan could take it (or for 0).
    bool takeFromLoanAccruedInterest(const QString& branch, const Decimal& amount);

    // The lines of "000" become their sums over the branches.
    void konsolSums(const QStringList& lines);
    // "000" made anew: every line's sum over the branches.
    void rebuildKonsol();
    // Update Konsol's walk over the branches' rows (PositionKonsol.h): parents,
    // "000" and `clearedLines` cleared, then each row added where it belongs,
    // with what `perRow` adds.
    void konsolWalk(Progress& gauge, const QStringList& clearedLines,
                    void (*perRow)(KonsolAdds& adds, const KonsolRow& row));

    // A question (Konfirmasi, No by default); true when answered Yes.
    bool ask(const QString& question);

    PositionRows& rows() { return rows_; }

private:
    QStringList callCore(const char* function, const QString& argument);

    PositionRows& rows_;
    LedgerBalances& ledger_;
    Prompter& prompter_;
    QDate reportDate_;
};

} // namespace mirel::forms
