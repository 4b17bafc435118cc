// `mirel-cli import` of the whole-bank forms on a demo bank: each fills its
// table; the question without --yes changes nothing; an office is refused.
#include "CliRun.h"
#include "core/demo/DemoOptions.h"
#include "support/DemoCore.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::test;

// The demo bank is built once in initTestCase and shared by every test and data row; each row
// checks only its own form's table.
class CliWholeBankTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<TestDb> t;
    std::unique_ptr<DemoCore> bank;

    // Runs the program directly against the demo's views and core databases, always for period
    // 2024-12-31, which is the demo's report month; extra arguments go after the period.
    CliRun import(const QString& code, const QStringList& more) {
        return RunProgram(QStringLiteral("mirel-cli"),
                          QStringList{QStringLiteral("--ini"), dir.filePath(QStringLiteral("mirel.ini"))} + ServerArgs() +
                              QStringList{QStringLiteral("--database"), bank->views(), QStringLiteral("--core-database"),
                                          bank->core(), QStringLiteral("import"), code, QStringLiteral("--period"),
                                          QStringLiteral("2024-12-31")} +
                              more,
                          WithPassword());
    }
    // Fills %1 with the views database name, so queries reach the form tables there.
    QString value(const QString& sql) { return t->value(sql.arg(bank->views())); }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("cliwhole"));
        bank = std::make_unique<DemoCore>(*t, demo::DemoBankOptions{.seed = 5, .offices = 2, .loans = 60, .savings = 60,
                                                                    .deposits = 20, .months = 12,
                                                                    .period = ReportMonth(QDate(2024, 12, 31))},
                                          QStringLiteral("cliwhole"));
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }

    // figure is an SQL expression summed over the form's table: "1" counts rows, and ABS keeps
    // negative amounts from cancelling positive ones.
    void importFillsTheForm_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("figure"); // adds up to more than 0 once imported
        QTest::newRow("0014") << QStringLiteral("0014") << QStringLiteral("jumlah_row");
        QTest::newRow("0015") << QStringLiteral("0015") << QStringLiteral("jumlah_row");
        QTest::newRow("0016") << QStringLiteral("0016") << QStringLiteral("1");
        QTest::newRow("0017") << QStringLiteral("0017") << QStringLiteral("ABS(jumlah)");
        QTest::newRow("0018") << QStringLiteral("0018") << QStringLiteral("ABS(jumlah_T)");
    }
    void importFillsTheForm() {
        QFETCH(QString, code);
        QFETCH(QString, figure);
        // Gives "1" when the total is above zero and "0" otherwise; for an empty table SUM is
        // NULL, IFNULL turns it into 0, and 0 > 0 gives "0".
        const QString sum = QStringLiteral("SELECT IFNULL(SUM(") + figure + QStringLiteral("),0) > 0 FROM `%1`.mirel_f") + code;
        const CliRun asked = import(code, {});
        // Without --yes the program prints its question and exits 3, and the table must still be
        // empty.
        QCOMPARE(asked.code, 3);
        QVERIFY2(asked.err.contains(QStringLiteral("Proses Import Data dari Database Core ?")), qPrintable(asked.err));
        QCOMPARE(value(sum), QStringLiteral("0"));

        const CliRun r = import(code, {QStringLiteral("--yes")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.startsWith(QStringLiteral("form ") + code + QStringLiteral(" imported for ")), qPrintable(r.out));
        QCOMPARE(value(sum), QStringLiteral("1"));
    }

    void officeIsRefused() {
        const CliRun r = import(QStringLiteral("0018"), {QStringLiteral("--office"), QStringLiteral("001"), QStringLiteral("--yes")});
        // A whole-bank form given --office counts as a bad command line (exit 2), even with --yes.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("form 0018 is kept for the whole bank; it takes no office")), qPrintable(r.err));
    }
};

MIREL_TEST(CliWholeBankTest)
#include "tst_cli_wholebank.moc"
