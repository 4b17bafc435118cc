#pragma once
// What a login needs, shared by the core, window and command-line tests: a
// settings entry onto the test server, and the users the tests log in as.
#include "core/data/Settings.h"
#include "support/TestDb.h"

namespace mirel::test {

// A connection entry named `name` onto the test server and `database`.
inline ConnectionEntry ServerEntry(const QString& name, const QString& database, const QString& core) {
    const db::ConnectOptions server = ServerOptions();
    ConnectionEntry e;
    e.name = name;
    e.host = server.host;
    e.port = QString::number(server.port);
    e.userName = server.user;
    e.password = server.password;
    e.databaseName = database;
    e.databaseCore = core;
    e.id = QStringLiteral("HO");
    e.online = QStringLiteral("N");
    return e;
}

// KONEKSI_01 "PUSAT" onto the test database; a user "budi" (password "rahasia")
// with a valid password row, office "01" and its closing date, and the bank's name.
inline void SeedLogin(TestDb& t) {
    WriteConnectionEntry(t.session().FileIni, 0,
                         ServerEntry(QStringLiteral("PUSAT"), t.name(), t.session().NamaDatabaseCore), false);
    t.exec(QStringLiteral("INSERT INTO user (user, password, user_id, nama, level, kd_cabang) VALUES "
                          "('budi', MD5('rahasia'), 'U2', 'Budi', 2, '01')"));
    t.exec(QStringLiteral("INSERT INTO user_password (user, tgl_expired) VALUES ('budi','2099-12-31')"));
    t.exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang) VALUES ('01','01')"));
    t.exec(QStringLiteral("INSERT INTO parameter VALUES ('SYS_TANGGAL_TUTUP_TRANSAKSI01','14/03/2024')"));
    t.exec(QStringLiteral("INSERT INTO setup (nama) VALUES ('BPR Sejahtera')"));
}

// An administrator "admin" (level 1) and a staff member "staf" (level 2) for the
// windows that check rights; their passwords are never typed.
inline void AddAdminAndStaff(TestDb& t) {
    t.exec(QStringLiteral("INSERT INTO user (user, user_id, level, password) VALUES ('admin','A1',1,'x'), "
                          "('staf','S1',2,'y')"));
}

} // namespace mirel::test
