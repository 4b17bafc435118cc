// The statement forms on a generated demo bank (three branches, each with a
// cash office, through a working database whose shared tables are views onto
// the demo core): the grouped ledger figures equal the per-account routine
// for every mapping, branch and date; after Import All and View Konsol of
// Form 0100 every branch and "000" balance; after Import All and Update Konsol
// of Form 0200 its year's result equals Form 0100's — at a month end and at
// the year end, where the closing journal is undone; the breakdown forms add
// up to the lines they break down.
#include "core/common/Balances.h"
#include "core/common/LedgerBalances.h"
#include "core/base/Progress.h"
#include "core/schema/Migrations.h"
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

// Tests Forms 0100, 0101, 0200 and their breakdown forms against one demo bank built once in
// initTestCase. Imports write into the working database's form tables, so a later test sees the
// rows that an earlier test left there.
class StatementFormsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Constructed from *t, so cleanupTestCase resets it before t.
    std::unique_ptr<DemoCore> bank;
    // Goes into every query as the backquoted database name `%1`.
    QString views; // working database over the demo core
    // Passed wherever an import or konsol call wants a progress sink.
    NullProgress none;

    // Returns the first column of every row of sql as text, in result order; no rows gives an
    // empty list.
    QStringList column(const QString& sql) {
        QStringList out;
        db::Result r = t->con().query(sql);
        while (r.next())
            out << r.text(0);
        return out;
    }
    // Reads the jumlah of one line of one office from a form table in the working database. When
    // the row is absent it returns a default-constructed Decimal.
    Decimal amount(const char* table, const QString& branch, const char* line) {
        db::Result r = t->con().query(QStringLiteral("SELECT jumlah FROM `%1`.%2 WHERE sandi_kantor='%3' AND sandi_pos='%4'")
                                          .arg(views, QLatin1String(table), branch, QLatin1String(line)));
        return r.next() ? r.decimal(0) : Decimal();
    }
    // Returns the first total whose caption matches exactly. If none matches, qFatal stops the
    // whole test run rather than failing one test, so a renamed caption halts everything after it.
    static Decimal totalOf(PositionList& list, const char* caption) {
        for (const PositionTotal& total : list.totals())
            if (total.caption == QLatin1String(caption))
                return total.value;
        qFatal("no total %s", caption);
    }

private slots:
    // Builds one demo bank, shared by every test in this class: seed 7 makes it the same on each
    // run, with three offices and two months of history up to the December 2024 report month. Both
    // test dates, 30 Nov and 31 Dec 2024, fall in that span.
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("stmt"));
        demo::DemoBankOptions o;
        o.seed = 7;
        o.offices = 3;
        o.loans = 150;
        o.savings = 150;
        o.deposits = 60;
        o.months = 2;
        o.period = ReportMonth(QDate(2024, 12, 31));
        bank = std::make_unique<DemoCore>(*t, o, QStringLiteral("stmt"));
        views = bank->views();
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }
    // Clears queued prompt answers before each test, so an answer one test left unused cannot
    // answer a prompt in the next.
    void init() { t->prompter().answers.clear(); }

    // One row per date and branch: "*", "999" and each distinct branch code. With three branch
    // codes that makes 5 branches × 2 dates = 10 rows.
    void groupedFiguresEqualThePerAccountRoutine_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("branch");
        const QStringList branches = QStringList{QStringLiteral("*"), QStringLiteral("999")} +
                                     column(QStringLiteral("SELECT DISTINCT kode_cabang FROM `%1`.app_kode_kantor").arg(views));
        for (const QDate& date : {QDate(2024, 11, 30), QDate(2024, 12, 31)})
            for (const QString& branch : branches)
                QTest::addRow("%s %s", qPrintable(date.toString(Qt::ISODate)), qPrintable(branch)) << date << branch;
    }
    void groupedFiguresEqualThePerAccountRoutine() {
        QFETCH(QDate, date);
        QFETCH(QString, branch);
        // Precondition: at least two offices whose own code differs from their branch code, so
        // grouping several offices under one branch is actually exercised.
        QVERIFY(column(QStringLiteral("SELECT kode_kantor FROM `%1`.app_kode_kantor WHERE kode_kantor<>kode_cabang")
                           .arg(views))
                    .size() >= 2); // branches with more than one office
        // Account lists to check: one-digit prefixes, a ';'-separated pair, a duplicated account,
        // an unknown "nope", and every distinct account mapped in three reference tables. Empty
        // entries and '31042' are left out.
        QStringList lists = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5;6"), QStringLiteral("7"), QStringLiteral("30201"),
                             QStringLiteral("10101;10101"), QStringLiteral("nope")};
        for (const char* table : {"mirel_ref_pos_form0100", "mirel_ref_pos_form0101", "mirel_ref_pos_form0200"})
            lists += column(QStringLiteral("SELECT DISTINCT kode_perk FROM `%1`.%2 WHERE kode_perk<>'' AND kode_perk<>'31042'")
                                .arg(views, QLatin1String(table)));
        // One grouped instance serves every list and branch; each figure must equal
        // GetLedgerBalance computed for the same branch, accounts and date.
        LedgerBalances grouped(t->dm());
        for (const QString& accounts : lists) {
            const Decimal reference = GetLedgerBalance(t->dm(), branch, accounts, date);
            // The grouped figure is fetched again in the message only so that both sides print
            // when they differ.
            QVERIFY2(grouped.ledgerBalance(branch, accounts, date) == reference,
                     qPrintable(accounts + QStringLiteral(": ") + grouped.ledgerBalance(branch, accounts, date).toString() +
                                QStringLiteral(" <> ") + reference.toString()));
        }
    }

    // An import writes a branch's amounts together and recomputes each parent
    // once; line by line, as a single line is imported, ends in the same table.
    void importTogetherEqualsLineByLine_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("0100") << QStringLiteral("0100");
        QTest::newRow("0200") << QStringLiteral("0200");
    }
    void importTogetherEqualsLineByLine() {
        QFETCH(QString, code);
        const QDate date(2024, 11, 30);
        // Backquoted form table in the working database, e.g. `views`.mirel_f0100 for code "0100".
        const QString table = QLatin1Char('`') + views + QStringLiteral("`.mirel_f") + code;
        // Reduces the table to its row count plus an MD5 of every office:line:amount triple in key
        // order, so two table states compare as one string.
        const QString snapshot = QStringLiteral("SELECT CONCAT(COUNT(*), ' ', MD5(GROUP_CONCAT(CONCAT_WS(':', sandi_kantor, "
                                                "sandi_pos, jumlah) ORDER BY sandi_kantor, sandi_pos SEPARATOR '|'))) FROM ") +
                                 table;
        PositionList list(t->dm(), *FindForm(code), date);
        list.loadBranches();
        // Selects the first branch before importAll, as every importAll call in these tests does.
        list.chooseBranch(0);
        // Empties the table so the import starts from no rows at all.
        t->exec(QStringLiteral("DELETE FROM ") + table);
        // Queues the Yes for the confirmation that importAll raises.
        t->prompter().answers = {true};
        QVERIFY(list.importAll(none, none));
        const QString together = column(snapshot).value(0);


        // Empties the table again. For each branch it creates missing rows, then computes every
        // row on its own with computeLine, passing that office.
        t->exec(QStringLiteral("DELETE FROM ") + table);
        for (const Office& b : list.branches()) {
            list.createRowsIfNone(b.sandiCabang);
            for (const PositionRow& row : list.readRows(b.sandiCabang))
                list.computeLine(&b, row);
        }
        // Equal snapshots mean the same rows with the same amounts.
        QCOMPARE(column(snapshot).value(0), together);
        // Guards against both snapshots being empty, which would compare equal without proving
        // anything.
        QVERIFY(!together.startsWith(QLatin1String("0 ")));
    }

    void statementsBalanceAfterImportAllAndKonsol_data() {
        QTest::addColumn<QDate>("date");
        QTest::newRow("month end") << QDate(2024, 11, 30);
        QTest::newRow("year end") << QDate(2024, 12, 31);
    }
    void statementsBalanceAfterImportAllAndKonsol() {
        QFETCH(QDate, date);
        PositionList f0100(t->dm(), *FindForm(QStringLiteral("0100")), date);
        f0100.loadBranches();
        // The demo bank was generated with three offices, so fewer loaded branches means the setup
        // went wrong.
        QVERIFY(f0100.branches().size() >= 3);
        f0100.chooseBranch(0);
        t->prompter().answers = {true};
        QVERIFY(f0100.importAll(none, none));
        QStringList branches;
        // After one importAll, each branch must show positive total assets and a difference of
        // exactly "0", i.e. its statement balances.
        for (int i = 0; i < f0100.branches().size(); ++i) {
            f0100.chooseBranch(i);
            branches << f0100.shownBranch();
            QVERIFY(totalOf(f0100, "Total Aktiva") > Decimal());
            QCOMPARE(totalOf(f0100, "Selisih").toString(), QStringLiteral("0"));
        }
        // setKonsol prompts, so a fresh Yes is queued; afterwards the totals are those of the
        // consolidated office.
        t->prompter().answers = {true};
        f0100.setKonsol(true);
        QVERIFY(totalOf(f0100, "Total Aktiva") > Decimal());
        QCOMPARE(totalOf(f0100, "Selisih").toString(), QStringLiteral("0"));
        // The inter-office accounts cancel over the bank.
        QCOMPARE(amount("mirel_f0100", QStringLiteral("000"), "2203000000").toString(), QStringLiteral("0"));

        // Form 0200 is imported for every branch, then consolidated by updateKonsol; each of these
        // steps needs its own queued Yes.
        PositionList f0200(t->dm(), *FindForm(QStringLiteral("0200")), date);
        f0200.loadBranches();
        f0200.chooseBranch(0);
        t->prompter().answers = {true};
        QVERIFY(f0200.importAll(none, none));
        t->prompter().answers = {true};
        QVERIFY(f0200.updateKonsol(none));
        // Adds the consolidated office "000" to the branches compared, so the consolidation is
        // checked too.
        branches << QStringLiteral("000");
        for (const QString& branch : branches) {
            // Form 0100's current-year result of each office must be nonzero, so that the equality
            // with Form 0200 cannot hold as 0 = 0.
            const Decimal result = amount("mirel_f0100", branch, "3105020000");
            QVERIFY2(!result.isZero(), qPrintable(branch));
            QVERIFY2(amount("mirel_f0200", branch, "3104040400") == result,
                     qPrintable(branch + QStringLiteral(": ") + amount("mirel_f0200", branch, "3104040400").toString() +
                                QStringLiteral(" <> ") + result.toString()));
        }
        // Form 0200's panel shows Form 0100's figure.
        f0200.setKonsol(true);
        // The consolidated Form 0200 panel must show this caption's total equal to Form 0100's
        // "000" result.
        QCOMPARE(totalOf(f0200, "Laba Rugi Tahun Berjalan (F0100)"), amount("mirel_f0100", QStringLiteral("000"), "3105020000"));
    }

    // The breakdown forms add up to the statement lines they break down, office
    // by office: Form 0800's carrying amounts to the fixed and the intangible
    // assets of Form 0100, 0901's items to Form 0900's other line, 1401's to
    // Form 1400's, and Form 1500's written-off principal to the off-balance
    // record of Form 0101.
    void breakdownsAddUpToTheStatementLines() {
        // Year end, where the breakdown forms are compared.
        const QDate date(2024, 12, 31);
        // Imports the four statement forms for every branch through PositionList first, since the
        // ties read their lines.
        for (const char* code : {"0100", "0101", "0900", "1400"}) {
            PositionList list(t->dm(), *FindForm(QString::fromLatin1(code)), date);
            list.loadBranches();
            list.chooseBranch(0);
            t->prompter().answers = {true};
            QVERIFY2(list.importAll(none, none), code);
        }
        // Runs each breakdown form's own import for the consolidated office; the error text is
        // appended to the failure message.
        for (const char* code : {"0800", "0901", "1401", "1500"}) {
            t->prompter().answers = {true};
            const ImportRun run = FindForm(QString::fromLatin1(code))->import->run(t->dm(), date, ConsolidatedOffice(), none);
            QVERIFY2(run.outcome == ImportRun::Outcome::Imported, qPrintable(QString::fromLatin1(code) + run.error));
        }
        // Runs sql with `%1` set to the working database, ordered by office, and keeps only
        // offices with a nonzero sum as "office=amount" formatted by toString(2). Both sides drop
        // zeros the same way, so an office that is zero on both sides does not count.
        const auto byOffice = [&](const QString& sql) {
            QStringList out; // "office=amount" of the offices that have one
            db::Result r = t->con().query(sql.arg(views) + QStringLiteral(" ORDER BY sandi_kantor"));
            while (r.next())
                if (!r.decimal(1).isZero())
                    out << r.text(0) + QLatin1Char('=') + r.decimal(1).toString(2);
            return out;
        };
        // Per-office sum of the listed statement lines, leaving out "000" so that consolidated
        // figures do not enter.
        const auto lines = [&](const char* table, const char* codes) {
            return byOffice(QStringLiteral("SELECT sandi_kantor, SUM(jumlah) FROM `%1`.") + QLatin1String(table) +
                            QStringLiteral(" WHERE sandi_kantor<>'000' AND sandi_pos IN (") + QLatin1String(codes) +
                            QStringLiteral(") GROUP BY sandi_kantor"));
        };
        // Per-office sum of one breakdown column under a where clause; "1" takes every row. Office
        // "000" is left out here as well.
        const auto parts = [&](const char* table, const char* amount, const char* where) {
            return byOffice(QStringLiteral("SELECT sandi_kantor, SUM(") + QLatin1String(amount) + QStringLiteral(") FROM `%1`.") +
                            QLatin1String(table) + QStringLiteral(" WHERE sandi_kantor<>'000' AND ") + QLatin1String(where) +
                            QStringLiteral(" GROUP BY sandi_kantor"));
        };
        // One expected equality: a name for the message, the breakdown's per-office sums and the
        // statement line's per-office sums.
        struct Tie {
            const char* name;
            QStringList parts, line;
        };
        // Fixed assets are the Form 0800 rows whose jenis_aset starts with 1, intangibles those
        // starting with 3, each matched against a pair of Form 0100 lines.
        const Tie ties[] = {
            {"fixed assets", parts("mirel_f0800", "nilai_tercatat", "jenis_aset LIKE '1%'"),
             lines("mirel_f0100", "'1202010000','1202020000'")},
            {"intangible assets", parts("mirel_f0800", "nilai_tercatat", "jenis_aset LIKE '3%'"),
             lines("mirel_f0100", "'1203010000','1203020000'")},
            {"other assets", parts("mirel_f0901", "jumlah", "1"), lines("mirel_f0900", "'1299990000'")},
            {"other liabilities", parts("mirel_f1401", "jumlah", "1"), lines("mirel_f1400", "'2299990000'")},
            {"written-off loans", parts("mirel_f1500", "saldo_pokok_per_posisi_laporan", "1"),
             lines("mirel_f0101", "'6201020100'")},
        };
        for (const Tie& tie : ties) {
            // Requires the statement side to have figures; two empty lists would otherwise tie.
            QVERIFY2(!tie.line.isEmpty(), tie.name);
            // Compares whole lists, so the same offices must appear with the same amounts, not
            // just equal totals.
            QVERIFY2(tie.parts == tie.line, qPrintable(QString::fromLatin1(tie.name) + QStringLiteral(": ") +
                                                       tie.parts.join(QLatin1Char(' ')) + QStringLiteral(" <> ") +
                                                       tie.line.join(QLatin1Char(' '))));
        }
    }
};

MIREL_TEST(StatementFormsTest)
#include "tst_statement_forms.moc"
