// The shipped sample reference lists, as a new working database holds them:
// the report lines are well formed, every account of the demo chart lands on
// exactly one statement line, the breakdown forms carry the accounts of the
// line they break down, and every code the forms' rules or the demo bank put
// into a coded column is a selectable row of its list.
#include "core/common/Balances.h"
#include "core/base/Progress.h"
#include "core/schema/Migrations.h"
#include "core/demo/ChartOfAccounts.h"
#include "core/demo/DemoBank.h"
#include "core/forms/FormCatalog.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QMap>
#include <QTest>
#include <stdexcept>

using namespace mirel;
using namespace mirel::test;

namespace {

// Form 0100 computes the line mapped to exactly this code as income less
// expense; it is no account.
const QString kCurrentYearResult = QStringLiteral("31042");

// Splits a semicolon-separated mapping into trimmed account codes and drops empty or blank pieces,
// so " 101; ;102;" gives "101" and "102". Duplicates are kept, which lets the callers detect an
// account that is mapped twice.
QStringList accountsOf(const QString& mapping) {
    QStringList out;
    for (const QString& a : mapping.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            out << a.trimmed();
    return out;
}

// Sorts a copy of the list and joins it with semicolons, so two mappings can be compared as one
// string whatever their order: {"b","a"} and {"a","b"} both give "a;b".
QString sorted(QStringList list) {
    list.sort();
    return list.join(QLatin1Char(';'));
}

// Codes the forms' rules write into or test against coded columns.
struct NamedCodes {
    // Name of the reference table in the working database; table() adds the quoting and the
    // database name.
    const char* table;
    // Each code must appear in that table exactly once, and among its selectable rows unless the
    // table holds report lines.
    std::initializer_list<const char*> codes;
};
// Each table and code pair becomes one data row of codesTheFormsNameAreListed, so a table that
// lists six codes yields six separate rows, each reported on its own.
const NamedCodes kNamedCodes[] = {
    {"mirel_ref_kotakab", {"0102"}},
    {"mirel_ref_kantor_ojk", {"021"}},
    {"mirel_ref_kantor", {"001"}},
    {"mirel_ref_gol_pihak_lawan", {"000", "600", "601", "700", "875", "901"}},
    {"mirel_ref_hub_dengan_bank", {"20"}},
    {"mirel_ref_hub_dengan_bank_kredit", {"20"}},
    {"mirel_ref_sifat_kredit", {"01", "03"}},
    {"mirel_ref_status_restrukturisasi", {"10", "20", "21", "22"}},
    {"mirel_ref_sumber_dana_pelunasan", {"10", "22"}},
    {"mirel_ref_periode_pembayaran", {"2", "3", "8"}},
    {"mirel_ref_cara_perhitungan_bunga", {"22"}},
    {"mirel_ref_status_bmpk", {"00"}},
    {"mirel_ref_sifat_kredit_piutang", {"9"}},
    {"mirel_ref_kredit_program_pemerintah", {"10"}},
    {"mirel_ref_sektor_kur", {"99"}},
    {"mirel_ref_klasifikasi_aset", {"3"}},
    {"mirel_ref_jenis_ckpn", {"2"}},
    {"mirel_ref_kualitas", {"1", "2", "3", "4", "5"}},
    {"mirel_ref_jenis_agunan", {"101", "102", "103", "203", "213", "299"}},
    {"mirel_ref_jenis_agunan_diambilalih", {"02", "05", "99"}},
    {"mirel_ref_jenis_aset_hapus_buku", {"10"}},
    {"mirel_ref_jenis_penempatan", {"10", "20", "25", "30", "35", "40"}},
    {"mirel_ref_jenis_tabungan", {"10"}},
    {"mirel_ref_simpanan_dari_bank_lain", {"01"}},
    {"mirel_ref_alasan_blokir", {"99"}},
    {"mirel_ref_jenis_pep", {"2"}},
    {"mirel_ref_risiko_nasabah", {"1", "2", "3"}},
    {"mirel_ref_status_data", {"1", "2"}},
    {"mirel_ref_jenis_kantor", {"01", "02"}},
    {"mirel_ref_ket_data_kantor", {"1", "3", "4"}},
    {"mirel_ref_ket_kantor_kas", {"1", "3", "4"}},
    {"mirel_ref_jabatan_pengurus", {"110", "120", "210", "220"}},
    {"mirel_ref_status_pemegang_saham", {"01"}},
    {"mirel_ref_kepemilikan", {"1"}},
    {"mirel_ref_kepengurusan", {"1", "3"}},
    {"mirel_ref_penyebab_berhenti", {"1"}},
    {"mirel_ref_organ_pelaksana", {"1"}},
    {"mirel_ref_jenis_identitas", {"1"}},
    {"mirel_ref_jenis_kelamin", {"1", "2"}},
    {"mirel_ref_negara", {"ID"}},
    {"mirel_ref_jenis_kegiatan_usaha", {"1"}},
    {"mirel_ref_group", {"1", "2"}},
    {"mirel_ref_pihak_penilai", {"1", "2"}},
    {"mirel_ref_status_kepersetaan", {"2"}},
    {"mirel_ref_kode_ya_tidak", {"1", "2"}},
    {"mirel_ref_metode_pengukuran", {"1"}},
    {"mirel_ref_sumber_perolehan", {"99"}},
    {"mirel_ref_status_aset_ati", {"2"}},
    {"mirel_ref_sandi_bank", {"008", "014", "047", "095", "113", "114", "137", "213", "466", "485"}},
    // Report lines the forms' computations and reconciliations name.
    {"mirel_ref_pos_form0100",
     {"1000000000", "2000000000", "3000000000", "1204000000", "2203000000", "3105020000", "1103010000",
      "1103020000", "1104010200", "1104010300", "1104020000", "1202020000", "1203020000", "2102010100",
      "2102020100"}},
    {"mirel_ref_pos_form0101", {"6202000000", "6201010100", "6201020100"}},
    {"mirel_ref_pos_form0200",
     {"3104040100", "3104040200", "3104040300", "3104040400", "3104040600", "4200000000", "5200000000",
      "4204000000", "5203000000", "5300000000", "4201020000", "4203000000", "4202020000", "5201020000",
      "5202020000"}},
    {"mirel_ref_pos_form0900", {"1299010100", "1299010200", "1299990000"}},
    {"mirel_ref_pos_form1400", {"2299990000"}},
    {"mirel_ref_pos_form0014", {"2100", "2200", "3000", "3100", "3200", "3300", "4100", "4200"}},
    {"mirel_ref_pos_form0015", {"5000"}},
    {"mirel_ref_pos_form0017", {"10000000", "20000000", "30000000"}},
    {"mirel_ref_pos_form0018", {"10000000", "20000000", "30000000", "40000000", "50000000", "60000000"}},
};

} // namespace

// Qt runs these private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. The tests share the demo bank in the core database and the mappedBy index
// that initTestCase builds.
class ReferenceDataTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    // Set once in initTestCase from the session. statementsFromTheDemoLedgerBalance points the
    // session at a temporary database and then restores this name.
    QString work; // the working database, holding the shipped lists
    // Accounts mapped by the statement forms: account -> the forms mapping it.
    QMap<QString, QStringList> mappedBy;

    // Runs a query and returns the first column of every row as text. Most checks compare the
    // result with an empty list, so any row the query returns fails the test and names the
    // offending codes.
    QStringList column(const QString& sql) {
        QStringList out;
        db::Result r = t->con().query(sql);
        while (r.next())
            out << r.text(0);
        return out;
    }
    // Returns the first column of the first row, or a null string when the query returns no rows.
    QString value(const QString& sql) {
        db::Result r = t->con().query(sql);
        return r.next() ? r.text(0) : QString();
    }
    // Qualifies a table with the working database and quotes both names with backticks.
    // Unqualified names resolve to the core database, which initTestCase selects.
    QString table(const QString& name) const { return QLatin1Char('`') + work + QStringLiteral("`.`") + name + QLatin1Char('`'); }
    // The accounts of a mapping column over some lines, in one sorted list.
    QString mappedAccounts(const QString& positionTable, const QString& mappingColumn, const QString& where) {
        // Collects the accounts of every line that matches the where clause and returns them as
        // one sorted string. Duplicates survive, so an account that a breakdown carries twice
        // makes the comparison fail.
        QStringList all;
        for (const QString& m : column(QStringLiteral("SELECT `%1` FROM %2 WHERE %3")
                                           .arg(mappingColumn, table(positionTable), where)))
            all << accountsOf(m);
        return sorted(all);
    }

private slots:
    // Builds a demo bank with seed 11 in the core database and indexes which statement forms map
    // each account. Every later slot reads this shared state.
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("refdata"));
        // Saved before anything else runs, so that table() and the restore step in the ledger test
        // use the working database that holds the shipped lists.
        work = t->session().NamaDatabase;
        demo::DemoBankOptions o;
        o.seed = 11;
        o.offices = 3;
        o.loans = 120;
        o.savings = 150;
        o.deposits = 60;
        o.months = 2;
        o.period = ReportMonth(QDate(2024, 12, 31));
        NullProgress progress;
        // The bank is generated straight into the core database named by the session. The working
        // database keeps only the reference lists.
        demo::GenerateDemoBank(ServerOptions(), t->session().NamaDatabaseCore, o, progress);
        // From here on, unqualified table names in queries, such as app_kode_kantor or kredit,
        // refer to the demo bank's core tables.
        t->con().selectDatabase(t->session().NamaDatabaseCore);

        // These three are the statement forms. An account appended to mappedBy once for each line
        // that maps it is how a double mapping, within one form or across forms, becomes visible
        // later.
        for (const char* code : {"0100", "0101", "0200"}) {
            const forms::PositionDecl* p = forms::FindForm(QString::fromLatin1(code))->positions;
            for (const QString& m : column(QStringLiteral("SELECT kode_perk FROM %1").arg(table(QString::fromUtf8(p->table)))))
                for (const QString& a : accountsOf(m))
                    mappedBy[a] << QString::fromLatin1(code);
        }
    }

    // Every coded column of the catalogue finds a filled list whose codes fit
    // the column, each described and chosen by one row.
    void codeListsFitTheirColumns_data() {
        // Name of the reference table that the column's codes come from.
        QTest::addColumn<QString>("codeTable");
        // Column of that table holding a code's description, which must not be blank.
        QTest::addColumn<QString>("codeName");
        // Widest code the column accepts, taken from the column declaration.
        QTest::addColumn<int>("width");
        // One data row per coded column whose list is a mirel_ref_ table. A list shared by several
        // columns is checked once for each column, against that column's width.
        for (const forms::FormDecl* f : forms::AllForms())
            for (const forms::ColumnDecl& c : f->columns)
                if (QByteArray(c.codeTable).startsWith("mirel_ref_"))
                    QTest::addRow("%s.%s", f->code, c.name)
                        << QString::fromUtf8(c.codeTable) << QString::fromUtf8(c.codeName) << c.width;
    }
    // Checks one coded column against its list: the list is filled, every row is described, codes
    // fit the width, and each code is chosen by one row.
    void codeListsFitTheirColumns() {
        QFETCH(QString, codeTable);
        QFETCH(QString, codeName);
        QFETCH(int, width);
        const QString from = table(codeTable);
        // An empty list, or one with no selectable rows, would leave the column with nothing to
        // choose.
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE selectable=1").arg(from)).toInt() > 0);
        // Every row, selectable or not, needs both a code and a description. Whitespace-only
        // values count as blank.
        QCOMPARE(column(QStringLiteral("SELECT sandi FROM %1 WHERE TRIM(`%2`)='' OR TRIM(sandi)=''").arg(from, codeName)),
                 QStringList());
        // Only selectable codes must fit. With a width of 2, a selectable "123" is reported, while
        // a non-selectable "123" passes.
        QCOMPARE(column(QStringLiteral("SELECT sandi FROM %1 WHERE selectable=1 AND CHAR_LENGTH(sandi)>%2")
                            .arg(from)
                            .arg(width)),
                 QStringList());
        // A rating is chosen among the rows of its agency.
        const QString key = codeTable == QLatin1String("mirel_ref_pemeringkat")
                                ? QStringLiteral("sandi_lembaga_pemeringkat, sandi")
                                : QStringLiteral("sandi");
        // The grouping key decides what counts as a duplicate. For ratings the agency is part of
        // the key, so the same code under two agencies passes, while the same code twice under one
        // agency fails.
        QCOMPARE(column(QStringLiteral("SELECT sandi FROM %1 WHERE selectable=1 GROUP BY %2 HAVING COUNT(*)>1")
                            .arg(from, key)),
                 QStringList());
    }

    // One row per form that declares report lines, tagged with the form code.
    void positionLinesAreWellFormed_data() {
        QTest::addColumn<QString>("code");
        for (const forms::FormDecl* f : forms::AllForms())
            if (f->positions)
                QTest::newRow(f->code) << QString::fromUtf8(f->code);
    }
    // Checks the shape of one form's line table: codes are unique, parents exist, headings and
    // parents carry no accounts, parents are totals, signs are set and mapped accounts exist.
    void positionLinesAreWellFormed() {
        QFETCH(QString, code);
        const forms::PositionDecl& p = *forms::FindForm(code)->positions;
        const QString from = table(QString::fromUtf8(p.table));
        // Each mapping column is backquoted so it can be named directly in the generated SQL.
        QStringList mappingColumns;
        for (const char* m : p.mappingColumns)
            mappingColumns << QLatin1Char('`') + QString::fromUtf8(m) + QLatin1Char('`');
        // The concatenation of all mapping columns is empty only when every mapping column of the
        // line is empty; it is used to spot lines that carry accounts.
        const QString mapping = QStringLiteral("CONCAT(") + mappingColumns.join(QLatin1Char(',')) + QLatin1Char(')');
        // Subquery yielding every code that some line names as its parent. It is reused below to
        // single out parent lines.
        const QString parents = QStringLiteral("(SELECT sandi_induk FROM %1 WHERE sandi_induk IS NOT NULL)").arg(from);

        // Requires more than three coded lines, which rules out an empty or stub table.
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE sandi<>''").arg(from)).toInt() > 3);
        // A code that appears twice would make a line's lookup by code ambiguous.
        QCOMPARE(column(QStringLiteral("SELECT sandi FROM %1 WHERE sandi<>'' GROUP BY sandi HAVING COUNT(*)>1").arg(from)),
                 QStringList());
        // Every sandi_induk must be the code of a coded line in the same table, so no parent
        // reference dangles.
        QCOMPARE(column(QStringLiteral("SELECT DISTINCT sandi_induk FROM %1 WHERE sandi_induk IS NOT NULL AND "
                                       "sandi_induk NOT IN (SELECT sandi FROM %1 WHERE sandi<>'')")
                            .arg(from)),
                 QStringList());
        // Caption-only lines are headings; headings and parents carry no
        // accounts, but Form 0017's opening balance, which leads the
        // movements of its year, reads its own.
        const QString summed = code == QLatin1String("0017") ? QStringLiteral(" AND flg_total=1") : QString();
        // A line without a code must be a heading.
        QCOMPARE(column(QStringLiteral("SELECT id FROM %1 WHERE sandi='' AND flg_header<>1").arg(from)), QStringList());
        // Headings, and lines that are someone's parent, must have an empty mapping. For Form 0017
        // the appended condition narrows the parent check to total lines only, so a parent that is
        // not a total may still read accounts of its own.
        QCOMPARE(column(QStringLiteral("SELECT id FROM %1 WHERE (flg_header=1 OR (sandi IN %2%4)) AND %3<>''")
                            .arg(from, parents, mapping, summed)),
                 QStringList());
        // A parent holds the sum of its lines, so it is a total line; Form
        // 0017's opening balance instead leads the movements of its year.
        if (code != QLatin1String("0017"))
            QCOMPARE(column(QStringLiteral("SELECT sandi FROM %1 WHERE sandi IN %2 AND flg_total<>1").arg(from, parents)),
                     QStringList());
        // An import multiplies a Form 0200 balance by its sign: 0 would blank the line.
        if (p.signColumn)
            QCOMPARE(column(QStringLiteral("SELECT sandi FROM %1 WHERE sandi<>'' AND flg_minus NOT IN (1,-1)").arg(from)),
                     QStringList());
        // Every mapped account is one of the demo chart's.
        QStringList unknown;
        for (const QString& m : column(QStringLiteral("SELECT %1 FROM %2").arg(mappingColumns.join(QStringLiteral(",';',")), from)))
            for (const QString& a : accountsOf(m)) {
                try {
                    // A code that the demo chart does not know is rejected with std::logic_error,
                    // which is caught below and recorded.
                    demo::AccountIndex(a.toLatin1().constData());
                } catch (const std::logic_error&) {
                    // The year's result stands for income less expenses.
                    if (!((code == QLatin1String("0100") || code == QLatin1String("0017")) && a == kCurrentYearResult))
                        unknown << a;
                }
            }
        // Comparing with an empty list makes a failure print every unknown code at once.
        QCOMPARE(unknown, QStringList());
    }

    // Balance-sheet accounts on Form 0100, income and expense on Form 0200,
    // off-balance accounts on Form 0101: each detail account once.
    void everyDetailAccountIsMappedOnce_data() {
        // The expected form for each account; the account code itself is the data tag.
        QTest::addColumn<QString>("form");
        for (const demo::AccountDecl& a : demo::DemoChart()) {
            // Summary accounts are not posted to and are not expected on any form.
            if (!a.detail)
                continue;
            // Wrapped in QByteArray so the type compares by content with the chart's type
            // constants.
            const QByteArray type(a.type);
            // Income and expense go to 0200, off-balance to 0101, and every other type to 0100.
            const char* form = type == demo::kTypeIncome || type == demo::kTypeExpense ? "0200"
                               : type == demo::kTypeOffBalance                        ? "0101"
                                                                                      : "0100";
            // The data tag carries the account code, which the test reads back through
            // currentDataTag.
            QTest::newRow(a.code) << QString::fromLatin1(form);
        }
    }
    // Passes only when the account's list of forms is exactly one entry naming the expected form.
    void everyDetailAccountIsMappedOnce() {
        QFETCH(QString, form);
        // An unmapped account yields an empty list. One mapped twice, or also mapped by another
        // form, yields a longer list, and either case fails.
        QCOMPARE(mappedBy.value(QString::fromLatin1(QTest::currentDataTag())), QStringList{form});
    }

    // The breakdown forms and the asset categories carry exactly the accounts
    // of the Form 0100 lines they break down.
    void breakdownsCarryTheirLinesAccounts_data() {
        // Table of the breakdown or asset categories.
        QTest::addColumn<QString>("breakdownTable");
        // Its column holding the mapped accounts.
        QTest::addColumn<QString>("breakdownColumn");
        // Form 0100 line codes as a quoted SQL list, inserted into an IN clause.
        QTest::addColumn<QString>("lines");
        // Adds one data row from the breakdown table, its account column and the Form 0100 lines
        // that the breakdown details.
        const auto row = [](const char* name, const char* breakdown, const char* column, const char* lines) {
            QTest::newRow(name) << QString::fromLatin1(breakdown) << QString::fromLatin1(column)
                                << QString::fromLatin1(lines);
        };
        row("0900 other assets", "mirel_ref_pos_form0900", "kode_perk", "'1299000000'");
        row("1000 immediate liabilities", "mirel_ref_pos_form1000", "kode_perk", "'2101000000'");
        row("1400 other liabilities", "mirel_ref_pos_form1400", "kode_perk", "'2299000000'");
        // Acquisition cost and accumulated depreciation of asset categories map to two Form 0100
        // lines each, hence the two-code lists here and on the next row.
        row("0800 cost", "mirel_ref_ati_coa", "kode_perk_biaya_perolehan", "'1202010000','1203010000'");
        row("0800 depreciation", "mirel_ref_ati_coa", "kode_perk_akumulasi_amortisasi", "'1202020000','1203020000'");
    }
    // The where clause "1" takes every row of the breakdown. The sorted account lists must match
    // exactly, so a missing, extra or repeated account fails.
    void breakdownsCarryTheirLinesAccounts() {
        QFETCH(QString, breakdownTable);
        QFETCH(QString, breakdownColumn);
        QFETCH(QString, lines);
        QCOMPARE(mappedAccounts(breakdownTable, breakdownColumn, QStringLiteral("1")),
                 mappedAccounts(QStringLiteral("mirel_ref_pos_form0100"), QStringLiteral("kode_perk"),
                                QStringLiteral("sandi IN (") + lines + QLatin1Char(')')));
    }

    // Checks that asset categories carry accounts only when selectable, and that each selectable
    // category uses codes from three other lists.
    void assetCategoriesUseListedCodes() {
        // Name of the asset category table, reused by all three checks.
        const QString ati = table(QStringLiteral("mirel_ref_ati_coa"));
        // A non-selectable category must not carry cost, amortisation or loss accounts.
        QCOMPARE(column(QStringLiteral("SELECT id FROM %1 WHERE selectable=0 AND CONCAT(kode_perk_biaya_perolehan, "
                                       "kode_perk_akumulasi_amortisasi, kode_perk_akumulasi_kerugian)<>''")
                            .arg(ati)),
                 QStringList());
        // Each selectable category must reference a selectable intangible-asset code, acquisition
        // source and asset status.
        QCOMPARE(column(QStringLiteral("SELECT id FROM %1 a WHERE a.selectable=1 AND ("
                                       "a.sandi NOT IN (SELECT sandi FROM %2 WHERE selectable=1) OR "
                                       "a.sandi_sumber_perolehan NOT IN (SELECT sandi FROM %3 WHERE selectable=1) OR "
                                       "a.sandi_status_aset NOT IN (SELECT sandi FROM %4 WHERE selectable=1))")
                            .arg(ati, table(QStringLiteral("mirel_ref_ati_tidak_berwujud")),
                                 table(QStringLiteral("mirel_ref_sumber_perolehan")),
                                 table(QStringLiteral("mirel_ref_status_aset_ati")))),
                 QStringList());
        // The mapping window opens on source "99" and status "2".
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE sandi_sumber_perolehan='99' AND "
                                     "sandi_status_aset='2' AND kode_perk_biaya_perolehan<>''")
                          .arg(ati))
                    .toInt() > 0);
    }

    // Lines whose computation the forms fix.
    void specialLinesHaveTheirShape() {
        // Name of the Form 0100 line table, reused by the checks below.
        const QString f0100 = table(QStringLiteral("mirel_ref_pos_form0100"));
        // The year's result line must map exactly the code that Form 0100 computes, and nothing
        // else.
        QCOMPARE(value(QStringLiteral("SELECT kode_perk FROM %1 WHERE sandi='3105020000'").arg(f0100)), kCurrentYearResult);
        // Total assets and liabilities are the sums of the top lines' children.
        QCOMPARE(column(QStringLiteral("SELECT sandi FROM %1 WHERE sandi_induk IS NULL AND flg_header=0").arg(f0100)),
                 (QStringList{QStringLiteral("1000000000"), QStringLiteral("2000000000"), QStringLiteral("3000000000")}));
        // Form 0014 computes seven lines; anything else would copy its neighbour.
        QCOMPARE(column(QStringLiteral("SELECT sandi FROM %1 WHERE flg_total=0 AND flg_header=0 ORDER BY id")
                            .arg(table(QStringLiteral("mirel_ref_pos_form0014")))),
                 QStringLiteral("2100 2200 3100 3200 3300 4100 4200").split(QLatin1Char(' ')));
        // Form 0200's consolidation builds the result lines and subtracts the
        // tax line as read: none of them may be a parent's child or a parent.
        const QString f0200 = table(QStringLiteral("mirel_ref_pos_form0200"));
        // Covers every line whose code starts with 310404, plus the tax line, whether it has a
        // parent or is one.
        QCOMPARE(column(QStringLiteral("SELECT sandi FROM %1 WHERE (sandi LIKE '310404%' OR sandi='5300000000') AND "
                                       "(sandi_induk IS NOT NULL OR sandi IN (SELECT sandi_induk FROM %1 WHERE "
                                       "sandi_induk IS NOT NULL))")
                            .arg(f0200)),
                 QStringList());
        // Its consolidation adds every line once to its parent only: two levels.
        QCOMPARE(column(QStringLiteral("SELECT c.sandi FROM %1 c JOIN %1 p ON p.sandi=c.sandi_induk "
                                       "WHERE p.sandi_induk IS NOT NULL")
                            .arg(f0200)),
                 QStringList());
    }

    // One data row per table and code pair of kNamedCodes, tagged with both.
    void codesTheFormsNameAreListed_data() {
        // Reference table that must list the code.
        QTest::addColumn<QString>("codeTable");
        // Code the forms' rules name.
        QTest::addColumn<QString>("code");
        for (const NamedCodes& n : kNamedCodes)
            for (const char* c : n.codes)
                QTest::addRow("%s %s", n.table, c) << QString::fromUtf8(n.table) << QString::fromUtf8(c);
    }
    // Checks that the reference table holds exactly one usable row for the code.
    void codesTheFormsNameAreListed() {
        QFETCH(QString, codeTable);
        QFETCH(QString, code);
        // Report line tables are matched on the code alone. Other lists also require the row to be
        // selectable.
        const bool lines = codeTable.startsWith(QLatin1String("mirel_ref_pos_"));
        // The count is compared as text with "1", so both a missing code and a duplicated one
        // fail.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE sandi='%2'%3")
                           .arg(table(codeTable), code, lines ? QString() : QStringLiteral(" AND selectable=1"))),
                 QStringLiteral("1"));
    }

    // Each query lists the demo bank's values that its list lacks (%1 = the
    // working database); none may come back.
    void demoBankCodesAreListed_data() {
        // Holds an SQL query whose %1 is filled with the working database name when the test runs.
        QTest::addColumn<QString>("missing");
        // Builds " NOT IN (SELECT sandi FROM `%1`.list WHERE …)". By default only selectable rows
        // count.
        const auto notIn = [](const char* list, const char* where = "selectable=1") {
            // %1 is left unfilled here; demoBankCodesAreListed supplies the working database
            // through arg.
            return QStringLiteral(" NOT IN (SELECT sandi FROM `%1`.") + QLatin1String(list) + QStringLiteral(" WHERE ") +
                   QLatin1String(where) + QLatin1Char(')');
        };
        // Office regencies must be selectable and also flagged as inside the bank's area.
        QTest::newRow("office regencies in the bank's area")
            << QStringLiteral("SELECT sandi_kota_kab FROM app_kode_kantor WHERE sandi_kota_kab") +
                   notIn("mirel_ref_kotakab", "selectable=1 AND wilayah_bpr=1");
        // Customer regencies come from the customer record and three address columns. UNION
        // removes repeats before the check.
        QTest::newRow("customer regencies")
            << QStringLiteral("SELECT c FROM (SELECT kota_kab c FROM nasabah UNION SELECT ktp_kota_kab FROM nasabah_alamat "
                              "UNION SELECT surat_kota_kab FROM nasabah_alamat UNION SELECT kerja_kota_kab FROM "
                              "nasabah_alamat) x WHERE c") +
                   notIn("mirel_ref_kotakab");
        // Each office's branch code must be a selectable row of the office list.
        QTest::newRow("branch codes") << QStringLiteral("SELECT sandi_cabang FROM app_kode_kantor WHERE sandi_cabang") +
                                             notIn("mirel_ref_kantor");
        // The sector mapping table's codes must all be selectable sectors.
        QTest::newRow("sectors") << QStringLiteral("SELECT sandi_mirel FROM lbi_2013_kre_sektor_ekonomi WHERE sandi_mirel") +
                                        notIn("mirel_ref_sektor_ekonomi");
        // Each distinct loan use among the loans must be listed.
        QTest::newRow("loan uses") << QStringLiteral("SELECT DISTINCT bi_jenis_penggunaan FROM kredit WHERE bi_jenis_penggunaan") +
                                          notIn("mirel_ref_jenis_penggunaan");
        // Each distinct business size among the loans must be listed.
        QTest::newRow("business sizes") << QStringLiteral("SELECT DISTINCT kode_jenis_usaha FROM kredit WHERE kode_jenis_usaha") +
                                               notIn("mirel_ref_jenis_usaha");
        // Each quality recorded in the loan history must be a selectable quality.
        QTest::newRow("loan qualities") << QStringLiteral("SELECT DISTINCT kolek_bi FROM kre_nominatif_hist WHERE kolek_bi") +
                                               notIn("mirel_ref_kualitas");
        // Each distinct placement kind among the placements must be listed.
        QTest::newRow("placement kinds") << QStringLiteral("SELECT DISTINCT jenis_aba FROM aba WHERE jenis_aba") +
                                                notIn("mirel_ref_jenis_penempatan");
        // Form 0500 joins the conventional banks only.
        QTest::newRow("placement banks")
            << QStringLiteral("SELECT b FROM (SELECT IF(sandi_bpr='', sandi_bank, LEFT(sandi_bpr, 6)) b FROM aba) x WHERE b") +
                   notIn("mirel_ref_sandi_bank", "selectable=1 AND ketegori='KONVENSIONAL'");
        // The bank's own code, from the offices and from a parameter, must be a selectable bank
        // code.
        QTest::newRow("own bank code")
            << QStringLiteral("SELECT c FROM (SELECT sandi_bank c FROM app_kode_kantor UNION SELECT value FROM parameter "
                              "WHERE id='MIREL_KODE_LJK') x WHERE c") +
                   notIn("mirel_ref_sandi_bank");
        // Form 1300 finds a bank by its customer name: one row must match.
        QTest::newRow("bank customers by name")
            << QStringLiteral("SELECT nama_nasabah FROM nasabah n WHERE jenis_debitur='2' AND (SELECT COUNT(*) FROM "
                              "`%1`.mirel_ref_sandi_bank b WHERE b.nama_ljk LIKE CONCAT('%', n.nama_nasabah, '%'))<>1");
        // Form 0015 asks the core for the lines of its map.
        QTest::newRow("money-laundering lines")
            << QStringLiteral("SELECT DISTINCT sandi_pos FROM tppu_pos_transaksi WHERE sandi_pos NOT IN (SELECT sandi "
                              "FROM `%1`.mirel_ref_pos_form0015 WHERE flg_total=0 AND flg_header=0)");
    }
    // Runs one query, which returns the demo bank's values that are missing from the matching
    // list.
    void demoBankCodesAreListed() {
        QFETCH(QString, missing);
        // Guards against an empty core database, where every missing-values query would pass
        // trivially.
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM app_kode_kantor")).toInt() >= 3);
        // Fills %1 with the working database name; any value that comes back is missing from its
        // list.
        QCOMPARE(column(missing.arg(work)), QStringList());
    }

    // The demo ledger, read line by line through the shipped mapping, gives
    // statements that balance: assets = liabilities + equity with the year's
    // result on its line, for the bank and for each branch; and the income
    // statement's lines add up to that result.
    void statementsFromTheDemoLedgerBalance_data() {
        // Branch selector passed to GetLedgerBalance.
        QTest::addColumn<QString>("branch");
        // "*" is the bank-wide selector.
        QTest::newRow("bank") << QStringLiteral("*");
        // Head office code.
        QTest::newRow("head office") << QStringLiteral("001");
        // Code of a second office.
        QTest::newRow("branch") << QStringLiteral("002");
    }
    // Builds the balance sheet and income totals from the ledger for one branch, then checks the
    // balance sheet balances and the income lines reproduce the year's result.
    void statementsFromTheDemoLedgerBalance() {
        QFETCH(QString, branch);
        // A month end; the year end is checked in tst_statement_forms.
        const QDate day(2024, 11, 30);
        // A fresh, uniquely named database keeps these views apart from the working database and
        // from other runs.
        const QString views = UniqueDatabaseName(QStringLiteral("refviews"));
        // Views onto the core tables let the ledger helper read the demo ledger through a working
        // database.
        InitWorkingDatabase(t->con(), views, t->session().NamaDatabaseCore, SharedTables::Views);
        // The session is switched so that t->dm() resolves tables through the views database.
        Session& s = t->session();
        s.NamaDatabase = views;
        // Balance at the day of a semicolon-separated mapping, for the branch under test.
        const auto ledger = [&](const QString& accounts) { return GetLedgerBalance(t->dm(), branch, accounts, day); };
        // Totals by top-level line code.
        QMap<QString, Decimal> byRoot;
        // Lifts each mapped line to its topmost ancestor, up to three levels. A line under
        // 1100000000, which sits under 1000000000, gives p2 = 1000000000 with no parent, so the
        // root is 1000000000. A line without a parent is its own root.
        db::Result lines = t->con().query(QStringLiteral(
            "SELECT l.kode_perk, IFNULL(NULLIF(p2.sandi_induk,''), IFNULL(NULLIF(p.sandi_induk,''), IFNULL(l.sandi_induk, l.sandi))) "
            "FROM %1 l LEFT JOIN %1 p ON p.sandi=l.sandi_induk LEFT JOIN %1 p2 ON p2.sandi=p.sandi_induk "
            "WHERE l.kode_perk<>''").arg(table(QStringLiteral("mirel_ref_pos_form0100"))));
        // The rows are copied into a list before any ledger query runs.
        QList<QPair<QString, QString>> mapped;
        while (lines.next())
            mapped.append({lines.text(0), lines.text(1)});
        // The year's result is the ledger balance of "4" less that of "5;6", using the same
        // semicolon form as a line's mapping.
        const Decimal result = ledger(QStringLiteral("4")) - ledger(QStringLiteral("5;6"));
        for (const auto& [mapping, root] : mapped)
            byRoot[root] += mapping == QLatin1String("31042") ? result : ledger(mapping);
        Decimal income;
        // Income (4...) and expense (5...) lines both show positive amounts.
        db::Result incomeLines = t->con().query(
            QStringLiteral("SELECT kode_perk, flg_minus * IF(LEFT(sandi,1)='5',-1,1) FROM %1 WHERE kode_perk<>''")
                .arg(table(QStringLiteral("mirel_ref_pos_form0200"))));
        // Pairs of a line's mapping and its sign.
        QList<QPair<QString, qint64>> incomeMapped;
        while (incomeLines.next())
            incomeMapped.append({incomeLines.text(0), incomeLines.toInt(1)});
        for (const auto& [mapping, sign] : incomeMapped)
            income += Decimal::fromInt(sign) * ledger(mapping);
        // Restored before any check below, because a failing QVERIFY returns at once and would
        // otherwise leave the session switched and the temporary database in place.
        s.NamaDatabase = work;
        t->con().exec(QStringLiteral("DROP DATABASE `%1`").arg(views));
        // Reselects the core database, which the other tests' unqualified table names rely on.
        t->con().selectDatabase(t->session().NamaDatabaseCore);

        // Total assets is the sum of every line whose root is 1000000000.
        const Decimal assets = byRoot.value(QStringLiteral("1000000000"));
        // Liabilities plus equity, taken from the two other top lines.
        const Decimal claims = byRoot.value(QStringLiteral("2000000000")) + byRoot.value(QStringLiteral("3000000000"));
        // A zero total would let the next equality pass with an empty ledger.
        QVERIFY(assets > Decimal());
        QVERIFY2(assets == claims, qPrintable(assets.toString(2) + QStringLiteral(" <> ") + claims.toString(2)));
        // Exactly three roots means every mapped line lifts to assets, liabilities or equity.
        QVERIFY(byRoot.size() == 3);
        // The income statement must reproduce the year's result that was placed on the balance
        // sheet.
        QVERIFY2(income == result, qPrintable(income.toString(2) + QStringLiteral(" <> ") + result.toString(2)));
    }

    // Releases the test database after the last test.
    void cleanupTestCase() { t.reset(); }
};

MIREL_TEST(ReferenceDataTest)
#include "tst_reference_data.moc"
