// load-excel from the command line: the question (exit 3 without --yes), one
// line on stdout for a load, the bad cells on stderr with exit 1 and the
// table unchanged, and exit 2 for a form without an Excel load or no file.
#include "CliRun.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/WorkbookFixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// Sheet Pinjaman holds three rows. The second has None in its second column and is skipped, so 2
// rows land. A start date may be a D(...) date value or the text 03/01/2024; both load.
const char* const kLoans = R"([("Pinjaman", [
    ["D01", "C-001", "100", "600001", "0391", "01", "2", D(2024,1,15), D(2026,1,15), 7.5, "1", 1000000, "203", 0, 800000, 0, 0, 800000],
    ["D01", None, "100", "600001", "0391", "01", "2", D(2024,1,15), None, 7.5, "1", 1000000, "203", 0, 0, 0, 0, 0],
    ["D01", "C-002", "100", "600002", "0391", "01", "2", "03/01/2024", None, 8, "1", 500000, "203", 0, 250000, 0, 0, 250000],
])])";

// Two bad cells: column H holds the text 2024-01-15 instead of MM/dd/yyyy, and column L holds
// words instead of a number. Both are expected on stderr, so the run lists every bad cell rather
// than stopping at the first.
const char* const kBadLoans = R"([("Pinjaman", [
    ["D01", "C-001", "100", "600001", "0391", "01", "2", "2024-01-15", None, 7.5, "1", 1000000, "203", 0, 800000, 0, 0, 800000],
    ["D01", "C-002", "100", "600002", "0391", "01", "2", "03/01/2024", None, 8, "1", "lima ratus", "203", 0, 250000, 0, 0, 250000],
])])";

} // namespace

// Runs load-excel against one database. loadsAfterTheQuestion goes first and replaces the table,
// so later slots compare against whatever the table holds when they start.
class CliExcelLoadTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Built in initTestCase and reset in cleanupTestCase.
    std::unique_ptr<TestDb> t;

    CliRun cli(const QStringList& args) { return RunCli(dir.filePath(QStringLiteral("mirel.ini")), t->name(), args); }
    QString loans() {
        // Shows mirel_f0007 as no_cif=baki_debet pairs sorted by no_cif and joined by spaces. The
        // CAST keeps the amount an integer in the text, giving for example C-001=800000.
        return t->column(QStringLiteral("SELECT CONCAT(no_cif, '=', CAST(baki_debet AS SIGNED)) FROM mirel_f0007 "
                                        "ORDER BY no_cif"))
            .join(QLatin1Char(' '));
    }
    // Writes an xlsx fixture named name into dir from the sheets literal, and returns the path
    // that is then handed to the CLI.
    QString workbook(const QString& name, const char* sheets) {
        return FixtureWorkbook(dir, name, WorkbookKind::Xlsx, QString::fromUtf8(sheets));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("clixls"));
        // LAMA=5 is the state before any load. After the load it is gone, which shows that a load
        // replaces the table's rows rather than adding to them.
        t->exec(QStringLiteral("INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai, baki_debet) "
                               "VALUES ('LAMA', '600000', '2020-01-01', 5)"));
    }
    void cleanupTestCase() { t.reset(); }

    void loadsAfterTheQuestion() {
        const QString path = workbook(QStringLiteral("pinjaman.xlsx"), kLoans);
        CliRun r = cli({QStringLiteral("load-excel"), QStringLiteral("0007"), path});
        // Without --yes the confirmation question ends the run with 3, and the table still holds
        // LAMA=5.
        QCOMPARE(r.code, 3);
        QVERIFY2(r.err.contains(QStringLiteral("Konfirmasi: Jalankan Proses Import ?")), qPrintable(r.err));
        QCOMPARE(loans(), QStringLiteral("LAMA=5"));

        r = cli({QStringLiteral("--yes"), QStringLiteral("load-excel"), QStringLiteral("0007"), path});
        QCOMPARE(r.code, 0);
        // Of three rows, two load; the row with None in the no_cif column is counted as skipped.
        QCOMPARE(r.out, path + QStringLiteral(": 2 rows into mirel_f0007, 1 without no_cif skipped\n"));
        QCOMPARE(loans(), QStringLiteral("C-001=800000 C-002=250000"));
    }

    void badRowsOnStderr() {
        // The slot takes the state at its own start, not LAMA=5, because the earlier slot has
        // already loaded the table.
        const QString before = loans();
        const QString path = workbook(QStringLiteral("salah.xlsx"), kBadLoans);
        const CliRun r = cli({QStringLiteral("--yes"), QStringLiteral("load-excel"), QStringLiteral("0007"), path});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QString());
        // Each error gives the file, the sheet, the 1-based data row, the column letter and the
        // target column, then the reason and the cell's text.
        QVERIFY2(r.err.contains(QStringLiteral("salah.xlsx, sheet \"Pinjaman\", baris 1, kolom H (jangka_waktu_mulai): "
                                               "bukan tanggal MM/dd/yyyy: \"2024-01-15\"\n"
                                               "salah.xlsx, sheet \"Pinjaman\", baris 2, kolom L (plafon): bukan "
                                               "angka: \"lima ratus\"\n")),
                 qPrintable(r.err));
        // The first row was valid, yet nothing loaded: one bad cell keeps the whole table as it
        // was.
        QCOMPARE(loans(), before);
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // /etc/hostname is an existing file, so the form is the only fault. The message lists 0007
        // and 0602 as the forms that do have an Excel load.
        QTest::newRow("form without an Excel load")
            << QStringList{"load-excel", "0600", "/etc/hostname"}
            << "load-excel: no Excel load for form 0600 (forms: 0007, 0602)";
        QTest::newRow("missing file") << QStringList{"load-excel", "0007", "/nonexistent/f.xlsx"}
                                      << "load-excel: no file /nonexistent/f.xlsx";
        QTest::newRow("file not named") << QStringList{"load-excel", "0007"} << "load-excel needs FILE";
    }
    // Every row must exit 2 with its own message somewhere on stderr.
    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliRun r = cli(args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }
};

MIREL_TEST(CliExcelLoadTest)
#include "tst_cli_excelload.moc"
