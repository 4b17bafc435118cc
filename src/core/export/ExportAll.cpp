/*
 * Writes every registry form to its regulator file, and replaces the earlier set only once all
 * forms were written. RunExportAll checks the letter number and scope, asks about an archived
 * month, locks the registry's forms, confirms the months and folder, then drives WriteEveryForm.
 * WriteEveryForm calls ExportForm once per form and commits the RegulatorFileSet at the end.
 * ExportForm upserts the form's header row, streams its selection, writes the header and detail
 * lines to a temporary file and hands that file to the set. Run carries what the forms share: the
 * result, the public-offering state, the file set and the written list.
 */
#include "core/export/ExportAll.h"

#include "core/base/Progress.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/export/DetailLine.h"
#include "core/export/FormSelection.h"
#include "core/export/HeaderRecord.h"
#include "core/export/RecordColumns.h"
#include "core/export/RegulatorFile.h"
#include "core/export/RegulatorFileSet.h"
#include "core/export/Separators.h"
#include "core/export/Windows1252.h"
#include "core/report/FormLock.h"
#include "core/report/FormMonths.h"
#include "core/report/FormRegistry.h"
#include "core/report/ReportKind.h"
#include "core/data/DbErrorText.h"

#include <QDir>
#include <QFile>

namespace mirel::exports {

namespace {

constexpr qint64 kGaugeEvery = 500; // rows between two moves of the records gauge
constexpr int kWarningsShown = 20;

struct Run {
    DataModule& dm;
    const ExportAllRequest& request;
    Progress& records;
    ExportAllResult& result;
    ExportRunState state;
    RegulatorFileSet files;
    // Copied into result.files only after the commit succeeded, so a failed run reports no files.
    QList<ExportedFile> written; // the set, reported once it replaced the earlier files
};

bool ArchivedAlready(DataModule& dm, const QString& archiveCode) {
    // The archive log is queried by code; any count text other than "0" counts as archived.
    return GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) FROM ") + dm.qualified(QStringLiteral("`mirel_backup_log`")) +
                               QStringLiteral(" WHERE kode_arsip=") + QuoteSql(archiveCode)) != QLatin1String("0");
}

QString ArchiveQuestion(const ReportChoice& choice) {
    return ArchivedMonthNotice(choice) + QStringLiteral(", Lanjutkan ?");
}

// Shown, and kept in the error file unless a failed statement is there already.
bool Fail(Run& run, const QString& message, bool logged = false) {
    // Only the header upsert's failure passes true, so its message is not logged a second time.
    if (!logged)
        run.dm.writeErrorLine(message);
    ShowMessageKind(run.dm.prompter(), 2, message);
    run.result.outcome = ExportOutcome::Failed;
    // Always false, so a caller can return Fail's result directly to stop the form.
    return false;
}

void WarnSeparators(Run& run, const QString& formCode, qint64 lineNumber, const db::Result& rows,
                    const QList<int>& columns) {
    // One warning per affected column, naming it by the selection's column name and the file line.
    for (int col : columns)
        run.result.characterWarnings << QStringLiteral("Form %1 baris %2 kolom %3: tanda \"|\" atau pindah baris "
                                                       "ditulis \"?\"")
                                            .arg(formCode)
                                            .arg(lineNumber)
                                            .arg(rows.columns()[col]);
}

// One form: its header row, then its file written under a hidden name; the
// file takes the regulator's name with the rest of the set.
bool ExportForm(Run& run, const RegisteredForm& form) {
    DataModule& dm = run.dm;
    const QString path = QDir(run.result.folder).filePath(RegulatorFileName(run.request.scope, form.kodeForm));

    const HeaderRecord header = MakeHeaderRecord(run.request.scope, form.kodeForm);
    if (!UpsertHeaderRow(dm, header))
        return Fail(run, QStringLiteral("Proses Header Form ") + form.kodeForm + QStringLiteral(" GAGAL...!"), true);

    const QString selection =
        FormSelectionSql(dm.session().NamaDatabase, dm.session().NamaDatabaseCore, form.namaTable, run.request.scope.choice.period.lastDay());
    // Counting is a scan of the rows of its own, only worth it for a gauge on screen.
    const qint64 total =
        run.records.shown() ? GetSqlValue(dm, FormSelectionCountSql(selection)).toLongLong() : 0;
    db::Result rows = dm.con().stream(selection);
    // Stops the run when RecordColumnsProblem reports a problem with the table's selection
    // columns, before any file is opened.
    if (const QString problem = RecordColumnsProblem(form.namaTable, rows.columns()); !problem.isEmpty())
        return Fail(run, problem);

    RegulatorFile file(path);
    // The codes come from stored parameters; the letter was checked on input.
    HeaderRecord inFile = header;
    // Only the file's copy gets "?" for a separator; UpsertHeaderRow above already stored the
    // codes as they are.
    if (ReplaceSeparators(inFile.sectorCode) + ReplaceSeparators(inFile.institutionCode) > 0)
        run.result.characterWarnings << QStringLiteral("Form %1 baris 1: tanda \"|\" atau pindah baris pada kode "
                                                       "sektor atau sandi BPR ditulis \"?\"")
                                            .arg(form.kodeForm);
    QByteArray headerLine;
    AppendWindows1252(headerLine, HeaderLine(inFile));
    if (!file.open() || !file.writeLine(headerLine))
        return Fail(run, file.errorText());

    run.records.start(QStringLiteral("%"), total);
    DetailLineRenderer renderer(form.kodeForm, rows, run.state);
    qint64 written = 0;
    while (rows.next()) {
        // A write failure finishes the records gauge, shows the message and stops the whole run.
        if (!file.writeLine(renderer.render(rows))) {
            run.records.finish();
            return Fail(run, file.errorText());
        }
        ++written;
        const qint64 lineNumber = written + 1; // the header is line 1
        if (const int replaced = renderer.replacedCharacters(); replaced > 0)
            run.result.characterWarnings << QStringLiteral("Form %1 baris %2: %3 karakter di luar kode Windows-1252 "
                                                           "ditulis \"?\"")
                                                .arg(form.kodeForm)
                                                .arg(lineNumber)
                                                .arg(replaced);
        if (!renderer.separatorColumns().isEmpty())
            WarnSeparators(run, form.kodeForm, lineNumber, rows, renderer.separatorColumns());
        // Steps at every 500th line; the step after the loop brings the gauge to the exact count.
        if (written % kGaugeEvery == 0)
            run.records.step(written);
    }
    run.records.step(written);
    run.records.finish();
    if (!file.finish())
        return Fail(run, file.errorText());
    // The temporary file goes to the set with its final path; nothing replaces an earlier file
    // until the commit.
    run.files.add(file.releaseTemporary(), path);
    run.written << ExportedFile{form.kodeForm, path, written};
    return true;
}

void ShowCharacterWarnings(DataModule& dm, const QStringList& warnings) {
    if (warnings.isEmpty())
        return;
    // With 25 warnings, the first 20 are shown plus one line counting the remaining 5.
    QStringList lines = warnings.mid(0, kWarningsShown);
    if (warnings.size() > kWarningsShown)
        lines << QStringLiteral("... dan %1 baris lainnya").arg(warnings.size() - kWarningsShown);
    ShowMessageKind(dm.prompter(), 2, lines.join(QLatin1Char('\n')));
}

} // namespace

QString DefaultExportFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\SlikClient\\inisialisasi");
#else
    return QDir::homePath();
#endif
}

bool WriteEveryForm(const QList<RegisteredForm>& registry, Progress& forms,
                    const std::function<bool(const RegisteredForm&)>& writeForm, RegulatorFileSet& files,
                    const QString& folder, QString& commitError) {
    // Each form restarts the gauge with its table name in the caption and the same total, then
    // steps to its index: while the second of three forms is written, the gauge shows 1 of 3.
    forms.start(QStringLiteral("%"), registry.size());
    for (qsizetype i = 0; i < registry.size(); ++i) {
        forms.start(QStringLiteral("% ") + registry[i].namaTable, registry.size());
        forms.step(i);
        // A failing form has already shown its message, so commitError stays empty and the caller
        // adds nothing.
        if (!writeForm(registry[i])) {
            forms.finish();
            return false;
        }
    }
    forms.step(registry.size());
    // Reached only when every form was written; a commit error comes back through commitError. On
    // success the gauge is left for the caller to finish after its messages.
    const bool committed = files.commit(folder, commitError);
    if (!committed)
        forms.finish();
    return committed;
}

std::optional<QString> ConfirmKindAndFolder(Prompter& prompter, const ExportAllRequest& request) {
    // The kind question is asked only when the request wants it; a No ends with nullopt.
    if (request.confirmKind &&
        !ShowMessageKind(prompter, 3,
                         QStringLiteral("Pastikan Anda sudah memilih Kode Jenis Laporan dengan benar, Lanjutkan ?")))
        return std::nullopt;
    // A given folder skips the dialog. Otherwise the dialog opens at startFolder or
    // DefaultExportFolder, and a cancelled or empty choice ends with nullopt.
    if (!request.folder.isEmpty())
        return request.folder;
    const std::optional<QString> chosen =
        prompter.chooseFolder(QStringLiteral("Pilih Folder Penyimpanan"),
                              request.startFolder.isEmpty() ? DefaultExportFolder() : request.startFolder);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

ExportAllResult RunExportAll(DataModule& dm, const ExportAllRequest& request, Progress& forms, Progress& records) {
    ExportAllResult result;
    const ReportChoice& choice = request.scope.choice;
    Prompter& prompter = dm.prompter();
    try {
        // Only the kind that writes the letter into the header is held to it.
        if (const QString problem = ReportKindAt(choice.kind).carriesLetterNumber
                                        ? LetterNumberProblem(choice.letterNumber)
                                        : QString();
            !problem.isEmpty()) {
            ShowMessageKind(prompter, 2, problem);
            result.outcome = ExportOutcome::Failed;
            return result;
        }
        // A scope problem also stops the run with its own message, before the archive check and
        // before any lock.
        if (const QString problem = ScopeProblem(request.scope); !problem.isEmpty()) {
            ShowMessageKind(prompter, 2, problem);
            result.outcome = ExportOutcome::Failed;
            return result;
        }
        // An archived month is only asked about; declining returns without setting a failure
        // outcome.
        if (ArchivedAlready(dm, ArchiveCode(choice)) && !ShowMessageKind(prompter, 3, ArchiveQuestion(choice)))
            return result;
        // Every form of the set, so no import changes a form between its
        // check and its file, and a second Export All never writes into the
        // same folder at once.
        FormLocks locks(dm, RegistryFormCodes(dm), choice.period, QStringLiteral("Export All"));
        // A refused lock ends as Failed. A No to the months question just below returns with the
        // outcome unset, as the archive, kind and folder questions do.
        if (!locks.take()) {
            result.outcome = ExportOutcome::Failed;
            return result;
        }
        // Files are labelled with the month: another month's rows are asked about.
        if (!ConfirmFormMonths(dm, choice.period))
            return result;
        const std::optional<QString> folder = ConfirmKindAndFolder(prompter, request);
        if (!folder)
            return result;
        result.folder = *folder;

        // The last three members start empty; ExportForm reaches everything else through run.
        Run run{dm, request, records, result, {}, {}, {}};
        if (QString error; !WriteEveryForm(
                ReadFormRegistry(dm), forms, [&](const RegisteredForm& f) { return ExportForm(run, f); }, run.files,
                result.folder, error)) {
            // An empty error means a form failed and already showed its message. A non-empty one
            // comes from the commit and is logged and shown here.
            if (!error.isEmpty())
                Fail(run, error);
            return result;
        }
        result.files = run.written;
        // Character warnings come before the completion message, and the forms gauge is finished
        // only after both.
        ShowCharacterWarnings(dm, result.characterWarnings);
        ShowMessageKind(prompter, 1,
                        QStringLiteral("Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk menyimpan "
                                       "arsip laporan"));
        forms.finish();
        result.outcome = ExportOutcome::Completed;
    } catch (const db::DbError& e) {
        // A database error finishes both gauges, whichever of them was running.
        records.finish();
        forms.finish();
        ShowMessageKind(prompter, 2, db::DescribeDbError(e));
        result.outcome = ExportOutcome::Failed;
    } catch (const FormRegistryError& e) {
        // Registry errors are written to the error file as well as shown.
        forms.finish();
        dm.writeErrorLine(e.message());
        ShowMessageKind(prompter, 2, e.message());
        result.outcome = ExportOutcome::Failed;
    }
    return result;
}

} // namespace mirel::exports
