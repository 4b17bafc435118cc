#include "core/forms/FormImport.h"

#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/FormDecl.h"
#include "core/report/FormLock.h"
#include "core/report/FormMonths.h"

namespace mirel::forms {

ImportRun RunFormImport(DataModule& dm, const FormDecl& form, const QDate& reportDate, const Office& office,
                        Progress& progress) {
    // Another workstation working on the form: refused, the warning names it.
    FormLocks lock(dm, {QString::fromLatin1(form.code)}, ReportMonth(reportDate), QStringLiteral("Import"));
    if (!lock.take())
        return {.outcome = ImportRun::Outcome::Failed};
    db::Connection& con = dm.con();
    // Whatever the import does not commit is not recorded.
    struct Notes {
        db::Connection& con;
        ~Notes() { con.dropCommitNotes(); }
    } notes{con};
    con.dropCommitNotes();
    con.addCommitNote(RecordFormMonthStatement(dm, {QString::fromLatin1(form.code)}, ReportMonth(reportDate),
                                               office.sandiCabang, form_month::kImport));
    const ImportRun run = form.import->run(dm, reportDate, office, progress);
    // An import of one statement and no transaction: its rows are in already.
    if (run.outcome == ImportRun::Outcome::Imported)
        for (const QString& note : con.takeCommitNotes())
            con.exec(note);
    return run;
}

} // namespace mirel::forms
