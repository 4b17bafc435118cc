#pragma once
// Import TXT of a list window (`bt_import_text`): the run of core/textimport
// with the window's gauge; bad lines go to the window's error list.
class QProgressBar;

namespace mirel {
class DataModule;
}
namespace mirel::forms {
struct FormDecl;
}

namespace mirel::ui {

class ErrorList;

// True when the file replaced the table's rows: the window reads its list again.
bool ImportTextIntoForm(DataModule& dm, const forms::FormDecl& form, QProgressBar* gauge, ErrorList* errors);

} // namespace mirel::ui
