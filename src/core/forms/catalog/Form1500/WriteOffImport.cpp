/*
 * Copies the loans written off by a reporting date from the core database into mirel_f1500,
 * together with their principal, interest and collateral figures. There are two ways to do it.
 * ImportWrittenOffLoans builds one DELETE and one INSERT … SELECT and runs both in one
 * transaction. ImportWrittenOffLoansPerAccount walks the loans one by one and issues a query for
 * each figure. Both rely on the same helpers (core, writtenOff, remaining, collateralKind) and the
 * same column lists kWritten and kUpdated, so the two paths write identical columns in identical
 * order and upsert on the table's duplicate key.
 */
#include "core/forms/catalog/Form1500/WriteOffImport.h"

#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

namespace mirel::forms::writeoffs {

namespace {

// Returns the quoted name of the core database followed by a dot, used as the prefix for every
// core table and function named below.
QString core(DataModule& dm) { return db::QuoteIdentifier(dm.session().NamaDatabaseCore) + QLatin1Char('.'); }

// Verified loans written off on or before the date.
QString writtenOff(DataModule& dm, const QDate& date) {
    // Returns only a " FROM … WHERE …" tail with the loan alias kr. Callers put a select list in
    // front (COUNT(*) or kr.no_rekening) and may add further " AND …" conditions after it.
    return QStringLiteral(" FROM ") + core(dm) + QStringLiteral("kredit kr WHERE kr.verifikasi=1 AND kr.debius=1 AND "
                                                                "kr.tgl_debius <= ") +
           SqlDate(date) + QStringLiteral(" AND IFNULL(kr.no_rekening,'') <> ''");
}

// The account argument is pasted in as SQL, not quoted. Callers pass either a column reference
// such as kr.no_rekening or a literal they have already quoted. When the function returns NULL,
// IFNULL turns it into 0, so a loan with no balance figure counts as having nothing left.
QString remaining(DataModule& dm, const QString& account, const QDate& date) {
    return QStringLiteral("IFNULL(") + core(dm) + QStringLiteral("KreGetSaldoAkhirDebius(") + account +
           QStringLiteral(", ") + SqlDate(date) + QStringLiteral("), 0)");
}

// A collateral kind of the core mapped to the regulator's, "299" without one.
QString collateralKind(DataModule& dm, const QString& coreKind) {
    // coreKind is also SQL text: a column in the set-based import, a quoted literal in the
    // per-account one. If several selectable rows match, ORDER BY sandi LIMIT 1 takes the lowest
    // code.
    return QStringLiteral("IFNULL((SELECT sandi FROM ") + dm.qualified(QStringLiteral("mirel_ref_jenis_agunan")) +
           QStringLiteral(" WHERE selectable = 1 AND kode_jenis_agunan_old = ") + coreKind +
           QStringLiteral(" ORDER BY sandi LIMIT 1), '299')");
}

// Lists the 18 target columns in the order that both the SELECT and the VALUES lists supply them.
// The leading and trailing spaces let it sit between the table name and the row source.
const char* const kWritten =
    " (flag_detail, sandi_kantor, no_cif, no_rekening, jenis, golongan_debitur, hubungan_bank, tgl_hapus_buku, "
    "saldo_pokok_hapus_buku, saldo_pokok_akumulasi_tertagih, saldo_pokok_per_posisi_laporan, "
    "tunggakan_bunga_hapus_buku, tunggakan_bunga_akumulasi_tertagih, tunggakan_bunga_akumulasi_bunga_berjalan, "
    "tunggakan_bungan_per_posisi_laporan, agunan_jenis, agunan_alamat, agunan_nilai) ";

// Columns 5-18 of an account already listed.
const char* const kUpdated =
    " ON DUPLICATE KEY UPDATE jenis=VALUES(jenis), golongan_debitur=VALUES(golongan_debitur), "
    "hubungan_bank=VALUES(hubungan_bank), tgl_hapus_buku=VALUES(tgl_hapus_buku), "
    "saldo_pokok_hapus_buku=VALUES(saldo_pokok_hapus_buku), "
    "saldo_pokok_akumulasi_tertagih=VALUES(saldo_pokok_akumulasi_tertagih), "
    "saldo_pokok_per_posisi_laporan=VALUES(saldo_pokok_per_posisi_laporan), "
    "tunggakan_bunga_hapus_buku=VALUES(tunggakan_bunga_hapus_buku), "
    "tunggakan_bunga_akumulasi_tertagih=VALUES(tunggakan_bunga_akumulasi_tertagih), "
    "tunggakan_bunga_akumulasi_bunga_berjalan=VALUES(tunggakan_bunga_akumulasi_bunga_berjalan), "
    "tunggakan_bungan_per_posisi_laporan=VALUES(tunggakan_bungan_per_posisi_laporan), "
    "agunan_jenis=VALUES(agunan_jenis), agunan_alamat=VALUES(agunan_alamat), agunan_nilai=VALUES(agunan_nilai)";

} // namespace

// Counts the qualifying loans first, and returns 0 without touching the table when there are none.
// The returned count covers every loan written off by the date, including those whose rows are
// then deleted because no balance remains.
qint64 ImportWrittenOffLoans(DataModule& dm, const QDate& reportDate) {
    const QString c = core(dm);
    const QString date = SqlDate(reportDate);
    const QString table = dm.qualified(QStringLiteral("mirel_f1500"));
    db::Result counted = dm.con().query(QStringLiteral("SELECT COUNT(*)") + writtenOff(dm, reportDate));
    // An empty result is read as zero loans.
    const qint64 loans = counted.next() ? counted.toInt(0) : 0;
    if (loans == 0)
        return 0;
    // Collections are the 900s of the loan's transactions since the write-off;
    // the written-off principal is its 800 on the write-off day.
    const QString figures =
        QStringLiteral("SELECT kk.sandi_cabang, kr.nasabah_id, kr.no_rekening, kr.tgl_debius AS w, kr.jenis_agunan, "
                       "kr.agunan_id1, kr.kode_kantor, kr.nilai_taksasi_agunan, d.jenis, d.golongan_debitur, "
                       "d.hubungan_bank, "
                       "(SELECT SUM(t.pokok) FROM ") + c + QStringLiteral("kretrans t WHERE t.no_rekening=kr.no_rekening "
                       "AND FLOOR(t.my_kode_trans/100)=9 AND t.tgl_trans BETWEEN kr.tgl_debius AND ") + date +
        QStringLiteral(") AS rp, (SELECT SUM(t.bunga) FROM ") + c + QStringLiteral("kretrans t WHERE "
                       "t.no_rekening=kr.no_rekening AND FLOOR(t.my_kode_trans/100)=9 AND t.tgl_trans BETWEEN "
                       "kr.tgl_debius AND ") + date +
        QStringLiteral(") AS rb, (SELECT SUM(t.pokok) FROM ") + c + QStringLiteral("kretrans t WHERE "
                       "t.no_rekening=kr.no_rekening AND t.my_kode_trans=800 AND t.tgl_trans=kr.tgl_debius) AS p, ") +
        c + QStringLiteral("get_tunggakan_bunga_value(kr.no_rekening, kr.tgl_debius) AS tb FROM ") + c +
        QStringLiteral("kredit kr LEFT JOIN ") + c + QStringLiteral("mirel_f1500_debius d ON d.no_rekening=kr.no_rekening "
                       "LEFT JOIN ") + c + QStringLiteral("app_kode_kantor kk ON kk.kode_kantor=kr.kode_kantor "
                       "WHERE kr.verifikasi=1 AND kr.debius=1 AND kr.tgl_debius <= ") + date +
        QStringLiteral(" AND IFNULL(kr.no_rekening,'') <> '' AND ") + remaining(dm, QStringLiteral("kr.no_rekening"), reportDate) +
        QStringLiteral(" > 0");
    // Fills each row from the figures query. A blank string is treated like NULL through NULLIF.
    // Debtor group falls back from the write-off details to Form 0600's jenis_debitur and then to
    // '875'. Relation falls back the same way to '20', and kind falls back to '10'. Remaining
    // principal is p − rp. Collected interest is the smaller of tb and rb, and current interest is
    // tb − rb floored at 0. For example, tb=100 and rb=30 give 30 and 70, while rb=130 gives 100
    // and 0. The collateral address falls back to the bank's address.
    const QString insert =
        QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kWritten) +
        QStringLiteral("SELECT 'D01', x.sandi_cabang, x.nasabah_id, x.no_rekening, IFNULL(NULLIF(x.jenis,''),'10'), "
                       "COALESCE(NULLIF(x.golongan_debitur,''), NULLIF(f6.jenis_debitur,''), '875'), "
                       "COALESCE(NULLIF(x.hubungan_bank,''), NULLIF(f6.hubungan_bank,''), '20'), x.w, "
                       "IFNULL(x.p,0), IFNULL(x.rp,0), IFNULL(x.p,0) - IFNULL(x.rp,0), IFNULL(x.tb,0), "
                       "IF(IFNULL(x.tb,0) - IFNULL(x.rb,0) >= 0, IFNULL(x.rb,0), IFNULL(x.tb,0)), 0, "
                       "GREATEST(IFNULL(x.tb,0) - IFNULL(x.rb,0), 0), ") +
        collateralKind(dm, QStringLiteral("x.jenis_agunan")) + QStringLiteral(", IFNULL(NULLIF(") + c +
        QStringLiteral("get_jaminan_alamat(x.agunan_id1, x.kode_kantor),''), ") + QuoteSql(dm.session().AlamatBank) +
        QStringLiteral("), IFNULL(x.nilai_taksasi_agunan,0) FROM (") + figures + QStringLiteral(") x LEFT JOIN ") +
        dm.qualified(QStringLiteral("mirel_f0600")) + QStringLiteral(" f6 ON f6.no_rekening=x.no_rekening") +
        QString::fromLatin1(kUpdated);
    // Removes listed accounts written off by the date whose remaining balance is 0 or less.
    // Accounts that are no longer written off are not matched, so their rows stay.
    const QString remove = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE no_rekening IN (SELECT "
                                                                                   "kr.no_rekening") +
                           writtenOff(dm, reportDate) + QStringLiteral(" AND ") +
                           remaining(dm, QStringLiteral("kr.no_rekening"), reportDate) + QStringLiteral(" <= 0)");
    // Both statements run on one connection inside one transaction, and commit is reached only
    // after both have succeeded. The INSERT keeps balances > 0 and the DELETE takes those ≤ 0, so
    // no account is both inserted and removed.
    db::Transaction tx(dm.con());
    dm.con().exec(TagStatement(dm.session().UserLogin, remove));
    dm.con().exec(TagStatement(dm.session().UserLogin, insert));
    tx.commit();
    return loans;
}

// Reads every written-off loan with no balance filter, then decides per account whether to delete
// the row or upsert it, using separate queries for each figure.
qint64 ImportWrittenOffLoansPerAccount(DataModule& dm, const QDate& reportDate) {
    const QString c = core(dm);
    const QString date = SqlDate(reportDate);
    const QString table = dm.qualified(QStringLiteral("mirel_f1500"));
    db::Result loans = dm.con().query(
        QStringLiteral("SELECT kk.sandi_cabang, kr.nasabah_id, kr.no_rekening, d.jenis, d.golongan_debitur, "
                       "d.hubungan_bank, kr.jenis_agunan, kr.agunan_id1, kr.kode_kantor, kr.nilai_taksasi_agunan FROM ") +
        c + QStringLiteral("kredit kr LEFT JOIN ") + c + QStringLiteral("mirel_f1500_debius d ON d.no_rekening=kr.no_rekening "
                                                                     "LEFT JOIN ") +
        c + QStringLiteral("app_kode_kantor kk ON kk.kode_kantor=kr.kode_kantor WHERE kr.verifikasi=1 AND kr.debius=1 AND "
                           "kr.tgl_debius <= ") +
        date);
    // count is raised before the blank-account check, so loans skipped for an empty account number
    // are still included in the returned total.
    qint64 count = 0;
    while (loans.next()) {
        ++count;
        // Column 2 of the select list is kr.no_rekening.
        const QString account = loans.text(2);
        if (account.trimmed().isEmpty())
            continue;
        const QString a = QuoteSql(account);
        // The write-off date is read again from the core loan table by account number, rather than
        // taken from the current row, and formatted as an SQL date literal.
        const QString w = SqlDate(LookupDate(dm, c + QStringLiteral("kredit"), QStringLiteral("no_rekening"), account,
                                             QStringLiteral("tgl_debius")));
        // SUM over no matching rows yields NULL, which comes back as an empty string. Replacing it
        // with "0" keeps the arithmetic pasted into the INSERT valid.
        auto number = [&](const QString& sql) {
            const QString value = GetSqlValue(dm, sql).trimmed();
            return value.isEmpty() ? QStringLiteral("0") : value;
        };
        // Principal collected is the sum over transactions whose code is in the 900s
        // (my_kode_trans/100 floored equals 9), dated from the write-off day through the report
        // date, both days included.
        const QString rp = number(QStringLiteral("SELECT SUM(pokok) FROM ") + c + QStringLiteral("kretrans WHERE no_rekening=") +
                                  a + QStringLiteral(" AND FLOOR(my_kode_trans/100)=9 AND tgl_trans BETWEEN ") + w +
                                  QStringLiteral(" AND ") + date);
        const QString rb = number(QStringLiteral("SELECT SUM(bunga) FROM ") + c + QStringLiteral("kretrans WHERE no_rekening=") +
                                  a + QStringLiteral(" AND FLOOR(my_kode_trans/100)=9 AND tgl_trans BETWEEN ") + w +
                                  QStringLiteral(" AND ") + date);
        // Interest arrears as the core function reports them on the write-off date.
        const QString tb = number(QStringLiteral("SELECT ") + c + QStringLiteral("get_tunggakan_bunga_value(") + a +
                                  QStringLiteral(", ") + w + QLatin1Char(')'));
        // Written-off principal is the code-800 principal on the write-off day itself.
        const QString p = number(QStringLiteral("SELECT SUM(pokok) FROM ") + c + QStringLiteral("kretrans WHERE no_rekening=") +
                                 a + QStringLiteral(" AND my_kode_trans = 800 AND tgl_trans=") + w);
        const QString s = number(QStringLiteral("SELECT ") + remaining(dm, a, reportDate));
        if (s.toDouble() <= 0) {
            ExecSql(dm, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE no_rekening=") + a);
            continue;
        }
        // Returns the first argument that is not blank after trimming, otherwise the fallback. The
        // value returned is the original, untrimmed text.
        auto firstOf = [](const QString& a1, const QString& a2, const char* fallback) {
            return !a1.trimmed().isEmpty() ? a1 : !a2.trimmed().isEmpty() ? a2 : QString::fromLatin1(fallback);
        };
        // Column 4 is d.golongan_debitur. The lookup supplies Form 0600's jenis_debitur for the
        // same account.
        const QString group = firstOf(loans.text(4), LookupText(dm, dm.qualified(QStringLiteral("mirel_f0600")),
                                                                QStringLiteral("no_rekening"), account,
                                                                QStringLiteral("jenis_debitur")),
                                      "875");
        const QString relation = firstOf(loans.text(5), LookupText(dm, dm.qualified(QStringLiteral("mirel_f0600")),
                                                                   QStringLiteral("no_rekening"), account,
                                                                   QStringLiteral("hubungan_bank")),
                                         "20");
        // Column 3 is d.jenis, and there is no second source, so only '10' stands in for a blank.
        const QString kind = firstOf(loans.text(3), QString(), "10");
        // Takes the collateral kind through the same mapping query, with column 6
        // (kr.jenis_agunan) quoted as a literal.
        const QString collateral = GetSqlValue(dm, QStringLiteral("SELECT ") + collateralKind(dm, QuoteSql(loans.text(6))));
        // Address order is the core function's result for collateral id and office (columns 7 and
        // 8), then the bank's address, then an empty string.
        const QString address = firstOf(GetSqlValue(dm, QStringLiteral("SELECT ") + c + QStringLiteral("get_jaminan_alamat(") +
                                                            QuoteSql(loans.text(7)) + QStringLiteral(", ") +
                                                            QuoteSql(loans.text(8)) + QLatin1Char(')')),
                                        dm.session().AlamatBank, "");
        const QString value = loans.text(9).trimmed().isEmpty() ? QStringLiteral("0") : loans.text(9);
        // tb and rb are numeric text, so the expressions are evaluated by the database. For
        // example, tb=50 and rb=80 give collected 50 and current 0.
        const QString interestCollected = QStringLiteral("IF(%1 - %2 >= 0, %2, %1)").arg(tb, rb);
        const QString interestNow = QStringLiteral("GREATEST(%1 - %2, 0)").arg(tb, rb);
        // Uses the same column list and ON DUPLICATE KEY clause as the set-based import, so an
        // existing row for the account has columns 5–18 rewritten.
        ExecSql(dm, QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kWritten) + QStringLiteral("VALUES ('D01', ") +
                        QuoteSql(loans.text(0)) + QStringLiteral(", ") + QuoteSql(loans.text(1)) + QStringLiteral(", ") + a +
                        QStringLiteral(", ") + QuoteSql(kind) + QStringLiteral(", ") + QuoteSql(group) +
                        QStringLiteral(", ") + QuoteSql(relation) + QStringLiteral(", ") + w + QStringLiteral(", ") + p +
                        QStringLiteral(", ") + rp + QStringLiteral(", ") + p + QStringLiteral(" - ") + rp +
                        QStringLiteral(", ") + tb + QStringLiteral(", ") + interestCollected + QStringLiteral(", 0, ") +
                        interestNow + QStringLiteral(", ") + QuoteSql(collateral) + QStringLiteral(", ") +
                        QuoteSql(address) + QStringLiteral(", ") + value + QLatin1Char(')') + QString::fromLatin1(kUpdated));
    }
    return count;
}

} // namespace mirel::forms::writeoffs
