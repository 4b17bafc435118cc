// The funding lists' own figures and tools: the totals panel of each form
// with the balance sheet's line (bold while they differ), the office filter,
// the search that narrows the list without dots and hyphens (and, in 1100,
// runs while typing), and Adj Tabungan's steps.
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordList.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {
// Exercises the savings and deposit lists (forms 1100, 1200 and 1300) against one TestDb fixture
// shared by every slot. init() empties the four tables involved and the prompter, so each data row
// starts from nothing. Each test inserts its own rows, builds a RecordList for kPeriod, chooses an
// office, then calls reload() before reading totals(), the model's rows or running a button.
// Prompter texts and queued answers stand in for the dialogs: a test queues an answer before the
// action that asks, then compares the texts it was shown.
const QDate kPeriod(2024, 12, 31);
// Builds an Office whose three codes all equal the given code. The name is "Cabang " plus that
// code, so branch("002") is the office that the "002" rows belong to.
Office branch(const char* code) {
    const QString c = QString::fromLatin1(code);
    return {.kodeKantor = c, .kodeCabang = c, .sandiCabang = c, .name = QStringLiteral("Cabang ") + c};
}
} // namespace

class FundingListsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Savings rows as "account=nominal/jumlah" in account order.
    QStringList savings() {
        // CAST AS SIGNED drops the decimals, so a row reads like "A1=5001/5001". The rows are
        // ordered by account, which is why adjustSavings sorts its expected list before comparing.
        return t->column(QStringLiteral("SELECT CONCAT(no_rekening, '=', CAST(nominal AS SIGNED), '/', "
                                        "CAST(jumlah AS SIGNED)) FROM mirel_f1100 ORDER BY no_rekening"));
    }
    // Runs the first button of the form's hooks that has an action and returns that action's
    // result, or false if there is none. For form 1100 the test takes that button to be Adj
    // Tabungan.
    bool adjust(RecordList& list) {
        for (const ListButton& b : RecordHooksOf(list.form()).buttons)
            if (b.action)
                return b.action(list);
        return false;
    }

private slots:
    // One database serves the whole class. It is created here once and dropped in cleanupTestCase,
    // rather than per test.
    void initTestCase() { t = std::make_unique<TestDb>(QStringLiteral("fl")); }
    void cleanupTestCase() { t.reset(); }
    // Before each data row, empties the tables the tests fill and drops both the texts already
    // shown and any answers still queued. Without this, a row's assertions on texts() would also
    // see an earlier row's prompts.
    void init() {
        for (const char* table : {"mirel_f1100", "mirel_f1200", "mirel_f1300", "mirel_f0100"})
            t->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    // Each form's panel for one office and for all: counts and sums of its
    // own rows, the balance sheet's line of the office (all: every office
    // but "000"), the listed total bold while the two differ.
    void totalsPanel_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QList<bool>>("bold");
        // Office 002 holds A1 and A2, so the total is 100 + 200 = 300, Blokir is 10 and Saldo
        // Akhir is 290. Its balance line is 303, which differs from 300, so only the listed total
        // (the second entry) is bold.
        QTest::newRow("1100, one office, differing")
            << "1100" << "2102010100" << "002"
            << QStringList{"#Record: 2", "Total Tabungan: 300.00", "Total Blokir: 10.00", "Total Saldo Akhir: 290.00",
                           "Neraca Tabungan: 303.00"}
            << QList<bool>{false, true, false, false, false};
        // All offices: 100 + 200 + 1000 = 1300 listed. The line is 303 (002) + 997 (003) = 1300,
        // because office "000"'s 9999 and the other sandi_pos's 77 are left out, so nothing is
        // bold.
        QTest::newRow("1100, all offices, equal")
            << "1100" << "2102010100" << "000"
            << QStringList{"#Record: 3", "Total Tabungan: 1,300.00", "Total Blokir: 10.00",
                           "Total Saldo Akhir: 1,290.00", "Neraca Tabungan: 1,300.00"}
            << QList<bool>(5, false);
        QTest::newRow("1200, one office, equal")
            << "1200" << "2102020100" << "003"
            << QStringList{"#Record: 1", "Total Deposito: 1,000.00", "Total Blokir: 0.00",
                           "Total Saldo Akhir: 1,000.00", "Neraca Deposito: 1,000.00"}
            << QList<bool>(5, false);
        // Deposits use 1000 at 003, so the line sums to 303 + 1000 = 1303 against 1300 listed, and
        // the listed total is bold.
        QTest::newRow("1200, all offices, differing")
            << "1200" << "2102020100" << "000"
            << QStringList{"#Record: 3", "Total Deposito: 1,300.00", "Total Blokir: 10.00",
                           "Total Saldo Akhir: 1,290.00", "Neraca Deposito: 1,303.00"}
            << QList<bool>{false, true, false, false, false};
        // Form 1300 has no balance-sheet entry, so it shows four entries with its own captions and
        // nothing to compare.
        QTest::newRow("1300, one office")
            << "1300" << "" << "002"
            << QStringList{"Jumlah Record: 2", "Total Nominal: 300.00", "Total Blokir: 10.00", "Total Jumlah: 290.00"}
            << QList<bool>(4, false);
    }
    void totalsPanel() {
        QFETCH(QString, form);
        QFETCH(QString, line);
        QFETCH(QString, office);
        QFETCH(QStringList, expected);
        QFETCH(QList<bool>, bold);
        const QString table = QStringLiteral("mirel_f") + form;
        // The same three rows go into whichever form's table, since the three tables share these
        // columns.
        t->exec(QStringLiteral("INSERT INTO %1 (sandi_kantor, no_rekening, nominal, nominal_diblokir, jumlah) VALUES "
                               "('002', 'A1', 100, 0, 100), ('002', 'A2', 200, 10, 190), ('003', 'B1', 1000, 0, 1000)")
                    .arg(table));
        // The balance sheet's line: 303 at 002, and at 003 997 (1100) or 1000 (1200); "000" never counts.
        if (!line.isEmpty())
            t->exec(QStringLiteral("INSERT INTO mirel_f0100 (sandi_kantor, sandi_pos, jumlah) VALUES ('000', '%1', 9999), "
                                   "('002', '%1', 303), ('003', '%1', %2), ('002', '2101000000', 77)")
                        .arg(line, form == QLatin1String("1100") ? QStringLiteral("997") : QStringLiteral("1000")));
        // The office must be chosen and reload() called before totals() reflects it.
        RecordList list(t->dm(), *FindForm(form), kPeriod);
        list.chooseOffice(office == QLatin1String("000") ? ConsolidatedOffice() : branch(qPrintable(office)));
        list.reload();
        QStringList shown;
        for (const auto& [caption, value] : list.totals())
            shown << caption + QStringLiteral(": ") + value;
        QCOMPARE(shown, expected);
        // emphasised() takes the totals just shown and gives one flag per entry, in the same
        // order.
        QCOMPARE(list.emphasised(list.totals()), bold);
    }

    // The office box shows the office's rows; the search narrows them to
    // account numbers holding the text once dots and hyphens are gone, and
    // a blank search shows them all again. 1100 searches while typing.
    void officeAndSearch_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("whileTyping");
        QTest::newRow("1100") << "1100" << true;
        QTest::newRow("1200") << "1200" << false;
    }
    void officeAndSearch() {
        QFETCH(QString, form);
        QFETCH(bool, whileTyping);
        // Account numbers with a dot and a hyphen. Stripped of them, they read 002100001,
        // 002100002 and 003100001.
        t->exec(QStringLiteral("INSERT INTO mirel_f%1 (sandi_kantor, no_rekening) VALUES ('002', '002.10-0001'), "
                               "('002', '002.10-0002'), ('003', '003.10-0001')").arg(form));
        RecordList list(t->dm(), *FindForm(form), kPeriod);
        list.chooseOffice(branch("002"));
        list.reload();
        QCOMPARE(list.model().rowCount(), 2);
        // "10000" is part of both stripped 002 numbers, 002100001 and 002100002, so both rows
        // stay.
        list.narrowTo(QStringLiteral("10000"));
        list.reload();
        QCOMPARE(list.model().rowCount(), 2);
        // "0020" occurs in neither stripped number, so the list is empty.
        list.narrowTo(QStringLiteral("0020"));
        list.reload();
        QCOMPARE(list.model().rowCount(), 0);
        // "100002" occurs only in the stripped 002100002. The raw text "10-0002" would not hold
        // it, which shows the separators are removed before matching.
        list.narrowTo(QStringLiteral("100002"));
        list.reload();
        QCOMPARE(list.model().rowCount(), 1);
        QCOMPARE(list.search(QStringLiteral("002100002")), 0);
        // Under the consolidated office, "0001" matches 002100001 and 003100001 but not 002100002,
        // so two rows.
        list.chooseOffice(ConsolidatedOffice());
        list.narrowTo(QStringLiteral("0001"));
        list.reload();
        QCOMPARE(list.model().rowCount(), 2);
        // A search of only a space counts as blank and brings back all three rows.
        list.narrowTo(QStringLiteral(" "));
        list.reload();
        QCOMPARE(list.model().rowCount(), 3);
        // Whether typing triggers a search depends on the form, here even for an empty text. Text
        // padded with spaces never does, in either form.
        QCOMPARE(list.searchesWhileTyping(QStringLiteral("0021")), whileTyping);
        QCOMPARE(list.searchesWhileTyping(QStringLiteral("")), whileTyping);
        QVERIFY(!list.searchesWhileTyping(QStringLiteral(" 002 ")));
    }

    // Adj Tabungan: the steps the difference makes, on the eligible accounts
    // in order (balance above the step and above the blocked amount).
    void adjustSavings_data() {
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("balanceSheet");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("asked");
        // The savings rows before any adjustment. A2's balance of 5000 equals its blocked 5000,
        // and A4 has 10 blocked.
        const QStringList before{"A1=5000/5000", "A2=5000/4990", "A3=500/500", "A4=3000/3000", "A5=3000/3000",
                                 "B1=9000/9000"};
        // Listed for office 002: 16,500.
        QTest::newRow("3.00 short: three accounts +1")
            << "002" << "16503" << true
            << QStringList{"A1=5001/5001", "A3=501/501", "A4=3001/3001", "A5=3000/3000", "A2=5000/4990",
                           "B1=9000/9000"}
            << QStringList{"Jalankan Proses Adjustment Tabungan (3.00) ?"};
        // 16500 + 2500 = 19000, taken in steps of 1000. A3's 500 is not above the step, so A1 and
        // A4 get +1000 each. The remaining 500 is under the step and is left alone, as is A5.
        QTest::newRow("2,500.00 short: two accounts +1000, 500 left")
            << "002" << "19000" << true
            << QStringList{"A1=6000/6000", "A3=500/500", "A4=4000/4000", "A5=3000/3000", "A2=5000/4990",
                           "B1=9000/9000"}
            << QStringList{"Jalankan Proses Adjustment Tabungan (2,500.00) ?"};
        // A negative difference of -2 takes 1 from each of the first two eligible accounts, A1 and
        // A3.
        QTest::newRow("2.00 over: two accounts -1")
            << "002" << "16498" << true
            << QStringList{"A1=4999/4999", "A3=499/499", "A4=3000/3000", "A5=3000/3000", "A2=5000/4990",
                           "B1=9000/9000"}
            << QStringList{"Jalankan Proses Adjustment Tabungan (-2.00) ?"};
        // Answering No leaves every row as before, but the question is still asked.
        QTest::newRow("answered No") << "002" << "16503" << false << before
                                     << QStringList{"Jalankan Proses Adjustment Tabungan (3.00) ?"};
        // With no difference, or with the consolidated office, nothing is asked and nothing
        // changes.
        QTest::newRow("no difference") << "002" << "16500" << true << before << QStringList{};
        QTest::newRow("consolidated: nothing") << "000" << "99999" << true << before << QStringList{};
    }
    void adjustSavings() {
        QFETCH(QString, office);
        QFETCH(QString, balanceSheet);
        QFETCH(bool, answer);
        QFETCH(QStringList, expected);
        t->exec(QStringLiteral("INSERT INTO mirel_f1100 (sandi_kantor, no_rekening, nominal, nominal_diblokir, jumlah) "
                               "VALUES ('002', 'A1', 5000, 0, 5000), ('002', 'A2', 5000, 5000, 4990), "
                               "('002', 'A3', 500, 0, 500), ('002', 'A4', 3000, 10, 3000), ('002', 'A5', 3000, 0, 3000), "
                               "('003', 'B1', 9000, 0, 9000)"));
        // The balance line goes under the chosen office's code, so for "000" it sits at office
        // 000.
        t->exec(QStringLiteral("INSERT INTO mirel_f0100 (sandi_kantor, sandi_pos, jumlah) VALUES ('%1', '2102010100', %2)")
                    .arg(office, balanceSheet));
        RecordList list(t->dm(), *FindForm(QStringLiteral("1100")), kPeriod);
        list.chooseOffice(office == QLatin1String("000") ? ConsolidatedOffice() : branch(qPrintable(office)));
        list.reload();
        // Queues the one answer that Adj Tabungan's confirmation consumes.
        t->prompter().answers = {answer};
        adjust(list);
        QStringList sorted = expected;
        sorted.sort();
        QCOMPARE(savings(), sorted);
        // QTEST reads the current row's "asked" column, which is never QFETCHed above.
        QTEST(t->prompter().texts(), "asked");
    }
};

MIREL_TEST(FundingListsTest)
#include "tst_fundinglists.moc"
