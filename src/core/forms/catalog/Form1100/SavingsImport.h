#pragma once
// Form 1100's Import: the bank's own customers' savings accounts at the
// report date, their codes from the reporting master mirel_f1100_tabungan,
// balances and blocked amounts from the core.
#include "core/common/Offices.h"

#include <QDate>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::forms::savings {

// Accounts with balance 0 leave the list, those with a positive balance are
// added or have columns 5-20 refreshed, a negative balance leaves the row as
// it was. One office's branch, or every office for the consolidated entry.
// A few statements in one transaction; throws db::DbError, having changed
// nothing. Returns the accounts read (0: nothing changed).
qint64 ImportSavings(DataModule& dm, const QDate& reportDate, const Office& office, Progress* progress = nullptr);

// The same account by account as the form's procedure goes: the reference
// the tests and the benchmark hold the statements to.
qint64 ImportSavingsPerAccount(DataModule& dm, const QDate& reportDate, const Office& office);

} // namespace mirel::forms::savings
