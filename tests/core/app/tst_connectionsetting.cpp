// The connection entry's Save and Test against the test server and a closed port.
#include "core/app/ConnectionSetting.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {
const QString kFailed = QStringLiteral("Koneksi gagal, harap periksa kembali...!");

// Built from the test server's own options; each test sets databaseName or port as its case needs.
ConnectionForm serverForm() {
    const db::ConnectOptions s = ServerOptions();
    ConnectionForm f;
    f.entry.name = QStringLiteral("PUSAT");
    f.entry.host = s.host;
    f.entry.port = QString::number(s.port);
    f.entry.userName = s.user;
    f.entry.password = s.password;
    f.entry.databaseName = QString(); // no default database needed to connect
    f.entry.databaseCore = QStringLiteral("sarwa_online");
    f.entry.id = QStringLiteral("HO");
    return f;
}
} // namespace

// cleanup deletes the settings file after each test, so entries written by one test are not read
// by the next.
class ConnectionSettingTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString ini() const { return dir.filePath(QStringLiteral("mirel.ini")); }

private slots:
    void cleanup() { QFile::remove(ini()); }

    void everyRequiredFieldMustBeFilled_data() {
        QTest::addColumn<QString>("field");
        // userName and password are left out because blank ones fall back to the stored entry, as
        // the last test shows.
        for (const char* f : {"name", "host", "port", "databaseName", "databaseCore", "id"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    // The field is set to two spaces, so blank-after-trimming counts as unfilled. With
    // testConnection off, only the form check can refuse, and it shows exactly one warning.
    void everyRequiredFieldMustBeFilled() {
        QFETCH(QString, field);
        ConnectionForm f = serverForm();
        f.entry.databaseName = QStringLiteral("mirel2");
        f.testConnection = false;
        ConnectionEntry& e = f.entry;
        QString* target = field == QLatin1String("name")           ? &e.name
                          : field == QLatin1String("host")         ? &e.host
                          : field == QLatin1String("port")         ? &e.port
                          : field == QLatin1String("databaseName") ? &e.databaseName
                          : field == QLatin1String("databaseCore") ? &e.databaseCore
                                                                   : &e.id;
        *target = QStringLiteral("  ");
        ScriptedPrompter p;
        QVERIFY(!AcceptConnectionForm(p, ini(), 0, f));
        QCOMPARE(p.texts(), QStringList{QStringLiteral("Semua field harap di isi dengan benar...!")});
        QCOMPARE(p.shown.first().kind, Prompter::Kind::Warning);
    }

    void saveWithoutTestNeedsNoServer() {
        ConnectionForm f = serverForm();
        f.entry.databaseName = QStringLiteral("mirel2");
        // Port 1 has no server, and saving still succeeds silently because no connection is tried.
        f.entry.port = QStringLiteral("1");
        f.testConnection = false;
        ScriptedPrompter p;
        QVERIFY(AcceptConnectionForm(p, ini(), 0, f));
        QVERIFY(p.shown.isEmpty());
    }

    void saveWithTest_data() {
        QTest::addColumn<bool>("closedPort");
        QTest::newRow("test server") << false;
        QTest::newRow("closed port") << true;
    }
    void saveWithTest() {
        QFETCH(bool, closedPort);
        ConnectionForm f = serverForm();
        // "mysql" is a database the server always has, so only the port decides whether the test
        // connects.
        f.entry.databaseName = QStringLiteral("mysql");
        if (closedPort)
            f.entry.port = QStringLiteral("1");
        ScriptedPrompter p;
        QCOMPARE(AcceptConnectionForm(p, ini(), 0, f), !closedPort);
        QCOMPARE(p.shown.size(), 1);
        if (closedPort) {
            QVERIFY(p.texts().first().startsWith(kFailed + QStringLiteral("\r\n")));
            QCOMPARE(p.shown.first().kind, Prompter::Kind::Warning);
        } else {
            QCOMPARE(p.texts(), QStringList{QStringLiteral("Koneksi berhasil...!")});
            QCOMPARE(p.shown.first().kind, Prompter::Kind::Information);
        }
    }

    // The entry is stored in slot 2, and reading the form back gives a blank user and password.
    // The test options then fill them from slot 2 and use a 30-second timeout, and slot 3 holds no
    // entry to fall back on.
    void blankUserAndPasswordUseTheStoredOnes() {
        ConnectionEntry stored = serverForm().entry;
        stored.databaseName = QStringLiteral("mysql");
        QVERIFY(WriteConnectionEntry(ini(), 2, stored, false));
        ConnectionForm f = ReadConnectionForm(ini(), 2);
        QVERIFY(f.entry.userName.isEmpty() && f.entry.password.isEmpty());
        const db::ConnectOptions o = ConnectionTestOptions(ini(), 2, f.entry);
        QCOMPARE(o.user, stored.userName);
        QCOMPARE(o.password, stored.password);
        QCOMPARE(o.timeoutSeconds, 30);
        ScriptedPrompter p;
        QVERIFY(TestConnectionEntry(p, ini(), 2, f.entry));
        // Without a stored entry a blank user stays blank (and the server refuses it).
        QCOMPARE(ConnectionTestOptions(ini(), 3, f.entry).user, QString());
    }
};

MIREL_TEST(ConnectionSettingTest)
#include "tst_connectionsetting.moc"
