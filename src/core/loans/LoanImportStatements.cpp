/*
 * Builds the SQL texts that the loan pulls share, as strings over two backquoted database names:
 * the core one, whose tables are read, and the working one, which holds mirel_f0600. The
 * constructor checks and quotes both names, and each statement is then built from them, the report
 * date and the office scope. Report rows are written with upsertHead, then a SELECT, then
 * upsertTail. reset and normalise bracket that write on the rows of the office in scope.
 */
#include "core/loans/LoanImportStatements.h"

#include "core/data/Session.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"

#include <stdexcept>

namespace mirel::loans {

namespace {

// 58 names, in the order of the upsert's column list.
constexpr const char* kReport[] = {
    "flag_detail", "sandi_kantor", "no_cif", "no_identitas", "kode_kelompok_kredit", "no_rekening", "jenis",
    "status_restrukturisasi", "jenis_penggunaan", "hubungan_bank", "sumber_dana_pelunasan",
    "periode_pembayaran_pokok", "periode_pembayaran_bunga", "jangka_waktu_mulai", "jangka_waktu_jatuh_tempo",
    "angsuran_pokok_pertama", "kualitas", "tgl_mulai_macet", "jml_hari_tunggakan_pokok", "jml_hari_tunggakan_bunga",
    "nominal_tunggakan_pokok", "nominal_tunggakan_bunga", "jenis_debitur", "sandi_bank", "sektor_ekonomi",
    "kategori_usaha", "lokasi_penggunaan", "suku_bunga_persentase", "suku_bunga_cara_hitung", "golongan_penjamin",
    "bagian_dijamin", "agunan_likuid_nilai", "agunan_nonlikuid_nilai_ppap", "kelonggaran_tarik", "plafon_awal",
    "plafon_efektif", "baki_debet", "provisi_belum_amortisasi", "biaya_transaksi_belum_amortisasi",
    "pendapatan_bunga_ditangguhkan", "cadangan_kerugian", "baki_debet_neto", "ppap_dibentuk", "ppap_kelebihan",
    "pyad", "pad", "status_bmpk", "sifat_kredit", "kredit_program_pemerintah", "sektor_kur", "tgl_akad_awal",
    "tgl_akad_akhir", "sandi_lpbbti", "ckpn_baik", "ckpn_kurang_baik", "ckpn_tidak_baik", "klasifikasi_aset",
    "jenis_ckpn"};

// 36 columns named in ON DUPLICATE KEY UPDATE; any report column not listed here keeps its stored
// value on an existing row.
constexpr const char* kRefreshed[] = {
    "kode_kelompok_kredit", "sumber_dana_pelunasan", "periode_pembayaran_pokok", "periode_pembayaran_bunga",
    "jangka_waktu_mulai", "jangka_waktu_jatuh_tempo", "kualitas", "tgl_mulai_macet", "jml_hari_tunggakan_pokok",
    "jml_hari_tunggakan_bunga", "nominal_tunggakan_pokok", "nominal_tunggakan_bunga", "suku_bunga_persentase",
    "suku_bunga_cara_hitung", "agunan_likuid_nilai", "agunan_nonlikuid_nilai_ppap", "kelonggaran_tarik",
    "plafon_awal", "plafon_efektif", "baki_debet", "provisi_belum_amortisasi", "biaya_transaksi_belum_amortisasi",
    "pendapatan_bunga_ditangguhkan", "cadangan_kerugian", "baki_debet_neto", "ppap_dibentuk", "ppap_kelebihan",
    "pyad", "pad", "tgl_akad_awal", "tgl_akad_akhir", "ckpn_baik", "ckpn_kurang_baik", "ckpn_tidak_baik",
    "klasifikasi_aset", "jenis_ckpn"};

// Added to the refreshed set only by upsertTail(true), giving 39 refreshed columns.
constexpr const char* kWithMaster[] = {"status_restrukturisasi", "angsuran_pokok_pertama", "sandi_lpbbti"};

// Throws std::invalid_argument for a name that fails IsSafeIdentifier; RunLoanImport turns that
// into a Failed result.
QString quotedName(const QString& name) {
    if (!IsSafeIdentifier(name))
        throw std::invalid_argument("database name " + name.toStdString() + " is not a plain name");
    return db::QuoteIdentifier(name);
}

} // namespace

const std::span<const char* const> kReportColumns{kReport};
const std::span<const char* const> kRefreshedColumns{kRefreshed};
const std::span<const char* const> kRefreshedWithMaster{kWithMaster};

// Both the core and the working database names pass through quotedName, so either one can throw
// here. qualityShift_ is 1 for report dates up to the cut-off date written in the condition, and 0
// after it.
LoanImportStatements::LoanImportStatements(DataModule& dm, const QDate& reportDate, const Office& office)
    : dm_(dm), date_(reportDate), office_(office), qualityShift_(reportDate <= QDate(2019, 11, 1) ? 1 : 0),
      core_(quotedName(dm.session().NamaDatabaseCore)), working_(quotedName(dm.session().NamaDatabase)) {}

// Appends .`table` to the quoted database name, so "kredit" gives the core name followed by
// .`kredit`.
QString LoanImportStatements::core(const char* table) const {
    return core_ + QStringLiteral(".`") + QLatin1String(table) + QLatin1Char('`');
}

QString LoanImportStatements::working(const char* table) const {
    return working_ + QStringLiteral(".`") + QLatin1String(table) + QLatin1Char('`');
}

QString LoanImportStatements::date() const {
    return SqlDate(date_);
}

// Gives "SELECT <date> INTO @pv_per_tgl"; it has to run before anything that reads the core's
// nominative view.
QString LoanImportStatements::setReportDate() const {
    return QStringLiteral("SELECT ") + date() + QStringLiteral(" INTO @pv_per_tgl");
}

// Nominative rows of the report date whose loan was realised on or before that date, with adj, kr2
// and kk left-joined so missing rows still pass. extraFrom goes before WHERE, so it can add joins
// but not conditions.
QString LoanImportStatements::nominativeFrom(const QString& extraFrom) const {
    QString sql = QStringLiteral(" FROM ") + core("kre_nominatif") + QStringLiteral(" kr LEFT JOIN ") +
                  core("kre_nominatif_adj") + QStringLiteral(" adj ON adj.no_rekening = kr.no_rekening LEFT JOIN ") +
                  core("mirel_f0600_kredit") + QStringLiteral(" kr2 ON kr2.no_rekening = kr.no_rekening LEFT JOIN ") +
                  core("app_kode_kantor") + QStringLiteral(" kk ON kk.kode_kantor = kr.kode_kantor") + extraFrom +
                  QStringLiteral(" WHERE kr.tgl_laporan = ") + date() + QStringLiteral(" AND kr.tgl_realisasi <= ") + date();
    // A consolidated office adds no branch filter; any other office is limited to its kodeKantor
    // through kk.kode_cabang.
    if (!office_.consolidated())
        sql += QStringLiteral(" AND kk.kode_cabang = ") + QuoteSql(office_.kodeKantor);
    return sql;
}

// "1=1" lets callers put the scope after WHERE or AND without a special case for the consolidated
// office.
QString LoanImportStatements::reportScope() const {
    return office_.consolidated() ? QStringLiteral("1=1") : QStringLiteral("sandi_kantor = ") + QuoteSql(office_.sandiCabang);
}

// Zeroes six amount columns on the rows in scope, so a row that the following upsert does not
// write again keeps zero amounts.
QString LoanImportStatements::reset() const {
    return QStringLiteral("UPDATE ") + working("mirel_f0600") +
           QStringLiteral(" SET baki_debet = 0, agunan_nonlikuid_nilai_ppap = 0, pyad = 0, pad = 0, "
                          "provisi_belum_amortisasi = 0, biaya_transaksi_belum_amortisasi = 0 WHERE ") +
           reportScope();
}

// customer is an SQL expression, for example kr.nasabah_id, and it is placed in the call as given.
QString LoanImportStatements::firstContractOf(const QString& customer) const {
    return core("get_tgl_akad_awal") + QLatin1Char('(') + customer + QLatin1Char(')');
}

// QString::arg with two arguments replaces every %1 and %2. For example, status 'RESCHEDULE' with
// times 0 or 1 gives '20', times 2 gives '21' and times 3 gives '22'; any other status gives '10'.
QString LoanImportStatements::restructuringStatus(const QString& loanStatus, const QString& times) {
    return QStringLiteral("CASE WHEN %1 IN ('RESTRUKTURISASI COVID-19','RESCHEDULE') THEN CASE WHEN %2 <= 1 THEN '20' "
                          "WHEN %2 = 2 THEN '21' ELSE '22' END ELSE '10' END")
        .arg(loanStatus, times);
}

// The INSERT has no column list, so the 57 SELECT values are placed by position. They line up with
// kReportColumns without flag_detail: sandi_cabang goes to sandi_kantor, and jml_pinjaman goes to
// plafon_awal. Only rows of the report date with a positive balance that meet accounts are
// inserted.
QString LoanImportStatements::insertMasters(const QString& extraFrom, const QString& accounts,
                                            const QString& firstContract) const {
    // Missing adj rows count as 0. For example, provisi 100 plus adm 20 gives 120; with biaya 30
    // and baki_debet 1000, the net value written is 1000 - 120 + 30 = 910.
    const QString provision = QStringLiteral("(kr.saldo_provisi + kr.saldo_adm + IFNULL(adj.saldo_provisi, 0) + "
                                             "IFNULL(adj.saldo_adm, 0))");
    const QString cost = QStringLiteral("(kr.saldo_biaya + IFNULL(adj.saldo_biaya, 0))");
    // Used for both payment periods: 'B' gives '3', 'M' gives '2', and any other unit gives '8'
    // for credit types 300 and 500 and '3' for the rest.
    const QString payment = QStringLiteral("CASE krd.satuan_waktu_angsuran WHEN 'B' THEN '3' WHEN 'M' THEN '2' "
                                           "ELSE IF(kr.type_kredit IN (300, 500), '8', '3') END");
    return QStringLiteral("INSERT INTO ") + core("mirel_f0600_kredit") +
           QStringLiteral(" SELECT kk.sandi_cabang, kr.nasabah_id, LEFT(ns.no_id, 25), '', kr.no_rekening, '03', ") +
           restructuringStatus(QStringLiteral("krd.status_kredit"), QStringLiteral("kr.restruktur_ke")) +
           QStringLiteral(", kr.bi_jenis_penggunaan, '20', IF(kr.bi_jenis_penggunaan = '10', '22', '10'), ") +
           payment + QStringLiteral(", ") + payment +
           QStringLiteral(", kr.tgl_realisasi, kr.tgl_jatuh_tempo, kr.tgl_angsuran_pokok_1, kr.kolek_bi, "
                          "kr.tgl_macet_terakhir, kr.ft_hari_pokok, kr.ft_hari_bunga, kr.jumlah_tunggakan_pokok, "
                          "kr.jumlah_tunggakan_bunga, '875', '', se.sandi_mirel, krd.kode_jenis_usaha, ns.kota_kab, "
                          "kr.suku_bunga_per_tahun, '22', '000', 0.00, 0.00, kr.jml_diperhitungkan, 0.00, "
                          "kr.jml_pinjaman, kr.baki_debet - kr.jumlah_tunggakan_pokok, kr.baki_debet, ") +
           provision + QStringLiteral(", ") + cost + QStringLiteral(", 0.00, 0.00, kr.baki_debet - ") + provision +
           QStringLiteral(" + ") + cost +
           QStringLiteral(", kr.ckpn, 0.00, kr.jml_pyad, IF(kr.kolek_bi >= 3, kr.jml_pad, 0), '00', '9', '10', '99', ") +
           (firstContract.isEmpty() ? firstContractOf(QStringLiteral("kr.nasabah_id")) : firstContract) +
           QStringLiteral(", kr.tgl_realisasi, '', 0.00, 0.00, 0.00, '3', '2' FROM ") +
           core("kre_nominatif") + QStringLiteral(" kr LEFT JOIN ") + core("kre_nominatif_adj") +
           QStringLiteral(" adj ON adj.no_rekening = kr.no_rekening LEFT JOIN (SELECT no_rekening, bi_sektor_ekonomi, "
                          "kode_jenis_usaha, satuan_waktu_angsuran, nilai_taksasi_agunan, jml_pinjaman AS plafond, "
                          "status_kredit FROM ") +
           core("kredit") + QStringLiteral(") krd ON krd.no_rekening = kr.no_rekening LEFT JOIN ") +
           core("lbi_2013_kre_sektor_ekonomi") + QStringLiteral(" se ON se.sandi = krd.bi_sektor_ekonomi LEFT JOIN ") +
           core("app_kode_kantor") + QStringLiteral(" kk ON kk.kode_kantor = kr.kode_kantor LEFT JOIN ") +
           core("nasabah") + QStringLiteral(" ns ON ns.nasabah_id = kr.nasabah_id") + extraFrom +
           QStringLiteral(" WHERE kr.tgl_laporan = ") + date() +
           QStringLiteral(" AND kr.baki_debet > 0 AND ") + accounts;
}

// A loan is eligible when it is verified, not flagged debius or ayda in the nominative, and
// realised by the date. It must also still be open on that date: principal outstanding, or paid
// off, taken over or written off only after the date.
QString LoanImportStatements::detailSelect(const QString& fields, const QString& extraFrom,
                                           const QString& accounts) const {
    const QString d = date();
    return QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + core("kredit") +
           QStringLiteral(" kr LEFT JOIN ") + core("kre_nominatif") +
           QStringLiteral(" kre ON kre.no_rekening = kr.no_rekening LEFT JOIN ") + core("mirel_f0600_kredit") +
           QStringLiteral(" kr2 ON kr2.no_rekening = kr.no_rekening LEFT JOIN ") + core("app_kode_kantor") +
           QStringLiteral(" kk ON kk.kode_kantor = kr.kode_kantor LEFT JOIN ") + core("nasabah") +
           QStringLiteral(" ns ON ns.nasabah_id = kr.nasabah_id") + extraFrom +
           QStringLiteral(" WHERE kr.verifikasi = 1 AND kre.debius = 0 AND kre.ayda = 0 AND kr.tgl_realisasi <= ") + d +
           QStringLiteral(" AND (kr.pokok_saldo_akhir > 0 OR (kr.pokok_saldo_akhir = 0 AND kr.tgl_lunas > ") + d +
           QStringLiteral(") OR (IFNULL(kr.ayda, 0) = 1 AND kr.tgl_ayda > ") + d +
           QStringLiteral(") OR (IFNULL(kr.debius, 0) = 1 AND kr.tgl_debius > ") + d + QStringLiteral(")) AND ") +
           accounts;
}

// The order matters: the last statement recomputes plafon_efektif and baki_debet_neto only after
// the negative amounts above have been set to 0, so the clamped values are used.
QStringList LoanImportStatements::normalise() const {
    const QString update = QStringLiteral("UPDATE ") + working("mirel_f0600") + QStringLiteral(" SET ");
    const QString scope = QStringLiteral(" AND ") + reportScope();
    return {
        update + QStringLiteral("provisi_belum_amortisasi = 0 WHERE provisi_belum_amortisasi < 0") + scope,
        update + QStringLiteral("biaya_transaksi_belum_amortisasi = 0 WHERE biaya_transaksi_belum_amortisasi < 0") +
            scope,
        update + QStringLiteral("pyad = 0 WHERE pyad < 0") + scope,
        update + QStringLiteral("lokasi_penggunaan = '0102' WHERE lokasi_penggunaan = ''") + scope,
        update + QStringLiteral("plafon_efektif = baki_debet - nominal_tunggakan_pokok, baki_debet_neto = baki_debet - "
                                "provisi_belum_amortisasi + biaya_transaksi_belum_amortisasi - "
                                "pendapatan_bunga_ditangguhkan - cadangan_kerugian WHERE ") +
            reportScope(),
    };
}

// Ends with a blank so that the caller's SELECT can follow directly, with upsertTail after it.
QString LoanImportStatements::upsertHead() const {
    QStringList names;
    for (const char* c : kReportColumns)
        names << QLatin1String(c);
    return QStringLiteral("INSERT INTO ") + working("mirel_f0600") + QStringLiteral(" (") +
           names.join(QStringLiteral(", ")) + QStringLiteral(") ");
}

// Static because it depends only on the two column tables; for example, kualitas becomes "kualitas
// = VALUES(kualitas)".
QString LoanImportStatements::upsertTail(bool withMaster) {
    QStringList sets;
    const auto add = [&](std::span<const char* const> columns) {
        for (const char* c : columns)
            sets << QStringLiteral("%1 = VALUES(%1)").arg(QLatin1String(c));
    };
    add(kRefreshedColumns);
    if (withMaster)
        add(kRefreshedWithMaster);
    return QStringLiteral(" ON DUPLICATE KEY UPDATE ") + sets.join(QStringLiteral(", "));
}

} // namespace mirel::loans
