#pragma once
// A list window's Export to an Excel 97-2003 workbook: its question, whether
// an empty list is refused, the save dialog's file name and the third header
// line. Declared in the form's own file.

namespace mirel::forms {

struct ListExportDecl {
    const char* question = "Yakin ingin mengexport data dalam bentuk file excel ?";
    bool refuseEmpty = true;
    const char* filePrefix = "";       // + ddMMyyyyhhmmss + ".xls"
    const char* thirdHeader = nullptr; // null: the office box's text
};

} // namespace mirel::forms
