// Connection entries in the settings file: defaults, encrypted secrets, the tidy-up
// at start, and command-line overrides.
#include "core/base/Cipher.h"
#include "core/data/ConnectionTarget.h"
#include "core/data/IniFile.h"
#include "core/data/Settings.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;

class SettingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // All tests share one temporary folder; init removes this file before each test, so each test
    // starts without a settings file.
    QString ini() const { return dir.filePath(QStringLiteral("mirel.ini")); }

    // Writes raw bytes so a test can set up sections and keys that the writers themselves would
    // not produce.
    static void writeFile(const QString& path, const QByteArray& text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private slots:
    // Qt Test runs this before every test function. Clearing both variables stops a qputenv in one
    // test from changing the cipher key or password seen by the next.
    void init() {
        QFile::remove(ini());
        qunsetenv("MIREL_CIPHER_KEY");
        qunsetenv("MIREL_DB_PASSWORD");
    }

    void missingFileGivesTheLocalServerAsRoot() {
        // Index 0 is section KONEKSI_01, as the names below show, and index 1 is KONEKSI_02.
        const db::ConnectOptions o = BeforeConnectOptions(ini(), 0);
        QCOMPARE(o.host, QStringLiteral("localhost"));
        QCOMPARE(o.port, 3306u);
        QCOMPARE(o.user, QStringLiteral("root"));
        QCOMPARE(o.password, QString());
        QCOMPARE(o.database, QString());
        QCOMPARE(o.timeoutSeconds, 60);
        QVERIFY(o.compress);
        const ConnectionEntry e = ReadConnectionEntry(ini(), 0);
        QCOMPARE(e.databaseName, QStringLiteral("mirel2"));
        QCOMPARE(e.databaseCore, QStringLiteral("sarwa_online"));
        // An entry with no name is listed as its section name followed by " Empty".
        QCOMPARE(ConnectionNames(ini(), false), QStringList{QStringLiteral("KONEKSI_01 Empty")});
        // Reading the defaults does not create the file.
        QVERIFY(!QFile::exists(ini()));
    }

    void secretsAreStoredEncrypted() {
        const ConnectionEntry e{.name = QStringLiteral("PUSAT"),
                                .host = QStringLiteral("10.0.0.5"),
                                .port = QStringLiteral("3307"),
                                .userName = QStringLiteral("laporan"),
                                .password = QStringLiteral("r4hasia'=;"),
                                .databaseName = QStringLiteral("mirel_bpr"),
                                .databaseCore = QStringLiteral("core_bpr")};
        // Index 1 writes section KONEKSI_02. The password holds a quote, an equals sign and a
        // semicolon, yet it is stored only in encrypted form.
        QVERIFY(WriteConnectionEntry(ini(), 1, e, false));
        const QString storedPassword = ReadIniText(ini(), QStringLiteral("KONEKSI_02"), QStringLiteral("Password"));
        QVERIFY(!storedPassword.contains(QStringLiteral("r4hasia")));
        bool ok = false;
        // With no key in the file or the environment, the stored text decrypts with the fixed key
        // passed here.
        QCOMPARE(DecryptText(storedPassword, QStringLiteral("tawuno"), &ok), e.password);
        QVERIFY(ok);

        const db::ConnectOptions o = BeforeConnectOptions(ini(), 1);
        QCOMPARE(o.host, e.host);
        // The port stored as the text "3307" comes back as the unsigned number 3307.
        QCOMPARE(o.port, 3307u);
        QCOMPARE(o.user, e.userName);
        QCOMPARE(o.password, e.password);
        QCOMPARE(o.database, e.databaseName);

        // Editing with blank secrets keeps the stored ones; a new blank user connects as root.
        ConnectionEntry edit = e;
        edit.userName.clear();
        edit.password.clear();
        // Passing true edits an existing entry: a blank user and password leave the stored ones in
        // place, as the next line shows for the password.
        QVERIFY(WriteConnectionEntry(ini(), 1, edit, true));
        QCOMPARE(BeforeConnectOptions(ini(), 1).password, e.password);
        // Passing false writes a new entry at index 2 (KONEKSI_03), and here the blank user name
        // is stored as empty.
        QVERIFY(WriteConnectionEntry(ini(), 2, edit, false));
        // An empty stored value reads as the given default "x", just as a missing key would.
        QCOMPARE(ReadIniText(ini(), QStringLiteral("KONEKSI_03"), QStringLiteral("UserName"), QStringLiteral("x")),
                 QStringLiteral("x")); // stored empty
        // An empty user name falls back to root for the connection.
        QCOMPARE(BeforeConnectOptions(ini(), 2).user, QStringLiteral("root"));
    }

    // A value the file cannot hold leaves the stored entry whole: no key of it
    // is written, whichever field is refused.
    void refusedEntryChangesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("name") << "name";
        QTest::newRow("host") << "host";
        QTest::newRow("core database") << "databaseCore";
        QTest::newRow("online flag") << "online";
    }
    void refusedEntryChangesNothing() {
        QFETCH(QString, field);
        const ConnectionEntry e{.name = QStringLiteral("PUSAT"),
                                .host = QStringLiteral("10.0.0.5"),
                                .port = QStringLiteral("3306"),
                                .userName = QStringLiteral("laporan"),
                                .password = QStringLiteral("lama"),
                                .databaseName = QStringLiteral("mirel2"),
                                .databaseCore = QStringLiteral("sarwa_online")};
        QVERIFY(WriteConnectionEntry(ini(), 0, e, false));
        QFile f(ini());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        ConnectionEntry changed = e;
        changed.host = QStringLiteral("10.9.9.9");
        changed.userName = QStringLiteral("lain");
        changed.password = QStringLiteral("baru");
        changed.databaseName = QStringLiteral("mirel_baru");
        // The row picks which field gets the line break, while host, user, password and database
        // name are all changed to valid new values, so any partial write would show in the bytes.
        QString* refused = field == u"name"           ? &changed.name
                           : field == u"host"         ? &changed.host
                           : field == u"databaseCore" ? &changed.databaseCore
                                                      : &changed.online;
        *refused = QStringLiteral("BARIS\nKEDUA");
        QVERIFY(!WriteConnectionEntry(ini(), 0, changed, false));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is byte-identical, so none of the valid changes were written either.
        QCOMPARE(f.readAll(), before);
    }

    void cipherKeyIsASetting() {
        const ConnectionEntry e{.name = QStringLiteral("A"), .password = QStringLiteral("pw")};
        // The CipherKey setting is written before the entry, so the entry's password is encrypted
        // with it.
        WriteIniText(ini(), QStringLiteral("Configuration"), QStringLiteral("CipherKey"), QStringLiteral("kunci-bank"));
        QVERIFY(WriteConnectionEntry(ini(), 0, e, false));
        const QString stored = ReadIniText(ini(), QStringLiteral("KONEKSI_01"), QStringLiteral("Password"));
        bool ok = false;
        QCOMPARE(DecryptText(stored, QStringLiteral("kunci-bank"), &ok), QStringLiteral("pw"));
        // Connecting reads the same key from the file, so the password decrypts.
        QCOMPARE(BeforeConnectOptions(ini(), 0).password, QStringLiteral("pw"));
        // The environment wins over the file.
        qputenv("MIREL_CIPHER_KEY", "lain");
        // The environment variable is used in place of the key in the file.
        QCOMPARE(CipherKey(ini()), QStringLiteral("lain"));
        // The password was encrypted with the file's key, so with the environment's key it comes
        // back empty rather than as garbage.
        QCOMPARE(BeforeConnectOptions(ini(), 0).password, QString()); // unreadable with another key
    }

    void startTidiesTheConnectionList() {
        // The file mixes Configuration keys, a SID section, an entry with a blank name (01), one
        // whose name is only spaces (03), and entries with extra keys.
        writeFile(ini(), "[Configuration]\r\nUser=budi\r\nHost=old\r\nDbUSSI=x\r\n[SID]\r\na=1\r\n"
                         "[KONEKSI_01]\r\nName=\r\nDbUSSI=1\r\n[KONEKSI_02]\r\nName=PUSAT\r\nRAKIT_SYS=y\r\n"
                         "[KONEKSI_03]\r\nName=  \r\nHost=h\r\n[KONEKSI_04]\r\nName=CABANG\r\n");
        // With true, KONEKSI_01 is still listed, as "KONEKSI_01 Empty", while KONEKSI_03 is left
        // out of the list.
        QCOMPARE(ConnectionNames(ini(), true),
                 (QStringList{QStringLiteral("KONEKSI_01 Empty"), QStringLiteral("PUSAT"), QStringLiteral("CABANG")}));
        // After tidying, SID and KONEKSI_03 are gone but KONEKSI_01 stays. Configuration keeps
        // User and loses Host, and KONEKSI_02 loses RAKIT_SYS, as the reads below show.
        TidyObsoleteSettings(ini());
        const QStringList sections = IniSectionNames(ini());
        QCOMPARE(sections, (QStringList{QStringLiteral("Configuration"), QStringLiteral("KONEKSI_01"),
                                        QStringLiteral("KONEKSI_02"), QStringLiteral("KONEKSI_04")}));
        QCOMPARE(ReadIniText(ini(), QStringLiteral("Configuration"), QStringLiteral("User")), QStringLiteral("budi"));
        QCOMPARE(ReadIniText(ini(), QStringLiteral("Configuration"), QStringLiteral("Host"), QStringLiteral("-")),
                 QStringLiteral("-"));
        QCOMPARE(ReadIniText(ini(), QStringLiteral("KONEKSI_02"), QStringLiteral("RAKIT_SYS"), QStringLiteral("-")),
                 QStringLiteral("-"));
        // ColorGridOddBg was never written to the file, yet it reads as a fixed value.
        QCOMPARE(ReadSetting(ini(), config::ColorGridOddBg), QStringLiteral("15780518"));
    }

    void overridesAndPasswordFromTheEnvironment() {
        const ConnectionEntry e{.name = QStringLiteral("A"),
                                .host = QStringLiteral("dbhost"),
                                .userName = QStringLiteral("u1"),
                                .password = QStringLiteral("p1"),
                                .databaseName = QStringLiteral("kerja"),
                                .databaseCore = QStringLiteral("inti")};
        // Entry 0 is written with its own host, user, password and both database names.
        WriteConnectionEntry(ini(), 0, e, false);
        // The working database goes into t.database, and options.database stays empty, so the
        // connection options name no database.
        ConnectionTarget t = ResolveConnection(ini(), 0, {});
        QCOMPARE(t.options.host, QStringLiteral("dbhost"));
        QCOMPARE(t.options.password, QStringLiteral("p1"));
        QCOMPARE(t.database, QStringLiteral("kerja"));
        QCOMPARE(t.coreDatabase, QStringLiteral("inti"));
        QVERIFY(t.options.database.isEmpty());

        ConnectionOverrides ov;
        ov.host = QStringLiteral("127.0.0.1");
        ov.port = 3310u;
        ov.user = QStringLiteral("u2");
        ov.database = QStringLiteral("k2");
        ov.coreDatabase = QStringLiteral("c2");
        // The password variable is set but empty.
        qputenv("MIREL_DB_PASSWORD", "");
        t = ResolveConnection(ini(), 0, ov);
        // The description is host and port joined by a colon.
        QCOMPARE(DescribeServer(t.options), QStringLiteral("127.0.0.1:3310"));
        QCOMPARE(t.options.user, QStringLiteral("u2"));
        QCOMPARE(t.options.password, QString()); // set but empty still wins
        QCOMPARE(t.database, QStringLiteral("k2"));
        QCOMPARE(t.coreDatabase, QStringLiteral("c2"));
    }
};

MIREL_TEST(SettingsTest)
#include "tst_settings.moc"
