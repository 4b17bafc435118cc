/*
 * Builds the SQL text and the typed-value total of one signed column sum from the same term list,
 * so both follow the same order and signs.
 */
#include "core/forms/SignedSum.h"

#include "core/data/Db.h"

namespace mirel::forms {

QString SignedSumSql(std::span<const SignedColumn> terms) {
    QString sql;
    for (const SignedColumn& t : terms) {
        // A leading plus is left out and a leading minus kept: {a},{b subtract} gives "`a` - `b`".
        if (!sql.isEmpty() || t.subtract)
            sql += t.subtract ? QStringLiteral(" - ") : QStringLiteral(" + ");
        sql += db::QuoteIdentifier(QString::fromUtf8(t.column));
    }
    return sql;
}

Decimal SignedSum(std::span<const SignedColumn> terms, const RecordValues& values) {
    Decimal sum;
    for (const SignedColumn& t : terms) {
        QString text = values.value(QString::fromUtf8(t.column));
        // Thousand separators are removed first, so "1,250.50" reads as 1250.50.
        text.remove(QLatin1Char(','));
        const Decimal amount = Decimal::parse(text).value_or(Decimal());
        sum += t.subtract ? -amount : amount;
    }
    return sum;
}

bool HasTerm(std::span<const SignedColumn> terms, const QString& column) {
    for (const SignedColumn& t : terms)
        if (column == QLatin1String(t.column))
            return true;
    return false;
}

} // namespace mirel::forms
