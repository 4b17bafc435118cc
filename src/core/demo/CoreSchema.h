#pragma once
// The core-banking schema of db/core, compiled into the program, and its
// installer.
#include "core/data/Db.h"

#include <QString>
#include <vector>

namespace mirel::demo {

struct CoreScript {
    QString name; // file name, e.g. 0003_loans.sql
    QString sql;
};

// The scripts in name order.
std::vector<CoreScript> ShippedCoreScripts();

bool DatabaseExists(db::Connection& con, const QString& database);

// Drops `database` when it exists, creates it empty and applies every core
// script inside it; the connection's default database becomes `database`.
void RecreateCoreDatabase(db::Connection& con, const QString& database);

} // namespace mirel::demo
