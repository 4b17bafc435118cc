#pragma once
// The main window's opener of a report form: the form's list window by its
// shape, handed the reporting date, its list opened, shown modally and freed.
// The right check and the active menu code come first (OpenFormAllowed).
#include <QDate>

class QWidget;

namespace mirel {
class DataModule;
}

namespace mirel::forms {
struct FormDecl;
}

namespace mirel::ui {

void OpenFormWindow(DataModule& dm, const forms::FormDecl& form, const QDate& reportDate, QWidget* parent);

} // namespace mirel::ui
