#pragma once
// Export All Excel: one Excel 2007+ workbook per registry form, of the rows
// Export All writes, named as the form's regulator file but ending ".xls"
// (the name the banks' habits and scripts expect). The workbooks of a run
// replace the earlier ones together or not at all.
#include "core/export/ExportAll.h"

namespace mirel::excel {

struct ExportAllExcelRequest {
    exports::ExportAllRequest files;
    QString windowCaption; // the main window's; its bank part is the second header line
};

// The kind question, the folder, then every registry form. `forms` counts the
// forms ("% " + table while one is written), `records` the current form's rows.
exports::ExportAllResult RunExportAllExcel(DataModule& dm, const ExportAllExcelRequest& request, Progress& forms,
                                           Progress& records);

// "LBBPRK-0600-R-M-20240331-600123-01.xls"
QString WorkbookFileName(const exports::ExportScope& scope, const QString& formCode);

} // namespace mirel::excel
