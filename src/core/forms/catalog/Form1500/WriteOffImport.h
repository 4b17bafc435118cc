#pragma once
// Form 1500's Import: the loans written off by the reporting date, from the
// core's loan master, its write-off details and its transactions.
#include <QDate>

namespace mirel {
class DataModule;
}

namespace mirel::forms::writeoffs {

// Loans whose written-off balance is gone leave the list; the others are
// added or have columns 5-18 rewritten. Two statements in one transaction;
// throws db::DbError, having changed nothing. Returns the loans read.
qint64 ImportWrittenOffLoans(DataModule& dm, const QDate& reportDate);

// The same, account by account as the form's procedure goes: the reference
// the tests hold the statements to.
qint64 ImportWrittenOffLoansPerAccount(DataModule& dm, const QDate& reportDate);

} // namespace mirel::forms::writeoffs
