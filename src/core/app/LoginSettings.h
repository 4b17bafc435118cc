#pragma once
// What the login window reads from the settings file: the connection list, the
// entry chosen last and the fields of an entry.
#include <QString>
#include <QStringList>

namespace mirel {

struct Session;

struct ConnectionChoice {
    QStringList names; // one per stored entry; "KONEKSI_01 Empty" when there is none
    int selected = 0;  // Configuration/KoneksiDefault when it names an entry, else 0
};

// The fields an entry fills in the login window.
struct LoginFields {
    QString server;
    QString port;
    QString user;
    QString password;
};

// At the login window's creation: tidies obsolete sections and keys, records the
// program folder (Configuration/Location) and lists the entries.
ConnectionChoice PrepareLoginSettings(const Session& session);
// After the settings window: the list again, nothing erased.
ConnectionChoice ReadConnectionChoice(const QString& iniFile);
// Server, port and last user of the entry (no password).
LoginFields ConnectionFields(const QString& iniFile, int index);

} // namespace mirel
