#pragma once
// `mirel_backup_log`: one row per archived month and report kind, written by
// Update Status; the archive list and the restores read it.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace mirel {

class DataModule;
class ReportMonth;

struct ArchiveEntry {
    QString code;          // `kode_arsip`
    QDate period;          // `tgl_laporan`
    QString createdBy;     // user id of the last archiver
    QDateTime lastCreated;
    QDateTime lastUpdated; // kept by the server
};

// The archive list in `kode_arsip` order; a search text (trimmed) keeps the
// codes that contain it.
QList<ArchiveEntry> ReadArchiveList(DataModule& dm, const QString& search = {});

// The row of one archive code.
std::optional<ArchiveEntry> FindArchive(DataModule& dm, const QString& code);

// The upsert of Update Status: a new row, or the archiver and time refreshed.
QString BackupLogUpsert(DataModule& dm, const QString& code, const ReportMonth& month);

} // namespace mirel
