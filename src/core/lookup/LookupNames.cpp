/*
 * Checks the table and column names that callers hand over before they are joined into statements.
 * One pair of enclosing backquotes is stripped, and the rest must pass db::IsPlainName. A failure
 * throws LookupError quoting the caller's text as given. CheckedTable splits at dots and
 * backquotes each part.
 */
#include "core/lookup/LookupNames.h"

#include "core/data/Db.h"

#include <QStringList>

namespace mirel {

namespace {
QString unquoted(const QString& name) {
    const QString t = name.trimmed();
    // Needs more than two characters, so a bare "``" is left unchanged rather than becoming an
    // empty name.
    if (t.size() > 2 && t.startsWith(QLatin1Char('`')) && t.endsWith(QLatin1Char('`')))
        return t.mid(1, t.size() - 2);
    return t;
}
} // namespace

QString CheckedColumn(const QString& column) {
    const QString name = unquoted(column);
    if (!db::IsPlainName(name))
        throw LookupError(QStringLiteral("Nama kolom tidak sah: ") + column);
    return name;
}

QString BackquotedColumn(const QString& column) { return db::QuoteIdentifier(CheckedColumn(column)); }

QString CheckedBareTable(const QString& table) {
    const QString name = unquoted(table);
    if (!db::IsPlainName(name))
        throw LookupError(QStringLiteral("Nama tabel tidak sah: ") + table);
    return name;
}

QString CheckedTable(const QString& table) {
    const QStringList parts = table.trimmed().split(QLatin1Char('.'));
    // At most one dot: "db.tbl" and "tbl" pass, while "a.b.c" gives three parts and is refused
    // before any part is checked.
    if (parts.size() > 2)
        throw LookupError(QStringLiteral("Nama tabel tidak sah: ") + table);
    QStringList quoted;
    for (const QString& part : parts) {
        const QString name = unquoted(part);
        if (!db::IsPlainName(name))
            throw LookupError(QStringLiteral("Nama tabel tidak sah: ") + table);
        quoted << db::QuoteIdentifier(name);
    }
    return quoted.join(QLatin1Char('.'));
}

} // namespace mirel
