#pragma once
// What one month's files are written for: the main window's choice and the
// bank's codes. File names, header records and `mirel_header` rows all come
// from it.
#include "core/report/ReportChoice.h"

#include <QString>

namespace mirel::exports {

inline constexpr char kReportType[] = "LBBPRK";

struct ExportScope {
    ReportChoice choice{};
    QString sectorCode{};      // `kode_sektor_ljk`
    QString institutionCode{}; // `kode_ljk`
};

// "LBBPRK-<form>-R-M-<yyyyMMdd>-<kode_ljk>-01.txt" ("-K-M-" for the correction
// kinds). One file per form whatever its size, so the sequence is always 01;
// the correction number is not part of the name.
QString RegulatorFileName(const ExportScope& scope, const QString& formCode);

// Why the scope's codes cannot name the files and head their records, or
// empty: the institution code is part of every file name, so a "/" or "\"
// would put a file outside the chosen folder; neither code may hold what a
// field of the file cannot carry.
QString ScopeProblem(const ExportScope& scope);

} // namespace mirel::exports
