#pragma once
// Sorting by a click on a grid's column title, as the account picker and the
// code-table editor do it: the same column again switches the direction, another
// column starts ascending.
#include <QString>

namespace mirel {

struct SortState {
    QString column; // a result column of the lookup's own query, never caller text
    bool descending = false;

    bool operator==(const SortState&) const = default;
};

SortState ClickSort(const SortState& state, const QString& column);
// "ORDER BY column" or "ORDER BY column DESC"; empty without a column.
QString OrderClause(const SortState& state);

} // namespace mirel
