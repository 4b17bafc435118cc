#pragma once
// Bulk rows sent with LOAD DATA LOCAL INFILE from memory: tab-separated UTF-8
// text, one row a line, a backslash escaping a tab, a backslash or "N" (NULL).
#include "core/data/Db.h"

namespace mirel::db {

// The statement for `table` (already qualified and quoted) and its columns.
QString TabLoadStatement(const QString& table, const QStringList& columns);

// Sends one chunk of rows. The server turns a value it had to change, and a
// duplicate key (LOCAL loads skip those), into a warning; here that is an
// error with the warning's code naming `what`, so no row goes in altered or
// goes missing.
void LoadTabRows(Connection& con, const QString& statement, const QByteArray& rows, const QString& what);

// Appends `text` with its tabs, line breaks and backslashes escaped.
void AppendTabText(QByteArray& out, const char* text, qsizetype size);

} // namespace mirel::db
