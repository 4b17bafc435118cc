// Form 0600's Import from the list window on a small generated bank: a
// completed pull reads the list and its totals again for the chosen office;
// a No or an empty month leaves the list as it was and shows no error.
#include "ChildWidget.h"
#include "core/base/Progress.h"
#include "core/schema/Migrations.h"
#include "core/demo/DemoBank.h"
#include "core/forms/FormCatalog.h"
#include "ui/forms/RecordListWindow.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// Month the generated bank covers; initTestCase builds one month ending here.
const QDate kPeriod(2024, 11, 30);
// Confirmation question that every Import press asks first.
const QString kQuestion = QStringLiteral("Proses Import Data dari Database Core ?");

} // namespace

class LoanImportWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    std::unique_ptr<DemoCore> bank;
    QString views; // working database over the generated core
    NullProgress none;

    // Opens Form 0600's list for the date and picks an office by index. Index 0 is the
    // consolidated entry, 1 the head office, 2 the branch. activated is emitted by hand because
    // setCurrentIndex does not emit it.
    std::unique_ptr<ui::RecordListWindow> openWindow(const QDate& reportDate, int office) {
        auto w = std::make_unique<ui::RecordListWindow>(t->dm(), *forms::FindForm(QStringLiteral("0600")), reportDate);
        w->openList();
        w->show();
        auto* box = child<QComboBox>(w.get(), "cb_kantor");
        box->setCurrentIndex(office);
        emit box->activated(office);
        return w;
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("loanimw"));
        // A fixed seed makes the generated bank the same on each run: two offices, 80 loans, one
        // month.
        const demo::DemoBankOptions o{.seed = 11,
                                      .offices = 2,
                                      .loans = 80,
                                      .savings = 10,
                                      .deposits = 5,
                                      .months = 1,
                                      .period = ReportMonth(kPeriod)};
        bank = std::make_unique<DemoCore>(*t, o, QStringLiteral("loanimw"));
        // Name of the working database the import fills; the queries quote it in backticks because
        // it is built at run time.
        views = bank->views();
        t->session().UserLogin = QStringLiteral("admin");
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }
    // Empties the imported loans and the prompter log, so each test starts from an empty list and
    // sees only its own messages.
    void init() {
        t->exec(QStringLiteral("DELETE FROM `%1`.mirel_f0600").arg(views));
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    void completedImportReopens_data() {
        QTest::addColumn<int>("office");
        QTest::newRow("consolidated") << 0;
        QTest::newRow("head office") << 1;
        QTest::newRow("branch") << 2;
    }
    void completedImportReopens() {
        QFETCH(int, office);
        auto w = openWindow(kPeriod, office);
        // The list starts empty because init removed every row.
        QCOMPARE(w->grid()->model()->rowCount(), 0);
        t->prompter().answers = {true};
        child<QPushButton>(w.get(), "bt_import")->click();
        // A confirmed import shows exactly the question and then the completion message.
        QCOMPARE(t->prompter().texts(), (QStringList{kQuestion, QStringLiteral("Proses Import Selesai...")}));
        // The grid lists only loans with a positive balance. For one office the count is further
        // limited to that office's code.
        QString where = QStringLiteral("baki_debet > 0");
        if (office > 0)
            where += QStringLiteral(" AND sandi_kantor='%1'").arg(w->list().office().sandiCabang);
        // The stored count must equal the grid's row count and the first total, which is the
        // record count.
        const QString count = t->value(QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f0600 WHERE %2").arg(views, where));
        QVERIFY(count.toInt() > 0);
        QCOMPARE(QString::number(w->grid()->model()->rowCount()), count);
        QCOMPARE(w->list().totals().value(0).second, count);
        // An office's pull leaves the other offices' rows alone.
        if (office > 0)
            QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f0600 WHERE NOT (%2)").arg(views, where)),
                     QStringLiteral("0"));
        // After a successful import the error list and the progress gauge are both hidden.
        QVERIFY(!child<QPlainTextEdit>(w.get(), "mm_error")->isVisible());
        QVERIFY(!child<QProgressBar>(w.get(), "sGauge1")->isVisible());
    }

    void nothingImported_data() {
        QTest::addColumn<QDate>("reportDate");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("messages");
        // Declining shows only the question. A month with no core data adds the no-data message
        // and imports nothing.
        QTest::newRow("declined") << kPeriod << false << QStringList{kQuestion};
        QTest::newRow("empty month") << QDate(2010, 1, 31) << true
                                     << QStringList{kQuestion, QStringLiteral("Maaf tidak ada data...!")};
    }
    void nothingImported() {
        QFETCH(QDate, reportDate);
        QFETCH(bool, answer);
        QFETCH(QStringList, messages);
        auto w = openWindow(reportDate, 0);
        t->prompter().answers = {answer};
        child<QPushButton>(w.get(), "bt_import")->click();
        QCOMPARE(t->prompter().texts(), messages);
        QCOMPARE(w->grid()->model()->rowCount(), 0);
        // Neither case writes any row into the working database.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f0600").arg(views)), QStringLiteral("0"));
        QVERIFY(!child<QPlainTextEdit>(w.get(), "mm_error")->isVisible());
    }
};

MIREL_TEST(LoanImportWindowTest)
#include "tst_loanimportwindow.moc"
