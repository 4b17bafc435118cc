#pragma once
// `mirel-cli export-excel`: the month's workbooks (--out DIR, as Export All
// Excel) or one list window's workbook (--form NNNN --file F [--office CODE],
// as its Export button).
#include <QCommandLineParser>
#include <QList>

namespace mirel::cli {

struct CliContext;

QList<QCommandLineOption> ExportExcelOptions();
int RunExportExcelCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
