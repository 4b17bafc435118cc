/*
 * Runs statements for the windows. Each statement goes through TagStatement, which puts a comment
 * line with the user's name in front of it. ExecSql and ExecSqlAll catch db::DbError, write the
 * failure to rakit_logbin through LogSqlFailure and return false; only after success do they write
 * user-log rows for data changes. GetSqlValue, the lookups and ExecSqlDirect pass errors on to the
 * caller. Parameters live in the session database's parameter table, and reading a missing key
 * stores its default.
 */
#include "core/common/SqlRunner.h"

#include "core/base/SqlText.h"
#include "core/base/SystemInfo.h"
#include "core/base/Text.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"

namespace mirel {

QString TagStatement(const QString& userLogin, const QString& statement) {
    // A line break in the user name would end the comment and run the rest; a NUL
    // would make the server drop the statement. Control characters are left out.
    QString user;
    // Only characters below 0x20 are dropped: "ab\ncd" becomes "abcd".
    for (const QChar c : userLogin)
        if (c.unicode() >= 0x20)
            user += c;
    // For user "adi" and "SELECT 1" this gives "#adi\r\n SELECT 1".
    return QLatin1Char('#') + user + QStringLiteral("\r\n ") + statement;
}

// The failed statement's row in `rakit_logbin`.
void LogSqlFailure(DataModule& dm, const QString& statement, const db::DbError& e) {
    const QString db = dm.session().NamaDatabase;
    try {
        // Runs straight on the connection, not through ExecSql, so a failing log insert cannot
        // start another log attempt. Both texts are masked before they are stored.
        dm.con().exec(QStringLiteral("INSERT INTO ") + db + QStringLiteral(".`rakit_logbin` SET waktu=CONCAT(") + db +
                      QStringLiteral(".get_tgl(),\" \",") + db + QStringLiteral(".get_jam()), source_bin=") +
                      QuoteSql(dm.masked(statement)) + QStringLiteral(", AppVer=") + QuoteSql(GetAppVersion()) +
                      QStringLiteral(", error_msg=") + QuoteSql(dm.masked(e.message())));
    } catch (const db::DbError&) {
        // Both failures are in the error file already; the caller sees false.
    }
}

namespace {

void logChange(DataModule& dm, const QString& statement) {
    const Session& s = dm.session();
    // A user-log row is written only for a data-change statement and only while a menu is active.
    if (IsDataChangeSql(statement) && !s.MenuAktif.isEmpty())
        WriteUserLog(dm, s.MenuAktif, true, QStringLiteral("MIREL - ") + statement);
}

} // namespace

bool ExecSql(DataModule& dm, const QString& statement, bool log) {
    try {
        dm.con().exec(TagStatement(dm.session().UserLogin, statement));
    } catch (const db::DbError& e) {
        LogSqlFailure(dm, statement, e);
        return false;
    }
    if (log)
        logChange(dm, statement);
    return true;
}

bool ExecSqlAll(DataModule& dm, const QStringList& statements, bool log) {
    // Holds the statement that threw; it stays empty if the failure comes before the first
    // statement.
    QString current;
    try {
        db::Transaction tx(dm.con());
        for (const QString& statement : statements) {
            current = statement;
            dm.con().exec(TagStatement(dm.session().UserLogin, statement));
        }
        tx.commit();
    } catch (const db::DbError& e) {
        // Rolled back by now, so the log row stays.
        LogSqlFailure(dm, current, e);
        return false;
    }
    // User-log rows are written only after the commit, so a batch that was rolled back logs
    // nothing.
    if (log)
        for (const QString& statement : statements)
            logChange(dm, statement);
    return true;
}

bool ExecSqlDirect(DataModule& dm, const QString& statement) {
    // Nothing is caught here; when the call returns, the statement has run.
    dm.con().exec(TagStatement(dm.session().UserLogin, statement));
    return true;
}

QString GetSqlValue(DataModule& dm, const QString& query) {
    db::Result r = dm.con().query(TagStatement(dm.session().UserLogin, query));
    return r.next() ? r.text(0) : QString();
}

bool InsertRecord(DataModule& dm, const QString& table, const QString& columns, const QString& values) {
    const QString t = table.trimmed();
    // With empty columns, values must fill every column of the table in table order.
    if (!columns.isEmpty())
        return ExecSql(dm, QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + columns +
                               QStringLiteral(") VALUES(") + values + QStringLiteral(") "));
    return ExecSql(dm, QStringLiteral("INSERT INTO ") + t + QStringLiteral(" VALUES(") + values + QLatin1Char(')'));
}

namespace {
QString lookupQuery(const QString& table, const QString& keyColumn, const QString& keyValue,
                    const QString& resultColumn) {
    // Only keyValue is quoted; the table and column names go in as given.
    return QStringLiteral("select ") + resultColumn + QStringLiteral(" from ") + table + QStringLiteral(" where ") +
           keyColumn + QStringLiteral(" = ") + QuoteSql(keyValue);
}
} // namespace

QString LookupText(DataModule& dm, const QString& table, const QString& keyColumn, const QString& keyValue,
                   const QString& resultColumn) {
    db::Result r = dm.con().query(lookupQuery(table, keyColumn, keyValue, resultColumn));
    return r.next() ? r.text(0) : QString();
}

QDate LookupDate(DataModule& dm, const QString& table, const QString& keyColumn, const QString& keyValue,
                 const QString& resultColumn) {
    db::Result r = dm.con().query(lookupQuery(table, keyColumn, keyValue, resultColumn));
    return r.next() ? r.date(0) : QDate();
}

namespace {
QString upsertParameter(const QString& db, const QString& key, const QString& value) {
    // The upsert writes value whether or not the key already exists.
    return QStringLiteral("INSERT INTO ") + db + QStringLiteral(".parameter SET `id`=") + QuoteSql(key) +
           QStringLiteral(",  `value`=") + QuoteSql(value) + QStringLiteral(" ON DUPLICATE KEY UPDATE  `value`=") +
           QuoteSql(value);
}
} // namespace

QString GetParameter(DataModule& dm, const QString& key, const QString& defaultValue) {
    const QString db = dm.session().NamaDatabase;
    db::Result r = dm.con().query(QStringLiteral("SELECT `value` FROM ") + db +
                                  QStringLiteral(".parameter WHERE id=") + QuoteSql(key));
    if (r.next())
        return r.text(0);
    // The default is stored and returned. If the store fails, ExecSql logs it and the default is
    // still returned.
    ExecSql(dm, upsertParameter(db, key, defaultValue));
    return defaultValue;
}

bool SetParameter(DataModule& dm, const QString& key, const QString& value) {
    // The result of ExecSql is not passed on; a failure shows only in rakit_logbin.
    ExecSql(dm, upsertParameter(dm.session().NamaDatabase, key, value));
    return true;
}

// The group is ignored, so every key shares the one parameter table.
QString GetSysParameter(DataModule& dm, const QString&, const QString& key, const QString& defaultValue) {
    return GetParameter(dm, key, defaultValue);
}

bool SetSysParameter(DataModule& dm, const QString&, const QString& key, const QString& value) {
    return SetParameter(dm, key, value);
}

} // namespace mirel
