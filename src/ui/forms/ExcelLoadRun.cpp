/*
 * Runs the Excel load for a list window. It asks for a file, shows its native path, and runs the
 * sheet load with a progress bar while the grid's repainting is off. Reported problems go to the
 * error list, and it returns true only when the load outcome is Loaded.
 */
#include "ui/forms/ExcelLoadRun.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/sheetload/ExcelLoad.h"
#include "ui/common/BarProgress.h"
#include "ui/forms/ErrorList.h"

#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

namespace mirel::ui {

bool LoadExcelIntoForm(DataModule& dm, const forms::FormDecl& form, QLineEdit* fileBox, QWidget* grid,
                       QProgressBar* gauge, ErrorList* errors) {
    const std::optional<QString> path = sheetload::ChooseExcelFile(dm.prompter());
    // Cancelling the file dialog changes nothing in the window.
    if (!path)
        return false;
    fileBox->setText(QDir::toNativeSeparators(*path));
    BarProgress progress(gauge);
    sheetload::ExcelLoadRun run;
    // Repainting is off for the load and turned back on in both the success path and the database
    // error path.
    grid->setUpdatesEnabled(false);
    try {
        run = sheetload::RunExcelLoad(dm, form, *path, progress);
    } catch (const db::DbError& e) {
        grid->setUpdatesEnabled(true);
        gauge->hide();
        ShowMessageKind(dm.prompter(), 2, e.message());
        return false;
    }
    grid->setUpdatesEnabled(true);
    gauge->hide();
    // Problems are listed whatever the outcome, so a partial or refused load still shows its bad
    // cells.
    errors->add(run.load.problems.lines());
    return run.outcome == sheetload::ExcelLoadRun::Outcome::Loaded;
}

} // namespace mirel::ui
