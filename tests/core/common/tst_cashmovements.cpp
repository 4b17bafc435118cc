// Cash movements for the cash-flow statement on a small ledger: what an
// account gave to cash is credit − debit (receipts positive), only journals
// of the year up to the date with a line on cash count, each once however
// many cash lines it has; the grouped figures equal the per-list statement.
#include "core/common/CashMovements.h"
#include "core/common/LedgerBalances.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::test;

class CashMovementsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("cash"));
        // The working database stands in for the core here.
        t->session().NamaDatabaseCore = t->name();
        t->exec(QStringLiteral(
            "INSERT INTO perkiraan (kode_perk, nama_perk, g_or_d, d_or_k, type_perk, kode_induk) VALUES "
            "('101','Kas','G','D','AKTIVA','1'), ('10101','Kas Besar','D','D','AKTIVA','101'),"
            "('10102','Kas Kecil','D','D','AKTIVA','101'), ('10501','Giro BI','G','D','AKTIVA','105'),"
            "('1050101','Giro BI Jakarta','D','D','AKTIVA','10501'), ('10601','PPAP','D','K','AKTIVA','106'),"
            "('20201','Tabungan','D','K','PASIVA','202'), ('40101','Bunga Kredit','D','K','PENDAPATAN','401'),"
            "('50301','Gaji','D','D','BIAYA','503'), ('50201','Beban PPAP','D','D','BIAYA','502')"));
        struct Line {
            int journal;
            const char *date, *account, *debit, *credit;
        };
        const Line lines[] = {
            {1, "2024-03-01", "10101", "100", "0"},   {1, "2024-03-01", "40101", "0", "100"},   // interest received
            {2, "2024-04-01", "50301", "30", "0"},    {2, "2024-04-01", "10101", "0", "30"},    // salaries paid
            {3, "2024-05-01", "10101", "50", "0"},    {3, "2024-05-01", "10102", "50", "0"},    // a deposit taken in
            {3, "2024-05-01", "20201", "0", "100"},                                             // at two tills
            {4, "2024-06-01", "50201", "7", "0"},     {4, "2024-06-01", "10601", "0", "7"},     // no cash
            {5, "2023-12-20", "10101", "40", "0"},    {5, "2023-12-20", "40101", "0", "40"},    // the year before
            {6, "2025-01-02", "10101", "9", "0"},     {6, "2025-01-02", "40101", "0", "9"},     // after the date
            {7, "2024-07-01", "1050101", "25", "0"},  {7, "2024-07-01", "20201", "0", "25"},    // at the central bank
        };
        for (const Line& l : lines) {
            t->exec(QStringLiteral("INSERT IGNORE INTO transaksi_master (trans_id, tgl_trans, kode_kantor) VALUES (%1,'%2','001')")
                        .arg(l.journal)
                        .arg(QLatin1String(l.date)));
            t->exec(QStringLiteral("INSERT INTO transaksi_detail (master_id, kode_perk, debet, kredit) VALUES (%1,'%2',%3,%4)")
                        .arg(l.journal)
                        .arg(QLatin1String(l.account), QLatin1String(l.debit), QLatin1String(l.credit)));
        }
    }
    void cleanupTestCase() { t.reset(); }

    void movements_data() {
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        const QDate year(2024, 12, 31);
        QTest::newRow("receipt is positive") << "40101" << year << "100";
        QTest::newRow("payment is negative") << "50301" << year << "-30";
        QTest::newRow("two cash lines count once") << "20201" << year << "125";
        QTest::newRow("journal without cash") << "50201;10601" << year << "0";
        QTest::newRow("the year before") << "40101" << QDate(2023, 12, 31) << "40";
        QTest::newRow("up to the date only") << "40101" << QDate(2024, 3, 31) << "100";
        QTest::newRow("before the first journal") << "40101" << QDate(2024, 2, 29) << "0";
        QTest::newRow("an account listed twice") << "40101;40101" << year << "100";
        QTest::newRow("sub-accounts not expanded") << "401" << year << "0";
        QTest::newRow("the year's change in cash") << "40101;50301;20201" << year << "195";
        QTest::newRow("blank list") << "" << year << "0";
    }
    void movements() {
        QFETCH(QString, accounts);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(GetCashMovement(t->dm(), accounts, date).toString(), expected);
        LedgerBalances grouped(t->dm());
        QCOMPARE(grouped.cashMovement(accounts, date).toString(), expected);
    }
};

MIREL_TEST(CashMovementsTest)
#include "tst_cashmovements.moc"
