#pragma once
// `mirel-cli export-all --out DIR`: the month's regulator files through the
// same run as the main window's Export All, so the files are the same bytes.
#include <QCommandLineParser>
#include <QList>

namespace mirel::cli {

struct CliContext;

QList<QCommandLineOption> ExportOptions();
int RunExportAllCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
