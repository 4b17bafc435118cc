#pragma once
// Form 1200's Import: the bank's own customers' time deposits at the report
// date, their codes from the reporting master mirel_f1200_deposito, balances,
// roll-overs and unamortised costs from the core.
#include <QDate>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::forms::deposits {

// Every office's deposits (the import takes no office). Balance 0 deletes the
// row, a positive balance adds it or refreshes columns 5-19, a negative one
// leaves it; a deposit rolled over after the date is reported with the term
// and rate it had before. Then every row's cost is the core's fee_saldo and
// jumlah = nominal - cost. A few statements in one transaction; throws
// db::DbError, having changed nothing. Returns the deposits read.
qint64 ImportDeposits(DataModule& dm, const QDate& reportDate, Progress* progress = nullptr);

// The same deposit by deposit as the form's procedure goes: the reference
// the tests and the benchmark hold the statements to.
qint64 ImportDepositsPerAccount(DataModule& dm, const QDate& reportDate);

} // namespace mirel::forms::deposits
