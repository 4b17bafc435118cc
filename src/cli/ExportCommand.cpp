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

QList<QCommandLineOption> ExportOptions() {
    return {{QStringLiteral("out"), QStringLiteral("Folder the files are written to."), QStringLiteral("DIR")},
            MonthOption(),
            KindOption(),
            CorrectionOption(),
            {QStringLiteral("letter"), QStringLiteral("The regulator's letter number (kind 2)."),
             QStringLiteral("TEXT")}};
}

int RunExportAllCommand(CliContext& ctx, const QCommandLineParser& p) {
    const QString out = p.value(QStringLiteral("out"));
    if (out.isEmpty())
        throw UsageError{QStringLiteral("export-all needs --out DIR")};
    if (!QFileInfo(out).isDir())
        throw UsageError{QStringLiteral("--out: no folder ") + out};
    ReportChoice choice = ReportChoiceOptions(p);
    choice.letterNumber = p.value(QStringLiteral("letter"));
    if (exports::HoldsSeparator(choice.letterNumber))
        throw UsageError{QStringLiteral("--letter may not hold \"|\" or a line break: the header has no escape")};
    CheckPeriodOption(p);

    ctx.connect(true);
    DataModule& dm = *ctx.dm;
    choice.period = ReportingMonth(p, dm);
    const ReportingCodes codes = ReadReportingCodes(dm);
    const exports::ExportAllRequest request{
        .scope = {.choice = choice, .sectorCode = codes.kodeSektorLjk, .institutionCode = codes.kodeLjk},
        .folder = QDir(out).absolutePath(),
        .confirmKind = false, // --kind names the kind
    };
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
