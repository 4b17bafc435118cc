/*
 * Builds Form 1100 rows from the core's tabung accounts in two ways. The set-based path stages
 * every account in a temporary table and runs a short statement list through RunAll. The
 * per-account path reads each balance and writes one upsert at a time. Both share the FROM/WHERE
 * text from accounts(), the column list kWritten and the upsert tail kRefreshed, so they fill the
 * same columns in the same order. Zero balances delete the row, positive ones insert or refresh
 * it, and negative ones leave it untouched.
 */
#include "core/forms/catalog/Form1100/SavingsImport.h"

#include "core/base/SqlText.h"
#include "core/common/Balances.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/catalog/FundingImport.h"

namespace mirel::forms::savings {

namespace {

using namespace funding;

// The twenty target columns are listed in table order. The SELECT in ImportSavings and the values
// list in ImportSavingsPerAccount must both yield values in exactly this order.
const char* const kWritten =
    " (flag_detail, sandi_kantor, no_cif, no_rekening, jenis, hubungan_bank, golongan_nasabah, lokasi_nasabah, "
    "tgl_mulai, tgl_jatuh_tempo, suku_bunga, nominal, nominal_diblokir, alasan_blokir, "
    "biaya_transaksi_belum_amortisasi, jumlah, no_identitas, jenis_pep, risiko_nasabah, status_data) ";

// Columns 5-20 of an account already listed.
const char* const kRefreshed =
    " ON DUPLICATE KEY UPDATE jenis=VALUES(jenis), hubungan_bank=VALUES(hubungan_bank), "
    "golongan_nasabah=VALUES(golongan_nasabah), lokasi_nasabah=VALUES(lokasi_nasabah), tgl_mulai=VALUES(tgl_mulai), "
    "tgl_jatuh_tempo=VALUES(tgl_jatuh_tempo), suku_bunga=VALUES(suku_bunga), nominal=VALUES(nominal), "
    "nominal_diblokir=VALUES(nominal_diblokir), alasan_blokir=VALUES(alasan_blokir), "
    "biaya_transaksi_belum_amortisasi=VALUES(biaya_transaksi_belum_amortisasi), jumlah=VALUES(jumlah), "
    "no_identitas=VALUES(no_identitas), jenis_pep=VALUES(jenis_pep), risiko_nasabah=VALUES(risiko_nasabah), "
    "status_data=VALUES(status_data)";

// The verified savings of the bank's own customers registered by the date,
// of the office's branch (all for the consolidated entry).
QString accounts(DataModule& dm, const QDate& date, const Office& office) {
    // ImportSavings splits this text at its one " WHERE ": the joins before it and the conditions
    // after it. Neither part may contain that word again. Accounts registered after the date are
    // left out.
    QString sql = QStringLiteral(" FROM ") + Core(dm) + QStringLiteral("tabung tb LEFT JOIN ") +
                  dm.qualified(QStringLiteral("mirel_f1100_tabungan")) +
                  QStringLiteral(" tb2 ON tb2.no_rekening = tb.no_rekening LEFT JOIN ") +
                  dm.qualified(QStringLiteral("app_kode_kantor")) +
                  QStringLiteral(" kk ON kk.kode_kantor = tb.kode_kantor LEFT JOIN ") + Core(dm) +
                  QStringLiteral("nasabah ns ON ns.nasabah_id = tb.nasabah_id WHERE tb.verifikasi = 1 AND tb.abp = 0 "
                                 "AND tb.tgl_register <= ") +
                  SqlDate(date);
    // The consolidated entry skips the branch filter, so accounts of every office come in.
    if (!office.consolidated())
        sql += QStringLiteral(" AND kk.kode_cabang = ") + QuoteSql(office.kodeKantor);
    return sql;
}

// The FROM text is run as a COUNT(*). An empty result counts as 0.
qint64 count(DataModule& dm, const QString& from) {
    db::Result r = dm.con().query(QStringLiteral("SELECT COUNT(*)") + from);
    return r.next() ? r.toInt(0) : 0;
}

} // namespace

qint64 ImportSavings(DataModule& dm, const QDate& reportDate, const Office& office, Progress* progress) {
    const QString from = accounts(dm, reportDate, office);
    // This counts every account in scope, including blank account numbers. At 0, no statement runs
    // at all, not even the deletes.
    const qint64 read = count(dm, from);
    if (read == 0)
        return 0;
    const QString table = dm.qualified(QStringLiteral("mirel_f1100"));
    const QString work = dm.qualified(QStringLiteral("mirel_work_f1100"));
    const QString drop = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + work;
    // Each account once with its balance and blocked amount.
    const QString where = from.section(QStringLiteral(" WHERE "), 1);
    // Section 0 holds the FROM clause with its joins, and section 1 holds the conditions. An
    // account with no row in the balance subquery gets saldo 0, so the DELETE that follows removes
    // it. Blank account numbers are dropped here, just as the per-account loop skips them.
    const QString scope =
        QStringLiteral("CREATE TEMPORARY TABLE ") + work +
        QStringLiteral(" (PRIMARY KEY (no_rekening)) SELECT s.no_rekening, s.saldo, ") +
        BlockedSql(dm, QStringLiteral("s.no_rekening"), QStringLiteral("s.saldo"), reportDate) +
        QStringLiteral(" AS blokir FROM (SELECT tb.no_rekening, IFNULL(b.saldo, 0) AS saldo") +
        from.section(QStringLiteral(" WHERE "), 0, 0) + QStringLiteral(" LEFT JOIN (") +
        SavingsBalancesSql(dm, reportDate) + QStringLiteral(") b ON b.no_rekening = tb.no_rekening WHERE ") + where +
        QStringLiteral(" AND TRIM(tb.no_rekening) <> '') s");
    // The unamortised cost comes from the master and defaults to 0. jumlah is saldo minus cost;
    // for example, 1 500 000 with cost 25 000 gives 1 475 000.
    const QString cost = QStringLiteral("IFNULL(tb2.biaya_transaksi_belum_amortisasi, 0)");
    // flag_detail is always 'D01' and jenis_pep always '2'. Only saldo > 0 is inserted or
    // refreshed. Zero was already deleted, and negative rows stay as they were.
    const QString upsert =
        QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kWritten) +
        QStringLiteral("SELECT 'D01', IFNULL(kk.sandi_cabang, ''), tb.nasabah_id, tb.no_rekening, IFNULL(tb2.jenis, ''), "
                       "IFNULL(tb2.hubungan_bank, ''), IFNULL(tb2.golongan_nasabah, ''), "
                       "IFNULL(tb2.lokasi_nasabah, ''), tb2.tgl_mulai, tb2.tgl_jatuh_tempo, IFNULL(tb2.suku_bunga, 0), "
                       "s.saldo, s.blokir, ") +
        BlockReasonSql(QStringLiteral("tb2.alasan_blokir"), QStringLiteral("s.blokir")) + QStringLiteral(", ") + cost +
        QStringLiteral(", s.saldo - ") + cost + QStringLiteral(", IFNULL(ns.no_id, ''), '2', ") +
        RiskLevelSql(QStringLiteral("cdd")) + QStringLiteral(", ") +
        DataStatusSql(dm, QStringLiteral("tb.nasabah_id"), reportDate) + QStringLiteral(" FROM ") + work +
        QStringLiteral(" s JOIN ") + Core(dm) + QStringLiteral("tabung tb ON tb.no_rekening = s.no_rekening LEFT JOIN ") +
        dm.qualified(QStringLiteral("mirel_f1100_tabungan")) +
        QStringLiteral(" tb2 ON tb2.no_rekening = tb.no_rekening LEFT JOIN ") +
        dm.qualified(QStringLiteral("app_kode_kantor")) +
        QStringLiteral(" kk ON kk.kode_kantor = tb.kode_kantor LEFT JOIN ") + Core(dm) +
        QStringLiteral("nasabah ns ON ns.nasabah_id = tb.nasabah_id LEFT JOIN ") + Core(dm) +
        QStringLiteral("nasabah_cdd_edd cdd ON cdd.nasabah_id = tb.nasabah_id WHERE s.saldo > 0") +
        QString::fromLatin1(kRefreshed);
    // The leading drop clears any work table left by an earlier run on this connection. The DELETE
    // joins the work table, so it must come after the CREATE and before the final drop.
    RunAll(dm, {drop, scope,
                QStringLiteral("DELETE f FROM ") + table + QStringLiteral(" f JOIN ") + work +
                    QStringLiteral(" s ON s.no_rekening = f.no_rekening WHERE s.saldo = 0"),
                upsert, drop},
           progress);
    // Returns the accounts counted in scope, not the rows written; blank, zero and negative
    // accounts are included.
    return read;
}

// Runs the same scope as ImportSavings through one query, then issues a balance lookup and a
// statement per account.
qint64 ImportSavingsPerAccount(DataModule& dm, const QDate& reportDate, const Office& office) {
    const QString table = dm.qualified(QStringLiteral("mirel_f1100"));
    db::Result rows = dm.con().query(
        QStringLiteral("SELECT kk.sandi_cabang, tb.nasabah_id, tb.no_rekening, tb2.jenis, tb2.hubungan_bank, "
                       "tb2.golongan_nasabah, tb2.lokasi_nasabah, tb2.tgl_mulai, tb2.tgl_jatuh_tempo, tb2.suku_bunga, "
                       "tb2.alasan_blokir, tb2.biaya_transaksi_belum_amortisasi, ns.no_id") +
        accounts(dm, reportDate, office));
    qint64 read = 0;
    while (rows.next()) {
        // The counter goes up before the blank check, so the result matches count() in
        // ImportSavings.
        ++read;
        const QString account = rows.text(2);
        if (account.trimmed().isEmpty())
            continue;
        const QString a = QuoteSql(account);
        const Decimal balance = GetSavingsBalance(dm, account, reportDate);
        // The blocked amount is derived from the balance just read, and the reason from the
        // master's reason and that amount.
        const Decimal blocked = Blocked(dm, account, balance, reportDate);
        const QString reason = BlockReason(rows.text(10), blocked);
        // A zero balance deletes the listed row, whether or not the account was listed.
        if (balance.isZero()) {
            ExecSql(dm, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE no_rekening=") + a);
            continue;
        }
        const QString customer = rows.text(1);
        const QString risk = RiskLevel(RiskScore(dm, customer));
        const QString status = DataStatus(dm, customer, reportDate);
        // A negative balance leaves any existing row exactly as it was.
        if (balance.isNegative())
            continue;
        const Decimal cost = rows.decimal(11);
        // The values follow kWritten's order, with the same constants 'D01' and '2' as the
        // set-based path.
        const QStringList values{
            QStringLiteral("'D01'"), QuoteSql(rows.text(0)), QuoteSql(customer), a, QuoteSql(rows.text(3)),
            QuoteSql(rows.text(4)), QuoteSql(rows.text(5)), QuoteSql(rows.text(6)), SqlDay(rows.date(7)),
            SqlDay(rows.date(8)), SqlNumber(rows.decimal(9)), SqlNumber(balance), SqlNumber(blocked), QuoteSql(reason),
            SqlNumber(cost), SqlNumber(balance - cost), QuoteSql(rows.text(12)), QStringLiteral("'2'"), QuoteSql(risk),
            QuoteSql(status)};
        // Each account is its own INSERT; an account already listed has columns 5-20 refreshed
        // through kRefreshed.
        ExecSql(dm, QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kWritten) + QStringLiteral("VALUES (") +
                        values.join(QStringLiteral(", ")) + QLatin1Char(')') + QString::fromLatin1(kRefreshed));
    }
    // As in ImportSavings, this counts every row read, including skipped ones.
    return read;
}

} // namespace mirel::forms::savings
