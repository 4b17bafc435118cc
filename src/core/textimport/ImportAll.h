#pragma once
// Import All: every form of the registry read back from the month's regulator
// files in one folder, named as Export All names them. The forms change
// together or not at all; a form without its file keeps its rows. The desktop
// program and `mirel-cli import-all` both run this.
#include "core/export/ExportAll.h"
#include "core/textimport/TextProblem.h"

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::textimport {

// The same choices as Export All's: the scope (file names, archive code), the
// folder or its dialog, and whether the kind is asked about.
using ImportAllRequest = exports::ExportAllRequest;

// A file read: its form, path and records.
using ImportedFile = exports::ExportedFile;

enum class ImportOutcome {
    Cancelled, // a question answered No or the dialog cancelled: nothing touched
    Refused,   // the month is archived: nothing read
    Completed,
    Failed,    // nothing changed; `problems` say where
};

struct ImportAllResult {
    ImportOutcome outcome = ImportOutcome::Cancelled;
    QString folder;
    QList<ImportedFile> files; // the files read, in registry order
    TextProblems problems;
};

// The archived-month warning, the kind question, the folder (unless given),
// then every registry form. `forms` counts the forms ("% " + table while one
// is read), `records` the current file's bytes.
ImportAllResult RunImportAll(DataModule& dm, const ImportAllRequest& request, Progress& forms, Progress& records);

} // namespace mirel::textimport
