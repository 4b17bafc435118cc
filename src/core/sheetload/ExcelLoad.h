#pragma once
// "Buka File Excel" of a list window: the chosen workbook's sheet replaces or
// updates the rows of the window's form table, all of them or none.
// `mirel-cli load-excel` runs the same.
#include "core/sheetload/SheetLoad.h"

#include <optional>

namespace mirel {
class DataModule;
class Progress;
class Prompter;
} // namespace mirel
namespace mirel::forms {
struct FormDecl;
}

namespace mirel::sheetload {

struct ExcelLoadRun {
    enum class Outcome {
        Loaded,
        Declined, // the question answered No: nothing changed
        Failed,   // nothing changed; `load.problems` say where, or the form was held elsewhere (shown)
    };
    Outcome outcome = Outcome::Declined;
    SheetLoad load{};
};

// The open dialog for a workbook; empty when cancelled.
std::optional<QString> ChooseExcelFile(Prompter& prompter);

// Whether the form's list window has "Buka File Excel".
bool HasExcelLoad(const forms::FormDecl& form);

// The question, the whole sheet checked, then loaded in one transaction, and
// the closing message. The form must have an Excel load.
ExcelLoadRun RunExcelLoad(DataModule& dm, const forms::FormDecl& form, const QString& path, Progress& progress);

} // namespace mirel::sheetload
