#pragma once
// The settings file: its name and place, its values with their defaults, and the
// connection entries KONEKSI_01..25.
#include "core/data/Db.h"

#include <QString>
#include <QStringList>

namespace mirel {

inline constexpr int MaxConnectionEntries = 25;
// What the lists show for a blank first entry.
inline constexpr auto EmptyConnectionName = "KONEKSI_01 Empty";

// <program folder>/mirel.ini; both programs share it. An installed program
// (the package's build) uses ~/.config/mirel/mirel.ini unless a mirel.ini lies
// beside it.
QString DefaultIniPath();

// "KONEKSI_01" for index 0.
QString ConnectionSection(int index);

// One value of the settings file: where it lives and what it reads as when it is
// missing or empty.
struct Setting {
    QString section;
    QString key;
    QString fallback{};
};

QString ReadSetting(const QString& iniFile, const Setting& setting);
// The value as a whole number; the fallback's when it is not one.
qint64 ReadNumberSetting(const QString& iniFile, const Setting& setting);
// False when the file cannot be written or the value cannot be stored.
bool WriteSetting(const QString& iniFile, const Setting& setting, const QString& value);

struct SettingValue {
    Setting setting;
    QString value;
};
// Every value in one rewrite of the file, or none of them.
bool WriteSettings(const QString& iniFile, const QList<SettingValue>& values);

// The Configuration section.
namespace config {
extern const Setting KoneksiDefault; // the entry the login offers first
extern const Setting Location;       // the program folder, written at each start
extern const Setting User;           // the last login
extern const Setting Host;
extern const Setting Version;
extern const Setting CipherKey;
extern const Setting Skin;
extern const Setting SkinAktif;
extern const Setting ScreenTimeOut;  // minutes
extern const Setting ColorGridOddFront;
extern const Setting ColorGridOddBg;
extern const Setting ColorGridSelectedFront;
extern const Setting ColorGridSelectedBg;
extern const Setting ColorGridRow;
extern const Setting ColorGridMinFront;
extern const Setting ColorGridMaxFront;
extern const Setting MonitorDB;
extern const Setting FileSetup;
extern const Setting MaxKoneksi;
extern const Setting LastVersionDownload;
extern const Setting WebHost;     // the update server (program settings)
extern const Setting ServerPusat; // "IP SMS Center" of the program settings
extern const Setting UpdatePublicKey; // Ed25519 key the release file must be signed with
} // namespace config

// "update.ini" in the program folder: the setup this installation was made from.
QString UpdateIniPath(const QString& programFolder);
namespace setupinfo {
extern const Setting FirstFile; // the setup file's name
extern const Setting JumlahFiles;
extern const Setting Version;
} // namespace setupinfo

// A key of every connection entry, with the value a missing one reads as.
struct EntryKey {
    const char* key;
    const char* fallback = "";
};

namespace entry {
inline constexpr EntryKey Name{"Name"};
inline constexpr EntryKey Host{"Host", "localhost"};
inline constexpr EntryKey Port{"Port", "3306"};
inline constexpr EntryKey UserName{"UserName"}; // encrypted
inline constexpr EntryKey Password{"Password"}; // encrypted
inline constexpr EntryKey DatabaseName{"DatabaseName", "mirel2"};
inline constexpr EntryKey DatabaseCore{"DatabaseCore", "sarwa_online"};
inline constexpr EntryKey Id{"Id", "HO"};
inline constexpr EntryKey HostVPN{"HostVPN"};
inline constexpr EntryKey Online{"Online", "N"};
inline constexpr EntryKey User{"User"}; // the last login on this entry
} // namespace entry

// The key in entry `index` (0 for KONEKSI_01).
Setting EntrySetting(int index, const EntryKey& key);

// The pass phrase of the ini cipher: setting Configuration/CipherKey, or the
// environment variable MIREL_CIPHER_KEY, with the historical value as default so
// entries stored by earlier installations stay readable.
QString CipherKey(const QString& iniFile);

struct ConnectionEntry {
    QString name{};
    QString host{};
    QString port{};
    QString userName{}; // plain text here; stored encrypted
    QString password{}; // plain text here; stored encrypted
    QString databaseName{};
    QString databaseCore{};
    QString id{};
    QString hostVPN{};
    QString online{};
    QString user{};
};

// Values as stored, decrypted, with the defaults the connection uses.
ConnectionEntry ReadConnectionEntry(const QString& iniFile, int index);
// Writes every key in one rewrite of the file, or nothing when a value cannot be
// stored or the file cannot be written; blank user or password are written only
// when `keepBlankSecrets` is false (editing an entry with blank secret fields
// keeps the stored ones).
bool WriteConnectionEntry(const QString& iniFile, int index, const ConnectionEntry& entry,
                          bool keepBlankSecrets);
// Removes entry `index`: every later entry moves up one place with all its keys as
// stored (secrets stay encrypted as they are), so the entries stay without gaps
// and none is left twice. One rewrite of the file; false when it cannot be written.
bool RemoveConnectionEntry(const QString& iniFile, int index);
// Why the entry cannot be stored ("the connection name holds a line break"),
// empty when it can.
QString ConnectionEntryProblem(const ConnectionEntry& entry);

// What the working connection uses, read just before it connects.
db::ConnectOptions BeforeConnectOptions(const QString& iniFile, int koneksiAktif);

// Names of the first `count` entries in order, with "KONEKSI_01 Empty" when the
// first is blank; `tidy` also erases blank sections above the first and the
// obsolete keys.
QStringList ConnectionNames(const QString& iniFile, bool tidy, int count = MaxConnectionEntries);

// Obsolete keys removed at each start.
void TidyObsoleteSettings(const QString& iniFile);

} // namespace mirel
