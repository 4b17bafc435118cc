#pragma once
// Export All: the month's regulator files, one per form of the registry in
// ascending form code, each with its header record and its `mirel_header`
// row. The desktop program and `mirel-cli export-all` both run this, so their
// files are the same to the byte.
#include "core/export/ExportScope.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace mirel {
struct RegisteredForm;
class DataModule;
class Progress;
class Prompter;
} // namespace mirel

namespace mirel::exports {

struct ExportAllRequest {
    ExportScope scope;
    QString folder{};        // empty: chosen in the folder dialog
    QString startFolder{};   // where that dialog opens
    bool confirmKind = true; // the window asks whether the kind is right; the command line names it
};

struct ExportedFile {
    QString formCode;
    QString path;
    qint64 records = 0;
};

enum class ExportOutcome {
    Cancelled, // a question answered No or the dialog cancelled: nothing touched
    Completed,
    Failed,    // the message was shown; the folder holds what it held before
};

struct ExportAllResult {
    ExportOutcome outcome = ExportOutcome::Cancelled;
    QString folder;
    QList<ExportedFile> files; // the files now in the folder: all of the set, or none
    QStringList characterWarnings; // "Form 0600 baris 3: ..." per line and field with a "?"
};

// Where the folder dialog opens the first time.
QString DefaultExportFolder();

// The kind question (when the request asks it) and the folder (the request's,
// or the dialog's): the folder, or nullopt when answered No or cancelled.
// Export All and Import All ask the same.
std::optional<QString> ConfirmKindAndFolder(Prompter& prompter, const ExportAllRequest& request);

class RegulatorFileSet;

// Every registry form in turn, the forms gauge showing "% " + its table, then
// the run's files take their names together. False when a form fails
// (`writeForm` showed why) or the files cannot take their names (`commitError`).
bool WriteEveryForm(const QList<RegisteredForm>& registry, Progress& forms,
                    const std::function<bool(const RegisteredForm&)>& writeForm, RegulatorFileSet& files,
                    const QString& folder, QString& commitError);

// The archive-code question, the kind question and the folder (unless given),
// then every registry form. `forms` counts the forms ("% " + table while one
// is written), `records` the current form's rows.
ExportAllResult RunExportAll(DataModule& dm, const ExportAllRequest& request, Progress& forms, Progress& records);

} // namespace mirel::exports
