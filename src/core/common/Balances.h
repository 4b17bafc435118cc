#pragma once
// Balances from the ledger and the product transaction tables, one account at a
// time. Bulk work computes the same figures set-based; these are the reference.
#include "common/Decimal.h"

#include <QDate>
#include <QString>

namespace mirel {

class DataModule;

// Balance of one account up to the date, in the account's normal direction; an
// empty office means all offices.
Decimal GetAccountBalance(DataModule& dm, const QString& account, const QString& office, const QDate& date);
// What the closing journal of the date moved out of the account.
Decimal GetClosingJournalAmount(DataModule& dm, const QString& account, const QString& office, const QDate& date);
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

} // namespace mirel
