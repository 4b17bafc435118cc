/*
 * Writes each registered form's data for a reporting period as a spreadsheet into a folder the
 * user confirms. RunExportAllExcel checks the scope and the folder, then holds every form's lock
 * for the period. It hands ExportForm to WriteEveryForm, which calls it once per form. Each call
 * streams the form's selection into a hidden part file and registers that file with the shared
 * file set against its final name. The Run record carries the data module, the request, the
 * records progress, the result and the file set through those calls. It also gathers the written
 * files, which reach the result only when the whole run completes.
 */
#include "core/excel/ExportAllExcel.h"

#include "core/base/Progress.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/excel/ResultRows.h"
#include "core/export/FormSelection.h"
#include "core/export/RegulatorFileSet.h"
#include "core/report/FormLock.h"
#include "core/report/FormRegistry.h"
#include "core/workbook/XlsxWriter.h"
#include "core/workspace/WindowCaption.h"
#include "core/data/DbErrorText.h"

#include <QDir>
#include <QFileInfo>

namespace mirel::excel {

namespace {

constexpr double kColumnWidth = 15;

struct Run {
    DataModule& dm;
    const ExportAllExcelRequest& request;
    Progress& records;
    exports::ExportAllResult& result;
    exports::RegulatorFileSet files;
    QList<exports::ExportedFile> written;
};

// A file that cannot be written: shown, and kept in the error file.
bool Fail(Run& run, const QString& message) {
    // Writing to the error file as well as showing the message keeps the failure on record. The
    // false return lets callers write return Fail(...).
    run.dm.writeErrorLine(message);
    ShowMessageKind(run.dm.prompter(), 2, message);
    run.result.outcome = exports::ExportOutcome::Failed;
    return false;
}

QStringList HeaderLines(const Run& run) {
    return {run.dm.session().NamaBank, workspace::CaptionAfterDash(run.request.windowCaption, 2),
            QStringLiteral("Konsolidasi")};
}

bool ExportForm(Run& run, const RegisteredForm& form) {
    DataModule& dm = run.dm;
    // The target lies in the chosen folder, named by WorkbookFileName.
    const QString path = QDir(run.result.folder).filePath(WorkbookFileName(run.request.files.scope, form.kodeForm));
    const QFileInfo info(path);
    // Rows go first into a hidden ".name.part" file beside the target; the pair is handed to
    // run.files only after the sheet has finished.
    const QString hidden = info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".part"));

    const QString selection = exports::FormSelectionSql(dm.session().NamaDatabase, dm.session().NamaDatabaseCore, form.namaTable,
                                                        run.request.files.scope.choice.period.lastDay());
    // The count query runs only when the records progress is shown, sparing a second pass over the
    // data otherwise.
    const qint64 total =
        run.records.shown() ? GetSqlValue(dm, exports::FormSelectionCountSql(selection)).toLongLong() : 0;
    db::Result rows = dm.con().stream(selection);

    workbook::SheetLayout layout;
    layout.title = form.namaTable;
    layout.headerLines = HeaderLines(run);
    // The cell kinds come from the streamed result itself; every column gets the same width.
    const QList<workbook::CellKind> kinds = CellKindsOf(rows);
    for (int c = 0; c < rows.columnCount(); ++c)
        layout.columns << workbook::SheetColumn{rows.columns()[c], kColumnWidth, kinds[c]};

    workbook::XlsxWriter sheet;
    QString error;
    if (!sheet.begin(hidden, layout, error))
        return Fail(run, error);
    // The records progress is finished even when no rows are written, but a failed sheet finish
    // still returns through Fail.
    run.records.start(QStringLiteral("%"), total);
    const qint64 written = WriteResultRows(rows, kinds, sheet, run.records);
    run.records.finish();
    if (!sheet.finish(error))
        return Fail(run, error);
    run.files.add(hidden, path);
    run.written << exports::ExportedFile{form.kodeForm, path, written};
    return true;
}

} // namespace

QString WorkbookFileName(const exports::ExportScope& scope, const QString& formCode) {
    QString name = exports::RegulatorFileName(scope, formCode);
    // Removes the four characters of ".txt" from the regulator file name and adds ".xls", so a
    // name ending "X.txt" becomes "X.xls".
    name.chop(QStringLiteral(".txt").size());
    return name + QStringLiteral(".xls");
}

exports::ExportAllResult RunExportAllExcel(DataModule& dm, const ExportAllExcelRequest& request, Progress& forms,
                                           Progress& records) {
    exports::ExportAllResult result;
    Prompter& prompter = dm.prompter();
    try {
        if (const QString problem = exports::ScopeProblem(request.files.scope); !problem.isEmpty()) {
            ShowMessageKind(prompter, 2, problem);
            result.outcome = exports::ExportOutcome::Failed;
            return result;
        }
        const std::optional<QString> folder = exports::ConfirmKindAndFolder(prompter, request.files);
        // A declined confirmation returns the result as it was made, with no message and no
        // outcome set here.
        if (!folder)
            return result;
        result.folder = *folder;
        if (!QFileInfo(result.folder).isDir()) {
            ShowMessageKind(prompter, 2, QStringLiteral("Folder %1 tidak ada.").arg(QDir::toNativeSeparators(result.folder)));
            result.outcome = exports::ExportOutcome::Failed;
            return result;
        }

        // The workbooks are the month's files too: every form held while they are written.
        FormLocks locks(dm, RegistryFormCodes(dm), request.files.scope.choice.period,
                        QStringLiteral("Export All Excel"));
        // If any lock cannot be taken, nothing is written and the run fails.
        if (!locks.take()) {
            result.outcome = exports::ExportOutcome::Failed;
            return result;
        }
        Run run{dm, request, records, result, {}, {}};
        if (QString error; !exports::WriteEveryForm(
                ReadFormRegistry(dm), forms, [&](const RegisteredForm& f) { return ExportForm(run, f); }, run.files,
                result.folder, error)) {
            // A failure with no error text returns without a message; the result keeps whatever
            // outcome ExportForm set, and no files are listed.
            if (!error.isEmpty())
                Fail(run, error);
            return result;
        }
        forms.finish();
        result.files = run.written;
        ShowMessageKind(prompter, 1, QStringLiteral("Proses telah selesai...!"));
        result.outcome = exports::ExportOutcome::Completed;
    } catch (const db::DbError& e) {
        // A database error can come mid-form, so both progress bars are closed before the message
        // is shown.
        records.finish();
        forms.finish();
        ShowMessageKind(prompter, 2, db::DescribeDbError(e));
        result.outcome = exports::ExportOutcome::Failed;
    } catch (const FormRegistryError& e) {
        forms.finish();
        // Registry errors go to the error file as well as to the screen, while database errors are
        // only shown.
        dm.writeErrorLine(e.message());
        ShowMessageKind(prompter, 2, e.message());
        result.outcome = exports::ExportOutcome::Failed;
    }
    return result;
}

} // namespace mirel::excel
