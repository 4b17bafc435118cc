/*
 * Reads a user's id and name, and sends enrolment to a FingerprintReader only if it reports a
 * connection.
 */
#include "core/users/Fingerprint.h"

#include "core/base/SqlText.h"
#include "core/base/SystemInfo.h"
#include "core/common/SqlRunner.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"

namespace mirel::users {

Enrollee ReadEnrollee(DataModule& dm, const QString& user) {
    Enrollee e;
    // The name query uses the id found here, not the login name.
    e.userId = GetUserId(dm, user);
    e.name = GetSqlValue(dm, QStringLiteral("SELECT nama FROM ") + dm.qualified(QStringLiteral("user")) +
                                 QStringLiteral(" WHERE `user_id`=") + QuoteSql(e.userId));
    return e;
}

QString NoFingerprintReader::NoReaderMessage() {
    return QStringLiteral("Alat Finger Print tidak terhubung ke komputer ini...!");
}

QString EnrollFinger(FingerprintReader& reader, const Enrollee& who, const QString& store) {
    // An unconnected reader is never asked to enrol, and the caller gets the same text
    // NoFingerprintReader returns.
    if (!reader.connected())
        return NoFingerprintReader::NoReaderMessage();
    return reader.enroll(who, store);
}

// No separator is added, so the result is right only when GetAppPath ends in one.
QString FingerprintStore() { return GetAppPath() + QStringLiteral("DBUserTemp.ini"); }

} // namespace mirel::users
