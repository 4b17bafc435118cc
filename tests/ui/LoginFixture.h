#pragma once
// A login window's world for the window tests: settings entry KONEKSI_01 onto the
// test database, a user "budi" (password "rahasia") with a valid password row, and
// the window's own session, prompter and connection.
#include "core/data/Settings.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <functional>

namespace mirel::test {

inline void SeedLogin(TestDb& t) {
    const db::ConnectOptions server = ServerOptions();
    ConnectionEntry e;
    e.name = QStringLiteral("PUSAT");
    e.host = server.host;
    e.port = QString::number(server.port);
    e.userName = server.user;
    e.password = server.password;
    e.databaseName = t.name();
    e.databaseCore = t.session().NamaDatabaseCore;
    e.id = QStringLiteral("HO");
    e.online = QStringLiteral("N");
    WriteConnectionEntry(t.session().FileIni, 0, e, false);
    t.exec(QStringLiteral("INSERT INTO user (user, password, user_id, nama, level, kd_cabang) VALUES "
                          "('budi', MD5('rahasia'), 'U2', 'Budi', 2, '01')"));
    t.exec(QStringLiteral("INSERT INTO user_password (user, tgl_expired) VALUES ('budi','2099-12-31')"));
    t.exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang) VALUES ('01','01')"));
    t.exec(QStringLiteral("INSERT INTO parameter VALUES ('SYS_TANGGAL_TUTUP_TRANSAKSI01','14/03/2024')"));
    t.exec(QStringLiteral("INSERT INTO setup (nama) VALUES ('BPR Sejahtera')"));
}

struct WindowWorld {
    Session session;
    ScriptedPrompter prompter;
    DataModule dm{session, prompter};
    explicit WindowWorld(TestDb& t) {
        session.FileIni = t.session().FileIni;
        session.FolderAplikasi = t.session().FolderAplikasi;
    }
};

// Runs `act` on the modal window of type W once it is shown.
template <typename W>
void WhenModal(std::function<void(W*)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
            act(w);
        else
            WhenModal<W>(act);
    });
}

// <build dir>/screenshots, created when missing.
inline QString ScreenshotDir() {
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots"));
}

} // namespace mirel::test
