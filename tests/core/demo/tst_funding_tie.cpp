// The funding lists against the balance sheet on a generated demo bank
// (three branches, each with a cash office): after Import All of Form 0100
// and the imports of Forms 1100 and 1200, each branch's listed deposits equal
// its balance sheet's line, and so do its savings but for the planted
// overdrawn accounts (the list leaves a negative balance out): that
// difference is theirs, and Adj Tabungan clears it.
#include "core/base/Progress.h"
#include "core/demo/DemoBank.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/FormImport.h"
#include "core/forms/PositionList.h"
#include "core/forms/RecordList.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {
const QDate kPeriod(2024, 12, 31);
} // namespace

class FundingTieTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    std::unique_ptr<DemoCore> bank;
    NullProgress none;

    // The negative savings balances of the branch's own customers at the
    // period (every branch for the consolidated entry).
    Decimal overdrawnOf(const Office& office) {
        const QString core = t->session().NamaDatabaseCore;
        db::Result r = t->con().query(
            QStringLiteral("SELECT IFNULL(SUM(s), 0) FROM (SELECT `%1`.TabGetSaldoAkhir(tb.no_rekening, '2024-12-31') AS s "
                           "FROM `%1`.tabung tb JOIN `%1`.app_kode_kantor kk ON kk.kode_kantor = tb.kode_kantor WHERE "
                           "tb.verifikasi = 1 AND tb.abp = 0 AND tb.tgl_register <= '2024-12-31' %2) x WHERE s < 0")
                .arg(core, office.consolidated() ? QString() : QStringLiteral("AND kk.kode_cabang = '%1'").arg(office.kodeKantor)));
        return r.next() ? r.decimal(0) : Decimal();
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("tie"));
        demo::DemoBankOptions o;
        o.seed = 3;
        o.offices = 3;
        o.loans = 100;
        o.savings = 600;
        o.deposits = 250;
        o.months = 2;
        o.period = ReportMonth(kPeriod);
        bank = std::make_unique<DemoCore>(*t, o, QStringLiteral("tie"));
        PositionList f0100(t->dm(), *FindForm(QStringLiteral("0100")), kPeriod);
        f0100.loadBranches();
        f0100.chooseBranch(0);
        t->prompter().answers = {true};
        QVERIFY(f0100.importAll(none, none));
        for (const char* code : {"1100", "1200"}) {
            t->prompter().answers = {true};
            const ImportRun r = FindForm(QString::fromLatin1(code))->import->run(t->dm(), kPeriod, ConsolidatedOffice(), none);
            QVERIFY2(r.outcome == ImportRun::Outcome::Imported, qPrintable(r.error));
        }
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }

    // Listed total (#1) against the balance sheet's line (#4), every branch
    // and all of them.
    void listsTieToTheBalanceSheet_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("office");
        const int offices = int(ReportOffices(t->dm()).size());
        for (const char* form : {"1100", "1200"})
            for (int i = 0; i < offices; ++i)
                QTest::addRow("%s, office %d", form, i) << QString::fromLatin1(form) << i;
    }
    void listsTieToTheBalanceSheet() {
        QFETCH(QString, form);
        QFETCH(int, office);
        const Office chosen = ReportOffices(t->dm()).at(office);
        RecordList list(t->dm(), *FindForm(form), kPeriod);
        list.chooseOffice(chosen);
        list.reload();
        QVERIFY(list.model().rowCount() > 0);
        QVERIFY(list.totalAmount(1) > Decimal());
        const Decimal overdrawn = form == QLatin1String("1100") ? overdrawnOf(chosen) : Decimal();
        QCOMPARE((list.totalAmount(4) - list.totalAmount(1)).toString(), overdrawn.toString());
        QCOMPARE(list.emphasised(list.totals()).contains(true), !overdrawn.isZero());
    }

    // The bank has overdrawn savings; Adj Tabungan takes their sum off the
    // branch's other accounts, after which the list ties.
    void adjTabunganClearsTheOverdrafts() {
        Decimal all;
        const QList<Office> offices = ReportOffices(t->dm());
        for (const Office& o : offices.mid(1)) {
            all += overdrawnOf(o);
            RecordList list(t->dm(), *FindForm(QStringLiteral("1100")), kPeriod);
            list.chooseOffice(o);
            list.reload();
            for (int click = 0; click < 3 && list.totalAmount(1) != list.totalAmount(4); ++click) {
                t->prompter().answers = {true};
                for (const ListButton& b : RecordHooksOf(list.form()).buttons)
                    if (b.action)
                        b.action(list);
            }
            QCOMPARE(list.totalAmount(1).toString(), list.totalAmount(4).toString());
        }
        QVERIFY2(all < Decimal(), "the demo bank plants overdrawn savings");
    }
};

MIREL_TEST(FundingTieTest)
#include "tst_funding_tie.moc"
