#pragma once
// Form 0000, the reporting bank's master record: the single row of
// `mirel_f0000` as its window shows it (defaults on first use), the window's
// required fields by report kind, and its save.
#include "core/forms/RecordStatements.h"

#include <QStringList>

namespace mirel {
class DataModule;
}

namespace mirel::forms {

// Flags are stored 1 (ticked) or 2 (not).
inline constexpr auto kFlagYes = "1";
inline constexpr auto kFlagNo = "2";

struct BasicInformation {
    RecordValues values;  // every column of mirel_f0000, RecordValues form
    QString sandiBank;    // shown and checked, not stored
};
// The bank code's length in the window.
inline constexpr int kSandiBankWidth = 6;

// The stored row, or a new one with the bank's defaults: its name and
// telephone from the set-up, address from APP_ALAMAT_LEMBAGA, regency "0102",
// OJK office "021", and the bank code from the institution code (else the
// user's branch office's `sandi_bank`).
BasicInformation LoadBasicInformation(DataModule& dm, const QString& institutionCode);

// The audit fields that report kind 3 (the accountant's adjustment) requires.
QStringList AuditFieldsRequired(int reportKind);

// Whether the user may save (fr_FormMirel0000Insert), checked silently.
bool BasicInformationSaveAllowed(DataModule& dm);

// False, with a warning naming the field, when a typed text is longer than its
// column or holds what the regulator's file cannot carry (TextProblem).
bool BasicInformationTextsFit(DataModule& dm, const RecordValues& values);

// Replaces the row in one transaction with the user log on; a failure keeps
// the row that was there and gives false (texts that do not fit are refused
// first, with their warning).
bool SaveBasicInformation(DataModule& dm, const RecordValues& values);

// The save's INSERT, for the tests of its column list.
QString BasicInformationInsert(const QString& database, const RecordValues& values);

} // namespace mirel::forms
