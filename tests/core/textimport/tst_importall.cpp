// Import All and Import TXT on a whole working database: every form of the
// registry comes back from its own files, the forms change together or not at
// all, and an archived month is never overwritten.
#include "core/base/Progress.h"
#include "core/base/SqlText.h"
#include "core/export/ExportAll.h"
#include "core/forms/FormCatalog.h"
#include "core/textimport/ImportAll.h"
#include "core/textimport/ImportText.h"
#include "support/FolderContents.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;
using namespace mirel::textimport;

namespace {

// Report date every test works on; it has to agree with the 20241231 in FileOf's names and with
// the '2024-12-31' archive row that archivedMonthRefused inserts.
const QDate kDecember(2024, 12, 31);

// Every export and import here gets this one scope, so the institution code 600999 is the one
// FileOf puts in each name, and ArchiveCode in archivedMonthRefused is derived from its choice.
exports::ExportScope Scope() {
    return {.choice = {.period = ReportMonth(kDecember)}, .sectorCode = QStringLiteral("010201"),
            .institutionCode = QStringLiteral("600999")};
}

QString FileOf(const QString& folder, const char* form) {
    // Gives the path of one form's file as the tests expect the export to write it; for form
    // "0700" that is folder + "/LBBPRK-0700-R-M-20241231-600999-01.txt", the same name
    // allOrNothing expects at the start of its problem text.
    return folder + QStringLiteral("/LBBPRK-%1-R-M-20241231-600999-01.txt").arg(QLatin1String(form));
}

// A value of the column for generated row `r`: texts with a quote, a
// backslash and letters of the code page, unique by row where they are long
// enough; signed amounts with decimals; empty dates now and then.
QString GeneratedValue(const forms::ColumnDecl& c, int r, int col) {
    switch (c.type) {
    case forms::ColumnType::Text: {
        // flag_detail always gets 'D01', the marker the detail lines of the files start with,
        // whatever the row.
        if (QLatin1String(c.name) == QLatin1String("flag_detail"))
            return QStringLiteral("'D01'");
        // Codes such as a kind "01"/"02", which the forms' conditions read.
        if (c.width > 0 && c.width <= 2)
            return QuoteSql(QStringLiteral("%1").arg(1 + r % 2, c.width, 10, QLatin1Char('0')));
        // The row and column numbers in front keep the text distinct per row even after cutting;
        // for r = 1 and col = 3 it starts "13O'Br\i", and a width of 5 keeps "13O'B"; trimmed()
        // removes any blank the cut leaves at the end.
        const QString text = QString::number(r) + QString::number(col) + QStringLiteral("O'Br\\i\u00e9n \u20ac x");
        return QuoteSql(c.width > 0 ? text.left(c.width).trimmed() : text);
    }
    case forms::ColumnType::Number:
        // Each arg fills the lowest placeholder left, so r = 1 and col = 2 give "-1002.25" (sign
        // from the odd row, 1000*1+2, then 1*25 % 100 = 25), and r = 2, col = 0 gives "2000.50".
        return QStringLiteral("%1%2.%3").arg(r % 2 ? "-" : "").arg(1000 * r + col).arg(r * 25 % 100, 2, 10, QChar('0'));
    case forms::ColumnType::Integer:
        return QString::number(7 * r + col);
    case forms::ColumnType::SmallInt:
        // Alternates between 1 and 2 across rows and columns, so small codes stay at values a
        // condition can read.
        return QString::number(1 + (r + col) % 2);
    case forms::ColumnType::Date:
        // The % binds before the sums, so the day is r + (col % 20) + 1; r = 1 and col = 4 give
        // '2024-12-6'. Row 0 is always NULL, and rows 1 and 2 stay between day 2 and day 22.
        return r % 3 == 0 ? QStringLiteral("NULL") : QStringLiteral("'2024-12-%1'").arg(r + col % 20 + 1);
    }
    // Reached only for a column type that no case above lists.
    return {};
}

} // namespace

// One TestDb serves every test function in turn, so each test takes its own snapshot of rows with
// rowsOf and compares against that snapshot rather than against fixed values.
class ImportAllTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Given for both progress arguments of the runs, so nothing is shown while they work.
    NullProgress none;

    void exportTo(const QString& folder) {
        // Queues one "yes" so any question the export asks is answered without a person.
        db->prompter().answers = {true};
        const exports::ExportAllResult r =
            exports::RunExportAll(db->dm(), {.scope = Scope(), .folder = folder, .confirmKind = false}, none, none);
        QCOMPARE(r.outcome, exports::ExportOutcome::Completed);
    }

    ImportAllResult importFrom(const QString& folder) {
        // Clearing the shown messages first means prompter().texts() afterwards holds only this
        // import's messages; archivedMonthRefused compares that whole list.
        db->prompter().shown.clear();
        // One "yes" for the import's confirmation question; a test that needs "no" must set the
        // answers itself, as importText does.
        db->prompter().answers = {true};
        return RunImportAll(db->dm(), {.scope = Scope(), .folder = folder}, none, none);
    }

    QString rowsOf(const char* table) {
        // Each row becomes one "flag|kualitas|amount" line and the lines are joined, giving one
        // string per table that changes whenever any row's amount changes.
        return db->column(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM %2")
                              .arg(QStringLiteral("flag_detail, kualitas, baki_debet"), QLatin1String(table)))
            .join(QLatin1Char('\n'));
    }

    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // Truncate drops anything an earlier test left at the same path.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void initTestCase() {
        // Tables are filled once here; every test after this one starts from what the tests before
        // it left behind.
        db = std::make_unique<TestDb>(QStringLiteral("ia"));
        // Three generated rows in every form table.
        for (const forms::FormDecl* form : forms::AllForms()) {
            // Forms that declare no table get no rows.
            if (!form->hasTable())
                continue;
            QStringList names;
            for (const forms::ColumnDecl& c : form->columns)
                names << QString::fromLatin1(c.name);
            QStringList rows;
            for (int r = 0; r < 3; ++r) {
                QStringList values;
                // The column index goes in as col, so two columns of the same type in one row
                // still get different values.
                for (std::size_t c = 0; c < form->columns.size(); ++c)
                    values << GeneratedValue(form->columns[c], r, int(c));
                rows << QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
            }
            // One multi-row statement per table, e.g. "INSERT IGNORE INTO t (a,b) VALUES
            // (..),(..),(..)"; with IGNORE, a generated row whose key collides with one already
            // stored is dropped and the statement still runs.
            db->exec(QStringLiteral("INSERT IGNORE INTO %1 (%2) VALUES %3")
                         .arg(QLatin1String(form->table), names.join(QLatin1Char(',')), rows.join(QLatin1Char(','))));
        }
    }
    // Releasing the TestDb here closes the test database once the last test has run.
    void cleanupTestCase() { db.reset(); }

    // Export, import, export: the same bytes for every form of the registry.
    // Stripped fields come back without what was stripped and blanked fields
    // empty (0, day zero), so they render the same again; texts come back
    // trimmed, which is why the generated ones have no outer blanks.
    void roundTrip() {
        // The first folder holds the data as it stood before the import; the second holds the
        // export made after it, and the two are compared.
        QTemporaryDir first, second;
        exportTo(first.path());
        const ImportAllResult r = importFrom(first.path());
        QVERIFY2(r.outcome == ImportOutcome::Completed,
                 qPrintable((db->prompter().texts() + r.problems.lines()).join('\n')));
        // More than 30 files means most of the registry's forms really took part, not just a few.
        QVERIFY(r.files.size() > 30);
        exportTo(second.path());
        const QMap<QString, QByteArray> before = FolderContents(first.path());
        const QMap<QString, QByteArray> after = FolderContents(second.path());
        // The same set of file names must come out of both exports before their contents are
        // compared.
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // Files are compared line by line, so a failure names the file, the 1-based line and
            // both versions of it.
            const QList<QByteArray> a = it.value().split('\n'), b = after.value(it.key()).split('\n');
            // More than one part means the file has at least one line break; the line counts must
            // match before lines are paired by index.
            QVERIFY2(a.size() > 1 && a.size() == b.size(), qPrintable(it.key()));
            for (qsizetype i = 1; i < a.size(); ++i) // the header's letter is the run's
                QVERIFY2(a[i] == b[i], qPrintable(QStringLiteral("%1 line %2:\n%3\n%4")
                                                      .arg(it.key())
                                                      .arg(i + 1)
                                                      .arg(QString::fromLatin1(a[i]), QString::fromLatin1(b[i]))));
        }
        // The run must end with the completion message that reminds the user to save a Save Point.
        QCOMPARE(db->prompter().texts().last(), QStringLiteral("Proses telah selesai...!, Jangan lupa klik tombol "
                                                               "Save Point untuk menyimpan arsip laporan"));
    }

    // One bad line in one file: no form changes, the line is named.
    void allOrNothing() {
        QTemporaryDir dir;
        exportTo(dir.path());
        const QString before0600 = rowsOf("mirel_f0600");
        // The table is changed after the export: if the import had written 0600 at all, the rows
        // would be back to before0600.
        db->exec(QStringLiteral("UPDATE mirel_f0600 SET baki_debet = baki_debet + 1"));
        const QString changed0600 = rowsOf("mirel_f0600");
        QFile f(FileOf(dir.path(), "0700"));
        QVERIFY(f.open(QIODevice::Append));
        // A three-field detail line, too few for form 0700, appended after that file's good lines.
        f.write("D01|too|few\r\n");
        f.close();
        const ImportAllResult r = importFrom(dir.path());
        QCOMPARE(r.outcome, ImportOutcome::Failed);
        // Only the appended line is a problem, so every other line of every file was accepted.
        QCOMPARE(r.problems.list.size(), 1);
        QVERIFY2(r.problems.list.first().text().startsWith(QStringLiteral("LBBPRK-0700-R-M-20241231-600999-01.txt:")),
                 qPrintable(r.problems.list.first().text()));
        QCOMPARE(rowsOf("mirel_f0600"), changed0600); // 0600 comes before 0700 and was rolled back
        QVERIFY(db->prompter().texts().last().startsWith(QStringLiteral("Import All dibatalkan: 1 kesalahan")));
        // Proves the UPDATE changed something; without this, the check on 0600 above could pass
        // even if the import had written that table.
        QVERIFY(changed0600 != before0600);
    }

    // A form without its file keeps its rows.
    void missingFilesSkipped() {
        QTemporaryDir dir;
        exportTo(dir.path());
        const QString kept = rowsOf("mirel_f0600");
        // The export must have written the 0600 file under exactly this name, or the remove fails.
        QVERIFY(QFile::remove(FileOf(dir.path(), "0600")));
        // Edited after the export, so only a reimport of 0600 could undo it.
        db->exec(QStringLiteral("UPDATE mirel_f0600 SET baki_debet = 99"));
        const QString edited = rowsOf("mirel_f0600");
        const ImportAllResult r = importFrom(dir.path());
        QCOMPARE(r.outcome, ImportOutcome::Completed);
        QCOMPARE(rowsOf("mirel_f0600"), edited);
        // Guards against an UPDATE that changed nothing, which would make the comparison above
        // meaningless.
        QVERIFY(edited != kept);
        // Form 0600 must not appear among the imported files at all.
        for (const ImportedFile& f : r.files)
            QVERIFY(f.formCode != QLatin1String("0600"));
    }

    void archivedMonthRefused() {
        QTemporaryDir dir;
        exportTo(dir.path());
        db->exec(QStringLiteral("UPDATE mirel_f0600 SET baki_debet = 7"));
        const QString edited = rowsOf("mirel_f0600");
        // The archive code for the scope's month; a backup-log row with this code marks the month
        // as archived.
        const QString code = ArchiveCode(Scope().choice);
        db->exec(QStringLiteral("INSERT INTO mirel_backup_log (kode_arsip, tgl_laporan) VALUES (%1, '2024-12-31')")
                     .arg(QuoteSql(code)));
        const ImportAllResult r = importFrom(dir.path());
        // The archive row is deleted before any check, so a failing check cannot leave it behind
        // to refuse the imports of the tests that follow.
        db->exec(QStringLiteral("DELETE FROM mirel_backup_log"));
        QCOMPARE(r.outcome, ImportOutcome::Refused);
        // The refusal must be the only message: no confirmation question comes before it, which
        // relies on importFrom having cleared the earlier messages.
        QCOMPARE(db->prompter().texts(),
                 QStringList{QStringLiteral("Maaf, Status Kirim Data Pelaporan Bulan=Desember Tahun=2024 sudah "
                                            "ada...! (Kode Arsip : %1)")
                                 .arg(code)});
        QCOMPARE(rowsOf("mirel_f0600"), edited);
    }

    void missingFolder() {
        // A folder that does not exist ends as Failed, not Refused, and the last message names the
        // folder.
        const ImportAllResult r = importFrom(QStringLiteral("/nonexistent/mirel"));
        QCOMPARE(r.outcome, ImportOutcome::Failed);
        QCOMPARE(db->prompter().texts().last(), QStringLiteral("Folder /nonexistent/mirel tidak ada."));
    }

    // Import TXT: asked first, then the chosen file replaces one table.
    void importText_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("replaced");
        // "No" to the question means the file prompt is never reached, even though a file would
        // have been chosen.
        QTest::newRow("declined") << false << true << false;
        // "Yes" followed by a cancelled file prompt also ends as Declined and changes nothing.
        QTest::newRow("dialog cancelled") << true << false << false;
        QTest::newRow("imported") << true << true << true;
    }
    void importText() {
        QFETCH(bool, yes);
        QFETCH(bool, chosen);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        exportTo(dir.path());
        const QString exported = rowsOf("mirel_f0600");
        db->exec(QStringLiteral("UPDATE mirel_f0600 SET baki_debet = 3"));
        const QString edited = rowsOf("mirel_f0600");
        db->prompter().shown.clear();
        db->prompter().answers = {yes};
        // std::nullopt is what the file prompt returns when it is cancelled; otherwise the
        // exported 0600 file is chosen.
        db->prompter().inputs = {chosen ? std::optional<QString>(FileOf(dir.path(), "0600")) : std::nullopt};
        // The empty path makes RunImportText take the file from the prompter, which is why "Buka
        // File Text" shows up in the messages.
        const TextImportRun run = RunImportText(db->dm(), *forms::FindForm(u"0600"), {}, none);
        QCOMPARE(run.outcome, replaced ? TextImportRun::Outcome::Imported : TextImportRun::Outcome::Declined);
        // Only a completed import brings back the exported rows; both declined cases keep the
        // edited ones.
        QCOMPARE(rowsOf("mirel_f0600"), replaced ? exported : edited);
        QStringList expected{"Proses ini akan menghapus data yang ada sebelumnya digantikan data yang diimport dari "
                             "file text, lanjutkan ?"};
        // The messages pile up in order: the question, the file prompt if the answer was yes, and
        // the success message if the import completed.
        if (yes)
            expected << "Buka File Text";
        if (replaced)
            expected << "Proses import berhasil...";
        QCOMPARE(db->prompter().texts(), expected);
    }

    // Form 0012 writes the cash office code blank for a cash service: two
    // such records cannot be told apart on the way back, and nothing changes.
    void blankKeysRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f0012.txt"));
        // The two detail lines carry the same values in the fields that are left blank, so the
        // import finds two records with the same key and refuses the file.
        writeFile(path, "H01|010201|600999|2024-12-31|LBBPRK|0012|0|\r\n"
                        "D01|03||001||1,2|Jl. A|20241201|0101\r\nD01|03||001||3,4|Jl. B|20241202|0101\r\n");
        // Addresses are read before the import so the check afterwards can show the table
        // untouched.
        const QStringList before = db->column(QStringLiteral("SELECT alamat_kantor FROM mirel_f0012"));
        // "Yes" to the confirmation, so the refusal comes from the file's contents and not from
        // the question.
        db->prompter().answers = {true};
        const TextImportRun run = RunImportText(db->dm(), *forms::FindForm(u"0012"), path, none);
        QCOMPARE(run.outcome, TextImportRun::Outcome::Failed);
        QVERIFY2(run.problems.list.first().text().startsWith(
                     QStringLiteral("f0012.txt: dua record dengan kunci yang sama (")),
                 qPrintable(run.problems.list.first().text()));
        QCOMPARE(db->column(QStringLiteral("SELECT alamat_kantor FROM mirel_f0012")), before);
    }

    // A bad file in Import TXT: the message names the first bad line, nothing changes.
    void importTextRefused() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.txt"));
        // A header for form 0601 and no detail lines; the header alone is enough for the import to
        // refuse when form 0600 is loaded.
        writeFile(path, "H01|010201|600999|2024-12-31|LBBPRK|0601|0|\r\n");
        const QString before = rowsOf("mirel_f0600");
        db->prompter().shown.clear();
        db->prompter().answers = {true};
        const TextImportRun run = RunImportText(db->dm(), *forms::FindForm(u"0600"), path, none);
        QCOMPARE(run.outcome, TextImportRun::Outcome::Failed);
        QCOMPARE(db->prompter().texts().last(),
                 QStringLiteral("File text tidak diimport: 1 kesalahan, data tidak berubah.\nother.txt:1: field 6 "
                                "(kode_form_laporan): file untuk Form 0601, bukan Form 0600"));
        QCOMPARE(rowsOf("mirel_f0600"), before);
    }
};

MIREL_TEST(ImportAllTest)
#include "tst_importall.moc"
