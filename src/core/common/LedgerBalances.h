#pragma once
// GetLedgerBalance for many lines and branches at once. The first figure of a
// date reads every account's sums per office with two grouped statements (the
// journal up to the date, and the date's closing journal); every later figure
// of that date is added up from memory. Accounts with sub-accounts stand for
// their detail accounts, found by the same statements as the per-account
// routine and kept for the run.
//
// The figures are those of GetLedgerBalance (common/Balances.h), which stays
// the reference; an office that is not in the office table (a branch code
// without offices, "*" with an empty table) is read with its own statements.
// One object serves one run (an import): the ledger is read as it stood then.
#include "core/base/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace mirel {

class DataModule;

class LedgerBalances {
public:
    // PerAccount hands every figure to GetLedgerBalance (the reference, for
    // comparisons and measurements).
    enum class Mode { Grouped, PerAccount };

    explicit LedgerBalances(DataModule& dm, Mode mode = Mode::Grouped) : dm_(dm), mode_(mode) {}

    // Same as GetLedgerBalance(dm, branch, accounts, date).
    Decimal ledgerBalance(const QString& branch, const QString& accounts, const QDate& date);
    // Same as GetOfficeLedgerBalance(dm, accounts, office, date).
    Decimal officeLedgerBalance(const QString& accounts, const QString& office, const QDate& date);

    // CashMovementOf at the date (common/CashMovements.h), every account read
    // by one grouped statement per date.
    Decimal cashMovement(const QString& accounts, const QDate& date);

    // Forgets everything read (the next figure reads the ledger again).
    void clear();
    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }

private:
    using Amounts = QHash<QString, Decimal>; // chart code -> balance with the closing undone

    // The chart codes an account of a mapping stands for.
    const QStringList& detailAccounts(const QString& account);
    const QStringList& officesOf(const QString& branch);
    // The amounts of one office at the date; "" = every office.
    const Amounts& officeAmounts(const QString& office, const QDate& date);
    void readOfficeTable();
    void readAllOffices(const QDate& date);
    Amounts readOne(const QString& office, const QDate& date);

    DataModule& dm_;
    Mode mode_;
    std::optional<QStringList> officeTable_;          // kode_kantor of app_kode_kantor
    QHash<QString, QStringList> officesOfBranch_;
    QHash<QString, QStringList> details_;
    QHash<QDate, QHash<QString, Amounts>> byOffice_;  // offices of the office table
    QHash<QDate, QHash<QString, Amounts>> others_;    // any other office text, "" = all
    QHash<QDate, Amounts> cash_;                      // cash movements of the year up to the date
};

} // namespace mirel
