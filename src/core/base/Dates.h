#pragma once
#include <QDate>
#include <QString>

// Indonesian date names as the reports print them.
namespace mirel {

// "Januari", "Pebruari", ... "Desember"; empty outside 1..12.
QString MonthNameID(int month);

// "Minggu", "Senin", ... "Sabtu"; empty for an invalid date.
QString DayNameID(const QDate& date);

// Two-digit day, month name, four-digit year: "01 Pebruari 2024". Empty for an
// invalid date.
QString LongDateID(const QDate& date);

} // namespace mirel
