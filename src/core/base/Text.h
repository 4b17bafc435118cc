#pragma once
#include <QChar>
#include <QString>

// Small text routines every window uses. Positions are 1-based, as the report
// layouts and the regulator's field tables count them.
namespace mirel {

// True when the text is empty after trimming.
bool IsBlank(const QString& text);

// 1-based position of the first occurrence of part in text; 0 when absent or when
// part is empty.
int PosText(const QString& part, const QString& text);

// The first n characters; the whole text when it is not longer, empty for n <= 0.
QString LeftText(const QString& text, int n);

// n characters from position from (1-based), at most to the end. n <= 0 counts as 1;
// from < 1 counts as 1.
QString MidText(const QString& text, int from, int n);

// From position from (1-based) to the end.
QString RightFrom(const QString& text, int from);

// n copies of c (empty for n <= 0).
QString RepeatChar(QChar c, int n);

// Decimal digits left-padded with "0" to width; never cut. A minus sign goes in
// front of the zeros and counts towards the width.
QString ZeroPad(qint64 number, int width);

// Every character is 0-9; an empty text counts as true.
bool IsDigitsOnly(const QString& text);

// Every occurrence of oldChar replaced by replacement (which may be empty).
QString ReplaceChar(const QString& text, QChar oldChar, const QString& replacement);

// Removes every blank, ".", ",", "-", "/", CR and LF (account and ID numbers as
// typed or printed).
QString StripSeparators(const QString& text);
constexpr bool IsStrippedSeparator(char16_t c) {
    return c == u' ' || c == u'.' || c == u',' || c == u'-' || c == u'/' || c == u'\r' || c == u'\n';
}

// Number of separators + 1 (so an empty text has one token).
int CountTokens(const QString& text, const QString& separator);

// The n-th field (1-based), trimmed. The last field, any n beyond it and any n < 1
// give the last field untrimmed; a text without separator gives the whole text.
QString GetToken(const QString& text, int n, const QString& separator);

} // namespace mirel
