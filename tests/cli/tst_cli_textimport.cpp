// The regulator files read back from the command line: import-txt and
// import-all with their exit codes, one line per file, and every bad line on
// stderr as FILE:LINE: field N (column): reason while nothing changes.
#include "CliRun.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

// The seeded code 600999, the date 2024-11-30 and the three forms left in the reference table
// together fix the names and the count of the exported files.
class CliTextImportTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TestDb> t;

    // Every run uses the same settings file in the temporary folder and this test's database.
    CliRun cli(const QStringList& args) { return RunCli(dir.filePath(QStringLiteral("mirel.ini")), t->name(), args); }
    // Rows ordered by account with the balance cast to an integer, e.g. "A1=10 A2=20", so one
    // comparison checks the whole table.
    QString loans() {
        return t->column(QStringLiteral("SELECT CONCAT(no_rekening, '=', CAST(baki_debet AS SIGNED)) FROM mirel_f0600 ORDER BY "
                                        "no_rekening"))
            .join(QLatin1Char(' '));
    }
    QString file0600(const QString& folder) const {
        return folder + QStringLiteral("/LBBPRK-0600-R-M-20241130-600999-01.txt");
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("clitxt"));
        t->exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('MIREL_KODE_LJK', '600999')"));
        // Only forms 0001, 0500 and 0600 remain, which is why import-all prints exactly three
        // lines.
        t->exec(QStringLiteral("DELETE FROM mirel_ref_kode_form WHERE kode_form NOT IN ('0001','0500','0600')"));
        t->exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-11-30')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('A1', 10), ('A2', 20)"));
    }
    void cleanupTestCase() { t.reset(); }

    void roundTripAndRefusals() {
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        // Exports balances 10 and 20, then sets both to 1, so an import that restores them is
        // visible.
        QCOMPARE(cli({QStringLiteral("export-all"), QStringLiteral("--out"), out}).code, 0);
        t->exec(QStringLiteral("UPDATE mirel_f0600 SET baki_debet = 1"));

        // import-all: one line per file read.
        CliRun r = cli({QStringLiteral("import-all"), QStringLiteral("--from"), out});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.count(QLatin1Char('\n')), 3);
        QVERIFY2(r.out.contains(file0600(out) + QStringLiteral(": 2 records\n")), qPrintable(r.out));
        QCOMPARE(loans(), QStringLiteral("A1=10 A2=20"));

        // import-txt asks first: without --yes, exit 3 and nothing changed.
        t->exec(QStringLiteral("UPDATE mirel_f0600 SET baki_debet = 1"));
        // Without --yes the program asks first; with no answer it exits 3 and changes nothing.
        r = cli({QStringLiteral("import-txt"), QStringLiteral("0600"), file0600(out)});
        QCOMPARE(r.code, 3);
        QCOMPARE(loans(), QStringLiteral("A1=1 A2=1"));
        r = cli({QStringLiteral("--yes"), QStringLiteral("import-txt"), QStringLiteral("0600"), file0600(out)});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, file0600(out) + QStringLiteral(": 2 records into mirel_f0600\n"));
        QCOMPARE(loans(), QStringLiteral("A1=10 A2=20"));

        // A bad line: exit 1, the place on stderr, the table as it was.
        QFile f(file0600(out));
        QVERIFY(f.open(QIODevice::Append));
        f.write("D01|x\r\n");
        f.close();
        // Reset to 1 so the table after the failed import proves the import changed nothing.
        t->exec(QStringLiteral("UPDATE mirel_f0600 SET baki_debet = 1"));
        r = cli({QStringLiteral("--yes"), QStringLiteral("import-txt"), QStringLiteral("0600"), file0600(out)});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("LBBPRK-0600-R-M-20241130-600999-01.txt:4: 2 field, Form 0600 "
                                               "memerlukan")),
                 qPrintable(r.err));
        // import-all reads the same damaged file and also fails with exit 1, again leaving the
        // balances at 1.
        r = cli({QStringLiteral("import-all"), QStringLiteral("--from"), out});
        QCOMPARE(r.code, 1);
        QCOMPARE(loans(), QStringLiteral("A1=1 A2=1"));
    }

    // Every row is a usage error: exit 2 and a message on stderr.
    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("import-all without --from") << QStringList{"import-all"} << "import-all needs --from DIR";
        QTest::newRow("missing folder") << QStringList{"import-all", "--from", "/nonexistent/x"}
                                        << "--from: no folder /nonexistent/x";
        // /etc/hostname exists, so only the form code is refused.
        QTest::newRow("unknown form") << QStringList{"import-txt", "9999", "/etc/hostname"}
                                      << "import-txt: no form table 9999";
        QTest::newRow("missing file") << QStringList{"import-txt", "0600", "/nonexistent/f.txt"}
                                      << "import-txt: no file /nonexistent/f.txt";
        QTest::newRow("file not named") << QStringList{"import-txt", "0600"} << "import-txt needs FILE";
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliRun r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }
};

MIREL_TEST(CliTextImportTest)
#include "tst_cli_textimport.moc"
