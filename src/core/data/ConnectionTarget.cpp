/*
 * Builds the connection target for one settings entry. The options and both database names come
 * from the settings file, and each override that is set replaces its counterpart. The password can
 * come only from the environment. DescribeServer turns the options into a short label for
 * messages.
 */
#include "core/data/ConnectionTarget.h"

#include "core/data/Settings.h"

namespace mirel {

ConnectionTarget ResolveConnection(const QString& iniFile, int koneksiAktif, const ConnectionOverrides& ov) {
    ConnectionTarget t;
    t.options = BeforeConnectOptions(iniFile, koneksiAktif);
    const ConnectionEntry entry = ReadConnectionEntry(iniFile, koneksiAktif);
    t.database = ov.database.value_or(entry.databaseName);
    t.coreDatabase = ov.coreDatabase.value_or(entry.databaseCore);
    if (ov.host)
        t.options.host = *ov.host;
    if (ov.port)
        t.options.port = *ov.port;
    if (ov.socket)
        t.options.socket = *ov.socket;
    if (ov.user)
        t.options.user = *ov.user;
    if (qEnvironmentVariableIsSet("MIREL_DB_PASSWORD"))
        t.options.password = qEnvironmentVariable("MIREL_DB_PASSWORD");
    // Cleared so the connection opens without a default database; the two names travel separately
    // in the target.
    t.options.database.clear();
    return t;
}

QString DescribeServer(const db::ConnectOptions& o) {
    if (!o.socket.isEmpty() && (o.host.isEmpty() || o.host == QLatin1String("localhost")))
        return o.socket;
    return (o.host.isEmpty() ? QStringLiteral("localhost") : o.host) + QLatin1Char(':') + QString::number(o.port);
}

} // namespace mirel
