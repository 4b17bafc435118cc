#pragma once
// The one working connection and what every routine needs beside it: the session
// values and the prompter. Connection errors are written to the error files of
// the program folder.
#include "core/data/Session.h"
#include "core/data/Db.h"

#include <QStringList>

namespace mirel {

class Prompter;

class DataModule {
public:
    DataModule(Session& session, Prompter& prompter);

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    Prompter& prompter() { return prompter_; }
    db::Connection& con() { return con_; }

    // Opens the working connection; errors go to the error files and are thrown.
    void connect(const db::ConnectOptions& options);
    bool isConnected() const { return con_.isOpen(); }

    // NamaDatabase + "." + table.
    QString qualified(const QString& table) const;

    // Folder of "Mirel.err" and "DalimaOnline.err": FolderAplikasi, or the
    // program folder when the session has none.
    QString errorFolder() const;
    // Appends message + the error files' time stamp to "Mirel.err".
    void writeErrorLine(const QString& message);

    // A text never written to the error files, the log tables or a message:
    // the connection's password (kept by connect), a user password being set
    // and its digest. Texts under four characters are not kept: masking them
    // would cut into ordinary words.
    void addSecret(const QString& secret);
    // `text` with every secret replaced by "***".
    QString masked(QString text) const;

private:
    void recordError(const db::DbError& e);

    Session& session_;
    Prompter& prompter_;
    db::Connection con_;
    QStringList secrets_;
};

} // namespace mirel
