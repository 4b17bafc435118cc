/*
 * Turns --period into a report month, or falls back to the month stored in the database.
 * CheckPeriodOption only rejects a malformed date and needs no connection. ReportingMonth needs a
 * connected DataModule because its fallback reads the stored period. A missing stored period
 * prints a message on stderr and ends the run with CliExit 1.
 */
#include "PeriodOption.h"

#include "CliContext.h"
#include "core/data/DataModule.h"
#include "core/report/ReportPeriod.h"

#include <cstdio>

namespace mirel::cli {

ReportMonth GivenMonth(const QCommandLineParser& p) {
    const std::optional<ReportMonth> month = ReportMonth::FromText(p.value(QStringLiteral("period")));
    if (!month)
        throw UsageError{QStringLiteral("--period takes a date written YYYY-MM-DD")};
    return *month;
}

void CheckPeriodOption(const QCommandLineParser& p) {
    // The returned month is discarded; the call runs only so that a malformed date throws.
    if (p.isSet(QStringLiteral("period")))
        GivenMonth(p);
}

ReportMonth ReportingMonth(const QCommandLineParser& p, DataModule& dm) {
    if (p.isSet(QStringLiteral("period")))
        return GivenMonth(p);
    const std::optional<ReportMonth> stored = StoredReportPeriod(dm);
    if (!stored) {
        std::fprintf(stderr,
                     "mirel-cli: %s holds no report period (sistem, TGL_MIREL); name the month with "
                     "--period YYYY-MM-DD\n",
                     qPrintable(dm.session().NamaDatabase));
        throw CliExit{1};
    }
    return *stored;
}

} // namespace mirel::cli
