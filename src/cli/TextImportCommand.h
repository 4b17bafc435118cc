#pragma once
// `mirel-cli import-txt FORM FILE` and `mirel-cli import-all --from DIR`: the
// regulator files read back through the same runs as the list windows'
// Import TXT and the main window's Import All.
#include <QCommandLineParser>
#include <QList>

namespace mirel::cli {

struct CliContext;

QList<QCommandLineOption> ImportAllOptions();
int RunImportTextCommand(CliContext& ctx, const QCommandLineParser& p);
int RunImportAllCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
