#pragma once
// The Import of Forms 0901 and 1401: each ledger account behind the summary
// form's "other" line, at its balance, under the account's name, for one
// office or every branch.
#include "core/common/LedgerBalances.h"
#include "core/common/Offices.h"
#include "core/forms/FormImport.h"
#include "core/forms/RecordHooks.h"

namespace mirel::forms {

struct OtherItemsSource {
    const char* table = "";         // mirel_f0901
    const char* positionTable = ""; // mirel_ref_pos_form0900, whose line maps the accounts
    const char* line = "";          // 1299990000
};

// Asks first; the rows of the offices are added or their amounts rewritten and
// the consolidated rows ("000") of the descriptions refreshed, in one
// transaction. PerAccount reads each figure with its own statements (the reference).
ImportRun ImportOtherItems(DataModule& dm, const OtherItemsSource& source, const QDate& reportDate,
                           const Office& office, LedgerBalances::Mode mode = LedgerBalances::Mode::Grouped);

// The offices these lists choose from: the branches, without "000".
QList<Office> OtherItemsOffices(DataModule& dm);
inline constexpr OfficeBox kOtherItemsBranches{.offices = OtherItemsOffices, .officeColumn = "sandi_kantor"};

// "Hapus Sandi Kantor=… Uraian=… Jumlah=…"
QString OtherItemsDeleteLog(const RecordValues& row);

} // namespace mirel::forms
