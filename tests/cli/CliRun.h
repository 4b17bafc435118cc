#pragma once
// Runs the built programs as a scheduled job would, against the test server.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace mirel::test {

struct CliRun {
    int code = -1; // -1: did not finish
    bool crashed = false;
    QString out;
    QString err;
};

// `program` is built beside the tests. A positive `fileSizeLimit` (bytes) is
// set as the child's RLIMIT_FSIZE.
CliRun RunProgram(const QString& program, const QStringList& args,
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                  qint64 fileSizeLimit = 0);

// --host, --port and --db-user of the test server.
QStringList ServerArgs();

// --database and --core-database of a test database (its core is <name>_core).
QStringList DatabaseArgs(const QString& database);

// The environment with MIREL_DB_PASSWORD of the test server.
QProcessEnvironment WithPassword();

// mirel-cli with the settings file `ini`, the test server and working database `database`.
CliRun RunCli(const QString& ini, const QString& database, const QStringList& args);
// The same with the core-banking database named (a demo bank's).
CliRun RunCli(const QString& ini, const QString& database, const QString& core, const QStringList& args);

} // namespace mirel::test
