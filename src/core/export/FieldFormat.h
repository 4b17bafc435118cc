#pragma once
// How a single value is written into a regulator file: the date, number and
// text renderings every form uses, and which of them a form applies to a
// column that no per-form exception names.
#include "core/base/Decimal.h"
#include "core/forms/FileRules.h"

#include <QDate>
#include <QString>
#include <optional>
#include <QStringView>

namespace mirel::exports {

using FormRendering = forms::FileRendering;

// The form's declared rendering; the general rule for a form the catalogue
// does not know.
FormRendering RenderingOfForm(QStringView formCode);

// NULL or day zero of the old date system (1899-12-30), which is what a blank
// date of a file is read back as.
bool IsEmptyDate(const QDate& date);

// "yyyyMMdd"; an empty date is written as `emptyDate` ("18991230", day zero
// of the old date system).
QString DateField(const QDate& date, QStringView emptyDate = u"18991230");

// The template's short date "MM/dd/yyyy"; an empty date is an empty field.
QString ShortDateField(const QDate& date);

// "#0", "#0.00", "#,#0" or "#,#0.00", halves away from zero; no "-" on a value
// that rounds to zero.
QString PatternField(const Decimal& value, QStringView pattern);

// The shortest decimal form, at most 15 significant digits: 1234567.5, 250000.
QString PlainNumberField(const Decimal& value);

// "#0" of a number as the server sends it ("-12.500000"), rounded half away
// from zero on its digits; nullopt when the text is not a plain decimal.
// Same result as PatternField(NumberOfText(text), u"#0"), without the
// conversions, for the many amounts of a large export.
std::optional<QString> RoundedIntegerText(QStringView text);

// A number read from the stored text: exact for decimals, through double for a
// floating-point text with an exponent; not a number at all reads as 0.
Decimal NumberOfText(QStringView text);

} // namespace mirel::exports
