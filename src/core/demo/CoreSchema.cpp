/*
 * Reads the core-banking SQL scripts compiled into the program's resources and installs them.
 * RecreateCoreDatabase drops and recreates the database and selects it. It then runs every shipped
 * migration marked as shared, followed by every core script in name order. DatabaseExists looks
 * the name up in the server's schema catalogue.
 */
#include "core/demo/CoreSchema.h"

#include "core/base/SqlText.h"
#include "core/schema/Migrations.h"

#include <QDir>
#include <QFile>

// Q_INIT_RESOURCE has to be called outside any namespace, so it lives here; ShippedCoreScripts
// calls it so that :/db/core can be read even when the resources are linked statically.
static void initCoreResources() { Q_INIT_RESOURCE(mirel_db); }

namespace mirel::demo {

std::vector<CoreScript> ShippedCoreScripts() {
    initCoreResources();
    std::vector<CoreScript> out;
    const QDir dir(QStringLiteral(":/db/core"));
    // Sorting by name lets numbered file prefixes fix the order of application; a file that fails
    // to open is skipped silently.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out.push_back({name, QString::fromUtf8(f.readAll())});
    }
    return out;
}

bool DatabaseExists(db::Connection& con, const QString& database) {
    db::Result r = con.query(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME=") +
                             QuoteSql(database));
    return r.next() && r.toInt(0) > 0;
}

void RecreateCoreDatabase(db::Connection& con, const QString& database) {
    const QString qdb = db::QuoteIdentifier(database);
    con.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + qdb);
    con.exec(QStringLiteral("CREATE DATABASE ") + qdb +
             QStringLiteral(" DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"));
    con.selectDatabase(database);
    // The tables both databases hold come from the working database's own
    // migration; the core scripts add what only the core-banking system has.
    for (const Migration& m : ShippedMigrations())
        if (m.sql.contains(QStringLiteral("-- shared:")))
            for (const QString& statement : SplitSqlScript(m.sql))
                con.exec(statement);
    for (const CoreScript& script : ShippedCoreScripts())
        for (const QString& statement : SplitSqlScript(script.sql))
            con.exec(statement);
}

} // namespace mirel::demo
