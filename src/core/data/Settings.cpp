/*
 * Maps the program's named settings onto the settings file and converts connection entries to and
 * from their stored form. Each Setting carries a section, a key and a fallback. Reads go through
 * ReadIniText, so a missing or empty value yields the fallback. Writes go through WriteIniText or
 * WriteIniValues, so a change of several keys is one rewrite or none. Connection entries live in
 * sections KONEKSI_01 and up, with user name and password encrypted under the pass phrase from
 * CipherKey, so reading or writing an entry reads that phrase first.
 */
#include "core/data/Settings.h"

#include "core/base/Cipher.h"
#include "core/base/SystemInfo.h"
#include "core/base/Text.h"
#include "core/data/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QHash>
#include <utility>

namespace mirel {

namespace {
const QString kConfiguration = QStringLiteral("Configuration");

Setting configKey(const char* key, const char* fallback = "") {
    return Setting{kConfiguration, QString::fromLatin1(key), QString::fromLatin1(fallback)};
}

// A blank stored value comes back as it is. A value that fails to decrypt reads as empty rather
// than as its ciphertext, so a wrong pass phrase shows blank secrets.
QString decrypted(const QString& iniFile, const QString& stored) {
    if (IsBlank(stored))
        return stored;
    bool ok = false;
    const QString plain = DecryptText(stored, CipherKey(iniFile), &ok);
    return ok ? plain : QString();
}
} // namespace

QString DefaultIniPath() {
    // Without a QCoreApplication instance the application folder cannot be asked for, so the
    // current folder is used.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString beside = QDir(dir).filePath(QStringLiteral("mirel.ini"));
#ifdef MIREL_SYSTEM_INSTALL
    // An installed program's folder is the system's: each user keeps his own file.
    if (!QFileInfo::exists(beside)) {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mirel");
        // The folder is created before its path is returned, so the first write can create the
        // file inside it.
        QDir().mkpath(folder);
        return folder + QStringLiteral("/mirel.ini");
    }
#endif
    return beside;
}

// Index 0 gives "KONEKSI_01" and index 9 gives "KONEKSI_10"; callers pass 0-based indexes
// throughout.
QString ConnectionSection(int index) { return QStringLiteral("KONEKSI_") + ZeroPad(index + 1, 2); }

namespace config {
const Setting KoneksiDefault = configKey("KoneksiDefault", "0");
const Setting Location = configKey("Location");
const Setting User = configKey("User");
const Setting Host = configKey("Host");
const Setting Version = configKey("Version");
// Historical pass phrase; deployments may set their own in the settings file.
const Setting CipherKey = configKey("CipherKey", "tawuno");
const Setting Skin = configKey("Skin", "WLM (internal)");
const Setting SkinAktif = configKey("SkinAktif", "1");
const Setting ScreenTimeOut = configKey("ScreenTimeOut", "3");
const Setting ColorGridOddFront = configKey("ColorGridOddFront", "0");
const Setting ColorGridOddBg = configKey("ColorGridOddBg", "15780518");
const Setting ColorGridSelectedFront = configKey("ColorGridSelectedFront", "16777215");
const Setting ColorGridSelectedBg = configKey("ColorGridSelectedBg", "16711680");
const Setting ColorGridRow = configKey("ColorGridRow", "2");
const Setting ColorGridMinFront = configKey("ColorGridMinFront", "32768");
const Setting ColorGridMaxFront = configKey("ColorGridMaxFront", "255");
const Setting MonitorDB = configKey("MonitorDB", "0");
const Setting FileSetup = configKey("FileSetup", "DalimaOnlineSetup.zip");
const Setting MaxKoneksi = configKey("MaxKoneksi", "5");
const Setting LastVersionDownload = configKey("LastVersionDownload", "1.0.0.0");
const Setting WebHost = configKey("WebHost");
const Setting ServerPusat = configKey("ServerPusat");
// No key, no update: a bank signs its own releases.
const Setting UpdatePublicKey = configKey("UpdatePublicKey");
} // namespace config

QString UpdateIniPath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("update.ini"));
}

namespace setupinfo {
const Setting FirstFile{QStringLiteral("RakitBPR"), QStringLiteral("1")};
const Setting JumlahFiles{QStringLiteral("RakitBPR"), QStringLiteral("JumlahFiles")};
const Setting Version{QStringLiteral("RakitBPR"), QStringLiteral("Version")};
} // namespace setupinfo

QString ReadSetting(const QString& iniFile, const Setting& setting) {
    return ReadIniText(iniFile, setting.section, setting.key, setting.fallback);
}

qint64 ReadNumberSetting(const QString& iniFile, const Setting& setting) {
    bool ok = false;
    // Empty values already read as the fallback. A value that is not a number falls back too:
    // ScreenTimeOut "abc" gives 3.
    const qint64 value = ReadSetting(iniFile, setting).toLongLong(&ok);
    return ok ? value : setting.fallback.toLongLong();
}

bool WriteSetting(const QString& iniFile, const Setting& setting, const QString& value) {
    return WriteIniText(iniFile, setting.section, setting.key, value);
}

bool WriteSettings(const QString& iniFile, const QList<SettingValue>& values) {
    QList<IniValue> all;
    all.reserve(values.size());
    // All values are collected first and handed to one WriteIniValues, so one refused name or
    // value stores none of them.
    for (const SettingValue& v : values)
        all.append({v.setting.section, v.setting.key, v.value});
    return WriteIniValues(iniFile, all);
}

Setting EntrySetting(int index, const EntryKey& key) {
    return Setting{ConnectionSection(index), QString::fromLatin1(key.key), QString::fromLatin1(key.fallback)};
}

QString CipherKey(const QString& iniFile) {
    // A non-empty environment variable wins over the file. Otherwise the setting's fallback
    // supplies the historical phrase when the key is absent.
    const QString env = qEnvironmentVariable("MIREL_CIPHER_KEY");
    if (!env.isEmpty())
        return env;
    return ReadSetting(iniFile, config::CipherKey);
}

ConnectionEntry ReadConnectionEntry(const QString& iniFile, int index) {
    // Each key reads with the entry's own fallback, e.g. a missing Port reads "3306" and a missing
    // Id reads "HO".
    auto r = [&](const EntryKey& key) { return ReadSetting(iniFile, EntrySetting(index, key)); };
    ConnectionEntry e;
    e.name = r(entry::Name);
    e.host = r(entry::Host);
    e.port = r(entry::Port);
    // A missing or empty user name connects as root.
    const QString storedUser = r(entry::UserName);
    // A stored user name that fails to decrypt comes back empty, not root; BeforeConnectOptions
    // turns that empty name into root.
    e.userName = IsBlank(storedUser) ? QStringLiteral("root") : decrypted(iniFile, storedUser);
    e.password = decrypted(iniFile, r(entry::Password));
    e.databaseName = r(entry::DatabaseName);
    e.databaseCore = r(entry::DatabaseCore);
    e.id = r(entry::Id);
    e.hostVPN = r(entry::HostVPN);
    e.online = r(entry::Online);
    const QString user = r(entry::User);
    // A blank last login falls back to the computer's user name.
    e.user = IsBlank(user) ? GetPCUserName() : user;
    return e;
}

bool WriteConnectionEntry(const QString& iniFile, int index, const ConnectionEntry& e, bool keepBlankSecrets) {
    // The pass phrase is read once, before the values are collected, so both secrets are encrypted
    // under the same phrase.
    const QString key = CipherKey(iniFile);
    // One rewrite for the whole entry: a refused value leaves the stored entry whole.
    QList<IniValue> values;
    auto w = [&](const EntryKey& k, const QString& v) {
        const Setting setting = EntrySetting(index, k);
        values.append({setting.section, setting.key, v});
    };
    w(entry::Name, e.name);
    w(entry::Host, e.host);
    w(entry::Port, e.port);
    // With keepBlankSecrets a blank user name or password is left out of the batch, so the stored
    // ciphertext for that key stays as it was.
    if (!(keepBlankSecrets && IsBlank(e.userName)))
        w(entry::UserName, EncryptText(e.userName, key));
    if (!(keepBlankSecrets && IsBlank(e.password)))
        w(entry::Password, EncryptText(e.password, key));
    w(entry::DatabaseName, e.databaseName);
    w(entry::DatabaseCore, e.databaseCore);
    w(entry::Id, e.id);
    w(entry::HostVPN, e.hostVPN);
    w(entry::Online, e.online);
    return WriteIniValues(iniFile, values);
}

bool RemoveConnectionEntry(const QString& iniFile, int index) {
    QList<std::pair<QString, QString>> moves;
    // Removing index 2 of 25 renames KONEKSI_04 to KONEKSI_03, and so on up to KONEKSI_25 to
    // KONEKSI_24, while KONEKSI_03 itself is removed, all in one rewrite.
    for (int i = index + 1; i < MaxConnectionEntries; ++i)
        moves.append({ConnectionSection(i), ConnectionSection(i - 1)});
    return MoveIniSections(iniFile, ConnectionSection(index), moves);
}

QString ConnectionEntryProblem(const ConnectionEntry& e) {
    // The secrets are stored encrypted, so they may hold anything.
    const std::pair<const char*, const QString*> fields[] = {
        {"name", &e.name}, {"host", &e.host}, {"port", &e.port}, {"database", &e.databaseName},
        {"core database", &e.databaseCore}, {"id", &e.id}, {"VPN host", &e.hostVPN}, {"online flag", &e.online},
    };
    for (const auto& [what, value] : fields)
        if (value->contains(QLatin1Char('\r')) || value->contains(QLatin1Char('\n')))
            return QStringLiteral("the connection %1 holds a line break").arg(QLatin1String(what));
    return {};
}

db::ConnectOptions BeforeConnectOptions(const QString& iniFile, int koneksiAktif) {
    const ConnectionEntry e = ReadConnectionEntry(iniFile, koneksiAktif);
    db::ConnectOptions o;
    o.host = e.host;
    // toUInt gives 0 for an empty or non-numeric port, and 0 then becomes 3306.
    o.port = e.port.toUInt();
    if (o.port == 0)
        o.port = 3306;
    // A stored but empty user name connects as root too.
    o.user = IsBlank(e.userName) ? QStringLiteral("root") : e.userName;
    o.password = e.password;
    // No default database here: a blank name connects without one.
    o.database = ReadSetting(iniFile, EntrySetting(koneksiAktif, EntryKey{entry::DatabaseName.key}));
    o.timeoutSeconds = 60;
    o.compress = true;
    return o;
}

QStringList ConnectionNames(const QString& iniFile, bool tidy, int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        const QString s = ConnectionSection(i);
        const QString name = ReadSetting(iniFile, EntrySetting(i, entry::Name));
        // A blank first entry is listed under a placeholder name and its section is kept. A blank
        // later entry is only dropped from the list, and with tidy its section is erased.
        if (!IsBlank(name))
            names << name;
        else if (i == 0)
            names << QString::fromLatin1(EmptyConnectionName);
        else if (tidy)
            EraseIniSection(iniFile, s);
        // With tidy, each erase and each key deletion is a separate locked load and rewrite of the
        // file. Their results are ignored.
        if (tidy)
            for (const char* k : {"DbUSSI", "DbUSSI_SYS", "RAKIT_SYS"})
                DeleteIniKey(iniFile, s, QString::fromLatin1(k));
    }
    return names;
}

void TidyObsoleteSettings(const QString& iniFile) {
    // Each deletion rewrites the file only when the key was present. A missing file stays missing.
    for (const char* k : {"DbUSSI", "DbUSSI_SYS", "RAKIT_SYS", "DatabaseName", "Host"})
        DeleteIniKey(iniFile, kConfiguration, QString::fromLatin1(k));
    EraseIniSection(iniFile, QStringLiteral("SID"));
}

} // namespace mirel
