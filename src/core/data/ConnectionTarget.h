#pragma once
// Where a program connects: the chosen settings entry with command-line
// overrides, and the two database names of the session.
#include "core/data/Db.h"

#include <QString>
#include <optional>

namespace mirel {

struct ConnectionOverrides {
    std::optional<QString> host;
    std::optional<unsigned> port;
    std::optional<QString> socket;
    std::optional<QString> user;
    std::optional<QString> database;
    std::optional<QString> coreDatabase;
};

struct ConnectionTarget {
    db::ConnectOptions options; // without a default database
    QString database;           // NamaDatabase
    QString coreDatabase;       // NamaDatabaseCore
};

// The password comes from MIREL_DB_PASSWORD when that is set, never from the
// command line.
ConnectionTarget ResolveConnection(const QString& iniFile, int koneksiAktif, const ConnectionOverrides& overrides);

// "host:port" or the socket path, for messages.
QString DescribeServer(const db::ConnectOptions& options);

} // namespace mirel
