#pragma once
// The program's fixed number and date formats. They never follow the machine's
// regional settings, so every workstation shows and reads the same texts.
#include "core/base/Decimal.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace mirel {

inline constexpr auto ShortDateFormat = "MM/dd/yyyy";  // date separator "/"
inline constexpr auto ShortTimeFormat = "HH:mm";       // time separator ":"
inline constexpr auto PickerDateFormat = "dd/MM/yyyy"; // date pickers

// Decimal separator ".", thousands separator ",".
QLocale ProgramLocale();
// Makes ProgramLocale the default locale of the process.
void ApplyProgramFormats();

QString FormatShortDate(const QDate& date);
QString FormatShortTime(const QTime& time);
// Thousands grouped with ",", `places` decimals after ".": "-1,234,567.50".
QString FormatAmount(const Decimal& amount, int places);

} // namespace mirel
