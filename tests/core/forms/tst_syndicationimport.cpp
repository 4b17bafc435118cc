// Form 0602's Import on a generated bank after Form 0600's: the statement
// leaves the rows of the loan-by-loan procedure; a second import keeps what
// the bank entered and takes the new figures; one office leaves the others;
// nothing syndicated and a failing statement change nothing.
#include "core/base/Progress.h"
#include "core/demo/DemoOptions.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/FormImport.h"
#include "core/forms/catalog/Form0602/SyndicationImport.h"
#include "core/loans/LoanImport.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {

// Report date used by every import here and, through ReportMonth, by the generated bank.
const QDate kPeriod(2024, 12, 31);

} // namespace

// QtTest runs the private slots in declaration order, so each test finds the table as the one
// before it left it.
class SyndicationImportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Built over *t, so it is reset before t in cleanupTestCase.
    std::unique_ptr<DemoCore> bank;
    NullProgress none;

    // Returns the whole of mirel_f0602 as one string: one line per row, ordered by account, with
    // fields joined by '|'. One comparison then catches a difference in any listed column of any
    // row.
    QString rows() {
        return t->value(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', sandi_kantor, id_pihak_lawan, no_identitas, no_rekening, "
            "jml_pendanaan_plafon, jml_pendanaan_baki_debet, bagian_pendanaan_plafon, bagian_pendanaan_baki_debet, "
            "sandi_bank_peserta, status_peserta, no_perjanjian, pendanaan_bank_pelapor, kualitas, "
            "nominal_tunggakan_pokok, nominal_tunggakan_bunga, hari_tunggakan_pokok, hari_tunggakan_bunga) "
            "ORDER BY no_rekening SEPARATOR '\\n') FROM mirel_f0602"));
    }
    // Looks the office up by kodeKantor among ReportOffices; qFatal stops the run if the code is
    // absent, so no fallback value is ever returned.
    Office office(const char* code) {
        for (const Office& o : ReportOffices(t->dm()))
            if (o.kodeKantor == QLatin1String(code))
                return o;
        qFatal("no office %s", code);
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("synd"));
        // Three offices and 500 loans, so that syndicated loans fall at more than one branch; the
        // check on jenis '01' below requires that.
        bank = std::make_unique<DemoCore>(*t, demo::DemoBankOptions{.seed = 4, .offices = 3, .loans = 500, .savings = 10,
                                                                    .deposits = 5, .months = 2,
                                                                    .period = ReportMonth(kPeriod)},
                                          QStringLiteral("synd"));
        // Queues a yes for any prompt ImportLoans shows.
        t->prompter().answers = {true};
        // Fills mirel_f0600, which the Form 0602 import and the checks below read.
        QVERIFY(loans::ImportLoans(t->dm(), kPeriod, ConsolidatedOffice(), none).outcome ==
                loans::LoanImportResult::Outcome::Imported);
        QVERIFY2(t->value(QStringLiteral("SELECT COUNT(DISTINCT sandi_kantor) FROM mirel_f0600 WHERE jenis='01'")).toInt() >= 2,
                 "the generated bank has syndicated loans at two branches");
    }
    void cleanupTestCase() {
        // Reset before t because DemoCore was built over *t.
        bank.reset();
        t.reset();
    }

    void bothPathsLeaveTheSameRows_data() {
        // An empty string picks ConsolidatedOffice(); any other value is looked up with office().
        QTest::addColumn<QString>("office"); // "" = every office
        QTest::newRow("every office") << QString();
        QTest::newRow("one office") << QStringLiteral("002");
    }
    void bothPathsLeaveTheSameRows() {
        QFETCH(QString, office);
        // this-> is needed because the QFETCH local named office hides the member function.
        const Office chosen = office.isEmpty() ? ConsolidatedOffice() : this->office(qPrintable(office));
        // A row of another office and a listed loan the bank completed.
        const auto prepare = [&] {
            // prepare runs before each path, so both paths start from the same rows.
            t->exec(QStringLiteral("DELETE FROM mirel_f0602"));
            // One syndicated loan gets a row the bank filled in: agreement 'PKS-7/2024', status
            // '1' and quality '9'. ORDER BY with LIMIT 1 takes the lowest account number.
            t->exec(QStringLiteral("INSERT INTO mirel_f0602 (sandi_kantor, no_rekening, no_perjanjian, status_peserta, "
                                   "kualitas) SELECT sandi_kantor, no_rekening, 'PKS-7/2024', '1', '9' FROM mirel_f0600 "
                                   "WHERE jenis='01' ORDER BY no_rekening LIMIT 1"));
            // Office '099' has no Form 0600 loans, so this row lies outside anything the import
            // reads.
            t->exec(QStringLiteral("INSERT INTO mirel_f0602 (sandi_kantor, no_rekening) VALUES ('099', 'other-office')"));
        };
        prepare();
        // The loan-by-loan procedure sets the reference; its count and the rows it leaves are what
        // the set-based import must match.
        const qint64 reference = syndication::ImportSyndicatedLoansPerLoan(t->dm(), kPeriod, chosen);
        const QString expected = rows();
        prepare();
        QCOMPARE(syndication::ImportSyndicatedLoans(t->dm(), kPeriod, chosen), reference);
        QCOMPARE(rows(), expected);
        // Without this, both paths could match by importing nothing.
        QVERIFY(reference > 0);
        // The completed row kept the agreement and status (and, imported, took the quality).
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT(no_perjanjian, '/', status_peserta) FROM mirel_f0602 "
                                         "WHERE no_perjanjian <> ''")),
                 QStringLiteral("PKS-7/2024/1"));
        // Checked only for every office: the completed loan is the lowest account of any branch
        // and may sit outside office 002.
        if (office.isEmpty())
            QCOMPARE(t->value(QStringLiteral("SELECT kualitas FROM mirel_f0602 WHERE no_perjanjian <> ''")) == QLatin1String("9"),
                     false);
        // The row of office '099' is neither removed nor duplicated.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0602 WHERE no_rekening='other-office'")),
                 QStringLiteral("1"));
        // New rows get status '2', so any such row at another office would show the import went
        // past the chosen one.
        if (!office.isEmpty())
            QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0602 WHERE status_peserta='2' AND sandi_kantor<>'%1'")
                                  .arg(chosen.sandiCabang)),
                     QStringLiteral("0"));
    }

    // New rows: the loan's figures, the bank's part the whole, the customer's
    // identity number from Form 0600.
    void newRowsTakeTheLoansFigures() {
        // Starting empty makes every row a new one.
        t->exec(QStringLiteral("DELETE FROM mirel_f0602"));
        syndication::ImportSyndicatedLoans(t->dm(), kPeriod, ConsolidatedOffice());
        // Counts rows that break the rules for new rows: the bank's part differs from the loan's
        // outstanding, the status or pendanaan_bank_pelapor is not '2', or the identity number
        // differs from Form 0600's. None may break them.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0602 p JOIN mirel_f0600 f ON f.no_rekening=p.no_rekening "
                                         "WHERE p.jml_pendanaan_baki_debet <> p.bagian_pendanaan_baki_debet OR "
                                         "p.status_peserta <> '2' OR p.pendanaan_bank_pelapor <> '2' OR "
                                         "p.no_identitas <> f.no_identitas")),
                 QStringLiteral("0"));
        // One row per syndicated loan of Form 0600, with no duplicates.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0602")),
                 t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600 WHERE jenis='01'")));
    }

    // Through the form: nothing syndicated, a failing statement, a run.
    void importThroughTheForm() {
        const FormDecl& form = *FindForm(QStringLiteral("0602"));
        const QString before = rows();
        // Refilled before each run so that run's prompt gets a yes.
        t->prompter().answers = {true};
        // An early period with no syndicated loans gives NoData, and the table is left as it was.
        QCOMPARE(int(form.import->run(t->dm(), QDate(2000, 1, 31), ConsolidatedOffice(), none).outcome),
                 int(ImportRun::Outcome::NoData));
        QCOMPARE(rows(), before);
        // Makes every UPDATE on mirel_f0602 fail with SQLSTATE 45000, so the import hits an error
        // partway through.
        t->exec(QStringLiteral("CREATE TRIGGER synd_fail BEFORE UPDATE ON mirel_f0602 FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'locked'"));
        t->prompter().answers = {true};
        const ImportRun failed = form.import->run(t->dm(), kPeriod, ConsolidatedOffice(), none);
        // Dropped before the checks: a failing QCOMPARE returns from the slot and would otherwise
        // leave the trigger in place.
        t->exec(QStringLiteral("DROP TRIGGER synd_fail"));
        QCOMPARE(int(failed.outcome), int(ImportRun::Outcome::Failed));
        // Whatever the import did before the failing UPDATE has not stayed.
        QCOMPARE(rows(), before);
        t->prompter().answers = {true};
        QCOMPARE(int(form.import->run(t->dm(), kPeriod, ConsolidatedOffice(), none).outcome),
                 int(ImportRun::Outcome::Imported));
    }
};

MIREL_TEST(SyndicationImportTest)
#include "tst_syndicationimport.moc"
