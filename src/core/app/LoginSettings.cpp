/*
 * Builds the login window's connection list and preselected row from the settings file; obsolete
 * settings are tidied and the program folder recorded only when the window is first prepared.
 */
#include "core/app/LoginSettings.h"

#include "core/data/Session.h"
#include "core/data/Settings.h"

namespace mirel {

namespace {
ConnectionChoice choose(const QString& iniFile, const QStringList& names) {
    ConnectionChoice c;
    c.names = names;
    // A negative stored default, or one beyond the listed entries, leaves row 0 selected.
    const qint64 preferred = ReadNumberSetting(iniFile, config::KoneksiDefault);
    if (preferred >= 0 && preferred < names.size())
        c.selected = int(preferred);
    return c;
}
} // namespace

ConnectionChoice PrepareLoginSettings(const Session& session) {
    const QStringList names = ConnectionNames(session.FileIni, true);
    TidyObsoleteSettings(session.FileIni);
    WriteSetting(session.FileIni, config::Location, session.FolderAplikasi);
    return choose(session.FileIni, names);
}

ConnectionChoice ReadConnectionChoice(const QString& iniFile) {
    return choose(iniFile, ConnectionNames(iniFile, false));
}

LoginFields ConnectionFields(const QString& iniFile, int index) {
    const ConnectionEntry e = ReadConnectionEntry(iniFile, index);
    // The entry's last user fills the user field; the password field is always empty.
    return LoginFields{e.host, e.port, e.user, QString()};
}

} // namespace mirel
