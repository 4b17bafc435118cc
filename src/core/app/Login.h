#pragma once
// The login: connect, check the user and the password, then blocking, expiry, the
// session limit, the business date, the password validity, the maintenance lock
// and the minimum version, and fill the session.
#include "core/app/LoginSettings.h"

#include <functional>

namespace mirel {

class DataModule;

enum class LoginOutcome {
    Stay,       // refused; the login window stays open
    EndProgram, // refused in a way that ends the program
    LoggedIn,   // the session is filled; the main window may open
};

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::Stay;
    bool clearUserAndPassword = false; // after a wrong password
    bool focusPassword = false;
    // The program is older than the release the database names: the caller
    // runs the update check once.
    bool runUpdateCheck = false;
};

// The texts the login shows that tests and windows refer to.
QString PasswordValidityMessage();

class LoginService {
public:
    // Shows the system date window; true when a date was confirmed (it is then
    // the session's TanggalSistem).
    using ConfirmDate = std::function<bool()>;
    // Runs once the working database is chosen, before anything is read or
    // written there; false ends the attempt (the window stays).
    using DatabaseReady = std::function<bool()>;

    // Starts the count of wrong passwords of this window run.
    explicit LoginService(DataModule& dm);

    // `connection` is the index of the chosen entry, or -1 when none is chosen.
    LoginResult login(int connection, const LoginFields& fields, const ConfirmDate& confirmDate,
                      const DatabaseReady& databaseReady = {});

    int wrongPasswords() const;

private:
    LoginResult wrongPassword();
    LoginResult refuse(LoginOutcome outcome, const QString& warning);
    void releaseSession();
    void log(const QString& text);
    QString stamp(bool upperOsUser) const;

    DataModule& dm_;
};

} // namespace mirel
