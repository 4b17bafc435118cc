#pragma once
// Form 0601's Import: the collateral of the loans of the reporting date's
// nominative, kept only for loans Form 0600 reports with a balance, their
// counted values shared out as Form 0600 counts them.
#include "core/common/Offices.h"

#include <QDate>

namespace mirel {
class DataModule;
}

namespace mirel::forms::collateral {

// The collateral of the date (an office: its branch's loans) read at once;
// none: 0, nothing changed. Then "Import Ulang data dari Core...?" (No:
// kImportDeclined, nothing changed) and every change in a handful of
// statements in one transaction (throws db::DbError, having changed
// nothing). Returns the rows read.
qint64 ImportCollateral(DataModule& dm, const QDate& reportDate, const Office& office);

// The same row by row, each value and each change its own statement, without
// the second question: the reference the tests hold the import to.
qint64 ImportCollateralPerRow(DataModule& dm, const QDate& reportDate, const Office& office);

} // namespace mirel::forms::collateral
