#pragma once
// Form 1300's Import: what other banks hold with the bank, in two passes:
// their time deposits, then their savings. Codes from the read-only master
// mirel_f1300_simpanan_bank_lain (deposits) and the savings master with the
// bank's code looked up by the customer's name (savings).
#include <QDate>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::forms::bankfunds {

// Every office's accounts of other banks. A deposit with a balance is added
// or has its rate, amounts, reason, cost and jumlah refreshed, one without is
// deleted; savings as Form 1100's rules (balance 0 deletes, a negative one
// leaves the row). A few statements in one transaction; throws db::DbError,
// having changed nothing. Returns the accounts read; 0 (nothing changed) when
// no deposit of another bank is there.
qint64 ImportBankFunds(DataModule& dm, const QDate& reportDate, Progress* progress = nullptr);

// The same account by account as the form's procedure goes: the reference.
qint64 ImportBankFundsPerAccount(DataModule& dm, const QDate& reportDate);

} // namespace mirel::forms::bankfunds
