#pragma once
// `mirel-cli import FORM`: a form's import from the core-banking database
// without the window, through the same engine. Each form that can be imported
// this way has one entry in the registry of ImportCommand.cpp.
#include <QCommandLineParser>
#include <QList>
#include <QString>

namespace mirel::cli {

struct CliContext;

// The forms the registry holds, for the command's help ("0100, 0101, 0200").
QString ImportableForms();
QList<QCommandLineOption> ImportOptions();
int RunImport(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
