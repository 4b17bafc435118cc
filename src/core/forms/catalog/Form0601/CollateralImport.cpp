/*
 * Brings the collateral of the core database's loans into the Form 0601 table for a reporting date
 * and office. read runs one joined query, ordered by account and collateral id, that yields a Row
 * per loan and collateral with the loan's balance and the core's value text. kindOf and valuesOf
 * then turn each Row into a regulator kind and the values to write. ImportCollateral asks for
 * confirmation, deletes the rows of zero-balance loans, upserts the rest in one statement and lets
 * tidyUp align the table with Form 0600, all in one transaction; ImportCollateralPerRow does the
 * same with its statements and core lookups made row by row. tidyUp removes the collateral of
 * every loan that mirel_f0600 does not hold with a positive balance, so that table has to be
 * current first.
 */
#include "core/forms/catalog/Form0601/CollateralImport.h"

#include "core/base/Decimal.h"
#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/CoreImport.h"

#include <QHash>
#include <QSet>

namespace mirel::forms::collateral {

namespace {

// read fills these fields from the query's column positions 0 to 17, not in declaration order
// (pledged is column 4, appraiser 6, office 15, balance 16), so a change to the SELECT list has to
// be mirrored in read.
struct Row {
    QString account, id, kind, address, appraiser, appraised, office;
    Decimal pledged, nominal, liquid, counted, balance;
    QString engine, landShm, landShgb, kindDetail, bondDetail, values601;
};

// One row per loan and collateral, with the loan's balance and the core's
// three collateral values of the date (read for every row at once).
QString source(DataModule& dm, const QDate& date, const Office& office) {
    // c qualifies the core database's tables and functions, and d is the date as an SQL literal.
    // nilai_diagunkan takes nilai_acuan unless that is 0 or above the appraisal: acuan 80 against
    // taksasi 100 gives 80, while acuan 0 or 120 gives 100. The liquid value counts only for
    // detail kinds 1 to 3. The kp.tgl_proses condition in WHERE means that only loans with a
    // kre_ppapwd row of that date come back, despite the LEFT JOIN.
    const QString c = db::QuoteIdentifier(dm.session().NamaDatabaseCore) + QLatin1Char('.');
    const QString d = SqlDate(date);
    QString sql =
        QStringLiteral(
            "SELECT kr.no_rekening, IFNULL(NULLIF(ka.agunan_id, ''), krd.agunan_id1) AS agunan_id, IFNULL(ja.sandi, '') AS "
            "sandi_jenis_agunan, REPLACE(IFNULL(ka.alamat_agunan, ''), '\"', '') AS alamat_agunan, "
            "IF(kp.nilai_acuan > kr.nilai_taksasi_agunan OR kp.nilai_acuan = 0, kr.nilai_taksasi_agunan, kp.nilai_acuan) AS "
            "nilai_diagunkan, kr.nilai_taksasi_agunan AS nilai_agunan_nominal, "
            "IF(IFNULL(ka.penilai_independen, '') = '' AND ka.tgl_penilaian <= '1900-01-01', '2', '1') AS penilai, "
            "IF(ka.tgl_penilaian IS NULL OR ka.tgl_penilaian <= '1900-01-01', kr.tgl_realisasi, DATE(ka.tgl_penilaian)) AS "
            "tgl_penilaian, IF(ka.jenis_agunan_detail IN ('1','2','3'), ka.nilai_agunan, 0) AS likuid, "
            "ROUND(kr.jml_diperhitungkan) AS nonlikuid, IFNULL(ka.kend_no_mesin, ''), IFNULL(ka.tanah_no_shm, ''), "
            "IFNULL(ka.tanah_no_shgb, ''), IFNULL(ka.jenis_agunan_detail, krd.jenis_agunan), "
            "IFNULL(ka.ikatan_agunan_detail, krd.ikatan_agunan), IFNULL(kk.sandi_cabang, ''), IFNULL(") +
        c + QStringLiteral("KreGetSaldoAkhir(kr.no_rekening, ") + d + QStringLiteral("), 0), IFNULL(") + c +
        QStringLiteral("get_nilai_601(IFNULL(NULLIF(ka.agunan_id, ''), krd.agunan_id1), ") + d + QStringLiteral("), '') FROM ") +
        c + QStringLiteral("kre_nominatif kr LEFT JOIN ") + c + QStringLiteral("kredit krd ON krd.no_rekening = kr.no_rekening LEFT JOIN ") +
        c + QStringLiteral("kre_agunan ka ON ka.no_rekening_agunan = kr.no_rekening LEFT JOIN ") +
        dm.qualified(QStringLiteral("mirel_ref_jenis_agunan")) +
        QStringLiteral(" ja ON ja.kode_jenis_agunan_old = ka.jenis_agunan_detail AND ja.kode_ikatan_hukum_old = "
                       "ka.ikatan_agunan_detail LEFT JOIN ") +
        c + QStringLiteral("app_kode_kantor kk ON kk.kode_kantor = kr.kode_kantor LEFT JOIN ") + c +
        QStringLiteral("kre_ppapwd kp ON kp.no_rekening = kr.no_rekening WHERE kr.baki_debet <> 0 AND kr.tgl_laporan = ") + d +
        QStringLiteral(" AND kp.tgl_proses = ") + d + QStringLiteral(" AND kr.tgl_realisasi <= ") + d;
    // A single office is narrowed by kode_cabang against office.kodeKantor, whereas tidyUp scopes
    // its statements by sandi_kantor and office.sandiCabang.
    if (!office.consolidated())
        sql += QStringLiteral(" AND kk.kode_cabang = ") + QuoteSql(office.kodeKantor);
    // Fixes the order in which a loan's collateral is met, and that order decides which of its
    // rows see a listed count above one in valuesOf.
    return sql + QStringLiteral(" ORDER BY kr.no_rekening, agunan_id");
}

// Returns every row of the query, including those with a blank account or id; both importers skip
// those.
QList<Row> read(DataModule& dm, const QDate& date, const Office& office) {
    SetNominativeMonth(dm, date);
    QList<Row> rows;
    db::Result r = dm.con().query(source(dm, date, office));
    while (r.next()) {
        Row row;
        row.account = r.text(0);
        row.id = r.text(1);
        row.kind = r.text(2);
        row.address = r.text(3);
        row.pledged = r.decimal(4);
        row.nominal = r.decimal(5);
        row.appraiser = r.text(6);
        row.appraised = r.text(7);
        row.liquid = r.decimal(8);
        row.counted = r.decimal(9);
        row.engine = r.text(10);
        row.landShm = r.text(11);
        row.landShgb = r.text(12);
        row.kindDetail = r.text(13);
        row.bondDetail = r.text(14);
        row.office = r.text(15);
        row.balance = r.decimal(16);
        row.values601 = r.text(17);
        rows.append(row);
    }
    return rows;
}

// The regulator's kind of an old kind and legal bond: the first mapped.
QHash<QString, QString> kindMap(DataModule& dm) {
    QHash<QString, QString> out;
    db::Result r = dm.con().query(QStringLiteral("SELECT kode_jenis_agunan_old, kode_ikatan_hukum_old, sandi FROM ") +
                                  dm.qualified(QStringLiteral("mirel_ref_jenis_agunan")) + QStringLiteral(" ORDER BY id"));
    while (r.next()) {
        // The key is the old kind and the legal bond joined by '/'. Rows come ordered by id, so
        // when a pair occurs twice the lower id wins, because later rows are not inserted.
        const QString key = r.text(0) + QLatin1Char('/') + r.text(1);
        if (!out.contains(key))
            out.insert(key, r.text(2));
    }
    return out;
}

// A kind that the query's join already found wins. Otherwise an old kind is guessed from
// certificate and engine numbers and looked up with the row's bond; with neither, the key is just
// "/" plus the bond. For example, a blank kind, an SHM number and bond B look up "6/B"; if that is
// unmapped, a kindDetail of "6" gives "213" and any other gives "203".
QString kindOf(const Row& row, const QHash<QString, QString>& map) {
    if (!row.kind.trimmed().isEmpty())
        return row.kind;
    // Land certificates make old kind "6", engine numbers "5".
    const QString old = !row.landShm.trimmed().isEmpty() || !row.landShgb.trimmed().isEmpty() ? QStringLiteral("6")
                        : !row.engine.trimmed().isEmpty()                                     ? QStringLiteral("5")
                                                                                              : QString();
    const QString mapped = map.value(old + QLatin1Char('/') + row.bondDetail);
    if (!mapped.isEmpty())
        return mapped;
    return row.kindDetail == QLatin1String("6") ? QStringLiteral("213") : QStringLiteral("203");
}

// A row's three values: the query's while the loan has at most one row
// listed, else (or when a value is 0) the core's text "pledged;value;counted".
struct Values {
    Decimal pledged, nominal, liquid, nonLiquid;
};
// listed is how many rows the loan already has in the table. For example, listed 2 and values601
// "100;120;90" give pledged 100, nominal 120 and counted 90, while a missing or unparsable part,
// as with empty text, becomes a default Decimal. row.liquid only picks the slot: above zero,
// counted is written as the liquid value; otherwise it becomes the non-liquid value and liquid
// stays default.
Values valuesOf(const Row& row, qint64 listed) {
    Decimal counted = row.counted, nominal = row.nominal, pledged = row.pledged;
    if (listed > 1 || nominal.isZero() || pledged.isZero()) {
        const QStringList f = row.values601.split(QLatin1Char(';'));
        const auto field = [&](int i) { return Decimal::parse(f.value(i)).value_or(Decimal()); };
        pledged = field(0);
        nominal = field(1);
        counted = field(2);
    }
    if (row.liquid <= Decimal())
        return {pledged, nominal, {}, counted};
    return {pledged, nominal, counted, {}};
}

// Twelve columns in the order valuesText fills them; flag_detail is D01 for every imported row.
const char* const kColumns = " (flag_detail, sandi_kantor, no_agunan, no_rekening, jenis_agunan, alamat_agunan, "
                             "nilai_diagunkan, nilai_agunan_nominal, nilai_agunan_penilai, nilai_agunan_tgl_penilaian, "
                             "nilai_diperhitungkan_likuid, nilai_diperhitungkan_nonlikuid) ";
// A listed collateral keeps what was entered but its appraisal date and counted values.
const char* const kRefresh = " ON DUPLICATE KEY UPDATE nilai_agunan_tgl_penilaian = VALUES(nilai_agunan_tgl_penilaian), "
                             "nilai_diperhitungkan_likuid = VALUES(nilai_diperhitungkan_likuid), "
                             "nilai_diperhitungkan_nonlikuid = VALUES(nilai_diperhitungkan_nonlikuid)";

// The .arg order must follow kColumns; text is quoted, Decimals go in unquoted through toString,
// and an empty appraisal date becomes SQL NULL.
QString valuesText(const Row& row, const QString& kind, const Values& v) {
    return QStringLiteral("('D01', %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
        .arg(QuoteSql(row.office), QuoteSql(row.id), QuoteSql(row.account), QuoteSql(kind), QuoteSql(row.address),
             v.pledged.toString(), v.nominal.toString(), QuoteSql(row.appraiser),
             row.appraised.isEmpty() ? QStringLiteral("NULL") : QuoteSql(row.appraised), v.liquid.toString(),
             v.nonLiquid.toString());
}

// What is left after the rows: collateral of loans Form 0600 does not
// report with a balance goes; each loan's non-liquid counted value is shared
// out as Form 0600 counts it; blank addresses and values below the counted
// value are filled.
void tidyUp(DataModule& dm, const Office& office, bool tagged) {
    const QString f0601 = dm.qualified(QStringLiteral("mirel_f0601"));
    const QString f0600 = dm.qualified(QStringLiteral("mirel_f0600"));
    const QString scope = office.consolidated() ? QString()
                                                : QStringLiteral(" AND sandi_kantor = ") + QuoteSql(office.sandiCabang);
    // When tagged is true, each statement is wrapped with the user's login through TagStatement;
    // the per-row importer passes false and runs them bare.
    const auto exec = [&](const QString& sql) {
        dm.con().exec(tagged ? TagStatement(dm.session().UserLogin, sql) : sql);
    };
    // The office scope is appended after the subquery, so it narrows the f0601 rows that are
    // deleted, not the Form 0600 lookup.
    exec(QStringLiteral("DELETE FROM ") + f0601 + QStringLiteral(" WHERE no_rekening NOT IN (SELECT no_rekening FROM ") + f0600 +
         QStringLiteral(" WHERE baki_debet > 0)") + scope);
    // This update carries no office scope. A loan whose Form 0600 value is 300 and whose three
    // collateral rows hold 100, 150 and 0 (sum 250) gets 100 on each row, while loans whose sum
    // already equals the value are left alone.
    exec(QStringLiteral("UPDATE ") + f0601 + QStringLiteral(" a JOIN (SELECT f.no_rekening, f.agunan_nonlikuid_nilai_ppap AS v, "
                                                            "COUNT(*) AS n, SUM(a.nilai_diperhitungkan_nonlikuid) AS s FROM ") +
         f0600 + QStringLiteral(" f JOIN ") + f0601 +
         QStringLiteral(" a ON a.no_rekening = f.no_rekening GROUP BY f.no_rekening, f.agunan_nonlikuid_nilai_ppap) x ON "
                        "x.no_rekening = a.no_rekening SET a.nilai_diperhitungkan_nonlikuid = x.v / x.n WHERE x.v <> x.s"));
    exec(QStringLiteral("UPDATE ") + f0601 + QStringLiteral(" SET alamat_agunan = IF(alamat_agunan = '', 'NA', alamat_agunan), "
                                                            "nilai_diagunkan = GREATEST(nilai_diagunkan, "
                                                            "nilai_diperhitungkan_nonlikuid) WHERE 1") +
         scope);
    // Runs after the previous update so that the raised pledged value feeds it: non-liquid 100,
    // pledged 80 and nominal 90 end as pledged 100 and nominal 100. WHERE 1 lets the scope's AND
    // follow.
    exec(QStringLiteral("UPDATE ") + f0601 + QStringLiteral(" SET nilai_agunan_nominal = GREATEST(nilai_agunan_nominal, "
                                                            "nilai_diagunkan) WHERE 1") +
         scope);
}

} // namespace

// Returns 0 without asking when the core has nothing, and kImportDeclined when the user says no;
// otherwise it returns the count of rows read, skipped rows included.
qint64 ImportCollateral(DataModule& dm, const QDate& reportDate, const Office& office) {
    const QList<Row> rows = read(dm, reportDate, office);
    if (rows.isEmpty())
        return 0;
    if (!ShowMessageKind(dm.prompter(), 3, QStringLiteral("Import Ulang data dari Core...?")))
        return kImportDeclined;
    const QString table = dm.qualified(QStringLiteral("mirel_f0601"));
    // The listed rows per loan and the listed keys, kept as the rows go.
    QHash<QString, qint64> listed;
    QSet<QString> keys;
    {
        // Read from the whole table, not just this office's rows.
        db::Result r = dm.con().query(QStringLiteral("SELECT no_rekening, no_agunan FROM ") + table);
        while (r.next()) {
            ++listed[r.text(0)];
            keys.insert(r.text(1) + QLatin1Char('\n') + r.text(0));
        }
    }
    const QHash<QString, QString> map = kindMap(dm);
    QStringList upserts;
    QStringList gone; // loans without balance: their collateral goes
    for (const Row& row : rows) {
        if (row.account.trimmed().isEmpty() || row.id.trimmed().isEmpty())
            continue;
        const QString kind = kindOf(row, map);
        // Values are taken before the balance check, using the count as earlier rows of this run
        // left it. A loan with no stored rows and three written collateral rows sees 0, 1 and 2,
        // so only the third switches to the core's value text.
        const Values v = valuesOf(row, listed.value(row.account));
        if (row.balance.isZero()) {
            gone << QuoteSql(row.account);
            // Dropping the count means later rows of the same loan start again from zero, matching
            // the delete that empties the loan.
            listed.remove(row.account);
            continue;
        }
        // Rows whose nominal value is zero or negative are neither written nor counted.
        if (v.nominal <= Decimal())
            continue;
        upserts << valuesText(row, kind, v);
        const QString key = row.id + QLatin1Char('\n') + row.account;
        if (!keys.contains(key)) {
            keys.insert(key);
            ++listed[row.account];
        }
    }
    // The delete, the single multi-row upsert and tidyUp all run before the one commit.
    db::Transaction tx(dm.con());
    if (!gone.isEmpty())
        dm.con().exec(TagStatement(dm.session().UserLogin, QStringLiteral("DELETE FROM ") + table +
                                                               QStringLiteral(" WHERE no_rekening IN (") +
                                                               gone.join(QLatin1Char(',')) + QLatin1Char(')')));
    if (!upserts.isEmpty())
        dm.con().exec(TagStatement(dm.session().UserLogin, QStringLiteral("INSERT INTO ") + table +
                                                               QString::fromLatin1(kColumns) + QStringLiteral("VALUES ") +
                                                               upserts.join(QStringLiteral(", ")) +
                                                               QString::fromLatin1(kRefresh)));
    tidyUp(dm, office, true);
    tx.commit();
    return rows.size();
}

// No confirmation is asked here. For each row, the balance, the loan's stored row count and the
// value text are fetched by separate queries, and the statements are untagged. The count is read
// from the table after this run's earlier inserts and deletes, which matches the set version's
// running count.
qint64 ImportCollateralPerRow(DataModule& dm, const QDate& reportDate, const Office& office) {
    const QList<Row> rows = read(dm, reportDate, office);
    if (rows.isEmpty())
        return 0;
    const QString table = dm.qualified(QStringLiteral("mirel_f0601"));
    const QString core = db::QuoteIdentifier(dm.session().NamaDatabaseCore) + QLatin1Char('.');
    const QHash<QString, QString> map = kindMap(dm);
    db::Transaction tx(dm.con());
    for (const Row& listedRow : rows) {
        if (listedRow.account.trimmed().isEmpty() || listedRow.id.trimmed().isEmpty())
            continue;
        Row row = listedRow;
        // Each value asked of the core on its own, as the row comes.
        row.balance = Decimal::parse(GetSqlValue(dm, QStringLiteral("SELECT IFNULL(") + core + QStringLiteral("KreGetSaldoAkhir(") +
                                                         QuoteSql(row.account) + QStringLiteral(", ") + SqlDate(reportDate) +
                                                         QStringLiteral("), 0)")))
                          .value_or(Decimal());
        const qint64 listed = GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE no_rekening = ") +
                                                  QuoteSql(row.account))
                                  .toLongLong();
        row.values601 = GetSqlValue(dm, QStringLiteral("SELECT ") + core + QStringLiteral("get_nilai_601(") + QuoteSql(row.id) +
                                            QStringLiteral(", ") + SqlDate(reportDate) + QLatin1Char(')'));
        const Values v = valuesOf(row, listed);
        if (row.balance.isZero())
            dm.con().exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE no_rekening = ") + QuoteSql(row.account));
        else if (v.nominal > Decimal())
            dm.con().exec(QStringLiteral("INSERT INTO ") + table + QString::fromLatin1(kColumns) + QStringLiteral("VALUES ") +
                          valuesText(row, kindOf(row, map), v) + QString::fromLatin1(kRefresh));
    }
    tidyUp(dm, office, false);
    tx.commit();
    return rows.size();
}

} // namespace mirel::forms::collateral
