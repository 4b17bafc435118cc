/*
 * Fills mirel_f1300 from the core deposit and savings tables of other banks, deposits first and
 * savings second. ImportBankFunds works set-wise. It counts the rows the shared FROM clauses yield
 * and copies each account's balance at the report date into a temporary work table. It then
 * deletes form rows whose balance is gone and upserts the rest, running the statements through
 * RunAll in the order listed. ImportBankFundsPerAccount walks the same FROM clauses row by row,
 * asks for each balance separately and upserts one VALUES row at a time. Both write the kWritten
 * columns but refresh only the kRefreshed ones on an account already listed, so its codes and
 * dates stay as first written.
 */
#include "core/forms/catalog/Form1300/BankFundsImport.h"

#include "core/base/SqlText.h"
#include "core/common/Balances.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/catalog/FundingImport.h"

namespace mirel::forms::bankfunds {

namespace {

using namespace funding;

// The 17 columns every insert fills, by position. Both SELECT lists and both per-account value
// lists must give them in this same order, so a new column goes into all four.
const char* const kWritten =
    " (flag_detail, sandi_kantor, no_cif, no_rekening, jenis_bank, sandi_bank, lokasi_bank, jenis, hubungan_bank, "
    "jangka_waktu_mulai, jangka_waktu_jatuh_tempo, suku_bunga, nominal, nominal_diblokir, alasan_diblokir, "
    "biaya_transaksi_belum_diamortisasi, jumlah) ";

// What a later import refreshes on an account already listed.
const char* const kRefreshed =
    " ON DUPLICATE KEY UPDATE suku_bunga=VALUES(suku_bunga), nominal=VALUES(nominal), "
    "nominal_diblokir=VALUES(nominal_diblokir), alasan_diblokir=VALUES(alasan_diblokir), "
    "biaya_transaksi_belum_diamortisasi=VALUES(biaya_transaksi_belum_diamortisasi), jumlah=VALUES(jumlah)";

// Pass 1: verified deposits of other banks, with the roll-over whose term
// holds the date; a deposit may meet more than one, each in turn.
QString depositsFrom(DataModule& dm, const QDate& date) {
    // The date is spliced twice: once to pick the roll-over term that holds it, and once to drop
    // deposits that had not started by then.
    const QString d = SqlDate(date);
    // LEFT JOINs keep deposits that have no roll-over, master row or office; their pp, dp2 and kt
    // columns come back NULL and the start falls back to tgl_registrasi. A date on the edge of two
    // terms, where one term's tgl_jt_baru equals the next term's tgl_jt_lama, matches both and
    // gives the deposit two rows.
    return QStringLiteral(" FROM ") + Core(dm) + QStringLiteral("deposito dp LEFT JOIN ") + Core(dm) +
           QStringLiteral("dep_history_perpanjangan pp ON pp.no_rekening = dp.no_rekening AND ") + d +
           QStringLiteral(" BETWEEN pp.tgl_jt_lama AND pp.tgl_jt_baru LEFT JOIN ") +
           dm.qualified(QStringLiteral("mirel_f1300_simpanan_bank_lain")) +
           QStringLiteral(" dp2 ON dp2.no_rekening = dp.no_rekening LEFT JOIN ") +
           dm.qualified(QStringLiteral("app_kode_kantor")) +
           QStringLiteral(" kt ON kt.kode_kantor = dp.kode_kantor WHERE dp.verifikasi = 1 AND dp.abp = 1 AND "
                          "IFNULL(pp.tgl_jt_lama, dp.tgl_registrasi) <= ") + d;
}

// Pass 2: verified savings of other banks.
QString savingsFrom(DataModule& dm, const QDate& date) {
    // There is no term join here, so savings are filtered on registration date alone; ns supplies
    // the customer name that the bank code is looked up by.
    return QStringLiteral(" FROM ") + Core(dm) + QStringLiteral("tabung tb LEFT JOIN ") +
           dm.qualified(QStringLiteral("mirel_f1100_tabungan")) +
           QStringLiteral(" tb2 ON tb2.no_rekening = tb.no_rekening LEFT JOIN ") +
           dm.qualified(QStringLiteral("app_kode_kantor")) +
           QStringLiteral(" kk ON kk.kode_kantor = tb.kode_kantor LEFT JOIN ") + Core(dm) +
           QStringLiteral("nasabah ns ON ns.nasabah_id = tb.nasabah_id WHERE tb.verifikasi = 1 AND tb.abp = 1 AND "
                          "tb.tgl_register <= ") + SqlDate(date);
}

// The bank whose name holds the customer's name; the first by the list.
QString bankCodeOf(DataModule& dm, const QString& name) {
    // name is spliced in as raw SQL, so callers pass either a column expression or an already
    // quoted literal. The scalar subquery yields NULL when no nama_ljk contains the name, and the
    // set-wise insert turns that into ''.
    return QStringLiteral("(SELECT sandi FROM ") + dm.qualified(QStringLiteral("mirel_ref_sandi_bank")) +
           QStringLiteral(" WHERE nama_ljk LIKE CONCAT('%', ") + name + QStringLiteral(", '%') ORDER BY id LIMIT 1)");
}

// Counts with the very FROM clause the import reads, so a deposit met by two roll-overs counts
// twice and rows with a blank account number count too. A result with no row gives 0.
qint64 count(DataModule& dm, const QString& from) {
    db::Result r = dm.con().query(QStringLiteral("SELECT COUNT(*)") + from);
    return r.next() ? r.toInt(0) : 0;
}

} // namespace

qint64 ImportBankFunds(DataModule& dm, const QDate& reportDate, Progress* progress) {
    const QString deposits = depositsFrom(dm, reportDate);
    // With no deposit row the function returns before any statement runs, so the savings pass is
    // skipped too and existing form rows stay as they are.
    const qint64 read = count(dm, deposits);
    if (read == 0)
        return 0;
    const QString savings = savingsFrom(dm, reportDate);
    const qint64 alsoRead = count(dm, savings);
    const QString table = dm.qualified(QStringLiteral("mirel_f1300"));
    // The work tables are temporary, so they exist only on this connection. Dropping both before
    // and after the run keeps a leftover from an earlier run from failing the CREATE.
    const QString dw = dm.qualified(QStringLiteral("mirel_work_f1300d"));
    const QString sw = dm.qualified(QStringLiteral("mirel_work_f1300s"));
    const QString drop = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + dw + QStringLiteral(", ") + sw;
    // Reuses depositsFrom and splices the balance subquery in before its single " WHERE ", so the
    // work table holds exactly the counted rows, minus blank account numbers. An account with no
    // balance row gets 0 and is deleted below. The key is not unique, because one deposit may have
    // two roll-over rows, and pp_id keeps which one each row came from.
    const QString depositWork =
        QStringLiteral("CREATE TEMPORARY TABLE ") + dw +
        QStringLiteral(" (KEY (no_rekening)) SELECT dp.no_rekening, pp.id AS pp_id, IFNULL(b.saldo, 0) AS saldo") +
        depositsFrom(dm, reportDate).replace(QStringLiteral(" WHERE "),
                                             QStringLiteral(" LEFT JOIN (") + DepositBalancesSql(dm, reportDate) +
                                                 QStringLiteral(") b ON b.no_rekening = dp.no_rekening WHERE ")) +
        QStringLiteral(" AND TRIM(dp.no_rekening) <> ''");
    const QString depositCost = QStringLiteral("IFNULL(dp2.biaya_transaksi_belum_diamortisasi, 0)");
    // Spliced both into nominal_diblokir and into the test for the reason, so a blocked amount of
    // 0 writes an empty reason.
    const QString depositBlocked = QStringLiteral("IFNULL(dp.saldo_jam_kredit, 0.00)");
    // Joins each work row back to its deposit and, through pp_id, to the exact roll-over row, so
    // the dates are that term's own. For example, a balance of 1,000,000 with 25,000 unamortised
    // gives a jumlah of 975,000. Rows run in account then pp_id order, so for a new account with
    // two terms the first row inserts the dates and the second only refreshes the kRefreshed
    // columns.
    const QString depositUpsert =
        QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kWritten) +
        QStringLiteral("SELECT 'D01', IFNULL(kt.sandi_cabang, ''), dp.nasabah_id, dp.no_rekening, "
                       "IFNULL(dp2.jenis_bank, ''), IFNULL(dp2.sandi_bank, ''), IFNULL(dp2.lokasi_bank, ''), "
                       "IFNULL(dp2.jenis, ''), IFNULL(dp2.hubungan_bank, ''), IFNULL(pp.tgl_jt_lama, dp.tgl_registrasi), "
                       "IFNULL(pp.tgl_jt_baru, dp.tgl_jt), dp.suku_bunga, s.saldo, ") +
        depositBlocked + QStringLiteral(", IF(") + depositBlocked +
        QStringLiteral(" <> 0, IFNULL(dp2.alasan_diblokir, ''), ''), ") + depositCost + QStringLiteral(", s.saldo - ") +
        depositCost + QStringLiteral(" FROM ") + dw + QStringLiteral(" s JOIN ") + Core(dm) +
        QStringLiteral("deposito dp ON dp.no_rekening = s.no_rekening LEFT JOIN ") + Core(dm) +
        QStringLiteral("dep_history_perpanjangan pp ON pp.id = s.pp_id LEFT JOIN ") +
        dm.qualified(QStringLiteral("mirel_f1300_simpanan_bank_lain")) +
        QStringLiteral(" dp2 ON dp2.no_rekening = dp.no_rekening LEFT JOIN ") +
        dm.qualified(QStringLiteral("app_kode_kantor")) +
        QStringLiteral(" kt ON kt.kode_kantor = dp.kode_kantor WHERE s.saldo > 0 ORDER BY s.no_rekening, s.pp_id") +
        QString::fromLatin1(kRefreshed);
    // The inner query x builds balances the same way as the deposit pass. The outer query adds the
    // blocked amount, which BlockedSql works out from x.saldo. The primary key demands exactly one
    // row per savings account.
    const QString savingsWork =
        QStringLiteral("CREATE TEMPORARY TABLE ") + sw +
        QStringLiteral(" (PRIMARY KEY (no_rekening)) SELECT x.no_rekening, x.saldo, ") +
        BlockedSql(dm, QStringLiteral("x.no_rekening"), QStringLiteral("x.saldo"), reportDate) +
        QStringLiteral(" AS blokir FROM (SELECT tb.no_rekening, IFNULL(b.saldo, 0) AS saldo") +
        QString(savings).replace(QStringLiteral(" WHERE "), QStringLiteral(" LEFT JOIN (") +
                                                               SavingsBalancesSql(dm, reportDate) +
                                                               QStringLiteral(") b ON b.no_rekening = tb.no_rekening "
                                                                              "WHERE ")) +
        QStringLiteral(" AND TRIM(tb.no_rekening) <> '') x");
    const QString savingsCost = QStringLiteral("IFNULL(tb2.biaya_transaksi_belum_amortisasi, 0)");
    // jenis_bank comes from golongan_nasabah, sandi_bank from the name lookup run for each row,
    // and jenis is always '01'. Only positive balances are written.
    const QString savingsUpsert =
        QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kWritten) +
        QStringLiteral("SELECT 'D01', IFNULL(kk.sandi_cabang, ''), tb.nasabah_id, tb.no_rekening, "
                       "IFNULL(tb2.golongan_nasabah, ''), IFNULL(") +
        bankCodeOf(dm, QStringLiteral("IFNULL(ns.nama_nasabah, '')")) +
        QStringLiteral(", ''), IFNULL(tb2.lokasi_nasabah, ''), '01', IFNULL(tb2.hubungan_bank, ''), tb2.tgl_mulai, "
                       "tb2.tgl_jatuh_tempo, IFNULL(tb2.suku_bunga, 0), s.saldo, s.blokir, ") +
        BlockReasonSql(QStringLiteral("tb2.alasan_blokir"), QStringLiteral("s.blokir")) + QStringLiteral(", ") +
        savingsCost + QStringLiteral(", s.saldo - ") + savingsCost + QStringLiteral(" FROM ") + sw +
        QStringLiteral(" s JOIN ") + Core(dm) + QStringLiteral("tabung tb ON tb.no_rekening = s.no_rekening LEFT JOIN ") +
        dm.qualified(QStringLiteral("mirel_f1100_tabungan")) +
        QStringLiteral(" tb2 ON tb2.no_rekening = tb.no_rekening LEFT JOIN ") +
        dm.qualified(QStringLiteral("app_kode_kantor")) +
        QStringLiteral(" kk ON kk.kode_kantor = tb.kode_kantor LEFT JOIN ") + Core(dm) +
        QStringLiteral("nasabah ns ON ns.nasabah_id = tb.nasabah_id WHERE s.saldo > 0") + QString::fromLatin1(kRefreshed);
    // Each DELETE reads the work table its CREATE has just filled, and it runs before its own
    // upsert. Deposits are deleted at a balance of 0 or below, but savings only at exactly 0, so a
    // savings row with a negative balance keeps its old values.
    RunAll(dm, {drop, depositWork,
                QStringLiteral("DELETE f FROM ") + table + QStringLiteral(" f JOIN ") + dw +
                    QStringLiteral(" s ON s.no_rekening = f.no_rekening WHERE s.saldo <= 0"),
                depositUpsert, savingsWork,
                QStringLiteral("DELETE f FROM ") + table + QStringLiteral(" f JOIN ") + sw +
                    QStringLiteral(" s ON s.no_rekening = f.no_rekening WHERE s.saldo = 0"),
                savingsUpsert, drop},
           progress);
    // The total counts rows read, not rows written: blank accounts, deleted accounts and a
    // deposit's second roll-over row are all included.
    return read + alsoRead;
}

qint64 ImportBankFundsPerAccount(DataModule& dm, const QDate& reportDate) {
    const QString table = dm.qualified(QStringLiteral("mirel_f1300"));
    // Takes ready SQL literals in kWritten order and runs one statement per account.
    auto upsert = [&](const QStringList& values) {
        ExecSql(dm, QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kWritten) + QStringLiteral("VALUES (") +
                        values.join(QStringLiteral(", ")) + QLatin1Char(')') + QString::fromLatin1(kRefreshed));
    };
    // The loop reads these columns by position: 2 is the account, 8 the reason, 9 and 10 the term,
    // 11 the rate, 13 the blocked amount and 14 the cost. Ordering by account and roll-over id
    // gives the same sequence the set-wise upsert uses.
    db::Result deposits = dm.con().query(
        QStringLiteral("SELECT kt.sandi_cabang AS sandi_kantor, dp.nasabah_id AS no_cif, dp.no_rekening, "
                       "dp2.jenis_bank, dp2.sandi_bank, dp2.lokasi_bank, dp2.jenis, dp2.hubungan_bank, "
                       "dp2.alasan_diblokir, IFNULL(pp.tgl_jt_lama, dp.tgl_registrasi) AS jangka_waktu_mulai, "
                       "IFNULL(pp.tgl_jt_baru, dp.tgl_jt) AS jangka_waktu_jatuh_tempo, dp.suku_bunga, "
                       "dp.jml_deposito AS nominal, IFNULL(dp.saldo_jam_kredit, 0.00) AS nominal_diblokir, "
                       "IFNULL(dp2.biaya_transaksi_belum_diamortisasi, 0) AS biaya") +
        depositsFrom(dm, reportDate) + QStringLiteral(" ORDER BY dp.no_rekening, pp.id"));
    // As in the set-wise import, no deposit row means the savings pass is skipped as well.
    if (deposits.rowCount() == 0)
        return 0;
    qint64 read = 0;
    while (deposits.next()) {
        // Counted before the blank check, so the total matches the set-wise COUNT(*).
        ++read;
        const QString account = deposits.text(2);
        if (account.trimmed().isEmpty())
            continue;
        const QString a = QuoteSql(account);
        // A balance of 0 or below deletes the form row, just as the set-wise DELETE does.
        const Decimal balance = GetDepositBalance(dm, account, reportDate);
        if (balance <= Decimal()) {
            ExecSql(dm, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE no_rekening=") + a);
            continue;
        }
        const Decimal blocked = deposits.decimal(13);
        const Decimal cost = deposits.decimal(14);
        upsert({QStringLiteral("'D01'"), QuoteSql(deposits.text(0)), QuoteSql(deposits.text(1)), a,
                QuoteSql(deposits.text(3)), QuoteSql(deposits.text(4)), QuoteSql(deposits.text(5)),
                QuoteSql(deposits.text(6)), QuoteSql(deposits.text(7)), SqlDay(deposits.date(9)),
                SqlDay(deposits.date(10)), SqlNumber(deposits.decimal(11)), SqlNumber(balance), SqlNumber(blocked),
                QuoteSql(blocked.isZero() ? QString() : deposits.text(8)), SqlNumber(cost), SqlNumber(balance - cost)});
    }
    // Positions read below: 2 is the account, 8 the rate, 9 the reason, 10 the cost and 11 the
    // customer name.
    db::Result savings = dm.con().query(
        QStringLiteral("SELECT kk.sandi_cabang, tb.nasabah_id, tb.no_rekening, tb2.golongan_nasabah, "
                       "tb2.lokasi_nasabah, tb2.hubungan_bank, tb2.tgl_mulai, tb2.tgl_jatuh_tempo, tb2.suku_bunga, "
                       "tb2.alasan_blokir, tb2.biaya_transaksi_belum_amortisasi, ns.nama_nasabah") +
        savingsFrom(dm, reportDate));
    while (savings.next()) {
        ++read;
        const QString account = savings.text(2);
        if (account.trimmed().isEmpty())
            continue;
        const QString a = QuoteSql(account);
        const Decimal balance = GetSavingsBalance(dm, account, reportDate);
        // The blocked amount and reason are worked out from the balance before the zero test.
        const Decimal blocked = Blocked(dm, account, balance, reportDate);
        const QString reason = BlockReason(savings.text(9), blocked);
        // A zero balance deletes the form row; a negative one is skipped, which leaves any
        // existing row as it was.
        if (balance.isZero()) {
            ExecSql(dm, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE no_rekening=") + a);
            continue;
        }
        if (balance.isNegative())
            continue;
        // The customer name goes in as a quoted literal, so the lookup runs as its own query for
        // each account.
        const QString bank = GetSqlValue(dm, QStringLiteral("SELECT ") + bankCodeOf(dm, QuoteSql(savings.text(11))));
        const Decimal cost = savings.decimal(10);
        upsert({QStringLiteral("'D01'"), QuoteSql(savings.text(0)), QuoteSql(savings.text(1)), a,
                QuoteSql(savings.text(3)), QuoteSql(bank), QuoteSql(savings.text(4)), QStringLiteral("'01'"),
                QuoteSql(savings.text(5)), SqlDay(savings.date(6)), SqlDay(savings.date(7)),
                SqlNumber(savings.decimal(8)), SqlNumber(balance), SqlNumber(blocked), QuoteSql(reason),
                SqlNumber(cost), SqlNumber(balance - cost)});
    }
    return read;
}

} // namespace mirel::forms::bankfunds
