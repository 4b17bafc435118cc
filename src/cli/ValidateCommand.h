#pragma once
// `mirel-cli validate [--period D] [--form NNNN ...] [--format text|csv|json|html] [--out FILE]`:
// the month's checks, a finding per line; exit 4 when errors were found.
#include <QCommandLineParser>
#include <QList>

namespace mirel::cli {

struct CliContext;

// Exit code of a validation that found errors.
inline constexpr int kExitErrorsFound = 4;

QList<QCommandLineOption> ValidateOptions();
int RunValidateCommand(CliContext& ctx, const QCommandLineParser& p);

// export-all --validate: false (with the count on stderr) when the month has errors.
bool MonthHasNoErrors(CliContext& ctx, const QDate& reportDate);

} // namespace mirel::cli
