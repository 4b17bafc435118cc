#pragma once
// Which rows of a form table go into its file, and in which order: the whole
// table in its natural order, or the form's own selection for the period.
#include <QDate>
#include <QString>

namespace mirel::exports {

// The statement for a registry table (a checked plain name) of `database`;
// a selection may read the core-banking database `coreDatabase`.
QString FormSelectionSql(const QString& database, const QString& coreDatabase, const QString& table,
                         const QDate& period);

// How many rows that statement returns, for the records gauge.
QString FormSelectionCountSql(const QString& selection);

} // namespace mirel::exports
