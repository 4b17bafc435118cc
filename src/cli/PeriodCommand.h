#pragma once
// The stored report period from the command line: period, set-period and
// change-month (Ganti Bulan).
#include <QCommandLineParser>

namespace mirel::cli {

struct CliContext;

int RunPeriodCommand(CliContext& ctx, const QCommandLineParser& p);
int RunSetPeriodCommand(CliContext& ctx, const QCommandLineParser& p);
int RunChangeMonthCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
