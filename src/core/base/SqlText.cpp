/*
 * Builds pieces of SQL text: quoted literals, date and date-time literals, a test for
 * data-changing statements, a table-name check, and &NAME macro substitution. ExpandMacros copies
 * the statement in one left-to-right pass: it copies quoted spans whole and replaces each
 * recognised macro name with its value. Inserted values are appended to the result and never
 * rescanned.
 */
#include "core/base/SqlText.h"

namespace mirel {

QString QuoteSql(const QString& text) {
    QString result;
    result.reserve(text.size() + 2);
    result.append(QLatin1Char('\''));
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            result.append(QLatin1Char('\''));
        result.append(c);
    }
    result.append(QLatin1Char('\''));
    return result;
}

QString SqlDate(const QDate& date) {
    // An invalid date formats as an empty string, giving ''.
    return QLatin1Char('\'') + date.toString(u"yyyy-MM-dd") + QLatin1Char('\'');
}

QString SqlDateTime(const QDateTime& dateTime) {
    return QLatin1Char('\'') + dateTime.toString(u"yyyy-MM-dd hh:mm:ss") + QLatin1Char('\'');
}

bool IsDataChangeSql(const QString& statement) {
    // Case and surrounding blanks are ignored, but the keyword must be followed by a plain space:
    // "DELETE\tFROM" gives false.
    const QString s = statement.trimmed().toUpper();
    return s.startsWith(QLatin1String("INSERT ")) || s.startsWith(QLatin1String("UPDATE ")) ||
           s.startsWith(QLatin1String("DELETE "));
}

bool IsSafeIdentifier(const QString& name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Only lowercase letters pass; "Neraca" is refused.
        if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'))
            return false;
    }
    return true;
}

namespace {

bool isNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

} // namespace

QString ExpandMacros(const QString& sql, const QHash<QString, QString>& macros) {
    // Nothing can be replaced without macros or without any "&", so the statement is returned
    // unchanged.
    if (macros.isEmpty() || !sql.contains(QLatin1Char('&')))
        return sql;

    // Keys are stored without a leading "&" and in upper case, so lookup can ignore case; two keys
    // that differ only in case leave one entry.
    QHash<QString, QString> byName;
    for (auto it = macros.cbegin(); it != macros.cend(); ++it) {
        QString name = it.key();
        if (name.startsWith(QLatin1Char('&')))
            name.remove(0, 1);
        byName.insert(name.toUpper(), it.value());
    }

    QString result;
    result.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // A doubled quote inside a literal just ends and reopens it, which copies
            // the same text.
            const qsizetype close = sql.indexOf(c, i + 1);
            // An unclosed quote copies the rest of the statement unchanged.
            const qsizetype end = close < 0 ? n : close + 1;
            result.append(QStringView(sql).mid(i, end - i));
            i = end;
            continue;
        }
        if (c == QLatin1Char('&')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            // A "&" with no name character after it is copied as it stands.
            if (j > i + 1) {
                const auto found = byName.constFind(sql.mid(i + 1, j - i - 1).toUpper());
                if (found != byName.cend()) {
                    result.append(found.value());
                    i = j;
                    continue;
                }
            }
            // An unknown name is copied with its "&", and scanning resumes after the name.
            result.append(QStringView(sql).mid(i, j - i));
            i = j;
            continue;
        }
        result.append(c);
        ++i;
    }
    return result;
}

} // namespace mirel
