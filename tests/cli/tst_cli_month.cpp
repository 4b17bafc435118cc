// The month's close from the command line: period and set-period, save-point,
// update-status, change-month (refused before update-status), archives and
// the restores, with their exit codes and one line per unit of work.
#include "CliRun.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Walks one working database through a month close; monthCycle's steps depend on each other in
// order, and the slots after it, which Qt Test runs in declaration order, work on the state it
// leaves.
class CliMonthTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TestDb> t;

    CliRun cli(const QStringList& args) { return RunCli(dir.filePath(QStringLiteral("mirel.ini")), t->name(), args); }
    // Reads the stored report period as text, such as 2024-11-30.
    QString period() { return t->value(QStringLiteral("SELECT tanggal FROM sistem WHERE jenis='TGL_MIREL'")); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("climonth"));
        t->exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('MIREL_KODE_LJK', '600999')"));
        // A small report set keeps the runs quick.
        t->exec(QStringLiteral("DELETE FROM mirel_ref_kode_form WHERE kode_form NOT IN ('0001','0500','0600')"));
        // Two rows, which appear as "2 rows" in the save-point and update-status lines and are
        // counted again after the restore.
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('A-1', 10), ('A-2', 20)"));
    }
    void cleanupTestCase() { t.reset(); }

    void monthCycle() {
        CliRun r = cli({QStringLiteral("period")});
        QCOMPARE(r.code, 1); // nothing stored yet
        QVERIFY2(r.err.contains(QStringLiteral("set-period")), qPrintable(r.err));
        // Any day is stored as its month's end: 2024-11-03 becomes 2024-11-30, as the next check
        // reads.
        QCOMPARE(cli({QStringLiteral("set-period"), QStringLiteral("2024-11-03")}).code, 0);
        r = cli({QStringLiteral("period")});
        QCOMPARE(r.out, QStringLiteral("2024-11-30\n"));

        // Without --yes the question ends the run with 3 and nothing made.
        QCOMPARE(cli({QStringLiteral("save-point")}).code, 3);
        // The restore-point table is the form table suffixed with month and year, 112024 for
        // November 2024; the refused run must not have made it.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                         "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='mirel_f0600_112024'")),
                 QStringLiteral("0"));
        // One line per form in code order, with the rows copied.
        r = cli({QStringLiteral("--yes"), QStringLiteral("save-point")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("0001: mirel_f0001 -> mirel_f0001_112024, 0 rows\n"
                                       "0500: mirel_f0500 -> mirel_f0500_112024, 0 rows\n"
                                       "0600: mirel_f0600 -> mirel_f0600_112024, 2 rows\n"));

        // change-month before update-status is refused and the period stays November.
        r = cli({QStringLiteral("--yes"), QStringLiteral("change-month")});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Maaf, Anda belum melakukan Update Status")), qPrintable(r.err));
        QCOMPARE(period(), QStringLiteral("2024-11-30"));

        // update-status moves each restore point into the form's _arsip table and ends by naming
        // archive 1_112024.
        r = cli({QStringLiteral("--yes"), QStringLiteral("update-status")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.endsWith(QStringLiteral("0600: mirel_f0600_112024 -> mirel_f0600_arsip, 2 rows\n"
                                               "archive 1_112024\n")),
                 qPrintable(r.out));
        r = cli({QStringLiteral("archives")});
        QCOMPARE(r.code, 0);
        // Exactly one archive is listed, its name then its period.
        QVERIFY2(r.out.startsWith(QStringLiteral("1_112024 2024-11-30 ")), qPrintable(r.out));
        QCOMPARE(r.out.count(QLatin1Char('\n')), 1);

        // The period moves to the next month's end, 2024-11-30 to 2024-12-31.
        r = cli({QStringLiteral("--yes"), QStringLiteral("change-month")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("report period 2024-12-31\n"));
        // An archived month is not set by hand.
        r = cli({QStringLiteral("set-period"), QStringLiteral("2024-11-30")});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("1_112024")), qPrintable(r.err));
        QCOMPARE(period(), QStringLiteral("2024-12-31"));

        // Empties the form so the restore can be seen to bring both rows back.
        t->exec(QStringLiteral("DELETE FROM mirel_f0600"));
        // A restore point is gone after update-status; the archive brings November back.
        r = cli({QStringLiteral("--yes"), QStringLiteral("restore-point"), QStringLiteral("--archive"),
                 QStringLiteral("1_112024")});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Table Restore Point tidak ditemukan...!")), qPrintable(r.err));
        // restore-data brings back the archive's rows and its period, November.
        r = cli({QStringLiteral("--yes"), QStringLiteral("restore-data"), QStringLiteral("--archive"),
                 QStringLiteral("1_112024")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.endsWith(QStringLiteral("archive 1_112024, period 2024-11-30\n")), qPrintable(r.out));
        QCOMPARE(period(), QStringLiteral("2024-11-30"));
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600")), QStringLiteral("2"));
        // After restore-data the restore point for that archive exists again, so the command
        // refused before now succeeds.
        r = cli({QStringLiteral("--yes"), QStringLiteral("restore-point"), QStringLiteral("--archive"),
                 QStringLiteral("1_112024")});
        QCOMPARE(r.code, 0);
    }

    // A new demo bank's month becomes the report period of an existing working database.
    void demoBankStoresItsPeriod() {
        // A fresh name so the demo's core database clashes with no other; it is dropped before the
        // checks, which may return early.
        const QString core = UniqueDatabaseName(QStringLiteral("clidemo"));
        const CliRun r = cli({QStringLiteral("--core-database"), core, QStringLiteral("--yes"),
                              QStringLiteral("demo-bank"), QStringLiteral("--loans"), QStringLiteral("40"),
                              QStringLiteral("--savings"), QStringLiteral("20"), QStringLiteral("--deposits"),
                              QStringLiteral("10"), QStringLiteral("--months"), QStringLiteral("1"),
                              QStringLiteral("--period"), QStringLiteral("2025-06-30")});
        t->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(core));
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QStringLiteral("report period 2025-06-30 stored in ") + t->name()), qPrintable(r.out));
        QCOMPARE(period(), QStringLiteral("2025-06-30"));
    }

    // Exit code 2 for a command line the program cannot read, 1 for a readable one the data
    // refuses, such as an archive that does not exist.
    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::newRow("restore without archive") << QStringList{"restore-data"} << 2;
        QTest::newRow("unknown archive") << QStringList{"--yes", "restore-data", "--archive", "9_999999"} << 1;
        QTest::newRow("set-period no date") << QStringList{"set-period", "November"} << 2;
        QTest::newRow("update-status bad kind") << QStringList{"update-status", "--kind", "7"} << 2;
        QTest::newRow("konsol of another form") << QStringList{"konsol", "0600"} << 2;
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        // Only the exit code is checked.
        QCOMPARE(cli(args).code, code);
    }
};

MIREL_TEST(CliMonthTest)
#include "tst_cli_month.moc"
