#pragma once
// A form table whose columns drifted from the form's declaration (a dropped,
// added or moved column) would write records of the wrong shape; the run
// checks each selection against the declaration before writing a line.
#include <QString>
#include <QStringList>

namespace mirel::exports {

// Empty when the selection's columns are the record of the form declared for
// `table` (or no form is declared for it); otherwise why not, naming the
// table and the column.
QString RecordColumnsProblem(const QString& table, const QStringList& selected);

} // namespace mirel::exports
