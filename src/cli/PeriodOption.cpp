#include "PeriodOption.h"

#include "CliContext.h"
#include "core/data/DataModule.h"
#include "core/report/ReportPeriod.h"

#include <cstdio>

namespace mirel::cli {

namespace {

QDate GivenDate(const QCommandLineParser& p) {
    const QDate d = QDate::fromString(p.value(QStringLiteral("period")), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw UsageError{QStringLiteral("--period takes a date written YYYY-MM-DD")};
    return d;
}

} // namespace

void CheckPeriodOption(const QCommandLineParser& p) {
    if (p.isSet(QStringLiteral("period")))
        GivenDate(p);
}

QDate ReportingDate(const QCommandLineParser& p, DataModule& dm) {
    if (p.isSet(QStringLiteral("period")))
        return LastDayOfMonth(GivenDate(p));
    const std::optional<QDate> stored = StoredReportPeriod(dm);
    if (!stored) {
        std::fprintf(stderr,
                     "mirel-cli: %s holds no report period (sistem, TGL_MIREL); name the month with "
                     "--period YYYY-MM-DD\n",
                     qPrintable(dm.session().NamaDatabase));
        throw CliExit{1};
    }
    return LastDayOfMonth(*stored);
}

} // namespace mirel::cli
