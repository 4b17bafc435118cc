#pragma once
// The list windows' buttons that many record-list forms show, and the hooks
// of the forms that have nothing else of their own.
#include "core/forms/RecordHooks.h"

namespace mirel::forms {

inline constexpr ListButton kRefresh{"bt_refresh", "Refresh"};
inline constexpr ListButton kSearch{"bt_search", ""};
inline constexpr ListButton kImport{"bt_import", "Import"};
inline constexpr ListButton kInertImport{"bt_import", "Import", true};
inline constexpr ListButton kExport{"bt_export", "Export"};
inline constexpr ListButton kInertExport{"bt_export", "Export", true};
inline constexpr ListButton kInertSearch{"bt_search", "", true};
inline constexpr ListButton kOpenExcel{"bt_open", "Buka File Excel"};
inline constexpr ListButton kImportText{"bt_import_text", "Import TXT"};
inline constexpr ListButton kImportAll{"bt_import_all", "Import All"};
inline constexpr ListButton kKonsol{"bt_konsol", "View Konsol"};

inline constexpr ListButton kRefreshOnly[] = {kRefresh};
inline constexpr ListButton kImportOnly[] = {kImport};
inline constexpr ListButton kInertImportOnly[] = {kInertImport};

// The office box over `sandi_kantor`: "000 - Konsolidasi" shows every row.
inline constexpr OfficeBox kOfficeBySandiKantor{.offices = ReportOffices, .officeColumn = "sandi_kantor"};

// The Export to Excel of the loan and asset lists: "LaporanMirelNNNN...xls".
inline constexpr ListExportDecl kExportAs0400{.filePrefix = "LaporanMirel0400"};
inline constexpr ListExportDecl kExportAs0601{.filePrefix = "LaporanMirel0601"};
inline constexpr ListExportDecl kExportAs0602{.filePrefix = "LaporanMirel0602"};
inline constexpr ListExportDecl kExportAs1600{.filePrefix = "LaporanMirel1600"};
inline constexpr ListExportDecl kExportAs1700{.filePrefix = "LaporanMirel1700"};
inline constexpr ListExportDecl kExportAs1800{.filePrefix = "LaporanMirel1800"};

// Edit on an empty list of the asset lists 1700-1900.
inline constexpr const char* kTidakAdaData = "Maaf, Tidak ada data...!";

inline constexpr RecordHooks kRefreshOnlyHooks{.buttons = kRefreshOnly};
inline constexpr RecordHooks kImportOnlyHooks{.buttons = kImportOnly};
inline constexpr RecordHooks kInertImportOnlyHooks{.buttons = kInertImportOnly};

} // namespace mirel::forms
