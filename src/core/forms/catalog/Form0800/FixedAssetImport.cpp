/*
 * Turns the asset-category mapping into Form 0800 rows from ledger balances. mappings() keeps only
 * the categories that name at least one account list. ImportFixedAssets then picks the branches
 * the office stands for and reads each category's three balances per branch through
 * LedgerBalances. It builds one VALUES tuple per branch and category that carries an amount, and
 * replaces the office's rows in mirel_f0800 within one transaction.
 */
#include "core/forms/catalog/Form0800/FixedAssetImport.h"

#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

namespace mirel::forms::fixedassets {

namespace {

// One mapping row: category code, source, status and the three ";"-separated account lists, each
// empty where unset.
struct ClassMapping {
    QString sandi, source, status, cost, depreciation, impairment;
};

// Categories with no account in any list are dropped, so a table holding only headings gives an
// empty list and the import returns 0 before touching the table.
QList<ClassMapping> mappings(DataModule& dm) {
    db::Result r = dm.con().query(
        QStringLiteral("SELECT sandi, sandi_sumber_perolehan, sandi_status_aset, IFNULL(kode_perk_biaya_perolehan,''), "
                       "IFNULL(kode_perk_akumulasi_amortisasi,''), IFNULL(kode_perk_akumulasi_kerugian,'') FROM ") +
        dm.qualified(QStringLiteral("mirel_ref_ati_coa")) +
        QStringLiteral(" WHERE IFNULL(kode_perk_biaya_perolehan,'') <> '' OR IFNULL(kode_perk_akumulasi_amortisasi,'') "
                       "<> '' OR IFNULL(kode_perk_akumulasi_kerugian,'') <> '' ORDER BY id"));
    QList<ClassMapping> out;
    while (r.next())
        out.append({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5)});
    return out;
}

} // namespace

qint64 ImportFixedAssets(DataModule& dm, const QDate& reportDate, const Office& office, LedgerBalances::Mode mode) {
    const QList<ClassMapping> classes = mappings(dm);
    if (classes.isEmpty())
        return 0;
    // The consolidated entry stands for every branch, each under its own code.
    QList<Office> branches;
    // A branch entry keeps only itself; the consolidated entry keeps every non-consolidated office
    // and never becomes a row itself.
    for (const Office& o : ReportOffices(dm))
        if (!o.consolidated() && (office.consolidated() || o.kodeKantor == office.kodeKantor))
            branches.append(o);
    LedgerBalances ledger(dm, mode);
    // An empty or blank account list gives zero without a ledger read; sign -1 flips a credit
    // balance to a positive amount.
    auto figure = [&](const Office& o, const QString& accounts, int sign) {
        if (accounts.trimmed().isEmpty())
            return Decimal();
        const Decimal balance = ledger.ledgerBalance(o.kodeKantor, accounts, reportDate);
        return sign < 0 ? -balance : balance;
    };
    QStringList rows;
    for (const Office& o : branches) {
        // The branch's reporting code is looked up from the core's office table by branch code,
        // taking the first match.
        const QString code = GetSqlValue(dm, QStringLiteral("SELECT sandi_cabang FROM ") +
                                                 db::QuoteIdentifier(dm.session().NamaDatabaseCore) +
                                                 QStringLiteral(".app_kode_kantor WHERE kode_cabang=") +
                                                 QuoteSql(o.kodeKantor) + QStringLiteral(" LIMIT 1"));
        for (const ClassMapping& m : classes) {
            // Contra-asset balances are credits: negated, all three are positive.
            const Decimal cost = figure(o, m.cost, 1);
            const Decimal depreciation = figure(o, m.depreciation, -1);
            const Decimal impairment = figure(o, m.impairment, -1);
            // A category is skipped only when all three amounts are zero or negative: cost 0,
            // depreciation 0 and impairment 0 is skipped, while cost 0 with depreciation 5 is
            // kept.
            if (cost <= Decimal() && depreciation <= Decimal() && impairment <= Decimal())
                continue;
            // The carrying amount is cost less depreciation less impairment, e.g. 100 - 30 - 10 =
            // 60; metode_pengukuran is always '1'.
            rows << QStringLiteral("('D01', %1, %2, %3, %4, %5, %6, %7, %8, '1')")
                        .arg(QuoteSql(code), QuoteSql(m.sandi), QuoteSql(m.source), QuoteSql(m.status), cost.toString(),
                             depreciation.toString(), impairment.toString(),
                             (cost - depreciation - impairment).toString());
        }
    }
    const QString table = dm.qualified(QStringLiteral("mirel_f0800"));
    QStringList offices;
    for (const Office& o : branches)
        offices << QuoteSql(o.sandiCabang);
    db::Transaction tx(dm.con());
    // The consolidated entry clears the whole table; a branch deletes by o.sandiCabang, whereas
    // its inserted rows carry the code looked up above.
    if (office.consolidated())
        dm.con().exec(TagStatement(dm.session().UserLogin, QStringLiteral("DELETE FROM ") + table));
    else if (!offices.isEmpty())
        dm.con().exec(TagStatement(dm.session().UserLogin, QStringLiteral("DELETE FROM ") + table +
                                                               QStringLiteral(" WHERE sandi_kantor IN (") +
                                                               offices.join(QLatin1Char(',')) + QLatin1Char(')')));
    if (!rows.isEmpty())
        dm.con().exec(TagStatement(
            dm.session().UserLogin,
            QStringLiteral("INSERT INTO ") + table +
                QStringLiteral(" (flag_detail, sandi_kantor, jenis_aset, sumber_perolehan, status_aset, biaya_perolehan, "
                               "akumulasi_amortisasi, akumulasi_kerugian, nilai_tercatat, metode_pengukuran) VALUES ") +
                rows.join(QStringLiteral(", "))));
    tx.commit();
    // Returns the number of mapped categories, not the number of rows written; none of the skipped
    // categories lower it.
    return classes.size();
}

} // namespace mirel::forms::fixedassets
