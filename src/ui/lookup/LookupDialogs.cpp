/*
 * Opens the lookup dialogs modally and returns what was chosen, or nullopt when nothing was. Each
 * function builds its window and runs exec. It reads the result from the window only after exec
 * returns.
 */
#include "ui/lookup/LookupDialogs.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/lookup/AccountPicker.h"
#include "ui/lookup/AddMemoWindow.h"
#include "ui/lookup/DaftarPerkiraanWindow.h"
#include "core/lookup/LookupNames.h"
#include "ui/lookup/MasterRefWindow.h"

namespace mirel::ui {

std::optional<PickedCode> PickReferenceCode(DataModule& dm, const QString& table, const QString& descriptionColumn,
                                            const QString& preFilter, bool hasIdAndSelectable, QWidget* parent,
                                            const QString& codeColumn) {
    ReferenceSource source;
    try {
        // The reference source and its code column are checked before any window opens. A
        // LookupError shows its message and returns nullopt without a window.
        source = WorkingReferenceSource(dm.session(), table, descriptionColumn, preFilter, hasIdAndSelectable);
        source.codeColumn = CheckedColumn(codeColumn);
    } catch (const LookupError& e) {
        ShowMessageKind(dm.prompter(), 2, e.message());
        return std::nullopt;
    }
    MasterRefWindow w(dm, source, parent);
    w.exec();
    const std::optional<ReferenceRow> picked = w.picked();
    if (!picked)
        return std::nullopt;
    return PickedCode{picked->sandi, picked->keterangan};
}

std::optional<QString> PickAccount(DataModule& dm, QWidget* parent) {
    // Without a connected account picker, no window opens and nothing is returned.
    if (!AccountPickerConnected(dm))
        return std::nullopt;
    DaftarPerkiraanWindow w(dm, parent);
    w.setStatus(1);
    // The window is started at status 1; only a successful pick moves it to 2 and sets the code.
    w.exec();
    return w.pickedCode();
}

std::optional<QString> EditMemoText(DataModule& dm, const QString& caption, const QString& text, QWidget* parent) {
    AddMemoWindow w(dm, caption, text, parent);
    w.exec();
    return w.confirmedText();
}

} // namespace mirel::ui
