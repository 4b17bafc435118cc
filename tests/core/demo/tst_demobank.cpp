// A small demo bank of a fixed seed: its books balance, the ledger equals the
// product balances per office at every month end, every core object answers,
// and the same seed gives the same bank.
#include "core/common/Balances.h"
#include "core/base/Progress.h"
#include "core/schema/Migrations.h"
#include "core/demo/DemoBank.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// With months = 3 and the period ending 31 December 2024, the bank runs from 1 October 2024, as
// reportsWhatItMade checks. sameSeedSameBankOtherSeedOtherBank builds from these same options, so
// its first rebuild gets identical input.
demo::DemoBankOptions smallBank() {
    demo::DemoBankOptions o;
    o.seed = 7;
    o.offices = 2;
    o.loans = 200;
    o.savings = 300;
    o.deposits = 100;
    o.months = 3;
    o.period = ReportMonth(QDate(2024, 12, 31));
    return o;
}

// The product balance of each office and ledger account at a date, by the
// balance rules of the core's functions; loans whose collateral was taken
// over leave the loan accounts.
QString productBalances(const QString& day) {
    // The day, a yyyy-mm-dd string, is quoted once and substituted into every %1, so "2024-12-31"
    // becomes '2024-12-31' throughout.
    const QString d = QLatin1Char('\'') + day + QLatin1Char('\'');
    // Each UNION ALL branch yields an office, a ledger account and an amount, and read() adds rows
    // with the same pair, so several branches may feed one account. FLOOR(my_kode_trans/100) takes
    // the transaction class: for example, 812 gives class 8, which lowers a loan's principal.
    // Savings and deposits add class 1 and subtract class 2. The branches on kre_nominatif_hist,
    // deptrans_bunga_aba and aba_ppapwd use rows dated exactly on the day, so they contribute only
    // on dates that have such rows.
    return QStringLiteral(
               "SELECT k.kode_kantor, CASE k.bi_jenis_penggunaan WHEN '10' THEN '10301' WHEN '20' THEN '10302' "
               "ELSE '10303' END, SUM(CASE WHEN FLOOR(t.my_kode_trans/100)=7 AND t.kode_trans='385' THEN t.pokok "
               "WHEN FLOOR(t.my_kode_trans/100)=7 AND t.kode_trans IN ('710','711') THEN -t.pokok "
               "WHEN FLOOR(t.my_kode_trans/100)=8 THEN -t.pokok ELSE 0 END) "
               "FROM kretrans t JOIN kredit k ON k.no_rekening=t.no_rekening WHERE t.tgl_trans<=%1 "
               "AND NOT (IFNULL(k.ayda,0)=1 AND k.tgl_ayda<=%1) GROUP BY 1,2 "
               "UNION ALL SELECT a.kode_kantor, CASE WHEN a.abp=1 THEN '20401' WHEN a.kode_produk='TAB02' THEN '20202' "
               "ELSE '20201' END, SUM(CASE FLOOR(t.my_kode_trans/100) WHEN 1 THEN t.pokok WHEN 2 THEN -t.pokok ELSE 0 END) "
               "FROM tabtrans t JOIN tabung a ON a.no_rekening=t.no_rekening WHERE t.tgl_trans<=%1 GROUP BY 1,2 "
               "UNION ALL SELECT a.kode_kantor, CASE WHEN a.abp=1 THEN '20402' WHEN a.kode_produk='DEP01' THEN '20301' "
               "WHEN a.kode_produk='DEP03' THEN '20302' WHEN a.kode_produk='DEP06' THEN '20303' ELSE '20304' END, "
               "SUM(CASE FLOOR(t.my_kode_trans/100) WHEN 1 THEN IFNULL(t.pokok_trans,0) "
               "WHEN 2 THEN -IFNULL(t.pokok_trans,0) ELSE 0 END) "
               "FROM deptrans t JOIN deposito a ON a.no_rekening=t.no_rekening WHERE t.tgl_trans<=%1 GROUP BY 1,2 "
               "UNION ALL SELECT a.kode_kantor, CASE a.jenis_aba WHEN '10' THEN '10201' WHEN '20' THEN '10202' "
               "ELSE '10203' END, SUM(ABAGetSaldoAkhir(a.no_rekening, %1)) FROM aba a GROUP BY 1,2 "
               "UNION ALL SELECT a.kode_kantor, '10402', SUM(b.pyad) FROM deptrans_bunga_aba b JOIN aba a "
               "ON a.no_rekening=b.no_rekening WHERE b.tgl_trans=%1 GROUP BY 1 "
               "UNION ALL SELECT a.kode_kantor, '10502', -SUM(p.ppapwd) FROM aba_ppapwd p JOIN aba a "
               "ON a.no_rekening=p.no_rekening WHERE p.tgl_proses=%1 GROUP BY 1 "
               "UNION ALL SELECT kode_kantor, '10601', SUM(saldo_ayda) FROM kre_nominatif_hist "
               "WHERE tgl_laporan=%1 GROUP BY 1 "
               "UNION ALL SELECT kode_kantor, '10401', SUM(jml_pyad) FROM kre_nominatif_hist WHERE tgl_laporan=%1 GROUP BY 1 "
               // Allowance and unamortised fees are kept on the asset side: negative.
               "UNION ALL SELECT kode_kantor, '10501', -SUM(jml_ppapwd) FROM kre_nominatif_hist WHERE tgl_laporan=%1 GROUP BY 1 "
               "UNION ALL SELECT kode_kantor, '10304', -SUM(saldo_provisi) FROM kre_nominatif_hist "
               "WHERE tgl_laporan=%1 GROUP BY 1 "
               "UNION ALL SELECT kode_kantor, '10305', SUM(saldo_biaya) FROM kre_nominatif_hist "
               "WHERE tgl_laporan=%1 GROUP BY 1 "
               // Interest in arrears of non-performing loans on the books (not written off or taken over).
               "UNION ALL SELECT kode_kantor, '70102', SUM(IF(kolek_bi>=3 AND debius=0 AND ayda=0, jml_pad, 0)) "
               "FROM kre_nominatif_hist WHERE tgl_laporan=%1 GROUP BY 1")
        .arg(d);
}

// Ledger balance in the account's normal direction per office and account.
QString ledgerBalances(const QString& day) {
    // Each account is summed in its normal direction from p.d_or_k: debit minus credit for 'D'
    // accounts and credit minus debit for the rest, counting every journal up to and including the
    // day.
    return QStringLiteral("SELECT m.kode_kantor, d.kode_perk, SUM(IF(p.d_or_k='D', d.debet-d.kredit, d.kredit-d.debet)) "
                          "FROM transaksi_detail d JOIN transaksi_master m ON m.trans_id=d.master_id "
                          "JOIN perkiraan p ON p.kode_perk=d.kode_perk WHERE m.tgl_trans<='%1' GROUP BY 1,2")
        .arg(day);
}

using Balances = QMap<QString, Decimal>; // "office/account"

// Rows are keyed "office/account", and += adds rows that share a key.
Balances read(db::Connection& con, const QString& sql) {
    Balances out;
    db::Result r = con.query(sql);
    while (r.next())
        out[r.text(0) + QLatin1Char('/') + r.text(1)] += r.decimal(2);
    return out;
}

} // namespace

class DemoBankTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // The name of the demo core database that every query below reads.
    QString core;
    // What generation reported, including the deliberate differences the ledger check allows for.
    demo::DemoBankReport report;

    // Returns the first column of the first row as text, or an empty string when there is no row.
    QString coreValue(const QString& sql) {
        db::Result r = t->con().query(sql);
        return r.next() ? r.text(0) : QString();
    }

    // Returns one "table=checksum" entry per table in a fixed order, so two lists can be compared
    // position by position; a table with no result row gives an empty entry.
    QStringList checksums(const QString& database) {
        QStringList out;
        for (const char* table : {"nasabah", "nasabah_alamat", "kredit", "kre_agunan", "kretrans", "kre_nominatif_hist",
                                  "kre_ppapwd", "tabung", "tabtrans", "tabung_blokir", "deposito", "deptrans",
                                  "dep_history_perpanjangan", "aba", "abatrans", "transaksi_master",
                                  "transaksi_detail", "perkiraan", "parameter", "user", "app_kode_kantor"}) {
            db::Result r = t->con().query(QStringLiteral("CHECKSUM TABLE `%1`.`%2`").arg(database, QLatin1String(table)));
            out << (r.next() ? QLatin1String(table) + QLatin1Char('=') + r.text(1) : QString());
        }
        return out;
    }

private slots:
    // Runs once before every test. Selecting core afterwards lets the unqualified table names in
    // later queries refer to the demo bank.
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("demo"));
        core = t->session().NamaDatabaseCore;
        NullProgress progress;
        report = demo::GenerateDemoBank(ServerOptions(), core, smallBank(), progress);
        t->con().selectDatabase(core);
    }

    void reportsWhatItMade() {
        // The first day is 1 October, three months before the period end, and the last day is 10
        // January, ten days past the period.
        QCOMPARE(report.firstDay, QDate(2024, 10, 1));
        QCOMPARE(report.period, QDate(2024, 12, 31));
        QCOMPARE(report.lastDay, QDate(2025, 1, 10));
        QCOMPARE(report.rows.value(QStringLiteral("kredit")), 200);
        QCOMPARE(report.rows.value(QStringLiteral("tabung")), 300);
        QCOMPARE(report.rows.value(QStringLiteral("deposito")), 100);
        QCOMPARE(coreValue(QStringLiteral("SELECT COUNT(*) FROM kredit")), QStringLiteral("200"));
        QCOMPARE(coreValue(QStringLiteral("SELECT COUNT(*) FROM app_kode_kantor")), QStringLiteral("4"));
    }

    void everyJournalBalances() {
        // Counts journals whose debit total differs from their credit total; none may exist.
        QCOMPARE(coreValue(QStringLiteral("SELECT COUNT(*) FROM (SELECT master_id FROM transaksi_detail "
                                          "GROUP BY master_id HAVING SUM(debet)<>SUM(kredit)) x")),
                 QStringLiteral("0"));
        // Every account posted to is a detail account of the chart.
        QCOMPARE(coreValue(QStringLiteral("SELECT COUNT(*) FROM transaksi_detail d LEFT JOIN perkiraan p "
                                          "ON p.kode_perk=d.kode_perk WHERE IFNULL(p.g_or_d,'')<>'D'")),
                 QStringLiteral("0"));
    }

    void ledgerEqualsProductsPerOfficeAtEveryMonthEnd_data() {
        QTest::addColumn<QString>("day");
        // The opening row is the day before report.firstDay; the others are the three month ends.
        QTest::newRow("opening") << QStringLiteral("2024-09-30");
        QTest::newRow("october") << QStringLiteral("2024-10-31");
        QTest::newRow("november") << QStringLiteral("2024-11-30");
        QTest::newRow("period") << QStringLiteral("2024-12-31");
    }
    void ledgerEqualsProductsPerOfficeAtEveryMonthEnd() {
        QFETCH(QString, day);
        const Balances products = read(t->con(), productBalances(day));
        const Balances ledger = read(t->con(), ledgerBalances(day));
        // The deliberate differences of the period (documented in the README).
        Balances expected = products;
        if (day == QLatin1String("2024-12-31"))
            for (const demo::DemoDifference& d : report.differences)
                if (d.what != QLatin1String("PROVISI")) {
                    // Allowances read negative on the asset side.
                    const Decimal amount = Decimal::fromMillionths(d.cents * 10000);
                    Decimal& e = expected[d.office + QLatin1Char('/') + d.ledger];
                    // On 105 accounts the amount is added, and on every other account it is
                    // subtracted. For example, a product figure of 1,000.00 with a 1.50 difference
                    // on account 10402 expects 998.50 in the ledger.
                    e = d.ledger.startsWith(QLatin1String("105")) ? e + amount : e - amount;
                }
        int compared = 0;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // This account is skipped on the opening date only; later month ends compare it too.
            if (day == QLatin1String("2024-09-30") && it.key().endsWith(QLatin1String("10601")))
                continue;
            // Only keys in the expected map are checked. A key missing from the ledger reads as a
            // default Decimal there, so an account with a product balance but no postings fails
            // unless that balance is zero.
            QVERIFY2(ledger.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": ledger ") + ledger.value(it.key()).toString(2) +
                                QStringLiteral(", products ") + it.value().toString(2)));
            ++compared;
        }
        // This ensures that an empty or near-empty query result cannot pass without comparing
        // anything.
        QVERIFY(compared > 20);
    }

    void deliberateDifferencesAreSmallAndListed() {
        QStringList kinds, placements;
        for (const demo::DemoDifference& d : report.differences) {
            kinds << d.what;
            // Each difference is nonzero and below 10,000,000 cents, that is, under 100,000.00 in
            // size.
            QVERIFY(d.cents != 0 && qAbs(d.cents) < 10000000);
            // A count that does not begin with "0" means the difference's account is a placement
            // in aba.
            if (!coreValue(QStringLiteral("SELECT COUNT(*) FROM aba WHERE no_rekening='%1'").arg(d.account)).startsWith(u'0'))
                placements << d.what + QLatin1Char(' ') + d.ledger;
        }
        // Duplicates are removed and the list sorted, so the check compares the set of kinds
        // whatever their order or count.
        kinds.removeDuplicates();
        kinds.sort();
        QCOMPARE(kinds, (QStringList{QStringLiteral("PENEMPATAN"), QStringLiteral("PPAP"), QStringLiteral("PROVISI"),
                                     QStringLiteral("PYAD")}));
        QCOMPARE(coreValue(QStringLiteral("SELECT COUNT(*) FROM kre_nominatif_adj")), QStringLiteral("2"));
        // One of each on the placements: balance, accrued interest, allowance.
        placements.sort();
        QCOMPARE(placements, (QStringList{QStringLiteral("PENEMPATAN 10202"), QStringLiteral("PPAP 10502"),
                                          QStringLiteral("PYAD 10402")}));
        // The balance's correction is the core's alone and reversed the next day.
        QCOMPARE(coreValue(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(tgl_trans, ' ', my_kode_trans, ' ', pokok) "
                                          "ORDER BY tgl_trans) FROM abatrans WHERE keterangan LIKE '%koreksi saldo'")),
                 QStringLiteral("2024-12-31 100 75000.000000,2025-01-01 200 75000.000000"));
    }

    void balanceSheetBalancesAndTheYearIsClosed() {
        // 10 January 2025, after the period, must balance as well.
        for (const char* day : {"2024-10-31", "2024-11-30", "2024-12-31", "2025-01-10"}) {
            // Assets = liabilities + equity (+ the year's result before closing).
            QCOMPARE(coreValue(QStringLiteral("SELECT SUM(d.debet-d.kredit) FROM transaksi_detail d "
                                              "JOIN transaksi_master m ON m.trans_id=d.master_id "
                                              "JOIN perkiraan p ON p.kode_perk=d.kode_perk "
                                              "WHERE p.type_perk<>'ADMINISTRATIF' AND m.tgl_trans<='%1'")
                                   .arg(QLatin1String(day))),
                     QStringLiteral("0.000000"));
        }
        QVERIFY(coreValue(QStringLiteral("SELECT COUNT(*) FROM transaksi_master WHERE kode_jurnal='CLS' "
                                         "AND tgl_trans='2024-12-31'"))
                    .toInt() >= 2);
        // Through the period, no office has a nonzero balance left on any income or expense
        // account.
        QCOMPARE(coreValue(QStringLiteral("SELECT COUNT(*) FROM (SELECT d.kode_perk FROM transaksi_detail d "
                                          "JOIN transaksi_master m ON m.trans_id=d.master_id JOIN perkiraan p "
                                          "ON p.kode_perk=d.kode_perk WHERE p.type_perk IN ('PENDAPATAN','BIAYA') "
                                          "AND m.tgl_trans<='2024-12-31' GROUP BY m.kode_kantor, d.kode_perk "
                                          "HAVING SUM(d.debet-d.kredit)<>0) x")),
                 QStringLiteral("0"));
    }

    // The helper library sees the same books through a working database whose
    // shared tables are views onto the demo core.
    void helperLibraryAgreesThroughViews() {
        // The working database gets a fresh name and shares its tables with core as views.
        const QString working = UniqueDatabaseName(QStringLiteral("demoviews"));
        InitWorkingDatabase(t->con(), working, core, SharedTables::Views);
        Session& s = t->session();
        const QString own = s.NamaDatabase;
        // The session is pointed at the working database so the helper functions read through the
        // views. It is switched back before any check runs, so a failed check cannot leave it
        // pointing at a database that has been dropped.
        s.NamaDatabase = working;
        // November (the year end is checked in tst_statement_forms).
        const QDate period(2024, 11, 30);
        // The allowance, unamortised fees and depreciation read negative on
        // the asset side, so class 1 is the net assets.
        const Decimal assets = GetLedgerBalance(t->dm(), QStringLiteral("*"), QStringLiteral("1"), period);
        // Taken together, these accounts carry a negative balance.
        QVERIFY(GetLedgerBalance(t->dm(), QStringLiteral("*"), QStringLiteral("10304;10501;10502;10703"), period) <
                Decimal());
        const Decimal liabilities = GetLedgerBalance(t->dm(), QStringLiteral("*"), QStringLiteral("2"), period);
        const Decimal equity = GetLedgerBalance(t->dm(), QStringLiteral("*"), QStringLiteral("3"), period);
        const Decimal income = GetLedgerBalance(t->dm(), QStringLiteral("*"), QStringLiteral("4"), period);
        const Decimal expense = GetLedgerBalance(t->dm(), QStringLiteral("*"), QStringLiteral("5"), period);
        const Decimal savings = GetLedgerBalance(t->dm(), QStringLiteral("002"), QStringLiteral("20201"), period);
        Decimal accounts;
        {
            QStringList numbers;
            // The account numbers are read in full from core before any balance is asked for, and
            // their individual balances are then summed.
            db::Result r = t->con().query(QStringLiteral("SELECT no_rekening FROM `%1`.tabung WHERE kode_kantor IN "
                                                         "('002','102') AND kode_produk='TAB01' AND abp=0")
                                              .arg(core));
            while (r.next())
                numbers << r.text(0);
            for (const QString& n : numbers)
                accounts += GetSavingsBalance(t->dm(), n, period);
        }
        s.NamaDatabase = own;
        t->con().exec(QStringLiteral("DROP DATABASE `%1`").arg(working));
        t->con().selectDatabase(core);
        QVERIFY(assets > Decimal());
        const QString figures = QStringList{assets.toString(2), liabilities.toString(2), equity.toString(2),
                                            income.toString(2), expense.toString(2)}
                                    .join(QLatin1Char(' '));
        // Before closing, assets must equal liabilities plus equity plus the year's income minus
        // its expense. The figures are printed when the check fails.
        QVERIFY2(assets == liabilities + equity + income - expense, qPrintable(figures));
        QVERIFY(!income.isZero());
        // The ledger's savings account for office 002 equals the sum of the balances of the
        // selected savings accounts.
        QCOMPARE(savings, accounts);
    }

    void everyListedCoreObjectExistsAndAnswers() {
        // The README is looked up under MIREL_SOURCE_DIR, or under the current folder when that
        // variable is not set.
        QFile f(qEnvironmentVariable("MIREL_SOURCE_DIR", QStringLiteral(".")) + QStringLiteral("/db/core/README.md"));
        QVERIFY2(f.open(QIODevice::ReadOnly), "db/core/README.md");
        // Rows of the objects table: | `name`, `name` | kind | readers |
        static const QRegularExpression row(QStringLiteral("^\\| (`[^|]+) \\| (table|view|functions?|tables)[ ,|]"));
        // The capture takes each backticked identifier without any trailing "()", so "`name()`"
        // yields "name".
        static const QRegularExpression name(QStringLiteral("`([A-Za-z0-9_]+)(\\(\\))?`"));
        QStringList tables, functions;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            const auto m = row.match(line);
            if (!m.hasMatch())
                continue;
            for (auto it = name.globalMatch(m.captured(1)); it.hasNext();) {
                const QString n = it.next().captured(1);
                (m.captured(2).startsWith(QLatin1String("function")) ? functions : tables) << n;
            }
        }
        // These minimums stop a README that fails to parse from passing with empty lists.
        QVERIFY(tables.size() >= 35);
        QVERIFY(functions.size() >= 18);
        // @pv_per_tgl is set on this connection before any listed object is queried.
        t->con().exec(QStringLiteral("SET @pv_per_tgl = '2024-12-31'"));
        for (const QString& table : tables) {
            // An empty result means the count returned no row.
            const QString n = coreValue(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(table));
            QVERIFY2(!n.isEmpty(), qPrintable(table));
            // Everything but the tables MIREL's own imports fill has rows.
            if (table != QLatin1String("mirel_f0500_aba") && table != QLatin1String("app_kode_perk_limit") &&
                table != QLatin1String("mirel_f0600_kredit"))
                QVERIFY2(n.toInt() > 0, qPrintable(table + QStringLiteral(" is empty")));
        }
        // Sample keys are drawn from the data to feed the calls below; the loan is the one with
        // the largest baki_debet.
        const QString loan = coreValue(QStringLiteral("SELECT no_rekening FROM kre_nominatif ORDER BY baki_debet DESC LIMIT 1"));
        const QString customer = coreValue(QStringLiteral("SELECT nasabah_id FROM kredit WHERE no_rekening='%1'").arg(loan));
        const QString collateral = coreValue(QStringLiteral("SELECT agunan_id FROM kre_agunan LIMIT 1"));
        const QString saving = coreValue(QStringLiteral("SELECT no_rekening FROM tabung WHERE verifikasi=1 LIMIT 1"));
        const QString deposit = coreValue(QStringLiteral("SELECT no_rekening FROM deposito WHERE verifikasi=1 LIMIT 1"));
        const QString placement = coreValue(QStringLiteral("SELECT no_rekening FROM aba LIMIT 1"));
        const QString writtenOff = coreValue(QStringLiteral("SELECT no_rekening FROM kredit WHERE debius=1 LIMIT 1"));
        // Holds one ready SELECT expression per listed function, keyed by its name.
        const QMap<QString, QString> calls = {
            {QStringLiteral("get_pv_per_tgl"), QStringLiteral("get_pv_per_tgl()")},
            {QStringLiteral("TabGetSaldoAkhir"), QStringLiteral("TabGetSaldoAkhir('%1','2024-12-31')").arg(saving)},
            {QStringLiteral("DepGetSaldoAkhir"), QStringLiteral("DepGetSaldoAkhir('%1','2024-12-31')").arg(deposit)},
            {QStringLiteral("KreGetSaldoAkhir"), QStringLiteral("KreGetSaldoAkhir('%1','2024-12-31')").arg(loan)},
            {QStringLiteral("KreGetSaldoAkhirDebius"),
             QStringLiteral("KreGetSaldoAkhirDebius('%1','2024-12-31')").arg(writtenOff)},
            {QStringLiteral("ABAGetSaldoAkhir"), QStringLiteral("ABAGetSaldoAkhir('%1','2024-12-31')").arg(placement)},
            {QStringLiteral("TabGetSaldoBlokir"), QStringLiteral("TabGetSaldoBlokir('%1','2024-12-31')").arg(saving)},
            {QStringLiteral("get_tunggakan_bunga_value"),
             QStringLiteral("get_tunggakan_bunga_value('%1','2024-12-31')").arg(writtenOff)},
            {QStringLiteral("get_tgl_akad_awal"), QStringLiteral("get_tgl_akad_awal('%1')").arg(customer)},
            {QStringLiteral("get_jaminan_alamat"), QStringLiteral("get_jaminan_alamat('%1','001')").arg(collateral)},
            {QStringLiteral("get_nilai_601"), QStringLiteral("get_nilai_601('%1','2024-12-31')").arg(collateral)},
            {QStringLiteral("get_risiko_nasabah"), QStringLiteral("get_risiko_nasabah('%1')").arg(customer)},
            {QStringLiteral("get_saldo_simpanan_nasabah"),
             QStringLiteral("get_saldo_simpanan_nasabah('%1','2024-12-31')").arg(customer)},
            {QStringLiteral("get_nilai_0014_nasabah_penyimpan"),
             QStringLiteral("get_nilai_0014_nasabah_penyimpan('2024-12-31',0)")},
            {QStringLiteral("get_nilai_0014_RESIKO"), QStringLiteral("get_nilai_0014_RESIKO('2024-12-31')")},
            {QStringLiteral("get_nilai_0014_TAB"), QStringLiteral("get_nilai_0014_TAB('2024-12-31',1)")},
            {QStringLiteral("get_nilai_0014_DEP"), QStringLiteral("get_nilai_0014_DEP('2024-12-31',1)")},
            {QStringLiteral("get_nilai_0015"), QStringLiteral("get_nilai_0015('2024-12-31','01')")},
        };
        // Every function listed in the README needs an entry in calls, so a newly listed function
        // without one fails with its name.
        for (const QString& fn : functions) {
            QVERIFY2(calls.contains(fn), qPrintable(fn + QStringLiteral(": no call in this test")));
            db::Result r = t->con().query(QStringLiteral("SELECT ") + calls.value(fn));
            // Each call must return a row whose value is not NULL.
            QVERIFY2(r.next() && !r.isNull(0), qPrintable(fn));
        }
        // A few answers that show the data means something.
        QVERIFY(coreValue(QStringLiteral("SELECT ") + calls.value(QStringLiteral("KreGetSaldoAkhir"))).toDouble() > 0);
        QVERIFY(coreValue(QStringLiteral("SELECT ") + calls.value(QStringLiteral("KreGetSaldoAkhirDebius"))).toDouble() > 0);
        // These return semicolon-separated text, and the first field must not be zero.
        QVERIFY(!coreValue(QStringLiteral("SELECT get_nilai_0014_TAB('2024-12-31',1)")).startsWith(QLatin1String("0.00;")));
        QVERIFY(!coreValue(QStringLiteral("SELECT get_nilai_0015('2024-12-31','01')")).startsWith(QLatin1String("0.00;")));
    }

    void everyKindOfLoanTheImportsDistinguish() {
        t->con().exec(QStringLiteral("SET @pv_per_tgl = '2024-12-31'"));
        // Each collectibility grade from 1 to 5 appears among loans that are neither written off
        // (debius) nor taken over (ayda).
        for (int q = 1; q <= 5; ++q)
            QVERIFY2(coreValue(QStringLiteral("SELECT COUNT(*) FROM kre_nominatif WHERE kolek_bi=%1 AND debius=0 "
                                              "AND ayda=0").arg(q)).toInt() > 0,
                     qPrintable(QStringLiteral("quality %1").arg(q)));
        const QStringList kinds = {
            QStringLiteral("status_kredit IN ('RESCHEDULE','RESTRUKTURISASI COVID-19')"),
            QStringLiteral("pokok_saldo_akhir=0 AND tgl_lunas>'2024-12-31'"),
            QStringLiteral("pokok_saldo_akhir=0 AND tgl_lunas<='2024-12-31'"),
            QStringLiteral("debius=1"),
            QStringLiteral("ayda=1"),
            QStringLiteral("agunan_id1<>''"),
            QStringLiteral("verifikasi=0"),
        };
        // Each condition must match at least one loan.
        for (const QString& where : kinds)
            QVERIFY2(coreValue(QStringLiteral("SELECT COUNT(*) FROM kredit WHERE ") + where).toInt() > 0, qPrintable(where));
        // DIV 100 = 9 selects class 9 transactions.
        QVERIFY(coreValue(QStringLiteral("SELECT COUNT(*) FROM kretrans WHERE my_kode_trans DIV 100 = 9")).toInt() > 0);
        QVERIFY(coreValue(QStringLiteral("SELECT COUNT(*) FROM nasabah_alamat WHERE ktp_kota_kab NOT IN "
                                         "('0102','0103','0104')")).toInt() > 0);
        QVERIFY(coreValue(QStringLiteral("SELECT COUNT(*) FROM dep_history_perpanjangan")).toInt() > 0);
        QVERIFY(coreValue(QStringLiteral("SELECT COUNT(*) FROM tabung WHERE abp=1")).toInt() > 0);
        QVERIFY(coreValue(QStringLiteral("SELECT COUNT(*) FROM deposito WHERE abp=1")).toInt() > 0);
        QVERIFY(coreValue(QStringLiteral("SELECT COUNT(*) FROM tabung_blokir")).toInt() > 0);
    }

    void demoUsersLogInWithTheirPrintedPasswords() {
        // A stored password must equal the MD5 of the listed password, and its user_password row
        // must expire after 2090.
        for (const demo::DemoUser& u : demo::kDemoUsers) {
            QCOMPARE(coreValue(QStringLiteral("SELECT COUNT(*) FROM `user` u JOIN user_password p ON p.`user`=u.`user` "
                                              "WHERE u.`user`='%1' AND u.password=MD5('%2') AND p.tgl_expired>'2090-01-01'")
                                   .arg(QLatin1String(u.user), QLatin1String(u.password))),
                     QStringLiteral("1"));
        }
        // The daily closing date is the report's last day and the monthly one the period end, both
        // in dd/mm/yyyy form.
        QCOMPARE(coreValue(QStringLiteral("SELECT value FROM parameter WHERE id='SYS_TANGGAL_TUTUP_TRANSAKSI001'")),
                 QStringLiteral("10/01/2025"));
        QCOMPARE(coreValue(QStringLiteral("SELECT value FROM parameter WHERE id='SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN002'")),
                 QStringLiteral("31/12/2024"));
    }

    void sameSeedSameBankOtherSeedOtherBank() {
        NullProgress progress;
        const QString again = UniqueDatabaseName(QStringLiteral("demoagain"));
        // The first rebuild uses the same options in a second database, so its checksums must
        // match core's table for table.
        demo::GenerateDemoBank(ServerOptions(), again, smallBank(), progress);
        const QStringList first = checksums(core), second = checksums(again);
        demo::DemoBankOptions other = smallBank();
        other.seed = 8;
        // The same second database is rebuilt with seed 8.
        demo::GenerateDemoBank(ServerOptions(), again, other, progress);
        const QStringList third = checksums(again);
        // The database is dropped before the comparisons, so a failing check does not leave it
        // behind.
        t->con().exec(QStringLiteral("DROP DATABASE `%1`").arg(again));
        t->con().selectDatabase(core);
        QCOMPARE(second, first);
        int differing = 0;
        for (int i = 0; i < first.size(); ++i)
            differing += first[i] != third[i];
        // At least 10 of the 21 checksummed tables must differ between seeds 7 and 8.
        QVERIFY(differing >= 10);
    }

    void existingDatabaseIsReplacedOnlyWhenConfirmed() {
        NullProgress progress;
        const QString before = coreValue(QStringLiteral("SELECT COUNT(*) FROM kretrans"));
        // The prompter answers no to the single question.
        t->prompter().answers = {false};
        // Declining makes CreateDemoBank return false after exactly one confirmation naming core,
        // and the kretrans count shows the data was left in place.
        QVERIFY(!demo::CreateDemoBank(t->dm(), smallBank(), progress));
        QCOMPARE(t->prompter().texts(), QStringList{demo::ReplaceDatabaseQuestion(core)});
        QCOMPARE(t->prompter().shown.last().kind, Prompter::Kind::Confirmation);
        QCOMPARE(coreValue(QStringLiteral("SELECT COUNT(*) FROM kretrans")), before);
        demo::DemoBankOptions bad = smallBank();
        bad.months = 0;
        // Zero months is rejected by throwing DemoOptionsError.
        QVERIFY_THROWS_EXCEPTION(demo::DemoOptionsError, demo::CreateDemoBank(t->dm(), bad, progress));
    }

    // Runs once after every test and releases the test database.
    void cleanupTestCase() { t.reset(); }
};

MIREL_TEST(DemoBankTest)
#include "tst_demobank.moc"
