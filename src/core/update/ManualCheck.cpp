/*
 * Opens the database for a manual update check before login. With a chosen entry, it fills the
 * session's user, active connection and database name from the settings file, then reconnects with
 * that entry's options. Any DbError is swallowed; success is judged only by isConnected
 * afterwards.
 */
#include "core/update/ManualCheck.h"

#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/data/Settings.h"

namespace mirel::update {

bool OpenForManualCheck(DataModule& dm, int connection) {
    Session& s = dm.session();
    if (connection >= 0) {
        s.UserLogin = QStringLiteral("x");
        s.KoneksiAktif = connection;
        s.NamaDatabase = ReadSetting(s.FileIni, EntrySetting(connection, entry::DatabaseName));
    }
    try {
        // A database name that is not a plain name throws here, so the existing connection is
        // neither closed nor reopened.
        if (!db::IsPlainName(s.NamaDatabase))
            throw db::DbError(db::ErrBadDb, QStringLiteral("Nama database tidak valid: ") + s.NamaDatabase);
        dm.con().close();
        dm.connect(BeforeConnectOptions(s.FileIni, s.KoneksiAktif));
    } catch (const db::DbError&) {
    }
    if (!dm.isConnected()) {
        ShowMessageKind(dm.prompter(), 2, QStringLiteral("Maaf, tidak dapat terhubung ke database !"));
        return false;
    }
    return true;
}

} // namespace mirel::update
