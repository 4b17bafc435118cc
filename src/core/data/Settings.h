#pragma once
// The settings file: its name and place, the connection entries KONEKSI_01..25 and
// the Configuration keys with their defaults.
#include "core/data/Db.h"

#include <QString>
#include <QStringList>

namespace mirel {

inline constexpr int MaxConnectionEntries = 25;

// <program folder>/mirel.ini; both programs share it.
QString DefaultIniPath();

// "KONEKSI_01" for index 0.
QString ConnectionSection(int index);

// The pass phrase of the ini cipher: setting Configuration/CipherKey, or the
// environment variable MIREL_CIPHER_KEY, with the historical value as default so
// entries stored by earlier installations stay readable.
QString CipherKey(const QString& iniFile);

struct ConnectionEntry {
    QString name;
    QString host;
    QString port;
    QString userName; // plain text here; stored encrypted
    QString password; // plain text here; stored encrypted
    QString databaseName;
    QString databaseCore;
    QString id;
    QString hostVPN;
    QString online;
    QString user;
};

// Values as stored, decrypted, with the defaults the connection uses.
ConnectionEntry ReadConnectionEntry(const QString& iniFile, int index);
// Writes every key in one rewrite of the file, or nothing when a value cannot be
// stored or the file cannot be written; blank user or password are written only
// when `keepBlankSecrets` is false (editing an entry with blank secret fields
// keeps the stored ones).
bool WriteConnectionEntry(const QString& iniFile, int index, const ConnectionEntry& entry,
                          bool keepBlankSecrets);
// Why the entry cannot be stored ("the connection name holds a line break"),
// empty when it can.
QString ConnectionEntryProblem(const ConnectionEntry& entry);

// What the working connection uses, read just before it connects.
db::ConnectOptions BeforeConnectOptions(const QString& iniFile, int koneksiAktif);

// Names of the stored entries in order, with "KONEKSI_01 Empty" when the first is
// blank; `tidy` also erases blank sections above the first and the obsolete keys.
QStringList ConnectionNames(const QString& iniFile, bool tidy);

// Obsolete keys removed at each start.
void TidyObsoleteSettings(const QString& iniFile);

// A Configuration key with its default.
QString ReadConfig(const QString& iniFile, const QString& key);

} // namespace mirel
