#pragma once
// Creating or resetting a user from the command line (first administrator, demo).
#include <QDate>
#include <QString>

namespace mirel {

class DataModule;

struct NewUser {
    QString user;     // login name, stored in lower case
    int level = 2;    // 1 = administrator
    QString office;   // kd_cabang; added to app_kode_kantor when missing
    QString password; // plain; stored as its MD5 digest
    QDate validUntil = QDate(2099, 12, 31); // the user_password row
};

// Inserts or resets the user (unblocked, the given level, office and password),
// replaces its password validity rows by one and adds the office when missing,
// in one transaction. Returns an error text, empty on success.
QString AddUser(DataModule& dm, const NewUser& user);

} // namespace mirel
