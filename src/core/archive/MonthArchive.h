#pragma once
// Save Point, Update Status, Restore Point and Restore Data: the month's
// copies between the form tables of the registry (ascending form code), the
// restore-point tables of a month and the archive tables. Each completes for
// every form or changes nothing; the desktop program and mirel-cli both run
// these.
#include "core/archive/BackupLog.h"
#include "core/report/ReportChoice.h"

#include <QList>
#include <functional>
#include <optional>

namespace mirel {

class DataModule;
class Progress;

enum class ArchiveOutcome {
    Cancelled, // the question answered No or no archive chosen: nothing touched
    Completed,
    Failed,    // the reason was shown (and logged); every table is as it was
};

// One form's copy: `rows` rows from `from` into `to`.
struct ArchivedTable {
    QString formCode;
    QString from;
    QString to;
    qint64 rows = 0;
};

struct ArchiveResult {
    ArchiveOutcome outcome = ArchiveOutcome::Cancelled;
    QString archiveCode; // Update Status and the restores
    ReportMonth period;  // the restores: the month now stored
    QList<ArchivedTable> tables;
};

struct ArchiveRequest {
    ReportChoice choice;         // the screen's month, kind and correction box
    QString institutionCode{};   // `kode_ljk`: whose header rows Update Status archives
    // The window asks "Proses Error, Coba Lagi ?" after a failure; the command
    // line reports the failure and ends.
    bool offerRetry = true;
    // The restores: the archive list (window) or the named archive (mirel-cli).
    std::function<std::optional<ArchiveEntry>()> chooseArchive{};
    // The restores: the start-up steps again once the period moved.
    std::function<void()> reload{};
};

// `forms` counts the registry's forms ("% " + table while one is copied).
ArchiveResult RunSavePoint(DataModule& dm, const ArchiveRequest& request, Progress& forms);
ArchiveResult RunUpdateStatus(DataModule& dm, const ArchiveRequest& request, Progress& forms);
ArchiveResult RunRestorePoint(DataModule& dm, const ArchiveRequest& request, Progress& forms);
ArchiveResult RunRestoreData(DataModule& dm, const ArchiveRequest& request, Progress& forms);

} // namespace mirel
