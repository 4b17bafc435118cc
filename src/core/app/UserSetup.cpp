#include "app/UserSetup.h"

#include "common/Cipher.h"
#include "common/SqlRunner.h"
#include "common/SqlText.h"
#include "data/DataModule.h"

namespace mirel {

QString AddUser(DataModule& dm, const NewUser& u) {
    const QString name = u.user.trimmed().toLower();
    if (name.isEmpty() || name.size() > 20)
        return QStringLiteral("user names have 1 to 20 characters");
    if (u.level < 1)
        return QStringLiteral("the level is a number from 1 (administrator) up");
    const QString office = u.office.trimmed();
    if (office.isEmpty() || office.size() > 10)
        return QStringLiteral("office codes have 1 to 10 characters");

    const QString user = QuoteSql(name);
    const QString digest = QuoteSql(HashMD5(u.password.trimmed()));
    const QString level = QString::number(u.level);
    const QStringList statements{
        QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("`user`")) +
            QStringLiteral(" (user, password, user_id, nama, level, kd_cabang, flg_block) VALUES (") + user +
            QLatin1Char(',') + digest + QLatin1Char(',') + QuoteSql(name.toUpper()) + QLatin1Char(',') + user +
            QLatin1Char(',') + level + QLatin1Char(',') + QuoteSql(office) +
            QStringLiteral(",'N') ON DUPLICATE KEY UPDATE password=") + digest + QStringLiteral(", level=") + level +
            QStringLiteral(", kd_cabang=") + QuoteSql(office) + QStringLiteral(", flg_block='N'"),
        QStringLiteral("DELETE FROM ") + dm.qualified(QStringLiteral("user_password")) + QStringLiteral(" WHERE user=") +
            user,
        QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("user_password")) +
            QStringLiteral(" (user, password, tgl_expired) VALUES (") + user + QLatin1Char(',') + digest +
            QLatin1Char(',') + SqlDate(u.validUntil) + QLatin1Char(')'),
        QStringLiteral("INSERT IGNORE INTO ") + dm.qualified(QStringLiteral("app_kode_kantor")) +
            QStringLiteral(" (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) VALUES (") + QuoteSql(office) +
            QLatin1Char(',') + QuoteSql(office) + QStringLiteral(",'001','KANTOR PUSAT')"),
    };
    db::Transaction tx(dm.con());
    for (const QString& sql : statements)
        if (!ExecSql(dm, sql))
            return QStringLiteral("could not store the user (see rakit_logbin)");
    tx.commit();
    return {};
}

} // namespace mirel
