/*
 * Implements the validate command and the export-all precheck on the same validation engine.
 * RunValidateCommand checks --format, --out, --form and the shape of --period before connecting.
 * It then validates the month ending on the report date, with progress on stderr. The findings
 * report goes to stdout or, through QSaveFile, to --out, and a summary of counts follows on
 * stderr. The exit code is 1 when a check could not run, kExitErrorsFound when errors were found,
 * and 0 otherwise; warnings alone never fail the run.
 */
#include "ValidateCommand.h"

#include "CliContext.h"
#include "CliOptions.h"
#include "PeriodOption.h"
#include "StderrProgress.h"
#include "core/base/Progress.h"
#include "core/validation/FindingsReport.h"
#include "core/validation/Validation.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdio>

namespace mirel::cli {

namespace {

// "--form 0600 --form 0601" or "--form 0600,0601".
QStringList ChosenForms(const QCommandLineParser& p) {
    QStringList codes;
    for (const QString& v : p.values(QStringLiteral("form")))
        for (const QString& code : v.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
            codes << code;
    // All unknown codes are reported together in one usage error.
    const QStringList unknown = validation::UnknownForms(codes);
    if (!unknown.isEmpty())
        throw UsageError{QStringLiteral("--form: no form ") + unknown.join(QStringLiteral(", ")) +
                         QStringLiteral(" (four-digit codes of the report set)")};
    return codes;
}

void PrintFailures(const validation::ValidationResult& r) {
    for (const QString& f : r.failures)
        std::fprintf(stderr, "mirel-cli: validate %s\n", qPrintable(f));
}

} // namespace

QList<QCommandLineOption> ValidateOptions() {
    return {MonthOption(),
            {QStringLiteral("form"), QStringLiteral("Check only this form (repeat, or separate codes by commas)."),
             QStringLiteral("NNNN")},
            {QStringLiteral("format"), QStringLiteral("text (a finding per line, the default), csv, json or html."),
             QStringLiteral("FORMAT")},
            {QStringLiteral("out"), QStringLiteral("Write the report to this file instead of standard output."),
             QStringLiteral("FILE")}};
}

int RunValidateCommand(CliContext& ctx, const QCommandLineParser& p) {
    const QString formatName = p.isSet(QStringLiteral("format")) ? p.value(QStringLiteral("format")) : QStringLiteral("text");
    const std::optional<validation::ReportFormat> format = validation::ReportFormatOf(formatName);
    if (!format)
        throw UsageError{QStringLiteral("--format takes text, csv, json or html")};
    const QString out = p.value(QStringLiteral("out"));
    // --out must name something that is not a folder, inside an existing folder. This is checked
    // before the validation runs rather than found out when writing.
    if (p.isSet(QStringLiteral("out")) && (out.isEmpty() || QFileInfo(out).isDir() ||
                                           !QFileInfo(QFileInfo(out).absolutePath()).isDir()))
        throw UsageError{QStringLiteral("--out: not a file in an existing folder: ") + out};
    const QStringList forms = ChosenForms(p);
    // Only the date's form is checked here; the stored fallback needs the connection made below.
    CheckPeriodOption(p);

    ctx.connect(true);
    // Any day of a month given with --period becomes that month's last day.
    const QDate date = ReportingMonth(p, *ctx.dm).lastDay();
    StderrProgress progress;
    const validation::ValidationResult r = validation::Validate(*ctx.dm, {.reportDate = date, .forms = forms}, progress);
    const QByteArray report = validation::WriteFindings(r, *format, validation::HeadingOf(*ctx.dm, date));
    if (out.isEmpty()) {
        std::fwrite(report.constData(), 1, std::size_t(report.size()), stdout);
    } else {
        QSaveFile file(out);
        // write() must return the full size, and commit() is what replaces the target. A failure
        // at any step leaves an existing file unchanged.
        if (!file.open(QIODevice::WriteOnly) || file.write(report) != report.size() || !file.commit()) {
            std::fprintf(stderr, "mirel-cli: cannot write %s: %s\n", qPrintable(QDir::toNativeSeparators(out)),
                         qPrintable(file.errorString()));
            return 1;
        }
    }
    // The summary goes to stderr so that stdout holds only the report.
    std::fprintf(stderr, "%d errors, %d warnings\n", r.count(validation::Severity::Error),
                 r.count(validation::Severity::Warning));
    PrintFailures(r);
    // Checks that could not run take precedence over found errors, giving exit 1 rather than 4.
    if (!r.failures.isEmpty())
        return 1;
    return r.count(validation::Severity::Error) > 0 ? kExitErrorsFound : 0;
}

bool MonthHasNoErrors(CliContext& ctx, const QDate& reportDate) {
    NullProgress none;
    // No --form filter applies here, and no progress is shown.
    const validation::ValidationResult r = validation::Validate(*ctx.dm, {.reportDate = reportDate}, none);
    PrintFailures(r);
    const int errors = r.count(validation::Severity::Error);
    // Failures with zero errors still block the export.
    if (errors == 0 && r.failures.isEmpty())
        return true;
    std::fprintf(stderr, "mirel-cli: export-all --validate: %d errors in the month (mirel-cli validate lists them); "
                         "nothing written\n", errors);
    return false;
}

} // namespace mirel::cli
