/*
 * Reads and updates the asset-category mapping table. choices() lists the code/name pairs of a
 * reference table for the two selectors. MappingRows loads the categories of one source and status
 * with their three account lists. SetMappingAccounts writes one of those lists back, choosing the
 * column by the MappingList value.
 */
#include "core/forms/catalog/Form0800/AssetMapping.h"

#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

namespace mirel::forms::fixedassets {

namespace {

// Table and column names are spliced in unquoted, so they must be fixed literals; the rows come
// back ordered by code.
QList<MappingChoice> choices(DataModule& dm, const char* table, const char* nameColumn) {
    QList<MappingChoice> out;
    db::Result r = dm.con().query(TagStatement(
        dm.session().UserLogin, QStringLiteral("SELECT sandi, ") + QString::fromLatin1(nameColumn) +
                                    QStringLiteral(" FROM ") + dm.qualified(QString::fromLatin1(table)) +
                                    QStringLiteral(" ORDER BY sandi")));
    while (r.next())
        out.append({r.text(0), r.text(1)});
    return out;
}

} // namespace

QList<MappingChoice> AcquisitionSources(DataModule& dm) {
    return choices(dm, "mirel_ref_sumber_perolehan", "sumber_perolehan");
}

QList<MappingChoice> AssetStatuses(DataModule& dm) {
    return choices(dm, "mirel_ref_status_aset_ati", "status_aset_ati");
}

QList<MappingRow> MappingRows(DataModule& dm, const QString& source, const QString& status) {
    QList<MappingRow> out;
    db::Result r = dm.con().query(TagStatement(
        dm.session().UserLogin,
        QStringLiteral("SELECT id, sandi, ati_tidak_berwujud, selectable, kode_perk_biaya_perolehan, "
                       "kode_perk_akumulasi_amortisasi, kode_perk_akumulasi_kerugian FROM ") +
            dm.qualified(QStringLiteral("mirel_ref_ati_coa")) +
            QStringLiteral(" WHERE sandi_sumber_perolehan=") + QuoteSql(source) +
            QStringLiteral("   AND sandi_status_aset=") + QuoteSql(status) + QStringLiteral(" ORDER BY id")));
    while (r.next())
        out.append({r.text(0), r.text(1), r.text(2), r.toInt(3) == 1, {r.text(4), r.text(5), r.text(6)}});
    return out;
}

bool SetMappingAccounts(DataModule& dm, const MappingRow& row, MappingList list, const QString& accounts) {
    // A heading row is refused before any statement runs.
    if (!CanSetAccounts(row))
        return false;
    // The column comes from kMappingListColumns indexed by the enum, so Depreciation (1) updates
    // kode_perk_akumulasi_amortisasi; the row is matched by its id.
    return ExecSql(dm,
                   QStringLiteral("UPDATE ") + dm.qualified(QStringLiteral("mirel_ref_ati_coa")) +
                       QStringLiteral(" SET `") + QString::fromLatin1(kMappingListColumns[int(list)]) +
                       QStringLiteral("`=") + QuoteSql(accounts) + QStringLiteral(" WHERE `id`=") +
                       QuoteSql(row.id),
                   true);
}

} // namespace mirel::forms::fixedassets
