#include "core/app/UserSetup.h"

#include "core/base/Cipher.h"
#include "core/common/Offices.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"

#include <QStringList>
#include <functional>

namespace mirel {

namespace {

QString checkedPassword(const QString& password) {
    if (password.trimmed().isEmpty())
        return QStringLiteral("the password is empty");
    return {};
}

// The password's digest, kept with the password as a secret of the run: a
// failed statement carries the digest into rakit_logbin and Mirel.err, where
// it would be as good as the password to anyone with a table of digests.
QString passwordDigest(DataModule& dm, const QString& password) {
    const QString digest = HashMD5(password.trimmed());
    dm.addSecret(password);
    dm.addSecret(password.trimmed());
    dm.addSecret(digest);
    return digest;
}

// "001 (KANTOR PUSAT), 002 (CABANG BOGOR)", in code order.
QString knownOffices(DataModule& dm) {
    QStringList offices;
    for (const Office& o : Offices(dm, {.filter = OfficeFilter::All}))
        offices << (o.name.trimmed().isEmpty() ? o.kodeKantor
                                               : o.kodeKantor + QStringLiteral(" (") + o.name.trimmed() + QLatin1Char(')'));
    return offices.join(QStringLiteral(", "));
}

// Runs the statements after `refusal` found nothing to refuse, all inside one
// transaction. The failed statement is logged after the rollback, so its
// rakit_logbin row stays; the caller gets the server's own error.
QString runInTransaction(DataModule& dm, const QString& what, const std::function<QString()>& refusal,
                         const std::function<QStringList()>& statements) {
    QString current;
    try {
        db::Transaction tx(dm.con());
        const QString refused = refusal();
        if (!refused.isEmpty())
            return refused;
        for (const QString& sql : statements()) {
            current = sql;
            ExecSqlDirect(dm, sql);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        if (!current.isEmpty())
            LogSqlFailure(dm, current, e);
        return QStringLiteral("could not %1: %2").arg(what, dm.masked(e.message()));
    }
    return {};
}

} // namespace

QString AddUser(DataModule& dm, const NewUser& u) {
    const QString name = u.user.trimmed().toLower();
    if (name.isEmpty() || name.size() > 20)
        return QStringLiteral("user names have 1 to 20 characters");
    if (u.level < 1)
        return QStringLiteral("the level is a number from 1 (administrator) up");
    const QString office = u.office.trimmed();
    if (office.isEmpty() || office.size() > 10)
        return QStringLiteral("office codes have 1 to 10 characters");
    if (const QString bad = checkedPassword(u.password); !bad.isEmpty())
        return bad;

    const QString userTable = dm.qualified(QStringLiteral("`user`"));
    const QString user = QuoteSql(name);
    const QString userId = QuoteSql(name.toUpper());
    const QString digest = QuoteSql(passwordDigest(dm, u.password));

    const auto refusal = [&]() -> QString {
        // The user id is the name in upper case: both must be free, or another
        // account (perhaps the core-banking system's own) would be taken over.
        db::Result taken = dm.con().query(QStringLiteral("SELECT user, user_id FROM ") + userTable +
                                          QStringLiteral(" WHERE user=") + user + QStringLiteral(" OR user_id=") +
                                          userId + QStringLiteral(" ORDER BY user=") + user +
                                          QStringLiteral(" DESC LIMIT 1"));
        if (taken.next()) {
            if (taken.text(0).compare(name, Qt::CaseInsensitive) == 0)
                return QStringLiteral("user %1 exists; use set-password to change its password").arg(taken.text(0));
            return QStringLiteral("user id %1 exists (user %2); use set-password to change that user's password, "
                                  "or choose another name")
                .arg(taken.text(1), taken.text(0));
        }
        // The offices belong to the core-banking system: never made up here.
        if (Offices(dm, {.filter = OfficeFilter::Code, .code = office}).isEmpty()) {
            const QString offices = knownOffices(dm);
            return offices.isEmpty()
                       ? QStringLiteral("office %1 is not in app_kode_kantor, which holds no office").arg(office)
                       : QStringLiteral("office %1 is not in app_kode_kantor; known offices: %2").arg(office, offices);
        }
        return {};
    };
    return runInTransaction(dm, QStringLiteral("create user %1").arg(name), refusal, [&] {
        // Plain INSERTs: should a key be taken after all, the server refuses.
        return QStringList{
            QStringLiteral("INSERT INTO ") + userTable +
                QStringLiteral(" (user, password, user_id, nama, level, kd_cabang, flg_block) VALUES (") + user +
                QLatin1Char(',') + digest + QLatin1Char(',') + userId + QLatin1Char(',') + user + QLatin1Char(',') +
                QString::number(u.level) + QLatin1Char(',') + QuoteSql(office) + QStringLiteral(",'N')"),
            QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("user_password")) +
                QStringLiteral(" (user, password, tgl_expired) VALUES (") + user + QLatin1Char(',') + digest +
                QLatin1Char(',') + SqlDate(u.validUntil) + QLatin1Char(')'),
        };
    });
}

QString SetUserPassword(DataModule& dm, const QString& userName, const QString& password, const QDate& validUntil) {
    const QString name = userName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("no user name given");
    if (const QString bad = checkedPassword(password); !bad.isEmpty())
        return bad;

    const QString userTable = dm.qualified(QStringLiteral("`user`"));
    const QString passwordTable = dm.qualified(QStringLiteral("user_password"));
    const QString digest = QuoteSql(passwordDigest(dm, password));
    QString stored;         // the name as the table spells it
    QString newestValidity; // id of the user's newest user_password row, if any

    const auto refusal = [&]() -> QString {
        db::Result found = dm.con().query(QStringLiteral("SELECT user FROM ") + userTable +
                                          QStringLiteral(" WHERE user=") + QuoteSql(name) + QStringLiteral(" FOR UPDATE"));
        if (!found.next())
            return QStringLiteral("user %1 does not exist; add-user creates a user").arg(name);
        stored = found.text(0);
        db::Result validity = dm.con().query(QStringLiteral("SELECT id FROM ") + passwordTable +
                                             QStringLiteral(" WHERE user=") + QuoteSql(stored) +
                                             QStringLiteral(" ORDER BY tgl_expired DESC, id DESC LIMIT 1 FOR UPDATE"));
        if (validity.next())
            newestValidity = validity.text(0);
        return {};
    };
    return runInTransaction(dm, QStringLiteral("set the password of %1").arg(name), refusal, [&] {
        QStringList sql{QStringLiteral("UPDATE ") + userTable + QStringLiteral(" SET password=") + digest +
                        QStringLiteral(" WHERE user=") + QuoteSql(stored)};
        if (newestValidity.isEmpty())
            sql << QStringLiteral("INSERT INTO ") + passwordTable + QStringLiteral(" (user, password, tgl_expired) VALUES (") +
                       QuoteSql(stored) + QLatin1Char(',') + digest + QLatin1Char(',') + SqlDate(validUntil) +
                       QLatin1Char(')');
        else
            sql << QStringLiteral("UPDATE ") + passwordTable + QStringLiteral(" SET password=") + digest +
                       QStringLiteral(", tgl_expired=") + SqlDate(validUntil) + QStringLiteral(" WHERE id=") +
                       QuoteSql(newestValidity);
        return sql;
    });
}

} // namespace mirel
