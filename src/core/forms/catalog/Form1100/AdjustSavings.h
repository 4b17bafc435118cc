#pragma once
// "Adj Tabungan": the branch's savings brought to the balance sheet's figure
// a step at a time, the way the bank closes a small difference by hand.
#include "core/base/Decimal.h"
#include "core/common/Offices.h"

namespace mirel {
class DataModule;
}

namespace mirel::forms::savings {

// The difference between the balance sheet's savings and the list's total
// of the office moves onto its accounts: steps of 1 (over 1000: of 1000,
// the rest left for the next run) added to, or taken from, one account each,
// in account order, among those whose balance is above both the step and
// their blocked amount. Asks first; nothing for the consolidated entry or no
// difference. One statement; true when accounts changed.
bool AdjustSavings(DataModule& dm, const Office& office, const Decimal& balanceSheet, const Decimal& listed);

} // namespace mirel::forms::savings
