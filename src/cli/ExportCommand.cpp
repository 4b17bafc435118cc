#include "ExportCommand.h"

#include "CliContext.h"
#include "CliOptions.h"
#include "core/base/Progress.h"
#include "PeriodOption.h"
#include "core/export/ExportAll.h"
#include "core/export/Separators.h"
#include "core/workspace/WorkspaceStart.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace mirel::cli {

void AddExportOptions(QCommandLineParser& p) {
    // --period is shared with the other commands that take a month.
    p.addOption({QStringLiteral("out"), QStringLiteral("export-all: folder the files are written to."),
                 QStringLiteral("DIR")});
    p.addOption({QStringLiteral("kind"),
                 QStringLiteral("export-all, update-status, change-month: report kind 0 routine, 1 bank's "
                                "correction, 2 supervisor's, 3 auditor's (default 0)."),
                 QStringLiteral("0|1|2|3")});
    p.addOption({QStringLiteral("correction"), QStringLiteral("export-all, save-point, update-status, restore-point, restore-data, change-month: "
                                "correction number (ticks the correction box)."),
                 QStringLiteral("N")});
    p.addOption({QStringLiteral("letter"), QStringLiteral("export-all: the regulator's letter number (kind 2)."),
                 QStringLiteral("TEXT")});
}

exports::ExportAllRequest MonthFilesRequest(CliContext& ctx, const QCommandLineParser& p, const QString& folderOption,
                                            ReportChoice choice) {
    const QString folder = p.value(folderOption);
    if (folder.isEmpty())
        throw UsageError{p.positionalArguments().value(0) + QStringLiteral(" needs --") + folderOption +
                         QStringLiteral(" DIR")};
    if (!QFileInfo(folder).isDir())
        throw UsageError{QStringLiteral("--") + folderOption + QStringLiteral(": no folder ") + folder};
    CheckPeriodOption(p);

    ctx.connect(true);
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
    choice.letterNumber = p.value(QStringLiteral("letter"));
    if (exports::HoldsSeparator(choice.letterNumber))
        throw UsageError{QStringLiteral("--letter may not hold \"|\" or a line break: the header has no escape")};
    const exports::ExportAllRequest request = MonthFilesRequest(ctx, p, QStringLiteral("out"), choice);
    DataModule& dm = *ctx.dm;
    NullProgress forms;
    NullProgress records;
    const exports::ExportAllResult r = exports::RunExportAll(dm, request, forms, records);
    for (const exports::ExportedFile& f : r.files)
        std::printf("%s: %lld records\n", qPrintable(QDir::toNativeSeparators(f.path)), static_cast<long long>(f.records));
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
