#pragma once
// The working database's schema: numbered SQL migrations compiled into the
// program and the step that loads the shipped reference lists, applied in
// order and recorded in `mirel_schema_version`. A released step never
// changes; a change is a new numbered file.
#include "core/data/Db.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace mirel {

struct Migration {
    int version = 0;
    QString name; // file name, or the name of the reference-data step
    QString sql;
};

// The report tables as the form catalogue declared them (0100_form_catalogue.sql,
// frozen), the code lists its coded columns named (0102_code_tables.sql,
// frozen), then the shipped sample lists and report lines (a bank replaces
// them with `mirel-cli load-reference`).
inline constexpr int kFormCatalogueVersion = 100;
inline constexpr int kCodeTablesVersion = 102;
inline constexpr int kReferenceDataVersion = 103;

// The shipped migrations, files and the reference-data step, in version order.
std::vector<Migration> ShippedMigrations();

// Statements of a script as the mysql client reads it: `DELIMITER` lines, quoted
// texts, backquoted names and comments are honoured.
QStringList SplitSqlScript(const QString& script);

// Tables of the core-banking system that the working database may hold as views
// onto the core database instead of own tables.
QStringList SharedTableNames();

enum class SharedTables { Own, Views };

struct InitDbReport {
    bool createdDatabase = false;
    int versionBefore = 0;
    int versionAfter = 0;
    QStringList applied;     // migration file names
    QStringList viewsMade;   // shared tables made views this run
    QStringList keptTables;  // shared tables kept as own tables although views were asked
};

// Creates the database when missing and brings it to the newest schema. With
// SharedTables::Views every shared table that is not already an own table becomes
// a view onto the same table of `coreDatabase`; rows are never dropped.
InitDbReport InitWorkingDatabase(db::Connection& con, const QString& database, const QString& coreDatabase,
                                 SharedTables shared);

// Where a working database stands against the shipped steps.
struct SchemaStatus {
    int recorded = 0;        // the newest step the database recorded, 0 for none
    int newest = 0;          // the newest shipped step
    QStringList missing;     // shipped steps it has not recorded, in order
    bool current() const { return missing.isEmpty(); }
};

// Reads `mirel_schema_version` of `database` (none at all: every step is
// missing). Reads nothing else, so it is cheap enough for every start.
SchemaStatus ReadSchemaStatus(db::Connection& con, const QString& database);

// "Database X ... versi skema N ... versi M ..." naming the steps not applied.
QString SchemaBehindMessage(const QString& database, const SchemaStatus& status);

} // namespace mirel
