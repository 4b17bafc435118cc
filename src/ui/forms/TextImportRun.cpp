/*
 * Runs the form's text import with the window's gauge and error list. A database error hides the
 * gauge, shows its message and yields false. Otherwise the run's problem lines go to the error
 * list, and true means the table's rows were replaced.
 */
#include "ui/forms/TextImportRun.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/textimport/ImportText.h"
#include "ui/common/BarProgress.h"
#include "ui/forms/ErrorList.h"

#include <QProgressBar>

namespace mirel::ui {

bool ImportTextIntoForm(DataModule& dm, const forms::FormDecl& form, QProgressBar* gauge, ErrorList* errors) {
    BarProgress progress(gauge);
    textimport::TextImportRun run;
    try {
        run = textimport::RunImportText(dm, form, {}, progress);
    } catch (const db::DbError& e) {
        gauge->hide();
        ShowMessageKind(dm.prompter(), 2, e.message());
        return false;
    }
    // The gauge is hidden on the error path and on this one, so it never stays visible after the
    // run.
    gauge->hide();
    errors->add(run.problems.lines());
    return run.outcome == textimport::TextImportRun::Outcome::Imported;
}

} // namespace mirel::ui
