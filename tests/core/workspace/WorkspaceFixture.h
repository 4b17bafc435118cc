#pragma once
// Users and stored values the workspace tests start from.
#include "common/Cipher.h"
#include "support/TestDb.h"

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

inline void SetStoredPeriod(TestDb& t, const QString& date) {
    t.exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', ") +
           (date.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + date + QLatin1Char('\'')) +
           QLatin1Char(')'));
}

inline QString StoredPeriod(TestDb& t) {
    return t.value(QStringLiteral("SELECT tanggal FROM sistem WHERE jenis='TGL_MIREL'"));
}

} // namespace mirel::test
