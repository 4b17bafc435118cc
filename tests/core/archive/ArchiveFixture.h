#pragma once
// What the archive tests compare and how they break a run halfway.
#include "core/base/Progress.h"
#include "support/Faults.h"
#include "support/TestDb.h"
#include "support/WorkspaceFixture.h"

#include <QMap>
#include <QStringList>
#include <functional>

namespace mirel::test {

// Every table of the report set, its restore points and archives, the header
// archive, the archive log and the stored period, row by row (rows sorted, so
// a restore that renumbers nothing compares equal).
inline QMap<QString, QStringList> ArchiveState(TestDb& t) {
    QMap<QString, QStringList> state;
    const QString db = t.session().NamaDatabase;
    QStringList tables;
    {
        db::Result r = t.con().query(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                                    "TABLE_SCHEMA='%1' AND (LEFT(TABLE_NAME, 7)='mirel_f' OR "
                                                    "TABLE_NAME IN ('mirel_header_arsip','mirel_backup_log','sistem'))")
                                         .arg(db));
        while (r.next())
            tables << r.text(0);
    }
    for (const QString& table : tables) {
        QStringList rows;
        db::Result r = t.con().query(QStringLiteral("SELECT * FROM `%1`.`%2`").arg(db, table));
        while (r.next()) {
            QStringList fields;
            for (int i = 0; i < r.columnCount(); ++i)
                fields << (r.isNull(i) ? QStringLiteral("NULL") : r.text(i));
            rows << fields.join(QLatin1Char('|'));
        }
        rows.sort();
        state.insert(table, rows);
    }
    return state;
}

// The report set of Forms 0001 and 0600 alone: no restore points, archives,
// headers or lock rows; two loans keyed in by hand (no month recorded); the
// stored period `period`.
inline void ResetTwoFormSet(TestDb& t, const QDate& period) {
    ResetWorkspaceState(t);
    t.exec(QStringLiteral("INSERT INTO mirel_ref_kode_form (kode_form, nama_form, nama_table) VALUES "
                          "('0001','Form 0001','mirel_f0001'),('0600','Form 0600','mirel_f0600')"));
    for (const QString& table : t.column(QStringLiteral(
             "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() AND "
             "TABLE_NAME REGEXP '^mirel_f[0-9]{4}_(K_[0-9]+)?[0-9]{6}(__new|__old)?$'")))
        t.exec(QStringLiteral("DROP TABLE `%1`").arg(table));
    for (const char* table : {"mirel_f0001", "mirel_f0600", "mirel_f0001_arsip", "mirel_f0600_arsip",
                              "mirel_header_arsip", "mirel_header", "mirel_kunci_form"})
        t.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    t.exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('A-1', 10), ('A-2', 20)"));
    SetStoredPeriod(t, period.toString(Qt::ISODate));
}

} // namespace mirel::test
