#pragma once
// Statement execution as every window uses it: the user tag in front of each
// statement, the user log of data changes and the error log of failures.
#include <QDate>
#include <QString>
#include <QStringList>

namespace mirel {

class DataModule;
namespace db {
class DbError;
}

// "#" + user + CR LF + " " + statement; the server ignores the comment line and
// shows it in its statement logs.
QString TagStatement(const QString& userLogin, const QString& statement);

// Never throws: false on failure, after writing a `rakit_logbin` row. A data change
// with the log flag set and a `MenuAktif` writes a user log row.
bool ExecSql(DataModule& dm, const QString& statement, bool log = false);
// The statements as one transaction: all or none. A failure rolls back, is
// logged as ExecSql logs it, and gives false; with `log`, each data change
// then gets its user-log row.
bool ExecSqlAll(DataModule& dm, const QStringList& statements, bool log = false);
// The failed statement's row in the error log, as ExecSql writes it; for
// callers that run their statements directly and roll back themselves.
void LogSqlFailure(DataModule& dm, const QString& statement, const db::DbError& e);
// Runs the tagged statement; errors are thrown to the caller.
bool ExecSqlDirect(DataModule& dm, const QString& statement);
// First column of the first row as text; empty when there is no row.
QString GetSqlValue(DataModule& dm, const QString& query);
bool InsertRecord(DataModule& dm, const QString& table, const QString& columns, const QString& values);
QString LookupText(DataModule& dm, const QString& table, const QString& keyColumn, const QString& keyValue,
                   const QString& resultColumn);
QDate LookupDate(DataModule& dm, const QString& table, const QString& keyColumn, const QString& keyValue,
                 const QString& resultColumn);

// Reading a missing key stores its default.
QString GetParameter(DataModule& dm, const QString& key, const QString& defaultValue);
bool SetParameter(DataModule& dm, const QString& key, const QString& value);
QString GetSysParameter(DataModule& dm, const QString& group, const QString& key, const QString& defaultValue);
bool SetSysParameter(DataModule& dm, const QString& group, const QString& key, const QString& value);

} // namespace mirel
