// The command-line program as a scheduled job sees it: exit codes, messages, and
// init-db against the test server.
#include "CliRun.h"
#include "core/data/ConnectionTarget.h"
#include "core/data/Settings.h"
#include "support/PositionFixture.h"
#include "core/base/Progress.h"
#include "core/demo/DemoBank.h"
#include "core/export/ExportAll.h"
#include "support/LoginSeed.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Each test runs the real programs as child processes. The temporary dir lives as long as this
// object, so one settings file serves all the tests, and an entry one test writes stays for the
// tests after it.
class CliTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The file need not exist; the programs are simply told where it is with --ini.
    QString ini() const { return dir.filePath(QStringLiteral("mirel.ini")); }

private slots:
    // Both programs must exit 0 and print their name and version on stdout without any server. The
    // version text is fixed here, so changing the version means changing this test too.
    void versionOfBothPrograms() {
        const CliRun cli = RunProgram(QStringLiteral("mirel-cli"), {QStringLiteral("--version")});
        QCOMPARE(cli.code, 0);
        QCOMPARE(cli.out.trimmed(), QStringLiteral("mirel-cli 1.0.0.0"));
        const CliRun gui = RunProgram(QStringLiteral("mirel"), {QStringLiteral("--version")});
        QCOMPARE(gui.code, 0);
        QCOMPARE(gui.out.trimmed(), QStringLiteral("mirel 1.0.0.0"));
    }

    void help() {
        const CliRun r = RunProgram(QStringLiteral("mirel-cli"), {QStringLiteral("--help")});
        QCOMPARE(r.code, 0);
        // Help must name the init-db command and the --core-database option.
        QVERIFY(r.out.contains(QStringLiteral("init-db")));
        QVERIFY(r.out.contains(QStringLiteral("--core-database")));
    }

    // Each row pairs a command line with a fragment that stderr must contain. Every row must be
    // refused as a usage error before any database work.
    void badCommandLines_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--frobnicate", "init-db"} << "frobnicate";
        QTest::newRow("no command") << QStringList{} << "no command given";
        QTest::newRow("unknown command") << QStringList{"export-nothing"} << "unknown command: export-nothing";
        QTest::newRow("bad port") << QStringList{"--port", "http", "init-db"} << "--port";
        QTest::newRow("bad connection") << QStringList{"--connection", "26", "init-db"} << "--connection";
        QTest::newRow("bad database name") << QStringList{"--database", "a;b", "init-db"} << "database names";
        // This row points at port 1, so a shared-tables value that slipped through parsing would
        // fail on the connection with exit 1 instead of the expected 2.
        QTest::newRow("bad shared-tables")
            << QStringList{"--host", "127.0.0.1", "--port", "1", "--shared-tables", "copy", "init-db"} << "own or views";
        // A password given as an option is refused. These tests pass the password through
        // MIREL_DB_PASSWORD instead.
        QTest::newRow("password on the command line") << QStringList{"--password", "x", "init-db"} << "password";
        QTest::newRow("load-reference without folder") << QStringList{"load-reference"} << "load-reference needs DIR";
        QTest::newRow("two folders") << QStringList{"load-reference", "a", "b"} << "unexpected arguments: b";
        QTest::newRow("import without form") << QStringList{"import"} << "import needs FORM";
        // The message lists every form that import accepts, and 0002 is not among them.
        QTest::newRow("import of another form") << QStringList{"import", "0002"}
                                                << "import takes one of the forms 0004, 0014, 0015, 0016, 0017, 0018, "
                                                   "0100, 0101, 0200, 0500, 0600, 0601, 0602, 0700, 0800, 0900, 0901, 1000, "
                                                   "1100, 1200, 1300, 1400, 1401, 1500";
        // Day 45 makes the value no date, although the text has the YYYY-MM-DD shape.
        QTest::newRow("import period not a date") << QStringList{"import", "0100", "--period", "2024-12-45"}
                                                  << "--period takes a date";
        QTest::newRow("import one and all offices") << QStringList{"import", "0200", "--office", "001", "--all-offices"}
                                                    << "--office CODE or --all-offices";
        QTest::newRow("export-all without folder") << QStringList{"export-all"} << "export-all needs --out DIR";
        QTest::newRow("export-all bad kind") << QStringList{"export-all", "--out", "/tmp", "--kind", "4"}
                                             << "--kind takes 0, 1, 2 or 3";
        // A day-first date is refused even though it names a real day.
        QTest::newRow("export-all bad period") << QStringList{"export-all", "--out", "/tmp", "--period", "31-12-2024"}
                                               << "--period takes a date written YYYY-MM-DD";
        // The letter number may hold neither | nor a line break. It is written into the header
        // line, whose fields are split by | and which ends with CR LF, as the check at the end of
        // exportAllWritesTheEnginesFiles shows.
        QTest::newRow("export-all letter with |") << QStringList{"export-all", "--out", "/tmp", "--letter", "A|B|C"}
                                                  << "--letter may not hold";
        QTest::newRow("export-all letter with a line break")
            << QStringList{"export-all", "--out", "/tmp", "--letter", "S-1\r\nX"} << "--letter may not hold";
    }
    // A usage error ends with exit 2, the message and the usage text on stderr, and nothing on
    // stdout.
    void badCommandLines() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliRun r = RunProgram(QStringLiteral("mirel-cli"), QStringList{QStringLiteral("--ini"), ini()} + args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.err.contains(QStringLiteral("Usage:")));
        QVERIFY(r.out.isEmpty());
    }

    // Nothing listens on port 1 of the loopback, so the connection fails. The run must exit 1,
    // write a single stderr line naming host:port, and leave a Mirel.err log beside the settings
    // file.
    void unreachableServerIsOneClearLine() {
        const CliRun r = RunProgram(QStringLiteral("mirel-cli"), {QStringLiteral("--ini"), ini(), QStringLiteral("--host"),
                                                        QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                                                        QStringLiteral("1"), QStringLiteral("init-db")});
        QCOMPARE(r.code, 1);
        const QStringList lines = r.err.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral("127.0.0.1:1")), qPrintable(lines[0]));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Mirel.err"))));
    }

    // Runs init-db twice on a fresh name. The first run creates the database and migrates it from
    // schema version 0; the second prints neither "created" nor "applied", so repeating it changes
    // nothing.
    void initDbCreatesThenChangesNothing() {
        const QString name = UniqueDatabaseName(QStringLiteral("cli"));
        const QStringList args = QStringList{QStringLiteral("--ini"), ini()} + ServerArgs() +
                                 QStringList{QStringLiteral("--database"), name, QStringLiteral("init-db")};
        const CliRun first = RunProgram(QStringLiteral("mirel-cli"), args, WithPassword());
        QCOMPARE(first.code, 0);
        QVERIFY2(first.out.contains(QStringLiteral("database %1 created, schema version 0 -> ").arg(name)),
                 qPrintable(first.out + first.err));
        QVERIFY(first.out.contains(QStringLiteral("applied 0001_")));
        const CliRun second = RunProgram(QStringLiteral("mirel-cli"), args, WithPassword());
        QCOMPARE(second.code, 0);
        QVERIFY(!second.out.contains(QStringLiteral("applied")));
        QVERIFY(!second.out.contains(QStringLiteral("created")));

        db::Connection c;
        c.open(ServerOptions());
        db::Result r = c.query(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='%1'").arg(name));
        QVERIFY(r.next());
        // The new schema must hold at least 22 tables.
        QVERIFY(r.toInt(0) >= 22);

        // Official lists: the good file replaces its table, the bad one is named and changes nothing.
        QTemporaryDir lists;
        QFile good(lists.filePath(QStringLiteral("mirel_ref_jenis_ckpn.tsv")));
        QVERIFY(good.open(QIODevice::WriteOnly));
        // A header and two rows that match its three columns; the run must report this file as 2
        // rows.
        good.write("id\tsandi\tjenis_ckpn\n1\t1\tIndividual\n2\t2\tKolektif\n");
        good.close();
        QFile bad(lists.filePath(QStringLiteral("mirel_ref_kualitas.tsv")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("id\tsandi\tkualitas\n1\t1\n");
        bad.close();
        const QString kualitas = QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_ref_kualitas").arg(name);
        r = c.query(kualitas);
        QVERIFY(r.next());
        // The row count is taken before the load, to prove that the failed file left its table
        // unchanged.
        const qint64 before = r.toInt(0);
        const CliRun load = RunProgram(QStringLiteral("mirel-cli"),
                             QStringList{QStringLiteral("--ini"), ini()} + ServerArgs() +
                                 QStringList{QStringLiteral("--database"), name, QStringLiteral("load-reference"), lists.path()},
                             WithPassword());
        // A single bad file makes the exit 1, while the good file is still loaded and reported on
        // stdout.
        QCOMPARE(load.code, 1);
        QCOMPARE(load.out, QStringLiteral("mirel_ref_jenis_ckpn: 2 rows\n"));
        QVERIFY2(load.err.contains(QStringLiteral("mirel_ref_kualitas.tsv baris 2: 2 kolom, seharusnya 3")), qPrintable(load.err));
        r = c.query(kualitas);
        QVERIFY(r.next());
        QCOMPARE(r.toInt(0), before);
        // The database is dropped by hand at the end. A failing QCOMPARE returns from the test
        // early and skips this drop.
        c.exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
    }

    // save-connection stores the server, the database and the password as entry 3. A later run
    // that gives only --connection 3, without WithPassword's environment, must still reach the
    // same server.
    void savedConnectionIsUsedLater() {
        const QString name = UniqueDatabaseName(QStringLiteral("sv"));
        const CliRun save = RunProgram(QStringLiteral("mirel-cli"), QStringList{QStringLiteral("--ini"), ini(), QStringLiteral("--connection"),
                                                                      QStringLiteral("3")} +
                                                              ServerArgs() +
                                                              QStringList{QStringLiteral("--database"), name,
                                                                          QStringLiteral("save-connection"),
                                                                          QStringLiteral("--name"), QStringLiteral("demo")},
                             WithPassword());
        QCOMPARE(save.code, 0);
        // The name given as demo is stored upper-cased, as DEMO.
        QVERIFY2(save.out.contains(QStringLiteral("saved DEMO as KONEKSI_03")), qPrintable(save.out + save.err));
        QFile f(ini());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains(ServerOptions().password.toUtf8())); // stored encrypted
        const CliRun init = RunProgram(QStringLiteral("mirel-cli"), {QStringLiteral("--ini"), ini(), QStringLiteral("--connection"),
                                                           QStringLiteral("3"), QStringLiteral("init-db")});
        QCOMPARE(init.code, 0);
        db::Connection c;
        c.open(ServerOptions());
        c.exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
        // save-connection without --name is refused as a usage error.
        const CliRun noName = RunProgram(QStringLiteral("mirel-cli"), {QStringLiteral("--ini"), ini(), QStringLiteral("save-connection")});
        QCOMPARE(noName.code, 2);
    }

    // An entry written straight into the settings file is chosen with --connection and used by
    // init-db, whose output must name the database it worked on.
    void connectionEntryFromTheSettingsFile() {
        const db::ConnectOptions o = ServerOptions();
        const QString name = UniqueDatabaseName(QStringLiteral("ini"));
        QVERIFY(WriteConnectionEntry(ini(), 1, ServerEntry(QStringLiteral("TEST"), name, QStringLiteral("core_unused")),
                                     false));
        const CliRun r = RunProgram(QStringLiteral("mirel-cli"),
                          {QStringLiteral("--ini"), ini(), QStringLiteral("--connection"), QStringLiteral("2"),
                           QStringLiteral("init-db")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(name), qPrintable(r.out + r.err));
        db::Connection c;
        c.open(o);
        c.exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
    }

    // export-all: an archived month's question ends the run with 3 and writes
    // nothing; with --yes it prints a line per file and writes the engine's
    // files byte for byte; --period takes any day of the month.
    // A statement form's import for one branch or all: the question without
    // --yes touches nothing (exit 3), the stored period is the default, and
    // each imported branch's totals are printed.
    void importComputesStatementLines() {
        // The fixture loads position lines and a ledger. TGL_MIREL, the stored report date, is set
        // to 31 December 2024, which import uses when --period is absent.
        TestDb t(QStringLiteral("cliimp"));
        LoadPositionLines(t);
        LoadPositionLedger(t);
        t.exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-12-31')"));
        const QStringList base = QStringList{QStringLiteral("--ini"), ini()} + ServerArgs() +
                                 QStringList{QStringLiteral("--database"), t.name(), QStringLiteral("import"),
                                             QStringLiteral("0100")};
        const QString cash = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sandi_kantor,'=',CAST(jumlah AS DOUBLE)) ORDER BY sandi_kantor) "
                                            "FROM mirel_f0100 WHERE sandi_pos='1100000000'");
        const CliRun asked = RunProgram(QStringLiteral("mirel-cli"), base + QStringList{QStringLiteral("--office"), QStringLiteral("002")},
                              WithPassword());
        // Exit 3 means the confirmation question was asked without --yes. The question goes to
        // stderr, naming the branch, and no row gets a nonzero amount.
        QCOMPARE(asked.code, 3);
        QVERIFY2(asked.err.contains(QStringLiteral("Proses Import Data dari Database Core Cabang 002 - CABANG A ?")),
                 qPrintable(asked.err));
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0100 WHERE jumlah<>0")), QStringLiteral("0"));

        const CliRun one = RunProgram(QStringLiteral("mirel-cli"),
                            base + QStringList{QStringLiteral("--office"), QStringLiteral("002"), QStringLiteral("--yes")},
                            WithPassword());
        QCOMPARE(one.code, 0);
        // With --yes, the first stdout line names the form, the branch and the stored date
        // 2024-12-31, and a later line gives the branch's Total Aktiva.
        QVERIFY2(one.out.startsWith(QStringLiteral("form 0100 imported for 002 - CABANG A at 2024-12-31")), qPrintable(one.out));
        QVERIFY(one.out.contains(QStringLiteral("002 - CABANG A; Total Aktiva")));
        QCOMPARE(t.value(cash), QStringLiteral("000=-200,002=-200")); // other branches untouched

        // The period 2024-12-05 stands for the month ending 2024-12-31. --all-offices imports both
        // branches, so 001 gets 1000 and 000 becomes 800, the sum of 1000 and -200.
        const CliRun all = RunProgram(QStringLiteral("mirel-cli"),
                            base + QStringList{QStringLiteral("--period"), QStringLiteral("2024-12-05"),
                                               QStringLiteral("--all-offices"), QStringLiteral("--yes")},
                            WithPassword());
        QCOMPARE(all.code, 0);
        QCOMPARE(all.out.count(QLatin1Char('\n')), 3); // the run, then each of the two branches
        QCOMPARE(t.value(cash), QStringLiteral("000=800,001=1000,002=-200"));
    }

    // The breakdown forms of other assets, immediate and other liabilities
    // import on the statement engine: one line per branch, each branch's
    // ledger balance on its line.
    void importComputesBreakdownLines_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("line");
        QTest::newRow("0900") << QStringLiteral("0900") << QStringLiteral("1299990000");
        QTest::newRow("1000") << QStringLiteral("1000") << QStringLiteral("2101990000");
        QTest::newRow("1400") << QStringLiteral("1400") << QStringLiteral("2299990000");
    }
    void importComputesBreakdownLines() {
        QFETCH(QString, form);
        QFETCH(QString, line);
        TestDb t(QStringLiteral("clibd") + form);
        LoadPositionLedger(t);
        t.exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-12-31')"));
        // Sets kode_perk to 102 on the tested line and to empty on every other line, so only that
        // line takes its value from ledger account 102.
        t.exec(QStringLiteral("UPDATE mirel_ref_pos_form%1 SET kode_perk=IF(sandi='%2', '102', '')").arg(form, line));
        const CliRun run = RunProgram(QStringLiteral("mirel-cli"),
                                      QStringList{QStringLiteral("--ini"), ini()} + ServerArgs() +
                                          QStringList{QStringLiteral("--database"), t.name(), QStringLiteral("import"), form,
                                                      QStringLiteral("--yes")},
                                      WithPassword());
        QCOMPARE(run.code, 0);
        QCOMPARE(run.out.count(QLatin1Char('\n')), 3); // the run, then each of the two branches
        // Branch 000 is left out. On the tested line, branch 001 must read 0 and branch 002 must
        // read 800.5.
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sandi_kantor,'=',CAST(jumlah AS DOUBLE)) ORDER BY "
                                        "sandi_kantor) FROM mirel_f%1 WHERE sandi_pos='%2' AND sandi_kantor<>'000'")
                             .arg(form, line)),
                 QStringLiteral("001=0,002=800.5"));
    }

    // The loan pull from a demo core: the question without --yes touches
    // nothing (exit 3); with --yes the run's counts are printed; an unknown
    // office or a month without nominative ends with 1.
    void importPullsLoansFromTheCore() {
        TestDb t(QStringLiteral("cliloan"));
        const QString core = UniqueDatabaseName(QStringLiteral("cliloancore"));
        // The demo core has two offices and 120 loans over one month, December 2024, so the
        // December import finds data.
        const demo::DemoBankOptions o{.seed = 7,
                                      .offices = 2,
                                      .loans = 120,
                                      .savings = 40,
                                      .deposits = 20,
                                      .months = 1,
                                      .period = ReportMonth(QDate(2024, 12, 31))};
        NullProgress quiet;
        demo::GenerateDemoBank(ServerOptions(), core, o, quiet);
        const QStringList base = QStringList{QStringLiteral("--ini"), ini()} + ServerArgs() +
                                 QStringList{QStringLiteral("--database"), t.name(), QStringLiteral("--core-database"),
                                             core, QStringLiteral("import"), QStringLiteral("0600"),
                                             QStringLiteral("--period"), QStringLiteral("2024-12-10")};
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM mirel_f0600 WHERE baki_debet > 0");

        const CliRun asked = RunProgram(QStringLiteral("mirel-cli"), base, WithPassword());
        QCOMPARE(asked.code, 3);
        // Without --office the question names no branch, unlike the statement import's question.
        QVERIFY2(asked.err.contains(QStringLiteral("Proses Import Data dari Database Core ?")), qPrintable(asked.err));
        QCOMPARE(t.value(rows), QStringLiteral("0"));

        const CliRun pulled = RunProgram(QStringLiteral("mirel-cli"), base + QStringList{QStringLiteral("--yes")}, WithPassword());
        QCOMPARE(pulled.code, 0);
        // Without --office the loans are imported for 000 - Konsolidasi.
        QVERIFY2(pulled.out.startsWith(QStringLiteral("form 0600 imported for 000 - Konsolidasi at 2024-12-31 in ")),
                 qPrintable(pulled.out + pulled.err));
        QVERIFY(t.value(rows).toInt() > 50);
        // Into an empty table every row written is a new row.
        QVERIFY2(pulled.out.contains(QStringLiteral(" accounts, ") + t.value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600")) +
                                     QStringLiteral(" rows written, 0 removed")),
                 qPrintable(pulled.out));

        const CliRun office = RunProgram(QStringLiteral("mirel-cli"),
                               base + QStringList{QStringLiteral("--office"), QStringLiteral("777"), QStringLiteral("--yes")},
                               WithPassword());
        // An office code that is missing from the office list fails with exit 1 even with --yes,
        // so it is checked while running, not as a usage error.
        QCOMPARE(office.code, 1);
        QVERIFY2(office.err.contains(QStringLiteral("777 is no branch of the office list")), qPrintable(office.err));

        QStringList empty = base;
        // The same command with the period moved to January 2023, a month for which the demo core
        // has no data; the run must end with 1 and say so.
        empty.replace(empty.indexOf(QStringLiteral("2024-12-10")), QStringLiteral("2023-01-31"));
        const CliRun none = RunProgram(QStringLiteral("mirel-cli"), empty + QStringList{QStringLiteral("--yes")}, WithPassword());
        QCOMPARE(none.code, 1);
        QVERIFY2(none.err.contains(QStringLiteral("Maaf tidak ada data...!")), qPrintable(none.err));
        t.exec(QStringLiteral("DROP DATABASE `%1`").arg(core));
    }

    // import 1100 on a working database whose shared tables are views onto
    // the demo core (the savings balances come from its tabtrans): one
    // branch's savings, the run's summary printed.
    void importPullsOneBranchsSavings() {
        TestDb t(QStringLiteral("clisav"));
        const QString core = UniqueDatabaseName(QStringLiteral("clisavcore"));
        // Three databases take part: t's own, the demo core, and a working database whose shared
        // tables init-db creates as views onto that core.
        const QString views = UniqueDatabaseName(QStringLiteral("clisavviews"));
        const demo::DemoBankOptions o{.seed = 7,
                                      .offices = 2,
                                      .loans = 20,
                                      .savings = 200,
                                      .deposits = 20,
                                      .months = 1,
                                      .period = ReportMonth(QDate(2024, 12, 31))};
        NullProgress quiet;
        demo::GenerateDemoBank(ServerOptions(), core, o, quiet);
        const QStringList connection = QStringList{QStringLiteral("--ini"), ini()} + ServerArgs() +
                                       QStringList{QStringLiteral("--database"), views, QStringLiteral("--core-database"), core};
        // --shared-tables views makes init-db build the shared tables as views onto the
        // --core-database named in the connection options.
        const CliRun made = RunProgram(QStringLiteral("mirel-cli"),
                                       connection + QStringList{QStringLiteral("init-db"), QStringLiteral("--shared-tables"),
                                                                QStringLiteral("views")},
                                       WithPassword());
        QVERIFY2(made.code == 0, qPrintable(made.err));
        const CliRun pulled = RunProgram(QStringLiteral("mirel-cli"),
                                         connection + QStringList{QStringLiteral("import"), QStringLiteral("1100"),
                                                                  QStringLiteral("--office"), QStringLiteral("002"),
                                                                  QStringLiteral("--period"), QStringLiteral("2024-12-31"),
                                                                  QStringLiteral("--yes")},
                                         WithPassword());
        QCOMPARE(pulled.code, 0);
        QVERIFY2(pulled.out.startsWith(QStringLiteral("form 1100 imported for 002 - ")), qPrintable(pulled.out + pulled.err));
        QVERIFY2(pulled.out.contains(QStringLiteral(" savings accounts")), qPrintable(pulled.out));
        // In the views database, only branch 002 has rows in mirel_f1100, and more than 20 of them
        // carry a nominal above 0.
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT sandi_kantor) FROM `%1`.mirel_f1100").arg(views)),
                 QStringLiteral("002"));
        QVERIFY(t.value(QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f1100 WHERE nominal > 0").arg(views)).toInt() > 20);
        t.exec(QStringLiteral("DROP DATABASE `%1`").arg(views));
        t.exec(QStringLiteral("DROP DATABASE `%1`").arg(core));
    }

    void exportAllWritesTheEnginesFiles() {
        TestDb t(QStringLiteral("cliexp"));
        // The institution code 600999 appears in each exported file's name and header line.
        t.exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('MIREL_KODE_LJK', '600999')"));
        t.exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-12-31')"));
        t.exec(QString::fromUtf8("INSERT INTO mirel_f0600 (sandi_kantor, no_cif, no_rekening, kualitas, baki_debet) "
                                 "VALUES ('001', 'C.1', 'R-1', '1', 1500.5), ('001', 'C.2', 'R-2', '3', 0)"));
        t.exec(QString::fromUtf8("INSERT INTO mirel_f0001 (nama) VALUES ('Andi \u0141ukasz')"));
        // An archive log row for December 2024 makes export-all ask whether to continue, naming
        // the archive code 1_122024.
        t.exec(QStringLiteral("INSERT INTO mirel_backup_log (kode_arsip, tgl_laporan) VALUES ('1_122024', '2024-12-31')"));
        QTemporaryDir cliDir;
        QTemporaryDir engineDir;
        const QStringList args = QStringList{QStringLiteral("--ini"), ini()} + ServerArgs() +
                                 DatabaseArgs(t.name()) + QStringList{QStringLiteral("export-all"),
                                             QStringLiteral("--out"), cliDir.path()};
        const CliRun asked = RunProgram(QStringLiteral("mirel-cli"), args, WithPassword());
        // Without --yes the question ends the run with exit 3: nothing on stdout, an empty output
        // folder and no mirel_header rows.
        QCOMPARE(asked.code, 3);
        QVERIFY2(asked.err.contains(QStringLiteral("Maaf, Status Kirim Data Pelaporan Bulan=Desember Tahun=2024 sudah "
                                                   "ada...! (Kode Arsip : 1_122024), Lanjutkan ?")),
                 qPrintable(asked.err));
        QVERIFY(asked.out.isEmpty());
        QVERIFY(QDir(cliDir.path()).isEmpty());
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM mirel_header")), QStringLiteral("0"));

        const CliRun done = RunProgram(QStringLiteral("mirel-cli"), args + QStringList{QStringLiteral("--yes")}, WithPassword());
        QCOMPARE(done.code, 0);
        const QStringList lines = done.out.trimmed().split(QLatin1Char('\n'));
        // One stdout line for each form code in mirel_ref_kode_form.
        QCOMPARE(QString::number(lines.size()), t.value(QStringLiteral("SELECT COUNT(*) FROM mirel_ref_kode_form")));
        QVERIFY2(lines.contains(cliDir.filePath(QStringLiteral("LBBPRK-0600-R-M-20241231-600999-01.txt: 1 records"))),
                 qPrintable(done.out));
        QVERIFY2(done.err.contains(QStringLiteral("Form 0001 baris 2: 1 karakter di luar kode Windows-1252")),
                 qPrintable(done.err));

        // The engine runs in-process on the same database for the same month, sector and
        // institution codes, answering yes to its question. The CLI's folder must then hold the
        // same file names with the same bytes.
        t.prompter().answers = {true};
        NullProgress none;
        const exports::ExportAllResult engine = exports::RunExportAll(
            t.dm(),
            exports::ExportAllRequest{.scope = {.choice = {.period = ReportMonth(QDate(2024, 12, 31))},
                                                .sectorCode = QStringLiteral("010201"),
                                                .institutionCode = QStringLiteral("600999")},
                                      .folder = engineDir.path(),
                                      .confirmKind = false},
            none, none);
        QCOMPARE(engine.outcome, exports::ExportOutcome::Completed);
        const QStringList names = QDir(engineDir.path()).entryList(QDir::Files);
        QCOMPARE(QDir(cliDir.path()).entryList(QDir::Files), names);
        for (const QString& name : names) {
            QFile a(cliDir.filePath(name));
            QFile b(engineDir.filePath(name));
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            QVERIFY2(a.readAll() == b.readAll(), qPrintable(name));
        }

        // Any day of a month stands for its last day; kind 2 writes "K" files with the letter number.
        const CliRun letter = RunProgram(QStringLiteral("mirel-cli"),
                               args + QStringList{QStringLiteral("--yes"), QStringLiteral("--period"),
                                                  QStringLiteral("2024-11-05"), QStringLiteral("--kind"),
                                                  QStringLiteral("2"), QStringLiteral("--correction"),
                                                  QStringLiteral("1"), QStringLiteral("--letter"),
                                                  QStringLiteral("S-9/OJK")},
                               WithPassword());
        QCOMPARE(letter.code, 0);
        // Kind 2 puts K in the file name, and the period 2024-11-05 becomes 20241130, the last day
        // of November.
        QFile header(cliDir.filePath(QStringLiteral("LBBPRK-0600-K-M-20241130-600999-01.txt")));
        QVERIFY(header.open(QIODevice::ReadOnly));
        // The header's fields, split by |, are H01, sector 010201, institution 600999, period
        // 2024-11-30, LBBPRK, form 0600, kind 2 and the letter S-9/OJK, and the line ends with CR
        // LF.
        QCOMPARE(header.readLine(), QByteArray("H01|010201|600999|2024-11-30|LBBPRK|0600|2|S-9/OJK\r\n"));
    }
};

MIREL_TEST(CliTest)
#include "tst_cli.moc"
