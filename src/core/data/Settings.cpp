#include "core/data/Settings.h"

#include "core/base/Cipher.h"
#include "core/base/SystemInfo.h"
#include "core/base/Text.h"
#include "core/data/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <utility>

namespace mirel {

namespace {
const QString kConfiguration = QStringLiteral("Configuration");

// Historical pass phrase; deployments may set their own in the settings file.
const QString kDefaultCipherKey = QStringLiteral("tawuno");

QString decrypted(const QString& iniFile, const QString& stored) {
    if (IsBlank(stored))
        return stored;
    bool ok = false;
    const QString plain = DecryptText(stored, CipherKey(iniFile), &ok);
    return ok ? plain : QString();
}
} // namespace

QString DefaultIniPath() {
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(dir).filePath(QStringLiteral("mirel.ini"));
}

QString ConnectionSection(int index) { return QStringLiteral("KONEKSI_") + ZeroPad(index + 1, 2); }

QString CipherKey(const QString& iniFile) {
    const QString env = qEnvironmentVariable("MIREL_CIPHER_KEY");
    if (!env.isEmpty())
        return env;
    return ReadIniText(iniFile, kConfiguration, QStringLiteral("CipherKey"), kDefaultCipherKey);
}

QString ReadConfig(const QString& iniFile, const QString& key) {
    static const QHash<QString, QString> defaults = {
        {QStringLiteral("KoneksiDefault"), QStringLiteral("0")},
        {QStringLiteral("Skin"), QStringLiteral("WLM (internal)")},
        {QStringLiteral("SkinAktif"), QStringLiteral("1")},
        {QStringLiteral("ColorGridOddFront"), QStringLiteral("0")},
        {QStringLiteral("ColorGridOddBg"), QStringLiteral("15780518")},
        {QStringLiteral("ColorGridSelectedFront"), QStringLiteral("16777215")},
        {QStringLiteral("ColorGridSelectedBg"), QStringLiteral("16711680")},
        {QStringLiteral("ColorGridRow"), QStringLiteral("2")},
        {QStringLiteral("ColorGridMinFront"), QStringLiteral("32768")},
        {QStringLiteral("ColorGridMaxFront"), QStringLiteral("255")},
        {QStringLiteral("MonitorDB"), QStringLiteral("0")},
        {QStringLiteral("ScreenTimeOut"), QStringLiteral("3")},
        {QStringLiteral("FileSetup"), QStringLiteral("DalimaOnlineSetup.zip")},
        {QStringLiteral("MaxKoneksi"), QStringLiteral("5")},
        {QStringLiteral("LastVersionDownload"), QStringLiteral("1.0.0.0")},
    };
    return ReadIniText(iniFile, kConfiguration, key, defaults.value(key));
}

ConnectionEntry ReadConnectionEntry(const QString& iniFile, int index) {
    const QString s = ConnectionSection(index);
    auto r = [&](const char* key, const QString& def = QString()) {
        return ReadIniText(iniFile, s, QString::fromLatin1(key), def);
    };
    ConnectionEntry e;
    e.name = r("Name");
    e.host = r("Host", QStringLiteral("localhost"));
    e.port = r("Port", QStringLiteral("3306"));
    // A missing or empty user name connects as root.
    const QString storedUser = r("UserName");
    e.userName = IsBlank(storedUser) ? QStringLiteral("root") : decrypted(iniFile, storedUser);
    e.password = decrypted(iniFile, r("Password"));
    e.databaseName = r("DatabaseName", QStringLiteral("mirel2"));
    e.databaseCore = r("DatabaseCore", QStringLiteral("sarwa_online"));
    e.id = r("Id", QStringLiteral("HO"));
    e.hostVPN = r("HostVPN");
    e.online = r("Online", QStringLiteral("N"));
    e.user = r("User", GetPCUserName());
    return e;
}

bool WriteConnectionEntry(const QString& iniFile, int index, const ConnectionEntry& e, bool keepBlankSecrets) {
    const QString s = ConnectionSection(index);
    const QString key = CipherKey(iniFile);
    // One rewrite for the whole entry: a refused value leaves the stored entry whole.
    QList<IniValue> values;
    auto w = [&](const char* k, const QString& v) { values.append({s, QString::fromLatin1(k), v}); };
    w("Name", e.name);
    w("Host", e.host);
    w("Port", e.port);
    if (!(keepBlankSecrets && IsBlank(e.userName)))
        w("UserName", EncryptText(e.userName, key));
    if (!(keepBlankSecrets && IsBlank(e.password)))
        w("Password", EncryptText(e.password, key));
    w("DatabaseName", e.databaseName);
    w("DatabaseCore", e.databaseCore);
    w("Id", e.id);
    w("HostVPN", e.hostVPN);
    w("Online", e.online);
    return WriteIniValues(iniFile, values);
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
    const QString s = ConnectionSection(koneksiAktif);
    const ConnectionEntry e = ReadConnectionEntry(iniFile, koneksiAktif);
    db::ConnectOptions o;
    o.host = e.host;
    o.port = e.port.toUInt();
    if (o.port == 0)
        o.port = 3306;
    // A stored but empty user name connects as root too.
    o.user = IsBlank(e.userName) ? QStringLiteral("root") : e.userName;
    o.password = e.password;
    o.database = ReadIniText(iniFile, s, QStringLiteral("DatabaseName"), QString());
    o.timeoutSeconds = 60;
    o.compress = true;
    return o;
}

QStringList ConnectionNames(const QString& iniFile, bool tidy) {
    QStringList names;
    for (int i = 0; i < MaxConnectionEntries; ++i) {
        const QString s = ConnectionSection(i);
        const QString name = ReadIniText(iniFile, s, QStringLiteral("Name"), QString());
        if (!IsBlank(name))
            names << name;
        else if (i == 0)
            names << QStringLiteral("KONEKSI_01 Empty");
        else if (tidy)
            EraseIniSection(iniFile, s);
        if (tidy)
            for (const char* k : {"DbUSSI", "DbUSSI_SYS", "RAKIT_SYS"})
                DeleteIniKey(iniFile, s, QString::fromLatin1(k));
    }
    return names;
}

void TidyObsoleteSettings(const QString& iniFile) {
    for (const char* k : {"DbUSSI", "DbUSSI_SYS", "RAKIT_SYS", "DatabaseName", "Host"})
        DeleteIniKey(iniFile, kConfiguration, QString::fromLatin1(k));
    EraseIniSection(iniFile, QStringLiteral("SID"));
}

} // namespace mirel
