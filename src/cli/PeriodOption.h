#pragma once
// --period for every command that works on a month: any day stands for its
// month's last day; without it the stored report period.
#include <QCommandLineParser>
#include "core/report/ReportMonth.h"

namespace mirel {
class DataModule;
}

namespace mirel::cli {

// Refuses a --period that is not a date, before anything connects.
void CheckPeriodOption(const QCommandLineParser& p);

// The month of --period itself; a usage error when it is not a date.
ReportMonth GivenMonth(const QCommandLineParser& p);

// The month of --period, else the stored one. A stored period that is missing or older than the
// report set is not guessed: the run ends naming --period.
ReportMonth ReportingMonth(const QCommandLineParser& p, DataModule& dm);

} // namespace mirel::cli
