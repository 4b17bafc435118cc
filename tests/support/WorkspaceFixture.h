#pragma once
// Users and stored values the workspace tests start from.
#include "core/base/Cipher.h"
#include "support/TestDb.h"

#include <QFile>

namespace mirel::test {

// An administrator "admin" (password "rahasia") and a staff member "staf"
// (password "staf123") without any right; the session belongs to "staf".
inline void AddWorkspaceUsers(TestDb& t) {
    t.exec(QStringLiteral("INSERT INTO user (user, user_id, level, password) VALUES ('admin','A1',1,'") +
           HashMD5(QStringLiteral("rahasia")) + QStringLiteral("'), ('staf','S1',2,'") +
           HashMD5(QStringLiteral("staf123")) + QStringLiteral("')"));
    t.session().UserLogin = QStringLiteral("staf");
    t.session().UserId = QStringLiteral("S1");
}

// Back to the state AddWorkspaceUsers left, so one database can serve a whole
// test class (building one from the migrations takes seconds).
inline void ResetWorkspaceState(TestDb& t) {
    for (const char* table : {"trust", "sistem", "parameter", "daftar_dblock", "mirel_backup_log",
                              "mirel_ref_kode_form", "mirel_bulan_form", "menu", "user_log", "rakit_logbin"})
        t.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    QFile::remove(t.session().FileIni);
    t.session().UserLogin = QStringLiteral("staf");
    t.session().UserId = QStringLiteral("S1");
    t.session().MenuAktif.clear();
    t.prompter().shown.clear();
    t.prompter().answers.clear();
    t.prompter().inputs.clear();
}

inline void SetStoredPeriod(TestDb& t, const QString& date) {
    t.exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', ") +
           (date.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + date + QLatin1Char('\'')) +
           QLatin1Char(')'));
}

inline QString StoredPeriod(TestDb& t) {
    return t.value(QStringLiteral("SELECT tanggal FROM sistem WHERE jenis='TGL_MIREL'"));
}

} // namespace mirel::test
