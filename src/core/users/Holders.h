#pragma once
// The holders of rights: user groups (`group_menu`) and users (`user`), as the
// user administrator lists them and the command line names them.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mirel {
class DataModule;
}

namespace mirel::users {

// The user administrator's two lists: `ListUser` (groups, then users) and the
// copy source `cb_user`.
struct HolderList {
    QStringList holders;
    QStringList copySources;
};

// Active groups, then the users ordered by name; without `showInactive` only
// users neither blocked nor expired at `today`. Copy sources: the groups and
// the administrators.
HolderList ReadHolders(DataModule& dm, bool showInactive, const QDate& today);
// The users whose name contains `text`, after the active groups; none when no
// user matches. Copy sources: the groups and every active, unexpired user.
std::optional<HolderList> SearchHolders(DataModule& dm, const QString& text, bool showInactive, const QDate& today);

bool IsGroup(DataModule& dm, const QString& holder);
bool IsUser(DataModule& dm, const QString& holder);
bool IsAdministrator(DataModule& dm, const QString& holder);
// Blocked (`flg_block` "Y") or expired before `today`; a group never is.
bool IsBlockedOrExpired(DataModule& dm, const QString& holder, const QDate& today);
// "Nama : …, Jabatan : …, Blokir : …, Expired : …"; empty for a group.
QString HolderHint(DataModule& dm, const QString& holder);

// Deletes the group's row; its rights stay with its former members.
bool RemoveGroup(DataModule& dm, const QString& group);

struct UserRow {
    QString user;
    int level = 0;
    QString office;
    QString group;
    bool blocked = false;
    QDate expires;
};
QList<UserRow> ListUsers(DataModule& dm);
QStringList ActiveGroups(DataModule& dm);
// Sets `flg_block` of an existing user; an error text, empty on success.
QString SetUserBlocked(DataModule& dm, const QString& user, bool blocked);

} // namespace mirel::users
