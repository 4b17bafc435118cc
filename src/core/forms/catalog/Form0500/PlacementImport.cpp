/*
 * Rebuilds Form 0500 from the core's placement accounts of a reporting date. Each verified account
 * registered by that date is joined to its master row in mirel_f0500_aba and given its balance,
 * accrued interest and allowance. ImportPlacements does this in SQL through a temporary work
 * table, while ImportPlacementsPerAccount reads the accounts and computes each row in C++ with one
 * query per figure. Both take their SQL text from Sql and their allowance rule from allowanceRule.
 * Inside one transaction, both empty mirel_f0500, insert the accounts with a positive balance, and
 * write every account into the master, where an existing master row takes only the new amounts and
 * status.
 */
#include "core/forms/catalog/Form0500/PlacementImport.h"

#include "core/base/Decimal.h"
#include "core/base/SqlText.h"
#include "core/common/Balances.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/CoreImport.h"

namespace mirel::forms::placements {

namespace {

// Placements of these banks carry no legal-lending-limit status.
const char* const kNoBmpk = "('095','137','008')";
// The same three banks as kNoBmpk, as a list for the per-account path; the two must name the same
// banks.
const QStringList kNoBmpkBanks{QStringLiteral("095"), QStringLiteral("137"), QStringLiteral("008")};

// How the allowance is found (the parameters "AKTIF_HITUNG_PPAP", "..._NEW", "AKTIF_HITUNG_CKPN").
struct Allowance {
    // When false the allowance stays 0 whatever the other two flags say.
    bool computed = false; // 0.5% of the balance but current accounts
    // Counts only when computed is set, and then replaces the 0.5% figure.
    bool perAccount = false; // the core's allowance rows of the date instead
    // Matters only through allowanceRows, that is, only when perAccount is in force.
    bool ckpn = false;     // their `ckpn` rather than `ppapwd`
};

// A parameter is on only when its trimmed value is exactly "YA". A missing parameter falls back to
// "TIDAK" and so is off, and "ya" in lower case is off too.
Allowance allowanceRule(DataModule& dm) {
    const auto on = [&](const char* key) {
        return GetParameter(dm, QString::fromLatin1(key), QStringLiteral("TIDAK")).trimmed() == QLatin1String("YA");
    };
    // Brace order fills computed, perAccount and ckpn in turn.
    return {on("AKTIF_HITUNG_PPAP"), on("AKTIF_HITUNG_PPAP_NEW"), on("AKTIF_HITUNG_CKPN")};
}

// core is the quoted core database name with a trailing dot, prefixed to every core table and
// function. date is the report date as an SQL literal. The account argument of the methods is an
// SQL expression, a column name or a quoted literal.
struct Sql {
    QString core; // "`core`."
    QString date;

    // The placements registered by the date, one row per account, with the
    // master's codes (blank for a placement without master) and the balance.
    QString placements() const {
        // LEFT JOINs keep accounts with no master or no office row, with blank codes, zero amounts
        // and NULL dates. Column order matters, because the per-account path reads them by index 0
        // to 16, from no_rekening to nasabah_id.
        return QStringLiteral(
                   "SELECT aba.no_rekening, IFNULL(kk.sandi_cabang, '') AS sandi_kantor, IFNULL(m.sandi_bank, '') AS "
                   "sandi_bank, IFNULL(m.lokasi_bank, '') AS lokasi_bank, IFNULL(m.jenis, '') AS jenis, "
                   "IFNULL(m.hubungan_bank, '') AS hubungan_bank, m.jangka_waktu_mulai, m.jangka_waktu_jatuh_tempo, "
                   "IFNULL(m.kualitas, '') AS kualitas, IFNULL(m.alasan_blokir, '') AS m_alasan, IFNULL(m.pad, 0) AS pad, "
                   "IFNULL(m.status_bmpk, '') AS m_bmpk, IFNULL(m.klasifikasi_aset, '') AS klasifikasi_aset, "
                   "IFNULL(m.jenis_ckpn, '') AS jenis_ckpn, IFNULL(m.nominal_dijaminkan, 0) AS m_blok, "
                   "IFNULL(aba.suku_bunga, 0) AS suku_bunga, IFNULL(aba.nasabah_id, '') AS nasabah_id FROM ") +
               core + QStringLiteral("aba aba LEFT JOIN ") + core +
               QStringLiteral("mirel_f0500_aba m ON m.no_rekening = aba.no_rekening LEFT JOIN ") + core +
               QStringLiteral("app_kode_kantor kk ON kk.kode_kantor = aba.kode_kantor WHERE aba.verifikasi = 1 AND "
                              "aba.tgl_register <= ") +
               date + QStringLiteral(" GROUP BY aba.no_rekening");
    }
    // The core's closing balance of the account at the date, or 0 when the function gives NULL.
    QString balance(const QString& account) const {
        return QStringLiteral("IFNULL(") + core + QStringLiteral("ABAGetSaldoAkhir(") + account + QStringLiteral(", ") + date +
               QStringLiteral("), 0)");
    }
    // Accrued interest of the date, deposits ("30") only.
    QString pyad(const QString& account) const {
        // When several rows exist for the date, the smallest pyad is taken; with none the result
        // is 0.
        return QStringLiteral("IFNULL((SELECT d.pyad FROM ") + core +
               QStringLiteral("deptrans_bunga_aba d WHERE d.no_rekening = ") + account +
               QStringLiteral(" AND d.tgl_trans = ") + date + QStringLiteral(" ORDER BY d.pyad LIMIT 1), 0)");
    }
    // Sums the chosen column over the account's allowance rows processed on the date, or 0 when
    // there are none.
    QString allowanceRows(const QString& account, const Allowance& a) const {
        return QStringLiteral("IFNULL((SELECT SUM(") + (a.ckpn ? QStringLiteral("w.ckpn") : QStringLiteral("w.ppapwd")) +
               QStringLiteral(") FROM ") + core + QStringLiteral("aba_ppapwd w WHERE w.no_rekening = ") + account +
               QStringLiteral(" AND w.tgl_proses = ") + date + QStringLiteral("), 0)");
    }
};

// The 23 form columns; the value lists of both import paths must follow this order after
// flag_detail.
const char* const kFormColumns = " (flag_detail, sandi_kantor, sandi_bank, lokasi_bank, jenis, hubungan_bank, "
                                 "jangka_waktu_mulai, jangka_waktu_jatuh_tempo, kualitas, suku_bunga, jumlah, "
                                 "nominal_dijaminkan, alasan_blokir, ppap, pyad, pad, status_bmpk, id_pihak_lawan, "
                                 "ckpn_baik, ckpn_kurang_baik, ckpn_tidak_baik, klasifikasi_aset, jenis_ckpn) ";
// The same columns with no_rekening in place of flag_detail, so both inserts share one value list.
const char* const kMasterColumns = " (no_rekening, sandi_kantor, sandi_bank, lokasi_bank, jenis, hubungan_bank, "
                                   "jangka_waktu_mulai, jangka_waktu_jatuh_tempo, kualitas, suku_bunga, jumlah, "
                                   "nominal_dijaminkan, alasan_blokir, ppap, pyad, pad, status_bmpk, id_pihak_lawan, "
                                   "ckpn_baik, ckpn_kurang_baik, ckpn_tidak_baik, klasifikasi_aset, jenis_ckpn) ";
// On a master that exists only the amounts and the status follow.
const char* const kMasterRefresh = " ON DUPLICATE KEY UPDATE jumlah = VALUES(jumlah), ppap = VALUES(ppap), "
                                   "pyad = VALUES(pyad), status_bmpk = VALUES(status_bmpk)";

Sql sqlFor(DataModule& dm, const QDate& reportDate) {
    return {db::QuoteIdentifier(dm.session().NamaDatabaseCore) + QLatin1Char('.'), SqlDate(reportDate)};
}

} // namespace

// Returns the number of accounts found, not rows written. For example, 10 accounts of which 3 have
// a zero balance return 10 and insert 7. With none found it returns before the transaction and
// leaves the table as it was.
qint64 ImportPlacements(DataModule& dm, const QDate& reportDate) {
    const Sql sql = sqlFor(dm, reportDate);
    const qint64 found = CountRows(dm, sql.placements());
    if (found == 0)
        return 0;
    const Allowance a = allowanceRule(dm);
    QString allowance = QStringLiteral("0");
    // For example, saldo 2,000,000 of jenis 20 gives ppap 10,000, while jenis 10 gives 0.
    if (a.computed)
        allowance = a.perAccount ? sql.allowanceRows(QStringLiteral("p.no_rekening"), a)
                                 : QStringLiteral("IF(p.jenis = '10', 0, 0.005 * p.saldo)");
    // Every value of a placement, once, in a work table.
    const QString values =
        QStringLiteral("SELECT p.*, IF(p.m_blok = 0, '', p.m_alasan) AS alasan_blokir, IF(p.sandi_bank IN ") +
        QString::fromLatin1(kNoBmpk) + QStringLiteral(", '', p.m_bmpk) AS status_bmpk, IF(p.jenis = '30', ") +
        sql.pyad(QStringLiteral("p.no_rekening")) + QStringLiteral(", 0) AS pyad, ") + allowance +
        QStringLiteral(" AS ppap, IF(p.saldo >= p.m_blok, p.m_blok, p.saldo) AS nominal_dijaminkan FROM (SELECT q.*, ") +
        sql.balance(QStringLiteral("q.no_rekening")) + QStringLiteral(" AS saldo FROM (") + sql.placements() +
        QStringLiteral(") q) p");
    // The work table holds each account's values once, so the balance, pyad and allowance
    // expressions are evaluated once and serve both inserts.
    const QString work = QStringLiteral("mirel_import_0500");
    const QString table = dm.qualified(QStringLiteral("mirel_f0500"));
    // The select list in kFormColumns order after its first column: saldo fills jumlah, nasabah_id
    // fills id_pihak_lawan, and the three CKPN fields are 0.
    const QString fields = QStringLiteral("sandi_kantor, sandi_bank, lokasi_bank, jenis, hubungan_bank, jangka_waktu_mulai, "
                                          "jangka_waktu_jatuh_tempo, kualitas, suku_bunga, saldo, nominal_dijaminkan, "
                                          "alasan_blokir, ppap, pyad, pad, status_bmpk, nasabah_id, 0, 0, 0, "
                                          "klasifikasi_aset, jenis_ckpn FROM ") +
                           work;
    // The delete and both inserts become visible together at tx.commit().
    db::Transaction tx(dm.con());
    // A work table left on this connection is dropped first so the CREATE cannot fail.
    dm.con().exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + work);
    dm.con().exec(QStringLiteral("CREATE TEMPORARY TABLE ") + work + QStringLiteral(" ") + values);
    // The whole form table is emptied, every office included.
    dm.con().exec(TagStatement(dm.session().UserLogin, QStringLiteral("DELETE FROM ") + table));
    // Only accounts with a positive balance become form rows, inserted in account order.
    dm.con().exec(TagStatement(dm.session().UserLogin, QStringLiteral("INSERT INTO ") + table +
                                                           QString::fromLatin1(kFormColumns) + QStringLiteral("SELECT 'D01', ") +
                                                           fields + QStringLiteral(" WHERE saldo > 0 ORDER BY no_rekening")));
    // Every account goes into the master, zero balances too. A new account gets the full row; an
    // existing one keeps its codes and takes only jumlah, ppap, pyad and status_bmpk.
    dm.con().exec(TagStatement(dm.session().UserLogin, QStringLiteral("INSERT INTO ") + sql.core +
                                                           QStringLiteral("mirel_f0500_aba") + QString::fromLatin1(kMasterColumns) +
                                                           QStringLiteral("SELECT no_rekening, ") + fields +
                                                           QString::fromLatin1(kMasterRefresh)));
    dm.con().exec(QStringLiteral("DROP TEMPORARY TABLE ") + work);
    tx.commit();
    return found;
}

// Gives the same rows as ImportPlacements, with the balance and figures computed per account in
// C++. All accounts are read before the transaction opens, and it returns how many were read.
qint64 ImportPlacementsPerAccount(DataModule& dm, const QDate& reportDate) {
    const Sql sql = sqlFor(dm, reportDate);
    struct Row {
        QStringList values; // the placements() columns as text, NULL as null QString
    };
    QList<Row> rows;
    db::Result r = dm.con().query(sql.placements() + QStringLiteral(" ORDER BY aba.no_rekening"));
    while (r.next()) {
        Row row;
        // The 17 columns of placements() are kept as text; NULL stays a null QString so that
        // quoted writes NULL for missing dates.
        for (int i = 0; i < 17; ++i)
            row.values << (r.isNull(i) ? QString() : r.text(i));
        rows.append(row);
    }
    if (rows.isEmpty())
        return 0;
    const Allowance a = allowanceRule(dm);
    const QString table = dm.qualified(QStringLiteral("mirel_f0500"));
    // v[15] and v[10] are put into values unquoted; placements() wraps both in IFNULL, so they are
    // never NULL.
    const auto quoted = [](const QString& v) { return v.isNull() ? QStringLiteral("NULL") : QuoteSql(v); };
    // An empty or unparsable result counts as zero.
    const auto number = [&](const QString& query) { return Decimal::parse(GetSqlValue(dm, query)).value_or(Decimal()); };
    db::Transaction tx(dm.con());
    dm.con().exec(QStringLiteral("DELETE FROM ") + table);
    for (const Row& row : rows) {
        const QStringList& v = row.values;
        const QString account = QuoteSql(v[0]);
        const QString kind = v[4];
        const Decimal balance = number(QStringLiteral("SELECT ") + sql.balance(account));
        // m_blok is IFNULL'd to 0 in placements(), so it always parses.
        const Decimal blockedMaster = *Decimal::parse(v[14]);
        const QString reason = blockedMaster.isZero() ? QString(QLatin1String("")) : v[9];
        const QString bmpk = kNoBmpkBanks.contains(v[2]) ? QString(QLatin1String("")) : v[11];
        // Accrued interest is queried only for deposits, jenis "30".
        const Decimal pyad = kind == QLatin1String("30") ? number(QStringLiteral("SELECT ") + sql.pyad(account)) : Decimal();
        Decimal allowance;
        if (a.computed) {
            allowance = kind == QLatin1String("10") ? Decimal() : balance * *Decimal::parse(u"0.005");
            // The per-account rows replace the 0.5% figure. For example, a jenis 20 balance of
            // 1,000,000 gives 5,000 unless perAccount is on.
            if (a.perAccount)
                allowance = number(QStringLiteral("SELECT ") + sql.allowanceRows(account, a));
        }
        // The blocked amount is capped at the balance: master 300 against balance 200 gives 200.
        const Decimal blocked = balance >= blockedMaster ? blockedMaster : balance;
        const QStringList values{quoted(v[1]), quoted(v[2]), quoted(v[3]), quoted(kind), quoted(v[5]), quoted(v[6]),
                                 quoted(v[7]), quoted(v[8]), v[15], balance.toString(), blocked.toString(),
                                 QuoteSql(reason), allowance.toString(), pyad.toString(), v[10], QuoteSql(bmpk),
                                 quoted(v[16]), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                 quoted(v[12]), quoted(v[13])};
        // Like the set-based path, only a positive balance makes a form row.
        if (balance > Decimal())
            dm.con().exec(QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kFormColumns) +
                          QStringLiteral("VALUES ('D01', ") + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // Every account reaches the master, with the same refresh rule on an existing row.
        dm.con().exec(QStringLiteral("INSERT INTO ") + sql.core + QStringLiteral("mirel_f0500_aba") +
                      QString::fromLatin1(kMasterColumns) + QStringLiteral("VALUES (") + account + QStringLiteral(", ") +
                      values.join(QStringLiteral(", ")) + QLatin1Char(')') + QString::fromLatin1(kMasterRefresh));
    }
    tx.commit();
    // The count of accounts read, including those that wrote no form row.
    return rows.size();
}

} // namespace mirel::forms::placements
