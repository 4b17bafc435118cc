#include "export/FieldFormat.h"

#include "forms/DisplayFormat.h"

#include <array>

namespace mirel::exports {

namespace {

struct FormRenderingEntry {
    const char* code;
    FormRendering rendering;
};

// Forms outside the general rule; every other form uses it.
constexpr std::array kFormRenderings{
    FormRenderingEntry{"0000", FormRendering::DatesAndText}, FormRenderingEntry{"0001", FormRendering::TextOnly},
    FormRenderingEntry{"0002", FormRendering::DatesAndText}, FormRenderingEntry{"0004", FormRendering::DatesAndText},
    FormRenderingEntry{"0007", FormRendering::DatesAndText}, FormRenderingEntry{"0008", FormRendering::TextOnly},
    FormRenderingEntry{"0009", FormRendering::DatesAndText}, FormRenderingEntry{"0010", FormRendering::DatesAndText},
    FormRenderingEntry{"0011", FormRendering::DatesAndText}, FormRenderingEntry{"0012", FormRendering::DatesAndText},
    FormRenderingEntry{"0014", FormRendering::TextOnly},     FormRenderingEntry{"0015", FormRendering::TextOnly},
    FormRenderingEntry{"0100", FormRendering::DatesAndText}, FormRenderingEntry{"0101", FormRendering::DatesAndText},
    FormRenderingEntry{"0200", FormRendering::DatesAndText}, FormRenderingEntry{"0500", FormRendering::DatesAndText},
    FormRenderingEntry{"0900", FormRendering::DatesAndText}, FormRenderingEntry{"1300", FormRendering::DatesAndText},
};

constexpr int kSignificantDigits = 15;

} // namespace

FormRendering RenderingOfForm(QStringView formCode) {
    for (const FormRenderingEntry& e : kFormRenderings)
        if (formCode == QLatin1String(e.code))
            return e.rendering;
    return FormRendering::General;
}

QString DateField(const QDate& date, QStringView emptyDate) {
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : emptyDate.toString();
}

QString ShortDateField(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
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

Decimal NumberOfText(QStringView text) {
    if (const auto d = Decimal::parse(text))
        return *d;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return Decimal();
    return Decimal::parse(QString::number(v, 'f', Decimal::Scale)).value_or(Decimal());
}

} // namespace mirel::exports
