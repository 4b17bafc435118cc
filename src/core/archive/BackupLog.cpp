/*
 * Reads `mirel_backup_log` rows into ArchiveEntry values and builds the statement that records an
 * archive. ReadArchiveList and FindArchive only supply a WHERE clause, quoted with QuoteSql, to
 * the shared Read query, so both get rows sorted by archive code. BackupLogUpsert runs nothing: it
 * returns the statement so the caller can execute it inside its own transaction.
 */
#include "core/archive/BackupLog.h"

#include "core/base/SqlText.h"
#include "core/data/DataModule.h"
#include "core/report/ReportMonth.h"

namespace mirel {

namespace {

// `where` is pasted between the table name and ORDER BY, so it must be empty or begin with a
// space. The column indexes read below follow the SELECT list's order.
QList<ArchiveEntry> Read(DataModule& dm, const QString& where) {
    db::Result r = dm.con().query(
        QStringLiteral("SELECT `kode_arsip`, `tgl_laporan`, `created_by`, `last_created`, `last_updated` FROM ") +
        dm.qualified(QStringLiteral("`mirel_backup_log`")) + where + QStringLiteral(" ORDER BY `kode_arsip`"));
    QList<ArchiveEntry> entries;
    while (r.next())
        entries << ArchiveEntry{.code = r.text(0),
                                .period = r.date(1),
                                .createdBy = r.text(2),
                                .lastCreated = r.dateTime(3),
                                .lastUpdated = r.dateTime(4)};
    return entries;
}

} // namespace

QList<ArchiveEntry> ReadArchiveList(DataModule& dm, const QString& search) {
    const QString text = search.trimmed();
    // A blank or all-space search adds no WHERE clause and lists every row; a search of " 08 "
    // becomes LIKE '%08%'.
    return Read(dm, text.isEmpty() ? QString()
                                   : QStringLiteral(" WHERE kode_arsip LIKE ") +
                                         QuoteSql(QLatin1Char('%') + text + QLatin1Char('%')));
}

std::optional<ArchiveEntry> FindArchive(DataModule& dm, const QString& code) {
    const QList<ArchiveEntry> found = Read(dm, QStringLiteral(" WHERE kode_arsip=") + QuoteSql(code));
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QString BackupLogUpsert(DataModule& dm, const QString& code, const ReportMonth& month) {
    const QString user = QuoteSql(dm.session().UserId);
    // On a duplicate key only `created_by` and `last_created` change, so `tgl_laporan` keeps the
    // value from the first insert. The stored period is the month's last day.
    return QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("`mirel_backup_log`")) +
           QStringLiteral(" SET `kode_arsip`=") + QuoteSql(code) + QStringLiteral(", `tgl_laporan`=") +
           SqlDate(month.lastDay()) + QStringLiteral(", `created_by`=") + user +
           QStringLiteral(", `last_created`=NOW() ON DUPLICATE KEY UPDATE `created_by`=") + user +
           QStringLiteral(", `last_created`=NOW()");
}

} // namespace mirel
