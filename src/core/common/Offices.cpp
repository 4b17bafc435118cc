/*
 * Reads the bank's offices from app_kode_kantor. OfficeCondition turns an OfficeQuery into a WHERE
 * clause, and Offices appends that clause to one SELECT ordered by kode_kantor, mapping each row
 * onto an Office by column position. ReportOffices puts the consolidated "*" entry in front of the
 * own branches.
 */
#include "core/common/Offices.h"

#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

namespace mirel {

QString OfficeCondition(const OfficeQuery& query) {
    const QString own = QStringLiteral("WHERE kode_kantor=kode_cabang");
    switch (query.filter) {
    case OfficeFilter::All:
        return {};
    case OfficeFilter::OwnBranches:
        return own;
    case OfficeFilter::StartedBranches:
        // The start date is written as yyyy-MM-dd text and compared strictly, so an office whose
        // tgl_mulai equals startedBefore is left out, while one with no tgl_mulai is kept.
        return own + QStringLiteral("  AND ((tgl_mulai IS NULL) OR (tgl_mulai < '") +
               query.startedBefore.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("'))");
    case OfficeFilter::OfBranch:
        return QStringLiteral("WHERE kode_cabang = ") + QuoteSql(query.code);
    case OfficeFilter::Code:
        return QStringLiteral("WHERE kode_kantor=") + QuoteSql(query.code);
    }
    // Reached only for a filter value outside the enum; it gives no clause, so every office is
    // read.
    return {};
}

QList<Office> Offices(DataModule& dm, const OfficeQuery& query) {
    QString sql = QStringLiteral("SELECT kode_kantor, kode_cabang, sandi_cabang, nama_kantor, nama_database, sandi_bank "
                                 "FROM ") +
                  dm.qualified(QStringLiteral("app_kode_kantor"));
    // The empty clause of All adds nothing, not even the space.
    if (const QString where = OfficeCondition(query); !where.isEmpty())
        sql += QLatin1Char(' ') + where;
    sql += QStringLiteral(" ORDER BY kode_kantor");
    QList<Office> out;
    db::Result r = dm.con().query(sql);
    while (r.next())
        out.append({.kodeKantor = r.text(0),
                    .kodeCabang = r.text(1),
                    .sandiCabang = r.text(2),
                    .name = r.text(3),
                    .namaDatabase = r.text(4),
                    .sandiBank = r.text(5)});
    return out;
}

Office ConsolidatedOffice() {
    // kodeCabang, namaDatabase and sandiBank stay empty for this entry.
    return {.kodeKantor = QStringLiteral("*"), .sandiCabang = QStringLiteral("000"), .name = QStringLiteral("Konsolidasi")};
}

QList<Office> ReportOffices(DataModule& dm) {
    return QList<Office>{ConsolidatedOffice()} + Offices(dm, {.filter = OfficeFilter::OwnBranches});
}

} // namespace mirel
