#include "core/export/FieldFormat.h"

#include "core/base/StoredDate.h"
#include "core/export/DecimalText.h"
#include "core/forms/DisplayFormat.h"
#include "core/forms/FormCatalog.h"

#include <QVarLengthArray>

namespace mirel::exports {

namespace {

constexpr int kSignificantDigits = 15;

// Zero-padded digits; QDate::toString goes through the locale's formatter,
// far too slow for every date of a large export.
char* putDigits(char* to, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        to[i] = char('0' + value % 10);
        value /= 10;
    }
    return to + width;
}

void appendDate(LineBuffer& out, const DayOfYear& d) {
    char* at = putDigits(out.room(8), d.year, 4);
    at = putDigits(at, d.month, 2);
    out.advance(putDigits(at, d.day, 2));
}

void appendShortDate(LineBuffer& out, const DayOfYear& d) {
    char* at = putDigits(out.room(10), d.month, 2);
    *at++ = '/';
    at = putDigits(at, d.day, 2);
    *at++ = '/';
    out.advance(putDigits(at, d.year, 4));
}

constexpr DayOfYear kDayZero{1899, 12, 30};

// The stored day unless it is an empty date (IsEmptyDate).
std::optional<DayOfYear> writtenDay(QByteArrayView stored) {
    const std::optional<DayOfYear> day = ReadStoredDate(stored);
    return day == kDayZero ? std::nullopt : day;
}

DayOfYear dayOf(const QDate& date) {
    DayOfYear d;
    date.getDate(&d.year, &d.month, &d.day);
    return d;
}

} // namespace

FormRendering RenderingOfForm(QStringView formCode) {
    const forms::FormDecl* form = forms::FindForm(formCode);
    return form && form->rendering != FormRendering::Unset ? form->rendering : FormRendering::General;
}

// Day zero of the old date system is the empty date both ways: a blank date
// read back from a file is stored as it, and it writes as the empty date again.
bool IsEmptyDate(const QDate& date) {
    return !date.isValid() || date == QDate(kDayZero.year, kDayZero.month, kDayZero.day);
}

QString DateField(const QDate& date, QStringView emptyDate) {
    if (IsEmptyDate(date))
        return emptyDate.toString();
    LineBuffer out;
    appendDate(out, dayOf(date));
    return QString::fromLatin1(out.view());
}

void AppendDateField(LineBuffer& out, QByteArrayView stored, QByteArrayView emptyDate) {
    if (const std::optional<DayOfYear> day = writtenDay(stored))
        appendDate(out, *day);
    else
        out.append(emptyDate);
}

QString ShortDateField(const QDate& date) {
    if (IsEmptyDate(date))
        return {};
    LineBuffer out;
    appendShortDate(out, dayOf(date));
    return QString::fromLatin1(out.view());
}

void AppendShortDateField(LineBuffer& out, QByteArrayView stored) {
    if (const std::optional<DayOfYear> day = writtenDay(stored))
        appendShortDate(out, *day);
}

QString PatternField(const Decimal& value, QStringView pattern) { return forms::FormatAmount(value, pattern); }

QString PlainNumberField(const Decimal& value) {
    const QString exact = value.toString();
    qsizetype integerDigits = exact.indexOf(QLatin1Char('.'));
    if (integerDigits < 0)
        integerDigits = exact.size();
    if (value.isNegative())
        --integerDigits;
    if (exact.startsWith(QLatin1String("0")) || exact.startsWith(QLatin1String("-0")))
        integerDigits = 0; // leading zeros are not significant
    if (integerDigits >= kSignificantDigits)
        return value.rounded(0).toString();
    return value.rounded(int(kSignificantDigits - integerDigits)).toString();
}

std::optional<QString> RoundedIntegerText(QStringView text) {
    LineBuffer out;
    if (!AppendPatternDigits(out, text.toLatin1(), PatternOf(u"#0")))
        return std::nullopt;
    return QString::fromLatin1(out.view());
}

Decimal NumberOfText(QStringView text) {
    if (const auto d = Decimal::parse(text))
        return *d;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return Decimal();
    return Decimal::parse(QString::number(v, 'f', Decimal::Scale)).value_or(Decimal());
}

Decimal NumberOfStored(QByteArrayView stored) {
    // A number's text is ASCII: widened in place, it needs no text of its own.
    QVarLengthArray<char16_t, 64> wide;
    for (char c : stored) {
        if (quint8(c) >= 0x80)
            return NumberOfText(QString::fromUtf8(stored));
        wide.append(char16_t(c));
    }
    return NumberOfText(QStringView(wide.constData(), wide.size()));
}

} // namespace mirel::exports
