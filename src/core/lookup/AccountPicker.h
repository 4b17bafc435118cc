#pragma once
// The account picker (`Tfr_DaftarPerkiraan`): the chart of accounts `perkiraan`,
// names indented by level, sorted by a clicked column, located by code or name;
// accounts the core-banking modules reserve cannot be picked.
#include "core/base/Decimal.h"
#include "core/lookup/LookupSort.h"

#include <QList>
#include <QString>

namespace mirel {

class DataModule;

struct AccountRow {
    QString kode_perk;
    QString nama_perk; // indented by four blanks per level, as shown
    QString nm_perk;   // the name as stored
    QString kode_alternatif;
    QString type_perk;
    QString g_or_d;
    Decimal saldo_akhir;
};

// The columns the grid shows, in grid order: result columns of the query.
inline constexpr const char* kAccountSortColumns[] = {"nama_perk", "kode_perk", "kode_alternatif",
                                                      "type_perk", "g_or_d", "saldo_akhir"};
// At start the list is sorted by `kode_perk`, ascending.
SortState InitialAccountSort();
// A click on the title of grid column `column` (index into kAccountSortColumns).
SortState ClickAccountSort(const SortState& state, int column);

QString AccountsSql(const QString& database, const SortState& sort);
QList<AccountRow> ReadAccounts(DataModule& dm, const SortState& sort);

// The first account (in list order) whose code begins with the trimmed text, else
// the first whose name does (case-insensitive); -1 for none or a blank text.
int LocateAccount(const QList<AccountRow>& rows, const QString& text);

// "Pilih" and a double click: an account listed for the module "MOD" in
// `app_kode_perk_limit` is refused with a warning.
bool AccountPickAllowed(DataModule& dm, const QString& kodePerk);

// Shown when the picker opens without a working connection; true when connected.
bool AccountPickerConnected(DataModule& dm);

} // namespace mirel
