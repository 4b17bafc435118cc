#pragma once
// "Buka File Excel" of a list window (`bt_open`): the open dialog, the chosen
// name in the window's file box, then the load of core/sheetload with the
// window's gauge while the grid is not repainted; bad cells go to the
// window's error list.
class QLineEdit;
class QProgressBar;
class QWidget;

namespace mirel {
class DataModule;
}
namespace mirel::forms {
struct FormDecl;
}

namespace mirel::ui {

class ErrorList;

// True when the sheet changed the table's rows: the window reads its list again.
bool LoadExcelIntoForm(DataModule& dm, const forms::FormDecl& form, QLineEdit* fileBox, QWidget* grid,
                       QProgressBar* gauge, ErrorList* errors);

} // namespace mirel::ui
