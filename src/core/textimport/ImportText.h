#pragma once
// Import TXT of a list window: one chosen regulator file replaces the rows of
// the window's form table, all of them or none. `mirel-cli import-txt` runs
// the same.
#include "core/textimport/TextProblem.h"

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel
namespace mirel::forms {
struct FormDecl;
}

namespace mirel::textimport {

struct TextImportRun {
    enum class Outcome {
        Imported,
        Declined, // the question answered No or the dialog cancelled: nothing changed
        Failed,   // nothing changed; `problems` say where, or the form was held elsewhere (shown)
    };
    Outcome outcome = Outcome::Declined;
    QString path{};
    qint64 records = 0;
    TextProblems problems{};
};

// The question, the open dialog unless `path` is given, the load in one
// transaction and the message.
TextImportRun RunImportText(DataModule& dm, const forms::FormDecl& form, const QString& path, Progress& progress);

} // namespace mirel::textimport
