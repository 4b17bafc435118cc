#pragma once
// A coded column's value against its code table, for every window that
// takes codes (list entry windows, group panels, Form 0000's window): known
// and selectable, and its description.
#include "core/forms/FormDecl.h"

#include <QString>

namespace mirel {
class DataModule;
}

namespace mirel::forms {

// The regulator's lists (`mirel_ref_*`: `sandi`, `selectable`) as opposed to
// a form's office table used as a list.
bool IsRegulatorList(const ColumnDecl& column);
// The column a code table is keyed by: `sandi` in the regulator's lists, the
// office code in a form table used as a list.
QString CodeKeyColumn(const ColumnDecl& column);

// False (with "Kode sandi tersebut tidak ada") for an unknown or unselectable
// code; a blank code, or a column without a code table, passes. `within`
// narrows the code table (an SQL condition built with quoted values).
bool CheckCode(DataModule& dm, const ColumnDecl& column, const QString& code, const QString& within = {});
// The code's description from its code table; "" for a blank code.
QString CodeDescription(DataModule& dm, const ColumnDecl& column, const QString& code, const QString& within = {});

} // namespace mirel::forms
