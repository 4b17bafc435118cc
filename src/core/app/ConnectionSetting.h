#pragma once
// The connection-entry window's rules: its Test and its Save.
#include "core/data/Db.h"
#include "core/data/Settings.h"

namespace mirel {

class Prompter;

struct ConnectionForm {
    ConnectionEntry entry; // the fields as typed (user and password in plain text)
    bool testConnection = true;
};

// Fills the form from the section (blank user and password: the window never shows
// stored secrets).
ConnectionForm ReadConnectionForm(const QString& iniFile, int index);

// A new entry in section `index`: what the section holds, else name "new
// connection", the local machine, port 3306, working database "sarwa_online", server
// id "HO"; user and password blank; online only when the section says "Y"; test on.
ConnectionForm NewConnectionForm(const QString& iniFile, int index);

// Where Test connects: the typed fields, with the section's stored user name and
// password standing in for blank ones; 30 s time-out.
db::ConnectOptions ConnectionTestOptions(const QString& iniFile, int index, const ConnectionEntry& typed);

// Connects once and disconnects; on failure `error` gets the server's text.
bool TryConnection(const db::ConnectOptions& options, QString* error = nullptr);

// "Test": tells the user whether the connection works.
bool TestConnectionEntry(Prompter& prompter, const QString& iniFile, int index, const ConnectionEntry& typed);

// "Save": true when the window may close as saved.
bool AcceptConnectionForm(Prompter& prompter, const QString& iniFile, int index, const ConnectionForm& form);

} // namespace mirel
