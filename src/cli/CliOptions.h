#pragma once
// Reading the options every command shares the one way.
#include "core/common/Offices.h"
#include "core/report/ReportChoice.h"

#include <QCommandLineParser>

namespace mirel::cli {

// The options before the command: settings file, connection and answers.
void AddGlobalOptions(QCommandLineParser& p);

// Options several commands take. Each has one spelling and value name, so the
// one parser of the whole line reads it the same for every command; the
// description says what it means to the command declaring it.
QCommandLineOption PeriodOption(const QString& description);
QCommandLineOption OfficeOption(const QString& description);
QCommandLineOption UserOption();
QCommandLineOption KindOption();
QCommandLineOption CorrectionOption();
QCommandLineOption ArchiveOption();
// --period of the commands that work on the stored report month.
QCommandLineOption MonthOption();

// The whole number `option` holds, within [low, high]; otherwise a bad
// command line with `usage` as its text.
int WholeNumberOption(const QCommandLineParser& p, const QString& option, int low, int high, const QString& usage);

// The office --office names among `offices`, by its regulator's or its
// office code; null when none is.
const Office* OfficeNamed(const QList<Office>& offices, const QString& code);

// --kind (0-3, default routine) and --correction N (ticks the correction box):
// the report kind and correction of the month's files and archive code.
ReportChoice ReportChoiceOptions(const QCommandLineParser& p);

} // namespace mirel::cli
