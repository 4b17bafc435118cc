/*
 * Both imports take the syndicated loans of the reporting date from the core database's
 * kre_nominatif and write them into mirel_f0602. The loans query is shared and is built by
 * loans(); its rows are limited to accounts that Form 0600 marks with jenis '01'.
 * ImportSyndicatedLoans first counts those rows, then writes them all in one INSERT ... SELECT
 * whose ON DUPLICATE KEY UPDATE refreshes rows that already exist. ImportSyndicatedLoansPerLoan
 * reads the rows itself and issues one UPDATE or INSERT per account. Both call SetNominativeMonth
 * before the query runs, stop with 0 when no loan is found, and return the number of loans read.
 */
#include "core/forms/catalog/Form0602/SyndicationImport.h"

#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/CoreImport.h"

namespace mirel::forms::syndication {

namespace {

// The syndicated loans of the date (an office: its branch's), with the
// identity number and bank of the customer's first loan in Form 0600.
QString loans(DataModule& dm, const Office& office) {
    // The core database's quoted name becomes the prefix for kre_nominatif and app_kode_kantor,
    // while mirel_f0600 is qualified through dm like the form tables.
    const QString core = db::QuoteIdentifier(dm.session().NamaDatabaseCore) + QLatin1Char('.');
    const QString f0600 = dm.qualified(QStringLiteral("mirel_f0600"));
    // Builds a correlated subquery that takes the given column from the Form 0600 loan of the same
    // customer (no_cif = nasabah_id) with the lowest no_rekening, or '' when there is none. A
    // customer with accounts 002 and 001 gets 001's value. The column name is spliced in unquoted,
    // and both calls pass literals.
    const auto first = [&](const char* column) {
        return QStringLiteral("IFNULL((SELECT f.") + QLatin1String(column) + QStringLiteral(" FROM ") + f0600 +
               QStringLiteral(" f WHERE f.no_cif = kr.nasabah_id ORDER BY f.no_rekening LIMIT 1), '')");
    };
    // The twelve columns come in a fixed order: 0 sandi_kantor, 3 no_rekening, 4 jml_pinjaman, 5
    // baki_debet, 6 sandi_bank, 7 kolek_bi through 11 ft_hari_bunga. Both imports select or index
    // them by this order. The LEFT JOIN keeps a loan with no office row, giving it sandi_kantor
    // ''.
    QString sql = QStringLiteral("SELECT IFNULL(kk.sandi_cabang, '') AS sandi_kantor, kr.nasabah_id, ") +
                  first("no_identitas") + QStringLiteral(" AS no_identitas, kr.no_rekening, kr.jml_pinjaman, kr.baki_debet, ") +
                  first("sandi_bank") +
                  QStringLiteral(" AS sandi_bank, kr.kolek_bi, kr.jumlah_tunggakan_pokok, kr.jumlah_tunggakan_bunga, "
                                 "kr.ft_hari_pokok, kr.ft_hari_bunga FROM ") +
                  core + QStringLiteral("kre_nominatif kr LEFT JOIN ") + core +
                  QStringLiteral("app_kode_kantor kk ON kk.kode_kantor = kr.kode_kantor WHERE kr.no_rekening IN "
                                 "(SELECT no_rekening FROM ") +
                  f0600 + QStringLiteral(" WHERE jenis = '01')");
    // Appended after the IN subquery, so it extends the WHERE. Because it tests the left-joined
    // kk, a branch import also drops loans that have no matching office row; a consolidated office
    // takes every branch.
    if (!office.consolidated())
        sql += QStringLiteral(" AND kk.kode_cabang = ") + QuoteSql(office.kodeKantor);
    // Left without ORDER BY so callers can wrap it as a subquery or append their own ordering.
    return sql;
}

// Seventeen target columns, whose order must match both the SELECT list of ImportSyndicatedLoans
// and the VALUES list of the per-loan import. The surrounding spaces let it be concatenated
// directly.
const char* const kColumns = " (sandi_kantor, id_pihak_lawan, no_identitas, no_rekening, jml_pendanaan_plafon, "
                             "jml_pendanaan_baki_debet, bagian_pendanaan_plafon, bagian_pendanaan_baki_debet, "
                             "sandi_bank_peserta, status_peserta, no_perjanjian, pendanaan_bank_pelapor, kualitas, "
                             "nominal_tunggakan_pokok, nominal_tunggakan_bunga, hari_tunggakan_pokok, "
                             "hari_tunggakan_bunga) ";
// A listed loan keeps what the bank entered.
const char* const kRefresh = " ON DUPLICATE KEY UPDATE bagian_pendanaan_baki_debet = VALUES(bagian_pendanaan_baki_debet), "
                             "kualitas = VALUES(kualitas), nominal_tunggakan_pokok = VALUES(nominal_tunggakan_pokok), "
                             "nominal_tunggakan_bunga = VALUES(nominal_tunggakan_bunga), "
                             "hari_tunggakan_pokok = VALUES(hari_tunggakan_pokok), "
                             "hari_tunggakan_bunga = VALUES(hari_tunggakan_bunga)";

} // namespace

// The count is taken before any write: when it is 0, nothing is opened or changed. Otherwise the
// value returned is the rows read, not the rows inserted.
qint64 ImportSyndicatedLoans(DataModule& dm, const QDate& reportDate, const Office& office) {
    SetNominativeMonth(dm, reportDate);
    const QString query = loans(dm, office);
    const qint64 found = CountRows(dm, query);
    if (found == 0)
        return 0;
    // If exec throws, commit is never reached.
    db::Transaction tx(dm.con());
    // Both plafon columns take jml_pinjaman and both baki debet columns take baki_debet.
    // status_peserta and pendanaan_bank_pelapor get '2', no_perjanjian gets '' and kualitas gets
    // kolek_bi. On a duplicate, only the six columns in kRefresh change, so the other columns keep
    // what is stored.
    dm.con().exec(TagStatement(
        dm.session().UserLogin,
        QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("mirel_f0602")) + QString::fromLatin1(kColumns) +
            QStringLiteral("SELECT sandi_kantor, nasabah_id, no_identitas, no_rekening, jml_pinjaman, baki_debet, "
                           "jml_pinjaman, baki_debet, sandi_bank, '2', '', '2', kolek_bi, jumlah_tunggakan_pokok, "
                           "jumlah_tunggakan_bunga, ft_hari_pokok, ft_hari_bunga FROM (") +
            query + QStringLiteral(") l ORDER BY no_rekening") + QString::fromLatin1(kRefresh)));
    tx.commit();
    return found;
}

qint64 ImportSyndicatedLoansPerLoan(DataModule& dm, const QDate& reportDate, const Office& office) {
    SetNominativeMonth(dm, reportDate);
    db::Result r = dm.con().query(loans(dm, office) + QStringLiteral(" ORDER BY kr.no_rekening"));
    QList<QStringList> rows;
    while (r.next()) {
        QStringList row;
        // Each of the twelve values is turned into an SQL literal, either NULL or quoted text, so
        // the statements below splice l[i] directly.
        for (int i = 0; i < 12; ++i)
            row << (r.isNull(i) ? QStringLiteral("NULL") : QuoteSql(r.text(i)));
        rows.append(row);
    }
    if (rows.isEmpty())
        return 0;
    const QString table = dm.qualified(QStringLiteral("mirel_f0602"));
    db::Transaction tx(dm.con());
    for (const QStringList& l : rows) {
        const QString account = l[3];
        // account is already a quoted literal. A non-zero count means the row exists and takes the
        // same six-column update as kRefresh: l[5] goes to bagian_pendanaan_baki_debet, l[7] to
        // kualitas and l[8] to l[11] to the arrears.
        if (GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE no_rekening=") + account) != QLatin1String("0")) {
            dm.con().exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET bagian_pendanaan_baki_debet = ") + l[5] +
                          QStringLiteral(", kualitas = ") + l[7] + QStringLiteral(", nominal_tunggakan_pokok = ") + l[8] +
                          QStringLiteral(", nominal_tunggakan_bunga = ") + l[9] + QStringLiteral(", hari_tunggakan_pokok = ") +
                          l[10] + QStringLiteral(", hari_tunggakan_bunga = ") + l[11] + QStringLiteral(" WHERE no_rekening = ") +
                          account);
            continue;
        }
        // Mirrors the set-based SELECT: l[4] and l[5] are each written twice (plafon and baki
        // debet), l[6] gives the participant bank, and the same constants fill the middle columns.
        dm.con().exec(QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kColumns) + QStringLiteral("VALUES (") +
                      QStringList{l[0], l[1], l[2], l[3], l[4], l[5], l[4], l[5], l[6], QStringLiteral("'2'"),
                                  QStringLiteral("''"), QStringLiteral("'2'"), l[7], l[8], l[9], l[10], l[11]}
                          .join(QStringLiteral(", ")) +
                      QLatin1Char(')'));
    }
    tx.commit();
    // Like found in the set-based import, this is the number of loans read, whether each was
    // inserted or updated.
    return rows.size();
}

} // namespace mirel::forms::syndication
