// The pull one account at a time, as the procedure is written down: per
// loan a master insert (first import), the eligibility query, the address
// and regency counts of rule L, the restructuring status (refresh) and one
// upsert whose values are worked out here. Kept to prove and measure the
// set-based pull against; its values are computed independently of it.
#include "core/loans/LoanImport.h"

#include "core/base/Decimal.h"
#include "core/base/Progress.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/loans/LoanImportRun.h"

#include <QHash>

namespace mirel::loans {

namespace {

// Literals as the upsert writes them: NULL texts empty, NULL amounts 0,
// NULL dates the zero date.
QString textOf(const db::Result& r, const QString& c) {
    // The text is quoted with QuoteSql, so it can go straight into the VALUES list.
    return QuoteSql(r.text(c));
}
QString amountOf(const Decimal& d) {
    return d.toString();
}
QString amountOf(const db::Result& r, const QString& c) {
    return r.decimal(c).toString();
}
// The same result as the set path's CLAMP: a -3 stored here gives "0".
QString clampedOf(const db::Result& r, const QString& c) {
    const Decimal d = r.decimal(c);
    return d.isNegative() ? QStringLiteral("0") : d.toString();
}
// An invalid date, which includes NULL, becomes kZeroDate; a valid one is written as yyyy-MM-dd.
// Both are wrapped in single quotes.
QString dateOf(const db::Result& r, const QString& c) {
    const QDate d = r.date(c);
    return QLatin1Char('\'') + (d.isValid() ? d.toString(Qt::ISODate) : QLatin1String(kZeroDate)) +
           QLatin1Char('\'');
}

// Works one account per call through ExecSql, GetSqlValue and direct queries. It does not catch
// database errors, so a DbError ends that account's work and reaches the loop in
// ImportLoansPerAccount.
class AccountImport {
public:
    AccountImport(DataModule& dm, const LoanImportStatements& st) : dm_(dm), st_(st) {}

    // The nominative with the master's account number as no_rek_tujuan, which is empty when no
    // master row exists. Provision and cost are summed as in the set path. The first contract date
    // is worked out for every loan here, not once per customer.
    QString nominativeQuery() const {
        return QStringLiteral("SELECT kr.*, kk.sandi_cabang, kr2.no_rekening AS no_rek_tujuan, "
                              "kr.saldo_provisi + kr.saldo_adm + IFNULL(adj.saldo_provisi, 0) + "
                              "IFNULL(adj.saldo_adm, 0) AS provisi_belum_amortisasi, "
                              "kr.saldo_biaya + IFNULL(adj.saldo_biaya, 0) AS biaya_transaksi_belum_amortisasi, "
                              "kr2.pendapatan_bunga_ditangguhkan, ") +
               st_.firstContractOf(QStringLiteral("kr.nasabah_id")) + QStringLiteral(" AS tgl_akad_awal") +
               st_.nominativeFrom() + QStringLiteral(" ORDER BY kr.no_rekening");
    }

    // The choice rests on no_rek_tujuan, read before this run inserted any master row.
    void account(const db::Result& nom, LoanImportResult& result) {
        const QString account = nom.text(QStringLiteral("no_rekening"));
        if (nom.text(QStringLiteral("no_rek_tujuan")).isEmpty())
            firstImport(account, result);
        else
            refresh(nom, account, result);
    }

private:
    void firstImport(const QString& account, LoanImportResult& result) {
        // The master row is inserted first, so the detail query's m_ columns already hold its
        // values. A true result from ExecSql counts as one master created.
        if (ExecSql(dm_, st_.insertMasters({}, QStringLiteral("kr.no_rekening = ") + QuoteSql(account))))
            ++result.mastersCreated;
        db::Result d = detail(account);
        // An empty account number stops here, with no removal and no upsert.
        if (account.isEmpty())
            return;
        // A first import is judged by its new master row's amounts, not the nominative's. If the
        // account is not eligible, or all four master amounts are zero, its report row is removed.
        if (!d.next() || (d.decimal(QStringLiteral("m_baki_debet")).isZero() &&
                          d.decimal(QStringLiteral("m_provisi_belum_amortisasi")).isZero() &&
                          d.decimal(QStringLiteral("m_biaya_transaksi_belum_amortisasi")).isZero() &&
                          d.decimal(QStringLiteral("m_pendapatan_bunga_ditangguhkan")).isZero())) {
            remove(account, result);
            return;
        }
        const auto m = [&](const char* c) { return QStringLiteral("m_") + QLatin1String(c); };
        // QString::toInt gives 0 for empty or non-numeric text, so a missing quality counts as 0
        // before the shift is added.
        const int quality = d.text(m("kualitas")).toInt() + st_.qualityShift();
        const QString usage = d.text(QStringLiteral("bi_jenis_penggunaan"));
        // Loan types 300 and 500 get '8' for both payment periods instead of the master's values.
        const bool lumpSum = QList<int>{300, 500}.contains(d.text(QStringLiteral("type_kredit")).toInt());
        const Decimal balance = d.decimal(m("baki_debet"));
        const Decimal provision = d.decimal(QStringLiteral("kre_saldo_provisi"));
        const Decimal cost = d.decimal(QStringLiteral("kre_saldo_biaya"));
        // Maps each report column name to its SQL literal. Columns not set here are filled by
        // fromMaster.
        QHash<QString, QString> v;
        v[QStringLiteral("sandi_kantor")] = textOf(d, QStringLiteral("sandi_cabang"));
        v[QStringLiteral("no_cif")] = textOf(d, m("nasabah_id"));
        v[QStringLiteral("no_rekening")] = QuoteSql(account);
        v[QStringLiteral("status_restrukturisasi")] = textOf(d, m("status_restrukturisasi"));
        v[QStringLiteral("jenis_penggunaan")] = QuoteSql(usage);
        v[QStringLiteral("sumber_dana_pelunasan")] =
            usage == QLatin1String("10") ? QStringLiteral("'22'") : textOf(d, m("sumber_dana_pelunasan"));
        for (const char* c : {"periode_pembayaran_pokok", "periode_pembayaran_bunga"})
            v[QLatin1String(c)] = lumpSum ? QStringLiteral("'8'") : textOf(d, m(c));
        v[QStringLiteral("jangka_waktu_mulai")] = dateOf(d, m("jangka_waktu_mulai"));
        v[QStringLiteral("jangka_waktu_jatuh_tempo")] = dateOf(d, QStringLiteral("kre_tgl_jatuh_tempo"));
        v[QStringLiteral("angsuran_pokok_pertama")] = dateOf(d, m("angsuran_pokok_pertama"));
        v[QStringLiteral("kualitas")] = QuoteSql(QString::number(quality));
        v[QStringLiteral("tgl_mulai_macet")] = dateOf(d, m("tgl_mulai_macet"));
        for (const char* c : {"jml_hari_tunggakan_pokok", "jml_hari_tunggakan_bunga", "nominal_tunggakan_pokok",
                              "nominal_tunggakan_bunga"})
            v[QLatin1String(c)] = clampedOf(d, m(c));
        v[QStringLiteral("kategori_usaha")] = textOf(d, QStringLiteral("kode_jenis_usaha"));
        // The nominative's regency is the fallback when the customer has no address row.
        v[QStringLiteral("lokasi_penggunaan")] =
            QuoteSql(placeOfUse(d.text(QStringLiteral("kota_kab")), d.text(QStringLiteral("nasabah_id"))));
        v[QStringLiteral("agunan_nonlikuid_nilai_ppap")] = amountOf(d, QStringLiteral("kre_jml_diperhitungkan"));
        v[QStringLiteral("plafon_awal")] = amountOf(d, QStringLiteral("jml_pinjaman"));
        v[QStringLiteral("provisi_belum_amortisasi")] = amountOf(provision);
        v[QStringLiteral("biaya_transaksi_belum_amortisasi")] = amountOf(cost);
        // For example, a balance of 1000, provision 20, cost 5, deferred interest 0 and reserves
        // 10 give a net balance of 1000 - 20 + 5 - 0 - 10 = 975.
        v[QStringLiteral("baki_debet_neto")] = amountOf(balance - provision + cost -
                                                        d.decimal(m("pendapatan_bunga_ditangguhkan")) -
                                                        d.decimal(m("cadangan_kerugian")));
        v[QStringLiteral("pyad")] = amountOf(d, QStringLiteral("kre_jml_pyad"));
        // A master quality of '2' with a shift of 1 gives 3, so pad takes kre_jml_pad; at 2 it
        // would be 0.
        v[QStringLiteral("pad")] = quality >= 3 ? amountOf(d, QStringLiteral("kre_jml_pad")) : QStringLiteral("0");
        v[QStringLiteral("tgl_akad_awal")] = dateOf(d, QStringLiteral("tgl_akad_awal"));
        v[QStringLiteral("tgl_akad_akhir")] = dateOf(d, QStringLiteral("kre_tgl_realisasi"));
        fromMaster(d, v);
        upsert(v, false, result);
    }

    void refresh(const db::Result& kr, const QString& account, LoanImportResult& result) {
        // Unlike a first import, a refresh inserts no master row; an empty account number ends it
        // at once.
        if (account.isEmpty())
            return;
        const Decimal balance = kr.decimal(QStringLiteral("baki_debet"));
        const Decimal provision = kr.decimal(QStringLiteral("provisi_belum_amortisasi"));
        const Decimal cost = kr.decimal(QStringLiteral("biaya_transaksi_belum_amortisasi"));
        // A refresh is judged by the nominative's amounts first, and then by eligibility.
        if (balance.isZero() && provision.isZero() && cost.isZero() &&
            kr.decimal(QStringLiteral("pendapatan_bunga_ditangguhkan")).isZero()) {
            remove(account, result);
            return;
        }
        db::Result d = detail(account);
        if (!d.next()) {
            remove(account, result);
            return;
        }
        const auto m = [&](const char* c) { return QStringLiteral("m_") + QLatin1String(c); };
        const QString status = GetSqlValue(dm_, QStringLiteral("SELECT status_kredit FROM ") + st_.core("kredit") +
                                                    QStringLiteral(" WHERE no_rekening = ") + QuoteSql(account));
        const int restructured = kr.text(QStringLiteral("restruktur_ke")).toInt();
        const int quality = kr.text(QStringLiteral("kolek_bi")).toInt() + st_.qualityShift();
        const bool lumpSum = QList<int>{300, 500}.contains(kr.text(QStringLiteral("type_kredit")).toInt());
        QHash<QString, QString> v;
        v[QStringLiteral("sandi_kantor")] = textOf(kr, QStringLiteral("sandi_cabang"));
        v[QStringLiteral("no_cif")] = textOf(d, m("nasabah_id"));
        v[QStringLiteral("no_rekening")] = QuoteSql(account);
        // Only the two named credit statuses count as restructured. With either one, a
        // restructuring count of 0 or 1 gives '20', 2 gives '21' and 3 or more gives '22'. Any
        // other status gives '10'.
        v[QStringLiteral("status_restrukturisasi")] =
            status == QLatin1String("RESTRUKTURISASI COVID-19") || status == QLatin1String("RESCHEDULE")
                ? (restructured <= 1 ? QStringLiteral("'20'") : restructured == 2 ? QStringLiteral("'21'")
                                                                                  : QStringLiteral("'22'"))
                : QStringLiteral("'10'");
        v[QStringLiteral("jenis_penggunaan")] = textOf(d, m("jenis_penggunaan"));
        // Unlike a first import, the check uses the master's stored usage, not the nominative's
        // bi_jenis_penggunaan.
        v[QStringLiteral("sumber_dana_pelunasan")] = d.text(m("jenis_penggunaan")) == QLatin1String("10")
                                                         ? QStringLiteral("'22'")
                                                         : textOf(d, m("sumber_dana_pelunasan"));
        for (const char* c : {"periode_pembayaran_pokok", "periode_pembayaran_bunga"})
            v[QLatin1String(c)] = lumpSum ? QStringLiteral("'8'") : textOf(d, m(c));
        v[QStringLiteral("jangka_waktu_mulai")] = dateOf(kr, QStringLiteral("tgl_realisasi"));
        v[QStringLiteral("jangka_waktu_jatuh_tempo")] = dateOf(kr, QStringLiteral("tgl_jatuh_tempo"));
        v[QStringLiteral("angsuran_pokok_pertama")] = dateOf(kr, QStringLiteral("tgl_angsuran_pokok_1"));
        v[QStringLiteral("kualitas")] = QuoteSql(QString::number(quality));
        v[QStringLiteral("tgl_mulai_macet")] = dateOf(kr, QStringLiteral("tgl_macet_terakhir"));
        v[QStringLiteral("jml_hari_tunggakan_pokok")] = clampedOf(kr, QStringLiteral("ft_hari_pokok"));
        v[QStringLiteral("jml_hari_tunggakan_bunga")] = clampedOf(kr, QStringLiteral("ft_hari_bunga"));
        v[QStringLiteral("nominal_tunggakan_pokok")] = clampedOf(kr, QStringLiteral("jumlah_tunggakan_pokok"));
        v[QStringLiteral("nominal_tunggakan_bunga")] = clampedOf(kr, QStringLiteral("jumlah_tunggakan_bunga"));
        v[QStringLiteral("kategori_usaha")] = textOf(d, m("kategori_usaha"));
        // The place already stored on the master row is the fallback when the customer has no
        // address row.
        v[QStringLiteral("lokasi_penggunaan")] =
            QuoteSql(placeOfUse(d.text(m("lokasi_penggunaan")), kr.text(QStringLiteral("nasabah_id"))));
        v[QStringLiteral("agunan_likuid_nilai")] = QStringLiteral("0");
        v[QStringLiteral("agunan_nonlikuid_nilai_ppap")] = amountOf(kr, QStringLiteral("jml_diperhitungkan"));
        v[QStringLiteral("plafon_awal")] = amountOf(kr, QStringLiteral("jml_pinjaman"));
        v[QStringLiteral("baki_debet")] = amountOf(balance);
        v[QStringLiteral("provisi_belum_amortisasi")] = amountOf(provision);
        v[QStringLiteral("biaya_transaksi_belum_amortisasi")] = amountOf(cost);
        v[QStringLiteral("baki_debet_neto")] = amountOf(balance - provision + cost -
                                                        d.decimal(m("pendapatan_bunga_ditangguhkan")) -
                                                        d.decimal(m("cadangan_kerugian")));
        v[QStringLiteral("ppap_dibentuk")] = amountOf(kr, QStringLiteral("ckpn"));
        // Rounded to whole units, matching the set path's ROUND.
        v[QStringLiteral("pyad")] = amountOf(kr.decimal(QStringLiteral("jml_pyad")).rounded(0));
        v[QStringLiteral("pad")] = quality >= 3 ? amountOf(kr, QStringLiteral("jml_pad")) : QStringLiteral("0");
        // Taken from the nominative row, where nominativeQuery computed it for this loan.
        v[QStringLiteral("tgl_akad_awal")] = dateOf(kr, QStringLiteral("tgl_akad_awal"));
        v[QStringLiteral("tgl_akad_akhir")] = dateOf(kr, QStringLiteral("tgl_realisasi"));
        fromMaster(d, v);
        upsert(v, true, result);
    }

    // Every column not set by the path comes from the master row as it stands.
    void fromMaster(const db::Result& d, QHash<QString, QString>& v) const {
        // Every report column ends up with a value, which upsert relies on. sandi_kantor and
        // no_cif have no m_ column, because detail skips them, but both paths always set them
        // before this runs.
        for (const char* c : kReportColumns) {
            const QString name = QLatin1String(c);
            if (v.contains(name))
                continue;
            const QString m = QStringLiteral("m_") + name;
            if (name == QLatin1String("flag_detail"))
                v[name] = QStringLiteral("'D01'");
            else if (name.startsWith(QLatin1String("ckpn_")))
                v[name] = QStringLiteral("0");
            else if (const db::FieldKind kind = d.fieldKind(d.indexOf(m)); kind == db::FieldKind::Date)
                v[name] = dateOf(d, m);
            else if (kind == db::FieldKind::Text)
                v[name] = textOf(d, m);
            else
                v[name] = amountOf(d, m);
        }
    }

    // The eligibility query for one account. If it returns no row, the account is not eligible.
    // Every master column except the three skipped below comes back as m_<column>, next to the
    // nominative, office and kre_* fields.
    db::Result detail(const QString& account) {
        QString fields = QStringLiteral("kr.*, kk.sandi_cabang, ns.kota_kab, kre.nasabah_id AS kre_nasabah_id, "
                                        "kre.tgl_realisasi AS kre_tgl_realisasi, kre.tgl_jatuh_tempo AS "
                                        "kre_tgl_jatuh_tempo, kre.jml_diperhitungkan AS kre_jml_diperhitungkan, "
                                        "kre.saldo_provisi AS kre_saldo_provisi, kre.saldo_biaya AS kre_saldo_biaya, "
                                        "kre.jml_pyad AS kre_jml_pyad, kre.jml_pad AS kre_jml_pad, ") +
                         st_.firstContractOf(QStringLiteral("kre.nasabah_id")) + QStringLiteral(" AS tgl_akad_awal");
        for (const char* c : kReportColumns) {
            const QString name = QLatin1String(c);
            if (name == QLatin1String("flag_detail") || name == QLatin1String("sandi_kantor") ||
                name == QLatin1String("no_cif"))
                continue;
            fields += QStringLiteral(", kr2.%1 AS m_%1").arg(name);
        }
        // Added separately because no_cif, the report column that would carry it, is skipped
        // above; no_cif takes its value from this field.
        fields += QStringLiteral(", kr2.nasabah_id AS m_nasabah_id");
        return dm_.con().query(st_.detailSelect(fields, {}, QStringLiteral("kr.no_rekening = ") + QuoteSql(account)));
    }

    // Rule L: the identity-card regency when it is the bank's, else the
    // mailing or the work regency when that is, else the identity card's.
    QString placeOfUse(const QString& start, const QString& customer) {
        // Mirrors the set path's placeJoins and placeOfUse. Here each regency code is counted with
        // its own query, and a customer without an address row gets start.
        db::Result a = dm_.con().query(
            QStringLiteral("SELECT ktp_kota_kab, surat_kota_kab, kerja_kota_kab FROM ") + st_.core("nasabah_alamat") +
            QStringLiteral(" WHERE nasabah_id = ") + QuoteSql(customer));
        if (!a.next())
            return start;
        const auto count = [&](const QString& code) {
            return GetSqlValue(dm_, QStringLiteral("SELECT COUNT(*) AS jml FROM ") + st_.working("mirel_ref_kotakab") +
                                        QStringLiteral(" WHERE selectable = 1 AND wilayah_bpr = 1 AND sandi = ") +
                                        QuoteSql(code))
                .toInt();
        };
        const QString identity = a.text(0);
        // The identity-card regency wins at any non-zero count; the mailing and work regencies
        // only at a count of exactly one. If none qualifies, the identity-card regency is used,
        // even when it is unlisted.
        if (count(identity) != 0)
            return identity;
        if (count(a.text(1)) == 1)
            return a.text(1);
        if (count(a.text(2)) == 1)
            return a.text(2);
        return identity;
    }

    void remove(const QString& account, LoanImportResult& result) {
        const QString where = QStringLiteral(" WHERE no_rekening=") + QuoteSql(account);
        // The rows are counted before the delete, and that count is added to removed.
        result.removed += GetSqlValue(dm_, QStringLiteral("SELECT COUNT(*) FROM ") + st_.working("mirel_f0600") + where)
                              .toLongLong();
        ExecSql(dm_, QStringLiteral("DELETE FROM ") + st_.working("mirel_f0600") + where);
    }

    void upsert(const QHash<QString, QString>& v, bool withMaster, LoanImportResult& result) {
        QStringList values;
        // Values follow kReportColumns order, as the upsert head does; each column must already be
        // in v.
        for (const char* c : kReportColumns)
            values << v.value(QLatin1String(c));
        // A true result from ExecSql counts as one row written.
        if (ExecSql(dm_, st_.upsertHead() + QStringLiteral("VALUES (") + values.join(QStringLiteral(", ")) +
                             QLatin1Char(')') + LoanImportStatements::upsertTail(withMaster)))
            ++result.written;
    }

    DataModule& dm_;
    const LoanImportStatements& st_;
};

} // namespace

LoanImportResult ImportLoansPerAccount(DataModule& dm, const QDate& reportDate, const Office& office,
                                       Progress& progress) {
    return RunLoanImport(dm, reportDate, office, [&](const LoanImportStatements& st, LoanImportResult& result) {
        AccountImport run(dm, st);
        // The whole nominative is read before any change, and its row count is the number of
        // accounts.
        db::Result nom = dm.con().query(run.nominativeQuery());
        result.accounts = qint64(nom.rowCount());
        if (result.accounts == 0)
            return false;
        // Runs only once the nominative is known to hold rows.
        ExecSql(dm, st.reset());
        progress.start(QStringLiteral("Import"), result.accounts);
        qint64 done = 0;
        while (nom.next()) {
            // A database error on one account is recorded in error with its account number, and
            // the loop goes on with the next account, whereas the set path stops at the first
            // error.
            try {
                run.account(nom, result);
            } catch (const db::DbError&) {
                result.error += QStringLiteral("Error : No Rek :") + nom.text(QStringLiteral("no_rekening")) +
                                QLatin1Char('\n');
            }
            progress.step(++done);
        }
        // Runs after every account has been processed.
        for (const QString& s : st.normalise())
            ExecSql(dm, s);
        progress.finish();
        return true;
    });
}

} // namespace mirel::loans
