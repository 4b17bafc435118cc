#pragma once
// `mirel-cli export-all --out DIR`: the month's regulator files through the
// same run as the main window's Export All, so the files are the same bytes.
#include "core/export/ExportAll.h"

#include <QCommandLineParser>
#include <QList>

namespace mirel::cli {

struct CliContext;

QList<QCommandLineOption> ExportOptions();

// The month's files of export-all and import-all: the folder of
// --`folderOption` (a bad one is a usage error), the month of --period, the
// bank's codes; connects.
exports::ExportAllRequest MonthFilesRequest(CliContext& ctx, const QCommandLineParser& p, const QString& folderOption,
                                            ReportChoice choice);
// One line per file written ("PATH: N unit"), and the run's exit code.
int MonthFilesExit(const exports::ExportAllResult& r, const char* unit);
int RunExportAllCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
