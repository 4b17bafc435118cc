/*
 * Keeps two operations off the same form with the server's named locks, taken without waiting, one
 * lock per form, plus a row in mirel_kunci_form naming the holder for a refused caller. tryTake
 * notes which locks its own connection already holds, asks for all of them in one statement, and
 * on a refusal reads the holder and releases what it got; it tries again only when the holder had
 * let go meanwhile. Rows are written just for locks no outer operation holds; release deletes
 * them, then frees every lock taken, and the destructor calls it.
 */
#include "core/report/FormLock.h"

#include "core/base/Dates.h"
#include "core/base/Prompter.h"
#include "core/base/SqlText.h"
#include "core/base/SystemInfo.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"

#include <QCryptographicHash>

namespace mirel {

namespace {

QString holderTable(DataModule& dm) { return dm.qualified(QStringLiteral("mirel_kunci_form")); }

// "GET_LOCK('a', 0), GET_LOCK('b', 0)": one round trip for every form.
QString eachName(const char* call, const QStringList& names, const char* tail = "") {
    QStringList calls;
    for (const QString& name : names)
        calls << QString::fromLatin1(call) + QLatin1Char('(') + QuoteSql(name) + QString::fromLatin1(tail) +
                     QLatin1Char(')');
    return calls.join(QStringLiteral(", "));
}

QString workstationName() {
    const QString name = GetPCName();
    return name.isEmpty() ? GetLocalIPAddress() : name;
}

// Who holds `name`, as the connection holding it wrote it; nothing written
// (yet) gives the connection alone.
FormLockHolder readHolder(DataModule& dm, const QString& name, const QString& formCode) {
    FormLockHolder holder{.formCode = formCode};
    // IS_USED_LOCK is NULL once nobody holds the lock; the holder then keeps connectionId 0, which
    // tryTake reads as a reason to try again.
    db::Result used = dm.con().query(QStringLiteral("SELECT IS_USED_LOCK(") + QuoteSql(name) + QLatin1Char(')'));
    if (!used.next() || used.isNull(0))
        return holder;
    holder.connectionId = quint64(used.toInt(0));
    // Matching the connection id as well skips leftover rows of killed runs, whose connection no
    // longer holds the lock.
    db::Result r = dm.con().query(QStringLiteral("SELECT kode_form, tgl_laporan, proses, user_login, workstation, "
                                                 "mulai FROM ") + holderTable(dm) +
                                  QStringLiteral(" WHERE nama_kunci=") + QuoteSql(name) +
                                  QStringLiteral(" AND id_koneksi=") + QString::number(holder.connectionId));
    if (r.next()) {
        if (const QDate month = r.date(1); month.isValid())
            holder.month = ReportMonth(month);
        holder.operation = r.text(2);
        holder.user = r.text(3);
        holder.workstation = r.text(4);
        holder.since = r.dateTime(5);
    }
    return holder;
}

} // namespace

QString FormLockName(const QString& database, const QString& formCode) {
    const QByteArray digest = QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha1).toHex();
    // A four-digit code gives 6 + 20 + 1 + 4 = 31 characters; the fallback below is "mirel." plus
    // all 40 hex digits, 46 characters. The database digest keeps the locks of different working
    // databases on one server apart.
    QString name = QStringLiteral("mirel.") + QString::fromLatin1(digest.left(20)) + QLatin1Char('.') + formCode;
    // A form code is four digits; anything longer is hashed too.
    if (name.size() > 64)
        name = QStringLiteral("mirel.") +
               QString::fromLatin1(QCryptographicHash::hash((database + QLatin1Char('\n') + formCode).toUtf8(),
                                                            QCryptographicHash::Sha1)
                                       .toHex());
    return name;
}

QString FormLockRefusal(const FormLockHolder& holder) {
    QString text = QStringLiteral("Form ") + holder.formCode;
    if (holder.month.isValid())
        text += QStringLiteral(" bulan ") + MonthNameID(holder.month.month()) + QLatin1Char(' ') +
                QString::number(holder.month.year());
    text += QStringLiteral(" sedang diproses");
    if (!holder.operation.isEmpty())
        text += QStringLiteral(" (") + holder.operation + QLatin1Char(')');
    // since is valid only when readHolder found a row, so without one the connection id is all
    // there is to name.
    if (holder.since.isValid())
        text += QStringLiteral(" oleh ") + (holder.user.isEmpty() ? QStringLiteral("-") : holder.user) +
                QStringLiteral(" di ") + (holder.workstation.isEmpty() ? QStringLiteral("-") : holder.workstation) +
                QStringLiteral(" sejak ") + holder.since.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    else
        text += QStringLiteral(" oleh workstation lain (koneksi ") + QString::number(holder.connectionId) +
                QLatin1Char(')');
    return text + QStringLiteral(".\nProses dibatalkan, tidak ada data yang diubah. Silahkan coba lagi setelah "
                                 "proses tersebut selesai.");
}

FormLocks::FormLocks(DataModule& dm, const QStringList& formCodes, const ReportMonth& month, const QString& operation)
    : dm_(dm), codes_(formCodes), month_(month), operation_(operation) {}

FormLocks::~FormLocks() {
    try {
        release();
    } catch (const db::DbError&) {
        // The connection is gone, and the server's locks with it.
    }
}

bool FormLocks::tryTake() {
    // A second call while holding, or an empty form list, succeeds without a query.
    if (!taken_.isEmpty() || codes_.isEmpty())
        return true;
    const QString database = dm_.session().NamaDatabase;
    QStringList names;
    for (const QString& code : codes_)
        names << FormLockName(database, code);
    db::Connection& con = dm_.con();
    // Locks this connection holds already belong to the operation around this one.
    QList<bool> outer;
    {
        // CONNECTION_ID() is the last column, at index names.size(); a lock counts as outer when
        // IS_USED_LOCK names this very connection.
        db::Result r = con.query(QStringLiteral("SELECT ") + eachName("IS_USED_LOCK", names) +
                                 QStringLiteral(", CONNECTION_ID()"));
        r.next();
        for (qsizetype i = 0; i < names.size(); ++i)
            outer << (!r.isNull(int(i)) && r.toInt(int(i)) == r.toInt(int(names.size())));
    }
    // A holder that lets go between the try and the question who it is: once more.
    for (int attempt = 0;; ++attempt) {
        qsizetype refused = -1;
        {
            db::Result r = con.query(QStringLiteral("SELECT ") + eachName("GET_LOCK", names, ", 0"));
            r.next();
            for (qsizetype i = 0; i < names.size(); ++i) {
                // GET_LOCK gives 0 when another connection holds the lock and NULL on an error,
                // both taken as refusals; a lock this connection already held is granted again, so
                // release later frees only that one count of it.
                if (!r.isNull(int(i)) && r.toInt(int(i)) == 1)
                    taken_ << names[i];
                else if (refused < 0)
                    refused = i;
            }
        }
        if (refused < 0)
            break;
        // Releasing this round's locks before giving up or retrying leaves nothing held;
        // connectionId 0 means the holder had gone, and after three rounds in all false is
        // returned anyway.
        holder_ = readHolder(dm_, names[refused], codes_[refused]);
        release();
        if (holder_.connectionId != 0 || attempt == 2)
            return false;
    }
    QStringList rows;
    const QString user = dm_.session().UserLogin.isEmpty() ? GetPCUserName() : dm_.session().UserLogin;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // An outer operation's lock keeps that operation's row, so release deletes only rows this
        // object wrote.
        if (outer[i])
            continue;
        // Values are cut to 10, 50, 50 and 100 characters; the month goes in as its last day or
        // NULL, and id_koneksi and mulai come from the server.
        rows << QStringLiteral("(") + QuoteSql(names[i]) + QStringLiteral(", ") + QuoteSql(codes_[i].left(10)) +
                    QStringLiteral(", ") + (month_.isValid() ? SqlDate(month_.lastDay()) : QStringLiteral("NULL")) +
                    QStringLiteral(", ") + QuoteSql(operation_.left(50)) + QStringLiteral(", ") + QuoteSql(user.left(50)) +
                    QStringLiteral(", ") + QuoteSql(workstationName().left(100)) +
                    QStringLiteral(", CONNECTION_ID(), NOW())");
        recorded_ << names[i];
    }
    if (rows.isEmpty())
        return true;
    try {
        // A leftover row of a killed run under the same name is replaced.
        con.exec(QStringLiteral("REPLACE INTO ") + holderTable(dm_) +
                 QStringLiteral(" (nama_kunci, kode_form, tgl_laporan, proses, user_login, workstation, id_koneksi, "
                                "mulai) VALUES ") +
                 rows.join(QStringLiteral(", ")));
    } catch (const db::DbError&) {
        // recorded_ is emptied so that release skips the DELETE and only frees the locks before
        // the error goes up.
        recorded_.clear();
        release();
        throw;
    }
    return true;
}

bool FormLocks::take() {
    if (tryTake())
        return true;
    ShowMessageKind(dm_.prompter(), 2, FormLockRefusal(holder_));
    return false;
}

bool FormLocks::retake() {
    // Each taken lock must still be held by CONNECTION_ID(), read from the last column; an empty
    // result counts as not held.
    if (!taken_.isEmpty()) {
        db::Result r = dm_.con().query(QStringLiteral("SELECT ") + eachName("IS_USED_LOCK", taken_) +
                                       QStringLiteral(", CONNECTION_ID()"));
        bool held = r.next();
        for (qsizetype i = 0; held && i < taken_.size(); ++i)
            held = !r.isNull(int(i)) && r.toInt(int(i)) == r.toInt(int(taken_.size()));
        if (held)
            return true;
        // Gone with the old connection, its holder rows now leftovers.
        taken_.clear();
        // Nothing is released, as the server freed the locks with the old connection; emptying the
        // lists stops tryTake from returning true at once.
        recorded_.clear();
    }
    return tryTake();
}

void FormLocks::release() {
    if (taken_.isEmpty())
        return;
    // Both lists are emptied before any statement runs, so a throw below leaves the object empty
    // and a second release, as in the destructor, does nothing.
    const QStringList taken = std::exchange(taken_, {});
    const QStringList recorded = std::exchange(recorded_, {});
    db::Connection& con = dm_.con();
    // The row only names the holder: one left behind is never read.
    if (!recorded.isEmpty()) {
        QStringList quoted;
        for (const QString& name : recorded)
            quoted << QuoteSql(name);
        try {
            // A failure is swallowed: once the locks below are freed, the row no longer matches a
            // holding connection and is never read.
            con.exec(QStringLiteral("DELETE FROM ") + holderTable(dm_) +
                     QStringLiteral(" WHERE id_koneksi=CONNECTION_ID() AND nama_kunci IN (") +
                     quoted.join(QStringLiteral(", ")) + QLatin1Char(')'));
        } catch (const db::DbError&) {
        }
    }
    // DO discards the call results; unlike the DELETE, an error here propagates to the caller.
    con.exec(QStringLiteral("DO ") + eachName("RELEASE_LOCK", taken));
}

QStringList RegistryFormCodes(DataModule& dm) {
    QStringList codes;
    db::Result r = dm.con().query(QStringLiteral("SELECT kode_form FROM ") +
                                  dm.qualified(QStringLiteral("mirel_ref_kode_form")) +
                                  QStringLiteral(" ORDER BY kode_form"));
    while (r.next())
        codes << r.text(0);
    return codes;
}

} // namespace mirel
