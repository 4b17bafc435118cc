/*
 * Reads and changes the user administrator's holders with SQL against the `group_menu` and `user`
 * tables, each qualified by the DataModule. ReadHolders and SearchHolders build the two lists from
 * ActiveGroups plus user rows fetched by readUsers with a WHERE clause from activeFilter. The Is…
 * checks and HolderHint each read one value through GetSqlValue, comparing a count or level as
 * text. RemoveGroup and SetUserBlocked write through ExecSql.
 */
#include "core/users/Holders.h"

#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

namespace mirel::users {

namespace {

QString table(DataModule& dm, const char* name) { return dm.qualified(QString::fromLatin1(name)); }

QString activeFilter(const QDate& today) {
    // A user is active when `flg_block` is "N" and `tgl_expired` is today or later, so a user
    // expiring today still counts.
    return QStringLiteral("flg_block=\"N\" and tgl_expired >= ") + SqlDate(today);
}

struct UserHit {
    QString user;
    QString level;
};

QList<UserHit> readUsers(DataModule& dm, const QString& where) {
    // `where` is pasted in as given: empty, or text starting with " where ".
    db::Result r = dm.con().query(QStringLiteral("select `user`, `level` from ") + table(dm, "user") + where +
                                  QStringLiteral(" order by `user`"));
    QList<UserHit> users;
    while (r.next())
        users.append({r.text(0), r.text(1)});
    return users;
}

} // namespace

QStringList ActiveGroups(DataModule& dm) {
    db::Result r = dm.con().query(QStringLiteral("select `kode_menu`, `nama_group` from ") + table(dm, "group_menu") +
                                  QStringLiteral(" WHERE flg_aktif=1"));
    QStringList groups;
    // Only the `nama_group` column goes into the list.
    while (r.next())
        groups << r.text(1);
    return groups;
}

HolderList ReadHolders(DataModule& dm, bool showInactive, const QDate& today) {
    HolderList list;
    list.holders = ActiveGroups(dm);
    // The copy sources begin as the same groups; only users at level "1" are added after them.
    list.copySources = list.holders;
    for (const UserHit& u :
         readUsers(dm, showInactive ? QString() : QStringLiteral(" where ") + activeFilter(today))) {
        list.holders << u.user;
        if (u.level == QLatin1String("1"))
            list.copySources << u.user;
    }
    return list;
}

std::optional<HolderList> SearchHolders(DataModule& dm, const QString& text, bool showInactive, const QDate& today) {
    // `text` goes inside % wildcards before quoting, so "adi" matches "hadi" too, and any % or _
    // it contains acts as a LIKE wildcard.
    const QString like = QStringLiteral("`user` LIKE ") + QuoteSql(QLatin1Char('%') + text + QLatin1Char('%'));
    const QList<UserHit> found =
        readUsers(dm, QStringLiteral(" where ") + (showInactive ? like : activeFilter(today) + QStringLiteral(" and ") + like));
    if (found.isEmpty())
        return std::nullopt;
    HolderList list;
    list.holders = ActiveGroups(dm);
    list.copySources = list.holders;
    for (const UserHit& u : found)
        list.holders << u.user;
    // The copy sources ignore both the search text and `showInactive`: every active user, not only
    // administrators.
    for (const UserHit& u : readUsers(dm, QStringLiteral(" where ") + activeFilter(today)))
        list.copySources << u.user;
    return list;
}

bool IsGroup(DataModule& dm, const QString& holder) {
    // Any count other than "0" counts as a group.
    return GetSqlValue(dm, QStringLiteral("SELECT count(nama_group) as hasil FROM ") + table(dm, "group_menu") +
                               QStringLiteral(" WHERE nama_group=") + QuoteSql(holder)) != QLatin1String("0");
}

bool IsUser(DataModule& dm, const QString& holder) {
    return GetSqlValue(dm, QStringLiteral("SELECT count(*) FROM ") + table(dm, "user") +
                               QStringLiteral(" WHERE `user`=") + QuoteSql(holder)) != QLatin1String("0");
}

bool IsAdministrator(DataModule& dm, const QString& holder) {
    // Only a level of exactly "1" counts; no row or any other level is false.
    return GetSqlValue(dm, QStringLiteral("SELECT `level` FROM ") + table(dm, "user") +
                               QStringLiteral(" WHERE `user`=") + QuoteSql(holder)) == QLatin1String("1");
}

bool IsBlockedOrExpired(DataModule& dm, const QString& holder, const QDate& today) {
    // A group name has no row in `user`, so the count is 0.
    return GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) FROM ") + table(dm, "user") +
                               QStringLiteral(" WHERE `user`=") + QuoteSql(holder) +
                               QStringLiteral(" AND (flg_block=\"Y\" OR tgl_expired < ") + SqlDate(today) +
                               QStringLiteral(")")) != QLatin1String("0");
}

QString HolderHint(DataModule& dm, const QString& holder) {
    // The expiry is shown as day, month name and year, joined by dashes.
    return GetSqlValue(dm, QStringLiteral("SELECT CONCAT(\"Nama : \",nama,\", Jabatan : \",jabatan,\", Blokir : \","
                                          "flg_block,\", Expired : \",DATE_FORMAT(tgl_expired, \"%d-%M-%Y\")) FROM ") +
                               table(dm, "user") + QStringLiteral(" WHERE `user`=") + QuoteSql(holder));
}

bool RemoveGroup(DataModule& dm, const QString& group) {
    // Only the `group_menu` row is removed.
    return ExecSql(dm, QStringLiteral("DELETE FROM ") + table(dm, "group_menu") + QStringLiteral(" WHERE nama_group=") +
                           QuoteSql(group));
}

QList<UserRow> ListUsers(DataModule& dm) {
    db::Result r = dm.con().query(QStringLiteral("select `user`, `level`, `kd_cabang`, `group_menu`, `flg_block`, "
                                                 "`tgl_expired` from ") +
                                  table(dm, "user") + QStringLiteral(" order by `user`"));
    QList<UserRow> rows;
    while (r.next())
        rows.append({r.text(0), int(r.toInt(1)), r.text(2), r.text(3), r.text(4) == QLatin1String("Y"), r.date(5)});
    return rows;
}

QString SetUserBlocked(DataModule& dm, const QString& user, bool blocked) {
    // The user is checked first because an UPDATE that matches no row can still succeed.
    if (!IsUser(dm, user))
        return QStringLiteral("no user %1").arg(user);
    if (!ExecSql(dm, QStringLiteral("UPDATE ") + table(dm, "user") + QStringLiteral(" SET flg_block=") +
                         QuoteSql(blocked ? QStringLiteral("Y") : QStringLiteral("N")) +
                         QStringLiteral(" WHERE `user`=") + QuoteSql(user)))
        return QStringLiteral("user %1 left as it was: the statement failed (see rakit_logbin)").arg(user);
    return {};
}

} // namespace mirel::users
