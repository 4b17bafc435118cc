// Workbooks from the command line: the month's (export-excel --out) and one
// list's (export-excel --form --file [--office]), one line per workbook, the
// question before a file is replaced, and usage errors before any work.
#include "CliRun.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Every slot runs export-excel against the one database that initTestCase seeds. The month case
// writes into its own subfolder of dir and the list case writes a single file in dir, so their
// outputs never share a name.
class CliExcelTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Built in initTestCase and reset in cleanupTestCase, so cli() and the slots may only use it
    // between those two calls.
    std::unique_ptr<TestDb> t;

    // Each run gets an ini path inside the temporary folder and this test's database name, so
    // every slot talks to the same seeded database.
    CliRun cli(const QStringList& args) { return RunCli(dir.filePath(QStringLiteral("mirel.ini")), t->name(), args); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("clixl"));
        // The 600999 stored here is the code that every expected file name below carries, as in
        // LBBPRK-0600-R-M-20241130-600999-01.xls.
        t->exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('MIREL_KODE_LJK', '600999')"));
        // Only forms 0001 and 0600 stay in the reference table, so the month export reports
        // exactly two workbooks.
        t->exec(QStringLiteral("DELETE FROM mirel_ref_kode_form WHERE kode_form NOT IN ('0001','0600')"));
        // The stored date gives the 20241130 in the expected names. REPLACE overwrites any
        // TGL_MIREL row already present.
        t->exec(QStringLiteral("REPLACE INTO sistem (jenis, tanggal) VALUES ('TGL_MIREL', '2024-11-30')"));
        // Office 002's name is what the list workbook later shows as "002 - CABANG A".
        t->exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) "
                               "VALUES ('001','001','001','PUSAT'), ('002','002','002','CABANG A')"));
        // One loan at office 001 and two at 002: the month export counts 3 rows, and the --office
        // 002 list counts 2.
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (sandi_kantor, no_rekening, baki_debet) VALUES "
                               "('001', 'A1', 10), ('002', 'A2', 20), ('002', 'A3', 30)"));
    }
    void cleanupTestCase() { t.reset(); }

    void monthWorkbooks() {
        const QString out = dir.filePath(QStringLiteral("month"));
        // The --out folder must exist beforehand; the "no folder" row of badArguments shows that a
        // missing one is refused.
        QVERIFY(QDir().mkpath(out));
        const CliRun r = cli({QStringLiteral("export-excel"), QStringLiteral("--out"), out});
        QCOMPARE(r.code, 0);
        const QString loans = out + QStringLiteral("/LBBPRK-0600-R-M-20241130-600999-01.xls");
        // One stdout line per workbook, 0001 before 0600. Form 0001 holds no rows here, so its
        // line reads 0 rows.
        QCOMPARE(r.out, out + QStringLiteral("/LBBPRK-0001-R-M-20241130-600999-01.xls: 0 rows\n") + loans +
                            QStringLiteral(": 3 rows\n"));
        const QJsonObject sheet = ReadWorkbook(loans)[QStringLiteral("sheets")].toArray()[0].toObject();
        // 7 sheet rows for 3 loans leaves 4 rows that are not data. The list workbook's 6 rows for
        // 2 loans leaves the same 4.
        QCOMPARE(sheet[QStringLiteral("rows")].toArray().size(), 7);
    }

    void listWorkbookOfOneOffice() {
        const QString file = dir.filePath(QStringLiteral("loans.xls"));
        CliRun r = cli({QStringLiteral("export-excel"), QStringLiteral("--form"), QStringLiteral("0600"),
                        QStringLiteral("--file"), file, QStringLiteral("--office"), QStringLiteral("002")});
        QCOMPARE(r.code, 3); // the export's question needs --yes
        // The refusal comes before any writing: exit 3 leaves no file behind.
        QVERIFY(!QFile::exists(file));
        // --yes stands before the command name, among the global options.
        const QStringList args{QStringLiteral("--yes"),   QStringLiteral("export-excel"), QStringLiteral("--form"),
                               QStringLiteral("0600"),    QStringLiteral("--file"),       file,
                               QStringLiteral("--office"), QStringLiteral("002")};
        r = cli(args);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, file + QStringLiteral(": 2 rows of form 0600\n"));
        const QJsonObject sheet = ReadWorkbook(file)[QStringLiteral("sheets")].toArray()[0].toObject();
        // Row index 2 names the chosen office by code and name, taken from app_kode_kantor.
        QCOMPARE(RowTexts(sheet, 2), QStringList{QStringLiteral("s:002 - CABANG A")});
        // 6 rows: the 2 loans of office 002 plus the same 4 other rows that the month workbook
        // has.
        QCOMPARE(sheet[QStringLiteral("rows")].toArray().size(), 6);
        // Replacing it asks too; --yes answers.
        QCOMPARE(cli(args).code, 0);
    }

    // Usage errors: no target at all, --out together with --form, form 0001 with a file, --form
    // without --file, an --out folder never created, and --office with form 0007.
    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{QStringLiteral("export-excel")};
        QTest::newRow("both") << QStringList{QStringLiteral("export-excel"), QStringLiteral("--out"), dir.path(),
                                             QStringLiteral("--form"), QStringLiteral("0600")};
        QTest::newRow("no export") << QStringList{QStringLiteral("export-excel"), QStringLiteral("--form"),
                                                  QStringLiteral("0001"), QStringLiteral("--file"),
                                                  dir.filePath(QStringLiteral("x.xls"))};
        QTest::newRow("no file") << QStringList{QStringLiteral("export-excel"), QStringLiteral("--form"),
                                                QStringLiteral("0600")};
        QTest::newRow("no folder") << QStringList{QStringLiteral("export-excel"), QStringLiteral("--out"),
                                                  dir.filePath(QStringLiteral("missing"))};
        QTest::newRow("no office box") << QStringList{QStringLiteral("export-excel"), QStringLiteral("--form"),
                                                      QStringLiteral("0007"), QStringLiteral("--file"),
                                                      dir.filePath(QStringLiteral("x.xls")), QStringLiteral("--office"),
                                                      QStringLiteral("001")};
    }
    // Only exit 2 and a non-empty stderr are checked; the wording of each message is not.
    void badArguments() {
        QFETCH(QStringList, args);
        const CliRun r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY(!r.err.isEmpty());
    }
};

MIREL_TEST(CliExcelTest)
#include "tst_cli_excel.moc"
