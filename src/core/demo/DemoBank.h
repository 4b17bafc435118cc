#pragma once
// mirel-cli demo-bank: a whole core-banking database of a realistic demo bank,
// made from a seed (same seed, same bank).
#include "core/data/Db.h"
#include "core/demo/DemoOptions.h"

#include <optional>
#include <stdexcept>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::demo {

// Options out of range.
struct DemoOptionsError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The text of the question asked before an existing database is dropped.
QString ReplaceDatabaseQuestion(const QString& database);

// Recreates the core-banking database `database` from the core schema and
// fills it, on its own connection to the server of `server` (bulk loads
// without compression). Throws DemoOptionsError or db::DbError.
DemoBankReport GenerateDemoBank(const db::ConnectOptions& server, const QString& database,
                                const DemoBankOptions& options, Progress& progress);

// The same for the session's core-banking database (NamaDatabaseCore). When
// it already exists the prompter asks first; No leaves it and gives nullopt.
std::optional<DemoBankReport> CreateDemoBank(DataModule& dm, const DemoBankOptions& options, Progress& progress);

} // namespace mirel::demo
