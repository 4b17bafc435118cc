#pragma once
// What a field of the pipe-delimited regulator file can carry, and text
// lengths as the server counts them.
#include <QStringView>

namespace mirel {

// A character no field of the regulator's file can carry: the field separator
// "|", a line break, NUL or another control character but tab.
constexpr bool BreaksFileField(char16_t c) {
    return c == u'|' || (c < 0x20 && c != u'\t') || c == 0x7f;
}
// The first such character of `text`, or -1.
qsizetype FileFieldBreakAt(QStringView text);

// Characters as the server counts them: a pair of UTF-16 surrogates is one.
qsizetype CharacterCount(QStringView text);

} // namespace mirel
