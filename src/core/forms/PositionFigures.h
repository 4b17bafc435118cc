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

    // A line's amount in a branch, its row created when missing.
    void setAmount(const QString& branch, const QString& line, const Decimal& amount);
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

private:
    PositionRows& rows_;
    LedgerBalances& ledger_;
    Prompter& prompter_;
    QDate reportDate_;
};

} // namespace mirel::forms
