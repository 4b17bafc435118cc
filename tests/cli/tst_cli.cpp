// The command-line program as a scheduled job sees it: exit codes, messages, and
// init-db against the test server.
#include "data/ConnectionTarget.h"
#include "data/Settings.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, args); // built beside the tests
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()), QString::fromLocal8Bit(p.readAllStandardError())};
}

QStringList serverArgs() {
    const db::ConnectOptions o = ServerOptions();
    return {QStringLiteral("--host"), o.host, QStringLiteral("--port"), QString::number(o.port), QStringLiteral("--db-user"),
            o.user};
}

QProcessEnvironment withPassword() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIREL_DB_PASSWORD"), ServerOptions().password);
    return env;
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString ini() const { return dir.filePath(QStringLiteral("mirel.ini")); }

private slots:
    void versionOfBothPrograms() {
        const Run cli = run(QStringLiteral("mirel-cli"), {QStringLiteral("--version")});
        QCOMPARE(cli.code, 0);
        QCOMPARE(cli.out.trimmed(), QStringLiteral("mirel-cli 1.0.0.0"));
        const Run gui = run(QStringLiteral("mirel"), {QStringLiteral("--version")});
        QCOMPARE(gui.code, 0);
        QCOMPARE(gui.out.trimmed(), QStringLiteral("mirel 1.0.0.0"));
    }

    void help() {
        const Run r = run(QStringLiteral("mirel-cli"), {QStringLiteral("--help")});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("init-db")));
        QVERIFY(r.out.contains(QStringLiteral("--core-database")));
    }

    void badCommandLines_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--frobnicate", "init-db"} << "frobnicate";
        QTest::newRow("no command") << QStringList{} << "no command given";
        QTest::newRow("unknown command") << QStringList{"export-nothing"} << "unknown command: export-nothing";
        QTest::newRow("bad port") << QStringList{"--port", "http", "init-db"} << "--port";
        QTest::newRow("bad connection") << QStringList{"--connection", "26", "init-db"} << "--connection";
        QTest::newRow("bad database name") << QStringList{"--database", "a;b", "init-db"} << "database names";
        QTest::newRow("bad shared-tables")
            << QStringList{"--host", "127.0.0.1", "--port", "1", "--shared-tables", "copy", "init-db"} << "own or views";
        QTest::newRow("password on the command line") << QStringList{"--password", "x", "init-db"} << "password";
        QTest::newRow("load-reference without folder") << QStringList{"load-reference"} << "load-reference needs DIR";
        QTest::newRow("two folders") << QStringList{"load-reference", "a", "b"} << "unexpected arguments: b";
    }
    void badCommandLines() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = run(QStringLiteral("mirel-cli"), QStringList{QStringLiteral("--ini"), ini()} + args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("Usage:")));
        QVERIFY(r.out.isEmpty());
    }

    void unreachableServerIsOneClearLine() {
        const Run r = run(QStringLiteral("mirel-cli"), {QStringLiteral("--ini"), ini(), QStringLiteral("--host"),
                                                        QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                                                        QStringLiteral("1"), QStringLiteral("init-db")});
        QCOMPARE(r.code, 1);
        const QStringList lines = r.err.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral("127.0.0.1:1")), qPrintable(lines[0]));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Mirel.err"))));
    }

    void initDbCreatesThenChangesNothing() {
        const QString name = UniqueDatabaseName(QStringLiteral("cli"));
        const QStringList args = QStringList{QStringLiteral("--ini"), ini()} + serverArgs() +
                                 QStringList{QStringLiteral("--database"), name, QStringLiteral("init-db")};
        const Run first = run(QStringLiteral("mirel-cli"), args, withPassword());
        QCOMPARE(first.code, 0);
        QVERIFY2(first.out.contains(QStringLiteral("database %1 created, schema version 0 -> ").arg(name)),
                 qPrintable(first.out + first.err));
        QVERIFY(first.out.contains(QStringLiteral("applied 0001_")));
        const Run second = run(QStringLiteral("mirel-cli"), args, withPassword());
        QCOMPARE(second.code, 0);
        QVERIFY(!second.out.contains(QStringLiteral("applied")));
        QVERIFY(!second.out.contains(QStringLiteral("created")));

        db::Connection c;
        c.open(ServerOptions());
        db::Result r = c.query(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='%1'").arg(name));
        QVERIFY(r.next());
        QVERIFY(r.toInt(0) >= 22);

        // Official lists: the good file replaces its table, the bad one is named and changes nothing.
        QTemporaryDir lists;
        QFile good(lists.filePath(QStringLiteral("mirel_ref_jenis_ckpn.tsv")));
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write("id\tsandi\tjenis_ckpn\n1\t1\tIndividual\n2\t2\tKolektif\n");
        good.close();
        QFile bad(lists.filePath(QStringLiteral("mirel_ref_kualitas.tsv")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("id\tsandi\tkualitas\n1\t1\n");
        bad.close();
        const QString kualitas = QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_ref_kualitas").arg(name);
        r = c.query(kualitas);
        QVERIFY(r.next());
        const qint64 before = r.toInt(0);
        const Run load = run(QStringLiteral("mirel-cli"),
                             QStringList{QStringLiteral("--ini"), ini()} + serverArgs() +
                                 QStringList{QStringLiteral("--database"), name, QStringLiteral("load-reference"), lists.path()},
                             withPassword());
        QCOMPARE(load.code, 1);
        QCOMPARE(load.out, QStringLiteral("mirel_ref_jenis_ckpn: 2 rows\n"));
        QVERIFY2(load.err.contains(QStringLiteral("mirel_ref_kualitas.tsv baris 2: 2 kolom, seharusnya 3")), qPrintable(load.err));
        r = c.query(kualitas);
        QVERIFY(r.next());
        QCOMPARE(r.toInt(0), before);
        c.exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
    }

    void savedConnectionIsUsedLater() {
        const QString name = UniqueDatabaseName(QStringLiteral("sv"));
        const Run save = run(QStringLiteral("mirel-cli"), QStringList{QStringLiteral("--ini"), ini(), QStringLiteral("--connection"),
                                                                      QStringLiteral("3")} +
                                                              serverArgs() +
                                                              QStringList{QStringLiteral("--database"), name,
                                                                          QStringLiteral("save-connection"),
                                                                          QStringLiteral("--name"), QStringLiteral("demo")},
                             withPassword());
        QCOMPARE(save.code, 0);
        QVERIFY2(save.out.contains(QStringLiteral("saved DEMO as KONEKSI_03")), qPrintable(save.out + save.err));
        QFile f(ini());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains(ServerOptions().password.toUtf8())); // stored encrypted
        const Run init = run(QStringLiteral("mirel-cli"), {QStringLiteral("--ini"), ini(), QStringLiteral("--connection"),
                                                           QStringLiteral("3"), QStringLiteral("init-db")});
        QCOMPARE(init.code, 0);
        db::Connection c;
        c.open(ServerOptions());
        c.exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
        const Run noName = run(QStringLiteral("mirel-cli"), {QStringLiteral("--ini"), ini(), QStringLiteral("save-connection")});
        QCOMPARE(noName.code, 2);
    }

    void connectionEntryFromTheSettingsFile() {
        const db::ConnectOptions o = ServerOptions();
        const QString name = UniqueDatabaseName(QStringLiteral("ini"));
        ConnectionEntry e;
        e.name = QStringLiteral("TEST");
        e.host = o.host;
        e.port = QString::number(o.port);
        e.userName = o.user;
        e.password = o.password;
        e.databaseName = name;
        e.databaseCore = QStringLiteral("core_unused");
        QVERIFY(WriteConnectionEntry(ini(), 1, e, false));
        const Run r = run(QStringLiteral("mirel-cli"),
                          {QStringLiteral("--ini"), ini(), QStringLiteral("--connection"), QStringLiteral("2"),
                           QStringLiteral("init-db")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(name), qPrintable(r.out + r.err));
        db::Connection c;
        c.open(o);
        c.exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
    }
};

MIREL_TEST(CliTest)
#include "tst_cli.moc"
