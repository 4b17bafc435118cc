#pragma once
// The mapping "31042" of the statement forms stands for the year's result
// (income less expenses); any other mapping is a ledger balance.
#include "core/forms/PositionFigures.h"

namespace mirel::forms {

inline Decimal LedgerOrYearResult(PositionFigures& figures, const QString& office, const QString& mapping) {
    if (mapping == QLatin1String("31042"))
        return figures.ledgerBalance(office, QStringLiteral("4")) - figures.ledgerBalance(office, QStringLiteral("5;6"));
    return figures.ledgerBalance(office, mapping);
}

} // namespace mirel::forms
