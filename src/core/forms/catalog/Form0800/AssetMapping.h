#pragma once
// Form 0800's asset-category mapping (`mirel_ref_ati_coa`, the window
// "Master ATI by COA"): per category, source of acquisition and asset status,
// the ledger accounts of its cost, depreciation and impairment. Shared by
// every office.
#include <QList>
#include <QString>
#include <array>

namespace mirel {
class DataModule;
}

namespace mirel::forms::fixedassets {

// An entry of a selector: its code and what it shows.
struct MappingChoice {
    QString code;
    QString name;
};
// The sources of acquisition and the asset statuses, by code.
QList<MappingChoice> AcquisitionSources(DataModule& dm);
QList<MappingChoice> AssetStatuses(DataModule& dm);
// What the selectors start on.
inline constexpr const char* kDefaultSource = "99";
inline constexpr const char* kDefaultStatus = "2";

// The three account lists of a category, in the grid's order.
enum class MappingList { Cost = 0, Depreciation = 1, Impairment = 2 };
inline constexpr const char* kMappingListColumns[] = {
    "kode_perk_biaya_perolehan", "kode_perk_akumulasi_amortisasi", "kode_perk_akumulasi_kerugian"};

struct MappingRow {
    QString id;
    QString code;        // sandi
    QString description; // ati_tidak_berwujud
    bool selectable = false;
    std::array<QString, 3> accounts; // by MappingList
};

// The categories of a source and status, in `id` order.
QList<MappingRow> MappingRows(DataModule& dm, const QString& source, const QString& status);

// The memo window's caption.
inline constexpr const char* kMappingMemoCaption = "Kode Perkiraan (Pisahkan dengan tanda ;";

// Only a selectable category takes accounts (headings do not).
inline bool CanSetAccounts(const MappingRow& row) {
    return row.selectable;
}
// Stores the list (";"-separated accounts); false, with nothing written, for a
// row that is not selectable or a failed statement (logged).
bool SetMappingAccounts(DataModule& dm, const MappingRow& row, MappingList list, const QString& accounts);

} // namespace mirel::forms::fixedassets
