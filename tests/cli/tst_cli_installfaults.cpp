// mirel-cli over damaged installation data: a registry row naming a missing
// table, a missing reference list, an older working database, a core database
// missing what an import reads, a damaged settings file. Each run ends with a
// message naming what is missing, never a crash, and changes nothing.
#include "CliRun.h"
#include "core/data/IniFile.h"
#include "core/report/ReportMonth.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Runs mirel-cli against one working database that each test damages on purpose and then mends, so
// the slots share that database and each must leave it as it found it; the settings file sits in a
// temporary folder kept for the whole class.
class CliInstallFaultsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Created in initTestCase and dropped in cleanupTestCase by resetting the pointer; every
    // helper dereferences it, so none may run before initTestCase.
    std::unique_ptr<TestDb> t;

    // The settings file handed to every run; damagedSettingsFile writes its own bytes here and
    // removes the file afterwards, so later runs start without one.
    QString ini() const { return dir.filePath(QStringLiteral("mirel.ini")); }
    CliRun cli(const QStringList& args) { return RunCli(ini(), t->name(), args); }
    // Form tables and restore points, and the loan row, so a refused run can
    // be seen to have left them.
    QString state() {
        // Joins the count of tables whose names begin with mirel_f and the seeded 0600 row's three
        // columns, for example "<count>/R-1,1000,1" plus whatever the column types print; a run
        // that created a form table or touched the row changes the string.
        return t->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                       "TABLE_SCHEMA=DATABASE() AND TABLE_NAME REGEXP '^mirel_f'")) +
               QLatin1Char('/') +
               t->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', no_rekening, baki_debet, sifat_kredit)) "
                                       "FROM mirel_f0600"));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("cliinst"));
        t->exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('MIREL_KODE_LJK', '600999')"));
        // REPLACE lets this step succeed whether or not the fresh schema already holds a TGL_MIREL
        // row under the same key.
        t->exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-12-31')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (sandi_kantor, no_cif, no_rekening, kualitas, baki_debet, "
                               "sifat_kredit) VALUES ('001', 'C1', 'R-1', '1', 1000, '1')"));
    }
    // Resetting the pointer drops the working database before the temporary folder is removed with
    // the object.
    void cleanupTestCase() { t.reset(); }

    // Each run stops before it writes, naming what is missing.
    void damagedDataIsNamed_data() {
        // SQL that damages the database just before the run.
        QTest::addColumn<QStringList>("breakIt");
        // SQL that undoes breakIt right after the run, before the second run of the same
        // arguments.
        QTest::addColumn<QStringList>("mendIt");
        QTest::addColumn<QStringList>("args");
        // Text expected in the error output; the letters DB in it are replaced by the working
        // database's name before the check.
        QTest::addColumn<QString>("named");
        // Registers form 0650 with a table that was never created, so any command walking every
        // registered form meets a missing table.
        const QStringList registryRow{"INSERT INTO mirel_ref_kode_form (kode_form, nama_form, nama_table) "
                                      "VALUES ('0650', 'Tidak ada', 'mirel_f0650')"};
        const QStringList registryMended{"DELETE FROM mirel_ref_kode_form WHERE kode_form='0650'"};
        const QString registryNamed = QStringLiteral("Tabel mirel_f0650 untuk Form 0650 (mirel_ref_kode_form) tidak "
                                                     "ditemukan");
        QTest::newRow("registry: export-all")
            << registryRow << registryMended << QStringList{"--yes", "export-all", "--out", "OUT"} << registryNamed;
        QTest::newRow("registry: save-point")
            << registryRow << registryMended << QStringList{"--yes", "save-point"} << registryNamed;
        QTest::newRow("reference list: validate")
            << QStringList{"RENAME TABLE mirel_ref_sifat_kredit TO simpan_sifat_kredit"}
            << QStringList{"RENAME TABLE simpan_sifat_kredit TO mirel_ref_sifat_kredit"}
            << QStringList{"validate", "--form", "0600"} << "0600: Tabel DB.mirel_ref_sifat_kredit tidak ditemukan";
        QTest::newRow("reference list: load-reference")
            << QStringList{"RENAME TABLE mirel_ref_sifat_kredit TO simpan_sifat_kredit"}
            << QStringList{"RENAME TABLE simpan_sifat_kredit TO mirel_ref_sifat_kredit"}
            << QStringList{"load-reference", "REF"} << "tabel tidak dikenal: mirel_ref_sifat_kredit";
        // Drops the table and the version row of step 105 so the database reads as version 104;
        // upgraded recreates the table from the copy made before the damage and puts the version
        // row back.
        const QStringList older{"DROP TABLE mirel_kunci_form", "DELETE FROM mirel_schema_version WHERE version=105"};
        const QStringList upgraded{"CREATE TABLE mirel_kunci_form LIKE simpan_kunci_form",
                                   "INSERT INTO mirel_schema_version VALUES (105, '0105_form_lock.sql', NOW())"};
        const QString behind = QStringLiteral("Database DB masih pada versi skema 104, program ini memerlukan versi 105 "
                                              "(belum dijalankan: 0105_form_lock.sql). Run mirel-cli init-db");
        QTest::newRow("older schema: export-all")
            << older << upgraded << QStringList{"--yes", "export-all", "--out", "OUT"} << behind;
        QTest::newRow("older schema: period") << older << upgraded << QStringList{"period"} << behind;
        QTest::newRow("older schema: save-point") << older << upgraded << QStringList{"--yes", "save-point"} << behind;
    }
    void damagedDataIsNamed() {
        QFETCH(QStringList, breakIt);
        QFETCH(QStringList, mendIt);
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        QTemporaryDir out;
        QTemporaryDir ref;
        const QString list = QStringLiteral("mirel_ref_sifat_kredit.tsv");
        // Copies the reference list from the source tree, found through MIREL_SOURCE_DIR, into a
        // temporary folder so load-reference has a file to read.
        QVERIFY(QFile::copy(qEnvironmentVariable("MIREL_SOURCE_DIR") + QStringLiteral("/db/reference/") + list,
                            ref.filePath(list)));
        args.replaceInStrings(QStringLiteral("OUT"), out.path());
        args.replaceInStrings(QStringLiteral("REF"), ref.path());
        // Keeps an empty copy of mirel_kunci_form's structure before the older-schema rows drop
        // it; IF NOT EXISTS makes later rows reuse the first copy.
        t->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS simpan_kunci_form LIKE mirel_kunci_form"));
        // Taken before the damage and compared after mending, so only what the run itself left
        // behind can differ.
        const QString before = state();
        for (const QString& sql : breakIt)
            t->exec(sql);
        const CliRun r = cli(args);
        // Mending comes before every check, so a failing QCOMPARE, which returns from the slot,
        // still leaves the database whole for the next row.
        for (const QString& sql : mendIt)
            t->exec(sql);
        QVERIFY2(!r.crashed, qPrintable(r.err));
        QCOMPARE(r.code, 1);
        // Replaces on a copy of named, so the fetched value stays as it was.
        QVERIFY2(r.err.contains(QString(named).replace(QStringLiteral("DB"), t->name())), qPrintable(r.err));
        // No file may reach the output folder; rows without --out pass this trivially.
        QVERIFY(QDir(out.path()).isEmpty());
        QCOMPARE(state(), before);
        // Mended, the same run goes through.
        const CliRun again = cli(args);
        QVERIFY2(again.code == 0 || again.code == 4, qPrintable(again.err));
        // A successful save-point leaves month records behind; they are deleted so the next row
        // starts from the same records.
        if (args.contains(QStringLiteral("save-point")))
            t->exec(QStringLiteral("DELETE FROM mirel_bulan_form WHERE kode_arsip <> ''"));
        // Drops each table shaped like a saved month, mirel_f plus four digits, underscore, six
        // digits such as mirel_f0600_122024, so state() counts the same tables in the next row.
        for (const QString& table : t->column(QStringLiteral(
                 "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() AND "
                 "TABLE_NAME REGEXP '^mirel_f[0-9]{4}_[0-9]{6}$'")))
            t->exec(QStringLiteral("DROP TABLE `%1`").arg(table));
    }

    // An older working database is refused until init-db applies the missing
    // step, which it does without touching the rows.
    void initDbUpgradesAnOlderDatabase() {
        // The same damage as the older-schema rows, but here init-db mends it, so later slots run
        // on the upgraded database.
        t->exec(QStringLiteral("DROP TABLE mirel_kunci_form"));
        t->exec(QStringLiteral("DELETE FROM mirel_schema_version WHERE version=105"));
        // Behind the schema even the read-only period command is refused.
        QCOMPARE(cli({QStringLiteral("period")}).code, 1);
        // init-db reports the version step and the one script it ran.
        const CliRun init = cli({QStringLiteral("init-db")});
        QVERIFY2(init.code == 0, qPrintable(init.err));
        QVERIFY2(init.out.contains(QStringLiteral("schema version 104 -> 105")), qPrintable(init.out));
        QVERIFY2(init.out.contains(QStringLiteral("applied 0105_form_lock.sql")), qPrintable(init.out));
        const CliRun period = cli({QStringLiteral("period")});
        QVERIFY2(period.code == 0, qPrintable(period.err));
        // The seeded row is still the only one, so the upgrade kept the rows.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600")), QStringLiteral("1"));
    }

    // A damaged settings file: the command still runs on the command line's
    // connection, and saving a connection keeps the file's other settings.
    void damagedSettingsFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The Skin value expected in the Configuration section after save-connection; empty where
        // the damaged file holds none to keep.
        QTest::addColumn<QString>("skin");
        QTest::newRow("empty") << QByteArray() << QString();
        // Ends mid-value inside KONEKSI_01 without a newline, so the saved Name must take the
        // place of the half-written one.
        QTest::newRow("truncated mid-line")
            << QByteArray("[Configuration]\r\nSkin=Biru\r\n[KONEKSI_01]\r\nName=PUS") << "Biru";
        // The explicit length of 12 keeps the embedded zero bytes, where the char-pointer
        // constructor alone would stop at the first one.
        QTest::newRow("binary garbage") << QByteArray("\x7F\x00\xFF\xC3\x28[\x00\r\n=\x01\x02", 12) << QString();
        // A byte above 0x7F followed by a line break is not valid UTF-8, yet the Skin line before
        // it must survive the save.
        QTest::newRow("Latin-1 bytes") << QByteArray("[Configuration]\r\nSkin=Biru\r\nKota=Bogor \xE9\r\n") << "Biru";
        // Little-endian UTF-16: the byte order mark FF FE, then each ASCII byte followed by a zero
        // byte.
        QByteArray wide("\xFF\xFE");
        for (const char c : QByteArray("[Configuration]\r\nSkin=Biru\r\n"))
            wide += QByteArray(1, c) + QByteArray(1, '\0');
        QTest::newRow("UTF-16 with BOM") << wide << "Biru";
    }
    void damagedSettingsFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, skin);
        {
            QFile f(ini());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        const CliRun period = cli({QStringLiteral("period")});
        QVERIFY2(!period.crashed && period.code == 0, qPrintable(period.err));
        // Writes the connection into KONEKSI_01 of the same file; the name comes back upper-cased,
        // "uji" as "UJI".
        const CliRun saved = cli({QStringLiteral("save-connection"), QStringLiteral("--name"), QStringLiteral("uji")});
        QVERIFY2(!saved.crashed && saved.code == 0, qPrintable(saved.err));
        QCOMPARE(ReadIniText(ini(), QStringLiteral("KONEKSI_01"), QStringLiteral("Name")), QStringLiteral("UJI"));
        QCOMPARE(ReadIniText(ini(), QStringLiteral("Configuration"), QStringLiteral("Skin")), skin);
        // Removes the file so the next row writes into a fresh one.
        QFile::remove(ini());
    }
};

// A core-banking database missing a table or view an import reads: the import
// fails naming it and the form keeps its rows.
class CliCoreFaultsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TestDb> t;
    // Built on *t, so cleanupTestCase resets it before t.
    std::unique_ptr<DemoCore> bank;

    // Runs the import with the demo's views database as the working one and its core database as
    // the source, always for 2024-12-31.
    CliRun import(const QString& code) {
        return RunCli(dir.filePath(QStringLiteral("mirel.ini")), bank->views(), bank->core(),
                      {QStringLiteral("--yes"), QStringLiteral("import"), code, QStringLiteral("--period"),
                       QStringLiteral("2024-12-31")});
    }
    // CHECKSUM TABLE returns the table name, then the checksum in column 1; joined with the row
    // count, any added, removed or changed row alters the result.
    QString rows(const QString& code) {
        db::Result r = t->con().query(QStringLiteral("CHECKSUM TABLE `%1`.mirel_f%2").arg(bank->views(), code));
        return (r.next() ? r.text(1) : QString()) + QLatin1Char('/') +
               t->value(QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f%2").arg(bank->views(), code));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("clicore"));
        // Two offices and a December 2024 period, matching the period every import asks for.
        bank = std::make_unique<DemoCore>(*t, demo::DemoBankOptions{.seed = 7, .offices = 2, .loans = 30, .savings = 10,
                                                                    .deposits = 5, .months = 3,
                                                                    .period = ReportMonth(QDate(2024, 12, 31))},
                                          QStringLiteral("clicore"));
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }

    void missingCoreObject_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("object"); // renamed away in the core, then back
        QTest::addColumn<QString>("named");
        QTest::newRow("0600 without the loan table") << "0600" << "kredit" << "Tabel CORE.kredit tidak ditemukan";
        QTest::newRow("0016 without the customers view") << "0016" << "view_nasabah_id" << "view_nasabah_id";
    }
    void missingCoreObject() {
        QFETCH(QString, code);
        QFETCH(QString, object);
        QFETCH(QString, named);
        // A first import must succeed so the form holds rows whose fingerprint the failed import
        // has to keep.
        const CliRun first = import(code);
        QVERIFY2(first.code == 0, qPrintable(first.err));
        const QString before = rows(code);
        // Renamed away only for the next run and back right after it, before any check can return
        // early and leave the core broken.
        t->exec(QStringLiteral("RENAME TABLE `%1`.`%2` TO `%1`.`%2_simpan`").arg(bank->core(), object));
        const CliRun r = import(code);
        t->exec(QStringLiteral("RENAME TABLE `%1`.`%2_simpan` TO `%1`.`%2`").arg(bank->core(), object));
        QVERIFY2(!r.crashed, qPrintable(r.err));
        QCOMPARE(r.code, 1);
        // replace changes named itself; each row fetches it afresh, so nothing carries over.
        QVERIFY2(r.err.contains(named.replace(QStringLiteral("CORE"), bank->core())), qPrintable(r.err));
        QCOMPARE(rows(code), before);
    }
};

MIREL_TEST(CliInstallFaultsTest)
MIREL_TEST(CliCoreFaultsTest)
#include "tst_cli_installfaults.moc"
