#pragma once
// A written workbook opened in the desktop's spreadsheet program, as users
// expect after an export; off a desktop (tests, a server) nothing opens.
#include <QString>

namespace mirel::ui {

void OpenWrittenFile(const QString& path);

} // namespace mirel::ui
