#pragma once
// What the archive tests compare and how they break a run halfway.
#include "core/base/Progress.h"
#include "support/Faults.h"
#include "support/TestDb.h"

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

} // namespace mirel::test
