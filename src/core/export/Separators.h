#pragma once
// The regulator's format has no escape: a "|" ends a field and a line break
// ends a record. Stored values holding one are written with "?" in its place
// (and reported); a letter number typed for the header is refused instead.
#include <QString>

namespace mirel::exports {

constexpr bool IsSeparator(char16_t c) { return c == u'|' || c == u'\r' || c == u'\n'; }

// Replaces every "|", CR and LF of `text` from `from` on by "?"; returns how many.
int ReplaceSeparators(QString& text, qsizetype from = 0);

bool HoldsSeparator(QStringView text);

// A regular expression a field's whole text must match to hold no separator,
// for input fields that refuse them as they are typed.
QString SeparatorFreePattern();

// The header table's `nomor_surat`.
constexpr int kLetterNumberWidth = 100;

// Why a letter number cannot go into the header, or empty when it can: a
// separator or control character, or longer than the header table keeps.
QString LetterNumberProblem(const QString& letter);

} // namespace mirel::exports
