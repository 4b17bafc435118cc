/*
 * Formats an amount with the decimal places after the format's "." and, when it has a ",",
 * thousands groups.
 */
#include "core/forms/DisplayFormat.h"

namespace mirel::forms {

QString FormatAmount(const Decimal& value, QStringView format) {
    if (format.isEmpty())
        return value.toString();
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const int places = point < 0 ? 0 : int(format.size() - point - 1);
    QString text = value.toString(places);
    if (!format.contains(QLatin1Char(',')))
        return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype start = negative ? 1 : 0;
    qsizetype end = text.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = text.size();
    // Inserts run right to left so earlier positions stay valid: "-1234567.89" has start 1 and end
    // 8, giving inserts at 5 then 2 and "-1,234,567.89".
    for (qsizetype i = end - 3; i > start; i -= 3)
        text.insert(i, QLatin1Char(','));
    return text;
}

} // namespace mirel::forms
