// The loan list's reconciliation with the ledger and its corrections, on a
// small generated list: the figures per office and consolidated; each case
// of the corrections run set-based and row by row on the same rows must
// leave the same table, and what is left of the difference is as expected;
// the cases that would never end now end; a failing statement rolls back.
#include "core/base/Progress.h"
#include "core/common/ProcessFormats.h"
#include "core/forms/Corrections.h"
#include "core/forms/FormCatalog.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {

// The office every reconciliation and correction runs against unless a case asks for the
// consolidated one; the ten office-002 rows from fill lie outside it.
const Office kHead{.kodeKantor = "001", .kodeCabang = "001", .sandiCabang = "001", .name = "PUSAT"};

} // namespace

// Each test refills the tables it reads before running, and sets the prompter's answers just
// before each run, so the tests do not depend on one another's order.
class CorrectionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    NullProgress none;

    // Precondition: the catalog holds form 0600, since the pointer is dereferenced without a
    // check.
    const FormDecl& loans() { return *FindForm(QStringLiteral("0600")); }

    // `count` rows of office 001 (and ten of office 002 that no correction
    // may touch) with `value` in `column`; every fourth row of quality 3 or
    // 5, every tenth without balance.
    void fill(int count, const char* column, const QString& value = QStringLiteral("MOD(seq * 37, 500) + 0.25")) {
        // Emptying first makes each fill produce exactly the same rows, which the correction test
        // relies on when it refills to restore the starting table.
        t->exec(QStringLiteral("DELETE FROM mirel_f0600"));
        // Zero-padded account numbers make name order follow seq; seq 8 gives quality 5, seq 4
        // quality 3, seq 6 quality 2, seq 5 quality 1, and seq 10, 20, … get balance 0. With the
        // default value, seq 1 holds 37.25; every net balance starts at 1000000.
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, sandi_kantor, kualitas, baki_debet, %1, "
                               "baki_debet_neto) SELECT CONCAT('R', LPAD(seq, 6, '0')), '001', "
                               "IF(MOD(seq, 4) = 0, IF(MOD(seq, 8) = 0, '5', '3'), IF(MOD(seq, 2) = 0, '2', '1')), "
                               "IF(MOD(seq, 10) = 0, 0, 1000000), %2, 1000000 FROM seq_1_to_%3")
                   .arg(QLatin1String(column), value)
                   .arg(count));
        // The 'S' rows hold 400 in the column, which the correction test checks afterwards to show
        // office 002 was left alone.
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (no_rekening, sandi_kantor, kualitas, baki_debet, %1, baki_debet_neto) "
                               "SELECT CONCAT('S', seq), '002', '1', 500000, 400, 500000 FROM seq_1_to_10")
                   .arg(QLatin1String(column)));
    }
    // The ledger line of a figure set to the nominative figure plus `difference`.
    void setLedger(const ReconFigure& f, const ReconFigureDecl& decl, const Decimal& difference) {
        // The ledger is set so that it exceeds the row total by exactly `difference`.
        const Decimal ledger = f.nominative + difference;
        // Removing the line's earlier entries keeps repeated calls from adding up.
        t->exec(QStringLiteral("DELETE FROM %1 WHERE sandi_pos='%2'").arg(QLatin1String(decl.ledgerTable), QLatin1String(decl.ledgerLine)));
        // Offices "000" and "001" get the same amount; the head office reads "001", and the
        // consolidated figure leaves "000" out, as the first test shows.
        for (const char* office : {"000", "001"})
            t->exec(QStringLiteral("INSERT INTO %1 (flag_detail, sandi_kantor, sandi_pos, jumlah) VALUES ('D01', '%2', '%3', %4)")
                        .arg(QLatin1String(decl.ledgerTable), QLatin1String(office), QLatin1String(decl.ledgerLine),
                             (decl.ledgerSign < 0 ? -ledger : ledger).toString()));
    }
    // One string of every row in account order, with the columns the corrections and the net
    // balance may change, so two runs can be compared by plain equality.
    QString table() {
        return t->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', no_rekening, provisi_belum_amortisasi, "
                                       "biaya_transaksi_belum_amortisasi, ppap_dibentuk, pyad, baki_debet_neto) "
                                       "ORDER BY no_rekening SEPARATOR ' ') FROM mirel_f0600"));
    }

private slots:
    void initTestCase() { t = std::make_unique<TestDb>(QStringLiteral("corr")); }
    void cleanupTestCase() { t.reset(); }
    // Clearing shown questions means texts().value(0) is always this test's own first question.
    void init() {
        t->prompter().answers.clear();
        t->prompter().shown.clear();
    }

    // Rows in scope have a balance; the consolidated figures read every
    // office's rows and every office's ledger line but "000".
    void figuresPerOfficeAndConsolidated() {
        // Of 40 rows, seq 10, 20, 30 and 40 have no balance, leaving 36 in scope for office 001.
        fill(40, "pyad");
        // The ledger lines inserted below are on the line figure 3 reads, as its ledger of 100
        // confirms.
        const ReconFigureDecl& pyad = ReconciliationOf(loans())->figures[3];
        t->exec(QStringLiteral("INSERT INTO mirel_f0900 (flag_detail, sandi_kantor, sandi_pos, jumlah) VALUES "
                               "('D01','000','1299010200',999), ('D01','001','1299010200',100), ('D01','002','1299010200',4000)"));
        const Reconciliation head = Reconcile(t->dm(), loans(), kHead);
        QCOMPARE(head.rows, qint64(36));
        QCOMPARE(head.figures[3].caption, QString::fromUtf8(pyad.caption));
        // Only office 001's line counts here: the 999 of "000" and the 4000 of "002" are excluded.
        QCOMPARE(head.figures[3].ledger, Decimal::fromInt(100));
        // Quality 1 and 2 rows with a balance only.
        QCOMPARE(head.figures[3].nominative,
                 *Decimal::parse(t->value(QStringLiteral("SELECT SUM(pyad) FROM mirel_f0600 WHERE sandi_kantor='001' "
                                                         "AND baki_debet>0 AND kualitas IN ('1','2')"))));
        QVERIFY(head.figures[3].differs());
        const Reconciliation all = Reconcile(t->dm(), loans(), ConsolidatedOffice());
        // 46 = the 36 head-office rows plus the ten office-002 rows, which all have a balance.
        QCOMPARE(all.rows, qint64(46));
        // 4100 = 100 from "001" plus 4000 from "002"; the 999 on "000" is not included.
        QCOMPARE(all.figures[3].ledger, Decimal::fromInt(4100));
        // Clearing the ledger keeps these hand-made lines from being read by later tests.
        t->exec(QStringLiteral("DELETE FROM mirel_f0900"));
    }

    void correctionsEqualTheRowByRowProcedure_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<bool>("consolidated");
        QTest::addColumn<qint64>("changed"); // -1: many
        QTest::addColumn<QString>("remaining"); // "": not checked
        // Small values range from 0.25 to 499.25, large ones from 0.25 to 4990.25.
        const QString small = QStringLiteral("MOD(seq * 37, 500) + 0.25");
        const QString large = QStringLiteral("MOD(seq * 37, 500) * 10 + 0.25");
        // Consolidated defaults to false, so only the first case runs the consolidated office.
        const auto row = [](const char* name, const char* button, int rows, const QString& value, const char* difference,
                            qint64 changed, const char* remaining, bool consolidated = false) {
            QTest::newRow(name) << QString::fromLatin1(button) << rows << value << QString::fromLatin1(difference)
                                << consolidated << changed << QString::fromLatin1(remaining);
        };
        // The ledger is set from the head office's figure, but consolidated rows add ten times 400
        // from office 002 while the ledger adds only "001": 50 − 4000 = −3950 is left, with no row
        // changed.
        row("consolidated entry", "bt_adj_prov", 300, small, "50", 0, "-3950", true); // office 002 counts in
        row("equal figures", "bt_adj_prov", 300, small, "0", 0, "0");
        row("+50 over 300 rows", "bt_adj_prov", 300, small, "50", 50, "0");
        // 125 rows at 2 each make 250.
        row("-250 over 300 rows, steps of 2", "bt_adj_prov", 300, small, "-250", 125, "0");
        // 126 steps of 2 reach 252, one more row steps back by 1: 127 rows.
        row("-251: steps of 2 overshoot, one back", "bt_adj_biaya", 300, small, "-251", 127, "0");
        // 450 exceeds the 300 rows, yet a small value (up to 499.25) can take it on one account.
        row("above the row count: one account", "bt_adj_biaya", 300, small, "450", 1, "0");
        // No small value reaches 700, so nothing changes and the whole difference remains.
        row("above the row count, no account that large", "bt_adj_biaya", 300, small, "700", 0, "700");
        // −1 here only requires more than 300 changed rows; the remainder is not checked.
        row("5000 over 6000 rows: a share of each", "bt_adj_prov", 6000, large, "5000", -1, "");
        row("PYAD share above 100 percent: 85", "bt_adj_pyad", 6000, QStringLiteral("2.25"), "-5000", -1, "");
        // Two steps of 1000 leave 500.
        row("CKPN 2500: steps of 1000", "bt_adj_ppap", 3000, large, "2500", 2, "500");
        row("CKPN 500 then: steps of 1", "bt_adj_ppap", 3000, large, "500", 500, "0");
        // Three steps back of 1000 overshoot −2500 by 500, which is what remains.
        row("CKPN -2500: three steps back", "bt_adj_ppap", 3000, large, "-2500", 3, "500");
        // The cases whose loop never ended: a fraction of a unit, a share of
        // 100 percent or more.
        row("a fraction stays", "bt_adj_prov", 300, small, "0.5", 0, "0.5");
        // Two unit steps use 2 of the 2.5; the 0.5 below a unit remains.
        row("2.5: two steps, the half stays", "bt_adj_prov", 300, small, "2.5", 2, "0.5");
        row("share of 100 percent or more", "bt_adj_prov", 3000, QStringLiteral("2.25"), "-5000", 0, "-5000");
        row("CKPN fraction", "bt_adj_ppap", 300, large, "-0.5", 0, "-0.5");
    }
    void correctionsEqualTheRowByRowProcedure() {
        QFETCH(QString, button);
        QFETCH(int, rows);
        QFETCH(QString, value);
        QFETCH(QString, difference);
        QFETCH(bool, consolidated);
        QFETCH(qint64, changed);
        QFETCH(QString, remaining);
        const CorrectionDecl& c = *FindCorrection(loans(), button);
        const ReconFigureDecl& figure = ReconciliationOf(loans())->figures[size_t(c.figure)];
        fill(rows, c.column, value);
        // The ledger is always set from the head office's figure, even for the consolidated case.
        setLedger(Reconcile(t->dm(), loans(), kHead).figures[c.figure], figure, *Decimal::parse(difference));
        const Office office = consolidated ? ConsolidatedOffice() : kHead;
        const QString before = table();

        t->prompter().answers = {true};
        const CorrectionRun setBased = RunCorrection(t->dm(), loans(), c, office, none);
        const QString after = table();
        // Refilling restores the starting rows; the ledger is untouched, so the per-row run sees
        // the same difference.
        fill(rows, c.column, value);
        // Proves the refill really reproduces the state the set-based run started from.
        QCOMPARE(table(), before);
        t->prompter().answers = {true};
        const CorrectionRun perRow = RunCorrectionPerRow(t->dm(), loans(), c, office, none);
        QCOMPARE(table(), after);
        QCOMPARE(setBased.changed, perRow.changed);
        QCOMPARE(setBased.remaining, perRow.remaining);
        if (changed >= 0)
            QCOMPARE(setBased.changed, changed);
        else
            QVERIFY2(setBased.changed > 300, qPrintable(QString::number(setBased.changed)));
        if (!remaining.isEmpty())
            QCOMPARE(setBased.remaining.toString(), remaining);
        // The table changes if and only if the run reports changed rows.
        QCOMPARE(after == before, setBased.changed == 0);
        // Office 002 is never touched.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600 WHERE sandi_kantor='002' AND %1<>400")
                              .arg(QLatin1String(c.column))),
                 QStringLiteral("0"));
    }

    // The placements list corrects by the same mechanism, its rows by id:
    // counted and percentage mode against the row-by-row procedure.
    void placementsCorrectLikeTheLoans_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("question");
        // Three buttons by two differences give six cases.
        for (const char* button : {"bt_adj_jumlah", "bt_adj_ppap", "bt_adj_pyad"})
            for (const char* difference : {"50", "-2500"})
                // Above the 280 rows of the office one row takes it: CKPN's question is then its own.
                QTest::addRow("%s %s", button, difference)
                    << QString::fromLatin1(button) << QString::fromLatin1(difference)
                    << (qstrcmp(button, "bt_adj_ppap") == 0 ? (qstrcmp(difference, "50") == 0 ? "PPAP" : "CKPN")
                        : qstrcmp(button, "bt_adj_pyad") == 0 ? "PYAD"
                                                               : "Jumlah");
    }
    void placementsCorrectLikeTheLoans() {
        QFETCH(QString, button);
        QFETCH(QString, difference);
        QFETCH(QString, question);
        const FormDecl& placements = *FindForm(QStringLiteral("0500"));
        const CorrectionDecl& c = *FindCorrection(placements, button);
        const auto fillPlacements = [&] {
            t->exec(QStringLiteral("DELETE FROM mirel_f0500"));
            // Ids 1 to 280 belong to office 001 and 281 to 300 to office 002; id 1 holds jumlah
            // 3700.5, ppap 370.25 and pyad 370.75.
            t->exec(QStringLiteral("INSERT INTO mirel_f0500 (id, sandi_kantor, jenis, jumlah, ppap, pyad) SELECT seq, "
                                   "IF(seq <= 280, '001', '002'), IF(MOD(seq, 2) = 0, '10', '30'), "
                                   "MOD(seq * 37, 500) * 100 + 0.5, MOD(seq * 37, 500) * 10 + 0.25, "
                                   "MOD(seq * 37, 500) * 10 + 0.75 FROM seq_1_to_300"));
        };
        fillPlacements();
        setLedger(Reconcile(t->dm(), placements, kHead).figures[c.figure],
                  ReconciliationOf(placements)->figures[size_t(c.figure)], *Decimal::parse(difference));
        const auto rows = [&] {
            return t->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', id, jumlah, ppap, pyad) ORDER BY id) FROM mirel_f0500"));
        };
        t->prompter().answers = {true};
        const CorrectionRun setBased = RunCorrection(t->dm(), placements, c, kHead, none);
        // The spread's question (CKPN's own text there).
        QCOMPARE(t->prompter().texts().value(0),
                 QStringLiteral("Jalankan Proses Adjustment %1 (%2) ?").arg(question, FormatAmount(*Decimal::parse(difference), 2)));
        const QString after = rows();
        fillPlacements();
        t->prompter().answers = {true};
        const CorrectionRun perRow = RunCorrectionPerRow(t->dm(), placements, c, kHead, none);
        QCOMPARE(rows(), after);
        QCOMPARE(setBased.changed, perRow.changed);
        QVERIFY(setBased.changed > 0);
        QCOMPARE(setBased.remaining, perRow.remaining);
        // remove() changes `difference` in place to its absolute value; this is its last use.
        QVERIFY(setBased.remaining.abs() < *Decimal::parse(difference.remove(QLatin1Char('-'))));
        // Only the pyad column of the office-002 rows is compared with its generated value.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0500 WHERE sandi_kantor='002' AND pyad <> MOD(id * 37, 500) * 10 + 0.75")),
                 QStringLiteral("0"));
    }

    // The rows each correction may touch: PYAD's spread only quality 1 and
    // 2, CKPN's steps only rows with a balance.
    void correctionsKeepToTheirRows_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("untouched");
        // The untouched column is the expression selecting rows the correction must skip.
        QTest::newRow("PYAD") << QStringLiteral("bt_adj_pyad") << QStringLiteral("kualitas IN ('3','5')");
        QTest::newRow("CKPN") << QStringLiteral("bt_adj_ppap") << QStringLiteral("baki_debet = 0");
    }
    void correctionsKeepToTheirRows() {
        QFETCH(QString, button);
        QFETCH(QString, untouched);
        const CorrectionDecl& c = *FindCorrection(loans(), button);
        fill(300, c.column);
        // Snapshot of the corrected column, on the skipped rows only.
        const QString rowsBefore = t->value(QStringLiteral("SELECT GROUP_CONCAT(%1 ORDER BY no_rekening) FROM mirel_f0600 WHERE %2")
                                                .arg(QLatin1String(c.column), untouched));
        setLedger(Reconcile(t->dm(), loans(), kHead).figures[c.figure],
                  ReconciliationOf(loans())->figures[size_t(c.figure)], Decimal::fromInt(200));
        t->prompter().answers = {true};
        // Requiring changes shows the unchanged snapshot is not just an idle run.
        QVERIFY(RunCorrection(t->dm(), loans(), c, kHead, none).changed > 0);
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(%1 ORDER BY no_rekening) FROM mirel_f0600 WHERE %2")
                              .arg(QLatin1String(c.column), untouched)),
                 rowsBefore);
    }

    // The net balance moves against the provision and with the costs.
    void netBalanceFollowsProvisionAndCosts() {
        fill(300, "provisi_belum_amortisasi");
        // A +50 difference on the provision figure.
        setLedger(Reconcile(t->dm(), loans(), kHead).figures[0], ReconciliationOf(loans())->figures[0], Decimal::fromInt(50));
        t->prompter().answers = {true};
        RunCorrection(t->dm(), loans(), *FindCorrection(loans(), u"provisi"), kHead, none);
        // Net balances start at 1000000; 50 rows whose provision went up by 1 each now read
        // 999999.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600 WHERE baki_debet_neto = 999999")), QStringLiteral("50"));
        // Refilling resets every net balance to 1000000 before the cost case.
        fill(300, "biaya_transaksi_belum_amortisasi");
        // −50 on the costs lowers 50 rows by 1 each, and the net balance falls with them to
        // 999999.
        setLedger(Reconcile(t->dm(), loans(), kHead).figures[1], ReconciliationOf(loans())->figures[1], Decimal::fromInt(-50));
        t->prompter().answers = {true};
        RunCorrection(t->dm(), loans(), *FindCorrection(loans(), u"biaya"), kHead, none);
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM mirel_f0600 WHERE baki_debet_neto = 999999")), QStringLiteral("50"));
    }

    // The question names the difference; No changes nothing.
    void declinedQuestionChangesNothing() {
        fill(300, "pyad");
        setLedger(Reconcile(t->dm(), loans(), kHead).figures[3], ReconciliationOf(loans())->figures[3], Decimal::fromInt(1234));
        const QString before = table();
        // Answering No to the only question.
        t->prompter().answers = {false};
        const CorrectionRun run = RunCorrection(t->dm(), loans(), *FindCorrection(loans(), u"bt_adj_pyad"), kHead, none);
        QCOMPARE(int(run.outcome), int(CorrectionRun::Outcome::Declined));
        // The question carries the 1234 difference formatted with a thousands separator and two
        // decimals.
        QCOMPARE(t->prompter().texts().value(0), QStringLiteral("Jalankan Proses Adjustment PYAD (1,234.00) ?"));
        QCOMPARE(table(), before);
    }

    // A statement failing half way leaves every row as it was.
    void failingStatementRollsBack() {
        fill(300, "provisi_belum_amortisasi");
        setLedger(Reconcile(t->dm(), loans(), kHead).figures[0], ReconciliationOf(loans())->figures[0], Decimal::fromInt(-250));
        const QString before = table();
        // The trigger fails any update of R000051; an outcome of Failed shows the run reached that
        // row.
        t->exec(QStringLiteral("CREATE TRIGGER corr_fail BEFORE UPDATE ON mirel_f0600 FOR EACH ROW "
                               "IF NEW.no_rekening = 'R000051' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'stop'; END IF"));
        // Both paths run against the same trigger and the same starting table.
        for (bool perRow : {false, true}) {
            t->prompter().answers = {true};
            const CorrectionDecl& c = *FindCorrection(loans(), u"bt_adj_prov");
            const CorrectionRun run = perRow ? RunCorrectionPerRow(t->dm(), loans(), c, kHead, none)
                                             : RunCorrection(t->dm(), loans(), c, kHead, none);
            QCOMPARE(int(run.outcome), int(CorrectionRun::Outcome::Failed));
            QVERIFY(run.error.contains(QStringLiteral("stop")));
            // Rows updated before the failing one are back to their old values too.
            QCOMPARE(table(), before);
        }
        // Dropping the trigger lets later tests update the table.
        t->exec(QStringLiteral("DROP TRIGGER corr_fail"));
    }
};

MIREL_TEST(CorrectionsTest)
#include "tst_corrections.moc"
