#include "forms/FormWindows.h"

#include "forms/FormDecl.h"
#include "forms/PositionListWindow.h"
#include "forms/RecordListWindow.h"

namespace mirel::ui {

void OpenFormWindow(DataModule& dm, const forms::FormDecl& form, const QDate& reportDate, QWidget* parent) {
    if (form.shape == forms::FormShape::PositionList) {
        PositionListWindow w(dm, form, reportDate, parent);
        if (w.openList())
            w.exec();
        return;
    }
    RecordListWindow w(dm, form, reportDate, parent);
    w.openList();
    w.exec();
}

} // namespace mirel::ui
