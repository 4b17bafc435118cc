/*
 * Runs export-all and provides two helpers that other month-file commands share. MonthFilesRequest
 * checks the output folder and the period, connects, and fills the request with the report choice,
 * the reporting month and the bank's reporting codes. MonthFilesExit prints each written file and
 * maps the outcome to an exit code. RunExportAllCommand adds the letter-number checks and the
 * optional validation before handing the request to the export run.
 */
#include "ExportCommand.h"

#include "CliContext.h"
#include "CliOptions.h"
#include "core/base/Progress.h"
#include "PeriodOption.h"
#include "ValidateCommand.h"
#include "core/export/ExportAll.h"
#include "core/export/Separators.h"
#include "core/workspace/WorkspaceStart.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace mirel::cli {

QList<QCommandLineOption> ExportOptions() {
    return {{QStringLiteral("out"), QStringLiteral("Folder the files are written to."), QStringLiteral("DIR")},
            MonthOption(),
            KindOption(),
            CorrectionOption(),
            {QStringLiteral("letter"), QStringLiteral("The regulator's letter number (kind 2)."),
             QStringLiteral("TEXT")},
            {QStringLiteral("validate"),
             QStringLiteral("Check the month first and write nothing when it has errors (exit 4).")}};
}

exports::ExportAllRequest MonthFilesRequest(CliContext& ctx, const QCommandLineParser& p, const QString& folderOption,
                                            ReportChoice choice) {
    const QString folder = p.value(folderOption);
    // The message names the running command, taken from the first positional argument, and the
    // folder option's own name, so one text serves every caller.
    if (folder.isEmpty())
        throw UsageError{p.positionalArguments().value(0) + QStringLiteral(" needs --") + folderOption +
                         QStringLiteral(" DIR")};
    if (!QFileInfo(folder).isDir())
        throw UsageError{QStringLiteral("--") + folderOption + QStringLiteral(": no folder ") + folder};
    // The folder and the period are both checked before any connection is made.
    CheckPeriodOption(p);

    ctx.connect(true);
    // The period is resolved only after connecting, because ReportingMonth is given the data
    // module.
    choice.period = ReportingMonth(p, *ctx.dm);
    const ReportingCodes codes = ReadReportingCodes(*ctx.dm);
    return {
        .scope = {.choice = choice, .sectorCode = codes.kodeSektorLjk, .institutionCode = codes.kodeLjk},
        .folder = QDir(folder).absolutePath(),
        .confirmKind = false, // --kind names the kind
    };
}

int RunExportAllCommand(CliContext& ctx, const QCommandLineParser& p) {
    ReportChoice choice = ReportChoiceOptions(p);
    // An unset --letter gives an empty letter number.
    choice.letterNumber = p.value(QStringLiteral("letter"));
    // The letter number is checked before MonthFilesRequest connects, so a refused letter costs no
    // connection.
    if (exports::HoldsSeparator(choice.letterNumber))
        throw UsageError{QStringLiteral("--letter may not hold \"|\" or a line break: the header has no escape")};
    if (const QString problem = exports::LetterNumberProblem(choice.letterNumber); !problem.isEmpty())
        throw UsageError{QStringLiteral("--letter: ") + problem};
    const exports::ExportAllRequest request = MonthFilesRequest(ctx, p, QStringLiteral("out"), choice);
    // Validation runs on the month's last day after connecting and before any file is written, so
    // a month with errors ends with kExitErrorsFound and writes no files.
    if (p.isSet(QStringLiteral("validate")) && !MonthHasNoErrors(ctx, request.scope.choice.period.lastDay()))
        return kExitErrorsFound;
    DataModule& dm = *ctx.dm;
    NullProgress forms;
    NullProgress records;
    return MonthFilesExit(exports::RunExportAll(dm, request, forms, records), "records");
}

int MonthFilesExit(const exports::ExportAllResult& r, const char* unit) {
    // File lines are printed before the outcome is looked at, so a run that failed or was
    // cancelled partway still lists what it wrote.
    for (const exports::ExportedFile& f : r.files)
        std::printf("%s: %lld %s\n", qPrintable(QDir::toNativeSeparators(f.path)), static_cast<long long>(f.records),
                    unit);
    switch (r.outcome) {
    case exports::ExportOutcome::Completed:
        return 0;
    case exports::ExportOutcome::Cancelled:
        return 3;
    case exports::ExportOutcome::Failed:
        break;
    }
    return 1;
}

} // namespace mirel::cli
