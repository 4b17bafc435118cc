/*
 * Runs export-excel in one of two modes, chosen by which options are given: the month's workbooks
 * written into a folder, or one form's list written into a single workbook. The month mode builds
 * the same request as export-all through MonthFilesRequest and reports through MonthFilesExit. The
 * list mode checks the form, file and period before connecting, then builds a RecordList at the
 * reporting month's last day and maps the export's outcome to an exit code. Both modes discard
 * progress.
 */
#include "ExcelCommand.h"

#include "CliContext.h"
#include "CliOptions.h"
#include "ExportCommand.h"
#include "PeriodOption.h"
#include "core/base/Progress.h"
#include "core/common/Offices.h"
#include "core/excel/ExportAllExcel.h"
#include "core/excel/ListExport.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordList.h"
#include "core/workspace/WindowCaption.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace mirel::cli {

namespace {

int RunMonthWorkbooks(CliContext& ctx, const QCommandLineParser& p) {
    excel::ExportAllExcelRequest request;
    // ReportChoiceOptions runs before MonthFilesRequest, so a bad --kind or --correction is
    // rejected before the folder check and the connection.
    request.files = MonthFilesRequest(ctx, p, QStringLiteral("out"), ReportChoiceOptions(p));
    // The caption is built from the session only after MonthFilesRequest has connected.
    request.windowCaption = workspace::MainWindowCaption(QCoreApplication::applicationName(), ctx.session);
    NullProgress forms;
    NullProgress records;
    // Both progress sinks are NullProgress, so the only output is the per-file lines
    // MonthFilesExit prints.
    return MonthFilesExit(excel::RunExportAllExcel(*ctx.dm, request, forms, records), "rows");
}

int RunListWorkbook(CliContext& ctx, const QCommandLineParser& p) {
    const QString code = p.value(QStringLiteral("form"));
    const forms::FormDecl* form = forms::FindForm(code);
    // A form FindForm does not find and a form without a list export give the same usage error.
    if (!form || !excel::ListExportOf(*form))
        throw UsageError{QStringLiteral("export-excel: form ") + code +
                         QStringLiteral(" has no Export (0007, 0400, 0600, 0601, 0602, 1600, 1700, 1800)")};
    const QString file = p.value(QStringLiteral("file"));
    if (file.isEmpty())
        throw UsageError{QStringLiteral("export-excel --form needs --file F")};
    // Only the containing folder must exist; the workbook itself may be new. Example:
    // out/list.xlsx requires out to be a folder.
    if (!QFileInfo(QFileInfo(file).absolutePath()).isDir())
        throw UsageError{QStringLiteral("export-excel: no folder for ") + file};

    // The file and period checks come before ctx.connect, so a bad command line fails without a
    // database connection.
    CheckPeriodOption(p);
    ctx.connect(true);
    forms::RecordList list(*ctx.dm, *form, ReportingMonth(p, *ctx.dm).lastDay());
    // --office is a usage error for lists without an office box. An office code the list does not
    // know ends with exit 1 instead, because the list's offices come from the database.
    if (p.isSet(QStringLiteral("office"))) {
        if (!list.hasOfficeBox())
            throw UsageError{QStringLiteral("export-excel: form ") + code + QStringLiteral(" has no office filter")};
        const QString office = p.value(QStringLiteral("office")).trimmed();
        const QList<Office> offices = list.offices();
        const Office* named = OfficeNamed(offices, office);
        if (!named) {
            std::fprintf(stderr, "mirel-cli: %s is no office of the list\n", qPrintable(office));
            return 1;
        }
        list.chooseOffice(*named);
    }
    NullProgress progress;
    const excel::ListExportResult r = excel::RunListExport(
        list, {.path = QFileInfo(file).absoluteFilePath(), .now = QDateTime::currentDateTime()}, progress);
    switch (r.outcome) {
    case excel::ListExportOutcome::Completed:
        std::printf("%s: %lld rows of form %s\n", qPrintable(QDir::toNativeSeparators(r.path)),
                    static_cast<long long>(r.rows), form->code);
        return 0;
    case excel::ListExportOutcome::Cancelled:
        return 3;
    // Empty and Failed both end with exit 1.
    case excel::ListExportOutcome::Empty:
    case excel::ListExportOutcome::Failed:
        break;
    }
    return 1;
}

} // namespace

QList<QCommandLineOption> ExportExcelOptions() {
    QList<QCommandLineOption> options = {
        {QStringLiteral("out"), QStringLiteral("Folder the month's workbooks are written to."), QStringLiteral("DIR")},
        MonthOption(),
        KindOption(),
        CorrectionOption(),
        {QStringLiteral("form"), QStringLiteral("The list whose rows are written (export-excel)."),
         QStringLiteral("NNNN")},
        {QStringLiteral("file"), QStringLiteral("The workbook the list is written to (export-excel --form)."),
         QStringLiteral("F")},
        OfficeOption(QStringLiteral("The list's office, by its regulator's or its office code (default: every "
                                    "office)."))};
    return options;
}

// Exactly one mode must be chosen. --out together with --form or --file is a usage error, and so
// is neither. Example: --form 0400 alone selects list mode, and the missing --file is caught later
// in RunListWorkbook.
int RunExportExcelCommand(CliContext& ctx, const QCommandLineParser& p) {
    const bool month = p.isSet(QStringLiteral("out"));
    const bool one = p.isSet(QStringLiteral("form")) || p.isSet(QStringLiteral("file"));
    if (month == one)
        throw UsageError{QStringLiteral("export-excel takes --out DIR or --form NNNN --file F")};
    return month ? RunMonthWorkbooks(ctx, p) : RunListWorkbook(ctx, p);
}

} // namespace mirel::cli
