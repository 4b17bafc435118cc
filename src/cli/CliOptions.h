#pragma once
// Reading the options every command shares the one way.
#include "core/report/ReportChoice.h"

#include <QCommandLineParser>

namespace mirel::cli {

// The whole number `option` holds, within [low, high]; otherwise a bad
// command line with `usage` as its text.
int WholeNumberOption(const QCommandLineParser& p, const QString& option, int low, int high, const QString& usage);

// --kind (0-3, default routine) and --correction N (ticks the correction box):
// the report kind and correction of the month's files and archive code.
ReportChoice ReportChoiceOptions(const QCommandLineParser& p);

} // namespace mirel::cli
