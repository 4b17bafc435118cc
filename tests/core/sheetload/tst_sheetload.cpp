// "Buka File Excel" on the real tables: Form 0007's sheet replaces the rows
// (both workbook kinds, blank customer numbers left out), Form 0602's "Rekap"
// adds new accounts and refreshes only the seven columns of known ones, and
// every refused sheet leaves the table exactly as it was, naming the place.
#include "core/base/Progress.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordHooks.h"
#include "core/forms/SheetLoadDecl.h"
#include "core/sheetload/ExcelLoad.h"
#include "support/Faults.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/WorkbookFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mirel;
using namespace mirel::test;

namespace {

// Dereferences the lookup, so the code must be a form in the catalog.
const forms::FormDecl& Form(const char* code) { return *forms::FindForm(QString::fromLatin1(code)); }

// A row of Python cell literals, and one sheet of such rows.
QString Row(const QStringList& cells) { return QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']'); }
// Builds a Python list holding one (name, rows) pair; for example Sheet("Data", {Row({"1",
// "'a'"})}) gives [("Data", [[1,'a']])].
QString Sheet(const QString& name, const QStringList& rows) {
    return QStringLiteral("[(\"%1\", [%2])]").arg(name, rows.join(QLatin1Char(',')));
}

// Form 0007, columns A-R in table order.
const QStringList kLoan1 = {"'D01'",     "'C-001'", "'100'",   "'600001'", "'0391'",    "'01'",
                            "'2'",       "D(2024,1,15)", "D(2026,1,15)", "7.5", "'1'", "1000000",
                            "'203'",     "1500000", "800000.25", "1000",  "500",       "798500.25"};
// A copy with one cell replaced; the index is 0-based, so 7 is sheet column H, which the messages
// below name jangka_waktu_mulai.
QStringList With(QStringList cells, int column, const QString& cell) {
    cells[column] = cell;
    return cells;
}
// The same loan spelt differently: a numeric customer number, a text date read as MM/dd/yyyy
// (02/01/2024 gives 2024-02-01), no end date (stored NULL), numbers as text with thousand
// separators and blanks, and an empty text and None as amounts, both stored as 0.
const QStringList kLoan2 = {"'D01'", "12345", "'100'", "'600002'", "'0391'", "'02'", "'1'", "'02/01/2024'", "None",
                            "'8'",   "'1'",   "'2,500,000'", "'203'", "0", "' 1,234,567.46 '", "''", "None",
                            "1234567.46"};

// Five rows: two loans, one without customer number, one empty row, and a third loan whose
// customer number holds a quote and a backslash and must be stored as O'Brien\x.
QString Good0007() {
    return Sheet(QStringLiteral("Pinjaman"),
                 {Row(kLoan1), Row(kLoan2),
                  // No customer number: left out, whatever else it holds.
                  Row(With(With(kLoan1, 1, "None"), 14, "'bukan angka'")), Row({}),
                  Row(With(With(kLoan1, 1, "'O\\'Brien\\\\x'"), 3, "'600003'"))});
}
// In table-key order, so 12345 sorts before C-001 and O'Brien\x; the LAMA row that init() puts in
// is gone because the sheet replaces the rows. The last amount of each row is the net: 800000.25 -
// 1000 - 500 = 798500.25, and 1234567.46 - 0 - 0 for the second.
const QStringList kGood0007Rows = {
    "D01|12345|100|600002|0391|02|1|2024-02-01|NULL|8.000000|1|2500000.000000|203|0.000000|1234567.460000|"
    "0.000000|0.000000|1234567.460000",
    "D01|C-001|100|600001|0391|01|2|2024-01-15|2026-01-15|7.500000|1|1000000.000000|203|1500000.000000|"
    "800000.250000|1000.000000|500.000000|798500.250000",
    "D01|O'Brien\\x|100|600003|0391|01|2|2024-01-15|2026-01-15|7.500000|1|1000000.000000|203|1500000.000000|"
    "800000.250000|1000.000000|500.000000|798500.250000",
};

// Form 0602's "Rekap": four title rows (whose texts under amount captions
// are never read), then columns A-Q.
const QStringList kTitles = {R"(["REKAP KREDIT SINDIKASI"])", R"(["Periode", "November 2024"])", "[]",
                             R"(["Sandi Kantor", "ID", "Identitas", "Rekening", "Plafon", "Baki Debet"])"};
// Account A1 matches the existing row; its 999 plafonds, other office and parties, and PK-BARU
// must not be taken, only its seven update columns.
const QStringList kSyndicated = {"'002'", "'CIF9'", "'9999'", "'A1'", "999", "80", "999", "40", "'600009'",
                                 "'2'",   "'PK-BARU'", "'2'", "3", "7", "8", "9.5", "'10'"};
// Account A2 is new and so is added whole; '1,000' as text becomes 1000.000000.
const QStringList kNewSyndicated = {"'001'", "'CIF2'", "'3202'", "'A2'", "'1,000'", "900", "500", "450",
                                    "'600002'", "'2'", "'PK-2'", "'1'", "'1'", "0", "0", "0", "0"};

// One existing account, A1, which init() restores before every test.
const char* const kExisting0602 =
    "INSERT INTO mirel_f0602 VALUES ('D01','001','CIF1','3201','A1',100,90,50,45,'600001','1','PK-LAMA','1','1',"
    "1,1,1,1)";

} // namespace

class SheetLoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;
    QTemporaryDir dir;
    NullProgress none;

    // Writes the given sheets as a workbook of `kind` under the temporary directory and returns
    // its path.
    QString workbook(const QString& name, WorkbookKind kind, const QString& sheets) {
        return FixtureWorkbook(dir, name, kind, sheets);
    }

    // Every column of every row, NULL spelt out, in key order.
    QStringList rows(const forms::FormDecl& form) {
        // IFNULL per column, because CONCAT_WS would skip a NULL and shift the later fields.
        QStringList columns;
        for (const forms::ColumnDecl& c : form.columns)
            columns << QStringLiteral("IFNULL(%1, 'NULL')").arg(QString::fromLatin1(c.name));
        QStringList key;
        for (const char* k : form.tableKey())
            key << QString::fromLatin1(k);
        return t->column(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM %2 ORDER BY %3")
                             .arg(columns.join(QLatin1Char(',')), QString::fromLatin1(form.table),
                                  key.join(QLatin1Char(','))));
    }

    sheetload::ExcelLoadRun load(const char* code, const QString& path) {
        t->prompter().shown.clear();
        // A single yes answer for the confirmation question.
        t->prompter().answers = {true};
        return sheetload::RunExcelLoad(t->dm(), Form(code), path, none);
    }

private slots:
    void initTestCase() { t = std::make_unique<TestDb>(QStringLiteral("sheet")); }
    void cleanupTestCase() { t.reset(); }
    // Before each test, mirel_f0007 holds one LAMA row and mirel_f0602 the A1 row, so a test can
    // see rows replaced, updated or kept, and `before` is never empty.
    void init() {
        t->exec(QStringLiteral("DELETE FROM mirel_f0007"));
        t->exec(QStringLiteral("INSERT INTO mirel_f0007 (no_cif, sandi_bank, jangka_waktu_mulai) "
                               "VALUES ('LAMA', '600000', '2020-01-01')"));
        t->exec(QStringLiteral("DELETE FROM mirel_f0602"));
        t->exec(QString::fromLatin1(kExisting0602));
    }

    // Each declared sheet column, blank-skip column and update column is a
    // column of its form; an update touches no key column.
    void declarationsNameTheirForms() {
        // Counts the forms with a sheet-load declaration; exactly two are expected.
        int declared = 0;
        for (const forms::FormDecl* form : forms::AllForms()) {
            const forms::SheetLoadDecl* decl = forms::RecordHooksOf(*form).sheetLoad;
            if (!decl)
                continue;
            ++declared;
            QVERIFY2(form->shape == forms::FormShape::RecordList, form->code);
            QStringList loaded;
            for (const char* c : decl->columns) {
                QVERIFY2(form->findColumn(c), c);
                loaded << QString::fromLatin1(c);
            }
            // An empty column list means every form column is loaded.
            if (decl->columns.empty())
                for (const forms::ColumnDecl& c : form->columns)
                    loaded << QString::fromLatin1(c.name);
            if (decl->skipBlank)
                QVERIFY2(loaded.contains(QString::fromLatin1(decl->skipBlank)), decl->skipBlank);
            for (const char* u : decl->updateColumns) {
                QVERIFY2(loaded.contains(QString::fromLatin1(u)), u);
                for (const char* k : form->tableKey())
                    QVERIFY2(qstrcmp(u, k) != 0, u);
            }
            // A declaration with update columns must load every key column as well, since loaded
            // rows are matched to existing ones by key.
            if (!decl->updateColumns.empty())
                for (const char* k : form->tableKey())
                    QVERIFY2(loaded.contains(QString::fromLatin1(k)), k);
        }
        QCOMPARE(declared, 2);
    }

    void form0007ReplacesTheRows_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("xlsx") << int(WorkbookKind::Xlsx);
        QTest::newRow("xls") << int(WorkbookKind::Xls);
    }
    void form0007ReplacesTheRows() {
        QFETCH(int, kind);
        const QString path = workbook(QStringLiteral("f0007.bin"), WorkbookKind(kind), Good0007());
        const sheetload::ExcelLoadRun run = load("0007", path);
        QVERIFY2(run.load.ok(), qPrintable(run.load.problems.lines().join('\n')));
        QCOMPARE(int(run.outcome), int(sheetload::ExcelLoadRun::Outcome::Loaded));
        // Five sheet rows give three loaded and one skipped (the row without customer number); the
        // empty row counts as neither.
        QCOMPARE(run.load.rows, 3);
        QCOMPARE(run.load.skipped, 1);
        // Exactly two messages: the question and the completion notice.
        QCOMPARE(t->prompter().texts(),
                 (QStringList{"Jalankan Proses Import ?", "Proses Import Selesai..."}));
        QCOMPARE(rows(Form("0007")), kGood0007Rows);
    }

    // The net outstanding is the outstanding less costs and discount, whatever the sheet says.
    void form0007NetOutstandingIsComputed() {
        // The sheet's net outstanding is 1, but the stored value is 800000.25 - 1000 - 500 =
        // 798500.25.
        const QString path = workbook(QStringLiteral("f0007.xlsx"), WorkbookKind::Xlsx,
                                      Sheet(QStringLiteral("Pinjaman"), {Row(With(kLoan1, 17, "1"))}));
        QVERIFY(load("0007", path).load.ok());
        QCOMPARE(t->value(QStringLiteral("SELECT baki_debet_neto FROM mirel_f0007")), QStringLiteral("798500.250000"));
    }

    void form0602UpdatesSevenColumns_data() { form0007ReplacesTheRows_data(); }
    void form0602UpdatesSevenColumns() {
        QFETCH(int, kind);
        const QString path = workbook(QStringLiteral("f0602.bin"), WorkbookKind(kind),
                                      Sheet(QStringLiteral("Rekap"), kTitles + QStringList{Row(kSyndicated),
                                                                                            Row(kNewSyndicated)}));
        const sheetload::ExcelLoadRun run = load("0602", path);
        QVERIFY2(run.load.ok(), qPrintable(run.load.problems.lines().join('\n')));
        // Two data rows after the four titles: A1 updated, A2 added.
        QCOMPARE(run.load.rows, 2);
        QCOMPARE(run.load.added, 1);
        // A1 keeps office, parties, plafonds, bank, status, agreement and the
        // reporting bank's share; balances, quality and arrears come from the sheet.
        QCOMPARE(rows(Form("0602")),
                 (QStringList{"D01|001|CIF1|3201|A1|100.000000|80.000000|50.000000|40.000000|600001|1|PK-LAMA|1|3|"
                              "7.000000|8.000000|9.500000|10.000000",
                              "D01|001|CIF2|3202|A2|1000.000000|900.000000|500.000000|450.000000|600002|2|PK-2|1|1|"
                              "0.000000|0.000000|0.000000|0.000000"}));
        // Loading the same sheet again changes nothing and adds nothing.
        const QStringList after = rows(Form("0602"));
        // A second load of the same file adds no row and leaves every column as it was.
        QCOMPARE(load("0602", path).load.added, 0);
        QCOMPARE(rows(Form("0602")), after);
    }

    // Of two rows of one account the later one's columns win, as row by row would.
    void form0602LaterRowWins() {
        // Index 12 is sheet column M, which the test reads as kualitas: 4 in the first row, 5 in
        // the second, and 5 must remain.
        const QString path = workbook(
            QStringLiteral("f0602.xlsx"), WorkbookKind::Xlsx,
            Sheet(QStringLiteral("Rekap"), kTitles + QStringList{Row(With(kSyndicated, 12, "'4'")),
                                                                 Row(With(kSyndicated, 12, "'5'"))}));
        QVERIFY(load("0602", path).load.ok());
        QCOMPARE(t->value(QStringLiteral("SELECT kualitas FROM mirel_f0602 WHERE no_rekening = 'A1'")),
                 QStringLiteral("5"));
    }

    void refusedSheetsChangeNothing_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sheets");
        QTest::addColumn<QStringList>("problems");
        const int xlsx = int(WorkbookKind::Xlsx);
        const int xls = int(WorkbookKind::Xls);
        const QString good = Good0007();
        // Both bad dates are reported, each with its row: 31/01/2024 has no month 31, and
        // 2/30/2024 is not a day. Rows count from 1 here because the sheet has no titles.
        QTest::newRow("bad dates, each named")
            << "0007" << "f.xlsx" << xlsx
            << Sheet("Sheet1", {Row(kLoan1), Row(With(kLoan1, 7, "'31/01/2024'")), Row(With(kLoan2, 8, "'2/30/2024'"))})
            << QStringList{
                   R"(f.xlsx, sheet "Sheet1", baris 2, kolom H (jangka_waktu_mulai): bukan tanggal MM/dd/yyyy: "31/01/2024")",
                   R"(f.xlsx, sheet "Sheet1", baris 3, kolom I (jangka_waktu_jatuh_tempo): bukan tanggal MM/dd/yyyy: "2/30/2024")"};
        // A decimal comma is not read as a number.
        QTest::newRow("text in an amount column")
            << "0007" << "f.xls" << xls << Sheet("Data", {Row(kLoan1), Row(With(kLoan2, 11, "'12,5'"))})
            << QStringList{R"(f.xls, sheet "Data", baris 2, kolom L (plafon): bukan angka: "12,5")"};
        QTest::newRow("a date where an amount goes, a number where a date goes")
            << "0007" << "f.xlsx" << xlsx << Sheet("Data", {Row(With(With(kLoan1, 14, "D(2024,1,1)"), 7, "45000"))})
            << QStringList{
                   R"(f.xlsx, sheet "Data", baris 1, kolom H (jangka_waktu_mulai): angka 45000, bukan tanggal (sel tanggal atau teks MM/dd/yyyy))",
                   R"(f.xlsx, sheet "Data", baris 1, kolom O (baki_debet): tanggal 01/01/2024, bukan angka)"};
        // A blank key column is refused rather than skipped.
        QTest::newRow("blank start date (part of the key)")
            << "0007" << "f.xlsx" << xlsx << Sheet("Data", {Row(With(kLoan1, 7, "None"))})
            << QStringList{R"(f.xlsx, sheet "Data", baris 1, kolom H (jangka_waktu_mulai): tanggal kosong; kolom ini bagian dari kunci baris)"};
        // The Python expression 'C' * 21 gives 21 characters, one more than the column holds.
        QTest::newRow("customer number too long")
            << "0007" << "f.xlsx" << xlsx << Sheet("Data", {Row(With(kLoan1, 1, "'C' * 21"))})
            << QStringList{R"(f.xlsx, sheet "Data", baris 1, kolom B (no_cif): 21 karakter, kolom menampung 20)"};
        // 'c-001 ' differs from row 1's C-001 only in case and a trailing blank and is still the
        // same key; row 3 is named with row 1.
        QTest::newRow("two rows of one key")
            << "0007" << "f.xlsx" << xlsx
            << Sheet("Data", {Row(kLoan1), Row(kLoan2), Row(With(With(kLoan1, 1, "'c-001 '"), 16, "1"))})
            << QStringList{R"(f.xlsx, sheet "Data", baris 3: kunci (no_cif, sandi_bank, jangka_waktu_mulai) sama dengan baris 1)"};
        QTest::newRow("no sheet Rekap")
            << "0602" << "f.xlsx" << xlsx << Sheet("Sheet1", kTitles + QStringList{Row(kSyndicated)})
            << QStringList{R"(f.xlsx: sheet "Rekap" tidak ada; sheet dalam file: Sheet1)"};
        // Four title rows plus the second data row give sheet row 6.
        QTest::newRow("text in an amount column of Rekap")
            << "0602" << "f.xls" << xls
            << Sheet("Rekap", kTitles + QStringList{Row(kNewSyndicated), Row(With(kSyndicated, 15, "'sembilan'"))})
            << QStringList{R"(f.xls, sheet "Rekap", baris 6, kolom P (hari_tunggakan_pokok): bukan angka: "sembilan")"};
        // With only titles, the data would start at row 5, the row after the four titles.
        QTest::newRow("titles only: rather a wrong sheet than an empty table")
            << "0602" << "f.xlsx" << xlsx << Sheet("Rekap", kTitles)
            << QStringList{R"(f.xlsx: sheet "Rekap" tidak berisi baris data (dari baris 5))"};
        // A customer number of blanks counts as blank, so the only row is left out and none
        // remains.
        QTest::newRow("only a row without customer number")
            << "0007" << "f.xls" << xls << Sheet("Data", {Row(With(kLoan1, 1, "'  '"))})
            << QStringList{R"(f.xls: sheet "Data" tidak berisi baris data (dari baris 1))"};
        // A negative kind -k-1 means "write kind k, then cut the file"; it is decoded back with
        // -kind - 1 below. Kind 99 means a plain text file.
        QTest::newRow("truncated xlsx") << "0007" << "f.xlsx" << -xlsx - 1 << good
                                        << QStringList{"f.xlsx: file Excel rusak atau terpotong ("};
        QTest::newRow("truncated xls") << "0602" << "f.xls" << -xls - 1 << good
                                       << QStringList{"f.xls: file Excel rusak atau terpotong ("};
        QTest::newRow("text file named .xls") << "0007" << "f.xls" << 99 << QString()
                                              << QStringList{"f.xls: bukan file Excel (.xls atau .xlsx)"};
    }
    void refusedSheetsChangeNothing() {
        QFETCH(QString, form);
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(QString, sheets);
        QFETCH(QStringList, problems);
        const QString path = dir.filePath(file);
        // Removes any file of this name left by an earlier row, so only this row's file is loaded.
        QFile::remove(path);
        if (kind == 99) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("H01|010201|600999|2024-11-30|LBBPRK|0007|0|\r\nD01|C1\r\n");
        } else if (kind < 0) {
            // Cut in half after writing.
            const QString whole = workbook(QStringLiteral("whole.bin"), WorkbookKind(-kind - 1), sheets);
            QFile in(whole);
            QVERIFY(in.open(QIODevice::ReadOnly));
            const QByteArray bytes = in.readAll();
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // Keeps the first half of the bytes, so the workbook is cut partway through.
            out.write(bytes.left(bytes.size() / 2));
        } else {
            workbook(file, WorkbookKind(kind), sheets);
        }
        const forms::FormDecl& decl = *forms::FindForm(form);
        const QStringList before = rows(decl);
        QVERIFY(!before.isEmpty());

        const sheetload::ExcelLoadRun run = load(form.toLatin1().constData(), path);
        QCOMPARE(int(run.outcome), int(sheetload::ExcelLoadRun::Outcome::Failed));
        const QStringList lines = run.load.problems.lines();
        // Same number of lines, each starting with the expected text; the truncated-file messages
        // continue after "(" with detail from the reader.
        QCOMPARE(lines.size(), problems.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].startsWith(problems[i]), qPrintable(lines[i]));
        QCOMPARE(rows(decl), before);
        // Two messages: the question, then the refusal, giving the number of problems and the
        // first of them; the bad-dates row, for example, must report 2.
        QCOMPARE(t->prompter().texts().size(), 2);
        QCOMPARE(t->prompter().texts().last(),
                 QStringLiteral("File Excel tidak diimport: %1 kesalahan, data tidak berubah.\n").arg(lines.size()) +
                     lines.first());
    }

    // The connection killed or the form's table refusing writes halfway: the
    // rows as they were, the reason shown, one line in the error files.
    void brokenLoadChangesNothing_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("killed"); // else the table refuses writes
        QTest::newRow("0007 killed") << "0007" << true;
        QTest::newRow("0007 refused") << "0007" << false;
        QTest::newRow("0602 killed") << "0602" << true;
        QTest::newRow("0602 refused") << "0602" << false;
    }
    void brokenLoadChangesNothing() {
        QFETCH(QString, code);
        QFETCH(bool, killed);
        const QString path =
            code == QLatin1String("0007")
                ? workbook(QStringLiteral("f0007.xlsx"), WorkbookKind::Xlsx, Good0007())
                : workbook(QStringLiteral("f0602.xlsx"), WorkbookKind::Xlsx,
                           Sheet(QStringLiteral("Rekap"), kTitles + QStringList{Row(kSyndicated), Row(kNewSyndicated)}));
        const forms::FormDecl& form = Form(qPrintable(code));
        const QStringList before = rows(form);
        // Lines already in both error files, so exactly one new line can be required afterwards.
        const qsizetype logged = FileLines(t->folder() + QStringLiteral("/Mirel.err")) +
                                 FileLines(t->folder() + QStringLiteral("/DalimaOnline.err"));
        // A second connection, used to kill t's connection by its id or to hold the refusal on the
        // form's table.
        db::Connection other;
        other.open(ServerOptions());
        const QString victim = t->value(QStringLiteral("SELECT CONNECTION_ID()"));
        std::unique_ptr<RefusedWrites> refusal;
        if (!killed)
            refusal = std::make_unique<RefusedWrites>(other, QStringLiteral("`%1`.%2").arg(t->name(), QString::fromLatin1(form.table)),
                                                      QStringLiteral("tabel dikunci untuk uji"));
        // In the killed case the callback kills t's connection during the load, and fired() must
        // be true afterwards; the refused case passes 0 as the first argument.
        StepFault fault(killed ? 1 : 0, [&] { other.exec(QStringLiteral("KILL CONNECTION ") + victim); });
        t->prompter().shown.clear();
        t->prompter().answers = {true};
        const sheetload::ExcelLoadRun run = sheetload::RunExcelLoad(t->dm(), form, path, fault);
        // The refusal is released right after the load, so the table takes writes again for the
        // checks and the tests that follow.
        refusal.reset();
        if (killed)
            QVERIFY(fault.fired());
        QCOMPARE(int(run.outcome), int(sheetload::ExcelLoadRun::Outcome::Failed));
        QCOMPARE(rows(form), before);
        // Whichever way the load broke, the last message is the refusal.
        const QString told = t->prompter().texts().last();
        QVERIFY2(told.startsWith(QStringLiteral("File Excel tidak diimport")), qPrintable(told));
        QCOMPARE(FileLines(t->folder() + QStringLiteral("/Mirel.err")) +
                     FileLines(t->folder() + QStringLiteral("/DalimaOnline.err")) - logged,
                 1);
    }

    // No to the question: the file is not even read.
    void declinedChangesNothing() {
        // The path does not exist, so any attempt to read it would fail; getting Declined with
        // only the question shown proves it was never opened.
        const QStringList before = rows(Form("0007"));
        t->prompter().shown.clear();
        t->prompter().answers = {false};
        const sheetload::ExcelLoadRun run =
            sheetload::RunExcelLoad(t->dm(), Form("0007"), dir.filePath(QStringLiteral("tidak-ada.xlsx")), none);
        QCOMPARE(int(run.outcome), int(sheetload::ExcelLoadRun::Outcome::Declined));
        QCOMPARE(t->prompter().texts(), QStringList{"Jalankan Proses Import ?"});
        QCOMPARE(rows(Form("0007")), before);
    }
};

MIREL_TEST(SheetLoadTest)
#include "tst_sheetload.moc"
