/*
 * Runs "Buka File Excel" for one form. ChooseExcelFile gets the path, and HasExcelLoad tells
 * whether the form declares a sheet load. RunExcelLoad asks for confirmation, then takes the
 * form's lock for the stored report month. Inside one transaction it loads the sheet through
 * LoadSheetIntoTable and, for a full replace, records the form's month, then commits. Any failure
 * returns without a commit.
 */
#include "core/sheetload/ExcelLoad.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/data/DbErrorText.h"
#include "core/forms/RecordHooks.h"
#include "core/forms/SheetLoadDecl.h"
#include "core/report/FormLock.h"
#include "core/report/FormMonths.h"
#include "core/report/ReportPeriod.h"

#include <QFileInfo>

namespace mirel::sheetload {

std::optional<QString> ChooseExcelFile(Prompter& prompter) {
    std::optional<QString> chosen =
        prompter.chooseFile(QStringLiteral("Buka File Excel"), QStringLiteral("Excel Files (*.xls *.xlsx)"), false);
    // An empty path from the dialog is treated like a cancel.
    if (chosen && chosen->isEmpty())
        chosen.reset();
    return chosen;
}

bool HasExcelLoad(const forms::FormDecl& form) {
    return forms::RecordHooksOf(form).sheetLoad != nullptr;
}

ExcelLoadRun RunExcelLoad(DataModule& dm, const forms::FormDecl& form, const QString& path, Progress& progress) {
    ExcelLoadRun run;
    Prompter& prompter = dm.prompter();
    if (!ShowMessageKind(prompter, 3, QStringLiteral("Jalankan Proses Import ?")))
        return run;
    try {
        const std::optional<ReportMonth> shown = StoredReportPeriod(dm);
        // Without a stored month the lock is taken for a default ReportMonth, and a null date is
        // written as the form's month below.
        FormLocks lock(dm, {QString::fromLatin1(form.code)}, shown.value_or(ReportMonth()),
                       QStringLiteral("Buka File Excel"));
        if (!lock.take()) {
            run.outcome = ExcelLoadRun::Outcome::Failed;
            return run;
        }
        // Committed only after both the load and the month row are written. The early returns
        // below leave it uncommitted.
        db::Transaction tx(dm.con());
        run.load = LoadSheetIntoTable(dm, form, path, progress);
        if (!run.load.ok()) {
            run.outcome = ExcelLoadRun::Outcome::Failed;
            ShowMessageKind(prompter, 2,
                            QStringLiteral("File Excel tidak diimport: %1 kesalahan, data tidak berubah.\n")
                                    .arg(run.load.problems.count()) +
                                run.load.problems.list.first().text());
            return run;
        }
        // Rows that replace the table's are the shown month's; an update of some
        // columns leaves the rows, and their month, as they were.
        if (forms::RecordHooksOf(form).sheetLoad->updateColumns.empty())
            dm.con().exec(LoadedFormMonthStatement(dm, QString::fromLatin1(form.code),
                                                   shown ? shown->lastDay() : QDate(), form_month::kExcel));
        tx.commit();
    } catch (const db::DbError& e) {
        // The server rolled the load back (or never saw its end): the table is as it was.
        run.outcome = ExcelLoadRun::Outcome::Failed;
        // A file-level problem: row 0 and column -1, since the failure belongs to no cell.
        run.load.problems.add({QFileInfo(path).fileName(), {}, 0, -1, {}, dm.masked(db::DescribeDbError(e))});
        ShowMessageKind(prompter, 2,
                        QStringLiteral("File Excel tidak diimport, data tidak berubah.\n") + dm.masked(db::DescribeDbError(e)));
        return run;
    }
    run.outcome = ExcelLoadRun::Outcome::Loaded;
    ShowMessageKind(prompter, 1, QStringLiteral("Proses Import Selesai..."));
    return run;
}

} // namespace mirel::sheetload
