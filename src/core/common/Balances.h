#pragma once
// Balances from the ledger and the product transaction tables, one account at a
// time. Bulk work computes the same figures set-based; these are the reference.
#include "core/base/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace mirel {

class DataModule;

// Balance of one account up to the date, in the account's normal direction; an
// empty office means all offices.
Decimal GetAccountBalance(DataModule& dm, const QString& account, const QString& office, const QDate& date);
// What adding back undoes the closing journal of the date on the account: the
// year's income and expenses come back, and the counter account (retained
// earnings) loses the result the journal moved into it, so the statements of
// the year end still show the year's result once and still balance.
Decimal GetClosingJournalAmount(DataModule& dm, const QString& account, const QString& office, const QDate& date);
// That amount from the closing journal's sums on an account whose normal side
// (d_or_k) is given.
Decimal ClosingAddBack(const QString& normalSide, const Decimal& debet, const Decimal& kredit);
// The accounts of a ";"-separated list, trimmed, blanks left out.
QStringList SplitAccountList(const QString& list);
// AccPerkiraanIsHaveSub: the account has sub-accounts.
bool AccountHasSubAccounts(DataModule& dm, const QString& account);
// The detail accounts (G_OR_D "D") whose code starts with the account's.
QStringList DetailAccountsOf(DataModule& dm, const QString& account);
// The offices of a branch (kode_cabang), every office for "*", in code order.
QStringList OfficesOfBranch(DataModule& dm, const QString& branch);

// Sum over a ";"-separated account list for one office ("*" = all offices); an
// account with sub-accounts stands for its detail accounts.
Decimal GetOfficeLedgerBalance(DataModule& dm, const QString& accounts, const QString& office, const QDate& date);
// Sum over the offices of a branch ("*" = every office).
Decimal GetLedgerBalance(DataModule& dm, const QString& branch, const QString& accounts, const QDate& date);

Decimal GetSavingsBalance(DataModule& dm, const QString& account, const QDate& date);
Decimal GetDepositBalance(DataModule& dm, const QString& account, const QDate& date);
Decimal GetLoanBalance(DataModule& dm, const QString& account, const QDate& date);

// The "000" row of an item holds the sum of the other offices' rows.
bool UpdateTotalRow(DataModule& dm, const QString& table, const QString& item);
// The statement that does it for every item of `items`, for callers that run
// it in their own transaction; `table` is a plain [db.]table name.
QString TotalRowsStatement(const QString& table, const QStringList& items);

} // namespace mirel
