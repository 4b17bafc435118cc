#pragma once
// Users, rights, the user log and the login session rows.
#include <QString>

namespace mirel {

class DataModule;

// Insert writes a row (a blank text is stored as NULL); otherwise the user's rows
// of that menu code are deleted.
bool WriteUserLog(DataModule& dm, const QString& menuCode, bool insert, const QString& text);
bool IsAdminUser(DataModule& dm, const QString& user);
QString GetUserId(DataModule& dm, const QString& user);

// The gate in front of every menu item and button that needs a right; registers an
// unknown menu code and logs every allowed use.
bool CheckMenuAccess(DataModule& dm, const QString& user, const QString& menuCode, const QString& menuName,
                     bool showMessage, int level = 0, const QString& orderCode = QString(), int isPublic = 0);

// Registers a session row for the key; returns true when the limit was already
// reached (nothing registered), false when the row was written.
bool RegisterLoginSession(DataModule& dm, const QString& key);
// Removes at most one of this computer's rows for the key.
bool ReleaseLoginSession(DataModule& dm, const QString& key);
// Session key of a login: "LOGIN_MIREL_" + upper-cased trimmed user name.
QString LoginSessionKey(const QString& user);

} // namespace mirel
