#pragma once
// The server the benchmarks run on (the test server's MIREL_TEST_DB_*
// variables), a prompter that answers Yes, and a fresh working database.
#include "core/data/Session.h"
#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/schema/Migrations.h"

#include <QtGlobal>

namespace mirel::bench {

inline bool ServerConfigured() {
    return qEnvironmentVariableIsSet("MIREL_TEST_DB_PORT") || qEnvironmentVariableIsSet("MIREL_TEST_DB_SOCKET");
}

inline db::ConnectOptions Server() {
    db::ConnectOptions o;
    o.host = qEnvironmentVariable("MIREL_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    o.port = qEnvironmentVariable("MIREL_TEST_DB_PORT", QStringLiteral("3306")).toUInt();
    o.socket = qEnvironmentVariable("MIREL_TEST_DB_SOCKET");
    o.user = qEnvironmentVariable("MIREL_TEST_DB_USER", QStringLiteral("root"));
    o.password = qEnvironmentVariable("MIREL_TEST_DB_PASSWORD");
    o.compress = false;
    return o;
}

// Answers every question Yes; messages are not shown, dialogs cancelled.
class YesPrompter final : public Prompter {
public:
    bool message(Kind, const QString&) override { return true; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseFile(const QString&, const QString&, bool) override { return std::nullopt; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// A working database made anew on the bench server (shared tables its own or
// views onto `core`), with its session and a Yes prompter.
class WorkingDatabase {
public:
    WorkingDatabase(const QString& working, const QString& core, SharedTables shared) : dm(session, yes) {
        session.NamaDatabase = working;
        session.NamaDatabaseCore = core;
        dm.connect(Server());
        dm.con().exec(QStringLiteral("DROP DATABASE IF EXISTS ") + working);
        InitWorkingDatabase(dm.con(), working, core, shared);
    }

    Session session;
    YesPrompter yes;
    DataModule dm;
};

} // namespace mirel::bench
