#pragma once
// Cash movements of the ledger for the cash-flow statement: what the journals
// of a year up to a date that move cash did on given accounts. A journal moves
// cash when one of its lines is on an account under "101", "10501" or "10502".
// The amount is credit minus debit on the accounts (exact codes, no
// sub-accounts): what they gave to cash, so inflows are positive and the lines
// of one year add up to the year's change in cash. Each journal counts once,
// however many cash lines it has.
#include "core/base/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace mirel {

class DataModule;

using AccountAmounts = QHash<QString, Decimal>; // kode_perk -> amount

// One statement per account list, on the core-banking database (the reference).
Decimal GetCashMovement(DataModule& dm, const QString& accounts, const QDate& date);
// Every account's movement in one grouped statement.
AccountAmounts ReadCashMovements(DataModule& dm, const QDate& date);
// The sum over a ";"-separated account list, each account once.
Decimal CashMovementOf(const AccountAmounts& movements, const QString& accounts);

} // namespace mirel
