#pragma once
// Amounts written on the digits of the server's decimal text ("-1234.500000"),
// rounded half away from zero, without reading them into a number: the same
// text as PatternField and PlainNumberField give for the exact value, for the
// many amounts of a large export.
#include "core/export/LineBuffer.h"

#include <QByteArrayView>
#include <QStringView>

namespace mirel::exports {

// "#0", "#0.00", "#,#0" or "#,#0.00": the decimals after ".", grouping when
// it holds ",".
struct NumberPattern {
    int places = -1; // -1: not a pattern the digits follow (an empty one shows the exact value)
    bool grouped = false;
};

NumberPattern PatternOf(QStringView pattern);

// Both append nothing and return false unless `stored` is a plain decimal
// ("-" , digits, "." and at most six decimals): blank, NULL or a floating-point
// text with an exponent are for the caller to read as a number.
bool AppendPatternDigits(LineBuffer& out, QByteArrayView stored, NumberPattern pattern, bool withSign = true);
// The shortest form of at most 15 significant digits: 1234567.5, 250000.
bool AppendPlainDigits(LineBuffer& out, QByteArrayView stored);

} // namespace mirel::exports
