#pragma once
#include <QDate>
#include <QString>

namespace mirel {

// The values a login establishes and every operation reads. One object, owned by
// the program, handed to whatever needs it.
struct Session {
    QString NamaDatabase = QStringLiteral("mirel2");
    QString NamaDatabaseCore = QStringLiteral("sarwa_online");
    QString UserLogin;
    QString UserId;
    QString UserInitial;
    QString KodeKantorUser;
    QString KodeCabangUser;
    QDate TanggalSistem;
    int KoneksiAktif = 0;
    QString VersiAplikasi;
    QString NamaBank;
    QString AlamatBank;
    QString KotaBank;
    QString TelpFaxBank;
    QString FileIni;
    QString FolderAplikasi;
    QString MenuAktif;
    int LoginGagal = 0;

    // Grid colours, as colour numbers read from the settings file.
    qint64 ColorGridOddFront = 0;
    qint64 ColorGridOddBg = 15780518;
    qint64 ColorGridSelectedFront = 16777215;
    qint64 ColorGridSelectedBg = 16711680;
    int ColorGridRow = 2;
    qint64 ColorGridMinFront = 32768;
    qint64 ColorGridMaxFront = 255;
};

} // namespace mirel
