#pragma once
// A record list's Import from core banking as the forms run it: the question,
// the work (its own transaction), "Maaf tidak ada data...!" when it read
// nothing, the closing message, and a failure's reason in the error log.
#include "core/forms/FormImport.h"

#include <QDate>
#include <functional>

namespace mirel::forms {

struct CoreImport {
    QString question = QStringLiteral("Proses Import Data dari Database Core ?");
    const char* done = "Proses Import Selesai...";   // null: no closing message
    bool warnWhenEmpty = true;                       // "Maaf tidak ada data...!"
    const char* unit = "";                           // the summary: "<count> <unit>"
    const char* name = "";                           // the run in the error log
};

// The core's nominative views show the month of the session's @pv_per_tgl.
void SetNominativeMonth(DataModule& dm, const QDate& reportDate);

// The rows `query` returns.
qint64 CountRows(DataModule& dm, const QString& query);

// What `work` returns when a later question of its own was answered No:
// nothing changed.
inline constexpr qint64 kImportDeclined = -1;

// `work` returns what it read (0: nothing, nothing changed) or throws db::DbError.
ImportRun RunCoreImport(DataModule& dm, const CoreImport& run, const std::function<qint64()>& work);

} // namespace mirel::forms
