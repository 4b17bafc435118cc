/*
 * These are pure helpers. ClickSort gives the next state after a click, and OrderClause turns a
 * state into text for the end of a query.
 */
#include "core/lookup/LookupSort.h"

namespace mirel {

SortState ClickSort(const SortState& state, const QString& column) {
    if (state.column == column)
        return {column, !state.descending};
    return {column, false};
}

QString OrderClause(const SortState& state) {
    if (state.column.isEmpty())
        return {};
    return QStringLiteral("ORDER BY ") + state.column + (state.descending ? QStringLiteral(" DESC") : QString());
}

} // namespace mirel
