/*
 * Runs the archive sub-commands by calling an archive operation that takes a DataModule, an
 * ArchiveRequest and a Progress. The month commands build the request from the report-choice
 * options and the reporting month. The restore commands build it from the month of an archive
 * named by code. Both connect to the working database, report form progress to stderr and pass the
 * result to Report, whose value becomes the process exit code. The archive list prints one line
 * per entry read from the database.
 */
#include "ArchiveCommand.h"

#include "CliContext.h"
#include "CliOptions.h"
#include "PeriodOption.h"
#include "StderrProgress.h"
#include "core/archive/MonthArchive.h"
#include "core/workspace/WorkspaceStart.h"

#include <cstdio>

namespace mirel::cli {

namespace {

using Operation = ArchiveResult (*)(DataModule&, const ArchiveRequest&, Progress&);

// One line per form, then the exit code of the outcome.
int Report(const ArchiveResult& r) {
    for (const ArchivedTable& t : r.tables)
        std::printf("%s: %s -> %s, %lld rows\n", qPrintable(t.formCode), qPrintable(t.from), qPrintable(t.to),
                    static_cast<long long>(t.rows));
    // Exit codes: 0 when completed, 3 when cancelled, 1 when failed. An outcome that matches no
    // case also ends at the final return and gives 1.
    switch (r.outcome) {
    case ArchiveOutcome::Completed:
        // The archive line is printed only when the result carries an archive code. The period
        // suffix is added only for a valid period, for example ", period 2024-12-31".
        if (!r.archiveCode.isEmpty())
            std::printf("archive %s%s\n", qPrintable(r.archiveCode),
                        r.period.isValid() ? qPrintable(QStringLiteral(", period ") + r.period.lastDay().toString(Qt::ISODate))
                                           : "");
        return 0;
    case ArchiveOutcome::Cancelled:
        return 3;
    case ArchiveOutcome::Failed:
        break;
    }
    return 1;
}

// Save Point and Update Status: the month of --period (else the stored one).
int RunMonth(CliContext& ctx, const QCommandLineParser& p, Operation operation) {
    // The period is left unset here and filled only after connecting, because ReportingMonth falls
    // back to the period stored in the database.
    ArchiveRequest request{.choice = ReportChoiceOptions(p), .offerRetry = false};
    // The --period option is checked before any connection is opened.
    CheckPeriodOption(p);
    ctx.connect(true);
    request.choice.period = ReportingMonth(p, *ctx.dm);
    request.institutionCode = ReadReportingCodes(*ctx.dm).kodeLjk;
    StderrProgress forms;
    return Report(operation(*ctx.dm, request, forms));
}

// The restores: the archive --archive names, the correction box from --correction.
int RunRestore(CliContext& ctx, const QCommandLineParser& p, Operation operation) {
    const QString code = p.value(QStringLiteral("archive")).trimmed();
    // A code that is empty after trimming is a UsageError, thrown before connecting, so the run
    // ends with exit code 2.
    if (code.isEmpty())
        throw UsageError{QStringLiteral("restore-point and restore-data need --archive CODE (mirel-cli archives "
                                        "lists them)")};
    ArchiveRequest request{.choice = ReportChoiceOptions(p), .offerRetry = false};
    ctx.connect(true);
    DataModule& dm = *ctx.dm;
    const std::optional<ArchiveEntry> entry = FindArchive(dm, code);
    // An unknown code prints the session's database name and returns 1 without calling the
    // operation, so no table is touched.
    if (!entry) {
        std::fprintf(stderr, "mirel-cli: %s has no archive %s (mirel-cli archives lists them); nothing changed\n",
                     qPrintable(dm.session().NamaDatabase), qPrintable(code));
        return 1;
    }
    // The month comes from the archive entry, not from --period. The request's chooseArchive
    // returns a copy of the found entry, so the engine uses it instead of asking.
    request.choice.period = ReportMonth(entry->period);
    request.chooseArchive = [entry] { return entry; };
    StderrProgress forms;
    return Report(operation(dm, request, forms));
}

} // namespace

// Each command is a one-line wrapper that pairs RunMonth or RunRestore with its engine operation.
int RunSavePointCommand(CliContext& ctx, const QCommandLineParser& p) { return RunMonth(ctx, p, &RunSavePoint); }

int RunUpdateStatusCommand(CliContext& ctx, const QCommandLineParser& p) {
    return RunMonth(ctx, p, &RunUpdateStatus);
}

int RunRestorePointCommand(CliContext& ctx, const QCommandLineParser& p) {
    return RunRestore(ctx, p, &RunRestorePoint);
}

int RunRestoreDataCommand(CliContext& ctx, const QCommandLineParser& p) { return RunRestore(ctx, p, &RunRestoreData); }

int RunArchivesCommand(CliContext& ctx, const QCommandLineParser&) {
    ctx.connect(true);
    // Fields, in order: code, period, creator, last created and last updated. An empty creator and
    // an invalid last-created time print as "-", while last updated is printed as it is.
    for (const ArchiveEntry& e : ReadArchiveList(*ctx.dm))
        std::printf("%s %s %s %s %s\n", qPrintable(e.code), qPrintable(e.period.toString(Qt::ISODate)),
                    qPrintable(e.createdBy.isEmpty() ? QStringLiteral("-") : e.createdBy),
                    qPrintable(e.lastCreated.isValid() ? e.lastCreated.toString(Qt::ISODate) : QStringLiteral("-")),
                    qPrintable(e.lastUpdated.toString(Qt::ISODate)));
    return 0;
}

} // namespace mirel::cli
