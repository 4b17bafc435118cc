/*
 * Fixes the program's formats: a US English locale for the whole process, fixed date and time
 * patterns, and amount grouping done by hand on the decimal's own text, so no locale takes part in
 * it.
 */
#include "core/common/ProcessFormats.h"

namespace mirel {

QLocale ProgramLocale() {
    QLocale l(QLocale::English, QLocale::UnitedStates);
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l;
}

void ApplyProgramFormats() { QLocale::setDefault(ProgramLocale()); }

QString FormatShortDate(const QDate& date) { return date.toString(QString::fromLatin1(ShortDateFormat)); }

QString FormatShortTime(const QTime& time) { return time.toString(QString::fromLatin1(ShortTimeFormat)); }

QString FormatAmount(const Decimal& amount, int places) {
    QString text = amount.toString(places);
    // The sign is taken off first so it never counts as a digit; otherwise "-123" would become
    // "-,123".
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point);
    // A comma goes in every three digits, counted from the right: for "1234567" it goes in at 4,
    // then at 1, giving "1,234,567".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction;
}

} // namespace mirel
