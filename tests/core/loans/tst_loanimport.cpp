// The loan pull on a generated demo bank whose history spans October and
// November 2019 (the month the regulator's quality scale changed), through a
// working database whose shared tables are views onto the demo core. The
// set-based pull must leave exactly the rows of the per-account procedure;
// the single behaviours are checked on loans of the bank bent to each case.
#include "core/base/Progress.h"
#include "core/schema/Migrations.h"
#include "core/demo/DemoBank.h"
#include "core/loans/LoanImport.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::loans;
using namespace mirel::test;

namespace {

const QDate kOctober(2019, 10, 31);
const QDate kNovember(2019, 11, 30);
// Core tables the tests bend to their cases.
constexpr const char* kBent[] = {"mirel_f0600_kredit", "kredit", "kre_nominatif_hist", "kre_nominatif_adj",
                                 "nasabah", "nasabah_alamat"};

} // namespace

class LoanImportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    std::unique_ptr<DemoCore> bank;
    QString views; // working database over the demo core
    QString core;
    NullProgress none;

    QString value(const QString& sql) {
        db::Result r = t->con().query(sql);
        return r.next() ? r.text(0) : QString();
    }
    QStringList column(const QString& sql) {
        QStringList out;
        db::Result r = t->con().query(sql);
        while (r.next())
            out << r.text(0);
        return out;
    }
    // Every row of a table as text, in key order.
    QStringList rows(const QString& table) {
        QStringList out;
        db::Result r = t->con().query(QStringLiteral("SELECT * FROM %1 ORDER BY no_rekening").arg(table));
        while (r.next()) {
            QStringList fields;
            for (int i = 0; i < r.columns().size(); ++i)
                fields << (r.isNull(i) ? QStringLiteral("NULL") : r.text(i));
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    QString report() const { return QStringLiteral("`%1`.mirel_f0600").arg(views); }
    QString master() const { return QStringLiteral("`%1`.mirel_f0600_kredit").arg(core); }
    QString coreTable(const char* name) const { return QStringLiteral("`%1`.%2").arg(core, QLatin1String(name)); }
    QString field(const QString& account, const char* column) {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE no_rekening='%3'").arg(QLatin1String(column), report(), account));
    }

    LoanImportResult pull(const QDate& date, const ReportOffice& office = ConsolidatedOffice(), bool perAccount = false) {
        t->prompter().answers = {true};
        t->prompter().shown.clear();
        return perAccount ? ImportLoansPerAccount(t->dm(), date, office, none) : ImportLoans(t->dm(), date, office, none);
    }
    ReportOffice branch(int index) { return ReportOffices(t->dm()).at(index); }

    // Accounts with a balance at both month ends and no master row yet.
    QStringList freshLoans(int count) {
        return column(QStringLiteral("SELECT h.no_rekening FROM %1 h JOIN %1 o ON o.no_rekening=h.no_rekening AND "
                                     "o.tgl_laporan='2019-10-31' JOIN %2 k ON k.no_rekening=h.no_rekening "
                                     "WHERE h.tgl_laporan='2019-11-30' AND h.baki_debet>0 AND o.baki_debet>0 "
                                     "AND k.verifikasi=1 AND IFNULL(k.ayda,0)=0 AND IFNULL(k.debius,0)=0 "
                                     "AND h.ayda=0 AND h.debius=0 AND o.ayda=0 AND o.debius=0 AND k.pokok_saldo_akhir>0 "
                                     "AND h.no_rekening NOT IN (SELECT no_rekening FROM %3) AND k.status_kredit "
                                     "NOT IN ('RESTRUKTURISASI COVID-19','RESCHEDULE') "
                                     "AND h.no_rekening NOT IN (SELECT no_rekening FROM %5) "
                                     "ORDER BY h.no_rekening LIMIT %4")
                          .arg(coreTable("kre_nominatif_hist"), coreTable("kredit"), master())
                          .arg(count)
                          .arg(coreTable("kre_nominatif_adj")));
    }
    void setHistory(const QString& account, const QString& assignments) {
        t->exec(QStringLiteral("UPDATE %1 SET %2 WHERE no_rekening='%3'")
                    .arg(coreTable("kre_nominatif_hist"), assignments, account));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("loans"));
        core = t->session().NamaDatabaseCore;
        const demo::DemoBankOptions o{.seed = 7,
                                      .offices = 3,
                                      .loans = 1500,
                                      .savings = 150,
                                      .deposits = 60,
                                      .months = 2,
                                      .period = ReportMonth(kNovember)};
        bank = std::make_unique<DemoCore>(*t, o, QStringLiteral("loans"));
        views = bank->views();
        // The core as generated, restored before each test.
        for (const char* table : kBent)
            t->exec(QStringLiteral("CREATE TABLE %1_before AS SELECT * FROM %1").arg(coreTable(table)));
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }
    void init() {
        for (const char* table : kBent) {
            t->exec(QStringLiteral("DELETE FROM ") + coreTable(table));
            t->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %1_before").arg(coreTable(table)));
        }
        t->exec(QStringLiteral("DELETE FROM ") + report());
    }

    // Two months a hand correction apart, consolidated and for one branch:
    // the report rows and the master rows both pulls leave are identical.
    void setBasedEqualsPerAccount_data() {
        QTest::addColumn<int>("office");
        QTest::newRow("consolidated") << 0;
        QTest::newRow("one branch") << 2;
    }
    void setBasedEqualsPerAccount() {
        try {
            checkSetBasedEqualsPerAccount();
        } catch (const db::DbError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // Up to 1 November 2019 the reported quality is one step above the
    // core's, and interest in settlement is reported from quality 3: on the
    // first pull of a loan and on later pulls alike.
    void qualityShiftsUntilNovember2019_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("again");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<QString>("pad");
        QTest::newRow("31 Oct, first pull") << kOctober << false << "3" << "777";
        QTest::newRow("31 Oct, with master") << kOctober << true << "3" << "777";
        QTest::newRow("30 Nov, first pull") << kNovember << false << "2" << "0";
        QTest::newRow("30 Nov, with master") << kNovember << true << "2" << "0";
    }
    void qualityShiftsUntilNovember2019() {
        QFETCH(QDate, date);
        QFETCH(bool, again);
        const QString loan = freshLoans(1).value(0);
        setHistory(loan, QStringLiteral("kolek_bi=2, jml_pad=777"));
        QCOMPARE(pull(date).outcome, LoanImportResult::Outcome::Imported);
        if (again)
            QCOMPARE(pull(date).outcome, LoanImportResult::Outcome::Imported);
        QTEST(field(loan, "kualitas"), "quality");
        QTEST(QString::number(field(loan, "pad").toDouble()), "pad");
    }

    // A loan's first pull makes one master row with the standing codes; a
    // second pull of the month changes neither it nor the row's codes.
    void firstPullMakesOneMasterRow() {
        const QString loan = freshLoans(1).value(0);
        const LoanImportResult first = pull(kNovember);
        QCOMPARE(first.outcome, LoanImportResult::Outcome::Imported);
        QVERIFY(first.mastersCreated > 100);
        QCOMPARE(t->prompter().texts(), (QStringList{QStringLiteral("Proses Import Data dari Database Core ?"),
                                                     QStringLiteral("Proses Import Selesai...")}));
        const QString codes = QStringLiteral("jenis, hubungan_bank, jenis_debitur, golongan_penjamin, status_bmpk, "
                                             "sifat_kredit, kredit_program_pemerintah, sektor_kur, "
                                             "suku_bunga_cara_hitung, klasifikasi_aset, jenis_ckpn, sektor_ekonomi, "
                                             "lokasi_penggunaan, jenis_penggunaan, kategori_usaha");
        const QString masterRow = QStringLiteral("SELECT CONCAT_WS('|', %1) FROM %2 WHERE no_rekening='%3'");
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE no_rekening='%2'").arg(master(), loan)),
                 QStringLiteral("1"));
        QVERIFY(value(masterRow.arg(codes, master(), loan))
                    .startsWith(QStringLiteral("03|20|875|000|00|9|10|99|22|3|2|")));
        const QStringList masters = rows(master());
        const QString reportCodes = value(masterRow.arg(codes, report(), loan));
        QVERIFY(reportCodes.startsWith(QStringLiteral("03|20|875|000|00|9|10|99|22|3|2|")));

        const LoanImportResult second = pull(kNovember);
        QCOMPARE(second.outcome, LoanImportResult::Outcome::Imported);
        QCOMPARE(second.mastersCreated, 0);
        QCOMPARE(rows(master()), masters);
        QCOMPARE(value(masterRow.arg(codes, report(), loan)), reportCodes);
    }

    // The restructuring status: from the master row on a loan's first pull,
    // from the core's loan status and the times restructured afterwards.
    void restructuringStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("expected");
        QTest::newRow("covid, once") << "RESTRUKTURISASI COVID-19" << 1 << "20";
        QTest::newRow("rescheduled, never counted") << "RESCHEDULE" << 0 << "20";
        QTest::newRow("rescheduled twice") << "RESCHEDULE" << 2 << "21";
        QTest::newRow("rescheduled three times") << "RESCHEDULE" << 3 << "22";
        QTest::newRow("other status") << "NORMAL" << 2 << "10";
    }
    void restructuringStatus() {
        QFETCH(QString, status);
        QFETCH(int, times);
        const QString loan = freshLoans(1).value(0);
        t->exec(QStringLiteral("UPDATE %1 SET status_kredit='%2' WHERE no_rekening='%3'").arg(coreTable("kredit"), status, loan));
        setHistory(loan, QStringLiteral("restruktur_ke=%1").arg(times));
        QCOMPARE(pull(kOctober).outcome, LoanImportResult::Outcome::Imported);
        QTEST(value(QStringLiteral("SELECT status_restrukturisasi FROM %1 WHERE no_rekening='%2'").arg(master(), loan)),
              "expected");
        QTEST(field(loan, "status_restrukturisasi"), "expected");
        // The master's status stands; the refresh works it out again.
        t->exec(QStringLiteral("UPDATE %1 SET status_restrukturisasi='99' WHERE no_rekening='%2'").arg(master(), loan));
        QCOMPARE(pull(kNovember).outcome, LoanImportResult::Outcome::Imported);
        QTEST(field(loan, "status_restrukturisasi"), "expected");
    }

    // Codes corrected by hand survive the next pull; amounts, accrued
    // interest (whole units) and quality are refreshed.
    void handCorrectionSurvivesThePull() {
        const QString loan = freshLoans(1).value(0);
        QCOMPARE(pull(kNovember).outcome, LoanImportResult::Outcome::Imported);
        t->exec(QStringLiteral("UPDATE %1 SET sektor_ekonomi='999999', jenis_debitur='601', sandi_bank='008' "
                               "WHERE no_rekening='%2'").arg(report(), loan));
        setHistory(loan, QStringLiteral("baki_debet=123456789, jml_pyad=4321.5, kolek_bi=4, jml_pad=55"));
        QCOMPARE(pull(kNovember).outcome, LoanImportResult::Outcome::Imported);
        QCOMPARE(value(QStringLiteral("SELECT CONCAT_WS('|', sektor_ekonomi, jenis_debitur, sandi_bank, baki_debet, "
                                      "pyad, kualitas, pad) FROM %1 WHERE no_rekening='%2'").arg(report(), loan)),
                 QStringLiteral("999999|601|008|123456789.000000|4322.000000|4|55.000000"));
    }

    // A loan paid off after the period is still reported; one paid off on
    // or before it loses its row.
    void paidOffLoans_data() {
        QTest::addColumn<QString>("paidOff");
        QTest::addColumn<bool>("reported");
        QTest::newRow("the day after") << "2019-12-01" << true;
        QTest::newRow("on the report date") << "2019-11-30" << false;
        QTest::newRow("before it") << "2019-11-15" << false;
    }
    void paidOffLoans() {
        QFETCH(QString, paidOff);
        QFETCH(bool, reported);
        const QString loan = freshLoans(1).value(0);
        QCOMPARE(pull(kNovember).outcome, LoanImportResult::Outcome::Imported);
        QCOMPARE(field(loan, "no_rekening"), loan);
        t->exec(QStringLiteral("UPDATE %1 SET pokok_saldo_akhir=0, tgl_lunas='%2' WHERE no_rekening='%3'")
                    .arg(coreTable("kredit"), paidOff, loan));
        const LoanImportResult r = pull(kNovember);
        QCOMPARE(r.outcome, LoanImportResult::Outcome::Imported);
        QCOMPARE(field(loan, "no_rekening").isEmpty(), !reported);
        QCOMPARE(r.removed > 0, !reported);
    }

    // Negative arrears are written as 0; negative unamortised provision and
    // cost and negative accrued interest are 0 after the run; the net
    // balance follows from what is kept.
    void negativeAmountsEndAtZero_data() {
        QTest::addColumn<bool>("withMaster");
        QTest::newRow("first pull") << false;
        QTest::newRow("with master") << true;
    }
    void negativeAmountsEndAtZero() {
        QFETCH(bool, withMaster);
        const QString loan = freshLoans(1).value(0);
        if (withMaster)
            QCOMPARE(pull(kNovember).outcome, LoanImportResult::Outcome::Imported);
        setHistory(loan, QStringLiteral("ft_hari_pokok=-4, ft_hari_bunga=-1, jumlah_tunggakan_pokok=-10, "
                                        "jumlah_tunggakan_bunga=-3, saldo_provisi=-500, saldo_adm=0, saldo_biaya=-7, "
                                        "jml_pyad=-3, baki_debet=1000"));
        t->exec(QStringLiteral("UPDATE %1 SET baki_debet=1000 WHERE no_rekening='%2'").arg(master(), loan));
        QCOMPARE(pull(kNovember).outcome, LoanImportResult::Outcome::Imported);
        QCOMPARE(value(QStringLiteral("SELECT CONCAT_WS('|', jml_hari_tunggakan_pokok+0, jml_hari_tunggakan_bunga+0, "
                                      "nominal_tunggakan_pokok+0, nominal_tunggakan_bunga+0, "
                                      "provisi_belum_amortisasi+0, biaya_transaksi_belum_amortisasi+0, pyad+0, "
                                      "plafon_efektif+0, baki_debet_neto+0) FROM %1 WHERE no_rekening='%2'")
                           .arg(report(), loan)),
                 QStringLiteral("0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|0.000000|1000.000000|"
                                "1000.000000"));
    }

    // Rule L: the identity card's regency when the bank's area holds it,
    // else the mailing or the work address's, else the identity card's;
    // without an address row the customer's regency, "0102" when empty.
    void placeOfUse_data() {
        QTest::addColumn<QString>("address"); // ktp|surat|kerja, or "" for no row
        QTest::addColumn<QString>("regency"); // nasabah.kota_kab
        QTest::addColumn<QString>("place");
        QTest::newRow("identity card inside") << "0103|0104|0102" << "0105" << "0103";
        QTest::newRow("mailing inside") << "0105|0104|0102" << "0105" << "0104";
        QTest::newRow("work inside") << "0105|0106|0102" << "0105" << "0102";
        QTest::newRow("none inside") << "0107|0106|0191" << "0103" << "0107";
        QTest::newRow("no address row") << "" << "0191" << "0191";
        QTest::newRow("no address, no regency") << "" << "" << "0102";
    }
    void placeOfUse() {
        QFETCH(QString, address);
        QFETCH(QString, regency);
        const QString loan = freshLoans(1).value(0);
        const QString customer =
            value(QStringLiteral("SELECT nasabah_id FROM %1 WHERE no_rekening='%2'").arg(coreTable("kredit"), loan));
        t->exec(QStringLiteral("UPDATE %1 SET kota_kab='%2' WHERE nasabah_id='%3'").arg(coreTable("nasabah"), regency, customer));
        const QStringList codes = address.split(QLatin1Char('|'));
        if (address.isEmpty())
            t->exec(QStringLiteral("DELETE FROM %1 WHERE nasabah_id='%2'").arg(coreTable("nasabah_alamat"), customer));
        else
            t->exec(QStringLiteral("UPDATE %1 SET ktp_kota_kab='%2', surat_kota_kab='%3', kerja_kota_kab='%4' "
                                   "WHERE nasabah_id='%5'")
                        .arg(coreTable("nasabah_alamat"), codes[0], codes[1], codes[2], customer));
        QCOMPARE(pull(kNovember).outcome, LoanImportResult::Outcome::Imported);
        QTEST(field(loan, "lokasi_penggunaan"), "place");
        // The master keeps the customer's regency; later pulls apply the rule to it.
        QCOMPARE(pull(kNovember).outcome, LoanImportResult::Outcome::Imported);
        QTEST(field(loan, "lokasi_penggunaan"), "place");
    }

    // A branch's pull leaves every other office's rows as they were,
    // amounts included; its own rows are refreshed.
    void oneOfficeLeavesTheOthers() {
        QCOMPARE(pull(kNovember).outcome, LoanImportResult::Outcome::Imported);
        const ReportOffice office = branch(2);
        const QString others = QStringLiteral("(SELECT * FROM %1 WHERE sandi_kantor<>'%2') o").arg(report(), office.sandiCabang);
        const QStringList before = rows(others);
        QVERIFY(before.size() > 100);
        t->exec(QStringLiteral("UPDATE %1 SET baki_debet=baki_debet+1 WHERE tgl_laporan='2019-11-30'")
                    .arg(coreTable("kre_nominatif_hist")));
        const LoanImportResult r = pull(kNovember, office);
        QCOMPARE(r.outcome, LoanImportResult::Outcome::Imported);
        QVERIFY(r.accounts > 50);
        QVERIFY(r.accounts < before.size());
        QCOMPARE(rows(others), before);
        QCOMPARE(value(QStringLiteral("SELECT SUM(f.baki_debet) - SUM(h.baki_debet) FROM %1 f JOIN %2 h ON "
                                      "h.no_rekening=f.no_rekening AND h.tgl_laporan='2019-11-30' WHERE f.sandi_kantor='%3'")
                           .arg(report(), coreTable("kre_nominatif_hist"), office.sandiCabang)),
                 QStringLiteral("0.000000"));
    }

    // A month without nominative says so and changes nothing; the question
    // answered No changes nothing either.
    void nothingToPullChangesNothing() {
        QCOMPARE(pull(kNovember).outcome, LoanImportResult::Outcome::Imported);
        const QStringList before = rows(report());
        const LoanImportResult empty = pull(QDate(2019, 9, 30));
        QCOMPARE(empty.outcome, LoanImportResult::Outcome::NoData);
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Maaf tidak ada data...!"));
        QCOMPARE(rows(report()), before);
        t->prompter().answers = {false};
        QCOMPARE(ImportLoans(t->dm(), kNovember, ConsolidatedOffice(), none).outcome,
                 LoanImportResult::Outcome::Declined);
        QCOMPARE(rows(report()), before);
    }

    // A statement failing half-way rolls the whole run back, master rows
    // included, says why and logs the statement.
    void failedRunLeavesEverythingAsItWas() {
        const QString loan = freshLoans(1).value(0);
        QCOMPARE(pull(kOctober).outcome, LoanImportResult::Outcome::Imported);
        t->exec(QStringLiteral("DELETE FROM %1 WHERE no_rekening='%2'").arg(master(), loan));
        const QStringList report0 = rows(report());
        const QStringList master0 = rows(master());
        t->exec(QStringLiteral("CREATE TRIGGER `%1`.refuse_loan BEFORE UPDATE ON `%1`.mirel_f0600 FOR EACH ROW "
                               "IF NEW.no_rekening = '%2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                               "'loan refused'; END IF").arg(views, loan));
        const LoanImportResult r = pull(kNovember);
        t->exec(QStringLiteral("DROP TRIGGER `%1`.refuse_loan").arg(views));
        QCOMPARE(r.outcome, LoanImportResult::Outcome::Failed);
        QVERIFY2(r.error.contains(QStringLiteral("loan refused")), qPrintable(r.error));
        QVERIFY(t->prompter().texts().last().contains(QStringLiteral("loan refused")));
        QCOMPARE(rows(report()), report0);
        QCOMPARE(rows(master()), master0);
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM `%1`.rakit_logbin WHERE error_msg LIKE '%loan refused%'")
                          .arg(views)).toInt() == 1);
    }

private:
    void checkSetBasedEqualsPerAccount() {
        QFETCH(int, office);
        const ReportOffice scope = branch(office);
        const QStringList loans = freshLoans(6);
        QCOMPARE(loans.size(), 6);
        // Cases the bank may not have by itself: negative arrears, a
        // correction making the provision negative, negative accrued
        // interest, a lump-sum loan, a loan paid off after the period, a row
        // typed in before the loan's first pull, a row of a loan gone from
        // the nominative.
        setHistory(loans[0], QStringLiteral("ft_hari_pokok=-3, jumlah_tunggakan_bunga=-50"));
        t->exec(QStringLiteral("INSERT INTO %1 (no_rekening, saldo_provisi, saldo_adm, saldo_biaya) VALUES "
                               "('%2', -99999999, 0, -5)").arg(coreTable("kre_nominatif_adj"), loans[1]));
        setHistory(loans[2], QStringLiteral("jml_pyad=-12.5, kolek_bi=3, jml_pad=777"));
        setHistory(loans[3], QStringLiteral("type_kredit=300"));
        t->exec(QStringLiteral("UPDATE %1 SET pokok_saldo_akhir=0, tgl_lunas='2019-12-05' WHERE no_rekening='%2'")
                    .arg(coreTable("kredit"), loans[4]));
        const QString typed = QStringLiteral("INSERT INTO %1 (no_rekening, sandi_kantor, sektor_ekonomi, baki_debet) "
                                             "VALUES ('%2', '999', '009000', 5), ('GONE-1', '%3', '', 7)")
                                  .arg(report(), loans[5], scope.consolidated() ? QStringLiteral("001") : scope.sandiCabang);
        const QString correction =
            QStringLiteral("UPDATE %1 SET sektor_ekonomi='123456', jenis_debitur='601', sandi_bank='008' "
                           "WHERE no_rekening IN (SELECT no_rekening FROM (SELECT no_rekening FROM %1 ORDER BY "
                           "no_rekening LIMIT 40) x)").arg(report());

        QStringList tables[2][2];
        for (const bool perAccount : {false, true}) {
            init();
            t->exec(typed);
            const LoanImportResult october = pull(kOctober, scope, perAccount);
            QVERIFY2(october.outcome == LoanImportResult::Outcome::Imported, qPrintable(october.error));
            t->exec(correction);
            const LoanImportResult r = pull(kNovember, scope, perAccount);
            QVERIFY2(r.outcome == LoanImportResult::Outcome::Imported, qPrintable(r.error));
            QVERIFY(r.accounts > 100);
            QCOMPARE(r.error, QString());
            tables[perAccount][0] = rows(report());
            tables[perAccount][1] = rows(master());
        }
        for (int table = 0; table < 2; ++table) {
            const QStringList& set = tables[0][table];
            const QStringList& reference = tables[1][table];
            QVERIFY(set.size() > 100);
            for (int i = 0; i < qMin(set.size(), reference.size()); ++i)
                QVERIFY2(set[i] == reference[i], qPrintable(QStringLiteral("set:\n%1\nper account:\n%2").arg(set[i], reference[i])));
            QCOMPARE(set.size(), reference.size());
        }
        // Both paths ran: loans seen for the first time and loans with a master.
        QVERIFY(tables[0][1].size() > column(QStringLiteral("SELECT no_rekening FROM ") + coreTable("mirel_f0600_kredit_before")).size());
        QVERIFY(!column(QStringLiteral("SELECT no_rekening FROM ") + coreTable("mirel_f0600_kredit_before")).isEmpty());
    }
};

MIREL_TEST(LoanImportTest)
#include "tst_loanimport.moc"
