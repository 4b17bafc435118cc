#pragma once
// Form 0500's Import: the placements with other banks registered by the
// reporting date, each at its balance then, with the codes the reporting
// master `mirel_f0500_aba` keeps for it; the master gets a row for every
// placement and its amounts refreshed.
#include <QDate>

namespace mirel {
class DataModule;
}

namespace mirel::forms::placements {

// The table's rows replaced by the placements with a positive balance and
// the masters upserted, in one transaction (throws db::DbError, having
// changed nothing). Returns the placements found; 0 changes nothing.
qint64 ImportPlacements(DataModule& dm, const QDate& reportDate);

// The same, placement by placement with a statement per value: the
// reference the tests hold the set-based import to.
qint64 ImportPlacementsPerAccount(DataModule& dm, const QDate& reportDate);

} // namespace mirel::forms::placements
