#pragma once
// The month's archive from the command line: save-point, update-status,
// restore-point, restore-data and the archive list, through the same engine
// as the main window's buttons.
#include <QCommandLineParser>

namespace mirel::cli {

struct CliContext;

int RunSavePointCommand(CliContext& ctx, const QCommandLineParser& p);
int RunUpdateStatusCommand(CliContext& ctx, const QCommandLineParser& p);
int RunRestorePointCommand(CliContext& ctx, const QCommandLineParser& p);
int RunRestoreDataCommand(CliContext& ctx, const QCommandLineParser& p);
int RunArchivesCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
