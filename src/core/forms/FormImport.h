#pragma once
// A form's pull from core banking or the ledger. One declaration per form,
// run by the list window's Import and by `mirel-cli import` alike.
#include "core/common/Offices.h"

#include <QDate>
#include <QString>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::forms {

struct FormDecl;

struct ImportRun {
    enum class Outcome {
        Imported,
        Declined, // the question answered No: nothing changed
        NoData,   // nothing to import for the month: nothing changed
        Failed,   // rolled back; `error` says why
    };
    Outcome outcome = Outcome::Declined;
    QString error{};   // the reason, for the window's error list
    QString summary{}; // what an import did, one line for the command line

    // The list and its totals are read again.
    bool reopen() const { return outcome == Outcome::Imported; }
    explicit operator bool() const { return outcome == Outcome::Imported; }
};

using ImportFn = ImportRun (*)(DataModule& dm, const QDate& reportDate, const Office& office,
                               Progress& progress);

struct FormImport {
    // A record-list form's pull for one office (the consolidated entry for
    // all). Null for a position form: the position list computes its lines
    // from the ledger, one branch or all.
    ImportFn run = nullptr;
};

// A record-list form's import as its window and `mirel-cli import` run it:
// the declared `run`, with the month and office it covered recorded by the
// import's own transaction (right after it, for an import without one).
// While another workstation holds the form (FormLock.h) the warning names it
// and the import is Failed with no `error` of its own; nothing is written.
ImportRun RunFormImport(DataModule& dm, const FormDecl& form, const QDate& reportDate, const Office& office,
                        Progress& progress);

} // namespace mirel::forms
