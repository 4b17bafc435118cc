#include "forms/FormWindows.h"

#include "forms/Form0000Window.h"
#include "forms/FormDecl.h"
#include "forms/PositionListWindow.h"
#include "forms/RecordListWindow.h"

namespace mirel::ui {

void OpenFormWindow(DataModule& dm, const forms::FormDecl& form, const FormOpening& opening, QWidget* parent) {
    switch (form.shape) {
    case forms::FormShape::SingleRecord:
        OpenForm0000(dm, opening.reportKind, opening.institutionCode, parent);
        return;
    case forms::FormShape::PositionList: {
        PositionListWindow w(dm, form, opening.reportDate, parent);
        if (w.openList())
            w.exec();
        return;
    }
    case forms::FormShape::RecordList: {
        RecordListWindow w(dm, form, opening.reportDate, parent);
        w.openList();
        w.exec();
        return;
    }
    }
}

} // namespace mirel::ui
