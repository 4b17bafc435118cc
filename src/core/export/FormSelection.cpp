#include "export/FormSelection.h"

#include "common/SqlText.h"

#include <QLatin1StringView>

namespace mirel::exports {

namespace {

enum class Months { All, OutsideQuarterEnds, OutsideDecember, December };
enum class Change { Append, Replace };

struct SelectionRule {
    const char* table;
    Months months;
    Change change;
    const char* sql; // {db} = the working database, {period} = the quoted period
};

// A condition no row meets: the form is reported with its header only.
constexpr const char* kNoRows = "WHERE sandi_pos='XXX'";

// The statement's "other" position must exceed 25 % of the office's total in the
// summary form; an office whose total is zero drops out (the ratio is NULL).
#define MIREL_OTHER_SHARE(position, summary)                                                                      \
    "WHERE sandi_kantor IN (SELECT sandi_kantor FROM (SELECT sandi_kantor, "                                      \
    "(SUM(IF(sandi_pos='" position "',jumlah,0))*100) / SUM(jumlah) AS rasio "                                    \
    "FROM {db}.`" summary "` GROUP BY sandi_kantor) xx WHERE rasio > 25)"

constexpr SelectionRule kRules[] = {
    // Offices that head a branch in the office table and opened by the period.
    {"mirel_f0004", Months::All, Change::Append,
     "WHERE sandi_kantor IN (SELECT sandi_cabang FROM {db}.app_kode_kantor WHERE kode_kantor=kode_cabang "
     "AND (tgl_mulai IS NULL OR tgl_mulai <= {period}))"},
    {"mirel_f0007", Months::All, Change::Append, "WHERE jangka_waktu_mulai <= {period}"},
    {"mirel_f0008", Months::OutsideQuarterEnds, Change::Append, kNoRows},
    {"mirel_f0014", Months::All, Change::Replace,
     "SELECT aa.* FROM {db}.mirel_f0014 aa INNER JOIN {db}.mirel_ref_pos_form0014 bb ON aa.sandi_pos=bb.sandi "
     "ORDER BY bb.id ASC"},
    {"mirel_f0017", Months::OutsideDecember, Change::Append, kNoRows},
    {"mirel_f0018", Months::OutsideDecember, Change::Append, kNoRows},
    {"mirel_f0018", Months::December, Change::Replace,
     "SELECT bb.* FROM {db}.`mirel_ref_pos_form0018` aa LEFT JOIN {db}.mirel_f0018 bb ON bb.`sandi_pos`=aa.`sandi` "
     "WHERE bb.`sandi_pos` IS NOT NULL ORDER BY aa.`id`"},
    // The placement record is these 23 columns, not the whole table.
    {"mirel_f0500", Months::All, Change::Replace,
     "SELECT `flag_detail`, `sandi_kantor`, `sandi_bank`, `lokasi_bank`, `jenis`, `hubungan_bank`, "
     "`jangka_waktu_mulai`, `jangka_waktu_jatuh_tempo`, `kualitas`, `suku_bunga`, `jumlah`, `nominal_dijaminkan`, "
     "`alasan_blokir`, `ppap`, `pyad`, `pad`, `status_bmpk`, `id_pihak_lawan`, `ckpn_baik`, `ckpn_kurang_baik`, "
     "`ckpn_tidak_baik`, `klasifikasi_aset`, `jenis_ckpn` FROM {db}.mirel_f0500"},
    {"mirel_f0600", Months::All, Change::Append, "WHERE baki_debet > 0"},
    {"mirel_f0901", Months::All, Change::Append, MIREL_OTHER_SHARE("1299990000", "mirel_f0900")},
    {"mirel_f1401", Months::All, Change::Append, MIREL_OTHER_SHARE("2299990000", "mirel_f1400")},
};

#undef MIREL_OTHER_SHARE

bool appliesIn(Months months, int month) {
    switch (months) {
    case Months::All:
        return true;
    case Months::OutsideQuarterEnds:
        return month % 3 != 0;
    case Months::OutsideDecember:
        return month != 12;
    case Months::December:
        return month == 12;
    }
    return false;
}

} // namespace

QString FormSelectionSql(const QString& database, const QString& table, const QDate& period) {
    QString sql = QStringLiteral("SELECT * FROM ") + database + QLatin1Char('.') + table;
    for (const SelectionRule& rule : kRules) {
        if (table != QLatin1StringView(rule.table) || !appliesIn(rule.months, period.month()))
            continue;
        QString part = QString::fromLatin1(rule.sql);
        part.replace(QStringLiteral("{db}"), database).replace(QStringLiteral("{period}"), SqlDate(period));
        sql = rule.change == Change::Replace ? part : sql + QLatin1Char(' ') + part;
        break;
    }
    return sql;
}

QString FormSelectionCountSql(const QString& selection) {
    return QStringLiteral("SELECT COUNT(*) FROM (") + selection + QStringLiteral(") AS counted");
}

} // namespace mirel::exports
