/*
 * Turns a form declaration and a row's text values into SQL text for the record statements,
 * without running any of it. SqlValue renders each value by its column type. KeyCondition builds
 * the key match that UpdateStatement and DeleteStatement end with. InsertStatement and
 * CopyStatement list the declared columns and add an ON DUPLICATE KEY UPDATE tail over the non-key
 * ones. Names are backquoted either by the local helper or by db::QuoteIdentifier.
 */
#include "core/forms/RecordStatements.h"

#include "core/base/Decimal.h"
#include "core/base/SqlText.h"
#include "core/data/Db.h"

#include <QDate>
#include <cstring>

namespace mirel::forms {

namespace {

QString name(const char* n) { return QString::fromUtf8(n); }
// Backquotes a declared name as it stands, e.g. nominal gives `nominal`; here it is only called
// with column and table names from the declarations.
QString q(const char* n) { return QLatin1Char('`') + name(n) + QLatin1Char('`'); }

// True when the column is one of the form's key columns; such columns are kept out of the ON
// DUPLICATE KEY UPDATE lists.
bool isKey(const FormDecl& form, const char* column) {
    for (const char* k : form.keyColumns)
        if (std::strcmp(k, column) == 0)
            return true;
    return false;
}

// The auto row number has no declaration; it is a whole number.
const ColumnDecl kRowIdColumn{.name = "id", .type = ColumnType::Integer};

// A key column the form does not declare is rendered as the whole-number row id, so a key of id
// with value "7" gives `id`=7.
const ColumnDecl& keyColumn(const FormDecl& form, const char* key) {
    const ColumnDecl* c = form.findColumn(key);
    return c ? *c : kRowIdColumn;
}

} // namespace

QString SqlValue(const ColumnDecl& column, const QString& value) {
    switch (column.type) {
    case ColumnType::Text:
        return QuoteSql(value);
    // A blank date, or one not in yyyy-MM-dd form such as "02/01/2024", is written as NULL.
    case ColumnType::Date: {
        const QDate d = QDate::fromString(value.trimmed(), Qt::ISODate);
        return d.isValid() ? SqlDate(d) : QStringLiteral("NULL");
    }
    // An unreadable or blank amount is written as 0 rather than NULL.
    case ColumnType::Number: {
        const auto d = Decimal::parse(value.trimmed());
        return d ? d->toString() : QStringLiteral("0");
    }
    // Surrounding blanks are trimmed, so " 12 " gives 12, while "4.5" or "" fails the conversion
    // and writes 0.
    case ColumnType::Integer:
    case ColumnType::SmallInt: {
        bool ok = false;
        const qlonglong n = value.trimmed().toLongLong(&ok);
        return QString::number(ok ? n : 0);
    }
    }
    // Reached only for a type value the switch does not list.
    return QStringLiteral("NULL");
}

QString QualifiedTable(const FormDecl& form, const QString& database) {
    return db::QuoteIdentifier(database) + QLatin1Char('.') + q(form.table);
}

QString WhereAnd(const QString& filter, const QString& condition) {
    const QString f = filter.trimmed();
    if (f.isEmpty())
        return QStringLiteral("WHERE ") + condition;
    // Drops the first six characters of the trimmed filter, so the filter must start with "WHERE
    // "; "WHERE a=1" with "b=2" gives "WHERE (a=1) AND b=2", and the parentheses keep an OR in the
    // filter from binding to the new condition.
    return QStringLiteral("WHERE (") + f.mid(6) + QStringLiteral(") AND ") + condition;
}

// A key column missing from the row gets an empty value, which KeyCondition then renders by type,
// e.g. NULL for a date key.
RecordValues RowKey(const FormDecl& form, const RecordValues& row) {
    RecordValues key;
    for (const char* k : form.keyColumns)
        key.insert(QString::fromUtf8(k), row.value(QString::fromUtf8(k)));
    return key;
}

QString KeyCondition(const FormDecl& form, const RecordValues& key) {
    QStringList parts;
    for (const char* k : form.keyColumns) {
        const ColumnDecl& c = keyColumn(form, k);
        const QString value = SqlValue(c, key.value(name(k)));
        // A NULL value is matched with IS NULL because =NULL matches no row, so a blank date key
        // gives `col` IS NULL.
        parts << q(k) + (value == QLatin1String("NULL") ? QStringLiteral(" IS NULL") : QLatin1Char('=') + value);
    }
    return parts.join(QStringLiteral(" AND "));
}

QString InsertStatement(const FormDecl& form, const QString& database, const RecordValues& values) {
    QStringList columns, inserted, updates;
    for (const ColumnDecl& c : form.columns) {
        // flag_detail is never taken from the values; it is always written as the fixed literal
        // below.
        const bool flag = std::strcmp(c.name, kFlagDetail.name) == 0;
        const QString value = flag ? QuoteSql(QStringLiteral("D01")) : SqlValue(c, values.value(name(c.name)));
        columns << q(c.name);
        inserted << value;
        // Key columns and flag_detail stay out of the update list, so a duplicate key updates the
        // existing row's other columns without rewriting its key.
        if (!flag && !isKey(form, c.name))
            updates << q(c.name) + QLatin1Char('=') + value;
    }
    QString sql = QStringLiteral("INSERT INTO ") + QualifiedTable(form, database) + QStringLiteral(" (") +
                  columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + inserted.join(QStringLiteral(", ")) +
                  QLatin1Char(')');
    // When only key columns and flag_detail are declared, the plain INSERT is returned.
    if (!updates.isEmpty())
        sql += QStringLiteral(" ON DUPLICATE KEY UPDATE ") + updates.join(QStringLiteral(", "));
    return sql;
}

QString CopyStatement(const FormDecl& form, const QString& database, const char* table,
                      std::span<const RenamedColumn> renamed, const RecordValues& values) {
    QStringList columns, inserted, updates;
    for (const ColumnDecl& c : form.columns) {
        if (std::strcmp(c.name, kFlagDetail.name) == 0)
            continue;
        const char* as = c.name;
        // The last matching rename wins; a column with no rename keeps its own name, and its value
        // is still looked up under the form's name.
        for (const RenamedColumn& r : renamed)
            if (std::strcmp(r.column, c.name) == 0)
                as = r.as;
        const QString value = SqlValue(c, values.value(name(c.name)));
        columns << q(as);
        inserted << value;
        if (!isKey(form, c.name))
            updates << q(as) + QLatin1Char('=') + value;
    }
    // The target table is quoted with db::QuoteIdentifier, and the update tail is always appended.
    return QStringLiteral("INSERT INTO ") + db::QuoteIdentifier(database) + QLatin1Char('.') +
           db::QuoteIdentifier(QString::fromUtf8(table)) + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + inserted.join(QStringLiteral(", ")) +
           QStringLiteral(") ON DUPLICATE KEY UPDATE ") + updates.join(QStringLiteral(", "));
}

QString UpdateStatement(const FormDecl& form, const QString& database, const RecordValues& values,
                        const RecordValues& originalKey) {
    QStringList sets;
    for (const ColumnDecl& c : form.columns) {
        // Key columns are set too, so an edit can change the key while the WHERE still finds the
        // row by originalKey.
        if (std::strcmp(c.name, kFlagDetail.name) == 0)
            sets << QStringLiteral("`flag_detail`='D01'");
        else
            sets << q(c.name) + QLatin1Char('=') + SqlValue(c, values.value(name(c.name)));
    }
    return QStringLiteral("UPDATE ") + QualifiedTable(form, database) + QStringLiteral(" SET ") +
           sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + KeyCondition(form, originalKey);
}

// Removes every row matching the whole key; with a one-column key such as no_rekening, that is the
// row of that account.
QString DeleteStatement(const FormDecl& form, const QString& database, const RecordValues& key) {
    return QStringLiteral("DELETE FROM ") + QualifiedTable(form, database) + QStringLiteral(" WHERE ") +
           KeyCondition(form, key);
}

} // namespace mirel::forms
