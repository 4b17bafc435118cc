// A month's files and archive from the command line when the form tables hold
// another month's rows: the question ends the run with 3 and writes nothing,
// --yes goes on.
#include "CliRun.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// The question expected whenever the period is November 2024 but form 0600 holds October's rows;
// form 0001 does not appear in it.
const QString kAsked = QStringLiteral("Konfirmasi: Data pada tabel form bukan data bulan November 2024:\n"
                                      "Form 0600 berisi data bulan Oktober 2024\n"
                                      "Lanjutkan ?");

} // namespace

// initTestCase leaves form 0600 holding October's rows. Each slot then runs a command for October
// or November and checks whether the question came and what was written.
class CliFormMonthTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TestDb> t;

    CliRun cli(const QStringList& args) { return RunCli(dir.filePath(QStringLiteral("mirel.ini")), t->name(), args); }
    // Counts only regular files in folder, so the month's outputs can be counted directly.
    int files(const QString& folder) { return int(QDir(folder).entryList(QDir::Files).size()); }

private slots:
    // Form 0600 read back from October's file: the form holds October.
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("cliform"));
        t->exec(QStringLiteral("INSERT INTO parameter (id, value) VALUES ('MIREL_KODE_LJK', '600999')"));
        t->exec(QStringLiteral("DELETE FROM mirel_ref_kode_form WHERE kode_form NOT IN ('0001','0600')"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, baki_debet) VALUES ('A-1', 10), ('A-2', 20)"));
        const QString october = dir.filePath(QStringLiteral("october"));
        QVERIFY(QDir().mkpath(october));
        // The export for 2024-10-31 writes October's files; its 0600 file is read back below.
        QCOMPARE(cli({QStringLiteral("export-all"), QStringLiteral("--out"), october, QStringLiteral("--period"),
                      QStringLiteral("2024-10-31")})
                     .code,
                 0);
        // Importing October's 0600 file is what marks the form as holding October. --yes answers
        // the import's own question.
        const CliRun r = cli({QStringLiteral("--yes"), QStringLiteral("import-txt"), QStringLiteral("0600"),
                              october + QStringLiteral("/LBBPRK-0600-R-M-20241031-600999-01.txt")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
    }
    void cleanupTestCase() { t.reset(); }

    void exportAll_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("asked");
        // October matches what the form holds, so no question comes and the run exits 0.
        QTest::newRow("the month held") << false << "2024-10-31" << 0 << false;
        QTest::newRow("another month, no answer") << false << "2024-11-30" << 3 << true;
        // With --yes the question is still printed to stderr, and the run goes on to exit 0.
        QTest::newRow("another month, --yes") << true << "2024-11-30" << 0 << true;
    }
    void exportAll() {
        QFETCH(bool, yes);
        QFETCH(QString, period);
        QFETCH(int, code);
        QFETCH(bool, asked);
        QTemporaryDir out;
        QStringList args{QStringLiteral("export-all"), QStringLiteral("--out"), out.path(), QStringLiteral("--period"),
                         period};
        // --yes is put first, among the global options.
        if (yes)
            args.prepend(QStringLiteral("--yes"));
        const CliRun r = cli(args);
        QVERIFY2(r.code == code, qPrintable(r.err));
        QCOMPARE(r.err.contains(kAsked), asked);
        // On exit 0 there are 2 files, one each for forms 0001 and 0600; when the question stops
        // the run, there are none.
        QCOMPARE(files(out.path()), code == 0 ? 2 : 0);
    }

    // Save Point and Update Status ask too; --yes archives October's rows
    // under November's code, and the archive remembers they are October's.
    void archiveWithYes() {
        // With --yes the run goes on but still prints the question to stderr.
        CliRun r = cli({QStringLiteral("--yes"), QStringLiteral("save-point"), QStringLiteral("--period"),
                        QStringLiteral("2024-11-30")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains(kAsked), qPrintable(r.err));
        r = cli({QStringLiteral("--yes"), QStringLiteral("update-status"), QStringLiteral("--period"),
                 QStringLiteral("2024-11-30")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains(kAsked), qPrintable(r.err));
        // Archive code 1_112024 belongs to November 2024, yet the stored report date for form 0600
        // is October's 2024-10-31.
        QCOMPARE(t->value(QStringLiteral("SELECT tgl_laporan FROM mirel_bulan_form WHERE kode_arsip='1_112024' AND "
                                         "kode_form='0600'")),
                 QStringLiteral("2024-10-31"));
    }
};

MIREL_TEST(CliFormMonthTest)
#include "tst_cli_formmonth.moc"
