/*
 * Fills the connection-entry window's form from the settings file, turns the typed fields into
 * connect options, and runs the window's Test and Save checks. ReadConnectionForm and
 * NewConnectionForm build a ConnectionForm. AcceptConnectionForm checks the required fields and,
 * when testConnection is set, calls TestConnectionEntry. That method builds options with
 * ConnectionTestOptions and opens a one-off connection through TryConnection. Results reach the
 * user through the Prompter: kind 1 on success, kind 2 on failure.
 */
#include "core/app/ConnectionSetting.h"

#include "core/base/Prompter.h"
#include "core/base/Text.h"

namespace mirel {

ConnectionForm ReadConnectionForm(const QString& iniFile, int index) {
    ConnectionForm f;
    f.entry = ReadConnectionEntry(iniFile, index);
    f.entry.userName.clear();
    f.entry.password.clear();
    f.testConnection = true;
    return f;
}

ConnectionForm NewConnectionForm(const QString& iniFile, int index) {
    // Each key is read with its own fallback replaced, so a key missing from the section takes the
    // window's default instead of the setting's.
    auto r = [&](const EntryKey& key, const char* fallback) {
        return ReadSetting(iniFile, EntrySetting(index, EntryKey{key.key, fallback}));
    };
    ConnectionForm f;
    f.entry.name = r(entry::Name, "new connection");
    f.entry.host = r(entry::Host, entry::Host.fallback);
    f.entry.port = r(entry::Port, entry::Port.fallback);
    f.entry.databaseName = r(entry::DatabaseName, "sarwa_online");
    f.entry.databaseCore = r(entry::DatabaseCore, "");
    f.entry.id = r(entry::Id, entry::Id.fallback);
    f.entry.hostVPN = r(entry::HostVPN, "");
    f.entry.online = r(entry::Online, entry::Online.fallback);
    f.testConnection = true;
    return f;
}

db::ConnectOptions ConnectionTestOptions(const QString& iniFile, int index, const ConnectionEntry& typed) {
    const ConnectionEntry stored = ReadConnectionEntry(iniFile, index);
    db::ConnectOptions o;
    o.host = typed.host.trimmed();
    o.port = typed.port.trimmed().toUInt();
    o.database = typed.databaseName.trimmed();
    o.user = typed.userName;
    o.password = typed.password;
    // The raw key is checked as well as the decoded entry, so a blank typed field is filled only
    // when the section really holds a value.
    if (IsBlank(o.user) && !IsBlank(ReadSetting(iniFile, EntrySetting(index, entry::UserName))))
        o.user = stored.userName;
    if (IsBlank(o.password) && !IsBlank(ReadSetting(iniFile, EntrySetting(index, entry::Password))))
        o.password = stored.password;
    o.timeoutSeconds = 30;
    o.compress = true;
    return o;
}

bool TryConnection(const db::ConnectOptions& options, QString* error) {
    try {
        // Only db::DbError is caught; any other exception from open propagates to the caller.
        db::Connection test;
        test.open(options);
        return test.isOpen();
    } catch (const db::DbError& e) {
        if (error)
            *error = e.message();
        return false;
    }
}

bool TestConnectionEntry(Prompter& prompter, const QString& iniFile, int index, const ConnectionEntry& typed) {
    QString error;
    if (TryConnection(ConnectionTestOptions(iniFile, index, typed), &error)) {
        ShowMessageKind(prompter, 1, QStringLiteral("Koneksi berhasil...!"));
        return true;
    }
    QString text = QStringLiteral("Koneksi gagal, harap periksa kembali...!");
    // The server's text goes on its own line beneath the generic failure message.
    if (!error.isEmpty())
        text += QStringLiteral("\r\n") + error;
    ShowMessageKind(prompter, 2, text);
    return false;
}

bool AcceptConnectionForm(Prompter& prompter, const QString& iniFile, int index, const ConnectionForm& form) {
    const ConnectionEntry& e = form.entry;
    // User name and password are not required here; a blank one is filled from the section when
    // the connection is tested.
    for (const QString* required : {&e.name, &e.host, &e.port, &e.databaseName, &e.databaseCore, &e.id})
        if (IsBlank(*required)) {
            ShowMessageKind(prompter, 2, QStringLiteral("Semua field harap di isi dengan benar...!"));
            return false;
        }
    if (!form.testConnection)
        return true;
    return TestConnectionEntry(prompter, iniFile, index, e);
}

} // namespace mirel
