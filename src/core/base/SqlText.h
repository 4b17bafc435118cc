#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

// Building SQL text. The connection runs with sql_mode NO_BACKSLASH_ESCAPES, so a
// quoted literal is complete once its single quotes are doubled.
namespace mirel {

// 'text' with every inner single quote doubled. Backslashes and NUL characters stay
// as they are: the server takes backslashes literally in this mode and the client
// sends statements with their length.
QString QuoteSql(const QString& text);

// 'yyyy-MM-dd'
QString SqlDate(const QDate& date);

// 'yyyy-MM-dd hh:mm:ss' (24-hour clock)
QString SqlDateTime(const QDateTime& dateTime);

// The trimmed, upper-cased statement begins with "INSERT ", "UPDATE " or "DELETE ".
bool IsDataChangeSql(const QString& statement);

// Non-empty and only a-z, 0-9 and "_": the check for table names taken from data
// before they are joined into a statement.
bool IsSafeIdentifier(const QString& name);

// Replaces every &NAME in sql by macros[NAME]. The name after "&" is read as a whole
// identifier (letters, digits, "_"), so &WHERE2 never matches a macro WHERE. Names
// match case-insensitively; keys may be given with or without the "&". Unknown
// macros and anything inside quoted literals or backquoted names stay as they are;
// inserted values are not expanded again.
QString ExpandMacros(const QString& sql, const QHash<QString, QString>& macros);

} // namespace mirel
