#pragma once
// A reference list as a plain data file: `<table>.tsv`, UTF-8, a header line
// of column names, then one row per line; fields are tab-separated, `\N`
// alone is NULL, nothing is quoted. Parsing needs no database.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mirel::reference {

struct ReferenceFile {
    QString table;   // from the file name, lower case
    QStringList columns;
    std::vector<std::vector<std::optional<QString>>> rows; // nullopt = NULL
    std::vector<int> lines; // source line of each row, for messages
};

struct ReferenceProblem {
    QString file;
    int line = 0; // 0 = the file as a whole
    QString text;
    QString toString() const;
};

// Reads one file; rows with the wrong number of fields and lines that are not
// UTF-8 are left out and reported.
ReferenceFile ParseReferenceFile(const QString& fileName, const QByteArray& data,
                                 std::vector<ReferenceProblem>& problems);

// INSERT statements of the rows, a few hundred rows each.
QStringList ReferenceInsertStatements(const ReferenceFile& file);

// The shipped sample lists compiled into the programs, by table name.
std::vector<ReferenceFile> ShippedReferenceFiles();

// The migration step that fills the shipped lists into a new database.
QString ShippedReferenceScript();

} // namespace mirel::reference
