/*
 * Lists the choices of the report office box: the consolidated "*" entry first, then every
 * app_kode_kantor row whose kode_kantor equals kode_cabang, in kode_kantor order.
 */
#include "core/common/ReportOffices.h"

#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

namespace mirel {

ReportOffice ConsolidatedOffice() {
    return {QStringLiteral("*"), QStringLiteral("000"), QStringLiteral("Konsolidasi")};
}

QList<ReportOffice> ReportOffices(DataModule& dm) {
    QList<ReportOffice> out{ConsolidatedOffice()};
    db::Result r = dm.con().query(QStringLiteral("SELECT kode_kantor, sandi_cabang, nama_kantor FROM ") +
                                  dm.qualified(QStringLiteral("app_kode_kantor")) +
                                  QStringLiteral(" WHERE kode_kantor = kode_cabang ORDER BY kode_kantor"));
    while (r.next())
        out.append({r.text(0), r.text(1), r.text(2)});
    return out;
}

} // namespace mirel
