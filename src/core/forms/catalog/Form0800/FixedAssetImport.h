#pragma once
// Form 0800's Import: each asset class's cost, depreciation and impairment
// from the ledger accounts its mapping (`mirel_ref_ati_coa`) names.
#include "core/common/LedgerBalances.h"
#include "core/common/Offices.h"

#include <QDate>

namespace mirel::forms::fixedassets {

// The office's rows (every branch's for the consolidated entry) replaced by
// the classes with an amount, in one transaction (throws db::DbError, having
// changed nothing). Returns the mapping rows read; none changes nothing.
// PerAccount reads each figure with its own statements: the reference.
qint64 ImportFixedAssets(DataModule& dm, const QDate& reportDate, const Office& office,
                         LedgerBalances::Mode mode = LedgerBalances::Mode::Grouped);

} // namespace mirel::forms::fixedassets
