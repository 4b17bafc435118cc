/*
 * Implements text helpers that count positions from 1 and clamp out-of-range positions and counts
 * instead of failing. Tokens are split on a whole separator string, and only a field that is
 * followed by a separator is trimmed.
 */
#include "core/base/Text.h"

namespace mirel {

bool IsBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

int PosText(const QString& part, const QString& text) {
    if (part.isEmpty())
        return 0;
    // indexOf's -1 becomes 0 and a match at index 0 becomes 1.
    return text.indexOf(part) + 1;
}

QString LeftText(const QString& text, int n) {
    if (n <= 0)
        return QString();
    return text.left(n);
}

QString MidText(const QString& text, int from, int n) {
    // MidText("ABCDE", 0, 0) counts as position 1 and length 1 and gives "A".
    if (n <= 0)
        n = 1;
    if (from < 1)
        from = 1;
    // Past the end gives empty: position 6 of "ABCDE".
    if (from > text.size())
        return QString();
    return text.mid(from - 1, n);
}

QString RightFrom(const QString& text, int from) {
    if (from < 1)
        from = 1;
    if (from > text.size())
        return QString();
    return text.mid(from - 1);
}

QString RepeatChar(QChar c, int n) {
    if (n <= 0)
        return QString();
    return QString(n, c);
}

QString ZeroPad(qint64 number, int width) {
    QString digits = QString::number(number);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    // The sign takes one place of the width: ZeroPad(-5, 4) gives pad 2 and "-005".
    const int pad = width - int(digits.size()) - (negative ? 1 : 0);
    if (pad > 0)
        digits.prepend(QString(pad, QLatin1Char('0')));
    if (negative)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

bool IsDigitsOnly(const QString& text) {
    for (const QChar c : text) {
        // Compares UTF-16 units, so only ASCII 0-9 pass.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString ReplaceChar(const QString& text, QChar oldChar, const QString& replacement) {
    QString result = text;
    result.replace(oldChar, replacement);
    return result;
}

QString StripSeparators(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (!IsStrippedSeparator(c.unicode()))
            result.append(c);
    return result;
}

int CountTokens(const QString& text, const QString& separator) {
    if (separator.isEmpty())
        return 1;
    // "a;b;" with ";" counts 3 tokens, the last one empty.
    return int(text.count(separator)) + 1;
}

QString GetToken(const QString& text, int n, const QString& separator) {
    if (separator.isEmpty())
        return text;
    qsizetype start = 0;
    // GetToken("a ; b ; c", 2, ";") returns "b"; n = 3 finds no separator after " c" and returns
    // it untrimmed. An n below 1 never equals field, so it also ends at the last field.
    for (int field = 1;; ++field) {
        const qsizetype end = text.indexOf(separator, start);
        if (end < 0)
            return text.mid(start); // the last field, as it stands
        if (field == n)
            return text.mid(start, end - start).trimmed();
        start = end + separator.size();
    }
}

} // namespace mirel
