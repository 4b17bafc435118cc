/*
 * Gives Indonesian month names, day names and long dates. Each function returns an empty string
 * for a month outside 1..12 or an invalid date.
 */
#include "core/base/Dates.h"

#include "core/base/Text.h"

namespace mirel {

QString MonthNameID(int month) {
    // "Pebruari" is the spelling the regulator's forms use.
    static const char* const names[] = {"Januari",   "Pebruari", "Maret",    "April",
                                        "Mei",       "Juni",     "Juli",     "Agustus",
                                        "September", "Oktober",  "November", "Desember"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(names[month - 1]);
}

QString DayNameID(const QDate& date) {
    if (!date.isValid())
        return QString();
    // `dayOfWeek() % 7` turns Sunday's 7 into 0 and leaves Monday's 1 as 1, so index 1 gives
    // "Senin".
    static const char* const names[] = {"Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jum'at", "Sabtu"};
    // QDate counts Monday as 1 and Sunday as 7.
    return QString::fromLatin1(names[date.dayOfWeek() % 7]);
}

QString LongDateID(const QDate& date) {
    if (!date.isValid())
        return QString();
    // The day goes through ZeroPad with width 2 and the year with width 4; the month appears as
    // its name.
    return ZeroPad(date.day(), 2) + QLatin1Char(' ') + MonthNameID(date.month()) + QLatin1Char(' ') +
           ZeroPad(date.year(), 4);
}

} // namespace mirel
