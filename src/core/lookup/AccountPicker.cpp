/*
 * Backs the chart-of-accounts picker of the working database. A macro-expanded query reads
 * perkiraan, sorted by a column the user clicks, and the rows it returns can be searched by code
 * or name. Before a pick is accepted, the code is checked against app_kode_perk_limit and the
 * connection is checked; a refused pick shows a warning.
 */
#include "core/lookup/AccountPicker.h"

#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"

#include <QHash>
#include <algorithm>
#include <iterator>

namespace mirel {

namespace {
// The &-macros are filled in by ExpandMacros. nama_perk is indented by level_perk*4 blanks, so
// level 2 gives 8 blanks, while nm_perk keeps the name as stored.
const char* const kQuery =
    "SELECT kode_perk,CAST(CONCAT(REPEAT(' ',level_perk*4),nama_perk) AS CHAR(255)) AS nama_perk,"
    "kode_alternatif,kode_konsolidasi,type_perk,saldo_akhir,d_or_k,g_or_d ,level_perk,id_induk,"
    "saldo_awal,saldo_kredit,saldo_debet,kode_induk,id_perk,nama_perk as nm_perk "
    "FROM &NAMA_TABLE &WHERE &WHERE2 &ORDER &LIMIT";
} // namespace

SortState InitialAccountSort() { return {QStringLiteral("kode_perk"), false}; }

SortState ClickAccountSort(const SortState& state, int column) {
    // A column index outside the six grid columns leaves the sort unchanged.
    if (column < 0 || column >= int(std::size(kAccountSortColumns)))
        return state;
    return ClickSort(state, QString::fromLatin1(kAccountSortColumns[column]));
}

QString AccountsSql(const QString& database, const SortState& sort) {
    // Only the picker's own column names reach ORDER BY.
    SortState order = sort;
    // A sort column not in kAccountSortColumns falls back to kode_perk ascending, and the
    // descending flag is reset with it.
    if (std::find_if(std::begin(kAccountSortColumns), std::end(kAccountSortColumns), [&](const char* c) {
            return sort.column == QLatin1String(c);
        }) == std::end(kAccountSortColumns))
        order = InitialAccountSort();
    const QHash<QString, QString> macros{
        {QStringLiteral("NAMA_TABLE"), database + QStringLiteral(".perkiraan")},
        {QStringLiteral("WHERE"), QStringLiteral("WHERE 0=0")},
        {QStringLiteral("WHERE2"), QString()},
        {QStringLiteral("ORDER"), OrderClause(order)},
        {QStringLiteral("LIMIT"), QString()},
    };
    return ExpandMacros(QString::fromLatin1(kQuery), macros);
}

QList<AccountRow> ReadAccounts(DataModule& dm, const SortState& sort) {
    // Columns are found by name, so the reader does not depend on their position in the SELECT.
    db::Result r = dm.con().query(AccountsSql(dm.session().NamaDatabase, sort));
    const int code = r.indexOf(QStringLiteral("kode_perk")), name = r.indexOf(QStringLiteral("nama_perk")),
              plain = r.indexOf(QStringLiteral("nm_perk")), alt = r.indexOf(QStringLiteral("kode_alternatif")),
              type = r.indexOf(QStringLiteral("type_perk")), gd = r.indexOf(QStringLiteral("g_or_d")),
              balance = r.indexOf(QStringLiteral("saldo_akhir"));
    QList<AccountRow> rows;
    while (r.next())
        rows << AccountRow{r.text(code),  r.text(name), r.text(plain),      r.text(alt),
                           r.text(type), r.text(gd),   r.decimal(balance)};
    return rows;
}

int LocateAccount(const QList<AccountRow>& rows, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].kode_perk.startsWith(t, Qt::CaseInsensitive))
            return i;
    // The stored name, not the indented one: an indented name never begins with
    // what the user types.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].nm_perk.startsWith(t, Qt::CaseInsensitive))
            return i;
    return -1;
}

bool AccountPickAllowed(DataModule& dm, const QString& kodePerk) {
    db::Result r = dm.con().query(QStringLiteral("SELECT COUNT(*) AS jml FROM ") + dm.session().NamaDatabase +
                                  QStringLiteral(".app_kode_perk_limit WHERE modul=\"MOD\" AND kode_perk=") +
                                  QuoteSql(kodePerk));
    // Any matching row refuses the pick; an empty result allows it.
    if (r.next() && r.toInt(0) >= 1) {
        ShowMessageKind(dm.prompter(), 2,
                        QStringLiteral("Maaf, anda tidak boleh memilih perkiraan yang digunakan pada modul system...!"));
        return false;
    }
    return true;
}

// Warns and returns false when the DataModule reports no connection.
bool AccountPickerConnected(DataModule& dm) {
    if (dm.isConnected())
        return true;
    ShowMessageKind(dm.prompter(), 1, QStringLiteral("Koneksi dengan Database terputus !"));
    return false;
}

} // namespace mirel
