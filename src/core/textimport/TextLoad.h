#pragma once
// Reading a form's regulator file back into its table: the header record is
// checked to be the form's, every detail record is checked against the form's
// declaration (field count, numbers, dates, widths, the file's code page), and
// only a file without a single bad line replaces the table's rows.
#include "core/textimport/TextProblem.h"

#include <QDate>

namespace mirel {
class Progress;
}
namespace mirel::db {
class Connection;
}
namespace mirel::forms {
struct FormDecl;
}

namespace mirel::textimport {

struct TextLoad {
    qint64 records = 0;
    QDate period{}; // the header's report period; invalid when it is no date
    TextProblems problems;
    bool ok() const { return problems.isEmpty(); }
};

// Empties `table` (qualified) and loads the file's records on `con`, inside
// the caller's transaction: when the result is not ok the caller rolls back.
// Rows are sent in large chunks; once a bad line is found nothing more is
// sent, but the rest of the file is still checked so every bad line is
// reported. `progress` counts the file's bytes.
TextLoad LoadTextIntoTable(db::Connection& con, const QString& table, const forms::FormDecl& form,
                           const QString& path, Progress& progress);

} // namespace mirel::textimport
