// The whole-bank forms filled from core banking on a generated demo bank:
// every import leaves figures; the cash-flow statement's closing cash is the
// cash of the statement of financial position and the changes in equity end
// in its equity; the grouped cash movements equal the per-list statement; a
// failing statement rolls an import back; the counterparty import adds only
// new customers.
#include "core/base/Progress.h"
#include "core/common/CashMovements.h"
#include "core/common/LedgerBalances.h"
#include "core/demo/DemoBank.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/FormImport.h"
#include "core/forms/PositionList.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

class WholeBankFormsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    std::unique_ptr<DemoCore> bank;
    QString views;
    NullProgress none;
    const QDate yearEnd{2024, 12, 31};

    QString value(const QString& sql) {
        db::Result r = t->con().query(sql.arg(views));
        return r.next() ? r.text(0) : QString();
    }
    Decimal decimal(const QString& sql) {
        db::Result r = t->con().query(sql.arg(views));
        return r.next() ? r.decimal(0) : Decimal();
    }
    ImportRun importForm(const QString& code) {
        t->prompter().answers = {true};
        const FormDecl& form = *FindForm(code);
        if (form.import && form.import->run)
            return form.import->run(t->dm(), yearEnd, ConsolidatedOffice(), none);
        PositionList list(t->dm(), form, yearEnd);
        return list.importWholeBank(none);
    }
    // Form 0100 imported for every branch; `line`'s amounts added over them.
    Decimal statementLines(const QString& lines) {
        PositionList f0100(t->dm(), *FindForm(QStringLiteral("0100")), yearEnd);
        f0100.loadBranches();
        f0100.chooseBranch(0);
        t->prompter().answers = {true};
        if (!f0100.importAll(none, none))
            qFatal("Form 0100 not imported");
        return decimal(QStringLiteral("SELECT SUM(jumlah) FROM `%1`.mirel_f0100 WHERE sandi_kantor<>'000' AND sandi_pos IN (") +
                       lines + QLatin1Char(')'));
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("whole"));
        demo::DemoBankOptions o;
        o.seed = 11;
        o.offices = 2;
        o.loans = 120;
        o.savings = 120;
        o.deposits = 50;
        o.months = 12;
        o.period = ReportMonth(yearEnd);
        bank = std::make_unique<DemoCore>(*t, o, QStringLiteral("whole"));
        views = bank->views();
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }
    void init() { t->prompter().answers.clear(); }

    void importLeavesFigures_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("figure"); // a column that must not be all 0
        QTest::newRow("0014") << QStringLiteral("0014") << QStringLiteral("jumlah_row");
        QTest::newRow("0015") << QStringLiteral("0015") << QStringLiteral("jumlah_row");
        QTest::newRow("0016") << QStringLiteral("0016") << QStringLiteral("LENGTH(nama_nasabah)");
        QTest::newRow("0017") << QStringLiteral("0017") << QStringLiteral("ABS(jumlah)");
        QTest::newRow("0018") << QStringLiteral("0018") << QStringLiteral("ABS(jumlah_T)");
    }
    void importLeavesFigures() {
        QFETCH(QString, code);
        QFETCH(QString, figure);
        const ImportRun run = importForm(code);
        QVERIFY2(run.outcome == ImportRun::Outcome::Imported, qPrintable(run.error));
        QVERIFY(decimal(QStringLiteral("SELECT SUM(") + figure + QStringLiteral(") FROM `%1`.mirel_f") + code) > Decimal());
    }

    // The depositor counts come from core banking, the risk lines hold counts only.
    void depositorFormHoldsCountsAndTotals() {
        QVERIFY(importForm(QStringLiteral("0014")).outcome == ImportRun::Outcome::Imported);
        QCOMPARE(value(QStringLiteral("SELECT SUM(jumlah) FROM `%1`.mirel_f0014 WHERE sandi_pos IN ('3100','3200','3300')")),
                 QStringLiteral("0.000000"));
        QCOMPARE(decimal(QStringLiteral("SELECT jumlah_row FROM `%1`.mirel_f0014 WHERE sandi_pos='2000'")),
                 decimal(QStringLiteral("SELECT SUM(jumlah_row) FROM `%1`.mirel_f0014 WHERE sandi_pos IN ('2100','2200')")));
        QVERIFY(decimal(QStringLiteral("SELECT jumlah_row FROM `%1`.mirel_f0014 WHERE sandi_pos='2000'")) > Decimal());
        QCOMPARE(decimal(QStringLiteral("SELECT jumlah_row FROM `%1`.mirel_f0014 WHERE sandi_pos='3000'")),
                 decimal(QStringLiteral("SELECT jumlah_row FROM `%1`.mirel_f0014 WHERE sandi_pos='2000'")));
        QVERIFY(importForm(QStringLiteral("0015")).outcome == ImportRun::Outcome::Imported);
        QCOMPARE(decimal(QStringLiteral("SELECT jumlah_row FROM `%1`.mirel_f0015 WHERE sandi_pos='5000'")),
                 decimal(QStringLiteral("SELECT SUM(jumlah_row) FROM `%1`.mirel_f0015 WHERE sandi_pos IN ('1000','2000')")));
    }

    void cashFlowEndsInTheStatementsCash() {
        QVERIFY(importForm(QStringLiteral("0018")).outcome == ImportRun::Outcome::Imported);
        const Decimal closing = decimal(QStringLiteral("SELECT jumlah_T FROM `%1`.mirel_f0018 WHERE sandi_pos='60000000'"));
        QVERIFY(closing > Decimal());
        const Decimal cash = statementLines(QStringLiteral("SELECT sandi FROM `%1`.mirel_ref_pos_form0100 WHERE kode_perk='10101'"));
        QCOMPARE(closing.toString(), cash.toString());
    }

    void changesInEquityEndInTheStatementsEquity() {
        QVERIFY(importForm(QStringLiteral("0017")).outcome == ImportRun::Outcome::Imported);
        const Decimal closing = decimal(QStringLiteral("SELECT jumlah FROM `%1`.mirel_f0017 WHERE sandi_pos='30000000'"));
        const Decimal equity = statementLines(
            QStringLiteral("SELECT sandi FROM `%1`.mirel_ref_pos_form0100 WHERE sandi LIKE '3%' AND kode_perk<>''"));
        QVERIFY(!closing.isZero());
        QCOMPARE(closing.toString(), equity.toString());
    }

    // A saved change of the year flows into both closing balances; jumlah is
    // the sum of the nine columns.
    void equitySaveRecomputesTheBalances() {
        QVERIFY(importForm(QStringLiteral("0017")).outcome == ImportRun::Outcome::Imported);
        PositionList list(t->dm(), *FindForm(QStringLiteral("0017")), yearEnd);
        const auto rows = list.readRows();
        const auto child = std::find_if(rows.begin(), rows.end(), [](const PositionRow& r) { return r.code == QLatin1String("20110000"); });
        QVERIFY(child != rows.end());
        const Decimal before = decimal(QStringLiteral("SELECT modal_disetor FROM `%1`.mirel_f0017 WHERE sandi_pos='30000000'"));
        QVERIFY(list.saveAmount(*child, 0, Decimal::fromInt(250)));
        QCOMPARE(decimal(QStringLiteral("SELECT modal_disetor FROM `%1`.mirel_f0017 WHERE sandi_pos='30000000'")),
                 before + Decimal::fromInt(250));
        QCOMPARE(decimal(QStringLiteral("SELECT jumlah FROM `%1`.mirel_f0017 WHERE sandi_pos='20110000'")), Decimal::fromInt(250));
        for (const char* line : {"20000000", "30000000"})
            QCOMPARE(decimal(QStringLiteral("SELECT jumlah - (modal_disetor + tambahan_modal + modal_sumbangan + dsm_ekuitas + "
                                            "laba_rugi_belum_direalisasi + surplus_revaluasi_aset_tetap + cadangan_tujuan + "
                                            "cadangan_umum + saldo_laba_belum_ditentukan) FROM `%1`.mirel_f0017 WHERE sandi_pos='") +
                             QLatin1String(line) + QLatin1Char('\'')),
                     Decimal());
        // The computed column is never typed.
        QVERIFY(!list.saveAmount(*child, 9, Decimal::fromInt(1)));
    }

    void groupedCashMovementsEqualThePerListStatement_data() {
        QTest::addColumn<QDate>("date");
        QTest::newRow("T") << yearEnd;
        QTest::newRow("T-1") << yearEnd.addMonths(-12);
        QTest::newRow("month end") << QDate(2024, 11, 30);
    }
    void groupedCashMovementsEqualThePerListStatement() {
        QFETCH(QDate, date);
        LedgerBalances grouped(t->dm());
        db::Result r = t->con().query(QStringLiteral("SELECT kode_perk FROM `%1`.mirel_ref_pos_form0018 WHERE kode_perk<>''").arg(views));
        QStringList lists = {QStringLiteral("40101;40101"), QStringLiteral("10101"), QStringLiteral("nope")};
        while (r.next())
            lists << r.text(0);
        for (const QString& accounts : lists)
            QVERIFY2(grouped.cashMovement(accounts, date) == GetCashMovement(t->dm(), accounts, date), qPrintable(accounts));
    }

    void failingStatementRollsTheImportBack() {
        QVERIFY(importForm(QStringLiteral("0018")).outcome == ImportRun::Outcome::Imported);
        const QString snapshot =
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', sandi_pos, jumlah_T, jumlah_T1) ORDER BY sandi_pos) FROM `%1`.mirel_f0018");
        const QString before = value(snapshot);
        t->exec(QStringLiteral("CREATE TRIGGER `%1`.no_closing BEFORE UPDATE ON `%1`.mirel_f0018 FOR EACH ROW "
                               "IF NEW.sandi_pos='60000000' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'; END IF")
                    .arg(views));
        const ImportRun run = importForm(QStringLiteral("0018"));
        t->exec(QStringLiteral("DROP TRIGGER `%1`.no_closing").arg(views));
        QCOMPARE(int(run.outcome), int(ImportRun::Outcome::Failed));
        QCOMPARE(value(snapshot), before);
    }

    // A second import finds no new customer: it says so and removes nothing.
    void counterpartyImportAddsOnlyNewCustomers() {
        importForm(QStringLiteral("0016"));
        const QString count = QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f0016");
        const QString before = value(count);
        QVERIFY(before.toInt() > 0);
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f0016 WHERE hubungan_dengan_pelapor='' OR "
                                      "golongan_pihak_lawan=''")),
                 QStringLiteral("0"));
        t->prompter().shown.clear();
        const ImportRun again = importForm(QStringLiteral("0016"));
        QCOMPARE(int(again.outcome), int(ImportRun::Outcome::NoData));
        QVERIFY(t->prompter().texts().contains(QStringLiteral("Maaf tidak ada data...!")));
        QCOMPARE(value(count), before);
    }
};

MIREL_TEST(WholeBankFormsTest)
#include "tst_whole_bank_forms.moc"
