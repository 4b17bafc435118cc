/*
 * Keeps user records in the session database: user_log rows for menu use, the registration and
 * access check of menus, and per-computer login rows in daftar_dblock counted against a limit.
 * Writes go through ExecSql, so a failure is logged there and comes back as false, not as an
 * exception; reads use GetSqlValue.
 */
#include "core/common/UserAccess.h"

#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/base/SystemInfo.h"
#include "core/base/Text.h"
#include "core/data/DataModule.h"

#include <QDateTime>

namespace mirel {

bool WriteUserLog(DataModule& dm, const QString& menuCode, bool insert, const QString& text) {
    const Session& s = dm.session();
    if (insert) {
        // Blank text is stored as SQL null; any other text is masked and then quoted.
        const QString t = IsBlank(text) ? QStringLiteral("null") : QuoteSql(dm.masked(text));
        return ExecSql(dm, QStringLiteral("insert into ") + s.NamaDatabase +
                               QStringLiteral(".user_log (user,kd_menu,waktu,ket,AppVer) values (") +
                               QuoteSql(s.UserLogin) + QLatin1Char(',') + QuoteSql(menuCode) +
                               QStringLiteral(", NOW(),") + t + QLatin1Char(',') + QuoteSql(GetAppVersion()) +
                               QLatin1Char(')'));
    }
    // With insert false, every user_log row of this user and menu code is deleted.
    return ExecSql(dm, QStringLiteral("delete from ") + s.NamaDatabase + QStringLiteral(".user_log where user=") +
                           QuoteSql(s.UserLogin) + QStringLiteral(" and kd_menu=") + QuoteSql(menuCode));
}

bool IsAdminUser(DataModule& dm, const QString& user) {
    // Without a connection the answer is false and no query runs.
    if (!dm.isConnected())
        return false;
    // Only a level of exactly "1" counts; an unknown user gives empty text and so false.
    return GetSqlValue(dm, QStringLiteral("select level as hasil from ") + dm.session().NamaDatabase +
                               QStringLiteral(".user where user=") + QuoteSql(user)) == QLatin1String("1");
}

QString GetUserId(DataModule& dm, const QString& user) {
    if (!dm.isConnected())
        return {};
    return GetSqlValue(dm, QStringLiteral("select user_id from ") + dm.session().NamaDatabase +
                               QStringLiteral(".`user` where user=") + QuoteSql(user));
}

bool CheckMenuAccess(DataModule& dm, const QString& user, const QString& menuCode, const QString& menuName,
                     bool showMessage, int level, const QString& orderCode, int isPublic) {
    const QString db = dm.session().NamaDatabase;
    db::Result menu = dm.con().query(QStringLiteral("SELECT `kd_menu`, `nm_menu`, `level`, `kd_urut`, `public` FROM ") +
                                     db + QStringLiteral(".menu WHERE kd_menu=") + QuoteSql(menuCode));
    // The first check of a menu code registers it with the given name, level, order code and
    // public flag.
    if (!menu.next()) {
        ExecSql(dm, QStringLiteral("INSERT INTO ") + db +
                        QStringLiteral(".menu (`kd_menu`, `nm_menu`, `level`, `kd_urut`, `public`) VALUES (") +
                        QuoteSql(menuCode) + QLatin1Char(',') + QuoteSql(menuName) + QLatin1Char(',') +
                        QString::number(level) + QLatin1Char(',') + QuoteSql(orderCode) + QLatin1Char(',') +
                        QString::number(isPublic) + QLatin1Char(')'));
    } else if (level > 0) {
        // A level above zero refreshes level, kd_urut and public but not nm_menu; level 0 leaves
        // an existing row as it is.
        ExecSql(dm, QStringLiteral("UPDATE ") + db + QStringLiteral(".menu SET `level`=") + QString::number(level) +
                        QStringLiteral(", `kd_urut`=") + QuoteSql(orderCode) + QStringLiteral(", `public`=") +
                        QString::number(isPublic) + QStringLiteral(" WHERE `kd_menu`=") + QuoteSql(menuCode));
    }
    const QString granted = GetSqlValue(dm, QStringLiteral("select count(*) as hasil from ") + db +
                                                QStringLiteral(".trust where user=") + QuoteSql(user) +
                                                QStringLiteral(" and kd_menu=") + QuoteSql(menuCode));
    // Access needs a trust row or the admin level; IsAdminUser is queried only when the trust
    // count is "0". Each granted use writes a user_log row with the menu name.
    if (granted != QLatin1String("0") || IsAdminUser(dm, user)) {
        WriteUserLog(dm, menuCode, true, menuName);
        return true;
    }
    if (showMessage)
        ShowMessageKind(dm.prompter(), 2, QStringLiteral("Anda tidak berhak menggunakan menu ini !"));
    return false;
}

// " adi " gives "LOGIN_MIREL_ADI".
QString LoginSessionKey(const QString& user) { return QStringLiteral("LOGIN_MIREL_") + user.trimmed().toUpper(); }

namespace {
QString computerUser() { return GetPCUserName().trimmed().toUpper(); }

// The rows are counted per business date, so they carry it (with the clock's time
// of day); stamped with the clock's date they would never count when the two differ.
QDateTime sessionStamp(const Session& s) {
    const QDateTime now = QDateTime::currentDateTime();
    // Without a valid business date the clock's date is used.
    return s.TanggalSistem.isValid() ? QDateTime(s.TanggalSistem, now.time()) : now;
}
} // namespace

bool RegisterLoginSession(DataModule& dm, const QString& key) {
    const Session& s = dm.session();
    const QString db = s.NamaDatabase;
    // Counts this key's rows for this computer user on the business date; empty text converts to
    // 0.
    const int open = GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) AS hasil FROM ") + db +
                                         QStringLiteral(".daftar_dblock WHERE key_name=") + QuoteSql(key) +
                                         QStringLiteral("  AND computer_user=") + QuoteSql(computerUser()) +
                                         QStringLiteral("  AND DATE(waktu)=") + SqlDate(s.TanggalSistem))
                         .toInt();
    // The "HO" initial reads MAX_LIMIT_PC_HO, default 5; every other initial reads MAX_LIMIT_PC,
    // default 2. A missing parameter gets its default stored by GetParameter.
    const QString limitText = s.UserInitial == QLatin1String("HO")
                                  ? GetParameter(dm, QStringLiteral("MAX_LIMIT_PC_HO"), QStringLiteral("5"))
                                  : GetParameter(dm, QStringLiteral("MAX_LIMIT_PC"), QStringLiteral("2"));
    bool ok = false;
    int limit = limitText.trimmed().toInt(&ok);
    if (!ok)
        limit = 1; // a blank limit counts as one
    // True means the limit is reached and no row is added: with limit 2, two open rows give true,
    // while one open row gets a second row and false.
    if (open >= limit)
        return true;
    ExecSql(dm, QStringLiteral("INSERT INTO ") + db +
                    QStringLiteral(".`daftar_dblock` (`id`,`key_name`,`status`,`user_id`,`waktu`,    `computer_name`, "
                                   "`computer_ip`, `computer_user`) VALUES ( NULL, ") +
                    QuoteSql(key) + QLatin1Char(',') + QuoteSql(QStringLiteral("Y")) + QLatin1Char(',') +
                    QuoteSql(s.UserId) + QLatin1Char(',') + SqlDateTime(sessionStamp(s)) +
                    QLatin1Char(',') + QuoteSql(GetPCName()) + QLatin1Char(',') + QuoteSql(GetLocalIPAddress()) +
                    QLatin1Char(',') + QuoteSql(computerUser()) + QLatin1Char(')'));
    // False is returned whether or not the insert succeeded.
    return false;
}

bool ReleaseLoginSession(DataModule& dm, const QString& key) {
    const QString db = dm.session().NamaDatabase;
    // The row is matched by computer name, IP and computer user, not by date. When several rows
    // match, GetSqlValue takes the first, so one call deletes one row.
    const QString id = GetSqlValue(dm, QStringLiteral("SELECT id FROM ") + db +
                                           QStringLiteral(".`daftar_dblock` WHERE key_name=") + QuoteSql(key) +
                                           QStringLiteral("  AND computer_name=") + QuoteSql(GetPCName()) +
                                           QStringLiteral("  AND computer_ip=") + QuoteSql(GetLocalIPAddress()) +
                                           QStringLiteral("  AND computer_user=") + QuoteSql(computerUser()));
    return ExecSql(dm, QStringLiteral("DELETE FROM ") + db + QStringLiteral(".`daftar_dblock` WHERE id=") +
                           QuoteSql(id));
}

} // namespace mirel
