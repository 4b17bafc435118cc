/*
 * Runs period, set-period and change-month, which read, store and advance the report period kept
 * in the working database. Each command connects before touching the period. StoredPeriod ends the
 * run with exit 1 through CliExit when no period is stored. Periods are printed as the month's
 * last day in ISO form.
 */
#include "PeriodCommand.h"

#include "CliContext.h"
#include "CliOptions.h"
#include "PeriodOption.h"
#include "core/report/ReportPeriod.h"
#include "core/workspace/PeriodChange.h"
#include "core/workspace/PeriodChoice.h"

#include <cstdio>

namespace mirel::cli {

namespace {

// The stored period; without one the run ends naming set-period.
ReportMonth StoredPeriod(CliContext& ctx) {
    const std::optional<ReportMonth> stored = StoredReportPeriod(*ctx.dm);
    if (!stored) {
        std::fprintf(stderr, "mirel-cli: %s holds no report period (mirel-cli set-period YYYY-MM-DD stores one)\n",
                     qPrintable(ctx.dm->session().NamaDatabase));
        throw CliExit{1};
    }
    return *stored;
}

} // namespace

int RunPeriodCommand(CliContext& ctx, const QCommandLineParser&) {
    ctx.connect(true);
    // The stored month is printed as its last day, written YYYY-MM-DD.
    std::printf("%s\n", qPrintable(StoredPeriod(ctx).lastDay().toString(Qt::ISODate)));
    return 0;
}

int RunSetPeriodCommand(CliContext& ctx, const QCommandLineParser& p) {
    // The text is parsed before connecting, so bad text is a usage error without a connection.
    const std::optional<ReportMonth> month = ReportMonth::FromText(p.positionalArguments().value(1));
    if (!month)
        throw UsageError{QStringLiteral("set-period takes a date written YYYY-MM-DD")};
    ctx.connect(true);
    // A non-empty problem text from SetReportPeriod goes to stderr and ends the run with exit 1.
    if (const QString problem = SetReportPeriod(*ctx.dm, *month); !problem.isEmpty()) {
        std::fprintf(stderr, "mirel-cli: %s\n", qPrintable(problem));
        return 1;
    }
    std::printf("report period %s\n", qPrintable(month->lastDay().toString(Qt::ISODate)));
    return 0;
}

int RunChangeMonthCommand(CliContext& ctx, const QCommandLineParser& p) {
    // --kind and --correction are read before connecting, so their usage errors need no database.
    ReportChoice choice = ReportChoiceOptions(p);
    ctx.connect(true);
    choice.period = StoredPeriod(ctx); // Ganti Bulan moves the stored period, never another month's
    // A false result ends with exit 1. On success the new period printed is computed as the next
    // month after choice.period, not read back from the database.
    if (!ChangeToNextMonth(*ctx.dm, choice, {}))
        return 1;
    std::printf("report period %s\n", qPrintable(choice.period.next().lastDay().toString(Qt::ISODate)));
    return 0;
}

} // namespace mirel::cli
