#pragma once
// The regulator's code lists `mirel_ref_*` that the forms' coded columns
// name: `id` (display order), `sandi`, the description column(s) the forms
// read, `selectable` (0 = a heading that cannot be chosen) and the few extra
// columns statements filter on. Derived from the form catalogue, so a coded
// column added to a declaration brings its table with it.
#include <QString>
#include <QStringList>
#include <vector>

namespace mirel::forms {

struct CodeTable {
    QString table;
    QStringList descriptionColumns; // as the forms name them, sorted
    QStringList extraColumns;       // full column definitions
};

// Every code table of the catalogue, by name.
std::vector<CodeTable> AllCodeTables();

QString CreateCodeTable(const CodeTable& table);
// CREATE TABLE IF NOT EXISTS for every code table, and the description and
// extra columns a table created by an older program lacks.
QStringList CodeTableStatements();

} // namespace mirel::forms
