// The working database from the shipped migrations: script splitting, a second
// run changing nothing, and shared tables as views onto the core database.
#include "core/common/SqlRunner.h"
#include "core/schema/Migrations.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Tests of SplitSqlScript and InitWorkingDatabase against a live server through TestDb; every test
// that makes a database besides TestDb's own drops it again before its last comparison.
class MigrationsTest : public QObject {
    Q_OBJECT

    // The first column of every row of `sql`.
    static QStringList rowsOf(TestDb& t, const QString& sql) {
        // Runs `sql` on t's connection and reads column 0 of each row as text; a query with no
        // rows gives an empty list.
        db::Result r = t.con().query(sql);
        QStringList out;
        while (r.next())
            out << r.text(0);
        return out;
    }

    // The values are put into the query text with arg(), so only fixed names from these tests are
    // passed; ORDER BY makes two lists comparable with QCOMPARE or contains().
    static QStringList tablesOf(TestDb& t, const QString& schema, const QString& type) {
        return rowsOf(t, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                        "TABLE_SCHEMA='%1' AND TABLE_TYPE='%2' ORDER BY TABLE_NAME")
                             .arg(schema, type));
    }

    // Every column and index of a schema, one line each, in a stable order.
    static QStringList schemaOf(TestDb& t, const QString& schema) {
        // CONCAT_WS skips NULL arguments, so IFNULL keeps a column without a default or collation
        // from losing a field and lining up with a different column; 'NULL' also tells "no
        // default" apart from an empty-string default. No line holds the schema name, so two
        // databases give equal lists when their structure matches.
        return rowsOf(t, QStringLiteral("SELECT CONCAT_WS('|', TABLE_NAME, ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, "
                                        "IS_NULLABLE, IFNULL(COLUMN_DEFAULT, 'NULL'), EXTRA, IFNULL(COLLATION_NAME, '')) "
                                        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='%1' ORDER BY TABLE_NAME, "
                                        "ORDINAL_POSITION")
                             .arg(schema)) +
               rowsOf(t, QStringLiteral("SELECT CONCAT_WS('|', TABLE_NAME, INDEX_NAME, NON_UNIQUE, SEQ_IN_INDEX, "
                                        "COLUMN_NAME) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA='%1' "
                                        "ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX")
                             .arg(schema));
    }

private slots:
    // Each row pairs a script with the statements expected back: trimmed, without their
    // terminator, and with comments and DELIMITER lines gone.
    void splitScript_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("plain") << "SELECT 1; SELECT 2;" << QStringList{"SELECT 1", "SELECT 2"};
        QTest::newRow("delimiter in quotes") << "INSERT INTO t VALUES ('a;b', \"c;d\", `e;f`);"
                                             << QStringList{"INSERT INTO t VALUES ('a;b', \"c;d\", `e;f`)"};
        // The doubled quote stays inside the string, so the semicolon after "it''s" does not
        // split; the final "SELECT 3" has no terminator and is still returned.
        QTest::newRow("doubled quote") << "SELECT 'it''s; fine'; SELECT 3"
                                       << QStringList{"SELECT 'it''s; fine'", "SELECT 3"};
        QTest::newRow("comments") << "-- a; comment\nSELECT 1; /* b; c */ SELECT 2; # d; e\n"
                                  << QStringList{"SELECT 1", "SELECT 2"};
        // As in MySQL, "--" starts a comment only when a blank follows it, so "1--1" stays an
        // expression and the statement is whole.
        QTest::newRow("double dash without blank is minus") << "SELECT 1--1;" << QStringList{"SELECT 1--1"};
        // After "DELIMITER $$" only $$ ends a statement, so the semicolon after RETURN 1 stays in
        // the body; "DELIMITER ;" restores the plain terminator for SELECT f().
        QTest::newRow("delimiter block")
            << "DELIMITER $$\nCREATE FUNCTION f() RETURNS INT BEGIN RETURN 1; END$$\nDELIMITER ;\nSELECT f();"
            << QStringList{"CREATE FUNCTION f() RETURNS INT BEGIN RETURN 1; END", "SELECT f()"};
    }
    void splitScript() {
        QFETCH(QString, script);
        QFETCH(QStringList, statements);
        QCOMPARE(SplitSqlScript(script), statements);
    }

    // A database made by the first released step and upgraded step by step is
    // the same, column for column and index for index, as a new one: the
    // steps are files that never change, so neither can drift.
    void upgradeFromTheFirstStepEqualsANewDatabase() {
        // TestDb's own database, fresh.name(), serves as the newly made database that the upgraded
        // one must match; `old` is a second database on the same connection.
        TestDb fresh(QStringLiteral("migfresh"));
        const QString old = UniqueDatabaseName(QStringLiteral("migold"));
        const std::vector<Migration> steps = ShippedMigrations();
        // The manual replay below is only "the first released step" if the shipped list begins at
        // version 1.
        QCOMPARE(steps.front().version, 1);
        // The database is created with the same character set and collation, because schemaOf
        // compares COLLATION_NAME per column.
        fresh.exec(QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(old));
        fresh.con().selectDatabase(old);
        // A database left at version 1 is imitated by hand: the version table, each statement of
        // step 1 through SplitSqlScript, then the row recording step 1.
        fresh.exec(QStringLiteral("CREATE TABLE `mirel_schema_version` (`version` INT NOT NULL PRIMARY KEY, "
                                  "`name` VARCHAR(200) NOT NULL, `applied_at` DATETIME NOT NULL) ENGINE=InnoDB "
                                  "DEFAULT CHARSET=utf8mb4"));
        for (const QString& statement : SplitSqlScript(steps.front().sql))
            fresh.exec(statement);
        fresh.exec(QStringLiteral("INSERT INTO mirel_schema_version VALUES (1, '%1', NOW())").arg(steps.front().name));
        // SharedTables::Own keeps shared tables as tables of this database rather than views onto
        // the core database.
        const InitDbReport upgrade = InitWorkingDatabase(fresh.con(), old, fresh.session().NamaDatabaseCore,
                                                         SharedTables::Own);
        QCOMPARE(upgrade.versionBefore, 1);
        // Every step after the first is applied once: with N shipped steps, N-1 are applied.
        QCOMPARE(int(upgrade.applied.size()), int(steps.size()) - 1);
        const QStringList upgraded = schemaOf(fresh, old);
        const QStringList made = schemaOf(fresh, fresh.name());
        // The old database is dropped before any check, because a failing QCOMPARE returns from
        // the test and would leave it behind; the connection then goes back to fresh's database.
        fresh.exec(QStringLiteral("DROP DATABASE `%1`").arg(old));
        fresh.con().selectDatabase(fresh.name());
        // More than 1000 lines guards against two empty or nearly empty readings comparing equal
        // and passing.
        QVERIFY(made.size() > 1000);
        QCOMPARE(upgraded, made);
    }

    // A step that fails halfway (here a list the step alters is a view)
    // names itself; once the cause is gone the next run finishes the same
    // schema as an unbroken one.
    void stepBrokenHalfwayFinishesOnTheNextRun() {
        TestDb fresh(QStringLiteral("migbroken"));
        const QString broken = UniqueDatabaseName(QStringLiteral("migbroken"));
        fresh.exec(QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(broken));
        // The database and the view exist before InitWorkingDatabase runs, so it works on an
        // existing database whose mirel_ref_group is not a table.
        fresh.exec(QStringLiteral("CREATE VIEW `%1`.mirel_ref_group AS SELECT 1 AS id").arg(broken));
        try {
            InitWorkingDatabase(fresh.con(), broken, fresh.session().NamaDatabaseCore, SharedTables::Own);
            // Reached only if no DbError was thrown.
            QFAIL("a step over a view finished");
        } catch (const db::DbError& e) {
            // The message must begin with the fixed text naming the step file,
            // 0102_code_tables.sql.
            QVERIFY2(e.message().startsWith(QStringLiteral("Langkah skema 0102_code_tables.sql tidak selesai")),
                     qPrintable(e.message()));
        }
        // The failing step is not recorded: the highest version is 101, the step before it.
        QCOMPARE(fresh.value(QStringLiteral("SELECT MAX(version) FROM `%1`.mirel_schema_version").arg(broken)),
                 QStringLiteral("101"));
        fresh.exec(QStringLiteral("DROP VIEW `%1`.mirel_ref_group").arg(broken));
        // The rerun begins after version 101, so 0102 runs again over whatever it made before
        // failing; the comparison at the end requires that to end in the same schema.
        const InitDbReport again =
            InitWorkingDatabase(fresh.con(), broken, fresh.session().NamaDatabaseCore, SharedTables::Own);
        QCOMPARE(again.versionBefore, 101);
        const QStringList finished = schemaOf(fresh, broken);
        // Read first, then dropped before comparing, for the same reason as in the upgrade test.
        fresh.exec(QStringLiteral("DROP DATABASE `%1`").arg(broken));
        fresh.con().selectDatabase(fresh.name());
        QCOMPARE(finished, schemaOf(fresh, fresh.name()));
    }

    void createsEverythingAndSecondRunChangesNothing() {
        TestDb t(QStringLiteral("mig"));
        // Only BASE TABLE rows count, so a view of one of these names would not satisfy the check.
        const QStringList tables = tablesOf(t, t.name(), QStringLiteral("BASE TABLE"));
        for (const char* name : {"parameter", "user", "user_password", "user_log", "rakit_logbin", "menu", "trust",
                                 "group_menu", "daftar_dblock", "setup", "app_kode_kantor", "app_kode_perk_limit",
                                 "hari_libur", "label_form", "perkiraan", "transaksi_master", "transaksi_detail",
                                 "tabtrans", "deptrans", "kretrans", "sistem", "mirel_schema_version"})
            QVERIFY2(tables.contains(QString::fromLatin1(name)), name);
        // get_tgl() is compared with today's date as yyyy-MM-dd text; for get_jam() only the
        // length is checked, since its value changes every second.
        QCOMPARE(t.value(QStringLiteral("SELECT get_tgl()")), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(t.value(QStringLiteral("SELECT LENGTH(get_jam())")), QStringLiteral("8"));

        // Rows written between the runs must survive: a rerun that recreated or emptied these
        // tables would lose them.
        t.exec(QStringLiteral("INSERT INTO parameter VALUES ('X', 'keep me')"));
        t.exec(QStringLiteral("INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-01-31')"));
        // The whole version list as one string, to show the second run records no version.
        const QString versions = t.value(QStringLiteral("SELECT GROUP_CONCAT(version) FROM mirel_schema_version"));
        const InitDbReport again = InitWorkingDatabase(t.con(), t.name(), t.session().NamaDatabaseCore, SharedTables::Own);
        // The database already exists, no step is applied and the version is unchanged.
        QVERIFY(!again.createdDatabase);
        QVERIFY(again.applied.isEmpty());
        QCOMPARE(again.versionAfter, again.versionBefore);
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(version) FROM mirel_schema_version")), versions);
        QCOMPARE(t.value(QStringLiteral("SELECT value FROM parameter WHERE id='X'")), QStringLiteral("keep me"));
        QCOMPARE(t.value(QStringLiteral("SELECT tanggal FROM sistem")), QStringLiteral("2024-01-31"));
    }

    void keysTheStatementsRelyOn() {
        TestDb t(QStringLiteral("keys"));
        // Both rows share one value of jenis; a single row afterwards shows sistem has a unique
        // key they collide on, so ON DUPLICATE KEY UPDATE changes the row instead of adding one.
        t.exec(QStringLiteral("INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL','2024-01-31')"));
        t.exec(QStringLiteral("INSERT INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL','2024-02-29') "
                              "ON DUPLICATE KEY UPDATE tanggal='2024-02-29'"));
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM sistem")), QStringLiteral("1"));
        // The same statement twice: the first adds ('fr_X','a'), the second collides and sets 'b';
        // GROUP_CONCAT giving only "b" means one updated row.
        t.exec(QStringLiteral("INSERT INTO label_form (nama_form, file_label, user, waktu) VALUES "
                              "('fr_X','a','u',NOW()) ON DUPLICATE KEY UPDATE file_label='b'"));
        t.exec(QStringLiteral("INSERT INTO label_form (nama_form, file_label, user, waktu) VALUES "
                              "('fr_X','a','u',NOW()) ON DUPLICATE KEY UPDATE file_label='b'"));
        QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(file_label) FROM label_form")), QStringLiteral("b"));
        // Two rows with id 'A' in one statement must be refused, so parameter's id is unique.
        QVERIFY_THROWS_EXCEPTION(db::DbError, t.exec(QStringLiteral("INSERT INTO parameter VALUES ('A','1'),('A','2')")));
    }

    void sharedTablesAsViewsOntoTheCoreDatabase() {
        TestDb t(QStringLiteral("views"));
        // The core database gets the same shared tables, from the same migration.
        const QString core = t.session().NamaDatabaseCore;
        // The core database is emptied by dropping and recreating it, then only the migrations
        // whose text contains the marker "-- shared:" are run in it.
        t.exec(QStringLiteral("DROP DATABASE `%1`").arg(core));
        t.exec(QStringLiteral("CREATE DATABASE `%1`").arg(core));
        // Selecting core means the unqualified statements below, including the hari_libur insert,
        // go to the core database.
        t.con().selectDatabase(core);
        for (const Migration& m : ShippedMigrations())
            if (m.sql.contains(QStringLiteral("-- shared:")))
                for (const QString& s : SplitSqlScript(m.sql))
                    t.exec(s);
        // A row that exists only in core, to be read later through the working database's view.
        t.exec(QStringLiteral("INSERT INTO hari_libur (tgl, keterangan) VALUES ('2024-12-25','Natal')"));

        // A working database built with views from the start.
        const QString work = UniqueDatabaseName(QStringLiteral("vw"));
        // Views mode on a database that does not exist: it is created, one view is made per shared
        // table name, and no own table is kept.
        const InitDbReport r = InitWorkingDatabase(t.con(), work, core, SharedTables::Views);
        QVERIFY(r.createdDatabase);
        QCOMPARE(r.viewsMade.size(), SharedTableNames().size());
        QVERIFY(r.keptTables.isEmpty());
        // label_form stays a base table of the working database, while the number of views equals
        // the number of shared names.
        QVERIFY(tablesOf(t, work, QStringLiteral("BASE TABLE")).contains(QStringLiteral("label_form")));
        QCOMPARE(tablesOf(t, work, QStringLiteral("VIEW")).size(), SharedTableNames().size());

        // Reads and the parameter store's upsert go through to the core tables.
        Session s = t.session();
        // A separate DataModule whose session points at the working database, so reads and writes
        // go through its views.
        s.NamaDatabase = work;
        DataModule dm(s, t.prompter());
        dm.connect(ServerOptions());
        dm.con().selectDatabase(work);
        QCOMPARE(GetSqlValue(dm, QStringLiteral("SELECT keterangan FROM %1.hari_libur").arg(work)), QStringLiteral("Natal"));
        // P1 does not exist yet: GetParameter returns the default d1 and, as the next line shows,
        // stores it in core's parameter table through the view.
        QCOMPARE(GetParameter(dm, QStringLiteral("P1"), QStringLiteral("d1")), QStringLiteral("d1"));
        QCOMPARE(t.value(QStringLiteral("SELECT value FROM `%1`.parameter WHERE id='P1'").arg(core)), QStringLiteral("d1"));
        // SetParameter returns true and its upsert through the view changes core's row from d1 to
        // d2.
        QVERIFY(SetParameter(dm, QStringLiteral("P1"), QStringLiteral("d2")));
        QCOMPARE(t.value(QStringLiteral("SELECT value FROM `%1`.parameter WHERE id='P1'").arg(core)), QStringLiteral("d2"));

        // An existing own table with rows is never replaced by a view.
        t.exec(QStringLiteral("DROP VIEW `%1`.hari_libur").arg(work));
        // The view is replaced by an own table with a row of its own before running Views mode
        // again.
        t.exec(QStringLiteral("CREATE TABLE `%1`.hari_libur (tgl DATE PRIMARY KEY, keterangan VARCHAR(50))").arg(work));
        t.exec(QStringLiteral("INSERT INTO `%1`.hari_libur VALUES ('2024-08-17','HUT RI')").arg(work));
        // On the rerun the other views already exist, so none is made, and hari_libur is reported
        // as kept with its row unchanged.
        const InitDbReport again = InitWorkingDatabase(t.con(), work, core, SharedTables::Views);
        QCOMPARE(again.keptTables, QStringList{QStringLiteral("hari_libur")});
        QVERIFY(again.viewsMade.isEmpty());
        QCOMPARE(t.value(QStringLiteral("SELECT keterangan FROM `%1`.hari_libur").arg(work)), QStringLiteral("HUT RI"));
        t.exec(QStringLiteral("DROP DATABASE `%1`").arg(work));
    }

    void viewsNeedTheCoreTables() {
        TestDb t(QStringLiteral("nocore"));
        const QString work = UniqueDatabaseName(QStringLiteral("nc"));
        try {
            // A core database name that does not exist; the error must name it.
            InitWorkingDatabase(t.con(), work, QStringLiteral("no_such_core_db"), SharedTables::Views);
            QFAIL("views made onto a missing core database");
        } catch (const db::DbError& e) {
            QVERIFY(e.message().contains(QStringLiteral("no_such_core_db")));
        }
        // IF EXISTS, since whether `work` was created before the failure is not fixed by this
        // test.
        t.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(work));
    }
};

MIREL_TEST(MigrationsTest)
#include "tst_migrations.moc"
