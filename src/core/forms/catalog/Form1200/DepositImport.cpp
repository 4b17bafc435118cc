/*
 * Builds Form 1200 rows from the core's deposito table for every office. There is a set-based
 * import and a per-deposit one, sharing kWritten, kRefreshed, joins(), scope(), lastRollOver() and
 * afterwards(). The set-based path counts, stages each deposit with its balance and optional
 * roll-over id, deletes zeros, upserts positives and drops the stage. Both paths end with
 * afterwards(), which rewrites the cost from dep_accru_fee where a row exists and recomputes
 * jumlah across the whole table.
 */
#include "core/forms/catalog/Form1200/DepositImport.h"

#include "core/base/SqlText.h"
#include "core/common/Balances.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/catalog/FundingImport.h"

namespace mirel::forms::deposits {

namespace {

using namespace funding;

// These are nineteen target columns in table order, without jenis. Both the SELECT and the
// per-deposit values must match this order.
const char* const kWritten =
    " (flag_detail, sandi_kantor, no_cif, no_rekening, hubungan_bank, golongan_nasabah, lokasi_nasabah, "
    "tgl_mulai, tgl_jatuh_tempo, suku_bunga, nominal, nominal_diblokir, alasan_blokir, "
    "biaya_transaksi_belum_amortisasi, jumlah, no_identitas, jenis_pep, risiko_nasabah, status_data) ";

// Columns 5-19 of a deposit already listed.
const char* const kRefreshed =
    " ON DUPLICATE KEY UPDATE hubungan_bank=VALUES(hubungan_bank), golongan_nasabah=VALUES(golongan_nasabah), "
    "lokasi_nasabah=VALUES(lokasi_nasabah), tgl_mulai=VALUES(tgl_mulai), tgl_jatuh_tempo=VALUES(tgl_jatuh_tempo), "
    "suku_bunga=VALUES(suku_bunga), nominal=VALUES(nominal), nominal_diblokir=VALUES(nominal_diblokir), "
    "alasan_blokir=VALUES(alasan_blokir), biaya_transaksi_belum_amortisasi=VALUES(biaya_transaksi_belum_amortisasi), "
    "jumlah=VALUES(jumlah), no_identitas=VALUES(no_identitas), jenis_pep=VALUES(jenis_pep), "
    "risiko_nasabah=VALUES(risiko_nasabah), status_data=VALUES(status_data)";

// The joins assume the deposit table is aliased dp. Both paths use them, so master codes, office
// codes and customer ids come from the same rows.
QString joins(DataModule& dm) {
    return QStringLiteral(" LEFT JOIN ") + dm.qualified(QStringLiteral("mirel_f1200_deposito")) +
           QStringLiteral(" dp2 ON dp2.no_rekening = dp.no_rekening LEFT JOIN ") +
           dm.qualified(QStringLiteral("app_kode_kantor")) +
           QStringLiteral(" kk ON kk.kode_kantor = dp.kode_kantor LEFT JOIN ") + Core(dm) +
           QStringLiteral("nasabah ns ON ns.nasabah_id = dp.nasabah_id");
}

// Verified deposits of the bank's own customers registered by the date.
QString scope(const QDate& date) {
    // Deposits registered after the report date fall outside the scope.
    return QStringLiteral("dp.verifikasi = 1 AND dp.abp = 0 AND dp.tgl_registrasi <= ") + SqlDate(date);
}

// The latest roll-over up to a month after the date: the term the deposit
// ran at the date when a later one replaced it. Ties go to the later entry.
QString lastRollOver(DataModule& dm, const QString& account, const QDate& date) {
    // account is SQL text: a column reference in the set-based path, a quoted literal in the
    // per-deposit one. The window ends one month after the date; Qt clamps the day, so 31 January
    // reaches 28 or 29 February.
    return QStringLiteral(" FROM ") + Core(dm) + QStringLiteral("dep_history_perpanjangan WHERE no_rekening = ") +
           account + QStringLiteral(" AND tgl_perpanjangan <= ") + SqlDate(date.addMonths(1)) +
           QStringLiteral(" ORDER BY tgl_perpanjangan DESC, id DESC LIMIT 1");
}

// Every row's cost from the core, then jumlah.
QStringList afterwards(DataModule& dm) {
    // The first update touches only rows that have a dep_accru_fee row; the others keep their
    // cost. The second recomputes jumlah for every row in the table. For example, nominal 10 000
    // 000 with fee_saldo 120 000 gives 9 880 000.
    const QString table = dm.qualified(QStringLiteral("mirel_f1200"));
    return {QStringLiteral("UPDATE ") + table + QStringLiteral(" f JOIN ") + Core(dm) +
                QStringLiteral("dep_accru_fee a ON a.NO_REKENING = f.no_rekening SET "
                               "f.biaya_transaksi_belum_amortisasi = a.fee_saldo"),
            QStringLiteral("UPDATE ") + table +
                QStringLiteral(" SET jumlah = nominal - biaya_transaksi_belum_amortisasi")};
}

} // namespace

qint64 ImportDeposits(DataModule& dm, const QDate& reportDate, Progress* progress) {
    const QString from = QStringLiteral(" FROM ") + Core(dm) + QStringLiteral("deposito dp");
    // The count has no blank-number filter, so blank accounts count toward the result.
    db::Result counted = dm.con().query(QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral(" WHERE ") +
                                        scope(reportDate));
    const qint64 read = counted.next() ? counted.toInt(0) : 0;
    // With no deposit in scope nothing runs, not even afterwards().
    if (read == 0)
        return 0;
    const QString table = dm.qualified(QStringLiteral("mirel_f1200"));
    const QString work = dm.qualified(QStringLiteral("mirel_work_f1200"));
    const QString drop = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + work;
    // Each deposit once with its balance and, when it rolled over after the
    // date, the roll-over that tells its term at the date.
    const QString work1 =
        QStringLiteral("CREATE TEMPORARY TABLE ") + work +
        QStringLiteral(" (PRIMARY KEY (no_rekening)) SELECT dp.no_rekening, IFNULL(b.saldo, 0) AS saldo, "
                       "IF(") + SqlDate(reportDate) + QStringLiteral(" < dp.tgl_mulai, (SELECT id") +
        lastRollOver(dm, QStringLiteral("dp.no_rekening"), reportDate) + QStringLiteral("), NULL) AS roll") + from +
        QStringLiteral(" LEFT JOIN (") + DepositBalancesSql(dm, reportDate) +
        QStringLiteral(") b ON b.no_rekening = dp.no_rekening WHERE ") + scope(reportDate) +
        QStringLiteral(" AND TRIM(dp.no_rekening) <> ''");
    // The roll column is set only when the report date is before the deposit's current tgl_mulai.
    // It then holds the id of the latest roll-over in the window; otherwise it is NULL.
    const QString cost = QStringLiteral("IFNULL(dp2.biaya_transaksi_belum_amortisasi, 0)");
    // The blocked amount comes from the master, not the core. The reason is kept only when that
    // amount is nonzero.
    const QString blocked = QStringLiteral("IFNULL(dp2.nominal_diblokir, 0)");
    // With a roll id, the start, maturity and rate come from the history row's old values. For
    // example, a deposit restarted 15 March and reported at 28 February shows its term before the
    // roll-over.
    const QString upsert =
        QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kWritten) +
        QStringLiteral("SELECT 'D01', IFNULL(kk.sandi_cabang, ''), dp.nasabah_id, dp.no_rekening, "
                       "IFNULL(dp2.hubungan_bank, ''), IFNULL(dp2.golongan_nasabah, ''), IFNULL(dp2.lokasi_nasabah, ''), "
                       "IF(h.id IS NULL, dp.tgl_mulai, h.tgl_registrasi_lama), IF(h.id IS NULL, dp.tgl_jt, h.tgl_jt_lama), "
                       "IF(h.id IS NULL, dp.suku_bunga, h.suku_bunga_lama), s.saldo, ") +
        blocked + QStringLiteral(", IF(") + blocked + QStringLiteral(" <> 0, IFNULL(dp2.alasan_blokir, ''), ''), ") +
        cost + QStringLiteral(", s.saldo - ") + cost + QStringLiteral(", IFNULL(ns.no_id, ''), '2', ") +
        RiskLevelSql(QStringLiteral("cdd")) + QStringLiteral(", ") +
        DataStatusSql(dm, QStringLiteral("dp.nasabah_id"), reportDate) + QStringLiteral(" FROM ") + work +
        QStringLiteral(" s JOIN ") + Core(dm) + QStringLiteral("deposito dp ON dp.no_rekening = s.no_rekening") +
        joins(dm) + QStringLiteral(" LEFT JOIN ") + Core(dm) +
        QStringLiteral("nasabah_cdd_edd cdd ON cdd.nasabah_id = dp.nasabah_id LEFT JOIN ") + Core(dm) +
        QStringLiteral("dep_history_perpanjangan h ON h.id = s.roll WHERE s.saldo > 0") +
        QString::fromLatin1(kRefreshed);
    // The afterwards() statements run after the work table is dropped; they read only mirel_f1200
    // and dep_accru_fee.
    RunAll(dm, QStringList{drop, work1,
                           QStringLiteral("DELETE f FROM ") + table + QStringLiteral(" f JOIN ") + work +
                               QStringLiteral(" s ON s.no_rekening = f.no_rekening WHERE s.saldo = 0"),
                           upsert, drop} +
                   afterwards(dm),
           progress);
    // Returns the deposits counted in scope, not the rows written.
    return read;
}

// This path selects the deposit's own start, maturity and rate, then swaps in the old values when
// a roll-over applies.
qint64 ImportDepositsPerAccount(DataModule& dm, const QDate& reportDate) {
    const QString table = dm.qualified(QStringLiteral("mirel_f1200"));
    db::Result rows = dm.con().query(
        QStringLiteral("SELECT kk.sandi_cabang, dp.nasabah_id, dp.no_rekening, dp2.hubungan_bank, "
                       "dp2.golongan_nasabah, dp2.lokasi_nasabah, dp.tgl_mulai, dp.tgl_jt AS tgl_jatuh_tempo, "
                       "dp.suku_bunga, dp2.nominal_diblokir, dp2.alasan_blokir, "
                       "dp2.biaya_transaksi_belum_amortisasi, ns.no_id FROM ") +
        Core(dm) + QStringLiteral("deposito dp") + joins(dm) + QStringLiteral(" WHERE ") + scope(reportDate));
    qint64 read = 0;
    while (rows.next()) {
        ++read;
        const QString account = rows.text(2);
        // Blank account numbers were already counted but write nothing.
        if (account.trimmed().isEmpty())
            continue;
        const QString a = QuoteSql(account);
        const Decimal balance = GetDepositBalance(dm, account, reportDate);
        // A zero balance deletes the listed row; a negative balance below leaves it untouched.
        if (balance.isZero()) {
            ExecSql(dm, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE no_rekening=") + a);
            continue;
        }
        if (balance.isNegative())
            continue;
        QDate start = rows.date(6), maturity = rows.date(7);
        Decimal rate = rows.decimal(8);
        // An invalid start skips the lookup. In the set-based path a NULL tgl_mulai makes the IF
        // yield NULL too, so both paths agree.
        if (start.isValid() && reportDate < start) {
            // The new values are selected but unused; only columns 3-5, the old ones, replace the
            // deposit's term.
            db::Result h = dm.con().query(QStringLiteral("SELECT tgl_registrasi_baru, tgl_jt_baru, suku_bunga_baru, "
                                                         "tgl_registrasi_lama, tgl_jt_lama, suku_bunga_lama") +
                                          lastRollOver(dm, a, reportDate));
            // With no roll-over inside the window, the deposit's current start, maturity and rate
            // stand.
            if (h.next()) {
                start = h.date(3);
                maturity = h.date(4);
                rate = h.decimal(5);
            }
        }
        const QString customer = rows.text(1);
        // As in the set-based path, the blocked amount comes from the master and the reason is
        // blanked when that amount is zero.
        const Decimal blocked = rows.decimal(9);
        const Decimal cost = rows.decimal(11);
        const QStringList values{
            QStringLiteral("'D01'"), QuoteSql(rows.text(0)), QuoteSql(customer), a, QuoteSql(rows.text(3)),
            QuoteSql(rows.text(4)), QuoteSql(rows.text(5)), SqlDay(start), SqlDay(maturity), SqlNumber(rate),
            SqlNumber(balance), SqlNumber(blocked), QuoteSql(blocked.isZero() ? QString() : rows.text(10)),
            SqlNumber(cost), SqlNumber(balance - cost), QuoteSql(rows.text(12)), QStringLiteral("'2'"),
            QuoteSql(RiskLevel(RiskScore(dm, customer))), QuoteSql(DataStatus(dm, customer, reportDate))};
        ExecSql(dm, QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kWritten) + QStringLiteral("VALUES (") +
                        values.join(QStringLiteral(", ")) + QLatin1Char(')') + QString::fromLatin1(kRefreshed));
    }
    // The cost and jumlah are fixed once after every deposit is written, just as RunAll appends
    // them.
    for (const QString& s : afterwards(dm))
        ExecSql(dm, s);
    // Counts every row read, including skipped ones.
    return read;
}

} // namespace mirel::forms::deposits
