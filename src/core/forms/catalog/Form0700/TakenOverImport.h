#pragma once
// Form 0700's Import: collateral taken over from loans of the reporting date's
// nominative list, each at the loan's balance.
#include <QDate>

namespace mirel {
class DataModule;
}

namespace mirel::forms::takenover {

// The table's rows replaced by the loans with a positive balance, in one
// transaction (throws db::DbError, having changed nothing). Returns the loans
// the nominative list names; 0 changes nothing.
qint64 ImportTakenOverCollateral(DataModule& dm, const QDate& reportDate);

// The same, loan by loan with the helper library's loan balance: the
// reference the tests hold the statements to.
qint64 ImportTakenOverCollateralPerLoan(DataModule& dm, const QDate& reportDate);

} // namespace mirel::forms::takenover
