// The position list engine on a small statement: branch list and choice, rows
// created per line, typed amounts and mappings, the one-level parent
// recomputation, Import / Import All / Import Item against a small ledger,
// Form 0100's consolidated set and View Konsol, and every position form of the
// catalogue running the same steps from its declaration.
#include "core/base/Progress.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/PositionList.h"
#include "support/PositionFixture.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::forms;
using namespace mirel::test;

namespace {

// Parses a numeric literal into a Decimal. The parse result is dereferenced directly, so callers
// pass only well-formed numbers such as "25" or "120.25".
Decimal dec(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

// Looks up a form declaration by its code in the catalogue. The lookup result is dereferenced, so
// the code must name a declared form.
const FormDecl& form(const char* code) { return *FindForm(QString::fromLatin1(code)); }

// Returns the first row whose line code matches, as a reference into `rows`. Callers pass the
// temporary from readRows() inside the same full expression, which keeps the vector alive for the
// call. An empty code matches the caption-only row, which has no code.
const PositionRow& rowOf(const std::vector<PositionRow>& rows, const QString& code) {
    for (const PositionRow& r : rows)
        if (r.code == code)
            return r;
    // A line that is not in the list aborts the whole run. A misspelt line code therefore fails
    // loudly instead of comparing against some other row.
    qFatal("no line %s", qPrintable(code));
}

} // namespace

// One TestDb serves every test function and is created once with the ledger. init() runs before
// each test function and restores the line tables, the amount tables, the session and the
// prompter. That way each test starts from the same state whatever the previous one wrote.
class PositionListTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // The reporting date given to every engine. It appears in the branch filter as '2024-12-31',
    // and only offices started before it count as branches.
    const QDate period{2024, 12, 31};
    // A progress sink that the import and update calls take. The tests do not observe it.
    NullProgress none;

    // Reads the stored amount of one branch and line, from mirel_f0100 unless another table is
    // named. The database returns six decimals, for example "5.000000". A missing row yields an
    // empty string, which the tests use to assert that a row was never created or was removed.
    QString amount(const char* branch, const char* line, const char* table = "mirel_f0100") {
        return t->value(QStringLiteral("SELECT jumlah FROM %1 WHERE sandi_kantor='%2' AND sandi_pos='%3'")
                            .arg(QLatin1String(table), QLatin1String(branch), QLatin1String(line)));
    }
    // Upserts a figure straight into mirel_f0100 with flag D01, bypassing the engine, so no parent
    // is recomputed. The value is spliced in unquoted and must be a valid SQL number.
    void setAmount(const char* branch, const char* line, const char* value) {
        t->exec(QStringLiteral("INSERT INTO mirel_f0100 VALUES ('D01','%1','%2',%3) ON DUPLICATE KEY UPDATE jumlah=%3")
                    .arg(QLatin1String(branch), QLatin1String(line), QLatin1String(value)));
    }
    // The engine of Form 0100 on the user's branch "002".
    std::unique_ptr<PositionList> open0100() {
        auto list = std::make_unique<PositionList>(t->dm(), form("0100"), period);
        // Branches have to be loaded first: userBranchIndex() and chooseBranch() both index into
        // the loaded branch list.
        list->loadBranches();
        // Choosing the branch creates its rows when none exist, as
        // choosingABranchWithoutRowsCreatesOnePerLine checks.
        list->chooseBranch(list->userBranchIndex());
        return list;
    }
    // Re-reads the rows on every call so the row passed reflects the current stored state. Slot 0
    // is the first amount column. The result is false when the engine refuses the line.
    bool save(PositionList& list, const char* line, const char* value) {
        return list.saveAmount(rowOf(list.readRows(), QString::fromLatin1(line)), 0, dec(value));
    }

private slots:
    void initTestCase() {
        // The database named "pos" and its ledger live for the whole class. The import tests
        // depend on its balances: branch 002's cash is -200, branch 001's is 1000, and the bank's
        // is 800.
        t = std::make_unique<TestDb>(QStringLiteral("pos"));
        LoadPositionLedger(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        // Reloads the position lines so that mapping edits made by one test do not reach the next.
        LoadPositionLines(*t);
        t->exec(QStringLiteral("DELETE FROM mirel_f0100"));
        t->exec(QStringLiteral("DELETE FROM mirel_f0200"));
        // The session's branch is "002" and its office is blank. open0100 therefore lands on index
        // 1, the second loaded branch.
        t->session().KodeCabangUser = QStringLiteral("002");
        t->session().KodeKantorUser.clear();
        // Clears both the recorded prompts and the queued answers. Each test compares the complete
        // prompt list it caused and queues its own answers.
        t->prompter().shown.clear();
        t->prompter().answers.clear();
    }

    void branchListHoldsStartedBranchOffices() {
        PositionList list(t->dm(), form("0100"), period);
        // The filter keeps offices that are their own branch (kode_kantor=kode_cabang) and either
        // have no start date or started before the period. The double space is part of the
        // expected text.
        QCOMPARE(list.branchFilter(),
                 QStringLiteral("WHERE kode_kantor=kode_cabang  AND ((tgl_mulai IS NULL) OR (tgl_mulai < '2024-12-31'))"));
        list.loadBranches();
        QStringList texts;
        for (const Office& b : list.branches())
            texts << b.text() + QLatin1Char('/') + b.kodeKantor;
        // Branch 001 sits at index 0 and branch 002 at index 1. This order is why chooseBranch(0)
        // and chooseBranch(1) elsewhere mean 001 and 002.
        QCOMPARE(texts, QStringList({"001 - PUSAT/001", "002 - CABANG A/002"}));
    }

    void usersBranchIsPreselected_data() {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("office");
        QTest::addColumn<int>("index");
        // The session's branch code is used when it is set. When it is blank, the branch of the
        // user's office decides: office "003" resolves to index 1. An unknown branch falls back to
        // the first entry.
        QTest::newRow("session's branch") << "002" << "" << 1;
        QTest::newRow("branch of the user's office") << "" << "003" << 1;
        QTest::newRow("unknown branch: the first") << "009" << "" << 0;
    }
    void usersBranchIsPreselected() {
        QFETCH(QString, branch);
        QFETCH(QString, office);
        QFETCH(int, index);
        t->session().KodeCabangUser = branch;
        t->session().KodeKantorUser = office;
        PositionList list(t->dm(), form("0100"), period);
        list.loadBranches();
        QCOMPARE(list.userBranchIndex(), index);
    }

    void choosingABranchWithoutRowsCreatesOnePerLine() {
        auto list = open0100();
        QCOMPARE(list->shownBranch(), QStringLiteral("002"));
        // Only lines with a code get a stored row: 8 of the 9 lines, each created with jumlah 0
        // and flag D01. No other branch receives rows.
        QCOMPARE(t->value("SELECT COUNT(*) FROM mirel_f0100 WHERE sandi_kantor='002' AND jumlah=0 AND flag_detail='D01'"),
                 QStringLiteral("8"));
        QCOMPARE(t->value("SELECT COUNT(*) FROM mirel_f0100 WHERE sandi_kantor<>'002'"), QStringLiteral("0"));
        const auto rows = list->readRows();
        // readRows() still lists the line that has no code. It reports hasRow false, so the
        // caption can be displayed without a stored figure.
        QCOMPARE(rows.size(), size_t(9)); // every line, the caption-only one too
        QVERIFY(!rows[0].hasRow && rows[0].code.isEmpty());
        QVERIFY(rows[1].emphasised() && rows[6].emphasised() && !rows[2].emphasised());

        // Choosing it again neither duplicates nor resets the rows.
        setAmount("002", "1200000000", "5");
        list->chooseBranch(1);
        // The row count stays at 8 and the amount stays at 5. Rows are created only for a branch
        // that has none.
        QCOMPARE(t->value("SELECT COUNT(*) FROM mirel_f0100"), QStringLiteral("8"));
        QCOMPARE(amount("002", "1200000000"), QStringLiteral("5.000000"));
    }

    // Only lines with a code that are neither headings nor totals take a typed
    // value; the parent one level up follows its children.
    void typedAmounts_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("aset");
        QTest::addColumn<QString>("kas");
        QTest::newRow("detail line: parent is the sum") << "1200000000" << true << "35.000000" << "0.000000";
        QTest::newRow("heading refused") << "1000000000" << false << "10.000000" << "0.000000";
        QTest::newRow("total line refused") << "2000000000" << false << "10.000000" << "0.000000";
        QTest::newRow("caption-only line refused") << "" << false << "10.000000" << "0.000000";
        QTest::newRow("grandchild: only the parent recomputed") << "1101000000" << true << "10.000000"
                                                                << "25.000000";
    }
    void typedAmounts() {
        QFETCH(QString, line);
        QFETCH(bool, saved);
        QFETCH(QString, aset);
        QFETCH(QString, kas);
        auto list = open0100();
        // The parent 1000000000 holds 10 before every case, coming from the sibling 1204000000.
        // Worked example for the detail case: saving 25 on 1200000000 makes the parent 10 + 25 =
        // 35.
        QVERIFY(save(*list, "1204000000", "10"));
        // For refused lines saveAmount returns false and the parent stays at 10. For the
        // grandchild 1101000000, only 1100000000 becomes 25; 1000000000 stays 10 because
        // recomputation goes up a single level.
        QCOMPARE(list->saveAmount(rowOf(list->readRows(), line), 0, dec("25")), saved);
        // The line's own amount is checked only when the save was accepted. A refused line keeps
        // its figure, and the caption-only line has no stored row to read.
        if (saved)
            QCOMPARE(amount("002", line.toLatin1().constData()), QStringLiteral("25.000000"));
        QCOMPARE(amount("002", "1000000000"), aset);
        QCOMPARE(amount("002", "1100000000"), kas);
        // The liabilities total never moves here, because every saved line lies under the assets
        // tree.
        QCOMPARE(amount("002", "2000000000"), QStringLiteral("0.000000"));
    }

    void importComputesMappedLinesAndKeepsTheOthers() {
        auto list = open0100();
        QVERIFY(save(*list, "1204000000", "77"));
        // With No queued, importChosen returns false and writes nothing, so 1100000000 is still 0.
        t->prompter().answers = {false};
        QVERIFY(!list->importChosen(none));
        QCOMPARE(amount("002", "1100000000"), QStringLiteral("0.000000"));

        t->prompter().shown.clear();
        t->prompter().answers = {true};
        QVERIFY(list->importChosen(none));
        // A Yes brings two prompts: a confirmation and a completion message. Both name the chosen
        // branch as code and description.
        QCOMPARE(t->prompter().texts(), QStringList({"Proses Import Data dari Database Core Cabang 002 - CABANG A ?",
                                                     "Proses Import Cabang 002 - CABANG A Selesai..."}));
        // Mapped lines take the ledger: 1100000000 (account 101) gets branch 002's cash of -200,
        // and 1200000000 (account 102) gets 800.5.
        QCOMPARE(amount("002", "1100000000"), QStringLiteral("-200.000000"));
        QCOMPARE(amount("002", "1200000000"), QStringLiteral("800.500000"));
        QCOMPARE(amount("002", "1204000000"), QStringLiteral("77.000000")); // no mapping: kept
        // "31042" is income less expenses, not the balance of an account 31042.
        QCOMPARE(amount("002", "3105020000"), QStringLiteral("600.500000"));
        // The parent is recomputed from its children after the import: -200 + 800.5 + 77 = 677.5.
        QCOMPARE(amount("002", "1000000000"), QStringLiteral("677.500000"));
        // The import covers only the chosen branch; branch 001 still has no row.
        QCOMPARE(amount("001", "1100000000"), QString());
    }

    void importAllWalksEveryBranch() {
        auto list = open0100();
        t->prompter().answers = {true};
        // Two progress sinks are passed. All loaded branches are imported behind a single
        // confirmation and a single completion prompt.
        QVERIFY(list->importAll(none, none));
        QCOMPARE(t->prompter().texts(), QStringList({"Proses Import Data dari Database Core, Untuk Semua Cabang ?",
                                                     "Proses Import Data dari Database Core, Untuk Semua Cabang, "
                                                     "Selesai..."}));
        QCOMPARE(amount("001", "1100000000"), QStringLiteral("1000.000000"));
        QCOMPARE(amount("001", "3105020000"), QStringLiteral("1000.000000"));
        QCOMPARE(amount("002", "1200000000"), QStringLiteral("800.500000"));
        // The consolidated branch "000" also receives figures. Its cash of 800 equals 001's 1000
        // plus 002's -200.
        QCOMPARE(amount("000", "1100000000"), QStringLiteral("800.000000"));
        QCOMPARE(list->shownBranch(), QStringLiteral("002")); // the chosen branch stays
    }

    void importItemComputesTheSelectedLineOnly() {
        auto list = open0100();
        t->prompter().answers = {true};
        // A single line is imported after one confirmation, with no completion prompt.
        QVERIFY(list->importItem(rowOf(list->readRows(), QStringLiteral("1200000000"))));
        QCOMPARE(t->prompter().texts(), QStringList({"Proses Import Item Data dari Database Core ?"}));
        QCOMPARE(amount("002", "1200000000"), QStringLiteral("800.500000"));
        // Sibling mapped lines are left alone: 1100000000 stays 0 although it has mapping 101.
        QCOMPARE(amount("002", "1100000000"), QStringLiteral("0.000000"));
        // The parent is still recomputed, from 0 + 800.5 = 800.5.
        QCOMPARE(amount("002", "1000000000"), QStringLiteral("800.500000"));
    }

    void typedMappingLandsInTheLineTable() {
        auto list = open0100();
        const auto rows = list->readRows();
        // Several accounts for one line are stored as one string joined by ';'. A heading refuses
        // a mapping, exactly as it refuses an amount.
        QVERIFY(list->saveMapping(rowOf(rows, QStringLiteral("1204000000")), 0, QStringLiteral("10301;10302")));
        QVERIFY(!list->saveMapping(rowOf(rows, QStringLiteral("1000000000")), 0, QStringLiteral("1")));
        // Setting works on any line with a code.
        QVERIFY(list->setMapping(rowOf(rows, QStringLiteral("2000000000")), 0, QStringLiteral("2")));
        // The ordered dump also shows the preloaded mappings 101, 102 and 31042. The heading's "1"
        // is absent because that save was refused.
        QCOMPARE(t->value("SELECT GROUP_CONCAT(sandi, '=', kode_perk ORDER BY id) FROM mirel_ref_pos_form0100 "
                          "WHERE kode_perk<>''"),
                 QStringLiteral("1100000000=101,1200000000=102,1204000000=10301;10302,2000000000=2,3105020000=31042"));
        // Mapping edits write only the line table and leave every amount at 0.
        QCOMPARE(t->value("SELECT COUNT(*) FROM mirel_f0100 WHERE jumlah<>0"), QStringLiteral("0"));
    }

    void accountPickerAppends_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("mapping");
        // A blank mapping becomes the chosen account, an existing one gets ";account" appended,
        // and an empty choice leaves it as it was. For example, "102" plus "10301" gives
        // "102;10301".
        QTest::newRow("blank mapping takes the account") << "1204000000" << "10301" << "10301";
        QTest::newRow("set mapping gets ;account") << "1200000000" << "10301" << "102;10301";
        QTest::newRow("no account chosen") << "1200000000" << "" << "102";
    }
    void accountPickerAppends() {
        QFETCH(QString, line);
        QFETCH(QString, account);
        QFETCH(QString, mapping);
        auto list = open0100();
        list->appendAccount(rowOf(list->readRows(), line), 0, account);
        // The form has one mapping column, so the row's mapping list holds exactly one string.
        QCOMPARE(rowOf(list->readRows(), line).mappings, QStringList{mapping});
    }

    void savingOutsideKonsolKeepsLineAndParentOf000() {
        auto list = open0100();
        list->chooseBranch(0);
        // A save on branch 001 while View Konsol is off is also carried into "000".
        QVERIFY(save(*list, "1200000000", "100"));
        list->chooseBranch(1);
        QVERIFY(save(*list, "1200000000", "50"));
        // "000" holds 150, the two branches' saves of 100 and 50 together. Its parent matches at
        // 150.
        QCOMPARE(amount("000", "1200000000"), QStringLiteral("150.000000"));
        QCOMPARE(amount("000", "1000000000"), QStringLiteral("150.000000"));
        // Only the saved line and its parent get rows in "000"; the rest of the consolidated set
        // is not created here.
        QCOMPARE(t->value("SELECT COUNT(*) FROM mirel_f0100 WHERE sandi_kantor='000'"), QStringLiteral("2"));
    }

    void konsolRegenerates_data() {
        QTest::addColumn<QString>("asset001");
        QTest::addColumn<QString>("liability002");
        QTest::addColumn<QString>("interOffice");
        // asset001 is branch 001's inter-office asset 1204000000, and liability002 is branch 002's
        // inter-office liability 2203000000. Their difference appears on both sides of "000": 100
        // − 40 = 60, or 0 when they match.
        QTest::newRow("inter-office balances out") << "100" << "100" << "0.000000";
        QTest::newRow("difference on both sides") << "100" << "40" << "60.000000";
    }
    void konsolRegenerates() {
        QFETCH(QString, asset001);
        QFETCH(QString, liability002);
        QFETCH(QString, interOffice);
        auto list = open0100();
        setAmount("001", "1204000000", asset001.toLatin1().constData());
        setAmount("002", "2203000000", liability002.toLatin1().constData());
        setAmount("001", "1100000000", "7");
        setAmount("002", "1100000000", "3");
        // The figure is written directly under "000". Regeneration must remove it, so an empty
        // read proves the old set was dropped.
        setAmount("000", "9999999999", "1"); // a stale row of the old set goes
        t->prompter().answers = {true};
        // Turning Konsol on asks whether to regenerate and then shows "000".
        list->setKonsol(true);
        QCOMPARE(t->prompter().texts(), QStringList({"Generate ulang summary console ?"}));
        QCOMPARE(list->shownBranch(), QStringLiteral("000"));
        QCOMPARE(amount("000", "9999999999"), QString());
        // Cash is summed over the branches: 7 + 3 = 10.
        QCOMPARE(amount("000", "1100000000"), QStringLiteral("10.000000"));
        QCOMPARE(amount("000", "1204000000"), interOffice);
        QCOMPARE(amount("000", "2203000000"), interOffice);
        // Formatted to six places to match the database text. For example, 10 + 60 gives
        // "70.000000" for the assets total.
        QCOMPARE(amount("000", "1000000000"), (dec("10") + dec(interOffice.toLatin1())).toString(6));
        QCOMPARE(amount("000", "2000000000"), interOffice);
    }

    void konsolAnsweredNoStillRecomputesTheTopLines() {
        auto list = open0100();
        setAmount("000", "1100000000", "5");
        setAmount("000", "1200000000", "7");
        setAmount("002", "1100000000", "1000");
        // No Yes is queued, so the consolidated set is not regenerated. Branch 002's 1000 does not
        // reach "000".
        list->setKonsol(true);
        QCOMPARE(amount("000", "1100000000"), QStringLiteral("5.000000")); // not regenerated
        // The top lines are still recomputed from "000"'s own figures: 5 + 7 = 12 for assets, and
        // 0 for liabilities.
        QCOMPARE(amount("000", "1000000000"), QStringLiteral("12.000000"));
        QCOMPARE(amount("000", "2000000000"), QStringLiteral("0.000000"));
    }

    void releasingKonsolShowsTheChosenBranchAgain() {
        auto list = open0100();
        list->chooseBranch(0);
        list->setKonsol(true);
        QCOMPARE(list->shownBranch(), QStringLiteral("000"));
        // While Konsol is shown, saving is refused even though branch 001 was the chosen one.
        QVERIFY(!save(*list, "1200000000", "1")); // the consolidated set is read-only
        list->setKonsol(false);
        // Releasing Konsol returns to the branch chosen before it, and saving is accepted again.
        QCOMPARE(list->shownBranch(), QStringLiteral("001"));
        QVERIFY(save(*list, "1200000000", "1"));
        QCOMPARE(amount("001", "1200000000"), QStringLiteral("1.000000"));
    }

    void form0100Totals() {
        auto list = open0100();
        save(*list, "1200000000", "300");
        save(*list, "2203000000", "120.25");
        // This figure goes straight into Form 0200's table, and the fourth total reads it for
        // branch 002.
        t->exec(QStringLiteral("INSERT INTO mirel_f0200 VALUES ('D01','002','3104040400',55.5)"));
        QStringList shown;
        for (const PositionTotal& total : list->totals())
            shown << total.caption + QLatin1Char('=') + total.value.toString() + (total.emphasised ? "!" : "");
        // The difference is assets minus liabilities: 300 − 120.25 = 179.75.
        QCOMPARE(shown, QStringList({"Total Aktiva=300", "Total Pasiva=120.25", "Selisih=179.75!",
                                     "Laba Rugi Tahun Berjalan (F0200)=55.5"}));
    }

    // Form 0200 stores flg_minus times the ledger balance: a line whose sign
    // is 0 or was never set gets 0.
    void form0200LineSign_data() {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("stored");
        QTest::newRow("-1 negates") << "-1" << "200.000000";
        QTest::newRow("1 keeps") << "1" << "-200.000000";
        QTest::newRow("0 gives 0") << "0" << "0.000000";
        QTest::newRow("not set gives 0") << "" << "0.000000";
    }
    void form0200LineSign() {
        QFETCH(QString, sign);
        QFETCH(QString, stored);
        t->exec(QStringLiteral("DELETE FROM mirel_ref_pos_form0200"));
        // When the sign is empty, flg_minus is left out of the INSERT and the column takes its
        // table default. This is the "not set" case.
        t->exec(QStringLiteral("INSERT INTO mirel_ref_pos_form0200 (id, sandi, pos_form02, kode_perk%1) VALUES "
                               "(1, '4101010000', 'Kas', '101'%2)")
                    .arg(sign.isEmpty() ? QString() : QStringLiteral(", flg_minus"),
                         sign.isEmpty() ? QString() : QStringLiteral(", ") + sign));
        PositionList list(t->dm(), form("0200"), period);
        list.loadBranches();
        list.chooseBranch(list.userBranchIndex());
        t->prompter().answers = {true};
        // Branch 002's balance of account 101 is -200. A sign of -1 therefore stores 200, a sign
        // of 1 stores -200, and 0 or unset stores 0.
        QVERIFY(list.importChosen(none));
        QCOMPARE(amount("002", "4101010000", "mirel_f0200"), stored);
    }

    // Update Konsol of Form 0200: parents (one level), the result subtotals of
    // each branch and of "000", and the inter-office lines of "000" netted.
    void form0200UpdateKonsol_data() {
        QTest::addColumn<QString>("expense002");  // inter-office expense of branch 002
        QTest::addColumn<QString>("income000");   // 4204000000 of "000"
        QTest::addColumn<QString>("expense000");  // 5203000000 of "000"
        QTest::addColumn<QString>("other000");    // 4200000000 of "000"
        QTest::addColumn<QString>("otherCost000"); // 5200000000 of "000"
        QTest::addColumn<QString>("result000");   // 3104040400 of "000"
        QTest::newRow("inter-office balances out (X = 0)") << "50" << "0" << "0" << "17" << "6" << "191";
        QTest::newRow("inter-office difference (X = 20, W = -20)") << "30" << "20" << "-20" << "37" << "6" << "211";
    }
    void form0200UpdateKonsol() {
        QFETCH(QString, expense002);
        QFETCH(QString, income000);
        QFETCH(QString, expense000);
        QFETCH(QString, other000);
        QFETCH(QString, otherCost000);
        QFETCH(QString, result000);
        t->exec(QStringLiteral("DELETE FROM mirel_ref_pos_form0200"));
        t->exec(QStringLiteral(
            "INSERT INTO mirel_ref_pos_form0200 (id, sandi, pos_form02, kode_perk, sandi_induk, flg_total) VALUES "
            "(1,'4100000000','Pendapatan Operasional','',NULL,1), (2,'4101000000','Bunga','','4100000000',1),"
            "(3,'4101010000','Bunga kredit','','4101000000',0), (4,'4200000000','Pendapatan Lainnya','',NULL,1),"
            "(5,'4201020000','Hapus buku','','4200000000',0), (6,'4299000000','Lainnya','','4200000000',0),"
            "(7,'4204000000','Antar kantor','','4200000000',0), (8,'5100000000','Beban Operasional','',NULL,1),"
            "(9,'5101010000','Bunga','','5100000000',0), (10,'5200000000','Beban Lainnya','',NULL,1),"
            "(11,'5202020000','Restrukturisasi','','5200000000',0), (12,'5299000000','Lainnya','','5200000000',0),"
            "(13,'5203000000','Antar kantor','','5200000000',0), (14,'3104040100','Operasional','',NULL,1),"
            "(15,'3104040200','Non operasional','',NULL,1), (16,'3104040300','Sebelum pajak','',NULL,1),"
            "(17,'5300000000','Pajak','',NULL,0), (18,'3104040400','Tahun berjalan','',NULL,1),"
            "(19,'3104040600','Komprehensif','',NULL,1)"));
        const auto put = [&](const char* branch, const char* line, const QString& value) {
            t->exec(QStringLiteral("INSERT INTO mirel_f0200 VALUES ('D01','%1','%2',%3)")
                        .arg(QLatin1String(branch), QLatin1String(line), value));
        };
        // Branch 001 also carries a wrong subtotal (999) and a wrong parent (12). Both must be
        // replaced by computed values.
        for (const auto& [line, value] :
             {std::pair{"4101010000", "100"}, {"4201020000", "10"}, {"4299000000", "7"}, {"4204000000", "50"},
              {"5101010000", "30"}, {"5202020000", "4"}, {"5299000000", "2"}, {"5300000000", "20"},
              {"3104040100", "999"}, {"4101000000", "12"}})
            put("001", line, QLatin1String(value));
        for (const auto& [line, value] :
             {std::pair{"4101010000", "200"}, {"5101010000", "60"}, {"5300000000", "10"}})
            put("002", line, QLatin1String(value));
        // Branch 002's inter-office expense varies per row. Branch 001's inter-office income is
        // fixed at 50, so the netted figure X is 50 − expense002.
        put("002", "5203000000", expense002);
        put("000", "4100000000", QStringLiteral("5")); // a stale figure of the old set

        PositionList list(t->dm(), form("0200"), period);
        list.loadBranches();
        list.chooseBranch(list.userBranchIndex());
        // Answering No returns false and changes nothing: the wrong 999 survives.
        t->prompter().answers = {false};
        QVERIFY(!list.updateKonsol(none));
        QCOMPARE(amount("001", "3104040100", "mirel_f0200"), QStringLiteral("999.000000"));

        // Every figure (a run may leave more rows of 0 than the one before).
        const auto dump = [&] {
            QStringList out;
            db::Result r = t->con().query(QStringLiteral(
                "SELECT CONCAT(sandi_kantor, ':', sandi_pos, '=', jumlah) FROM mirel_f0200 WHERE jumlah<>0 "
                "ORDER BY sandi_kantor, sandi_pos"));
            while (r.next())
                out << r.text(0);
            return out;
        };
        QStringList first;
        // The update runs twice with Yes. The first run's non-zero figures are saved and compared
        // with the second's, so the update must be idempotent.
        for (int run = 0; run < 2; ++run) {
            t->prompter().shown.clear();
            t->prompter().answers = {true};
            QVERIFY(list.updateKonsol(none));
            QCOMPARE(t->prompter().texts(),
                     QStringList({"Proses Update Saldo khusus konsol dan subtotal per cabang....?",
                                  "Proses Update Saldo khusus konsol dan subtotal per cabang selesai..."}));
            if (run == 0)
                first = dump();
        }
        QCOMPARE(dump(), first); // a second run gives the same figures

        const auto f0200 = [&](const char* branch, const char* line) {
            // The six-decimal text is turned into Decimal's short form, for example "76.000000"
            // into "76".
            return dec(amount(branch, line, "mirel_f0200").toLatin1().constData()).toString();
        };
        // 4201020000 and 5202020000 count as operating; 4299/4204 and 5299 as other.
        QCOMPARE(f0200("001", "3104040100"), QStringLiteral("76"));
        QCOMPARE(f0200("001", "3104040200"), QStringLiteral("55"));
        QCOMPARE(f0200("001", "3104040300"), QStringLiteral("131"));
        QCOMPARE(f0200("001", "3104040400"), QStringLiteral("111")); // less the tax
        QCOMPARE(f0200("001", "3104040600"), QStringLiteral("111"));
        QCOMPARE(f0200("002", "3104040100"), QStringLiteral("140"));
        // One level only: the parent takes its children, the grandparent not.
        QCOMPARE(f0200("001", "4101000000"), QStringLiteral("100"));
        // 4100000000's only child is the total 4101000000. Since summing goes up one level, it
        // ends at 0, and "000"'s wrong 5 is cleared as well.
        QCOMPARE(f0200("001", "4100000000"), QStringLiteral("0"));
        QCOMPARE(f0200("000", "4100000000"), QStringLiteral("0"));
        QCOMPARE(f0200("001", "4200000000"), QStringLiteral("67"));
        // "000" takes the branches' sums: 100 + 200 = 300 and 30 + 60 = 90. Its operating result
        // is (300 + 10) − (90 + 4) = 216.
        QCOMPARE(f0200("000", "4101010000"), QStringLiteral("300"));
        QCOMPARE(f0200("000", "5100000000"), QStringLiteral("90"));
        QCOMPARE(f0200("000", "3104040100"), QStringLiteral("216"));
        QCOMPARE(f0200("000", "4204000000"), income000);
        QCOMPARE(f0200("000", "5203000000"), expense000);
        QCOMPARE(f0200("000", "4200000000"), other000);
        QCOMPARE(f0200("000", "5200000000"), otherCost000);
        // The result for "000" is 216 plus non-operating (7 + X − 2) minus the tax 30. For
        // example, it is 191 when X = 0 and 211 when X = 20. 5200000000 stays 4 + 2 = 6 in both
        // rows.
        QCOMPARE(f0200("000", "3104040400"), result000);
    }

    // Update Konsol of Form 0101: "000" and one level of parents from the
    // branches' lines; 6202000000 cleared everywhere.
    void form0101UpdateKonsol() {
        t->exec(QStringLiteral("DELETE FROM mirel_ref_pos_form0101"));
        t->exec(QStringLiteral("DELETE FROM mirel_f0101"));
        t->exec(QStringLiteral(
            "INSERT INTO mirel_ref_pos_form0101 (id, sandi, pos_form01, kode_perk, sandi_induk, flg_total) VALUES "
            "(1,'6100000000','Tagihan','',NULL,1), (2,'6101000000','Fasilitas','','6100000000',1),"
            "(3,'6101010000','Kredit','','6101000000',0), (4,'6202000000','Lawan','',NULL,0)"));
        // Branch 001 carries a wrong parent of 7 and a 6202000000 figure of 9. "000" carries a
        // wrong 99 on the grandparent.
        t->exec(QStringLiteral("INSERT INTO mirel_f0101 VALUES ('D01','001','6101000000',7), "
                               "('D01','001','6101010000',5), ('D01','001','6202000000',9), "
                               "('D01','002','6101010000',3), ('D01','000','6100000000',99)"));
        PositionList list(t->dm(), form("0101"), period);
        list.loadBranches();
        list.chooseBranch(list.userBranchIndex());
        t->prompter().answers = {true};
        QVERIFY(list.updateKonsol(none));
        // The completion text differs from Form 0200's update.
        QCOMPARE(t->prompter().texts(), QStringList({"Proses Update Saldo khusus konsol dan subtotal per cabang....?",
                                                     "Proses selesai..."}));
        // ROUND strips the decimals. "000"'s detail and parent both become 5 + 3 = 8. The
        // grandparent 6100000000 and the cleared 6202000000 read 0, and 001's parent becomes 5.
        QCOMPARE(t->value("SELECT GROUP_CONCAT(sandi_kantor, ':', sandi_pos, '=', ROUND(jumlah) ORDER BY sandi_kantor, "
                          "sandi_pos) FROM mirel_f0101"),
                 QStringLiteral("000:6100000000=0,000:6101000000=8,000:6101010000=8,000:6202000000=0,"
                                "001:6100000000=0,001:6101000000=5,001:6101010000=5,001:6202000000=0,"
                                "002:6101000000=3,002:6101010000=3"));
    }

    // Every position form from its declaration alone: rows, a typed amount
    // with its parent, an import of a mapped line (times the sign where the
    // line table has one).
    // Form 0900's accrued-interest check on branch 002: loans L1 (no balance),
    // L2 100.00, L3 200.25, L4 300.50, L5 400.90 and one of branch 001; the
    // ledger line is the nominative less `shift`.
    void accruedInterestCheck_data() {
        QTest::addColumn<QString>("shift");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("changed"); // account=new pyad, "" when nothing changes
        QTest::addColumn<bool>("refused");    // the server refuses the change
        // The nominative counts only branch 002's loans with a balance: 100 + 200.25 + 300.50 +
        // 400.90 = 1001.65. A positive shift comes off the first such loan whose fraction reaches
        // it: for 0.37 that is L4, and 300.50 − 0.37 = 300.13.
        QTest::newRow("0.37 off the first fraction of at least 0.37")
            << "0.37" << true << "Selisih PYAD : 0.37" << "L4=300.130000" << false;
        QTest::newRow("0.20 off the first fraction of at least 0.20")
            << "0.20" << true << "Selisih PYAD : 0.20" << "L3=200.050000" << false;
        // A negative shift is added to the first loan with a non-zero fraction. L2 has none, so it
        // goes to L3: 200.25 + 0.37 = 200.62.
        QTest::newRow("-0.37 onto the first loan with a fraction")
            << "-0.37" << true << "Selisih PYAD : -0.37" << "L3=200.620000" << false;
        QTest::newRow("rounded to the cent") << "0.374" << true << "Selisih PYAD : 0.37" << "L4=300.130000" << false;
        QTest::newRow("0 changes nothing") << "0" << true << "Selisih PYAD : 0.00" << "" << false;
        // The largest fraction among the counted loans is .90, so no loan can absorb 0.95. L1 and
        // L0 are not candidates although both end in .99.
        QTest::newRow("no fraction takes 0.95") << "0.95" << true << "Selisih PYAD : 0.95" << "" << false;
        QTest::newRow("answered No") << "0.37" << false << "Selisih PYAD : 0.37" << "" << false;
        QTest::newRow("large difference, grouped")
            << "-12345.67" << true << "Selisih PYAD : -12,345.67" << "L3=12545.920000" << false;
        QTest::newRow("refused by the server: nothing, logged")
            << "0.37" << true << "Selisih PYAD : 0.37" << "" << true;
    }

    void accruedInterestCheck() {
        QFETCH(QString, shift);
        QFETCH(bool, answer);
        QFETCH(QString, label);
        QFETCH(QString, changed);
        QFETCH(bool, refused);
        t->exec(QStringLiteral("DELETE FROM mirel_ref_pos_form0900"));
        t->exec(QStringLiteral("DELETE FROM mirel_f0900"));
        t->exec(QStringLiteral("DELETE FROM mirel_f0600"));
        t->exec(QStringLiteral("INSERT INTO mirel_ref_pos_form0900 (id, sandi, pos_form09, kode_perk, sandi_induk) "
                               "VALUES (1,'1299010200','Dari Kredit','',NULL)"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0600 (sandi_kantor, no_rekening, baki_debet, pyad) VALUES "
                               "('002','L1',0,50.99), ('002','L2',10,100), ('002','L3',10,200.25), "
                               "('002','L4',10,300.50), ('002','L5',10,400.90), ('001','L0',10,70.99)"));
        PositionList list(t->dm(), form("0900"), period);
        list.loadBranches();
        list.chooseBranch(list.userBranchIndex());
        const Decimal nominative = dec("1001.65");
        // The ledger line is stored as the nominative less the shift, so the check's difference
        // equals the shift.
        QVERIFY(list.saveAmount(rowOf(list.readRows(), QStringLiteral("1299010200")), 0,
                                nominative - *Decimal::parse(shift)));
        // Every loan's pyad is snapshotted so that the end of the test can prove only the one
        // expected loan changed.
        const QString before = t->column("SELECT CONCAT(no_rekening,'=',pyad) FROM mirel_f0600 ORDER BY 1").join(' ');

        PositionList::CheckView view = list.check();
        QCOMPARE(view.text, label);
        QCOMPARE(view.figures.size(), 1);
        QCOMPARE(view.figures[0].caption, QStringLiteral("#PYAD"));
        // The single figure is the nominative computed from the loan table, not the typed ledger
        // line.
        QCOMPARE(view.figures[0].value, nominative);

        t->prompter().answers = {answer};
        // The log table's row count is taken before the correction. Only a refused update is
        // expected to add rows to it.
        const QString logged = t->value("SELECT COUNT(*) FROM rakit_logbin");
        if (refused)
            t->exec(QStringLiteral("CREATE TRIGGER no_pyad BEFORE UPDATE ON mirel_f0600 FOR EACH ROW "
                                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'"));
        const bool corrected = list.correctCheck();
        if (refused)
            t->exec(QStringLiteral("DROP TRIGGER no_pyad"));
        QCOMPARE(corrected, !changed.isEmpty());
        QCOMPARE(t->value("SELECT COUNT(*) FROM rakit_logbin") != logged, refused);
        // The confirmation is asked in every case, including a difference of 0.00. It names the
        // branch shown.
        QCOMPARE(t->prompter().texts(),
                 QStringList{QStringLiteral("Lakukan Adjustment PYAD pada Nominatif Kredit (002 - CABANG A) ?")});
        QString after = t->column("SELECT CONCAT(no_rekening,'=',pyad) FROM mirel_f0600 ORDER BY 1").join(' ');
        if (!changed.isEmpty()) {
            const QString account = changed.section(QLatin1Char('='), 0, 0);
            // Looks up the changed loan's old "account=value" entry. Swapping it back into the
            // after-snapshot lets the final comparison check every other loan.
            const QString old = before.split(' ').filter(account + QLatin1Char('=')).constFirst();
            QVERIFY(after.contains(changed));
            after.replace(changed, old);
            // After a successful correction, re-running the check shows no difference.
            QCOMPARE(list.check().text, QStringLiteral("Selisih PYAD : 0.00"));
        }
        QCOMPARE(after, before); // no other loan changed
    }

    void everyPositionFormRunsFromItsDeclaration_data() {
        QTest::addColumn<QString>("code");
        // Forms that compute their lines or keep their parents their own way
        // are tested with their figures (tests/core/demo/tst_whole_bank_forms.cpp).
        for (const FormDecl* f : AllForms())
            if (f->shape == FormShape::PositionList && !PositionRulesFor(*f).lineAmounts && PositionRulesFor(*f).parentSums)
                QTest::newRow(f->code) << QString::fromLatin1(f->code);
    }
    void everyPositionFormRunsFromItsDeclaration() {
        QFETCH(QString, code);
        const FormDecl& f = *FindForm(code);
        const QString pos = QString::fromLatin1(f.positions->table);
        const QString table = QString::fromLatin1(f.table);
        const QString mapping = QString::fromLatin1(f.positions->mappingColumns[0]);
        t->exec(QStringLiteral("DELETE FROM ") + pos);
        t->exec(QStringLiteral("DELETE FROM ") + table);
        // Three lines are created: heading P with a blank mapping, C1 mapped to account 101
        // (cash), and C2 left unmapped. Both C1 and C2 are children of P.
        t->exec(QStringLiteral("INSERT INTO %1 (id, sandi, %2, sandi_induk, flg_header) VALUES "
                               "(1,'P','',NULL,1), (2,'C1','101','P',0), (3,'C2','','P',0)")
                    .arg(pos, mapping));
        // Forms whose line table has a sign column get -1 on every line, which negates the
        // imported balance.
        if (f.positions->signColumn)
            t->exec(QStringLiteral("UPDATE %1 SET flg_minus=-1").arg(pos));

        PositionList list(t->dm(), f, period);
        // Forms without branches get their rows created directly with an empty argument.
        if (list.hasBranches()) {
            list.loadBranches();
            list.chooseBranch(list.userBranchIndex());
        } else {
            list.createRowsIfNone({});
        }
        // One row per line, the heading included, gives 3 rows.
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM ") + table), QStringLiteral("3"));
        // The amount column fed by the first mapping column. Saves and reads below use this slot
        // so that typed and imported figures meet in the same column.
        const int slot = list.amountSlotOfMapping(0);
        auto column = [&](const QString& line) {
            return rowOf(list.readRows(), line).amounts[size_t(slot)].toString();
        };
        // Typing 5 on C2 makes its parent P equal 5.
        QVERIFY(list.saveAmount(rowOf(list.readRows(), QStringLiteral("C2")), slot, dec("5")));
        QCOMPARE(column(QStringLiteral("P")), QStringLiteral("5"));

        t->prompter().answers = {true};
        QVERIFY(list.importChosen(none));
        // Branch 002's cash is -200; the whole bank's 800.
        const Decimal ledger = list.hasBranches() ? dec("-200") : dec("800");
        // With the sign column, branch 002's -200 becomes 200.
        const Decimal c1 = f.positions->signColumn ? -ledger : ledger;
        // Forms that rebuild their rows at import lose the typed 5 on C2 and return it to 0. Other
        // forms keep it.
        const bool rebuilt = list.rules().rows == RowCreation::RebuildAtImport;
        QCOMPARE(column(QStringLiteral("C1")), c1.toString());
        QCOMPARE(column(QStringLiteral("C2")), rebuilt ? QStringLiteral("0") : QStringLiteral("5"));
        // P is recomputed as C1 plus C2. For example, a branch form with a sign column that keeps
        // its rows gives 200 + 5 = 205.
        QCOMPARE(column(QStringLiteral("P")), (c1 + (rebuilt ? Decimal() : dec("5"))).toString());
    }
};

MIREL_TEST(PositionListTest)
#include "tst_positionlist.moc"
