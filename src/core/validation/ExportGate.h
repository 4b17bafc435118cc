#pragma once
// Export All checks the month first: with errors found it asks whether to go
// on, and the answer and the count go to the user log.
#include <QDate>

namespace mirel {
class DataModule;
class Progress;
} // namespace mirel

namespace mirel::validation {

// The user log's menu code of the gate's line.
inline constexpr const char* kExportGateMenu = "fr_MIRELMenuValidasi";

// True when the month has no errors or the user chose to go on.
bool ExportDespiteErrors(DataModule& dm, const QDate& reportDate, Progress& progress);

} // namespace mirel::validation
