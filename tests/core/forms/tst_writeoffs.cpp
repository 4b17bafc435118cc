// Form 1500's Import on a generated bank: the statements leave the rows the
// account-by-account procedure leaves; a loan whose written-off balance is
// gone leaves the list; collected interest above the arrears is capped; a
// loan without write-off details gets the defaults; a failing statement
// changes nothing; the list's own figures.
#include "core/base/Progress.h"
#include "core/demo/DemoOptions.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordList.h"
#include "core/forms/catalog/Form1500/WriteOffImport.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {
// Report date for every import here; the SQL in writtenOff spells the same day out.
const QDate kPeriod(2024, 12, 31);
// A hand-entered row for an account the core does not hold. It is inserted before each import to
// show that rows the query does not read stay.
const QString kEarlier = QStringLiteral("INSERT INTO mirel_f1500 (sandi_kantor, no_rekening, saldo_pokok_hapus_buku) "
                                        "VALUES ('001','HAND-1',5)");
} // namespace

class WriteOffImportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    std::unique_ptr<DemoCore> bank;
    // Name of the core banking database, used to qualify its tables and functions.
    QString core;

    // One string per row of mirel_f1500, ordered by account, so two imports can be compared row by
    // row.
    QStringList rows() {
        return t->column(QStringLiteral(
            "SELECT CONCAT_WS('|', sandi_kantor, no_cif, no_rekening, jenis, golongan_debitur, hubungan_bank, "
            "tgl_hapus_buku, saldo_pokok_hapus_buku, saldo_pokok_akumulasi_tertagih, saldo_pokok_per_posisi_laporan, "
            "tunggakan_bunga_hapus_buku, tunggakan_bunga_akumulasi_tertagih, tunggakan_bunga_akumulasi_bunga_berjalan, "
            "tunggakan_bungan_per_posisi_laporan, agunan_jenis, agunan_alamat, agunan_nilai) FROM mirel_f1500 "
            "ORDER BY no_rekening"));
    }
    // Returns kind|group|relation|interest arrears|collected|at report date|collateral for one
    // account. The interest figures are cast to integers, so fields 3 to 5 compare as whole
    // numbers.
    QString row(const QString& account) {
        return t->value(QStringLiteral("SELECT CONCAT_WS('|', jenis, golongan_debitur, hubungan_bank, "
                                       "CAST(tunggakan_bunga_hapus_buku AS SIGNED), "
                                       "CAST(tunggakan_bunga_akumulasi_tertagih AS SIGNED), "
                                       "CAST(tunggakan_bungan_per_posisi_laporan AS SIGNED), agunan_jenis) "
                                       "FROM mirel_f1500 WHERE no_rekening='%1'").arg(account));
    }
    // A loan written off by the period, still with a written-off balance.
    QStringList writtenOff() {
        // Lists loans flagged debius and verifikasi, written off by the report date, whose
        // written-off balance at that date is still above zero.
        return t->column(QStringLiteral("SELECT no_rekening FROM `%1`.kredit WHERE debius=1 AND verifikasi=1 AND "
                                        "tgl_debius <= '2024-12-31' AND `%1`.KreGetSaldoAkhirDebius(no_rekening, "
                                        "'2024-12-31') > 0 ORDER BY no_rekening").arg(core));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("wo"));
        const demo::DemoBankOptions o{.seed = 11, .offices = 2, .loans = 600, .savings = 10, .deposits = 5,
                                      .months = 12, .period = ReportMonth(kPeriod)};
        bank = std::make_unique<DemoCore>(*t, o, QStringLiteral("wo"));
        core = t->session().NamaDatabaseCore;
        t->session().AlamatBank = QStringLiteral("Jl. Bank 1");
        // At least three loans are needed: bothPathsLeaveTheSameRows indexes loans[0] to loans[2].
        QVERIFY2(writtenOff().size() >= 3, "the generated bank writes off loans");
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }

    void bothPathsLeaveTheSameRows() {
        const QStringList loans = writtenOff();
        // Cases the generated bank may not hold: no details, an unmapped
        // collateral, interest collected above the arrears, a loan whose
        // written-off balance is collected in full.
        t->exec(QStringLiteral("DELETE FROM `%1`.mirel_f1500_debius WHERE no_rekening='%2'").arg(core, loans[0]));
        // 'ZZ' is a collateral code with no mapping, so the default collateral 299 shows.
        t->exec(QStringLiteral("UPDATE `%1`.kredit SET jenis_agunan='ZZ' WHERE no_rekening='%2'").arg(core, loans[0]));
        // Books a huge interest collection on loan 1, far above any arrears, to force the cap.
        t->exec(QStringLiteral("INSERT INTO `%1`.kretrans (no_rekening, tgl_trans, my_kode_trans, pokok, bunga) "
                               "SELECT no_rekening, '2024-12-20', 900, 0, 999999999 FROM `%1`.kredit WHERE no_rekening='%2'")
                    .arg(core, loans[1]));
        // Collects loan 2's whole written-off balance, leaving it at zero by the report date.
        t->exec(QStringLiteral("INSERT INTO `%1`.kretrans (no_rekening, tgl_trans, my_kode_trans, pokok, bunga) VALUES "
                               "('%2', '2024-12-21', 900, `%1`.KreGetSaldoAkhirDebius('%2', '2024-12-31'), 0)")
                    .arg(core, loans[2]));
        t->exec(QStringLiteral("DELETE FROM mirel_f1500"));
        t->exec(kEarlier);
        // Loan 2 already has a row, so the checks can see the import remove it.
        t->exec(QStringLiteral("INSERT INTO mirel_f1500 (sandi_kantor, no_rekening) VALUES ('001','%1')").arg(loans[2]));

        // The account-by-account procedure sets the reference rows.
        QCOMPARE(writeoffs::ImportWrittenOffLoansPerAccount(t->dm(), kPeriod) > 0, true);
        const QStringList reference = rows();
        // Same starting rows as before the first import, so any difference comes from the
        // procedure.
        t->exec(QStringLiteral("DELETE FROM mirel_f1500"));
        t->exec(kEarlier);
        t->exec(QStringLiteral("INSERT INTO mirel_f1500 (sandi_kantor, no_rekening) VALUES ('001','%1')").arg(loans[2]));
        QVERIFY(writeoffs::ImportWrittenOffLoans(t->dm(), kPeriod) > 0);
        QCOMPARE(rows(), reference);

        // Loans 0 and 1 plus HAND-1 give at least three rows.
        QVERIFY(reference.size() >= 3);
        // A row the query no longer reads stays.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f1500 WHERE no_rekening='HAND-1'")),
                 QStringLiteral("1"));
        // No details: kind 10, the group and relation of Form 0600 or 875 and 20, collateral 299.
        QVERIFY2(row(loans[0]).startsWith(QStringLiteral("10|875|20|")), qPrintable(row(loans[0])));
        QVERIFY2(row(loans[0]).endsWith(QStringLiteral("|299")), qPrintable(row(loans[0])));
        // Collected interest above the arrears: the arrears, and nothing left.
        const QStringList capped = row(loans[1]).split(QLatin1Char('|'));
        QVERIFY2(capped[3].toLongLong() > 0, qPrintable(row(loans[1])));
        QCOMPARE(capped[4], capped[3]);
        QCOMPARE(capped[5], QStringLiteral("0"));
        // Collected in full: gone.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f1500 WHERE no_rekening='%1'").arg(loans[2])),
                 QStringLiteral("0"));
    }

    void importThroughTheForm() {
        RecordList list(t->dm(), *FindForm(QStringLiteral("1500")), kPeriod);
        NullProgress none;
        // Clears the shown prompts, so texts() reflects only this slot's prompts.
        t->prompter().shown.clear();
        // A no at the prompt gives Declined.
        t->prompter().answers = {false};
        QCOMPARE(int(list.runImport(none).outcome), int(ImportRun::Outcome::Declined));

        // A failing statement leaves the table as it was.
        const QStringList before = rows();
        // Every UPDATE on mirel_f1500 fails with the message 'refused'.
        t->exec(QStringLiteral("CREATE TRIGGER no_rows BEFORE UPDATE ON mirel_f1500 FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'"));
        t->prompter().answers = {true};
        const ImportRun failed = list.runImport(none);
        // Dropped before the checks so a failing check cannot leave it behind.
        t->exec(QStringLiteral("DROP TRIGGER no_rows"));
        QCOMPARE(int(failed.outcome), int(ImportRun::Outcome::Failed));
        // The database error message is passed through in ImportRun::error.
        QVERIFY2(failed.error.contains(QStringLiteral("refused")), qPrintable(failed.error));
        QCOMPARE(rows(), before);

        // A month before any write-off.
        t->prompter().shown.clear();
        t->prompter().answers = {true};
        // A period before any write-off gives NoData; the last prompt shown is the no-data
        // message.
        RecordList early(t->dm(), *FindForm(QStringLiteral("1500")), QDate(2000, 1, 31));
        QCOMPARE(int(early.runImport(none).outcome), int(ImportRun::Outcome::NoData));
        QCOMPARE(t->prompter().texts().constLast(), QStringLiteral("Maaf tidak ada data...!"));
        QCOMPARE(rows(), before);
    }

    void theListsFigures() {
        t->exec(QStringLiteral("DELETE FROM mirel_f0101"));
        // With the first office, which covers both branches, #Administratif is 100 + 50 = 150: the
        // '000' row's 999 and item 6201020200's 7 are left out. With office 002 it is 50.
        t->exec(QStringLiteral("INSERT INTO mirel_f0101 (sandi_kantor, sandi_pos, jumlah) VALUES "
                               "('000','6201020100',999), ('001','6201020100',100), ('002','6201020100',50), "
                               "('001','6201020200',7)"));
        t->exec(QStringLiteral("DELETE FROM mirel_f1500"));
        // ZERO has no written-off principal, so only two rows are listed. Total Saldo Pokok is 60
        // + 150 = 210 from the report-date principal, not 100 + 200, and Total Saldo Bunga is 5 +
        // 0 = 5.
        t->exec(QStringLiteral("INSERT INTO mirel_f1500 (sandi_kantor, no_rekening, saldo_pokok_hapus_buku, "
                               "saldo_pokok_per_posisi_laporan, tunggakan_bungan_per_posisi_laporan) VALUES "
                               "('001','001-02-3',100,60,5), ('002','B-1',200,150,0), ('001','ZERO',0,0,0)"));
        RecordList list(t->dm(), *FindForm(QStringLiteral("1500")), kPeriod);
        list.chooseOffice(list.offices().front());
        list.reload();
        QCOMPARE(list.model().rowCount(), 2); // no written-off principal: not listed
        const QList<QPair<QString, QString>> all = list.totals();
        QCOMPARE(all.size(), 4);
        QCOMPARE(all[0], qMakePair(QStringLiteral("Total Saldo Pokok"), QStringLiteral("210.00")));
        QCOMPARE(all[1], qMakePair(QStringLiteral("Total Saldo Bunga"), QStringLiteral("5.00")));
        QCOMPARE(all[2], qMakePair(QStringLiteral("Jumlah Record"), QStringLiteral("2")));
        QCOMPARE(all[3], qMakePair(QStringLiteral("#Administratif"), QStringLiteral("150.00")));
        for (const Office& o : list.offices())
            if (o.sandiCabang == QLatin1String("002")) {
                list.chooseOffice(o);
                list.reload();
            }
        QCOMPARE(list.totals()[3].second, QStringLiteral("50.00"));
        QCOMPARE(list.model().rowCount(), 1);
        // An account typed without its hyphens is found.
        list.chooseOffice(list.offices().front());
        list.reload();
        // '001023' finds '001-02-3': the hyphens are ignored when matching.
        QVERIFY(list.search(QStringLiteral("001023")) >= 0);
        // The figures at the report date follow their terms.
        const RecordValues typed{{QStringLiteral("saldo_pokok_hapus_buku"), QStringLiteral("100")},
                                 {QStringLiteral("saldo_pokok_akumulasi_tertagih"), QStringLiteral("30")},
                                 {QStringLiteral("tunggakan_bunga_hapus_buku"), QStringLiteral("20")},
                                 {QStringLiteral("tunggakan_bunga_akumulasi_tertagih"), QStringLiteral("5")},
                                 {QStringLiteral("tunggakan_bunga_akumulasi_bunga_berjalan"), QStringLiteral("2")}};
        // Interest at the report date is arrears − collected + running interest: 20 − 5 + 2 = 17.
        // Principal is written off − collected: 100 − 30 = 70.
        const RecordValues now = RecomputeAfterChange(list.entryRules(), QStringLiteral("tunggakan_bunga_hapus_buku"), typed);
        QCOMPARE(now.value(QStringLiteral("tunggakan_bungan_per_posisi_laporan")), QStringLiteral("17"));
        QCOMPARE(RecomputeAfterChange(list.entryRules(), QStringLiteral("saldo_pokok_akumulasi_tertagih"), typed)
                     .value(QStringLiteral("saldo_pokok_per_posisi_laporan")),
                 QStringLiteral("70"));
    }
};

MIREL_TEST(WriteOffImportTest)
#include "tst_writeoffs.moc"
