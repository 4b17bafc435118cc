// The workbooks as a spreadsheet user gets them, read back by readers no code
// of ours wrote: Export All Excel (one Excel 2007+ workbook per form) and a
// list window's Export (Excel 97-2003), with their header lines, typed cells,
// widths and the questions before anything is replaced.
#include "core/base/Progress.h"
#include "core/excel/ExportAllExcel.h"
#include "core/excel/ListExport.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordList.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"
#include "support/WorkbookReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;

namespace {

// Window caption handed to Export All Excel; the second header line the tests expect, "BPR Contoh
// (mirel2)", is the part of this caption after " - ".
const QString kCaption = QStringLiteral("MIREL :: Aplikasi Mirel Ver.1.0.0 - BPR Contoh (mirel2)");

// Builds the export scope for the month of the given date with fixed sector and institution codes;
// the institution code and the date reappear in file names, e.g. 2024-03-31 gives
// "...-20240331-600999-01.xls".
exports::ExportScope Scope(const QDate& period) {
    return {.choice = {.period = ReportMonth(period)}, .sectorCode = QStringLiteral("010201"),
            .institutionCode = QStringLiteral("600999")};
}

// Reads the JSON that ReadWorkbook returns; the tests use only the first sheet of each workbook.
QJsonObject FirstSheet(const QJsonObject& book) { return book[QStringLiteral("sheets")].toArray()[0].toObject(); }

int RowCount(const QJsonObject& sheet) { return int(sheet[QStringLiteral("rows")].toArray().size()); }

// Returns the whole cell object rather than its text, so the list-export test can check the font,
// size and border keys.
QJsonObject Cell(const QJsonObject& sheet, int r, int c) {
    return sheet[QStringLiteral("rows")].toArray()[r].toArray()[c].toObject();
}

// True only when the file opens and every byte is written; used to put earlier files in place
// before an export runs.
bool WriteText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so a missing file never compares equal to
// "earlier".
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ExcelExportTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Passed as both progress arguments of Export All Excel and as the progress of the list
    // export.
    NullProgress none;

    // Clears the prompter's shown texts and queues a single Yes, so texts() afterwards holds only
    // this run's messages.
    exports::ExportAllResult exportAll(const QDate& period, const QString& folder) {
        db->prompter().shown.clear();
        db->prompter().answers = {true};
        return excel::RunExportAllExcel(
            db->dm(), {.files = {.scope = Scope(period), .folder = folder}, .windowCaption = kCaption}, none, none);
    }

    // Runs a list window's Export for one form at 2024-03-31 with a fixed clock; that clock is
    // what makes the proposed file name predictable, e.g. form 0601 at 2024-04-02 09:05:07 gives
    // "LaporanMirel0601" + "02042024" + "090507" + ".xls".
    excel::ListExportResult exportList(const char* code, const QString& office, const QString& path,
                                       QList<bool> answers) {
        // FindForm's result is dereferenced without a check, so the code passed in must name a
        // known form.
        forms::RecordList list(db->dm(), *forms::FindForm(QString::fromLatin1(code)), QDate(2024, 3, 31));
        // An empty office leaves the list with its default office choice; otherwise the office
        // whose sandiCabang matches is chosen.
        if (!office.isEmpty())
            for (const Office& o : list.offices())
                if (o.sandiCabang == office)
                    list.chooseOffice(o);
        // Shown texts and proposed names are cleared so the checks that follow see only this
        // export; the queued answers feed the questions in order and the single input answers the
        // file-name prompt with the given path.
        db->prompter().shown.clear();
        db->prompter().proposed.clear();
        db->prompter().answers = answers;
        db->prompter().inputs = {path};
        return excel::RunListExport(list, {.now = QDateTime(QDate(2024, 4, 2), QTime(9, 5, 7))}, none);
    }

private slots:
    // Seeds two offices, two collateral rows of Form 0601 (one per office) and one row of Form
    // 0008, the data every test below reads back.
    void initTestCase() {
        db = std::make_unique<TestDb>(QStringLiteral("xl"));
        db->session().NamaBank = QStringLiteral("BPR Contoh");
        db->exec(QStringLiteral(
            "INSERT INTO app_kode_kantor (kode_kantor, kode_cabang, sandi_cabang, nama_kantor) VALUES "
            "('001','001','001','PUSAT'), ('002','002','002','CABANG A')"));
        // The first row carries an escaped quote, a euro sign, fractional amounts and a date; the
        // second a negative amount and a NULL date, so string, number, date and empty cells all
        // appear in the workbooks.
        db->exec(QStringLiteral(
            "INSERT INTO mirel_f0601 (flag_detail, sandi_kantor, no_agunan, no_rekening, jenis_agunan, alamat_agunan,"
            " nilai_diagunkan, nilai_agunan_nominal, nilai_agunan_penilai, nilai_agunan_tgl_penilaian,"
            " nilai_diperhitungkan_likuid, nilai_diperhitungkan_nonlikuid) VALUES "
            "('D01','001','AG-1','001-01-1','010','Jl. O''Brien \u20ac 1',1500000.50,2000000,'1','2024-03-15',0,"
            "1200000.25),"
            "('D01','002','AG-2','002-01-7','020','Jl. Raya 2',-750,800,'2',NULL,0,0)"));
        db->exec(QStringLiteral("INSERT INTO mirel_f0008 (flag_detail, sandi_pos, nilai_rasio) VALUES "
                                "('D01','100',12.5)"));
    }
    void cleanupTestCase() { db.reset(); }

    // One workbook per registry form under the text file's name ending
    // ".xls", Excel 2007+ inside; the three header lines, the column names,
    // then the rows as typed cells.
    void exportAllWritesEveryForm() {
        // A file named iphist.dat is written first; the export must delete it, as checked right
        // after the run.
        QTemporaryDir dir;
        QVERIFY(WriteText(dir.filePath(QStringLiteral("iphist.dat")), "old"));
        const exports::ExportAllResult r = exportAll(QDate(2024, 3, 31), dir.path());
        QCOMPARE(r.outcome, exports::ExportOutcome::Completed);
        QCOMPARE(db->prompter().texts().constLast(), QStringLiteral("Proses telah selesai...!"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("iphist.dat"))));
        QVERIFY(r.files.size() > 30);
        // Only the finished workbooks are in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), r.files.size());

        const QString path = dir.filePath(QStringLiteral("LBBPRK-0601-R-M-20240331-600999-01.xls"));
        // The name ends in ".xls" but the bytes must start with the ZIP signature, i.e. an Excel
        // 2007+ package.
        QVERIFY(ReadAll(path).startsWith("PK\x03\x04"));
        const QJsonObject book = ReadWorkbook(path);
        QVERIFY2(!book.contains(QStringLiteral("error")), qPrintable(book[QStringLiteral("error")].toString()));
        QCOMPARE(book[QStringLiteral("kind")].toString(), QStringLiteral("xlsx"));
        const QJsonObject sheet = FirstSheet(book);
        QCOMPARE(sheet[QStringLiteral("name")].toString(), QStringLiteral("mirel_f0601"));
        // RowTexts gives each cell as a type letter and its value: "s:" text, "n:" number, "d:"
        // date.
        QCOMPARE(RowTexts(sheet, 0), QStringList{QStringLiteral("s:BPR Contoh")});
        QCOMPARE(RowTexts(sheet, 1), QStringList{QStringLiteral("s:BPR Contoh (mirel2)")});
        QCOMPARE(RowTexts(sheet, 2), QStringList{QStringLiteral("s:Konsolidasi")});
        QCOMPARE(RowTexts(sheet, 3).mid(0, 3),
                 (QStringList{QStringLiteral("s:flag_detail"), QStringLiteral("s:sandi_kantor"),
                              QStringLiteral("s:no_agunan")}));
        // Six rows: three header lines, the column names, and the two seeded rows.
        QCOMPARE(RowCount(sheet), 6);
        const QStringList first = RowTexts(sheet, 4);
        QCOMPARE(first.value(5), QStringLiteral("s:Jl. O'Brien \u20ac 1"));
        // The stored 1500000.50 comes back as the number 1500000.5, not as text.
        QCOMPARE(first.value(6), QStringLiteral("n:1500000.5"));
        QCOMPARE(first.value(9), QStringLiteral("d:2024-03-15"));
        QCOMPARE(first.value(11), QStringLiteral("n:1200000.25"));
        QCOMPARE(RowTexts(sheet, 5).value(6), QStringLiteral("n:-750"));
        QCOMPARE(RowTexts(sheet, 5).value(9), QString()); // NULL date: an empty cell
        QCOMPARE(sheet[QStringLiteral("widths")].toArray()[0].toDouble(), 15.0);
    }

    // Outside its months a form's workbook has its header lines and captions only.
    void formOutsideItsMonthsHasNoRows() {
        QTemporaryDir dir;
        QCOMPARE(exportAll(QDate(2024, 7, 31), dir.path()).outcome, exports::ExportOutcome::Completed);
        // July is outside Form 0008's months, so its sheet has only the three header lines and the
        // column names: four rows.
        const QJsonObject july = FirstSheet(ReadWorkbook(dir.filePath(QStringLiteral("LBBPRK-0008-R-M-20240731-600999-01.xls"))));
        QCOMPARE(RowCount(july), 4);
        QCOMPARE(RowTexts(july, 3).value(1), QStringLiteral("s:sandi_pos"));
        // removeRecursively deletes the folder itself, so mkpath creates it again before the
        // September run.
        QDir(dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(dir.path()));
        QCOMPARE(exportAll(QDate(2024, 9, 30), dir.path()).outcome, exports::ExportOutcome::Completed);
        const QJsonObject september =
            FirstSheet(ReadWorkbook(dir.filePath(QStringLiteral("LBBPRK-0008-R-M-20240930-600999-01.xls"))));
        QCOMPARE(RowTexts(september, 4), (QStringList{QStringLiteral("s:D01"), QStringLiteral("s:100"),
                                                      QStringLiteral("n:12.5")}));
    }

    // No, a cancelled folder or a folder that cannot be written leave the
    // folder exactly as it was.
    void exportAllChangesNothingOnNoOrFailure() {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("LBBPRK-0601-R-M-20240331-600999-01.xls"));
        QVERIFY(WriteText(existing, "earlier"));
        // Answering No to the first question must cancel the run and keep the earlier workbook's
        // bytes.
        db->prompter().answers = {false};
        exports::ExportAllResult r = excel::RunExportAllExcel(
            db->dm(), {.files = {.scope = Scope(QDate(2024, 3, 31)), .folder = dir.path()}, .windowCaption = kCaption},
            none, none);
        QCOMPARE(r.outcome, exports::ExportOutcome::Cancelled);
        QCOMPARE(ReadAll(existing), QByteArray("earlier"));

        // The folder becomes read-only; where the process can still write (the isWritable check),
        // the failure case is skipped.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(dir.path()).isWritable() == false) {
            r = exportAll(QDate(2024, 3, 31), dir.path());
            QCOMPARE(r.outcome, exports::ExportOutcome::Failed);
            QVERIFY(db->prompter().texts().constLast().contains(QStringLiteral("Gagal menulis file")));
        }
        // Write permission is given back so the folder can be read and the temporary folder can
        // remove it.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ReadAll(existing), QByteArray("earlier"));
        // Only the earlier file remains: neither a failed nor a cancelled run leaves any file
        // behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // The list's rows as the window shows them: one office, its name in the
    // third header line, captions of the grid, the width rule, bordered
    // "Arial Narrow" 8 data cells.
    void listExportOfOneOffice() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("agunan.xls"));
        // Choosing office "002" leaves one of the two seeded rows.
        const excel::ListExportResult r = exportList("0601", QStringLiteral("002"), path, {true});
        QCOMPARE(r.outcome, excel::ListExportOutcome::Completed);
        QCOMPARE(r.rows, 1);
        QCOMPARE(db->prompter().texts().constFirst(),
                 QStringLiteral("Yakin ingin mengexport data dalam bentuk file excel ?"));
        // With no path given, the proposed name lies in the home directory and is built from the
        // form code and the fixed clock.
        QCOMPARE(db->prompter().proposed,
                 QStringList{QDir::home().filePath(QStringLiteral("LaporanMirel060102042024090507.xls"))});

        const QJsonObject book = ReadWorkbook(path);
        QVERIFY2(!book.contains(QStringLiteral("error")), qPrintable(book[QStringLiteral("error")].toString()));
        QCOMPARE(book[QStringLiteral("kind")].toString(), QStringLiteral("xls"));
        const QJsonObject sheet = FirstSheet(book);
        QCOMPARE(sheet[QStringLiteral("name")].toString(), QStringLiteral(" Daftar Rekening Agunan"));
        QCOMPARE(RowTexts(sheet, 0), QStringList{QStringLiteral("s:BPR Contoh")});
        QCOMPARE(RowTexts(sheet, 2), QStringList{QStringLiteral("s:002 - CABANG A")});
        QCOMPARE(RowTexts(sheet, 3).value(0), QStringLiteral("s:Sandi Kantor"));
        // Five rows: three header lines, the grid captions and the one row of office 002.
        QCOMPARE(RowCount(sheet), 5);
        const QStringList row = RowTexts(sheet, 4);
        // Columns here follow the grid, so the amount -750 sits in column 5, while in the Export
        // All workbook it is in column 6.
        QCOMPARE(row.value(0), QStringLiteral("s:002"));
        QCOMPARE(row.value(5), QStringLiteral("n:-750"));
        const QJsonArray widths = sheet[QStringLiteral("widths")].toArray();
        QCOMPARE(widths[0].toDouble(), 3.0);   // sandi_kantor: its size
        QCOMPARE(widths[1].toDouble(), 30.0);  // no_agunan: 30
        QCOMPARE(widths[4].toDouble(), 30.0);  // alamat_agunan: over 30
        QCOMPARE(widths[5].toDouble(), 15.0);  // an amount has no size
        const QJsonObject amount = Cell(sheet, 4, 5);
        QCOMPARE(amount[QStringLiteral("font")].toString(), QStringLiteral("Arial Narrow"));
        QCOMPARE(amount[QStringLiteral("size")].toDouble(), 8.0);
        QCOMPARE(amount[QStringLiteral("border")].toInt(), 7); // hair line
    }

    // An empty list is refused (but Form 0007's, which is written with its
    // headers only); a given file is replaced only after the question.
    void listExportRefusalsAndQuestions() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kosong.xls"));
        // Form 0400 has no seeded rows, so the export is refused with a message and no file is
        // written.
        QCOMPARE(exportList("0400", QString(), path, {true}).outcome, excel::ListExportOutcome::Empty);
        QCOMPARE(db->prompter().texts().constLast(),
                 QStringLiteral("Maaf, Data masih kosong !, Export tidak dapat diproses...!"));
        QVERIFY(!QFile::exists(path));

        // Form 0007 is also empty but is written anyway, with its own question text and a proposed
        // name built from the same fixed clock.
        QCOMPARE(exportList("0007", QString(), path, {true}).outcome, excel::ListExportOutcome::Completed);
        QCOMPARE(db->prompter().texts().constFirst(), QStringLiteral("Yakin ingin mengexport data ini?"));
        QVERIFY(db->prompter().proposed.constFirst().endsWith(QStringLiteral("/Laporan YDT02042024090507.xls")));
        const QJsonObject sheet = FirstSheet(ReadWorkbook(path));
        // Four rows: the header lines and the captions, no data.
        QCOMPARE(RowCount(sheet), 4);
        QCOMPARE(RowTexts(sheet, 2), QStringList{QStringLiteral("s:Laporan Daftar Pinjaman Yang diterima")});

        // A file named on the command line: asked, and No keeps it.
        QVERIFY(WriteText(path, "earlier"));
        // No office is chosen here, so the list holds both seeded rows of Form 0601.
        forms::RecordList list(db->dm(), *forms::FindForm(QStringLiteral("0601")), QDate(2024, 3, 31));
        // The first answer agrees to export; the second is asked because the file exists, and No
        // keeps it unchanged.
        db->prompter().answers = {true, false};
        QCOMPARE(excel::RunListExport(list, {.path = path}, none).outcome, excel::ListExportOutcome::Cancelled);
        QCOMPARE(ReadAll(path), QByteArray("earlier"));
        db->prompter().answers = {true, true};
        // Yes to both replaces the file; its six rows are four header and caption lines plus the
        // two rows of both offices.
        QCOMPARE(excel::RunListExport(list, {.path = path}, none).outcome, excel::ListExportOutcome::Completed);
        QCOMPARE(RowCount(FirstSheet(ReadWorkbook(path))), 6);
    }
};

MIREL_TEST(ExcelExportTest)
#include "tst_excelexport.moc"
