#pragma once
// `mirel-cli load-excel FORM FILE`: a form's Excel sheet loaded through the
// same run as the list window's "Buka File Excel".
#include <QCommandLineParser>
#include <QString>

namespace mirel::cli {

struct CliContext;

// The forms that have an Excel load, for the help text: "0007, 0602".
QString ExcelLoadForms();
int RunExcelLoadCommand(CliContext& ctx, const QCommandLineParser& p);

} // namespace mirel::cli
