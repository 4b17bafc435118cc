/*
 * Renders single values for the regulator files: dates as eight or ten characters, amounts through
 * a display pattern or as a shortest decimal, and stored texts read back as numbers.
 */
#include "core/export/FieldFormat.h"

#include "core/forms/DisplayFormat.h"
#include "core/forms/FormCatalog.h"

#include <array>

namespace mirel::exports {

namespace {

constexpr int kSignificantDigits = 15;

} // namespace

FormRendering RenderingOfForm(QStringView formCode) {
    const forms::FormDecl* form = forms::FindForm(formCode);
    // A form missing from the catalogue, or one whose rendering is Unset, falls back to General.
    return form && form->rendering != FormRendering::Unset ? form->rendering : FormRendering::General;
}

namespace {

// Zero-padded digits; QDate::toString goes through the locale's formatter,
// far too slow for every date of a large export.
void appendDigits(QString& out, int value, int width) {
    // Fills the digits right to left, so a value wider than `width` keeps only its low digits:
    // appendDigits(out, 12345, 4) appends "2345". `width` may be at most 8.
    char digits[8];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = char('0' + value % 10);
        value /= 10;
    }
    out.append(QLatin1StringView(digits, width));
}

} // namespace

// Day zero of the old date system is the empty date both ways: a blank date
// read back from a file is stored as it, and it writes as the empty date again.
bool IsEmptyDate(const QDate& date) { return !date.isValid() || date == QDate(1899, 12, 30); }

QString DateField(const QDate& date, QStringView emptyDate) {
    if (IsEmptyDate(date))
        return emptyDate.toString();
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    QString out;
    out.reserve(8);
    appendDigits(out, y, 4);
    appendDigits(out, m, 2);
    appendDigits(out, d, 2);
    return out;
}

QString ShortDateField(const QDate& date) {
    // Unlike DateField, an empty date writes nothing here; 2024-03-31 becomes "03/31/2024".
    if (IsEmptyDate(date))
        return {};
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    QString out;
    out.reserve(10);
    appendDigits(out, m, 2);
    out += QLatin1Char('/');
    appendDigits(out, d, 2);
    out += QLatin1Char('/');
    appendDigits(out, y, 4);
    return out;
}

QString PatternField(const Decimal& value, QStringView pattern) { return forms::FormatAmount(value, pattern); }

QString PlainNumberField(const Decimal& value) {
    const QString exact = value.toString();
    // Counts the integer digits of the exact text, and the rest of the 15 significant digits go to
    // decimals. For example, "1234567.5" has 7, so it keeps up to 8 places.
    qsizetype integerDigits = exact.indexOf(QLatin1Char('.'));
    if (integerDigits < 0)
        integerDigits = exact.size();
    if (value.isNegative())
        --integerDigits;
    // A value below 1 in magnitude counts no integer digits, so it keeps 15 decimals.
    if (exact.startsWith(QLatin1String("0")) || exact.startsWith(QLatin1String("-0")))
        integerDigits = 0; // leading zeros are not significant
    if (integerDigits >= kSignificantDigits)
        return value.rounded(0).toString();
    return value.rounded(int(kSignificantDigits - integerDigits)).toString();
}

std::optional<QString> RoundedIntegerText(QStringView text) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView digits = negative ? text.mid(1) : text;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? digits : digits.left(point);
    if (whole.isEmpty())
        return std::nullopt;
    for (QChar c : digits)
        if (!c.isDigit() && c != QLatin1Char('.'))
            return std::nullopt;
    // Only the first decimal digit decides the rounding, half away from zero: "-12.500000" becomes
    // "13", which then takes back its sign.
    const bool up = point >= 0 && point + 1 < digits.size() && digits[point + 1] >= QLatin1Char('5');
    QString out = whole.toString();
    if (up) {
        qsizetype i = out.size() - 1;
        while (i >= 0 && out[i] == QLatin1Char('9'))
            out[i--] = QLatin1Char('0');
        if (i < 0)
            out.prepend(QLatin1Char('1'));
        else
            out[i] = QChar(out[i].unicode() + 1);
    }
    // Leading zeros are removed but a lone "0" is kept. A negative that rounds to zero ("-0.4") is
    // written "0" with no sign.
    qsizetype lead = 0;
    while (lead + 1 < out.size() && out[lead] == QLatin1Char('0'))
        ++lead;
    out.remove(0, lead);
    if (negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

Decimal NumberOfText(QStringView text) {
    // The exact decimal parse is tried first. Only when it fails is the text read as a double and
    // parsed again at Decimal::Scale places; text that is neither becomes zero.
    if (const auto d = Decimal::parse(text))
        return *d;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return Decimal();
    return Decimal::parse(QString::number(v, 'f', Decimal::Scale)).value_or(Decimal());
}

} // namespace mirel::exports
