#pragma once
// Form 0602's Import: the loans Form 0600 marks as syndicated ("01"), from
// the core's nominative of the reporting date. A loan already listed keeps
// what the bank entered and takes the reporting date's share, quality and
// arrears; a new one is listed with the loan's own figures.
#include "core/common/Offices.h"

#include <QDate>

namespace mirel {
class DataModule;
}

namespace mirel::forms::syndication {

// All rows at once in one transaction (throws db::DbError, having changed
// nothing). Returns the loans found; 0 changes nothing.
qint64 ImportSyndicatedLoans(DataModule& dm, const QDate& reportDate, const Office& office);

// The same loan by loan: the reference the tests hold the statement to.
qint64 ImportSyndicatedLoansPerLoan(DataModule& dm, const QDate& reportDate, const Office& office);

} // namespace mirel::forms::syndication
