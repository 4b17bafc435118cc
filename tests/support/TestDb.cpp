/*
 * Builds one working database per test class on the server named by the MIREL_TEST_DB_* variables
 * and drops it again at the end. The constructor picks a unique name and points a session at a
 * temporary folder. It then connects a DataModule, runs the migrations and adds a core database
 * whose office table is a view of the working one. The destructor drops both databases, and value
 * and column run queries through the same connection.
 */
#include "support/TestDb.h"

#include "core/schema/Migrations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <atomic>
#include <stdexcept>

namespace mirel::test {

db::ConnectOptions ServerOptions() {
    // Without a port or a socket from the test script, the run stops here, so the host and user
    // defaults alone never send the tests to a server.
    if (!qEnvironmentVariableIsSet("MIREL_TEST_DB_PORT") && !qEnvironmentVariableIsSet("MIREL_TEST_DB_SOCKET"))
        throw std::runtime_error("MIREL_TEST_DB_* not set: run the tests through scripts/test");
    db::ConnectOptions o;
    o.host = qEnvironmentVariable("MIREL_TEST_DB_HOST", QStringLiteral("127.0.0.1"));
    o.port = qEnvironmentVariable("MIREL_TEST_DB_PORT", QStringLiteral("3306")).toUInt();
    o.socket = qEnvironmentVariable("MIREL_TEST_DB_SOCKET");
    o.user = qEnvironmentVariable("MIREL_TEST_DB_USER", QStringLiteral("root"));
    o.password = qEnvironmentVariable("MIREL_TEST_DB_PASSWORD");
    o.timeoutSeconds = 10;
    o.compress = false;
    return o;
}

QString UniqueDatabaseName(const QString& prefix) {
    // The process id keeps concurrent test processes apart and the counter keeps databases within
    // one process apart: prefix "arcw" in process 4321 gives mirel_arcw_4321_1, then
    // mirel_arcw_4321_2.
    static std::atomic<int> counter{0};
    return QStringLiteral("mirel_%1_%2_%3")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

// dir_ is declared first, so the temporary folder exists before the session paths below are taken
// from it.
TestDb::TestDb(const QString& prefix) : name_(UniqueDatabaseName(prefix)) {
    session_.NamaDatabase = name_;
    session_.NamaDatabaseCore = name_ + QStringLiteral("_core");
    session_.FolderAplikasi = dir_.path() + QLatin1Char('/');
    session_.FileIni = dir_.filePath(QStringLiteral("mirel.ini"));
    session_.UserLogin = QStringLiteral("tester");
    session_.TanggalSistem = QDate::currentDate();
    // The DataModule is built only after every session field is filled, and it connects before the
    // migrations can run on its connection.
    dm_ = std::make_unique<DataModule>(session_, prompter_);
    dm_->connect(ServerOptions());
    InitWorkingDatabase(dm_->con(), name_, session_.NamaDatabaseCore, SharedTables::Own);
    // A core-banking database is always there; its office table is the
    // working one, as when shared tables are views. Tests that need a core of
    // their own drop it and make one.
    const QString core = QLatin1Char('`') + session_.NamaDatabaseCore + QLatin1Char('`');
    dm_->con().exec(QStringLiteral("CREATE DATABASE ") + core);
    dm_->con().exec(QStringLiteral("CREATE VIEW ") + core + QStringLiteral(".app_kode_kantor AS SELECT * FROM `") + name_ +
                    QStringLiteral("`.app_kode_kantor"));
}

TestDb::~TestDb() {
    // Failures while dropping are caught, so the destructor never throws.
    try {
        dm_->con().exec(QStringLiteral("DROP DATABASE IF EXISTS `") + name_ + QLatin1Char('`'));
        dm_->con().exec(QStringLiteral("DROP DATABASE IF EXISTS `") + session_.NamaDatabaseCore + QLatin1Char('`'));
    } catch (const db::DbError&) {
        // a broken server fails the tests already
    }
}

QStringList TestDb::column(const QString& sql) {
    QStringList out;
    db::Result r = con().query(sql);
    while (r.next())
        out << r.text(0);
    return out;
}

QString TestDb::value(const QString& sql) {
    db::Result r = con().query(sql);
    // A query with no rows gives a null QString.
    return r.next() ? r.text(0) : QString();
}

} // namespace mirel::test
