// The whole-bank forms filled from core banking on a generated demo bank:
// every import leaves figures; the cash-flow statement's closing cash is the
// cash of the statement of financial position and the changes in equity end
// in its equity; the year's dividends, reserves, new capital, taxes and
// purchases show on their lines; the grouped cash movements equal the per-list statement; a
// failing statement rolls an import back; the counterparty import adds only
// new customers.
#include "core/base/Progress.h"
#include "core/base/SqlText.h"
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

// One demo bank with `offices` offices and twelve months of history to the 2024 year end is built
// once, and every test imports into it. Later tests therefore run over tables that earlier tests
// filled, changed or emptied.
class WholeBankFormsTest : public QObject {
    Q_OBJECT

protected:
    // Read only in initTestCase, so a subclass must set this and prefix in its constructor.
    int offices = 2;
    QString prefix = QStringLiteral("whole");

private:
    std::unique_ptr<TestDb> t;
    std::unique_ptr<DemoCore> bank;
    QString views;
    NullProgress none;
    // Date for imports and lists whenever a test names none.
    const QDate yearEnd{2024, 12, 31};

    // Substitutes the working database for `%1` and returns the first column of the first row as
    // text; no row gives a null QString.
    QString value(const QString& sql) {
        db::Result r = t->con().query(sql.arg(views));
        return r.next() ? r.text(0) : QString();
    }
    // As value, but reads the first column as a Decimal; no row gives a default-constructed
    // Decimal.
    Decimal decimal(const QString& sql) {
        db::Result r = t->con().query(sql.arg(views));
        return r.next() ? r.decimal(0) : Decimal();
    }
    // Queues a Yes, then runs the form's own import for the consolidated office when the form
    // declares one. Otherwise it falls back to PositionList::importWholeBank. An invalid date
    // means yearEnd.
    ImportRun importForm(const QString& code, const QDate& date = {}) {
        t->prompter().answers = {true};
        const FormDecl& form = *FindForm(code);
        const QDate at = date.isValid() ? date : yearEnd;
        if (form.import && form.import->run)
            return form.import->run(t->dm(), at, ConsolidatedOffice(), none);
        PositionList list(t->dm(), form, at);
        return list.importWholeBank(none);
    }
    // Every row of a form, all columns, in one text.
    QString snapshot(const QString& code) {
        // Each declared column is wrapped in IFNULL(...,'-') because CONCAT_WS skips NULLs;
        // without it a NULL column would disappear and shift the rest of the row.
        QStringList columns;
        for (const ColumnDecl& c : FindForm(code)->columns)
            columns << QStringLiteral("IFNULL(`") + QString::fromUtf8(c.name) + QStringLiteral("`,'-')");
        // Rows are ordered by the first key column only.
        const QString key = QString::fromUtf8(FindForm(code)->keyColumns[0]);
        return value(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', IFNULL(GROUP_CONCAT(CONCAT_WS(':', ") + columns.join(QStringLiteral(", ")) +
                     QStringLiteral(") ORDER BY ") + key + QStringLiteral(" SEPARATOR '|'),'')) FROM `%1`.mirel_f") + code);
    }
    // The counterparty import row by row, each lookup a statement of its own
    // as the import is described: the reference for the set-based one.
    void counterpartiesRowByRow() {
        const QString db = QLatin1Char('`') + views + QLatin1Char('`');
        const QString core = QLatin1Char('`') + bank->core() + QLatin1Char('`');
        struct Source {
            QString id, kind, number, sex, name, npwp, birth, group, groupName;
            bool noBirth;
        };
        QList<Source> sources;
        {
            // Per customer: jenis_id is kept only when it is '1', else ''; sex 'P' becomes '2',
            // anything else '1'; debtor type '0' becomes group '1' "Individu", anything else '2'
            // "Badan Usaha". Only customers in view_nasabah_id and not yet in mirel_f0016 are
            // read.
            db::Result r = t->con().query(
                QStringLiteral("SELECT ns.nasabah_id, IF(ns.jenis_id='1',ns.jenis_id,''), ns.no_id, IF(ns.jenis_kelamin='P','2','1'), "
                               "ns.nama_nasabah, ns.npwp, ns.tgllahir, IF(ns.jenis_debitur='0','1','2'), "
                               "IF(ns.jenis_debitur='0','Individu','Badan Usaha') FROM ") +
                core + QStringLiteral(".nasabah ns WHERE ns.nasabah_id IN (SELECT no_cif FROM ") + db +
                QStringLiteral(".view_nasabah_id) AND ns.nasabah_id NOT IN (SELECT id_pihak_lawan FROM ") + db +
                QStringLiteral(".mirel_f0016)"));
            // noBirth records a NULL birth date, so that NULL is inserted rather than a quoted
            // empty text.
            while (r.next())
                sources.append({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7),
                                r.text(8), r.isNull(6)});
        }
        // IFNULL(no_cif,'') matters: one NULL in a NOT IN list makes the test NULL for every row,
        // and then nothing would be deleted.
        t->exec(QStringLiteral("DELETE FROM ") + db + QStringLiteral(".mirel_f0016 WHERE id_pihak_lawan NOT IN (SELECT IFNULL(no_cif,'') FROM ") +
                db + QStringLiteral(".view_nasabah_id)"));
        for (const Source& s : sources) {
            // The relation comes from the related-party form by identity number; blank or missing
            // falls back to "20".
            QString relation = t->value(QStringLiteral("SELECT hubungan_terkait FROM ") + db +
                                        QStringLiteral(".mirel_f0005 WHERE no_identitas=") + QuoteSql(s.number));
            if (relation.trimmed().isEmpty())
                relation = QStringLiteral("20");
            // The group is looked up by customer number across the five credit and funding forms;
            // blank or missing falls back to "875".
            QString group = t->value(
                QStringLiteral("SELECT gol_kreditur FROM (select no_cif, gol_kreditur from %1.mirel_f0007 union all select no_cif, "
                               "jenis_debitur from %1.mirel_f0600 union all select no_cif, golongan_nasabah from %1.mirel_f1100 "
                               "union all select no_cif, golongan_nasabah from %1.mirel_f1200 union all select no_cif, "
                               "golongan_debitur from %1.mirel_f1500) xx where no_cif=")
                    .arg(db) +
                QuoteSql(s.id));
            if (group.trimmed().isEmpty())
                group = QStringLiteral("875");
            // A customer without an address row gets three empty strings.
            QStringList address = {QString(), QString(), QString()};
            db::Result a = t->con().query(QStringLiteral("SELECT ktp_kota_kab, ktp_telpon, LEFT(ktp_alamat,150) FROM ") + core +
                                          QStringLiteral(".nasabah_alamat WHERE nasabah_id=") + QuoteSql(s.id));
            if (a.next())
                address = {a.text(0), a.text(1), a.text(2)};
            // jenis_usaha is '1' only when a real group was found. For example, group "874" gives
            // "1" and the fallback "875" gives '', matching the ":20:875" and "1:20:874"
            // expectations. Both country fields are 'ID'; rating agency and rating stay empty.
            const QStringList values = {QuoteSql(s.id), QuoteSql(s.kind), QuoteSql(s.number), QuoteSql(s.sex), QuoteSql(s.name),
                                        QuoteSql(s.npwp), QStringLiteral("'ID'"), QStringLiteral("'ID'"),
                                        QuoteSql(group != QLatin1String("875") ? QStringLiteral("1") : QString()),
                                        QuoteSql(relation), QuoteSql(group), QStringLiteral("''"), QStringLiteral("''"),
                                        s.noBirth ? QStringLiteral("NULL") : QuoteSql(s.birth), QuoteSql(address[0]),
                                        QuoteSql(s.group), QuoteSql(s.groupName), QuoteSql(address[1]), QuoteSql(address[2])};
            t->exec(QStringLiteral("INSERT INTO ") + db +
                    QStringLiteral(".mirel_f0016 (id_pihak_lawan, jenis_identitas, nomor_identitas, jenis_kelamin, nama_nasabah, npwp, "
                                   "kewarganegaraan, negara, jenis_usaha, hubungan_dengan_pelapor, golongan_pihak_lawan, "
                                   "lembaga_pemeringkat, peringkat_pihak_lawan, tanggal_lahir, kab_kota, id_grup, nama_grup, "
                                   "no_telpon, alamat) VALUES (") +
                    values.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
    }
    // Form 0100 imported for every branch; `line`'s amounts added over them.
    Decimal statementLines(const QString& lines) {
        PositionList f0100(t->dm(), *FindForm(QStringLiteral("0100")), yearEnd);
        f0100.loadBranches();
        f0100.chooseBranch(0);
        t->prompter().answers = {true};
        // A failed import aborts the whole run, since the comparison would be meaningless.
        if (!f0100.importAll(none, none))
            qFatal("Form 0100 not imported");
        return decimal(QStringLiteral("SELECT SUM(jumlah) FROM `%1`.mirel_f0100 WHERE sandi_kantor<>'000' AND sandi_pos IN (") +
                       lines + QLatin1Char(')'));
    }

private slots:
    // Seed 11 keeps the generated bank the same on each run; prefix keeps this bank's databases
    // apart from the subclass's.
    void initTestCase() {
        t = std::make_unique<TestDb>(prefix);
        demo::DemoBankOptions o;
        o.seed = 11;
        o.offices = offices;
        o.loans = 120;
        o.savings = 120;
        o.deposits = 50;
        o.months = 12;
        o.period = ReportMonth(yearEnd);
        bank = std::make_unique<DemoCore>(*t, o, prefix);
        views = bank->views();
    }
    void cleanupTestCase() {
        bank.reset();
        t.reset();
    }
    // Clears queued answers so none leaks from one test into the next.
    void init() { t->prompter().answers.clear(); }

    void importLeavesFigures_data() {
        QTest::addColumn<QString>("code");
        // The column is an SQL expression: LENGTH makes names numeric, and ABS keeps negative
        // lines from cancelling positive ones in the sum.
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
        // A positive sum proves the import wrote at least one nonzero figure.
        QVERIFY(decimal(QStringLiteral("SELECT SUM(") + figure + QStringLiteral(") FROM `%1`.mirel_f") + code) > Decimal());
    }

    // A month before the bank's history: every line is imported, at 0.
    void emptyMonthImportsZeros_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"0014", "0015", "0017", "0018"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void emptyMonthImportsZeros() {
        QFETCH(QString, code);
        // 2005-06-30 is used as a month before the bank's history.
        const ImportRun run = importForm(code, QDate(2005, 6, 30));
        QVERIFY2(run.outcome == ImportRun::Outcome::Imported, qPrintable(run.error));
        // One row per reference line with a non-empty code, even with no data behind them.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f") + code),
                 value(QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_ref_pos_form") + code + QStringLiteral(" WHERE sandi<>''")));
        // Rows read without naming a branch; every amount of every row must be zero.
        PositionList list(t->dm(), *FindForm(code), QDate(2005, 6, 30));
        for (const PositionRow& row : list.readRows())
            for (const Decimal& a : row.amounts)
                QVERIFY2(a.isZero(), qPrintable(row.code));
    }

    // The import writes the lines together; line by line, as Import Item
    // computes one, ends in the same rows.
    void importTogetherEqualsLineByLine_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"0014", "0015", "0017", "0018"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void importTogetherEqualsLineByLine() {
        QFETCH(QString, code);
        // Imports the form to get the reference snapshot, then empties the table.
        QVERIFY(importForm(code).outcome == ImportRun::Outcome::Imported);
        const QString together = snapshot(code);
        t->exec(QStringLiteral("DELETE FROM `%1`.mirel_f").arg(views) + code);
        PositionList list(t->dm(), *FindForm(code), yearEnd);
        // An empty branch and a null office make createRowsIfNone and computeLine work on the
        // whole bank, one line per call.
        list.createRowsIfNone({});
        for (const PositionRow& row : list.readRows())
            list.computeLine(nullptr, row);
        QCOMPARE(snapshot(code), together);
    }

    // Relation from the related-party form, group from the credit and
    // funding forms; neither: "20", "875" and no line of business.
    void counterpartyRelationAndGroup_data() {
        // Holds the row-by-row seed statement; its placeholders are replaced literally below, not
        // by QString::arg.
        QTest::addColumn<QString>("seed"); // statements over `%1` (the working database) and %2 (the customer, %3 its identity number)
        QTest::addColumn<QString>("expected"); // jenis_usaha:hubungan_dengan_pelapor:golongan_pihak_lawan
        // An empty seed leaves all three lookup tables empty, so every fallback applies.
        QTest::newRow("neither") << QString() << QStringLiteral(":20:875");
        QTest::newRow("related party") << QStringLiteral("INSERT INTO `%1`.mirel_f0005 (no_identitas, hubungan_terkait) VALUES (%3, '10')")
                                       << QStringLiteral(":10:875");
        QTest::newRow("savings group") << QStringLiteral("INSERT INTO `%1`.mirel_f1100 (no_cif, golongan_nasabah) VALUES (%2, '874')")
                                       << QStringLiteral("1:20:874");
        QTest::newRow("debtor group") << QStringLiteral("INSERT INTO `%1`.mirel_f1500 (no_cif, golongan_debitur) VALUES (%2, '860')")
                                      << QStringLiteral("1:20:860");
    }
    // Empties Form 0016 and the three lookup forms that the seeds write, so only the seed decides
    // the outcome.
    void counterpartyRelationAndGroup() {
        QFETCH(QString, seed);
        QFETCH(QString, expected);
        for (const char* table : {"mirel_f0016", "mirel_f0005", "mirel_f1100", "mirel_f1500"})
            t->exec(QStringLiteral("DELETE FROM `%1`.").arg(views) + QLatin1String(table));
        // Takes the lowest-numbered customer in the view with a non-empty identity number from the
        // core database, so the seed's %3 has a value.
        db::Result r = t->con().query(QStringLiteral("SELECT ns.nasabah_id, ns.no_id FROM `%1`.nasabah ns WHERE ns.nasabah_id IN "
                                                     "(SELECT no_cif FROM `%2`.view_nasabah_id) AND ns.no_id<>'' ORDER BY 1 LIMIT 1")
                                          .arg(bank->core(), views));
        QVERIFY(r.next());
        const QString id = r.text(0);
        if (!seed.isEmpty())
            t->exec(QString(seed).replace(QStringLiteral("%1"), views).replace(QStringLiteral("%2"), QuoteSql(id))
                        .replace(QStringLiteral("%3"), QuoteSql(r.text(1))));
        QVERIFY(importForm(QStringLiteral("0016")).outcome == ImportRun::Outcome::Imported);
        QCOMPARE(value(QStringLiteral("SELECT CONCAT_WS(':', jenis_usaha, hubungan_dengan_pelapor, golongan_pihak_lawan) FROM "
                                      "`%1`.mirel_f0016 WHERE id_pihak_lawan=") + QuoteSql(id)),
                 expected);
        // Row by row, as the lookups are described, the table ends the same.
        const QString setBased = snapshot(QStringLiteral("0016"));
        // Empties the table again, so the row-by-row rebuild adds every customer just as the
        // set-based import did.
        t->exec(QStringLiteral("DELETE FROM `%1`.mirel_f0016").arg(views));
        counterpartiesRowByRow();
        QCOMPARE(snapshot(QStringLiteral("0016")), setBased);
    }

    // Answering No still leaves one row per line, at 0.
    void declinedImportKeepsTheNewRows() {
        // Empties the table so the rows left afterwards are only those that the declined import
        // created.
        t->exec(QStringLiteral("DELETE FROM `%1`.mirel_f0014").arg(views));
        t->prompter().answers = {false};
        PositionList list(t->dm(), *FindForm(QStringLiteral("0014")), yearEnd);
        // Answering No must report Declined.
        QCOMPARE(int(list.importWholeBank(none).outcome), int(ImportRun::Outcome::Declined));
        // Even so, the expected table holds ten rows with zero count and zero amount.
        QCOMPARE(value(QStringLiteral("SELECT CONCAT(COUNT(*), ':', SUM(jumlah_row), ':', SUM(jumlah)) FROM `%1`.mirel_f0014")),
                 QStringLiteral("10:0:0.000000"));
    }

    // A typed amount is kept and what follows from it recomputed.
    void savedLineRecomputes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line");
        // Index into each row's amounts; the same slot is typed and then read back on the
        // following lines.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("following"); // lines that move with the typed amount
        QTest::newRow("0014 count") << QStringLiteral("0014") << QStringLiteral("2100") << 0 << QStringList{QStringLiteral("2000")};
        QTest::newRow("0015 amount") << QStringLiteral("0015") << QStringLiteral("01") << 1
                                     << QStringList{QStringLiteral("1000"), QStringLiteral("5000")};
        QTest::newRow("0018 year") << QStringLiteral("0018") << QStringLiteral("10100000") << 0
                                   << QStringList{QStringLiteral("10000000"), QStringLiteral("40000000"), QStringLiteral("60000000")};
        QTest::newRow("0018 year before") << QStringLiteral("0018") << QStringLiteral("20100000") << 1
                                          << QStringList{QStringLiteral("20000000"), QStringLiteral("40000000"), QStringLiteral("60000000")};
    }
    void savedLineRecomputes() {
        QFETCH(QString, code);
        QFETCH(QString, line);
        QFETCH(int, slot);
        QFETCH(QStringList, following);
        QVERIFY(importForm(code).outcome == ImportRun::Outcome::Imported);
        PositionList list(t->dm(), *FindForm(code), yearEnd);
        // Reads the rows afresh on each call, so it sees saved values. It returns -1 when the line
        // is missing, which can never equal a moved amount.
        const auto amountOf = [&](const QString& code_) {
            for (const PositionRow& row : list.readRows())
                if (row.code == code_)
                    return row.amounts[size_t(slot)];
            return Decimal::fromInt(-1);
        };
        QList<Decimal> before;
        for (const QString& f : following)
            before << amountOf(f);
        const Decimal old = amountOf(line);
        // Typing the old value plus 1000 makes the change exactly 1000 whatever was imported. For
        // example, old 250 becomes 1250, and each following total must rise by the same 1000.
        const Decimal typed = old + Decimal::fromInt(1000);
        // Saving the chosen line must succeed; saving on a following total line must be refused.
        for (const PositionRow& row : list.readRows()) {
            if (row.code == line)
                QVERIFY(list.saveAmount(row, slot, typed));
            else if (following.contains(row.code))
                QVERIFY2(!list.saveAmount(row, slot, typed), qPrintable(row.code)); // total lines are not typed
        }
        QCOMPARE(amountOf(line), typed);
        // Each following line has moved by exactly 1000, which also shows that the refused saves
        // wrote nothing.
        for (int i = 0; i < following.size(); ++i)
            QCOMPARE(amountOf(following[i]), before[i] + Decimal::fromInt(1000));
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

    // The year's own movements of the demo bank show on their lines, with the
    // sign each has in the statements: dividends and taxes paid, purchases and
    // the reserves taken from retained earnings negative.
    void yearsMovementsShowOnTheirLines_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("sign");
        // Adds one row: form, line, the column expression to read, and the sign the figure must
        // have.
        const auto row = [](const char* name, const char* code, const char* line, const char* amount, int sign) {
            QTest::newRow(name) << QString::fromLatin1(code) << QString::fromLatin1(line) << QString::fromLatin1(amount)
                                << sign;
        };
        row("0017 capital added", "0017", "20110000", "modal_disetor", 1);
        row("0017 dividends", "0017", "20120000", "saldo_laba_belum_ditentukan", -1);
        row("0017 general reserve", "0017", "20130000", "cadangan_umum", 1);
        row("0017 purpose reserve", "0017", "20130000", "cadangan_tujuan", 1);
        row("0017 reserves from earnings", "0017", "20130000", "saldo_laba_belum_ditentukan", -1);
        row("0017 reserves at the year end", "0017", "30000000", "cadangan_umum + cadangan_tujuan", 1);
        row("0018 staff and other costs", "0018", "10400000", "jumlah_T", -1);
        row("0018 fixed assets bought", "0018", "20200000", "jumlah_T", -1);
        row("0018 capital added", "0018", "30100000", "jumlah_T", 1);
        row("0018 dividends paid", "0018", "30200000", "jumlah_T", -1);
    }
    void yearsMovementsShowOnTheirLines() {
        QFETCH(QString, code);
        QFETCH(QString, line);
        QFETCH(QString, amount);
        QFETCH(int, sign);
        QVERIFY(importForm(code).outcome == ImportRun::Outcome::Imported);
        // amount is an SQL expression, so a sum of columns such as the reserves works as well.
        const Decimal figure = decimal(QStringLiteral("SELECT ") + amount + QStringLiteral(" FROM `%1`.mirel_f") + code +
                                       QStringLiteral(" WHERE sandi_pos='") + line + QLatin1Char('\''));
        QVERIFY2(sign > 0 ? figure > Decimal() : figure < Decimal(), qPrintable(figure.toString()));
        // Reserves are set aside within equity: the line's total does not move.
        if (line == QLatin1String("20130000"))
            QCOMPARE(decimal(QStringLiteral("SELECT jumlah FROM `%1`.mirel_f0017 WHERE sandi_pos='20130000'")).toString(),
                     QStringLiteral("0"));
    }

    // A saved change of the year flows into both closing balances; jumlah is
    // the sum of the nine columns.
    void equitySaveRecomputesTheBalances() {
        QVERIFY(importForm(QStringLiteral("0017")).outcome == ImportRun::Outcome::Imported);
        PositionList list(t->dm(), *FindForm(QStringLiteral("0017")), yearEnd);
        const auto rows = list.readRows();
        const auto child = std::find_if(rows.begin(), rows.end(), [](const PositionRow& r) { return r.code == QLatin1String("20110000"); });
        QVERIFY(child != rows.end());
        // The closing balance must move by the typed value less the imported one. For example,
        // with before 900, imported 100 and 250 typed: 900 − 100 + 250 = 1050.
        const Decimal before = decimal(QStringLiteral("SELECT modal_disetor FROM `%1`.mirel_f0017 WHERE sandi_pos='30000000'"));
        const Decimal imported = decimal(QStringLiteral("SELECT modal_disetor FROM `%1`.mirel_f0017 WHERE sandi_pos='20110000'"));
        QVERIFY(list.saveAmount(*child, 0, Decimal::fromInt(250)));
        QCOMPARE(decimal(QStringLiteral("SELECT modal_disetor FROM `%1`.mirel_f0017 WHERE sandi_pos='30000000'")),
                 before - imported + Decimal::fromInt(250));
        // The typed line's jumlah becomes exactly the 250 typed.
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
        // The year end before, twelve months back.
        QTest::newRow("T-1") << yearEnd.addMonths(-12);
        QTest::newRow("month end") << QDate(2024, 11, 30);
    }
    void groupedCashMovementsEqualThePerListStatement() {
        QFETCH(QDate, date);
        LedgerBalances grouped(t->dm());
        db::Result r = t->con().query(QStringLiteral("SELECT kode_perk FROM `%1`.mirel_ref_pos_form0018 WHERE kode_perk<>''").arg(views));
        // Starts with a duplicated pair, a single account and an unknown "nope", then adds every
        // account mapped in Form 0018.
        QStringList lists = {QStringLiteral("40101;40101"), QStringLiteral("10101"), QStringLiteral("nope")};
        while (r.next())
            lists << r.text(0);
        for (const QString& accounts : lists)
            QVERIFY2(grouped.cashMovement(accounts, date) == GetCashMovement(t->dm(), accounts, date), qPrintable(accounts));
    }

    // A statement that fails half way leaves the table as it was.
    void failingStatementRollsTheImportBack_data() {
        QTest::addColumn<QString>("code");
        // Position forms update existing rows, while Form 0016 only inserts new customers, hence
        // INSERT for it.
        QTest::addColumn<QString>("event"); // of the form table that fails
        for (const char* code : {"0014", "0015", "0017", "0018"})
            QTest::newRow(code) << QString::fromLatin1(code) << QStringLiteral("UPDATE");
        QTest::newRow("0016") << QStringLiteral("0016") << QStringLiteral("INSERT");
    }
    void failingStatementRollsTheImportBack() {
        QFETCH(QString, code);
        QFETCH(QString, event);
        // Empties and reimports the table so it starts from a known state.
        t->exec(QStringLiteral("DELETE FROM `%1`.mirel_f").arg(views) + code);
        QVERIFY(importForm(code).outcome == ImportRun::Outcome::Imported);
        // Removing three customers gives the next import rows to insert. Without new customers it
        // would end in NoData and never reach the trigger.
        if (code == QLatin1String("0016")) // customers for the next import to add
            t->exec(QStringLiteral("DELETE FROM `%1`.mirel_f0016 ORDER BY id_pihak_lawan LIMIT 3").arg(views));
        const QString before = snapshot(code);
        // The trigger signals SQLSTATE 45000 on every row of that event, so the import's first
        // such write fails.
        t->exec(QStringLiteral("CREATE TRIGGER `%1`.refuse BEFORE ").arg(views) + event + QStringLiteral(" ON `%1`.mirel_f").arg(views) +
                code + QStringLiteral(" FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='refused'"));
        const ImportRun run = importForm(code);
        // Dropped before any assertion, so a failing check cannot leave the trigger for later
        // tests.
        t->exec(QStringLiteral("DROP TRIGGER `%1`.refuse").arg(views));
        QCOMPARE(int(run.outcome), int(ImportRun::Outcome::Failed));
        QVERIFY(!run.error.isEmpty());
        // An unchanged snapshot shows the whole import was rolled back.
        QCOMPARE(snapshot(code), before);
    }

    // A second import finds no new customer: it says so and removes nothing.
    void counterpartyImportAddsOnlyNewCustomers() {
        // First import; its outcome is not checked, since earlier tests may have imported every
        // customer already.
        importForm(QStringLiteral("0016"));
        const QString count = QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f0016");
        const QString before = value(count);
        QVERIFY(before.toInt() > 0);
        // No stored customer may lack a relation or group, since the fallbacks fill both.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM `%1`.mirel_f0016 WHERE hubungan_dengan_pelapor='' OR "
                                      "golongan_pihak_lawan=''")),
                 QStringLiteral("0"));
        // Clears recorded messages so that only this second import's messages are checked.
        t->prompter().shown.clear();
        const ImportRun again = importForm(QStringLiteral("0016"));
        QCOMPARE(int(again.outcome), int(ImportRun::Outcome::NoData));
        QVERIFY(t->prompter().texts().contains(QStringLiteral("Maaf tidak ada data...!")));
        QCOMPARE(value(count), before);
    }
};

// The same on a bank of one office.
class WholeBankOneOfficeTest : public WholeBankFormsTest {
    Q_OBJECT

public:
    // Runs before initTestCase, so the one-office bank gets its own database prefix.
    WholeBankOneOfficeTest() {
        offices = 1;
        prefix = QStringLiteral("whole1");
    }
};

MIREL_TEST(WholeBankFormsTest)
MIREL_TEST(WholeBankOneOfficeTest)
#include "tst_whole_bank_forms.moc"
