// The pull as a handful of set-based statements in one transaction: the
// nominative in scope and its paths into a work table, the first imports'
// master rows, the eligible accounts into a second one, then one delete, one
// upsert per path and the normalisation. Identical rows to the per-account
// procedure (tests prove it), without its round trips per loan.
#include "core/loans/LoanImport.h"

#include "core/base/Progress.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/loans/LoanImportRun.h"
#include "core/data/DbErrorText.h"

#include <stdexcept>

namespace mirel::loans {

namespace {

using Outcome = LoanImportResult::Outcome;

// Sources of each report column: on a loan's first import (kr2 = its new
// master row, d = the eligibility row: the core's loan master and the
// nominative as kre_*), and when the master row was there already (kr = the
// nominative, adj, kr2, kk). {q} is the quality shift, {place} rule L,
// {status} the restructuring status, {zero} the empty date.
struct ColumnSource {
    // The report column the expression is aliased to; the SELECT built by selectList lists the
    // columns in the order of kSources.
    const char* column;
    // SQL for a loan whose master row is inserted in this run; it reads kr2 (that new master row),
    // d (the eligible-accounts table) and the rule L joins.
    const char* first;
    // SQL for a loan whose master row existed before this run; it reads the nominative (kr, adj,
    // kk), kr2, d, ak and the rule L joins.
    const char* refresh;
};

// Each macro pastes its argument between string literals, so TEXT("kr2.jenis") becomes the single
// literal "IFNULL(kr2.jenis, '')" at compile time.
#define TEXT(e) "IFNULL(" e ", '')"
#define NUM(e) "IFNULL(" e ", 0)"
// {zero} is replaced in selectList by kZeroDate, quoted.
#define DAY(e) "IFNULL(" e ", {zero})"
// NULL and negative values both become 0: -5 gives 0, NULL gives 0, 12 stays 12.
#define CLAMP(e) "GREATEST(IFNULL(" e ", 0), 0)"
// The master row keeps the quality as text. A NULL counts as '0' and is cast to a number, so
// adding {q} works numerically: '2' with a shift of 1 gives 3.
#define MASTER_QUALITY "CAST(IFNULL(kr2.kualitas, '0') AS SIGNED)"
// Only the adjustment's parts are wrapped in IFNULL, because adj may have no row for the loan
// while kr always has one.
#define PROVISION "(kr.saldo_provisi + kr.saldo_adm + IFNULL(adj.saldo_provisi, 0) + IFNULL(adj.saldo_adm, 0))"
#define COST "(kr.saldo_biaya + IFNULL(adj.saldo_biaya, 0))"

// Both the first-import and the refresh upsert take their SELECT list from this table, so adding a
// report column means adding one entry here with both expressions.
constexpr ColumnSource kSources[] = {
    {"flag_detail", "'D01'", "'D01'"},
    {"sandi_kantor", TEXT("d.sandi_kantor"), TEXT("kk.sandi_cabang")},
    {"no_cif", TEXT("kr2.nasabah_id"), TEXT("kr2.nasabah_id")},
    {"no_identitas", TEXT("kr2.no_identitas"), TEXT("kr2.no_identitas")},
    {"kode_kelompok_kredit", TEXT("kr2.kode_kelompok_kredit"), TEXT("kr2.kode_kelompok_kredit")},
    {"no_rekening", "d.no_rekening", "kr.no_rekening"},
    {"jenis", TEXT("kr2.jenis"), TEXT("kr2.jenis")},
    {"status_restrukturisasi", TEXT("kr2.status_restrukturisasi"), "{status}"},
    {"jenis_penggunaan", TEXT("d.bi_jenis_penggunaan"), TEXT("kr2.jenis_penggunaan")},
    {"hubungan_bank", TEXT("kr2.hubungan_bank"), TEXT("kr2.hubungan_bank")},
    {"sumber_dana_pelunasan", "IF(d.bi_jenis_penggunaan = '10', '22', " TEXT("kr2.sumber_dana_pelunasan") ")",
     "IF(kr2.jenis_penggunaan = '10', '22', " TEXT("kr2.sumber_dana_pelunasan") ")"},
    {"periode_pembayaran_pokok", "IF(d.type_kredit IN (300, 500), '8', " TEXT("kr2.periode_pembayaran_pokok") ")",
     "IF(kr.type_kredit IN (300, 500), '8', " TEXT("kr2.periode_pembayaran_pokok") ")"},
    {"periode_pembayaran_bunga", "IF(d.type_kredit IN (300, 500), '8', " TEXT("kr2.periode_pembayaran_bunga") ")",
     "IF(kr.type_kredit IN (300, 500), '8', " TEXT("kr2.periode_pembayaran_bunga") ")"},
    {"jangka_waktu_mulai", DAY("kr2.jangka_waktu_mulai"), DAY("kr.tgl_realisasi")},
    {"jangka_waktu_jatuh_tempo", DAY("d.kre_tgl_jatuh_tempo"), DAY("kr.tgl_jatuh_tempo")},
    {"angsuran_pokok_pertama", DAY("kr2.angsuran_pokok_pertama"), DAY("kr.tgl_angsuran_pokok_1")},
    {"kualitas", "CAST(" MASTER_QUALITY " + {q} AS CHAR)", "CAST(kr.kolek_bi + {q} AS CHAR)"},
    {"tgl_mulai_macet", DAY("kr2.tgl_mulai_macet"), DAY("kr.tgl_macet_terakhir")},
    {"jml_hari_tunggakan_pokok", CLAMP("kr2.jml_hari_tunggakan_pokok"), CLAMP("kr.ft_hari_pokok")},
    {"jml_hari_tunggakan_bunga", CLAMP("kr2.jml_hari_tunggakan_bunga"), CLAMP("kr.ft_hari_bunga")},
    {"nominal_tunggakan_pokok", CLAMP("kr2.nominal_tunggakan_pokok"), CLAMP("kr.jumlah_tunggakan_pokok")},
    {"nominal_tunggakan_bunga", CLAMP("kr2.nominal_tunggakan_bunga"), CLAMP("kr.jumlah_tunggakan_bunga")},
    {"jenis_debitur", TEXT("kr2.jenis_debitur"), TEXT("kr2.jenis_debitur")},
    {"sandi_bank", TEXT("kr2.sandi_bank"), TEXT("kr2.sandi_bank")},
    {"sektor_ekonomi", TEXT("kr2.sektor_ekonomi"), TEXT("kr2.sektor_ekonomi")},
    {"kategori_usaha", TEXT("d.kode_jenis_usaha"), TEXT("kr2.kategori_usaha")},
    {"lokasi_penggunaan", "{place}", "{place}"},
    {"suku_bunga_persentase", NUM("kr2.suku_bunga_persentase"), NUM("kr2.suku_bunga_persentase")},
    {"suku_bunga_cara_hitung", TEXT("kr2.suku_bunga_cara_hitung"), TEXT("kr2.suku_bunga_cara_hitung")},
    {"golongan_penjamin", TEXT("kr2.golongan_penjamin"), TEXT("kr2.golongan_penjamin")},
    {"bagian_dijamin", NUM("kr2.bagian_dijamin"), NUM("kr2.bagian_dijamin")},
    {"agunan_likuid_nilai", NUM("kr2.agunan_likuid_nilai"), "0"},
    {"agunan_nonlikuid_nilai_ppap", NUM("d.kre_jml_diperhitungkan"), NUM("kr.jml_diperhitungkan")},
    {"kelonggaran_tarik", NUM("kr2.kelonggaran_tarik"), NUM("kr2.kelonggaran_tarik")},
    {"plafon_awal", NUM("d.jml_pinjaman"), NUM("kr.jml_pinjaman")},
    {"plafon_efektif", NUM("kr2.plafon_efektif"), NUM("kr2.plafon_efektif")},
    {"baki_debet", NUM("kr2.baki_debet"), NUM("kr.baki_debet")},
    {"provisi_belum_amortisasi", NUM("d.kre_saldo_provisi"), PROVISION},
    {"biaya_transaksi_belum_amortisasi", NUM("d.kre_saldo_biaya"), COST},
    {"pendapatan_bunga_ditangguhkan", NUM("kr2.pendapatan_bunga_ditangguhkan"),
     NUM("kr2.pendapatan_bunga_ditangguhkan")},
    {"cadangan_kerugian", NUM("kr2.cadangan_kerugian"), NUM("kr2.cadangan_kerugian")},
    {"baki_debet_neto",
     NUM("kr2.baki_debet") " - " NUM("d.kre_saldo_provisi") " + " NUM("d.kre_saldo_biaya") " - " NUM(
         "kr2.pendapatan_bunga_ditangguhkan") " - " NUM("kr2.cadangan_kerugian"),
     NUM("kr.baki_debet") " - " PROVISION " + " COST " - " NUM("kr2.pendapatan_bunga_ditangguhkan") " - " NUM(
         "kr2.cadangan_kerugian")},
    {"ppap_dibentuk", NUM("kr2.ppap_dibentuk"), NUM("kr.ckpn")},
    {"ppap_kelebihan", NUM("kr2.ppap_kelebihan"), NUM("kr2.ppap_kelebihan")},
    {"pyad", NUM("d.kre_jml_pyad"), "ROUND(" NUM("kr.jml_pyad") ")"},
    {"pad", "IF(" MASTER_QUALITY " + {q} >= 3, " NUM("d.kre_jml_pad") ", 0)",
     "IF(kr.kolek_bi + {q} >= 3, " NUM("kr.jml_pad") ", 0)"},
    {"status_bmpk", TEXT("kr2.status_bmpk"), TEXT("kr2.status_bmpk")},
    {"sifat_kredit", TEXT("kr2.sifat_kredit"), TEXT("kr2.sifat_kredit")},
    {"kredit_program_pemerintah", TEXT("kr2.kredit_program_pemerintah"), TEXT("kr2.kredit_program_pemerintah")},
    {"sektor_kur", TEXT("kr2.sektor_kur"), TEXT("kr2.sektor_kur")},
    // A first pull's master row was made in this run from the same
    // nominative row, so it holds the customer's first contract date already.
    {"tgl_akad_awal", DAY("kr2.tgl_akad_awal"), DAY("ak.tgl_akad_awal")},
    {"tgl_akad_akhir", DAY("d.kre_tgl_realisasi"), DAY("kr.tgl_realisasi")},
    {"sandi_lpbbti", TEXT("kr2.sandi_lpbbti"), TEXT("kr2.sandi_lpbbti")},
    {"ckpn_baik", "0", "0"},
    {"ckpn_kurang_baik", "0", "0"},
    {"ckpn_tidak_baik", "0", "0"},
    {"klasifikasi_aset", TEXT("kr2.klasifikasi_aset"), TEXT("kr2.klasifikasi_aset")},
    {"jenis_ckpn", TEXT("kr2.jenis_ckpn"), TEXT("kr2.jenis_ckpn")},
};

#undef TEXT
#undef NUM
#undef DAY
#undef CLAMP
#undef MASTER_QUALITY
// PROVISION and COST stay: the work table needs them too.

const QLatin1String kImp("tmp_f0600_import");
// Holds what detailSelect returns for the accounts in scope. An account in the import table but
// not here is not eligible, and its report row is deleted.
const QLatin1String kDet("tmp_f0600_eligible");
// Keyed by customer, so firstContractOf runs once per customer even when that customer has several
// loans.
const QLatin1String kFirstContract("tmp_f0600_first_contract");

// Rule L over the customer's address row (al) and the counts of each of its
// regency codes among the bank's selectable regencies (k1..k3).
QString placeJoins(const LoanImportStatements& st, const QString& customer) {
    // Counts how many selectable reference rows of the bank's own area share each regency code.
    // The same derived table is joined three times, once per address regency.
    const QString counts = QStringLiteral("(SELECT sandi, COUNT(*) AS jml FROM ") + st.working("mirel_ref_kotakab") +
                           QStringLiteral(" WHERE selectable = 1 AND wilayah_bpr = 1 GROUP BY sandi)");
    // LEFT JOINs keep loans whose customer has no address row or whose regencies are not listed. A
    // NULL al.nasabah_id marks the missing address, and a NULL count marks an unlisted code.
    return QStringLiteral(" LEFT JOIN ") + st.core("nasabah_alamat") + QStringLiteral(" al ON al.nasabah_id = ") +
           customer + QStringLiteral(" LEFT JOIN ") + counts +
           QStringLiteral(" k1 ON k1.sandi = al.ktp_kota_kab LEFT JOIN ") + counts +
           QStringLiteral(" k2 ON k2.sandi = al.surat_kota_kab LEFT JOIN ") + counts +
           QStringLiteral(" k3 ON k3.sandi = al.kerja_kota_kab");
}

// Chooses among the joined columns. With no address it returns start. A listed identity-card
// regency wins at any count. The mailing and work regencies win only at a count of exactly one.
// For example, an unlisted identity-card code (k1 NULL, taken as 0) and a mailing code counted
// once give the mailing regency.
QString placeOfUse(const QString& start) {
    return QStringLiteral("CASE WHEN al.nasabah_id IS NULL THEN ") + start +
           QStringLiteral(" WHEN IFNULL(k1.jml, 0) <> 0 THEN al.ktp_kota_kab WHEN k2.jml = 1 THEN al.surat_kota_kab "
                          "WHEN k3.jml = 1 THEN al.kerja_kota_kab ELSE al.ktp_kota_kab END");
}

// Returns only the SELECT part; the caller appends FROM, the joins and WHERE. The aliases d, kr,
// kr2, adj, kk and ak must exist in what the caller appends.
QString selectList(const LoanImportStatements& st, bool firstImport) {
    QStringList values;
    for (const ColumnSource& s : kSources) {
        QString e = QString::fromLatin1(firstImport ? s.first : s.refresh);
        // With a quality shift of 1, "kr.kolek_bi + {q}" becomes "kr.kolek_bi + 1".
        e.replace(QStringLiteral("{q}"), QString::number(st.qualityShift()));
        e.replace(QStringLiteral("{zero}"), QuoteSql(QLatin1String(kZeroDate)));
        // Only the refresh expression of status_restrukturisasi holds {status}; it is built from
        // the core's credit status and the nominative's restructuring count.
        e.replace(QStringLiteral("{status}"), LoanImportStatements::restructuringStatus(
                                                  QStringLiteral("d.status_kredit"), QStringLiteral("kr.restruktur_ke")));
        // A first import falls back to the nominative customer's regency. A refresh falls back to
        // the place already stored on the master row.
        e.replace(QStringLiteral("{place}"),
                  placeOfUse(firstImport ? QStringLiteral("IFNULL(d.kota_kab, '')")
                                         : QStringLiteral("IFNULL(kr2.lokasi_penggunaan, '')")));
        values << e + QStringLiteral(" AS ") + QLatin1String(s.column);
    }
    return QStringLiteral("SELECT ") + values.join(QStringLiteral(", "));
}

// Runs the whole pull through one connection. Every statement goes through exec, so the first
// database error stops the run with a LoanImportFailure. It holds references only, and must not
// outlive dm, st or progress.
class SetImport {
public:
    SetImport(DataModule& dm, const LoanImportStatements& st, Progress& progress)
        : dm_(dm), con_(dm.con()), st_(st), progress_(progress) {}

    // Counts the rows of the nominative in scope; it gives 0 when the query returns no row.
    qint64 countAccounts() {
        db::Result r = con_.query(QStringLiteral("SELECT COUNT(*)") + st_.nominativeFrom());
        return r.next() ? r.text(0).toLongLong() : 0;
    }

    // result.accounts must already be set from countAccounts, because it becomes the progress
    // total. The steps depend on their order. The master rows are made before the eligibility
    // table is built, since master_nothing and the first-import SELECT read kr2.
    void run(LoanImportResult& result) {
        total_ = result.accounts;
        progress_.start(QStringLiteral("Import"), total_);
        const QString imp = st_.working(kImp.data());
        const QString det = st_.working(kDet.data());
        const QString akad = st_.working(kFirstContract.data());
        // The same statement runs at the start and at the end. Temporary tables live as long as
        // the connection, so tables left by an earlier run that failed before its final drop would
        // make the CREATE statements fail.
        const QString drop = QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + imp + QStringLiteral(", ") + det +
                             QStringLiteral(", ") + akad;
        exec(drop);
        // The accounts in scope, whether their master row was there before
        // this run, and whether the nominative holds no amount at all.
        exec(QStringLiteral("CREATE TEMPORARY TABLE ") + imp +
             QStringLiteral(" (PRIMARY KEY (no_rekening)) SELECT kr.no_rekening, "
                            "IFNULL(kr2.no_rekening, '') <> '' AS refresh, "
                            "(kr.baki_debet = 0 AND " PROVISION " = 0 AND " COST " = 0 AND "
                            "IFNULL(kr2.pendapatan_bunga_ditangguhkan, 0) = 0) AS nothing") +
             st_.nominativeFrom());
        // The core's first contract date once per customer, not per loan.
        exec(QStringLiteral("CREATE TEMPORARY TABLE ") + akad +
             QStringLiteral(" (PRIMARY KEY (nasabah_id)) SELECT c.nasabah_id, ") +
             st_.firstContractOf(QStringLiteral("c.nasabah_id")) +
             QStringLiteral(" AS tgl_akad_awal FROM (SELECT DISTINCT kr.nasabah_id") + st_.nominativeFrom() +
             QStringLiteral(") c"));
        step(1);
        exec(st_.reset());
        step(2);
        // Inserts master rows only for accounts flagged refresh = 0, meaning they had no master
        // row when the import table was filled. It takes the first contract date from the
        // per-customer table. The affected-row count becomes mastersCreated.
        result.mastersCreated = exec(st_.insertMasters(
            QStringLiteral(" JOIN ") + imp + QStringLiteral(" i ON i.no_rekening = kr.no_rekening AND i.refresh = 0 JOIN ") +
                akad + QStringLiteral(" ak ON ak.nasabah_id = kr.nasabah_id"),
            QStringLiteral("1=1"), QStringLiteral("ak.tgl_akad_awal")));
        step(3);
        // master_nothing is true when the master row's balance, provision, cost and deferred
        // interest are all zero; NULL counts as zero. It decides removal for first imports.
        exec(QStringLiteral("CREATE TEMPORARY TABLE ") + det + QStringLiteral(" (PRIMARY KEY (no_rekening)) ") +
             st_.detailSelect(
                 QStringLiteral("kr.no_rekening, kr.nasabah_id, kr.type_kredit, kr.status_kredit, "
                                "kr.bi_jenis_penggunaan, kr.kode_jenis_usaha, kr.jml_pinjaman, "
                                "kk.sandi_cabang AS sandi_kantor, ns.kota_kab, kre.nasabah_id AS kre_nasabah_id, "
                                "kre.tgl_realisasi AS kre_tgl_realisasi, kre.tgl_jatuh_tempo AS kre_tgl_jatuh_tempo, "
                                "kre.jml_diperhitungkan AS kre_jml_diperhitungkan, "
                                "kre.saldo_provisi AS kre_saldo_provisi, kre.saldo_biaya AS kre_saldo_biaya, "
                                "kre.jml_pyad AS kre_jml_pyad, kre.jml_pad AS kre_jml_pad, "
                                "(IFNULL(kr2.baki_debet, 0) = 0 AND IFNULL(kr2.provisi_belum_amortisasi, 0) = 0 AND "
                                "IFNULL(kr2.biaya_transaksi_belum_amortisasi, 0) = 0 AND "
                                "IFNULL(kr2.pendapatan_bunga_ditangguhkan, 0) = 0) AS master_nothing"),
                 QStringLiteral(" JOIN ") + imp + QStringLiteral(" i ON i.no_rekening = kr.no_rekening"),
                 QStringLiteral("1=1")));
        step(4);
        // Loans no longer eligible or without any amount lose their row.
        result.removed = exec(
            QStringLiteral("DELETE f FROM ") + st_.working("mirel_f0600") + QStringLiteral(" f JOIN ") + imp +
            QStringLiteral(" i ON i.no_rekening = f.no_rekening LEFT JOIN ") + det +
            QStringLiteral(" d ON d.no_rekening = i.no_rekening WHERE i.no_rekening <> '' AND (d.no_rekening IS NULL "
                           "OR (i.refresh = 1 AND i.nothing = 1) OR (i.refresh = 0 AND d.master_nothing = 1))"));
        step(5);
        // Counted beforehand with the same conditions the two upserts select by, not taken from
        // the upserts' own results.
        result.written = value(QStringLiteral("SELECT COUNT(*) FROM ") + imp + QStringLiteral(" i JOIN ") + det +
                               QStringLiteral(" d ON d.no_rekening = i.no_rekening WHERE i.no_rekening <> '' AND "
                                              "IF(i.refresh = 1, i.nothing, d.master_nothing) = 0"));
        // For first imports only. kr2 is read from the core's master table, where step 2 just
        // created the row, and the rule L joins use the eligible row's customer.
        const QString firstImports =
            selectList(st_, true) + QStringLiteral(" FROM ") + imp + QStringLiteral(" i JOIN ") + det +
            QStringLiteral(" d ON d.no_rekening = i.no_rekening LEFT JOIN ") + st_.core("mirel_f0600_kredit") +
            QStringLiteral(" kr2 ON kr2.no_rekening = d.no_rekening") + placeJoins(st_, QStringLiteral("d.nasabah_id")) +
            QStringLiteral(" WHERE i.refresh = 0 AND i.no_rekening <> '' AND d.master_nothing = 0 ORDER BY d.no_rekening");
        // The false flag is the one the per-account pull passes for first imports.
        exec(st_.upsertHead() + firstImports + LoanImportStatements::upsertTail(false));
        step(6);
        // Loans with a master row from before this run and some amount in the nominative. The join
        // to d restricts them to eligible accounts, and ak supplies tgl_akad_awal. The trailing
        // AND extends the condition that nominativeFrom ends with.
        const QString refreshes =
            selectList(st_, false) +
            st_.nominativeFrom(QStringLiteral(" JOIN ") + imp +
                               QStringLiteral(" i ON i.no_rekening = kr.no_rekening AND i.refresh = 1 AND i.nothing = 0 "
                                              "JOIN ") +
                               det + QStringLiteral(" d ON d.no_rekening = kr.no_rekening JOIN ") + akad +
                               QStringLiteral(" ak ON ak.nasabah_id = kr.nasabah_id") +
                               placeJoins(st_, QStringLiteral("kr.nasabah_id"))) +
            QStringLiteral(" AND kr.no_rekening <> '' ORDER BY kr.no_rekening");
        exec(st_.upsertHead() + refreshes + LoanImportStatements::upsertTail(true));
        step(7);
        // Runs after both upserts, so it sees every report row written in this run.
        for (const QString& s : st_.normalise())
            exec(s);
        exec(drop);
        // Sets the progress to the full total, whatever the rounding of the earlier steps.
        step(kSteps);
        progress_.finish();
    }

private:
    // step(1) to step(7) report fractions of the total, and step(kSteps) completes it. With 400
    // accounts, step(3) reports 400 * 3 / 8 = 150.
    static constexpr int kSteps = 8;

    // Statements run straight on the connection: any failure ends the run
    // and the caller rolls everything back.
    qint64 exec(const QString& sql) {
        try {
            // Each statement is tagged with the session's user login. The return value is the
            // connection's affected-row count, which feeds mastersCreated and removed.
            return qint64(con_.exec(TagStatement(dm_.session().UserLogin, sql)));
        } catch (const db::DbError& e) {
            throw LoanImportFailure{sql, db::DescribeDbError(e)};
        }
    }
    // Reads the first column of the first row as an integer; it gives 0 when there is no row.
    qint64 value(const QString& select) {
        db::Result r = con_.query(select);
        return r.next() ? r.text(0).toLongLong() : 0;
    }
    void step(int done) {
        // Integer division of the product: 10 accounts at step 3 gives 30 / 8 = 3. With a total of
        // 0 the raw step number is reported.
        progress_.step(total_ ? total_ * done / kSteps : done);
    }

    DataModule& dm_;
    db::Connection& con_;
    const LoanImportStatements& st_;
    Progress& progress_;
    // Set at the start of run from result.accounts.
    qint64 total_ = 0;
};

} // namespace

// Returns false when the nominative is empty, before any statement has changed data; otherwise it
// runs every step and returns true.
LoanImportResult ImportLoans(DataModule& dm, const QDate& reportDate, const Office& office, Progress& progress) {
    return RunLoanImport(dm, reportDate, office, [&](const LoanImportStatements& st, LoanImportResult& r) {
        SetImport run(dm, st, progress);
        r.accounts = run.countAccounts();
        if (r.accounts == 0)
            return false;
        run.run(r);
        return true;
    });
}

} // namespace mirel::loans
