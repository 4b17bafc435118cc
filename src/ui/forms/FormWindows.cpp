#include "forms/FormWindows.h"

#include "forms/FormDecl.h"
#include "forms/RecordListWindow.h"

namespace mirel::ui {

void OpenFormWindow(DataModule& dm, const forms::FormDecl& form, const QDate& reportDate, QWidget* parent) {
    RecordListWindow w(dm, form, reportDate, parent);
    w.openList();
    w.exec();
}

} // namespace mirel::ui
