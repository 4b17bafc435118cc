// The month's validation against small fixtures: a loan (Form 0600) whose
// debtor is in Form 0016 passes every check; each fault planted in it is found
// under its rule and column, and one a file would accept is not. Figures that
// must agree across forms are found per office; a quarter form filled in
// another month is a warning; the reports write what was found.
#include "core/forms/FormCatalog.h"
#include "core/base/Progress.h"
#include "core/validation/FindingsReport.h"
#include "core/validation/Validation.h"
#include "support/CleanRow.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::test;
using mirel::validation::Finding;
using mirel::validation::Severity;

namespace {

// The report date every validation uses unless a test passes another. The fault dates are set
// against it: 2025-01-15 falls after it, so a start date of 2025-01-15 is a finding, while a
// maturity date of 2027-01-15 is allowed.
const QDate kDecember(2024, 12, 31);

// Puts each finding on its own line, so a failing QVERIFY2 prints everything that was found. An
// empty list gives an empty string.
QString FindingsText(const QList<Finding>& findings) {
    QStringList lines;
    for (const Finding& f : findings)
        lines << validation::FindingLine(f);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// One TestDb is shared by every test function. Each test starts from the same clean debtor C1 and
// loan R1, so a planted fault should be the only thing found.
class ValidationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    QString db() const { return t->name(); }
    // Substitutes the database name for every %1, then splits on a semicolon followed by a
    // newline. Statements must therefore be separated by ";\n"; a semicolon with no newline after
    // it stays inside the statement. Pieces that are blank, such as after a trailing ";\n", are
    // skipped.
    void run(const QString& statements) {
        for (const QString& s : statements.arg(db()).split(QStringLiteral(";\n")))
            if (!s.trimmed().isEmpty())
                t->exec(s);
    }
    // Any failure, meaning a form whose checks could not run, aborts the whole test binary through
    // qFatal. That is why missingTableFailsItsFormOnly calls Validate itself instead of this
    // helper.
    QList<Finding> validate(const QStringList& forms, const QDate& date = kDecember) {
        NullProgress none;
        const validation::ValidationResult r = validation::Validate(t->dm(), {.reportDate = date, .forms = forms}, none);
        if (!r.failures.isEmpty())
            qFatal("validation failed: %s", qPrintable(r.failures.join(QLatin1Char('\n'))));
        return r.findings;
    }
    // The findings of one rule in one form.
    QList<Finding> findingsOf(const QString& form, const QString& rule) {
        // Each call runs a full validation of the one form. Tests that call it again after
        // planting a fault see the database as it is at that moment.
        QList<Finding> out;
        for (const Finding& f : validate({form}))
            if (f.rule == rule)
                out << f;
        return out;
    }
private slots:
    // One database for the class (building one takes seconds): the tables a
    // test may change, even by DDL, are put back from a copy before each test.
    QStringList touched() const {
        // mirel_ref_jenis_penggunaan is listed because the "code no longer offered" case updates
        // it. The quarter-end forms' tables are added because quarterFormInAnotherMonth inserts
        // into one of them.
        QStringList tables{"mirel_f0016", "mirel_f0600", "mirel_f0601", "mirel_f0602", "mirel_f0800", "mirel_f0100",
                           "mirel_f0200", "mirel_f0101", "mirel_f1500", "mirel_f0018", "mirel_ref_jenis_penggunaan"};
        for (const forms::FormDecl* f : forms::AllForms())
            if (f->months == forms::FormMonths::QuarterEnd)
                tables << QString::fromUtf8(f->table);
        return tables;
    }
    void initTestCase() {
        // For every table a test may touch, CREATE TABLE LIKE copies the columns and indexes into
        // a keep_ table, then the rows are copied. Later tests alter, drop or index-strip the
        // originals, and init rebuilds them from these copies.
        t = std::make_unique<TestDb>(QStringLiteral("valid"));
        for (const QString& table : touched())
            run(QStringLiteral("CREATE TABLE `%1`.keep_") + table + QStringLiteral(" LIKE `%1`.") + table +
                QStringLiteral(";\nINSERT INTO `%1`.keep_") + table + QStringLiteral(" SELECT * FROM `%1`.") + table);
    }
    void cleanupTestCase() { t.reset(); }
    void init() {
        // Dropping and recreating each table, rather than only deleting rows, also undoes DDL from
        // the previous test. That covers a widened column, a dropped unique index, or a dropped
        // table.
        for (const QString& table : touched())
            run(QStringLiteral("DROP TABLE IF EXISTS `%1`.") + table + QStringLiteral(";\nCREATE TABLE `%1`.") + table +
                QStringLiteral(" LIKE `%1`.keep_") + table + QStringLiteral(";\nINSERT INTO `%1`.") + table +
                QStringLiteral(" SELECT * FROM `%1`.keep_") + table);
        // The loan's no_cif equals the debtor's id_pihak_lawan, which the debtor check
        // (pihak-lawan) joins on. The amounts agree with each other, so the hitungan check passes;
        // raising baki_debet_neto alone to 105 breaks it.
        InsertCleanRow(*t, "0016", {{"id_pihak_lawan", "C1"}});
        InsertCleanRow(*t, "0600", {{"no_cif", "C1"}, {"no_rekening", "R1"}, {"baki_debet", "100"}, {"baki_debet_neto", "100"},
                                    {"plafon_awal", "100"}, {"plafon_efektif", "100"}});
    }

    void cleanLoanPasses() {
        // The baseline: the fault cases expect exactly one finding, which holds only if this
        // fixture raises none.
        const QList<Finding> found = validate({QStringLiteral("0600")});
        QVERIFY2(found.isEmpty(), qPrintable(FindingsText(found)));
    }

    void faultsAreFound_data() {
        QTest::addColumn<QString>("fault");
        // Expected rule, column and severity of the one finding a fault should produce.
        QTest::addColumn<QString>("rule"); // "" = nothing is found
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("severity");
// String-literal concatenation turns each fault into "UPDATE ... SET" plus an assignment. It
// updates every loan row, and the fixture has only R1.
#define LOAN "UPDATE `%1`.mirel_f0600 SET "
        struct Case {
            const char* name;
            const char* fault;
            const char* rule;
            const char* column;
            // Defaults to Error, so only the warning case has to name its severity.
            Severity severity = Severity::Error;
        };
        // "longer than the file's width" widens the column first so the database keeps all 16
        // characters and the length rule must catch them. "duplicate key" drops the unique index
        // and copies the table into itself, doubling R1, and expects an empty column. The
        // Windows-1252 case shows that é and € are accepted where kanji and a four-byte emoji are
        // not.
        const Case cases[] = {
            {"unknown code", LOAN "jenis_penggunaan = 'ZZ'", "kode", "jenis_penggunaan"},
            {"code no longer offered",
             "UPDATE `%1`.mirel_ref_jenis_penggunaan r JOIN `%1`.mirel_f0600 t ON t.jenis_penggunaan = r.sandi "
             "SET r.selectable = 0",
             "kode-tidak-aktif", "jenis_penggunaan"},
            {"required blank", LOAN "no_identitas = ''", "wajib", "no_identitas"},
            {"longer than the file's width",
             "ALTER TABLE `%1`.mirel_f0600 MODIFY kode_kelompok_kredit VARCHAR(40) NOT NULL DEFAULT '';\n" LOAN
             "kode_kelompok_kredit = REPEAT('A', 16)",
             "panjang", "kode_kelompok_kredit"},
            {"separator", LOAN "kode_kelompok_kredit = 'A|B'", "pemisah", "kode_kelompok_kredit"},
            {"line break", LOAN "kode_kelompok_kredit = CONCAT('A', CHAR(13), 'B')", "pemisah", "kode_kelompok_kredit"},
            {"outside the code page", LOAN "kode_kelompok_kredit = '漢字'", "karakter", "kode_kelompok_kredit"},
            {"four-byte character", LOAN "kode_kelompok_kredit = 'A😀'", "karakter", "kode_kelompok_kredit"},
            {"Windows-1252 letters pass", LOAN "kode_kelompok_kredit = 'Café €'", "", ""},
            {"date after the report date", LOAN "jangka_waktu_mulai = '2025-01-15'", "tanggal-setelah-laporan",
             "jangka_waktu_mulai"},
            {"maturity after the report date passes", LOAN "jangka_waktu_jatuh_tempo = '2027-01-15'", "", ""},
            {"implausible date", LOAN "jangka_waktu_jatuh_tempo = '1850-01-01'", "tanggal-tidak-wajar",
             "jangka_waktu_jatuh_tempo", Severity::Warning},
            {"negative amount", LOAN "plafon_awal = -1", "negatif", "plafon_awal"},
            {"net balance not its terms", LOAN "baki_debet_neto = 105", "hitungan", "baki_debet_neto"},
            {"identity with letters", LOAN "no_identitas = '12AB'", "angka", "no_identitas"},
            {"identity with the file's separators passes", LOAN "no_identitas = '89.698.676.2-409.000'", "", ""},
            {"identity over 16 digits", LOAN "no_identitas = '12345678901234567'", "angka", "no_identitas"},
            {"debtor missing from Form 0016", "DELETE FROM `%1`.mirel_f0016", "pihak-lawan", "no_cif"},
            {"duplicate key",
             "ALTER TABLE `%1`.mirel_f0600 DROP INDEX uq_mirel_f0600;\nINSERT INTO `%1`.mirel_f0600 SELECT * FROM "
             "`%1`.mirel_f0600",
             "kunci-ganda", ""},
        };
#undef LOAN
        // Severity is carried as an int in the data row and compared as an int in the test.
        for (const Case& c : cases)
            QTest::newRow(c.name) << QString::fromUtf8(c.fault) << QString::fromUtf8(c.rule)
                                  << QString::fromUtf8(c.column) << int(c.severity);
    }
    void faultsAreFound() {
        QFETCH(QString, fault);
        QFETCH(QString, rule);
        QFETCH(QString, column);
        QFETCH(int, severity);
        // The fault runs after init has restored the fixture, so each row starts from the clean
        // loan.
        run(fault);
        const QList<Finding> found = validate({QStringLiteral("0600")});
        if (rule.isEmpty()) {
            QVERIFY2(found.isEmpty(), qPrintable(FindingsText(found)));
            return;
        }
        // Exactly one finding, so a fault that also trips a second rule fails the case. The
        // finding must carry the loan's key R1 and form 0600, and have a non-empty office and
        // message.
        QCOMPARE(found.size(), 1);
        const Finding& f = found.front();
        QCOMPARE(f.rule, rule);
        QCOMPARE(f.column, column);
        QCOMPARE(int(f.severity), severity);
        QCOMPARE(f.form, QStringLiteral("0600"));
        QCOMPARE(f.rowKey, QStringLiteral("R1"));
        QVERIFY(!f.office.isEmpty());
        QVERIFY(!f.message.isEmpty());
    }

    // Collateral and syndications name loans Form 0600 reports.
    void collateralAndSyndicationsNameReportedLoans_data() {
        // Each row gives the form checked, SQL that adds a child row naming loan R1, SQL that
        // breaks that link, and the rule expected to report it.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("rule");
#define COLLATERAL "INSERT INTO `%1`.mirel_f0601 (sandi_kantor, no_agunan, no_rekening) VALUES ('001', 'A1', 'R1')"
// Setting jenis to '01' on the loan first makes the syndication row valid before the fault. The
// fault then sets jenis to '02'.
#define SYNDICATION                                                                                                    \
    "UPDATE `%1`.mirel_f0600 SET jenis = '01';\nINSERT INTO `%1`.mirel_f0602 (sandi_kantor, id_pihak_lawan, "          \
    "no_rekening) VALUES ('001', 'C1', 'R1')"
        // The five strings of a row are name, form, child row, fault and rule.
        const char* const cases[][5] = {
            {"collateral of a loan without balance", "0601", COLLATERAL,
             "UPDATE `%1`.mirel_f0600 SET baki_debet = 0, baki_debet_neto = 0", "agunan-tanpa-kredit"},
            {"collateral of an unknown loan", "0601", COLLATERAL, "UPDATE `%1`.mirel_f0601 SET no_rekening = 'R9'",
             "agunan-tanpa-kredit"},
            {"syndication of a loan not syndicated", "0602", SYNDICATION, "UPDATE `%1`.mirel_f0600 SET jenis = '02'",
             "sindikasi-tanpa-kredit"},
            {"syndication's party missing from Form 0016", "0602", SYNDICATION,
             "UPDATE `%1`.mirel_f0602 SET id_pihak_lawan = 'C9'", "pihak-lawan"},
        };
#undef COLLATERAL
#undef SYNDICATION
        for (const auto& c : cases)
            QTest::newRow(c[0]) << QString::fromUtf8(c[1]) << QString::fromUtf8(c[2]) << QString::fromUtf8(c[3])
                                << QString::fromUtf8(c[4]);
    }
    void collateralAndSyndicationsNameReportedLoans() {
        QFETCH(QString, form);
        QFETCH(QString, row);
        QFETCH(QString, fault);
        QFETCH(QString, rule);
        run(row);
        // Each call runs a new validation, so the checks before and after the fault each see the
        // current database.
        const auto ofRule = [&] { return findingsOf(form, rule); };
        // The child row must raise nothing under the rule before the fault. Otherwise the finding
        // after it would prove nothing.
        QVERIFY2(ofRule().isEmpty(), qPrintable(FindingsText(ofRule())));
        run(fault);
        QCOMPARE(ofRule().size(), 1);
        // The party check reports the child's id_pihak_lawan; the loan-link checks report its
        // no_rekening.
        QCOMPARE(ofRule().front().column,
                 rule == QLatin1String("pihak-lawan") ? QStringLiteral("id_pihak_lawan") : QStringLiteral("no_rekening"));
    }

    // Where Form 0016 names a NIK it is sixteen digits, separators aside.
    void nikIsSixteenDigits_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("found");
        // Kind "1" is checked as a NIK: 16 digits pass, with or without dots. Fifteen digits or a
        // letter is a finding. Kind "2" (passport) is not checked.
        QTest::newRow("NIK") << QStringLiteral("1") << QStringLiteral("3171012345678901") << false;
        QTest::newRow("NIK with dots") << QStringLiteral("1") << QStringLiteral("3171.0123.4567.8901") << false;
        QTest::newRow("NIK of 15 digits") << QStringLiteral("1") << QStringLiteral("317101234567890") << true;
        QTest::newRow("NIK with a letter") << QStringLiteral("1") << QStringLiteral("317101234567890X") << true;
        QTest::newRow("passport") << QStringLiteral("2") << QStringLiteral("B1234567") << false;
    }
    void nikIsSixteenDigits() {
        QFETCH(QString, kind);
        QFETCH(QString, number);
        QFETCH(bool, found);
        // The update sets every 0016 row, which is only C1. QuoteSql turns the values into SQL
        // literals.
        t->exec(QStringLiteral("UPDATE `%1`.mirel_f0016 SET jenis_identitas = %2, nomor_identitas = %3")
                    .arg(db(), QuoteSql(kind), QuoteSql(number)));
        QStringList nik;
        for (const Finding& f : findingsOf(QStringLiteral("0016"), QStringLiteral("nik")))
            nik << f.rowKey + QLatin1Char(' ') + f.column;
        // The whole list is compared, so an extra nik finding fails the test as well as a missing
        // one.
        QCOMPARE(nik, found ? QStringList{QStringLiteral("C1 nomor_identitas")} : QStringList());
    }

    // Figures of two forms that must agree are compared office by office.
    void figuresAgreeAcrossForms_data() {
        // Each row inserts figures for one office into two forms and says which office the
        // mismatch should be reported under.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("fault"); // "" = the rows alone differ
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("office");
        // "fixed assets" agrees at 100 against 100 until the fault sets the balance-sheet figure
        // to 90. "written-off principal" has no fault: 50 sits in 0101 with no matching 1500 row.
        // "closing cash" picks one 0100 position with LIMIT 1; its 0018 row is inserted with no
        // office, and the finding is expected under 000.
        const char* const cases[][6] = {
            {"fixed assets", "0800",
             "INSERT INTO `%1`.mirel_f0800 (sandi_kantor, jenis_aset, nilai_tercatat) VALUES ('002', '101', 100);\n"
             "INSERT INTO `%1`.mirel_f0100 (sandi_kantor, sandi_pos, jumlah) VALUES ('002', '1202010000', 100)",
             "UPDATE `%1`.mirel_f0100 SET jumlah = 90", "aset-tetap", "002"},
            {"year's result", "0200",
             "INSERT INTO `%1`.mirel_f0200 (sandi_kantor, sandi_pos, jumlah) VALUES ('003', '3104040400', 7);\n"
             "INSERT INTO `%1`.mirel_f0100 (sandi_kantor, sandi_pos, jumlah) VALUES ('003', '3105020000', 7)",
             "DELETE FROM `%1`.mirel_f0200", "laba-rugi", "003"},
            {"written-off principal", "1500",
             "INSERT INTO `%1`.mirel_f0101 (sandi_kantor, sandi_pos, jumlah) VALUES ('001', '6201020100', 50)", "",
             "hapus-buku", "001"},
            {"closing cash", "0018",
             "INSERT INTO `%1`.mirel_f0018 (sandi_pos, jumlah_T) VALUES ('60000000', 40);\n"
             "INSERT INTO `%1`.mirel_f0100 (sandi_kantor, sandi_pos, jumlah) SELECT '001', sandi, 40 FROM "
             "`%1`.mirel_ref_pos_form0100 WHERE kode_perk = '10101' LIMIT 1",
             "UPDATE `%1`.mirel_f0018 SET jumlah_T = 41", "kas-akhir", "000"},
        };
        for (const auto& c : cases)
            QTest::newRow(c[0]) << QString::fromUtf8(c[1]) << QString::fromUtf8(c[2]) << QString::fromUtf8(c[3])
                                << QString::fromUtf8(c[4]) << QString::fromUtf8(c[5]);
    }
    void figuresAgreeAcrossForms() {
        QFETCH(QString, form);
        QFETCH(QString, rows);
        QFETCH(QString, fault);
        QFETCH(QString, rule);
        QFETCH(QString, office);
        const auto ofRule = [&] { return findingsOf(form, rule); };
        run(rows);
        // With a fault, the rows must first agree, since no finding is allowed. Without one, the
        // rows are expected to differ already.
        if (!fault.isEmpty()) {
            QVERIFY2(ofRule().isEmpty(), qPrintable(FindingsText(ofRule())));
            run(fault);
        }
        const QList<Finding> found = ofRule();
        // Exactly one finding, at Error severity, under the expected office.
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.front().office, office);
        QCOMPARE(int(found.front().severity), int(Severity::Error));
    }

    // A quarter form is reported at quarter ends only: rows in another month are a warning, nothing else is checked.
    void quarterFormInAnotherMonth() {
        const forms::FormDecl* quarterly = nullptr;
        // Keeps the last record-list form due at quarter ends; QVERIFY fails the test if none is
        // declared.
        for (const forms::FormDecl* f : forms::AllForms())
            if (f->months == forms::FormMonths::QuarterEnd && f->shape == forms::FormShape::RecordList)
                quarterly = f;
        QVERIFY(quarterly);
        // Only flag_detail is set and every other column takes its default. November must still
        // give exactly the one bulan-laporan warning, which shows that no other check ran on the
        // row.
        t->exec(QStringLiteral("INSERT INTO `%1`.%2 (flag_detail) VALUES ('D01')").arg(db(), QString::fromUtf8(quarterly->table)));
        const QString code = QString::fromUtf8(quarterly->code);
        const QList<Finding> november = validate({code}, QDate(2024, 11, 30));
        QCOMPARE(november.size(), 1);
        QCOMPARE(november.front().rule, QStringLiteral("bulan-laporan"));
        QCOMPARE(int(november.front().severity), int(Severity::Warning));
        // At the December quarter end, the same row must not raise bulan-laporan; other findings
        // are allowed here.
        for (const Finding& f : validate({code}))
            QVERIFY2(f.rule != QLatin1String("bulan-laporan"), qPrintable(validation::FindingLine(f)));
    }

    // A missing table is a failure of that form's checks, not of the run.
    void missingTableFailsItsFormOnly() {
        // init restores the table for the next test.
        t->exec(QStringLiteral("DROP TABLE `%1`.mirel_f0016").arg(db()));
        NullProgress none;
        // Called directly, since the validate helper would abort on these failures.
        const validation::ValidationResult r =
            validation::Validate(t->dm(), {.reportDate = kDecember, .forms = {QStringLiteral("0016"), QStringLiteral("0600")}}, none);
        QCOMPARE(r.failures.size(), 2); // 0016 itself, and 0600's debtor check that reads it
        // Failures are prefixed with the form code, and 0016's comes first.
        QVERIFY(r.failures.front().startsWith(QLatin1String("0016: ")));
        // Only codes the catalog does not know are returned, in the order given.
        QCOMPARE(validation::UnknownForms({QStringLiteral("0600"), QStringLiteral("9999"), QStringLiteral("x")}),
                 (QStringList{QStringLiteral("9999"), QStringLiteral("x")}));
    }

    void reportsWriteWhatWasFound() {
        validation::ValidationResult r;
        // Built by hand, without the database. The fields are severity, form, office, row key,
        // column, rule and message. The first message holds a comma, quotes and markup, and the
        // second holds a line break, to test each format's escaping.
        r.findings = {{Severity::Error, QStringLiteral("0600"), QStringLiteral("001"), QStringLiteral("R1"),
                       QStringLiteral("kode_kelompok_kredit"), QStringLiteral("pemisah"),
                       QStringLiteral("Nilai \"a,b\" <b>x</b>")},
                      {Severity::Warning, QStringLiteral("0100"), {}, {}, {}, QStringLiteral("selisih"),
                       QStringLiteral("line\nbreak")}};
        const validation::ReportHeading heading{QStringLiteral("BPR <Demo> & Co"), kDecember, QStringLiteral("Dibuat")};
        const QString text = QString::fromUtf8(validation::WriteFindings(r, validation::ReportFormat::Text, heading));
        // Two findings give two newlines only because the message's own break is flattened.
        QCOMPARE(text.count(QLatin1Char('\n')), 2); // one line per finding, breaks in messages flattened
        QVERIFY(text.startsWith(QLatin1String("0600 001 R1 [error] pemisah kode_kelompok_kredit: ")));
        const QString csv = QString::fromUtf8(validation::WriteFindings(r, validation::ReportFormat::Csv, heading));
        // The CSV field is quoted because the message holds a comma, and its inner quotes are
        // doubled.
        QVERIFY(csv.contains(QLatin1String("\"Nilai \"\"a,b\"\" <b>x</b>\"")));
        const QJsonObject json =
            QJsonDocument::fromJson(validation::WriteFindings(r, validation::ReportFormat::Json, heading)).object();
        QCOMPARE(json.value(QLatin1String("errors")).toInt(), 1);
        QCOMPARE(json.value(QLatin1String("warnings")).toInt(), 1);
        // The period is the heading's date in ISO form.
        QCOMPARE(json.value(QLatin1String("period")).toString(), QStringLiteral("2024-12-31"));
        const QString html = QString::fromUtf8(validation::WriteFindings(r, validation::ReportFormat::Html, heading));
        // Both the heading and the message are HTML-escaped, and findings are grouped under a
        // heading per form.
        QVERIFY(html.contains(QLatin1String("BPR &lt;Demo&gt; &amp; Co")));
        QVERIFY(html.contains(QLatin1String("&lt;b&gt;x&lt;/b&gt;")));
        QVERIFY(!html.contains(QLatin1String("<b>x</b>")));
        QVERIFY(html.contains(QLatin1String("<h2>Form 0600</h2>")));
        // An unknown format name gives an empty result.
        QVERIFY(!validation::ReportFormatOf(QStringLiteral("xml")));
    }
};

MIREL_TEST(ValidationTest)
#include "tst_validation.moc"
