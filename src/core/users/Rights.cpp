/*
 * Turns requests about menu rights into SQL over the `trust` table, with an Editor deciding their
 * reach. `read` lists the menus a holder has and lacks. `grant` and `revoke` turn names or codes
 * into menu codes through `menuCodes`, then `grantCodes` or `revokeCodes` pass one or two
 * statements to `ExecSqlAll`. `restriction()` is appended to most queries so that an editor who is
 * not an administrator only ever works within the codes he holds himself. `refusal` runs before
 * `grant`, `grantAll` and `copy`, but not before either revoke.
 */
#include "core/users/Rights.h"

#include "core/base/SqlText.h"
#include "core/common/SqlRunner.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/users/Holders.h"

namespace mirel::users {

// Login and system date come from the session. The administrator flag is looked up through
// `IsAdminUser`.
Editor Editor::OfSession(DataModule& dm) {
    const Session& s = dm.session();
    return {s.UserLogin, IsAdminUser(dm, s.UserLogin), s.TanggalSistem};
}

// The administrator flag is set, so `restriction()` is empty and no editor-held filter is added to
// any query.
Editor Editor::CommandLine(const QDate& today) { return {QString(), true, today}; }

QString BlockedMessage(const QString& holder) {
    return QStringLiteral("Maaf, User ") + holder + QStringLiteral(" sudah diblokir/expired...!");
}

QString SelfCopyMessage() { return QStringLiteral("Anda tidak dapat menduplikasi dari user anda sendiri...!"); }

QString NotStoredMessage() { return QStringLiteral("Maaf, perubahan hak akses gagal tersimpan...!"); }

Rights::Rights(DataModule& dm, Editor editor) : dm_(dm), editor_(std::move(editor)) {}

// Every table name in this class goes through DataModule's qualified form.
QString Rights::table(const char* name) const { return dm_.qualified(QString::fromLatin1(name)); }

// A non-administrator hands out only what he holds himself.
QString Rights::restriction() const {
    // The result begins with " and ", so it can only be appended after an existing where clause.
    // For an editor with user "ani" it adds a subquery limiting kd_menu to the codes whose trust
    // rows carry QuoteSql("ani").
    if (editor_.administrator)
        return {};
    return QStringLiteral(" and kd_menu in (select kd_menu from ") + table("trust") + QStringLiteral(" where user=") +
           QuoteSql(editor_.user) + QStringLiteral(")");
}

// Plain subquery text, placed inside the "in (...)" or "not in (...)" of the callers.
QString Rights::heldCodesQuery(const QString& holder) const {
    return QStringLiteral("select kd_menu from ") + table("trust") + QStringLiteral(" where user=") + QuoteSql(holder);
}

// The same query runs twice: once with "in" for assigned names and once with "not in" for
// available names. Both keep only menus with public=0 and both carry `restriction()`, so a limited
// editor sees only his own menus in either list.
HolderRights Rights::read(const QString& holder) const {
    auto names = [&](const char* in) {
        db::Result r = dm_.con().query(QStringLiteral("select nm_menu from ") + table("menu") +
                                       QStringLiteral(" where public=0 and kd_menu ") + QString::fromLatin1(in) +
                                       QStringLiteral(" (") + heldCodesQuery(holder) + QStringLiteral(")") +
                                       restriction() + QStringLiteral(" order by nm_menu"));
        QStringList list;
        while (r.next())
            list << r.text(0);
        return list;
    };
    HolderRights h;
    h.assigned = names("in");
    h.available = names("not in");
    h.hint = HolderHint(dm_, holder);
    h.locked = IsAdministrator(dm_, holder);
    return h;
}

// One query matches every word against both kd_menu and nm_menu, and returns codes in kd_menu
// order, each menu once. For words {"M01","Kas"}, where "Kas" names M02, the codes are [M01, M02].
// An empty list returns before any query and leaves `unknown` untouched.
QStringList Rights::menuCodes(const QStringList& namesOrCodes, QStringList* unknown) const {
    QStringList quoted;
    for (const QString& w : namesOrCodes)
        quoted << QuoteSql(w);
    QStringList codes;
    if (quoted.isEmpty())
        return codes;
    const QString list = quoted.join(QLatin1Char(','));
    db::Result r = dm_.con().query(QStringLiteral("select kd_menu, nm_menu from ") + table("menu") +
                                   QStringLiteral(" where public=0 and (kd_menu in (") + list +
                                   QStringLiteral(") or nm_menu in (") + list + QStringLiteral("))") + restriction() +
                                   QStringLiteral(" order by kd_menu"));
    QStringList found;
    while (r.next()) {
        codes << r.text(0);
        // Both the code and the name are kept in lowercase, so the unknown test below ignores
        // case.
        found << r.text(0).toLower() << r.text(1).toLower();
    }
    // A word that names a public menu, or a menu outside the editor's restriction, is also
    // reported as unknown.
    if (unknown)
        for (const QString& w : namesOrCodes)
            if (!found.contains(w.toLower()))
                *unknown << w;
    return codes;
}

// An empty RightsChange means the caller may go on.
RightsChange Rights::refusal(const QString& holder) const {
    if (IsBlockedOrExpired(dm_, holder, editor_.today))
        return {BlockedMessage(holder)};
    return {};
}

namespace {
// An empty list gives an empty string; both callers return earlier on empty codes.
QString codeList(const QStringList& codes) {
    QStringList quoted;
    for (const QString& c : codes)
        quoted << QuoteSql(c);
    return quoted.join(QLatin1Char(','));
}
} // namespace

QStringList Rights::codesOf(const QString& codesQuery) const {
    QStringList codes;
    db::Result r = dm_.con().query(codesQuery);
    while (r.next())
        codes << r.text(0);
    return codes;
}

// The codes are fixed before anything changes: the holder's new or removed rows
// must not change which codes his group's members get or lose.
RightsChange Rights::grantCodes(const QString& holder, const QStringList& codes) {
    // No codes means no statement and an ok result, so a grant of only unknown words reports
    // success.
    if (codes.isEmpty())
        return {};
    const QString h = QuoteSql(holder);
    // The codes are read back from the menu table, so a code with no menu row is silently dropped.
    const QString menus = QStringLiteral("(select kd_menu from ") + table("menu") + QStringLiteral(" where kd_menu in (") +
                          codeList(codes) + QStringLiteral(")) codes");
    // INSERT IGNORE skips codes the holder already has, instead of failing on them.
    QStringList statements{QStringLiteral("INSERT IGNORE INTO ") + table("trust") +
                           QStringLiteral(" (`user`, kd_menu) SELECT ") + h + QStringLiteral(", kd_menu FROM ") + menus};
    // Members are the users whose group_menu is this holder and whose level is above 1. REPLACE
    // overwrites a row a member already has.
    if (IsGroup(dm_, holder))
        statements << QStringLiteral("REPLACE INTO ") + table("trust") +
                          QStringLiteral(" (`user`, kd_menu) SELECT u.`user`, codes.kd_menu FROM ") + table("user") +
                          QStringLiteral(" u JOIN ") + menus + QStringLiteral(" WHERE u.group_menu=") + h +
                          QStringLiteral(" AND u.`level` > 1");
    // If `ExecSqlAll` returns false, the caller gets the not-stored warning.
    return ExecSqlAll(dm_, statements, true) ? RightsChange{} : RightsChange{NotStoredMessage()};
}

// Unlike `grantCodes`, the codes are not checked against the menu table; rows with exactly these
// codes are deleted.
RightsChange Rights::revokeCodes(const QString& holder, const QStringList& codes) {
    if (codes.isEmpty())
        return {};
    const QString h = QuoteSql(holder);
    const QString in = codeList(codes);
    QStringList statements{QStringLiteral("delete from ") + table("trust") + QStringLiteral(" where user=") + h +
                           QStringLiteral(" and kd_menu in (") + in + QStringLiteral(")")};
    if (IsGroup(dm_, holder))
        statements << QStringLiteral("DELETE FROM ") + table("trust") + QStringLiteral(" WHERE kd_menu in (") + in +
                          QStringLiteral(") AND `user` in (SELECT `user` FROM ") + table("user") +
                          QStringLiteral(" WHERE group_menu=") + h + QStringLiteral(" AND `level` > 1)");
    return ExecSqlAll(dm_, statements, true) ? RightsChange{} : RightsChange{NotStoredMessage()};
}

RightsChange Rights::grant(const QString& holder, const QStringList& namesOrCodes) {
    if (RightsChange r = refusal(holder); !r.ok())
        return r;
    return grantCodes(holder, menuCodes(namesOrCodes));
}

// There is no refusal check here, so a blocked or expired holder can still lose rights.
RightsChange Rights::revoke(const QString& holder, const QStringList& namesOrCodes) {
    return revokeCodes(holder, menuCodes(namesOrCodes));
}

// The codes are the non-public menus the holder lacks, limited to the editor's own menus.
RightsChange Rights::grantAll(const QString& holder) {
    if (RightsChange r = refusal(holder); !r.ok())
        return r;
    return grantCodes(holder, codesOf(QStringLiteral("select kd_menu from ") + table("menu") +
                                      QStringLiteral(" where public=0 and kd_menu not in (") + heldCodesQuery(holder) +
                                      QStringLiteral(")") + restriction()));
}

RightsChange Rights::revokeAll(const QString& holder) {
    return revokeCodes(holder, codesOf(QStringLiteral("select kd_menu from ") + table("menu") +
                                       QStringLiteral(" where public=0 and kd_menu in (") + heldCodesQuery(holder) +
                                       QStringLiteral(")") + restriction()));
}

// Both names are trimmed. Refusal is checked on the target before the self-copy test, and two
// empty names yield the self-copy message, not silence.
RightsChange Rights::copy(const QString& source, const QString& target) {
    const QString s = source.trimmed();
    const QString t = target.trimmed();
    if (RightsChange r = refusal(t); !r.ok())
        return r;
    if (t == s)
        return {SelfCopyMessage()};
    if (t.isEmpty())
        return {};
    // A non-administrator replaces only the rights he holds, with those he holds.
    const QString mine = restriction();
    // The delete runs before the insert, and both carry `mine`. For a limited editor the target
    // keeps its rows outside the editor's codes, and only the source's rows within them are
    // copied. INSERT IGNORE skips rows that survived the delete.
    return ExecSqlAll(dm_,
                      {QStringLiteral("delete from ") + table("trust") + QStringLiteral(" where user=") + QuoteSql(t) + mine,
                       QStringLiteral("insert ignore into ") + table("trust") + QStringLiteral(" (`user`, `kd_menu`) select ") +
                           QuoteSql(t) + QStringLiteral(", kd_menu from ") + table("trust") +
                           QStringLiteral(" where user=") + QuoteSql(s) + mine},
                      true)
               ? RightsChange{}
               : RightsChange{NotStoredMessage()};
}

} // namespace mirel::users
