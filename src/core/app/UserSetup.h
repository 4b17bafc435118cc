#pragma once
// Creating a user and setting a user's password from the command line (first
// administrator, demo). With shared tables these are the core-banking system's
// own user rows, so nothing here touches a row it was not asked to.
#include <QDate>
#include <QString>

namespace mirel {

class DataModule;

struct NewUser {
    QString user;     // login name, stored in lower case; its upper case is the user id
    int level = 2;    // 1 = administrator
    QString office;   // kd_cabang: a kode_kantor of app_kode_kantor
    QString password; // plain; stored as its MD5 digest
    QDate validUntil = QDate(2099, 12, 31); // the user_password row
};

// Creates the user (unblocked) and its password validity row in one
// transaction. Refuses, changing nothing, a user name or user id that exists
// ("... exists; use set-password ...") and an office app_kode_kantor does not
// hold (the message lists the offices it does). Returns an error text, empty
// on success.
QString AddUser(DataModule& dm, const NewUser& user);

// Sets an existing user's password digest and its newest validity row (adds
// one when it has none), in one transaction; nothing else changes. Returns an
// error text, empty on success.
QString SetUserPassword(DataModule& dm, const QString& user, const QString& password,
                        const QDate& validUntil = QDate(2099, 12, 31));

} // namespace mirel
