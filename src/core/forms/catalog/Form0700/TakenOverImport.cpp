/*
 * Builds Form 0700's taken-over collateral rows from the core database's nominative list of the
 * reporting date, in two ways that the tests expect to agree. loans() yields the per-loan select
 * that both paths share. ImportTakenOverCollateral counts that select, joins it to a grouped
 * balance over kretrans, and replaces mirel_f0700 with one DELETE and one INSERT IGNORE ... SELECT
 * inside a transaction. ImportTakenOverCollateralPerLoan runs the same select, deletes, then
 * inserts loan by loan using GetLoanBalance. Both call SetNominativeMonth first, and both write
 * the balance into jumlah and nilai_bersih alike.
 */
#include "core/forms/catalog/Form0700/TakenOverImport.h"

#include "core/base/Decimal.h"
#include "core/base/SqlText.h"
#include "core/common/Balances.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/CoreImport.h"

namespace mirel::forms::takenover {

namespace {

// One row per loan whose collateral was taken over by the date, with a
// positive taken-over balance and a recorded collateral (its first one).
QString loans(DataModule& dm, const QDate& date) {
    // Every table in the select is prefixed with the quoted core database name, so it reads the
    // core's tables rather than the session's own schema.
    const QString c = db::QuoteIdentifier(dm.session().NamaDatabaseCore) + QLatin1Char('.');
    // Collateral kind maps detail '5' to '05', '6' to '02' and anything else to '99'. The address
    // prefers the collateral's own and falls back to the taken-over record, cut to 150 characters.
    // Joining on MIN(agunan_id) keeps one collateral per loan, so a loan with three collaterals
    // still yields one row. The LEFT JOINs keep loans that have no taken-over record (loss then
    // reads 0) or no matching office.
    return QStringLiteral(
               "SELECT kr.no_rekening, kk.sandi_cabang AS sandi_kantor, "
               "CASE ka.jenis_agunan_detail WHEN '5' THEN '05' WHEN '6' THEN '02' ELSE '99' END AS jenis_agunan, "
               "LEFT(IFNULL(ka.alamat_agunan, ad.alamat_agunan), 150) AS alamat_agunan, ad.tgl_pengambilalihan, "
               "kr.saldo_ayda AS nilai_pengakuan_awal, IFNULL(ad.akumulasi_kerugian, 0) AS akumulasi_kerugian FROM ") +
           c + QStringLiteral("kre_nominatif kr JOIN ") + c +
           QStringLiteral("kre_agunan ka ON ka.agunan_id = (SELECT MIN(a.agunan_id) FROM ") + c +
           QStringLiteral("kre_agunan a WHERE a.no_rekening_agunan = kr.no_rekening) LEFT JOIN ") + c +
           QStringLiteral("mirel_f0700_ayda ad ON ad.no_rekening = kr.no_rekening LEFT JOIN ") + c +
           QStringLiteral("app_kode_kantor kk ON kk.kode_kantor = kr.kode_kantor WHERE kr.ayda=1 AND kr.saldo_ayda > 0 "
                          "AND kr.tgl_ayda <= ") +
           SqlDate(date) + QStringLiteral(" AND kr.tgl_laporan = ") + SqlDate(date);
}

// Shared by both inserts, in the order their values are written; jumlah and nilai_bersih both
// receive the loan balance.
const char* const kColumns = " (flag_detail, sandi_kantor, jenis_agunan, alamat_agunan, tgl_pengambilalihan, "
                             "nilai_pengakuan_awal, akumulasi_kerugian, jumlah, nilai_bersih) ";

} // namespace

qint64 ImportTakenOverCollateral(DataModule& dm, const QDate& reportDate) {
    SetNominativeMonth(dm, reportDate);
    const QString query = loans(dm, reportDate);
    // Counting first lets an empty list return 0 before the delete, so a month with no loans
    // leaves the earlier rows in place.
    const qint64 found = CountRows(dm, query);
    if (found == 0)
        return 0;
    const QString table = dm.qualified(QStringLiteral("mirel_f0700"));
    // The loan balance as the helper library reads it, for every loan at once.
    const QString balance =
        QStringLiteral("SELECT no_rekening, SUM(IF(FLOOR(my_kode_trans/100)=7 AND kode_trans='385', pokok, 0)) - "
                       "SUM(IF(FLOOR(my_kode_trans/100)=7 AND kode_trans='710', pokok, 0)) - "
                       "SUM(IF(FLOOR(my_kode_trans/100)=7 AND kode_trans='711', pokok, 0)) AS saldo FROM ") +
        dm.qualified(QStringLiteral("kretrans")) + QStringLiteral(" WHERE tgl_trans <= ") + SqlDate(reportDate) +
        QStringLiteral(" GROUP BY no_rekening");
    // Two loans alike in office, kind, address and balance are one row, as
    // the key of the table has it.
    const QString insert = QStringLiteral("INSERT IGNORE INTO ") + table + QString::fromLatin1(kColumns) +
                           QStringLiteral("SELECT 'D01', l.sandi_kantor, l.jenis_agunan, IFNULL(l.alamat_agunan,''), "
                                          "l.tgl_pengambilalihan, l.nilai_pengakuan_awal, l.akumulasi_kerugian, b.saldo, "
                                          "b.saldo FROM (") +
                           query + QStringLiteral(") l JOIN (") + balance +
                           QStringLiteral(") b ON b.no_rekening = l.no_rekening WHERE b.saldo > 0 ORDER BY l.no_rekening");
    // Delete and insert commit together; if either throws before commit, the table keeps its
    // earlier rows, as the header states.
    db::Transaction tx(dm.con());
    dm.con().exec(TagStatement(dm.session().UserLogin, QStringLiteral("DELETE FROM ") + table));
    dm.con().exec(TagStatement(dm.session().UserLogin, insert));
    tx.commit();
    // The count is of listed loans, including ones dropped for a non-positive balance or merged by
    // INSERT IGNORE, so it can exceed the rows written: 5 loans with one at balance 0 return 5 and
    // write at most 4.
    return found;
}

qint64 ImportTakenOverCollateralPerLoan(DataModule& dm, const QDate& reportDate) {
    const QString table = dm.qualified(QStringLiteral("mirel_f0700"));
    SetNominativeMonth(dm, reportDate);
    // Here the delete runs before any row is read and without a count check, so with no loans the
    // table ends empty and the result is 0.
    db::Result rows = dm.con().query(loans(dm, reportDate) + QStringLiteral(" ORDER BY kr.no_rekening"));
    ExecSql(dm, QStringLiteral("DELETE FROM ") + table);
    qint64 count = 0;
    while (rows.next()) {
        ++count;
        // A loan with a zero or negative balance is still counted but gets no row, matching the
        // statement version's b.saldo > 0.
        const Decimal b = GetLoanBalance(dm, rows.text(0), reportDate);
        if (b <= Decimal())
            continue;
        // tgl_pengambilalihan comes through a LEFT JOIN and may be null; an invalid date is
        // written as NULL instead of a literal.
        const QDate taken = rows.date(4);
        ExecSql(dm, QStringLiteral("INSERT IGNORE INTO ") + table + QString::fromLatin1(kColumns) +
                        QStringLiteral("VALUES ('D01', ") + QuoteSql(rows.text(1)) + QStringLiteral(", ") +
                        QuoteSql(rows.text(2)) + QStringLiteral(", ") + QuoteSql(rows.text(3)) + QStringLiteral(", ") +
                        (taken.isValid() ? SqlDate(taken) : QStringLiteral("NULL")) + QStringLiteral(", ") +
                        rows.decimal(5).toString() + QStringLiteral(", ") + rows.decimal(6).toString() +
                        QStringLiteral(", ") + b.toString() + QStringLiteral(", ") + b.toString() + QLatin1Char(')'));
    }
    return count;
}

} // namespace mirel::forms::takenover
