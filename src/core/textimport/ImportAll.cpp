/*
 * RunImportAll settles the refusals and the folder, locks every registry form for the period, and
 * only then calls LoadForms, which loads each form's file inside one transaction while those locks
 * are held. Problems from every file are gathered into one list instead of stopping at the first,
 * and the transaction is committed only when that list is empty. Database and registry errors
 * caught in RunImportAll end the run as Failed with their message shown.
 */
#include "core/textimport/ImportAll.h"

#include "core/archive/BackupLog.h"
#include "core/base/Progress.h"
#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/FormCatalog.h"
#include "core/report/FormLock.h"
#include "core/report/FormMonths.h"
#include "core/report/FormRegistry.h"
#include "core/textimport/TextLoad.h"
#include "core/data/DbErrorText.h"

#include <QDir>
#include <QFileInfo>

namespace mirel::textimport {

namespace {

// Shows the message, marks the run Failed and returns false, so a caller can pass that straight
// back.
bool Fail(DataModule& dm, ImportAllResult& result, const QString& message) {
    ShowMessageKind(dm.prompter(), 2, message);
    result.outcome = ImportOutcome::Failed;
    return false;
}

// Every form whose file is in the folder, inside one transaction.
bool LoadForms(DataModule& dm, const ImportAllRequest& request, Progress& forms, Progress& records,
               ImportAllResult& result) {
    // The registry is read before the transaction opens; its order is the order of result.files.
    const QList<RegisteredForm> registry = ReadFormRegistry(dm);
    db::Transaction tx(dm.con());
    for (qsizetype i = 0; i < registry.size(); ++i) {
        const RegisteredForm& registered = registry[i];
        // The forms progress restarts for each form so its label names the table being read, at
        // step i of the registry's count.
        forms.start(QStringLiteral("% ") + registered.namaTable, registry.size());
        forms.step(i);
        const QString path =
            QDir(result.folder).filePath(exports::RegulatorFileName(request.scope, registered.kodeForm));
        // A form without its file is skipped, keeps its rows and is not listed in result.files.
        if (!QFileInfo(path).isFile())
            continue;
        const forms::FormDecl* form = forms::FindFormByTable(registered.namaTable);
        // A registry table with no known form, or a form without a table, becomes a problem for
        // the whole file (row 0) and the loop goes on.
        if (!form || !form->hasTable()) {
            result.problems.add({QFileInfo(path).fileName(), 0, 0, {},
                                 QStringLiteral("tabel %1 bukan tabel form yang dikenal").arg(registered.namaTable)});
            continue;
        }
        // Each file loads into its qualified table on the shared connection; records follows the
        // current file.
        TextLoad load = LoadTextIntoTable(dm.con(), dm.qualified(db::QuoteIdentifier(registered.namaTable)), *form,
                                          path, records);
        for (const TextProblem& p : load.problems.list)
            result.problems.add(p);
        // Both the kept problems and the load's more count are carried over; the failure message
        // adds the two.
        result.problems.more += load.problems.more;
        // The form month is recorded only for a load without problems; later forms still load so
        // every file's problems are reported.
        if (load.ok())
            dm.con().exec(LoadedFormMonthStatement(dm, registered.kodeForm, load.period, form_month::kTextFile));
        // Every file found is listed, even one that had problems.
        result.files << ImportedFile{registered.kodeForm, path, load.records};
    }
    forms.step(registry.size());
    // A problem in any file fails the whole run before commit; the message gives the total count
    // and the first problem.
    if (!result.problems.isEmpty())
        return Fail(dm, result,
                    QStringLiteral("Import All dibatalkan: %1 kesalahan dalam file text, data tidak berubah.\n")
                            .arg(result.problems.list.size() + result.problems.more) +
                        result.problems.list.first().text());
    tx.commit();
    return true;
}

} // namespace

ImportAllResult RunImportAll(DataModule& dm, const ImportAllRequest& request, Progress& forms, Progress& records) {
    ImportAllResult result;
    const ReportChoice& choice = request.scope.choice;
    Prompter& prompter = dm.prompter();
    try {
        // An archived month cannot be overwritten by an import.
        if (FindArchive(dm, ArchiveCode(choice))) {
            ShowMessageKind(prompter, 2, ArchivedMonthNotice(choice));
            result.outcome = ImportOutcome::Refused;
            return result;
        }
        // A scope problem also refuses the run with nothing read.
        if (const QString problem = exports::ScopeProblem(request.scope); !problem.isEmpty()) {
            ShowMessageKind(prompter, 2, problem);
            result.outcome = ImportOutcome::Refused;
            return result;
        }
        const std::optional<QString> folder = exports::ConfirmKindAndFolder(prompter, request);
        // No folder means the user declined; outcome stays Cancelled.
        if (!folder)
            return result;
        result.folder = *folder;
        // The folder is checked before any lock is taken.
        if (!QFileInfo(result.folder).isDir()) {
            Fail(dm, result, QStringLiteral("Folder %1 tidak ada.").arg(QDir::toNativeSeparators(result.folder)));
            forms.finish();
            return result;
        }
        // Every form of the set, so no form is read or written elsewhere meanwhile.
        FormLocks locks(dm, RegistryFormCodes(dm), choice.period, QStringLiteral("Import All"));
        // When the locks are not taken nothing is loaded, and no message is shown here.
        if (!locks.take()) {
            result.outcome = ImportOutcome::Failed;
            return result;
        }
        // The locks live until RunImportAll returns, so LoadForms' transaction ends while every
        // form is still held.
        const bool loaded = LoadForms(dm, request, forms, records, result);
        forms.finish();
        if (!loaded)
            return result;
        ShowMessageKind(prompter, 1,
                        QStringLiteral("Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan "
                                       "arsip laporan"));
        result.outcome = ImportOutcome::Completed;
    } catch (const db::DbError& e) {
        // A database error can come mid-load, so both bars are closed and files is cleared,
        // leaving a Failed run with no file listed.
        records.finish();
        forms.finish();
        result.files.clear();
        Fail(dm, result, db::DescribeDbError(e));
    } catch (const FormRegistryError& e) {
        forms.finish();
        Fail(dm, result, e.message());
    }
    return result;
}

} // namespace mirel::textimport
