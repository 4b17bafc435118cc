/*
 * Chooses and runs the window for a report form by its declared shape. The single-record form goes
 * through OpenForm0000. Position and record lists are built on the stack, opened, pointed at the
 * row the opening names, shown modally, and freed on return.
 */
#include "ui/forms/FormWindows.h"

#include "ui/forms/Form0000Window.h"
#include "core/forms/FormDecl.h"
#include "ui/forms/PositionListWindow.h"
#include "ui/forms/RecordListWindow.h"

#include <QTimer>

namespace mirel::ui {

void OpenFormWindow(DataModule& dm, const forms::FormDecl& form, const FormOpening& opening, QWidget* parent) {
    switch (form.shape) {
    case forms::FormShape::SingleRecord:
        OpenForm0000(dm, opening.reportKind, opening.institutionCode, parent);
        return;
    case forms::FormShape::PositionList: {
        PositionListWindow w(dm, form, opening.reportDate, parent);
        if (!w.openList())
            return;
        if (!opening.office.isEmpty())
            w.showBranch(opening.office);
        w.exec();
        return;
    }
    case forms::FormShape::RecordList: {
        RecordListWindow w(dm, form, opening.reportDate, parent);
        w.openList();
        if (!opening.office.isEmpty() || !opening.rowKey.isEmpty()) {
            const bool found = w.showRow(opening.office, opening.rowKey);
            // The zero-delay timer fires only once exec's event loop is running, so the entry
            // window opens over a list that is already shown and positioned. This happens only
            // when showRow found the row.
            if (found && form.edit == forms::EditStyle::EntryWindow)
                QTimer::singleShot(0, &w, [&w] { w.editRow(); });
        }
        w.exec();
        return;
    }
    }
}

} // namespace mirel::ui
