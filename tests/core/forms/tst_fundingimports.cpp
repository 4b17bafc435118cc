// The funding side's imports on a generated bank: Forms 1100 (savings), 1200
// (time deposits) and 1300 (other banks' deposits and savings), each rule on both the statements and the
// account-by-account procedure, the two paths leaving identical rows with hand
// corrections between two imports, one office leaving the others (1100) or
// every office imported (1200), an empty month, a failing statement.
#include "core/base/Progress.h"
#include "core/demo/DemoOptions.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordList.h"
#include "core/forms/catalog/Form1100/SavingsImport.h"
#include "core/forms/catalog/Form1200/DepositImport.h"
#include "core/forms/catalog/Form1300/BankFundsImport.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {
// The report month's end; the generated bank covers two months up to it, so kNovember is the month
// before.
const QDate kPeriod(2024, 12, 31);
const QDate kNovember(2024, 11, 30);
// Core tables the tests bend to their cases, restored before each test.
constexpr const char* kBent[] = {"tabtrans", "tabung_blokir", "nasabah_cdd_edd", "nasabah_update", "deposito",
                                 "deptrans", "dep_history_perpanjangan", "dep_accru_fee", "tabung", "nasabah"};
// What a gauge was told: its total, the last step, whether it finished.
struct Gauge final : Progress {
    // Both start at -1, so a gauge that was never started or stepped does not read as 0.
    qint64 total = -1, last = -1;
    bool finished = false;
    // Keeps only the total and the latest step; the caption is ignored.
    void start(const QString&, qint64 t) override { total = t; }
    void step(qint64 done) override { last = done; }
    void finish() override { finished = true; }
};
// Working tables each test starts without.
constexpr const char* kCleared[] = {"mirel_f1100", "mirel_f1100_tabungan", "mirel_f1200", "mirel_f1200_deposito",
                                    "mirel_f1300", "mirel_f1300_simpanan_bank_lain"};
} // namespace

// A single TestDb and generated bank serve every slot; init restores each core table in kBent from
// its _before copy and empties the kCleared report tables, so each data row starts from the same
// bank whatever earlier rows bent.
class FundingImportsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Built in initTestCase on top of the TestDb and released before it.
    std::unique_ptr<DemoCore> bank;
    // Name of the core database holding accounts, transactions and the balance functions the
    // probes call.
    QString core;
    // Name of the database the generated bank reports into, where the mirel_ tables and
    // app_kode_kantor live.
    QString views;

    // Qualifies a table with the working database, e.g. `views`.mirel_f1100; c does the same for
    // the core.
    QString w(const char* table) const { return QStringLiteral("`%1`.%2").arg(views, QLatin1String(table)); }
    QString c(const char* table) const { return QStringLiteral("`%1`.%2").arg(core, QLatin1String(table)); }
    // Fills the placeholders of a case's statements: {acct} with the account number, {core} and
    // {w} with the backquoted database names. "DELETE FROM {core}.tabung_blokir WHERE
    // no_rekening='{acct}'" thus becomes a statement on the core for that one account.
    QString expand(QString sql, const QString& account) const {
        return sql.replace(QStringLiteral("{acct}"), account)
            .replace(QStringLiteral("{core}"), QStringLiteral("`%1`").arg(core))
            .replace(QStringLiteral("{w}"), QStringLiteral("`%1`").arg(views));
    }
    // Every row of a report table as text, in key order.
    QStringList rows(const char* table) {
        // Each row becomes its fields joined by '|', with NULL written as the word NULL so it
        // differs from an empty string; ordering by no_rekening lets two runs compare line by
        // line.
        QStringList out;
        db::Result r = t->con().query(QStringLiteral("SELECT * FROM %1 ORDER BY no_rekening").arg(w(table)));
        while (r.next()) {
            QStringList fields;
            for (int i = 0; i < r.columns().size(); ++i)
                fields << (r.isNull(i) ? QStringLiteral("NULL") : r.text(i));
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
    // Own customers' verified savings with a balance at the period and no block.
    QStringList savings(int count, const QString& branch = QString()) {
        // Accounts the rules can be tried on: verified, abp 0, registered by 30 November, positive
        // at both month ends, with no row in tabung_blokir, optionally within one branch. Ordered
        // by number, so the restored bank gives the same accounts on every call; the first arg
        // fills %1 to %5, the second the LIMIT.
        return t->column(QStringLiteral("SELECT tb.no_rekening FROM %1 tb JOIN %2 kk ON kk.kode_kantor=tb.kode_kantor "
                                        "WHERE tb.verifikasi=1 AND tb.abp=0 AND tb.tgl_register <= '2024-11-30' AND "
                                        "`%3`.TabGetSaldoAkhir(tb.no_rekening, '2024-12-31') > 0 AND "
                                        "`%3`.TabGetSaldoAkhir(tb.no_rekening, '2024-11-30') > 0 AND "
                                        "tb.no_rekening NOT IN (SELECT no_rekening FROM %4) %5 "
                                        "ORDER BY tb.no_rekening LIMIT %6")
                             .arg(c("tabung"), w("app_kode_kantor"), core, c("tabung_blokir"),
                                  branch.isEmpty() ? QString() : QStringLiteral("AND kk.kode_cabang='%1'").arg(branch))
                             .arg(count));
    }
    // Own customers' verified deposits with a balance at both month ends.
    QStringList deposits(int count) {
        // The deposit counterpart: verified, abp 0, registered by 30 November and positive at both
        // month ends.
        return t->column(QStringLiteral("SELECT no_rekening FROM %1 WHERE verifikasi=1 AND abp=0 AND "
                                        "tgl_registrasi <= '2024-11-30' AND `%2`.DepGetSaldoAkhir(no_rekening, "
                                        "'2024-11-30') > 0 AND `%2`.DepGetSaldoAkhir(no_rekening, '2024-12-31') > 0 "
                                        "ORDER BY no_rekening LIMIT %3")
                             .arg(c("deposito"), core)
                             .arg(count));
    }
    // Runs the statements path or the account-by-account procedure; the deposit import takes no
    // office.
    qint64 importDeposits(const QDate& date, bool perAccount) {
        return perAccount ? deposits::ImportDepositsPerAccount(t->dm(), date)
                          : deposits::ImportDeposits(t->dm(), date);
    }
    // The savings import takes a report office, consolidated or one branch.
    qint64 importSavings(const QDate& date, const Office& office, bool perAccount) {
        return perAccount ? savings::ImportSavingsPerAccount(t->dm(), date, office)
                          : savings::ImportSavings(t->dm(), date, office);
    }
    // An office from ReportOffices by position; index 0 stands for the consolidated case in
    // savingsBothPathsAlike.
    Office branch(int index) { return ReportOffices(t->dm()).at(index); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("fund"));
        core = t->session().NamaDatabaseCore;
        // A fixed seed gives the same bank on every run: three offices, 500 savings and 200
        // deposits over two months ending in kPeriod's month.
        const demo::DemoBankOptions o{.seed = 5, .offices = 3, .loans = 40, .savings = 500, .deposits = 200,
                                      .months = 2, .period = ReportMonth(kPeriod)};
        bank = std::make_unique<DemoCore>(*t, o, QStringLiteral("fund"));
        views = bank->views();
        // Snapshots each table the cases bend into <table>_before in the core, the copy init
        // restores from.
        for (const char* table : kBent)
            t->exec(QStringLiteral("CREATE TABLE %1_before AS SELECT * FROM %1").arg(c(table)));
    }
    void cleanupTestCase() {
        // The bank goes before the TestDb it was built on.
        bank.reset();
        t.reset();
    }
    void init() {
        // Refills each bent table from its snapshot, undoing rows a previous case inserted,
        // updated or deleted; the BothPathsAlike slots also call this between their two paths.
        for (const char* table : kBent) {
            t->exec(QStringLiteral("DELETE FROM ") + c(table));
            t->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %1_before").arg(c(table)));
        }
        // Report tables and their masters start empty, so an import result is never mixed with an
        // earlier one.
        for (const char* table : kCleared)
            t->exec(QStringLiteral("DELETE FROM ") + w(table));
    }

    // Each rule of the savings import, on the statements and on the
    // procedure: the case's statements bend one account, the probe reads
    // what the import made of it.
    void savingsRule_data() {
        QTest::addColumn<bool>("perAccount");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("expected");
        // Probe template selecting the chosen expressions of the account's Form 1100 row, joined
        // by '|'. CONCAT_WS drops NULLs, which is why cases wrap a code in brackets: "[]" proves
        // an empty string, while a NULL would leave the field out.
        const QString row = QStringLiteral("SELECT CONCAT_WS('|', %1) FROM {w}.mirel_f1100 WHERE no_rekening='{acct}'");
        // The core's own balance of the account at the period end, used to size blocks and
        // transactions and to check nominal.
        const QString balance = QStringLiteral("{core}.TabGetSaldoAkhir('{acct}','2024-12-31')");
        // A block from 1 June with no lift date and the amount given.
        const QString block = QStringLiteral("INSERT INTO {core}.tabung_blokir (no_rekening, tgl_blokir, jumlah_blokir) "
                                             "VALUES ('{acct}', '2024-06-01', %1)");
        // The account's master row in mirel_f1100_tabungan: kind 10, the given block reason and
        // unamortised cost, start date 3 February 2020.
        const QString master = QStringLiteral("INSERT INTO {w}.mirel_f1100_tabungan (no_rekening, jenis, alasan_blokir, "
                                              "biaya_transaksi_belum_amortisasi, tgl_mulai) VALUES ('{acct}', '10', %1, %2, "
                                              "'2020-02-03')");
        // Sets all six due-diligence scores of the account's customer to one value, replacing any
        // row the customer had.
        const QString scores = QStringLiteral("REPLACE INTO {core}.nasabah_cdd_edd (nasabah_id, no_identitas_nilai, "
                                              "lokasi_usaha_nilai, bidang_usaha_nilai, nilai_transaksi_nilai, "
                                              "kegiatan_usaha_nilai, struktur_kepemilikkan_nilai) SELECT nasabah_id, "
                                              "%1, %1, %1, %1, %1, %1 FROM {core}.tabung WHERE no_rekening='{acct}'");
        // A customer update record at the given time with the given verification flag.
        const QString update = QStringLiteral("INSERT INTO {core}.nasabah_update (nasabah_id, tgl_update, verifikasi) "
                                              "SELECT nasabah_id, %1, %2 FROM {core}.tabung WHERE no_rekening='{acct}'");
        struct Case {
            const char* name;
            QStringList setup;
            QString probe;
            const char* expected;
        };
        // A block of twice the balance is cut to the balance (nominal = nominal_diblokir gives 1)
        // with reason 99, and a blank master reason also gives 99, while ' 3' reports as 3; a
        // block lifted on 1 December counts as none; master cost 1500 makes nominal less jumlah
        // 1500; a code-200 transaction of the whole balance on 30 December removes a listed row,
        // while 100 more keeps it untouched at 5 and kind 77.
        const Case cases[] = {
            {"blocked above the balance: the balance, reason 99",
             {block.arg(balance + QStringLiteral(" * 2"))},
             row.arg(QStringLiteral("nominal = nominal_diblokir, alasan_blokir")),
             "1|99"},
            {"blocked, master without reason: 99",
             {block.arg(QStringLiteral("1000")), master.arg(QStringLiteral("' '"), QStringLiteral("0"))},
             row.arg(QStringLiteral("CAST(nominal_diblokir AS SIGNED), alasan_blokir")),
             "1000|99"},
            {"blocked, master's reason trimmed",
             {block.arg(QStringLiteral("1000")), master.arg(QStringLiteral("' 3'"), QStringLiteral("0"))},
             row.arg(QStringLiteral("CAST(nominal_diblokir AS SIGNED), alasan_blokir")),
             "1000|3"},
            {"nothing blocked: no reason though the master has one",
             {master.arg(QStringLiteral("'03'"), QStringLiteral("0"))},
             row.arg(QStringLiteral("CAST(nominal_diblokir AS SIGNED), CONCAT('[', alasan_blokir, ']')")),
             "0|[]"},
            {"a block lifted before the date",
             {QStringLiteral("INSERT INTO {core}.tabung_blokir (no_rekening, tgl_blokir, tgl_buka_blokir, "
                             "jumlah_blokir) VALUES ('{acct}', '2024-06-01', '2024-12-01', 1000)")},
             row.arg(QStringLiteral("CAST(nominal_diblokir AS SIGNED), CONCAT('[', alasan_blokir, ']')")),
             "0|[]"},
            {"master's codes, dates and cost; jumlah = nominal - cost",
             {master.arg(QStringLiteral("''"), QStringLiteral("1500"))},
             row.arg(QStringLiteral("jenis, tgl_mulai, IFNULL(tgl_jatuh_tempo, 'none'), "
                                    "CAST(biaya_transaksi_belum_amortisasi AS SIGNED), nominal - jumlah, "
                                    "nominal = ") + balance + QStringLiteral(", jenis_pep")),
             "10|2020-02-03|none|1500|1500.000000|1|2"},
            {"no master: empty codes and dates, jumlah = nominal",
             {},
             row.arg(QStringLiteral("CONCAT('[', jenis, hubungan_bank, golongan_nasabah, lokasi_nasabah, ']'), "
                                    "IFNULL(tgl_mulai, 'none'), nominal = jumlah")),
             "[]|none|1"},
            {"balance 0 at the date: the row goes",
             {QStringLiteral("INSERT INTO {w}.mirel_f1100 (sandi_kantor, no_rekening, nominal) VALUES ('001', '{acct}', 5)"),
              QStringLiteral("INSERT INTO {core}.tabtrans (no_rekening, tgl_trans, my_kode_trans, pokok) "
                             "SELECT '{acct}', '2024-12-30', 200, ") + balance},
             QStringLiteral("SELECT COUNT(*) FROM {w}.mirel_f1100 WHERE no_rekening='{acct}'"),
             "0"},
            {"a negative balance keeps the row as it was",
             {QStringLiteral("INSERT INTO {w}.mirel_f1100 (sandi_kantor, no_rekening, nominal, jenis) "
                             "VALUES ('001', '{acct}', 5, '77')"),
              QStringLiteral("INSERT INTO {core}.tabtrans (no_rekening, tgl_trans, my_kode_trans, pokok) "
                             "SELECT '{acct}', '2024-12-30', 200, ") + balance + QStringLiteral(" + 100")},
             row.arg(QStringLiteral("CAST(nominal AS SIGNED), jenis")),
             "5|77"},
            {"risk: score 1.405 between the bands is 1",
             {scores.arg(QStringLiteral("1.64"))}, row.arg(QStringLiteral("risiko_nasabah")), "1"},
            {"risk: score 1.71 is 2", {scores.arg(QStringLiteral("2"))}, row.arg(QStringLiteral("risiko_nasabah")), "2"},
            {"risk: score 3.00 is 3", {scores.arg(QStringLiteral("3.5"))}, row.arg(QStringLiteral("risiko_nasabah")), "3"},
            {"risk: score 3.5 is 1", {scores.arg(QStringLiteral("4.08"))}, row.arg(QStringLiteral("risiko_nasabah")), "1"},
            {"risk: no scores, empty",
             {QStringLiteral("DELETE FROM {core}.nasabah_cdd_edd WHERE nasabah_id=(SELECT nasabah_id FROM "
                             "{core}.tabung WHERE no_rekening='{acct}')")},
             row.arg(QStringLiteral("CONCAT('[', risiko_nasabah, ']')")), "[]"},
            {"status: a verified update in the month is 1",
             {update.arg(QStringLiteral("'2024-12-31 16:00:00'"), QStringLiteral("1"))},
             row.arg(QStringLiteral("status_data")), "1"},
            {"status: an unverified update is 2",
             {QStringLiteral("DELETE FROM {core}.nasabah_update WHERE nasabah_id=(SELECT nasabah_id FROM "
                             "{core}.tabung WHERE no_rekening='{acct}')"),
              update.arg(QStringLiteral("'2024-12-02'"), QStringLiteral("0"))},
             row.arg(QStringLiteral("status_data")), "2"},
            {"status: an update of the month before is 2",
             {QStringLiteral("DELETE FROM {core}.nasabah_update WHERE nasabah_id=(SELECT nasabah_id FROM "
                             "{core}.tabung WHERE no_rekening='{acct}')"),
              update.arg(QStringLiteral("'2024-11-30 23:59:00'"), QStringLiteral("1"))},
             row.arg(QStringLiteral("status_data")), "2"},
        };
        // Each case yields two rows, statements and per account, with the same setup and probe.
        // Scores of 1.64 expect risk 1, 2 expect 2, 3.5 expect 3 and 4.08 expect 1; a verified
        // update inside December gives status 1, while an unverified one or one at 23:59 on 30
        // November gives 2.
        for (const Case& k : cases)
            for (bool perAccount : {false, true})
                QTest::addRow("%s, %s", k.name, perAccount ? "per account" : "statements")
                    << perAccount << k.setup << k.probe << QString::fromLatin1(k.expected);
    }
    void savingsRule() {
        QFETCH(bool, perAccount);
        QFETCH(QStringList, setup);
        QFETCH(QString, probe);
        // The account is picked before the setup runs, since a setup that blocks it or zeroes its
        // balance would drop it from savings().
        const QString account = savings(1).value(0);
        QVERIFY(!account.isEmpty());
        for (const QString& s : setup)
            t->exec(expand(s, account));
        // Consolidated import at the period end; the returned count must be positive for the probe
        // to mean anything.
        QVERIFY(importSavings(kPeriod, ConsolidatedOffice(), perAccount) > 0);
        // QTEST compares the probe's single value with the row's expected column.
        QTEST(t->value(expand(probe, account)), "expected");
    }

    // Two months with hand corrections between them, consolidated and for
    // one branch: the statements leave exactly the procedure's rows.
    void savingsBothPathsAlike_data() {
        // Office 0 stands for the consolidated import, 2 for a single branch.
        QTest::addColumn<int>("office");
        QTest::newRow("consolidated") << 0;
        QTest::newRow("one branch") << 2;
    }
    void savingsBothPathsAlike() {
        QFETCH(int, office);
        // Indexed by the path as a bool: 0 statements, 1 per account.
        QStringList result[2];
        for (bool perAccount : {false, true}) {
            // Restores the bank before each path so both start from identical core and report
            // tables.
            init();
            const QStringList some = savings(3);
            // Blocks with and without a master's reason, a master row.
            t->exec(QStringLiteral("INSERT INTO %1 (no_rekening, tgl_blokir, jumlah_blokir) VALUES ('%2', '2024-01-01', "
                                   "1000000000), ('%3', '2024-01-01', 1000)").arg(c("tabung_blokir"), some[0], some[1]));
            // some[0] gets a block far above any balance and no master; some[1] a small block and
            // a master with kind 20 and reason 05.
            t->exec(QStringLiteral("INSERT INTO %1 (no_rekening, jenis, alasan_blokir) VALUES ('%2', '20', '05')")
                        .arg(w("mirel_f1100_tabungan"), some[1]));
            // November first, then corrections, then December, so the second import meets rows
            // already there.
            QVERIFY(importSavings(kNovember, branch(office), perAccount) > 0);
            // Hand corrections: the branch and customer number stay, a code
            // of the report row alone gives way to the master's.
            t->exec(QStringLiteral("UPDATE %1 SET sandi_kantor='999', no_cif='HAND' WHERE no_rekening='%2'")
                        .arg(w("mirel_f1100"), some[0]));
            // A hand code on the report row alone and a different one on the master, to see which
            // one the next import keeps.
            t->exec(QStringLiteral("UPDATE %1 SET jenis='99' WHERE no_rekening='%2'").arg(w("mirel_f1100"), some[1]));
            t->exec(QStringLiteral("UPDATE %1 SET jenis='30' WHERE no_rekening='%2'")
                        .arg(w("mirel_f1100_tabungan"), some[1]));
            QVERIFY(importSavings(kPeriod, branch(office), perAccount) > 0);
            result[perAccount] = rows("mirel_f1100");
            // some[] were drawn without a branch filter, so only the consolidated run is sure to
            // hold them; there the hand branch and customer number survive, and jenis comes from
            // the master (30), not the report row's hand 99.
            if (office == 0) {
                QCOMPARE(t->value(QStringLiteral("SELECT CONCAT_WS('|', sandi_kantor, no_cif) FROM %1 WHERE "
                                                 "no_rekening='%2'").arg(w("mirel_f1100"), some[0])),
                         QStringLiteral("999|HAND"));
                QCOMPARE(t->value(QStringLiteral("SELECT jenis FROM %1 WHERE no_rekening='%2'")
                                      .arg(w("mirel_f1100"), some[1])),
                         QStringLiteral("30"));
            }
        }
        // Over fifty rows, so the lists are not equal merely by being empty or tiny.
        QVERIFY(result[0].size() > 50);
        QCOMPARE(result[0], result[1]);
    }

    // A branch's import touches no row of another branch.
    void savingsOneOfficeLeavesOthers() {
        // Branch index 2 is imported; the hand row belongs to branch 1.
        const Office second = branch(2);
        // An eligible account of branch 1, given a hand row with branch 1's code and nominal 5.
        const QString other = savings(1, branch(1).kodeKantor).value(0);
        QVERIFY(!other.isEmpty());
        t->exec(QStringLiteral("INSERT INTO %1 (sandi_kantor, no_rekening, nominal) VALUES ('%2', '%3', 5)")
                    .arg(w("mirel_f1100"), branch(1).sandiCabang, other));
        // Statements path for branch 2 only.
        QVERIFY(savings::ImportSavings(t->dm(), kPeriod, second) > 0);
        // The other branch's row keeps its 5.
        QCOMPARE(t->value(QStringLiteral("SELECT CAST(nominal AS SIGNED) FROM %1 WHERE no_rekening='%2'")
                              .arg(w("mirel_f1100"), other)),
                 QStringLiteral("5"));
        // kCleared emptied the table, so every other row was written by the import and carries a
        // single office code.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(DISTINCT sandi_kantor) FROM %1 WHERE no_rekening<>'%2'")
                              .arg(w("mirel_f1100"), other)),
                 QStringLiteral("1"));
        // That single code is branch 2's sandiCabang.
        QCOMPARE(t->value(QStringLiteral("SELECT MIN(sandi_kantor) FROM %1 WHERE no_rekening<>'%2'")
                              .arg(w("mirel_f1100"), other)),
                 second.sandiCabang);
    }

    // Through the list: a month before the bank had savings reads nothing
    // and says so; a failing statement changes nothing and says why.
    void savingsThroughTheList() {
        // A progress sink that records nothing.
        NullProgress none;
        // A hand row that an import finding nothing or failing must leave in place.
        t->exec(QStringLiteral("INSERT INTO %1 (sandi_kantor, no_rekening, nominal) VALUES ('001', 'HAND-1', 5)")
                    .arg(w("mirel_f1100")));
        const QStringList before = rows("mirel_f1100");
        {
            // A 1990 month lies before any generated data.
            RecordList empty(t->dm(), *FindForm(QStringLiteral("1100")), QDate(1990, 1, 31));
            t->prompter().shown.clear();
            // One yes, for the import's confirmation question; the prompter records what was
            // shown.
            t->prompter().answers = {true};
            QCOMPARE(int(empty.runImport(none).outcome), int(ImportRun::Outcome::NoData));
            // The confirmation, then the no-data notice; the table is left exactly as before.
            QCOMPARE(t->prompter().texts(), (QStringList{QStringLiteral("Proses Import Data dari Database Core ?"),
                                                         QStringLiteral("Maaf tidak ada data...!")}));
            QCOMPARE(rows("mirel_f1100"), before);
        }
        RecordList list(t->dm(), *FindForm(QStringLiteral("1100")), kPeriod);
        // The fifth eligible account; the trigger below refuses its insert with SQLSTATE 45000, so
        // the import fails partway.
        const QString account = savings(5).value(4);
        t->exec(QStringLiteral("CREATE TRIGGER `%1`.refuse_savings BEFORE INSERT ON `%1`.mirel_f1100 FOR EACH ROW "
                               "IF NEW.no_rekening = '%2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                               "'savings refused'; END IF").arg(views, account));
        t->prompter().answers = {true};
        const ImportRun failed = list.runImport(none);
        // Dropped at once so the following run can succeed.
        t->exec(QStringLiteral("DROP TRIGGER `%1`.refuse_savings").arg(views));
        QCOMPARE(int(failed.outcome), int(ImportRun::Outcome::Failed));
        // The error reported by the run carries the trigger's message text.
        QVERIFY2(failed.error.contains(QStringLiteral("savings refused")), qPrintable(failed.error));
        // Nothing of the failed run remains: the rows are as before, the hand row alone.
        QCOMPARE(rows("mirel_f1100"), before);

        t->prompter().shown.clear();
        t->prompter().answers = {true};
        Gauge gauge;
        // The same list, now without the trigger, imports and closes with the completion notice.
        QCOMPARE(int(list.runImport(gauge).outcome), int(ImportRun::Outcome::Imported));
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Proses Import Selesai..."));
        // The gauge moves a step per statement and ends full.
        QVERIFY(gauge.total > 1);
        QCOMPARE(gauge.last, gauge.total);
        QVERIFY(gauge.finished);
        QVERIFY(rows("mirel_f1100").size() > 50);
    }
    // Each rule of the deposit import at the end of November, on both paths.
    void depositRule_data() {
        QTest::addColumn<bool>("perAccount");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("expected");
        // Probe template for the account's Form 1200 row, as for savings.
        const QString row = QStringLiteral("SELECT CONCAT_WS('|', %1) FROM {w}.mirel_f1200 WHERE no_rekening='{acct}'");
        // The reported term: start, due date and rate.
        const QString term = row.arg(QStringLiteral("tgl_mulai, tgl_jatuh_tempo, suku_bunga"));
        // Balance at the end of November, the month these cases import.
        const QString balance = QStringLiteral("{core}.DepGetSaldoAkhir('{acct}','2024-11-30')");
        // Puts the deposit's current term at the given start and due dates, rate 6.5.
        const QString started = QStringLiteral("UPDATE {core}.deposito SET tgl_mulai=%1, tgl_jt=%2, suku_bunga=6.5 "
                                               "WHERE no_rekening='{acct}'");
        // A roll-over on %1 into a new term from %1 to %2 at 6.5, out of an old term from %3 to %1
        // at rate %4.
        const QString rolled = QStringLiteral("INSERT INTO {core}.dep_history_perpanjangan (no_rekening, "
                                              "tgl_perpanjangan, tgl_registrasi_baru, tgl_jt_baru, suku_bunga_baru, "
                                              "tgl_registrasi_lama, tgl_jt_lama, suku_bunga_lama) VALUES ('{acct}', "
                                              "%1, %1, %2, 6.5, %3, %1, %4)");
        // The account's master row in mirel_f1200_deposito: hubungan_bank 2 with the given blocked
        // amount, reason and unamortised cost.
        const QString master = QStringLiteral("INSERT INTO {w}.mirel_f1200_deposito (no_rekening, hubungan_bank, "
                                              "nominal_diblokir, alasan_blokir, biaya_transaksi_belum_amortisasi) "
                                              "VALUES ('{acct}', '2', %1, %2, %3)");
        // Removes the core's accrued fee, so the cost must come from elsewhere.
        const QString noFee = QStringLiteral("DELETE FROM {core}.dep_accru_fee WHERE NO_REKENING='{acct}'");
        struct Case {
            const char* name;
            QStringList setup;
            QString probe;
            const char* expected;
        };
        // Terms at 30 November: a deposit started 15 December by a roll-over that day reports the
        // old term, 15 November to 15 December at 4.25; with a further roll-over on 15 January,
        // the one within a month of the date still decides; a roll-over only on 1 March leaves the
        // current term at 6.5; a deposit started 1 October keeps its own term despite a roll-over
        // row.
        const Case cases[] = {
            {"rolled over after the date: the term before",
             {QStringLiteral("DELETE FROM {core}.dep_history_perpanjangan WHERE no_rekening='{acct}'"),
              started.arg(QStringLiteral("'2024-12-15'"), QStringLiteral("'2025-01-15'")),
              rolled.arg(QStringLiteral("'2024-12-15'"), QStringLiteral("'2025-01-15'"), QStringLiteral("'2024-11-15'"),
                         QStringLiteral("4.25"))},
             term, "2024-11-15|2024-12-15|4.250000"},
            {"rolled over twice after the date: the roll-over within a month",
             {QStringLiteral("DELETE FROM {core}.dep_history_perpanjangan WHERE no_rekening='{acct}'"),
              started.arg(QStringLiteral("'2025-01-15'"), QStringLiteral("'2025-02-15'")),
              rolled.arg(QStringLiteral("'2024-12-15'"), QStringLiteral("'2025-01-15'"), QStringLiteral("'2024-11-15'"),
                         QStringLiteral("4.25")),
              rolled.arg(QStringLiteral("'2025-01-15'"), QStringLiteral("'2025-02-15'"), QStringLiteral("'2024-12-15'"),
                         QStringLiteral("5"))},
             term, "2024-11-15|2024-12-15|4.250000"},
            {"roll-overs only later than a month after: its own term",
             {QStringLiteral("DELETE FROM {core}.dep_history_perpanjangan WHERE no_rekening='{acct}'"),
              started.arg(QStringLiteral("'2025-03-01'"), QStringLiteral("'2025-04-01'")),
              rolled.arg(QStringLiteral("'2025-03-01'"), QStringLiteral("'2025-04-01'"), QStringLiteral("'2025-02-01'"),
                         QStringLiteral("4"))},
             term, "2025-03-01|2025-04-01|6.500000"},
            {"started before the date: its own term though it has roll-overs",
             {started.arg(QStringLiteral("'2024-10-01'"), QStringLiteral("'2025-01-01'")),
              rolled.arg(QStringLiteral("'2024-10-01'"), QStringLiteral("'2025-01-01'"), QStringLiteral("'2024-07-01'"),
                         QStringLiteral("4"))},
             term, "2024-10-01|2025-01-01|6.500000"},
            {"the core's unamortised cost wins over the master's",
             {master.arg(QStringLiteral("0"), QStringLiteral("''"), QStringLiteral("999")),
              QStringLiteral("REPLACE INTO {core}.dep_accru_fee (NO_REKENING, fee_awal, fee_saldo) VALUES ('{acct}', "
                             "20000, 12345)")},
             row.arg(QStringLiteral("CAST(biaya_transaksi_belum_amortisasi AS SIGNED), nominal - jumlah, hubungan_bank")),
             "12345|12345.000000|2"},
            {"no cost in the core: the master's",
             {master.arg(QStringLiteral("0"), QStringLiteral("''"), QStringLiteral("999")), noFee},
             row.arg(QStringLiteral("CAST(biaya_transaksi_belum_amortisasi AS SIGNED), nominal - jumlah")),
             "999|999.000000"},
            {"blocked with the master's reason",
             {master.arg(QStringLiteral("5000"), QStringLiteral("'02'"), QStringLiteral("0"))},
             row.arg(QStringLiteral("CAST(nominal_diblokir AS SIGNED), alasan_blokir")), "5000|02"},
            {"blocked without a reason: none, no 99",
             {master.arg(QStringLiteral("5000"), QStringLiteral("''"), QStringLiteral("0"))},
             row.arg(QStringLiteral("CAST(nominal_diblokir AS SIGNED), CONCAT('[', alasan_blokir, ']')")), "5000|[]"},
            {"nothing blocked: no reason though the master has one",
             {master.arg(QStringLiteral("0"), QStringLiteral("'02'"), QStringLiteral("0"))},
             row.arg(QStringLiteral("CAST(nominal_diblokir AS SIGNED), CONCAT('[', alasan_blokir, ']')")), "0|[]"},
            {"balance 0 at the date: the row goes",
             {QStringLiteral("INSERT INTO {w}.mirel_f1200 (sandi_kantor, no_rekening, nominal) VALUES ('001', '{acct}', 5)"),
              QStringLiteral("INSERT INTO {core}.deptrans (no_rekening, tgl_trans, my_kode_trans, pokok_trans) "
                             "SELECT '{acct}', '2024-11-29', 200, ") + balance},
             QStringLiteral("SELECT COUNT(*) FROM {w}.mirel_f1200 WHERE no_rekening='{acct}'"), "0"},
            {"a negative balance keeps the row, its jumlah recomputed",
             {noFee,
              QStringLiteral("INSERT INTO {w}.mirel_f1200 (sandi_kantor, no_rekening, nominal, hubungan_bank, "
                             "biaya_transaksi_belum_amortisasi) VALUES ('001', '{acct}', 5, '7', 2)"),
              QStringLiteral("INSERT INTO {core}.deptrans (no_rekening, tgl_trans, my_kode_trans, pokok_trans) "
                             "SELECT '{acct}', '2024-11-29', 200, ") + balance + QStringLiteral(" + 100")},
             row.arg(QStringLiteral("CAST(nominal AS SIGNED), hubungan_bank, CAST(jumlah AS SIGNED)")), "5|7|3"},
            {"risk from the due-diligence scores",
             {QStringLiteral("REPLACE INTO {core}.nasabah_cdd_edd (nasabah_id, no_identitas_nilai, lokasi_usaha_nilai, "
                             "bidang_usaha_nilai, nilai_transaksi_nilai, kegiatan_usaha_nilai, "
                             "struktur_kepemilikkan_nilai) SELECT nasabah_id, 3, 3, 3, 3, 3, 3 FROM {core}.deposito "
                             "WHERE no_rekening='{acct}'")},
             row.arg(QStringLiteral("risiko_nasabah, jenis_pep")), "3|2"},
            {"status: a verified update in the month",
             {QStringLiteral("INSERT INTO {core}.nasabah_update (nasabah_id, tgl_update, verifikasi) SELECT nasabah_id, "
                             "'2024-11-01', 1 FROM {core}.deposito WHERE no_rekening='{acct}'")},
             row.arg(QStringLiteral("status_data")), "1"},
        };
        // The core's fee_saldo 12345 beats the master's 999, which applies once the fee row is
        // gone; a block without a master reason reports no reason, unlike savings' 99; a negative
        // balance keeps the row at nominal 5 and kind 7 and recomputes jumlah to 3, nominal less
        // the row's cost 2. Each case again runs on both paths.
        for (const Case& k : cases)
            for (bool perAccount : {false, true})
                QTest::addRow("%s, %s", k.name, perAccount ? "per account" : "statements")
                    << perAccount << k.setup << k.probe << QString::fromLatin1(k.expected);
    }
    // The deposit account is picked before setup for the same reason as in savingsRule; the import
    // runs at 30 November for every office.
    void depositRule() {
        QFETCH(bool, perAccount);
        QFETCH(QStringList, setup);
        QFETCH(QString, probe);
        const QString account = deposits(1).value(0);
        QVERIFY(!account.isEmpty());
        for (const QString& s : setup)
            t->exec(expand(s, account));
        QVERIFY(importDeposits(kNovember, perAccount) > 0);
        QTEST(t->value(expand(probe, account)), "expected");
    }

    // November then December with hand corrections between: both paths
    // leave the same rows; the bank's own roll-overs in December are met.
    void depositsBothPathsAlike() {
        QStringList result[2];
        for (bool perAccount : {false, true}) {
            init();
            const QStringList some = deposits(2);
            // some[1] gets a master with class 875 and a block of 1000 for reason 01; some[0] has
            // no master.
            t->exec(QStringLiteral("INSERT INTO %1 (no_rekening, golongan_nasabah, nominal_diblokir, alasan_blokir) "
                                   "VALUES ('%2', '875', 1000, '01')").arg(w("mirel_f1200_deposito"), some[1]));
            QVERIFY(importDeposits(kNovember, perAccount) > 0);
            // Hand corrections on some[0]'s report row: office and customer number, and a class
            // code its master does not hold.
            t->exec(QStringLiteral("UPDATE %1 SET sandi_kantor='999', no_cif='HAND', golongan_nasabah='9' "
                                   "WHERE no_rekening='%2'").arg(w("mirel_f1200"), some[0]));
            QVERIFY(importDeposits(kPeriod, perAccount) > 0);
            result[perAccount] = rows("mirel_f1200");
            // Office and customer number survive the December import, while the hand class 9 gives
            // way to an empty string: the trailing '|' shows a value that CONCAT_WS would drop if
            // it were NULL.
            QCOMPARE(t->value(QStringLiteral("SELECT CONCAT_WS('|', sandi_kantor, no_cif, golongan_nasabah) FROM %1 "
                                             "WHERE no_rekening='%2'").arg(w("mirel_f1200"), some[0])),
                     QStringLiteral("999|HAND|"));
        }
        // Over thirty rows, so the comparison covers real data.
        QVERIFY(result[0].size() > 30);
        QCOMPARE(result[0], result[1]);
    }

    // The deposit import takes every office whichever is chosen; a month
    // without deposits reads nothing; a failing statement changes nothing.
    void depositsThroughTheForm() {
        NullProgress none;
        // The import the catalogue declares for Form 1200, called as the form would call it.
        const FormImport& run = *FindForm(QStringLiteral("1200"))->import;
        t->prompter().answers = {true};
        // Run for branch 2, yet the distinct office codes written equal the number of distinct
        // branches holding a verified own deposit that is positive at the period end: every office
        // is imported.
        QCOMPARE(int(run.run(t->dm(), kPeriod, branch(2), none).outcome), int(ImportRun::Outcome::Imported));
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(DISTINCT sandi_kantor) FROM %1").arg(w("mirel_f1200"))),
                 t->value(QStringLiteral("SELECT COUNT(DISTINCT kk.sandi_cabang) FROM %1 dp JOIN %2 kk ON "
                                         "kk.kode_kantor=dp.kode_kantor WHERE dp.abp=0 AND dp.verifikasi=1 AND "
                                         "`%3`.DepGetSaldoAkhir(dp.no_rekening, '2024-12-31') > 0")
                              .arg(c("deposito"), w("app_kode_kantor"), core)));
        // The December rows, which both the no-data run and the failing run must leave as they
        // are.
        const QStringList before = rows("mirel_f1200");
        t->prompter().shown.clear();
        t->prompter().answers = {true};
        QCOMPARE(int(run.run(t->dm(), QDate(1990, 1, 31), ConsolidatedOffice(), none).outcome),
                 int(ImportRun::Outcome::NoData));
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Maaf tidak ada data...!"));
        // Refuses any update that changes an existing row's unamortised cost.
        t->exec(QStringLiteral("CREATE TRIGGER `%1`.refuse_cost BEFORE UPDATE ON `%1`.mirel_f1200 FOR EACH ROW "
                               "IF NEW.biaya_transaksi_belum_amortisasi <> OLD.biaya_transaksi_belum_amortisasi THEN "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cost refused'; END IF").arg(views));
        // Raising every core fee by one makes a re-import change the cost of rows already there,
        // so the trigger fires during the November run.
        t->exec(QStringLiteral("UPDATE %1 SET fee_saldo = fee_saldo + 1").arg(c("dep_accru_fee")));
        t->prompter().answers = {true};
        const ImportRun failed = run.run(t->dm(), kNovember, ConsolidatedOffice(), none);
        t->exec(QStringLiteral("DROP TRIGGER `%1`.refuse_cost").arg(views));
        QCOMPARE(int(failed.outcome), int(ImportRun::Outcome::Failed));
        QVERIFY2(failed.error.contains(QStringLiteral("cost refused")), qPrintable(failed.error));
        // The failed run left the December rows untouched.
        QCOMPARE(rows("mirel_f1200"), before);
    }
    // Tambah and Edit through the list: jumlah is the balance less the cost
    // whatever was typed in it; each Save writes the account's master row
    // (branch as kode_kantor, customer as nasabah_id), and the next import
    // reports the codes it holds.
    void saveKeepsTheMasterForTheNextImport_data() {
        // The same save-and-import check for savings and deposits, each with its master table.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("account");
        QTest::newRow("1100 savings") << "1100" << "mirel_f1100_tabungan" << "savings";
        QTest::newRow("1200 deposits") << "1200" << "mirel_f1200_deposito" << "deposits";
    }
    void saveKeepsTheMasterForTheNextImport() {
        QFETCH(QString, form);
        QFETCH(QString, master);
        QFETCH(QString, account);
        // An eligible account of the matching kind, so the later import brings its row back.
        const QString number = account == QLatin1String("savings") ? savings(1).value(0) : deposits(1).value(0);
        const bool isSavings = form == QLatin1String("1100");
        RecordList list(t->dm(), *FindForm(form), kPeriod);
        // A blank row as the list gives for a new record; jenis is set for savings only.
        RecordValues row = list.newRow();
        row[QStringLiteral("sandi_kantor")] = QStringLiteral("001");
        row[QStringLiteral("no_cif")] = QStringLiteral("C-1");
        row[QStringLiteral("no_rekening")] = number;
        if (isSavings)
            row[QStringLiteral("jenis")] = QStringLiteral("20");
        row[QStringLiteral("hubungan_bank")] = QStringLiteral("2");
        row[QStringLiteral("golongan_nasabah")] = QStringLiteral("875");
        row[QStringLiteral("lokasi_nasabah")] = QStringLiteral("0391");
        row[QStringLiteral("suku_bunga")] = QStringLiteral("3");
        row[QStringLiteral("nominal")] = QStringLiteral("1000");
        row[QStringLiteral("nominal_diblokir")] = QStringLiteral("0");
        row[QStringLiteral("biaya_transaksi_belum_amortisasi")] = QStringLiteral("30");
        // Typed as 0; the saved value is nominal less the cost whatever is typed here.
        row[QStringLiteral("jumlah")] = QStringLiteral("0");
        row[QStringLiteral("no_identitas")] = QStringLiteral("3201");
        row[QStringLiteral("jenis_pep")] = QStringLiteral("2");
        QVERIFY(list.add(row));
        const QString report = QStringLiteral("SELECT CONCAT_WS('|', sandi_kantor, no_cif, hubungan_bank, "
                                              "CAST(jumlah AS SIGNED)) FROM %1 WHERE no_rekening='%2'");
        const QString kept = QStringLiteral("SELECT CONCAT_WS('|', kode_kantor, nasabah_id, hubungan_bank, "
                                            "golongan_nasabah, CAST(jumlah AS SIGNED)) FROM `%1`.%2 WHERE "
                                            "no_rekening='%3'");
        const QString table = QStringLiteral("`%1`.mirel_f%2").arg(views, form);
        // Saving nominal 1000 with cost 30 stores jumlah 970 in the report row and in the master,
        // whose kode_kantor and nasabah_id take the row's sandi_kantor and no_cif.
        QCOMPARE(t->value(report.arg(table, number)), QStringLiteral("001|C-1|2|970"));
        QCOMPARE(t->value(kept.arg(views, master, number)), QStringLiteral("001|C-1|2|875|970"));

        // An edit of a row whose master is gone writes it again.
        t->exec(QStringLiteral("DELETE FROM `%1`.%2").arg(views, master));
        // With the master deleted, an edit to hubungan_bank 1 and cost 100 must write it again:
        // 1000 less 100 gives jumlah 900 in both.
        row[QStringLiteral("hubungan_bank")] = QStringLiteral("1");
        row[QStringLiteral("biaya_transaksi_belum_amortisasi")] = QStringLiteral("100");
        // RowKey locates the existing row by the form's key values taken from row.
        QVERIFY(list.edit(row, RowKey(*FindForm(form), row)));
        QCOMPARE(t->value(report.arg(table, number)), QStringLiteral("001|C-1|1|900"));
        QCOMPARE(t->value(kept.arg(views, master, number)), QStringLiteral("001|C-1|1|875|900"));

        // The import: the master's codes, the core's balance.
        t->exec(QStringLiteral("DELETE FROM ") + table);
        // With the report row deleted, the import brings the account back with the master's codes
        // 1, 875 and 0391 and a nominal above 1000, so not the value typed by hand.
        QVERIFY(isSavings ? importSavings(kPeriod, ConsolidatedOffice(), false) > 0 : importDeposits(kPeriod, false) > 0);
        QCOMPARE(t->value(QStringLiteral("SELECT CONCAT_WS('|', hubungan_bank, golongan_nasabah, lokasi_nasabah, "
                                         "no_rekening <> '', nominal > 1000) FROM %1 WHERE no_rekening='%2'")
                              .arg(table, number)),
                 QStringLiteral("1|875|0391|1|1"));
    }
    // Each rule of the other banks' import at the end of November, on both
    // paths: an own deposit or savings account made another bank's.
    void bankFundsRule_data() {
        QTest::addColumn<bool>("perAccount");
        QTest::addColumn<bool>("deposit");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("expected");
        // Probe templates for the account's Form 1300 row and for its absence.
        const QString row = QStringLiteral("SELECT CONCAT_WS('|', %1) FROM {w}.mirel_f1300 WHERE no_rekening='{acct}'");
        const QString gone = QStringLiteral("SELECT COUNT(*) FROM {w}.mirel_f1300 WHERE no_rekening='{acct}'");
        // A row already listed for the account with hand codes ZZ, start 2001-01-01 and nominal 5.
        const QString listed = QStringLiteral("INSERT INTO {w}.mirel_f1300 (sandi_kantor, no_rekening, jenis_bank, "
                                              "jangka_waktu_mulai, nominal) VALUES ('001', '{acct}', 'ZZ', "
                                              "'2001-01-01', 5)");
        // The account's master row for other banks' funds: bank kind 110, a bank code, location,
        // kind 02, relation 11, reason 'gadai' and cost 100.
        const QString depositMaster = QStringLiteral("INSERT INTO {w}.mirel_f1300_simpanan_bank_lain (no_rekening, "
                                                     "jenis_bank, sandi_bank, lokasi_bank, jenis, hubungan_bank, "
                                                     "alasan_diblokir, biaya_transaksi_belum_diamortisasi) VALUES "
                                                     "('{acct}', '110', '600001', '0391', '02', '11', 'gadai', 100)");
        // Both balances at the end of November, the month these cases import.
        const QString depositBalance = QStringLiteral("{core}.DepGetSaldoAkhir('{acct}','2024-11-30')");
        const QString savingsBalance = QStringLiteral("{core}.TabGetSaldoAkhir('{acct}','2024-11-30')");
        struct Case {
            const char* name;
            bool deposit;
            QStringList setup;
            QString probe;
            const char* expected;
        };
        // Deposits report the master's codes; with no pledge the blocked amount is 0, the reason
        // empty and jumlah nominal less cost 100; a pledge of 5000 in saldo_jam_kredit reports
        // 5000 with the master's reason; a roll-over on 10 November gives its new term to 10
        // December; a listed row keeps ZZ and its 2001 start while nominal becomes the balance; a
        // zero or negative balance removes the row.
        const Case cases[] = {
            {"deposit: the master's codes, no pledge no reason, jumlah less the cost", true,
             {depositMaster},
             row.arg(QStringLiteral("jenis_bank, sandi_bank, lokasi_bank, jenis, hubungan_bank, "
                                    "CAST(nominal_diblokir AS SIGNED), CONCAT('[', alasan_diblokir, ']'), "
                                    "nominal - jumlah, nominal = ") + depositBalance),
             "110|600001|0391|02|11|0|[]|100.000000|1"},
            {"deposit pledged: the pledge and the master's reason", true,
             {depositMaster, QStringLiteral("UPDATE {core}.deposito SET saldo_jam_kredit=5000 WHERE no_rekening='{acct}'")},
             row.arg(QStringLiteral("CAST(nominal_diblokir AS SIGNED), alasan_diblokir")), "5000|gadai"},
            {"deposit in a rolled-over term: the term of the roll-over", true,
             {QStringLiteral("DELETE FROM {core}.dep_history_perpanjangan WHERE no_rekening='{acct}'"),
              QStringLiteral("INSERT INTO {core}.dep_history_perpanjangan (no_rekening, tgl_perpanjangan, "
                             "tgl_registrasi_baru, tgl_jt_baru, tgl_registrasi_lama, tgl_jt_lama) VALUES ('{acct}', "
                             "'2024-11-10', '2024-11-10', '2024-12-10', '2024-10-10', '2024-11-10')")},
             row.arg(QStringLiteral("jangka_waktu_mulai, jangka_waktu_jatuh_tempo")), "2024-11-10|2024-12-10"},
            {"deposit listed before: codes and term kept, amounts refreshed", true,
             {listed},
             row.arg(QStringLiteral("jenis_bank, jangka_waktu_mulai, nominal = ") + depositBalance),
             "ZZ|2001-01-01|1"},
            {"deposit without a balance: the row goes", true,
             {listed, QStringLiteral("INSERT INTO {core}.deptrans (no_rekening, tgl_trans, my_kode_trans, pokok_trans) "
                                     "SELECT '{acct}', '2024-11-29', 200, ") + depositBalance},
             gone, "0"},
            {"deposit below zero: the row goes", true,
             {listed, QStringLiteral("INSERT INTO {core}.deptrans (no_rekening, tgl_trans, my_kode_trans, pokok_trans) "
                                     "SELECT '{acct}', '2024-11-29', 200, ") + depositBalance + QStringLiteral(" + 1")},
             gone, "0"},
            {"savings: the savings master's codes, kind 01, the bank found by name", false,
             {QStringLiteral("INSERT INTO {w}.mirel_f1100_tabungan (no_rekening, golongan_nasabah, lokasi_nasabah, "
                             "hubungan_bank, biaya_transaksi_belum_amortisasi) VALUES ('{acct}', '120', '0391', '11', 7)"),
              QStringLiteral("UPDATE {core}.nasabah SET nama_nasabah=(SELECT SUBSTRING(nama_ljk, 2, 8) FROM "
                             "{w}.mirel_ref_sandi_bank ORDER BY id LIMIT 1) WHERE nasabah_id=(SELECT nasabah_id FROM "
                             "{core}.tabung WHERE no_rekening='{acct}')")},
             row.arg(QStringLiteral("jenis_bank, lokasi_bank, jenis, hubungan_bank, sandi_bank = (SELECT sandi FROM "
                                    "{w}.mirel_ref_sandi_bank WHERE nama_ljk LIKE CONCAT('%', (SELECT SUBSTRING("
                                    "nama_ljk, 2, 8) FROM {w}.mirel_ref_sandi_bank ORDER BY id LIMIT 1), '%') ORDER BY "
                                    "id LIMIT 1), nominal - jumlah")),
             "120|0391|01|11|1|7.000000"},
            {"savings blocked without a reason: 99", false,
             {QStringLiteral("INSERT INTO {core}.tabung_blokir (no_rekening, tgl_blokir, jumlah_blokir) VALUES "
                             "('{acct}', '2024-06-01', 1000)")},
             row.arg(QStringLiteral("CAST(nominal_diblokir AS SIGNED), alasan_diblokir")), "1000|99"},
            {"savings without a balance: the row goes", false,
             {listed, QStringLiteral("INSERT INTO {core}.tabtrans (no_rekening, tgl_trans, my_kode_trans, pokok) "
                                     "SELECT '{acct}', '2024-11-29', 200, ") + savingsBalance},
             gone, "0"},
            {"savings below zero: the row stays", false,
             {listed, QStringLiteral("INSERT INTO {core}.tabtrans (no_rekening, tgl_trans, my_kode_trans, pokok) "
                                     "SELECT '{acct}', '2024-11-29', 200, ") + savingsBalance + QStringLiteral(" + 1")},
             row.arg(QStringLiteral("jenis_bank, CAST(nominal AS SIGNED)")), "ZZ|5"},
        };
        // For savings, jenis_bank and lokasi_bank take the savings master's golongan_nasabah 120
        // and lokasi_nasabah 0391, kind is 01, sandi_bank is the bank whose name contains the
        // customer's name, and cost 7 is subtracted; a block without a reason gives 99; a zero
        // balance removes the row but a negative one keeps it as listed, ZZ and 5. Each case runs
        // on both paths.
        for (const Case& k : cases)
            for (bool perAccount : {false, true})
                QTest::addRow("%s, %s", k.name, perAccount ? "per account" : "statements")
                    << perAccount << k.deposit << k.setup << k.probe << QString::fromLatin1(k.expected);
    }
    void bankFundsRule() {
        QFETCH(bool, perAccount);
        QFETCH(bool, deposit);
        QFETCH(QStringList, setup);
        QFETCH(QString, probe);
        // An own account is picked first, since savings() and deposits() return only abp 0, and is
        // then made another bank's account by setting abp to 1.
        const QString account = deposit ? deposits(1).value(0) : savings(1).value(0);
        QVERIFY(!account.isEmpty());
        t->exec(QStringLiteral("UPDATE %1 SET abp=1 WHERE no_rekening='%2'")
                    .arg(c(deposit ? "deposito" : "tabung"), account));
        for (const QString& s : setup)
            t->exec(expand(s, account));
        // Both paths at 30 November; the probe then reads the account's row or its absence.
        QVERIFY(perAccount ? bankfunds::ImportBankFundsPerAccount(t->dm(), kNovember) > 0
                           : bankfunds::ImportBankFunds(t->dm(), kNovember) > 0);
        QTEST(t->value(expand(probe, account)), "expected");
    }

    // Both passes on both paths, November then December with a hand
    // correction between: the same rows.
    void bankFundsBothPathsAlike() {
        QStringList result[2];
        for (bool perAccount : {false, true}) {
            // A freshly restored bank for each path.
            init();
            // More of other banks' accounts than the generated few.
            t->exec(QStringLiteral("UPDATE %1 SET abp=1 WHERE no_rekening IN ('%2')")
                        .arg(c("deposito"), deposits(6).join(QStringLiteral("','"))));
            t->exec(QStringLiteral("UPDATE %1 SET abp=1 WHERE no_rekening IN ('%2')")
                        .arg(c("tabung"), savings(6).join(QStringLiteral("','"))));
            // Chooses the path once for both months.
            auto pull = [&](const QDate& date) {
                return perAccount ? bankfunds::ImportBankFundsPerAccount(t->dm(), date)
                                  : bankfunds::ImportBankFunds(t->dm(), date);
            };
            QVERIFY(pull(kNovember) > 0);
            // Hand codes on the first two rows in account order, before the December pass.
            t->exec(QStringLiteral("UPDATE %1 SET jenis_bank='HND', sandi_kantor='999' ORDER BY no_rekening LIMIT 2")
                        .arg(w("mirel_f1300")));
            QVERIFY(pull(kPeriod) > 0);
            result[perAccount] = rows("mirel_f1300");
        }
        // At least ten rows, so equal lists hold real data.
        QVERIFY(result[0].size() >= 10);
        QCOMPARE(result[0], result[1]);
    }

    // Without deposits of other banks nothing is read, their savings
    // included; a failing statement of the second pass undoes the first.
    void bankFundsThroughTheForm() {
        NullProgress none;
        const FormImport& run = *FindForm(QStringLiteral("1300"))->import;
        // No deposit belongs to another bank any more.
        t->exec(QStringLiteral("UPDATE %1 SET abp=0").arg(c("deposito")));
        // One savings account of another bank, which alone does not make the import read anything.
        t->exec(QStringLiteral("UPDATE %1 SET abp=1 WHERE no_rekening='%2'").arg(c("tabung"), savings(1).value(0)));
        t->prompter().shown.clear();
        t->prompter().answers = {true};
        // With no other banks' deposits the run ends in NoData with the no-data notice, and the
        // table stays empty although a savings account qualifies.
        QCOMPARE(int(run.run(t->dm(), kPeriod, ConsolidatedOffice(), none).outcome), int(ImportRun::Outcome::NoData));
        QCOMPARE(t->prompter().texts().last(), QStringLiteral("Maaf tidak ada data...!"));
        QCOMPARE(rows("mirel_f1300"), QStringList());

        const QString deposit = deposits(1).value(0);
        // An own savings account other than the one already flagged, since savings() returns only
        // abp 0.
        const QString saving = savings(2).value(1);
        t->exec(QStringLiteral("UPDATE %1 SET abp=1 WHERE no_rekening='%2'").arg(c("deposito"), deposit));
        t->exec(QStringLiteral("UPDATE %1 SET abp=1 WHERE no_rekening='%2'").arg(c("tabung"), saving));
        t->exec(QStringLiteral("INSERT INTO %1 (sandi_kantor, no_rekening, nominal) VALUES ('001', 'HAND-1', 5)")
                    .arg(w("mirel_f1300")));
        const QStringList before = rows("mirel_f1300");
        // Refuses the savings account's insert; the rows compared below show the deposit's row is
        // undone with it.
        t->exec(QStringLiteral("CREATE TRIGGER `%1`.refuse_bank BEFORE INSERT ON `%1`.mirel_f1300 FOR EACH ROW "
                               "IF NEW.no_rekening = '%2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                               "'bank savings refused'; END IF").arg(views, saving));
        t->prompter().answers = {true};
        const ImportRun failed = run.run(t->dm(), kPeriod, ConsolidatedOffice(), none);
        t->exec(QStringLiteral("DROP TRIGGER `%1`.refuse_bank").arg(views));
        QCOMPARE(int(failed.outcome), int(ImportRun::Outcome::Failed));
        QVERIFY2(failed.error.contains(QStringLiteral("bank savings refused")), qPrintable(failed.error));
        // The rows equal the hand row alone: nothing of either pass remains.
        QCOMPARE(rows("mirel_f1300"), before);
        t->prompter().answers = {true};
        // Without the trigger both the deposit and the savings account are imported.
        QCOMPARE(int(run.run(t->dm(), kPeriod, ConsolidatedOffice(), none).outcome), int(ImportRun::Outcome::Imported));
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE no_rekening IN ('%2', '%3')")
                              .arg(w("mirel_f1300"), deposit, saving)),
                 QStringLiteral("2"));
    }
};

MIREL_TEST(FundingImportsTest)
#include "tst_fundingimports.moc"
