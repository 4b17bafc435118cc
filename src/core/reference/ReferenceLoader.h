#pragma once
// `mirel-cli load-reference DIR`: replaces reference lists of the working
// database with the official ones a bank received, one file per table (the
// format of ReferenceFile.h). Each table is replaced whole or not at all: a
// file with an unknown table, an unknown column or a bad row changes nothing.
// The good files replace their tables together, in one transaction.
#include "core/data/Db.h"
#include "core/reference/ReferenceFile.h"

#include <QString>
#include <vector>

namespace mirel {
class Progress;
}

namespace mirel::reference {

struct LoadedTable {
    QString table;
    qint64 rows = 0;
};

struct ReferenceLoadReport {
    std::vector<LoadedTable> loaded;
    std::vector<ReferenceProblem> problems; // tables with problems were left as they were
    bool ok() const { return problems.empty(); }
};

// Loads every `*.tsv` of `directory` into the connection's current database.
// Links, folders, devices and pipes among them are reported, never read.
// Throws std::runtime_error when the folder is blank, cannot be read or holds
// no file.
ReferenceLoadReport LoadReferenceDirectory(db::Connection& con, const QString& directory, Progress& progress);

// Checks and loads one parsed file; problems are appended and nothing changes when there are any.
bool LoadReferenceTable(db::Connection& con, const ReferenceFile& file, const QString& fileName,
                        std::vector<ReferenceProblem>& problems);

} // namespace mirel::reference
