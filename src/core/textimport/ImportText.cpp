/*
 * RunImportText asks first, takes the file from path or the dialog, locks the form, and loads the
 * file inside one transaction. That transaction is committed only when the load had no problems
 * and its month was recorded alongside the rows. Each way out leaves outcome as Declined (the
 * default), Failed or Imported.
 */
#include "core/textimport/ImportText.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/data/DbErrorText.h"
#include "core/forms/FormDecl.h"
#include "core/report/FormLock.h"
#include "core/report/FormMonths.h"
#include "core/textimport/TextLoad.h"

#include <QFileInfo>

namespace mirel::textimport {

TextImportRun RunImportText(DataModule& dm, const forms::FormDecl& form, const QString& path, Progress& progress) {
    TextImportRun run;
    Prompter& prompter = dm.prompter();
    // Declining leaves outcome at Declined and path empty.
    if (!ShowMessageKind(prompter, 3,
                         QStringLiteral("Proses ini akan menghapus data yang ada sebelumnya digantikan data yang "
                                        "diimport dari file text, lanjutkan ?")))
        return run;
    run.path = path;
    // An empty path opens the file dialog; an empty choice counts as cancelled.
    if (run.path.isEmpty()) {
        const std::optional<QString> chosen =
            prompter.chooseFile(QStringLiteral("Buka File Text"), QStringLiteral("Text Files (*.txt)"), false);
        if (!chosen || chosen->isEmpty())
            return run;
        run.path = *chosen;
    }
    try {
        // The file says its month; the lock's record names none.
        FormLocks lock(dm, {QString::fromLatin1(form.code)}, ReportMonth(), QStringLiteral("Import TXT"));
        if (!lock.take()) {
            run.outcome = TextImportRun::Outcome::Failed;
            return run;
        }
        // tx is declared after lock, so it is destroyed first and the transaction ends while the
        // form is still locked.
        db::Transaction tx(dm.con());
        TextLoad load = LoadTextIntoTable(dm.con(), dm.qualified(db::QuoteIdentifier(QString::fromLatin1(form.table))),
                                          form, run.path, progress);
        // Records and problems are copied before the check so the caller sees them on failure too.
        run.records = load.records;
        run.problems = std::move(load.problems);
        // Returning here skips commit, as the message tells the user the data is unchanged.
        if (!run.problems.isEmpty()) {
            run.outcome = TextImportRun::Outcome::Failed;
            ShowMessageKind(prompter, 2,
                            QStringLiteral("File text tidak diimport: %1 kesalahan, data tidak berubah.\n")
                                    .arg(run.problems.list.size() + run.problems.more) +
                                run.problems.list.first().text());
            return run;
        }
        // The form month, with the period read from the file, is recorded in the same transaction
        // as the rows.
        dm.con().exec(LoadedFormMonthStatement(dm, QString::fromLatin1(form.code), load.period, form_month::kTextFile));
        tx.commit();
    } catch (const db::DbError& e) {
        // The connection already wrote the error file; the server rolled the load back.
        run.outcome = TextImportRun::Outcome::Failed;
        // The error becomes a whole-file problem (row 0), passed through dm.masked both in
        // problems and in the message.
        run.problems.add({QFileInfo(run.path).fileName(), 0, 0, {}, dm.masked(db::DescribeDbError(e))});
        ShowMessageKind(prompter, 2,
                        QStringLiteral("File text tidak diimport, data tidak berubah.\n") + dm.masked(db::DescribeDbError(e)));
        return run;
    }
    run.outcome = TextImportRun::Outcome::Imported;
    ShowMessageKind(prompter, 1, QStringLiteral("Proses import berhasil..."));
    return run;
}

} // namespace mirel::textimport
