// Ledger and product balances on a small ledger: sub-accounts, closing journals and
// offices of several branches.
#include "core/common/Balances.h"
#include "core/common/LedgerBalances.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Checks account, closing-journal, ledger and office balances, and savings, deposit and loan
// balances, against one small ledger that initTestCase builds once and every data row shares. The
// journal helper writes a journal head and its lines, and each expected figure in the data tables
// can be traced from those journals. Each ledger figure is read twice, by the plain function and
// by a LedgerBalances object, and the two must agree. totalRow then adds its own table f to the
// same database.
class BalancesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Writes one journal head and then its lines, all under the same id. Kind CLS marks a closing
    // journal. The debit and credit strings go into the statement unquoted, so they must be plain
    // numbers such as 300.50.
    void journal(int id, const char* date, const char* office, const char* kind,
                 std::initializer_list<std::tuple<const char*, const char*, const char*>> lines) {
        t->exec(QStringLiteral("INSERT INTO transaksi_master (trans_id, tgl_trans, kode_kantor, kode_jurnal) "
                               "VALUES (%1,'%2','%3','%4')")
                    .arg(id)
                    .arg(QLatin1String(date), QLatin1String(office), QLatin1String(kind)));
        for (const auto& [perk, debet, kredit] : lines)
            t->exec(QStringLiteral("INSERT INTO transaksi_detail (master_id, kode_perk, debet, kredit) VALUES "
                                   "(%1,'%2',%3,%4)")
                        .arg(id)
                        .arg(QLatin1String(perk), QLatin1String(debet), QLatin1String(kredit)));
    }

    // Turns a literal into a Decimal for comparisons. The parse result is dereferenced without a
    // check, so only literals that parse may be given.
    static Decimal dec(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("bal"));
        // 102 is a parent with the details 10201 and 10202, so an account list naming 102 reaches
        // both. 401 and 301 are credit-normal; 101 and 501 are debit-normal.
        t->exec(QStringLiteral(
            "INSERT INTO perkiraan (kode_perk, nama_perk, g_or_d, d_or_k, type_perk, kode_induk) VALUES "
            "('1','AKTIVA','G','D','AKTIVA',''), ('101','Kas','D','D','AKTIVA','1'),"
            "('102','Giro','G','D','AKTIVA','1'), ('10201','Giro A','D','D','AKTIVA','102'),"
            "('10202','Giro B','D','D','AKTIVA','102'),"
            "('301','Laba','D','K','MODAL',''),"
            "('4','PENDAPATAN','G','K','PENDAPATAN',''), ('401','Bunga','D','K','PENDAPATAN','4'),"
            "('5','BIAYA','G','D','BIAYA',''), ('501','Gaji','D','D','BIAYA','5')"));
        // Offices 01 and 02 make up branch 001, and office 03 alone makes up branch 002; the
        // branch rows of the ledger tests are summed this way.
        t->exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang) VALUES "
                               "('01','001'),('02','001'),('03','002')"));
        journal(1, "2024-01-10", "01", "", {{"101", "1000", "0"}, {"401", "0", "1000"}});
        journal(2, "2024-01-15", "02", "", {{"10201", "500", "0"}, {"401", "0", "500"}});
        journal(3, "2024-01-20", "03", "", {{"501", "200", "0"}, {"101", "0", "200"}});
        journal(4, "2024-01-20", "03", "", {{"10202", "300.50", "0"}, {"401", "0", "300.50"}});
        // The three closing journals of January 31 empty each office's income into 301. Office 03
        // also closes its 200 of salary, so only 100.50 of its income reaches 301.
        journal(5, "2024-01-31", "01", "CLS", {{"401", "1000", "0"}, {"301", "0", "1000"}});
        journal(6, "2024-01-31", "02", "CLS", {{"401", "500", "0"}, {"301", "0", "500"}});
        journal(7, "2024-01-31", "03", "CLS", {{"401", "300.50", "0"}, {"501", "0", "200"}, {"301", "0", "100.50"}});
        // A February journal, after every closing, gives the later-date rows their 50.
        journal(8, "2024-02-05", "01", "", {{"101", "50", "0"}, {"401", "0", "50"}});

        t->exec(QStringLiteral("INSERT INTO tabtrans (no_rekening, tgl_trans, my_kode_trans, pokok) VALUES "
                               "('T1','2024-01-02',100,1000),('T1','2024-01-03',200,300),('T1','2024-02-01',100,50),"
                               "('T2','2024-01-02',100,5)"));
        t->exec(QStringLiteral("INSERT INTO deptrans (no_rekening, tgl_trans, my_kode_trans, pokok_trans) VALUES "
                               "('D1','2024-01-02',101,5000),('D1','2024-01-05',201,NULL),('D1','2024-01-09',299,1000)"));
        t->exec(QStringLiteral("INSERT INTO kretrans (no_rekening, tgl_trans, my_kode_trans, kode_trans, pokok) VALUES "
                               "('K1','2024-01-02',700,'385',10000),('K1','2024-01-10',700,'710',2500),"
                               "('K1','2024-01-11',701,'711',500),('K1','2024-01-12',700,'999',99),"
                               "('K1','2024-01-13',100,'385',7)"));
    }
    void cleanupTestCase() { t.reset(); }

    void accountBalance_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("closing");
        const QDate eom(2024, 1, 31);
        // 800 is the 1000 taken in at office 01 less the 200 paid out at office 03; journal 8
        // falls after the date.
        QTest::newRow("debit-normal, all offices") << "101" << "" << eom << "800" << "0";
        QTest::newRow("debit-normal, one office") << "101" << "03" << eom << "-200" << "0";
        // The closing debits cancel the 1800.50 of income credits, so the balance is 0 and the
        // closing amount is those debits: 1000 + 500 + 300.50.
        QTest::newRow("income after closing") << "401" << "" << eom << "0" << "1800.5";
        QTest::newRow("income of one office") << "401" << "01" << eom << "0" << "1000";
        // For a debit-normal account the closing amount is credit less debit: 200 − 0 = 200.
        QTest::newRow("expense closing is its credit") << "501" << "" << eom << "0" << "200";
        // The counter account gives the result back, so it is not counted twice.
        QTest::newRow("retained earnings lose the closed result") << "301" << "" << eom << "1600.5" << "-1600.5";
        QTest::newRow("retained earnings of one office") << "301" << "03" << eom << "100.5" << "-100.5";
        // A day before the closing journals, income still holds all 1800.50 and nothing has been
        // closed.
        QTest::newRow("before the closing date") << "401" << "" << QDate(2024, 1, 30) << "1800.5" << "0";
        // Balances run from the start of the books: 1800.50 − 1800.50 + 50 = 50.
        QTest::newRow("later date") << "401" << "" << QDate(2024, 2, 5) << "50" << "0";
        QTest::newRow("unknown account") << "999" << "" << eom << "0" << "0";
    }
    void accountBalance() {
        QFETCH(QString, account);
        QFETCH(QString, office);
        QFETCH(QDate, date);
        QFETCH(QString, balance);
        QFETCH(QString, closing);
        QCOMPARE(GetAccountBalance(t->dm(), account, office, date).toString(), balance);
        QCOMPARE(GetClosingJournalAmount(t->dm(), account, office, date).toString(), closing);
    }

    void ledgerBalance_data() {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        const QDate eom(2024, 1, 31);
        // On the closing date the closing amount is added back, so income reads 0 + 1800.50.
        QTest::newRow("income, all offices") << "*" << "4" << eom << "1800.5";
        QTest::newRow("income, branch 001") << "001" << "4" << eom << "1500";
        // Each account counts on its own normal side, so branch 002's 300.50 of income and 200 of
        // expense add up to 500.50 rather than cancelling.
        QTest::newRow("income and expense, branch 002") << "002" << "4;5" << eom << "500.5";
        // 500 + 300.50 from the two details of 102.
        QTest::newRow("parent stands for its details") << "*" << "102" << eom << "800.5";
        // Branch 001 gets 1000 of cash from office 01 and the 500 on 10201 from office 02.
        QTest::newRow("mixed list") << "001" << "101;102" << eom << "1500";
        QTest::newRow("blank list") << "*" << "" << eom << "0";
        QTest::newRow("branch without offices") << "009" << "101" << eom << "0";
        QTest::newRow("next month, no closing") << "*" << "4" << QDate(2024, 2, 5) << "50";
        // On the closing date the books read as before the closing: retained
        // earnings without the year's result, income and expenses with it.
        QTest::newRow("closing date: equity before the result") << "*" << "301" << eom << "0";
        // 1600.50 of assets, plus 301 at 1600.50 − 1600.50 = 0, plus the 200 of expense, is again
        // 1800.50.
        QTest::newRow("closing date: assets and expenses are the income") << "*" << "1;301;5" << eom << "1800.5";
    }
    void ledgerBalance() {
        QFETCH(QString, branch);
        QFETCH(QString, accounts);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(GetLedgerBalance(t->dm(), branch, accounts, date).toString(), expected);
        // The grouped figures, read for every office at once, are the same.
        LedgerBalances grouped(t->dm());
        QCOMPARE(grouped.ledgerBalance(branch, accounts, date).toString(), expected);
        QCOMPARE(grouped.ledgerBalance(branch, accounts, date).toString(), expected); // from memory
    }

    void officeLedgerBalance() {
        const QDate eom(2024, 1, 31);
        QCOMPARE(GetOfficeLedgerBalance(t->dm(), QStringLiteral("101;102"), QStringLiteral("01"), eom), dec("1000"));
        // The office " * " still means every office despite its blanks: 800 of cash plus 800.50 on
        // 102.
        QCOMPARE(GetOfficeLedgerBalance(t->dm(), QStringLiteral("101;102"), QStringLiteral(" * "), eom), dec("1600.5"));
        // Office 03's income balance is 0 after its closing, so the 300.50 is the closing amount
        // added back on the closing date.
        QCOMPARE(GetOfficeLedgerBalance(t->dm(), QStringLiteral("4"), QStringLiteral("03"), eom), dec("300.5"));
        LedgerBalances grouped(t->dm());
        QCOMPARE(grouped.officeLedgerBalance(QStringLiteral("101;102"), QStringLiteral("01"), eom), dec("1000"));
        QCOMPARE(grouped.officeLedgerBalance(QStringLiteral("101;102"), QStringLiteral(" * "), eom), dec("1600.5"));
        QCOMPARE(grouped.officeLedgerBalance(QStringLiteral("4"), QStringLiteral("03"), eom), dec("300.5"));
        // An office the office table does not know is read on its own; the
        // closing journal matches an office code that contains the journal's.
        QCOMPARE(GetOfficeLedgerBalance(t->dm(), QStringLiteral("4"), QStringLiteral("003"), eom), dec("300.5"));
        QCOMPARE(grouped.officeLedgerBalance(QStringLiteral("4"), QStringLiteral("003"), eom), dec("300.5"));
    }

    void productBalances() {
        const QDate eom(2024, 1, 31);
        // 700 is 1000 less 300. The February 1 row of 50 first counts in the 750, and T2's row
        // never counts.
        QCOMPARE(GetSavingsBalance(t->dm(), QStringLiteral("T1"), eom), dec("700"));
        QCOMPARE(GetSavingsBalance(t->dm(), QStringLiteral("T1"), QDate(2024, 2, 1)), dec("750"));
        // 5000 less 1000; the row with no amount adds nothing.
        QCOMPARE(GetDepositBalance(t->dm(), QStringLiteral("D1"), eom), dec("4000"));
        // 10000 less 2500 and 500. The rows of 99 and 7 do not count, and on January 1 no row has
        // been reached yet.
        QCOMPARE(GetLoanBalance(t->dm(), QStringLiteral("K1"), eom), dec("7000"));
        QCOMPARE(GetLoanBalance(t->dm(), QStringLiteral("K1"), QDate(2024, 1, 1)), dec("0"));
        // The quote-laden account number is read as a value, so it matches nothing and gives 0.
        QCOMPARE(GetSavingsBalance(t->dm(), QStringLiteral("nope' OR '1'='1"), eom), dec("0"));
    }

    void totalRow() {
        // The row with office code 000 holds each description's total. Its old 99 is replaced, not
        // added to.
        t->exec(QStringLiteral("CREATE TABLE f (sandi_kantor CHAR(3), uraian VARCHAR(20), jumlah DECIMAL(24,6))"));
        t->exec(QStringLiteral("INSERT INTO f VALUES ('001','A',10.5),('002','A',20.25),('000','A',99),('001','B',1),"
                               "('000','B',0)"));
        QVERIFY(UpdateTotalRow(t->dm(), QStringLiteral("f"), QStringLiteral("A")));
        // The table name may carry the database name in front.
        QVERIFY(UpdateTotalRow(t->dm(), t->name() + QStringLiteral(".f"), QStringLiteral("B")));
        // 10.50 + 20.25 = 30.75 for A; B's only other row gives 1.
        QCOMPARE(t->value(QStringLiteral("SELECT jumlah FROM f WHERE sandi_kantor='000' AND uraian='A'")),
                 QStringLiteral("30.750000"));
        QCOMPARE(t->value(QStringLiteral("SELECT jumlah FROM f WHERE sandi_kantor='000' AND uraian='B'")),
                 QStringLiteral("1.000000"));
        // A name that is not a lone table, or a table that does not exist, makes the call return
        // false.
        QVERIFY(!UpdateTotalRow(t->dm(), QStringLiteral("f; DROP TABLE f"), QStringLiteral("A")));
        QVERIFY(!UpdateTotalRow(t->dm(), QStringLiteral("tidak_ada"), QStringLiteral("A")));
    }
};

MIREL_TEST(BalancesTest)
#include "tst_balances.moc"
