/*
 * Decides the screen lock. The idle check compares seconds with minutes times 60. The password
 * check hashes the trimmed typed text with MD5 and looks for it in the user table, first among
 * unblocked level-1 users and then for the session's login.
 */
#include "core/common/ScreenLock.h"

#include "core/base/Cipher.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"

namespace mirel {

// The test is strict: with a five-minute time-out, 300 idle seconds do not lock yet and 301 do.
bool IsScreenLockDue(int idleSeconds, int timeOutMinutes) { return idleSeconds > timeOutMinutes * 60; }

LockStatus CheckMyPassword(DataModule& dm, const QString& typed) {
    const QString digest = QuoteSql(HashMD5(typed.trimmed()));
    const QString users = dm.qualified(QStringLiteral("user"));
    // A blocked administrator no longer vouches for anyone's screen.
    if (GetSqlValue(dm, QStringLiteral("select count(*) as hasil from ") + users +
                            QStringLiteral(" where level=1 and flg_block<>'Y' and password=") + digest) !=
        QLatin1String("0"))
        return LockStatus::Unlocked;
    if (GetSqlValue(dm, QStringLiteral("select count(*) as hasil from ") + users + QStringLiteral(" where user=") +
                            QuoteSql(dm.session().UserLogin) + QStringLiteral(" and password=") + digest) !=
        QLatin1String("0"))
        return LockStatus::Unlocked;
    // Message kind 2, then Locked, so the check window is shown again.
    ShowMessageKind(dm.prompter(), 2, QStringLiteral("Password salah !"));
    return LockStatus::Locked;
}

} // namespace mirel
