// Export All against a test database: golden files written by hand for the
// forms whose rules matter, the per-form selections, the header table, the
// questions, and what a failed run leaves behind.
#include "core/base/Progress.h"
#include "core/schema/Migrations.h"
#include "core/export/ExportAll.h"
#include "support/FolderContents.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::exports;
using namespace mirel::test;

namespace {

// Used both in the export scope and in the expected file names and header lines, so the two always
// agree.
const QString kLjk = QStringLiteral("600999");

// kind defaults to 0, the routine report, whose files carry "R" in their name. The other kinds use
// "K" and need the kind passed to FilePath.
ExportScope Scope(const QDate& period, int kind = 0) {
    return ExportScope{.choice = {.kind = kind, .period = ReportMonth(period)},
                       .sectorCode = QStringLiteral("010201"),
                       .institutionCode = kLjk};
}

// An unreadable or missing file yields "<missing>" rather than an empty array. A missing output
// therefore fails a comparison with an empty golden and shows up in the message.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// For example, form 0600, kind "R" and 2024-12-31 give
// <folder>/LBBPRK-0600-R-M-20241231-600999-01.txt.
QString FilePath(const QString& folder, const QString& form, const QDate& period, const QString& kind = "R") {
    return folder + QStringLiteral("/LBBPRK-%1-%2-M-%3-%4-01.txt")
                        .arg(form, kind, period.toString(QStringLiteral("yyyyMMdd")), kLjk);
}

// Golden data is found under the source tree named by the MIREL_SOURCE_DIR environment variable,
// not relative to the build folder.
QString GoldenFile(const QString& name, const char* file) {
    return qEnvironmentVariable("MIREL_SOURCE_DIR") + QStringLiteral("/tests/core/export/goldens/") + name +
           QLatin1Char('/') + QString::fromLatin1(file);
}

// Sorted by name, so the golden rows are loaded and the data rows are listed in a fixed order.
QStringList GoldenCases() {
    return QDir(qEnvironmentVariable("MIREL_SOURCE_DIR") + QStringLiteral("/tests/core/export/goldens"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Every line, including the header, ends in CR LF, so the count minus one is the number of detail
// records. For example, a header and two records give 3 - 1 = 2. A missing file reads as
// "<missing>" and gives -1, so it never passes for an empty form.
int DetailCount(const QString& path) { return ReadAll(path).count("\r\n") - 1; }

const QDate kDecember(2024, 12, 31);

} // namespace

class ExportAllTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    // Used for both progress arguments when a case does not look at the gauges.
    NullProgress none;

    // Clears earlier prompts so texts() holds only this run's prompts. It queues the answers,
    // where the default single "yes" accepts the report-kind confirmation. Passing the folder
    // directly means no folder dialog is shown.
    ExportAllResult exportTo(const QString& folder, const ExportScope& scope, QList<bool> answers = {true}) {
        db->prompter().shown.clear();
        db->prompter().answers = answers;
        return RunExportAll(db->dm(), ExportAllRequest{.scope = scope, .folder = folder}, none, none);
    }

    // Updates every Form 0000 row. The flag decides whether 0500 and 0600 write their allowance
    // columns.
    void setPublicOffering(int flag) {
        db->exec(QStringLiteral("UPDATE mirel_f0000 SET flag_penawaran_saham=%1").arg(flag));
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDb>(QStringLiteral("exp"));
        // These two reference tables are emptied before any golden rows are loaded.
        for (const char* t : {"mirel_ref_pos_form0018", "mirel_ref_pos_form0014"})
            db->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        // Every golden's rows, so the other cases see the whole month too.
        for (const QString& name : GoldenCases())
            for (const QString& statement : SplitSqlScript(QString::fromUtf8(ReadAll(GoldenFile(name, "rows.sql")))))
                db->exec(statement);
    }

    void cleanupTestCase() { db.reset(); }

    // One folder per case under goldens/: the rows it adds (rows.sql) and the
    // file the regulator gets (expected.txt); the folder name starts with the form.
    void goldenFiles_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("expected");
        // The form code is taken from the first four characters of the case folder's name, for
        // example "0600-loans" gives "0600".
        for (const QString& name : GoldenCases())
            QTest::newRow(qPrintable(name)) << name.left(4) << ReadAll(GoldenFile(name, "expected.txt"));
    }
    void goldenFiles() {
        QFETCH(QString, form);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        // Set explicitly because the flag changes the 0500 and 0600 output, so the goldens do not
        // depend on which case ran before.
        setPublicOffering(2);
        const ExportAllResult r = exportTo(dir.path(), Scope(kDecember));
        QCOMPARE(r.outcome, ExportOutcome::Completed);
        const QList<QByteArray> lines = ReadAll(FilePath(dir.path(), form, kDecember)).split('\n');
        const QList<QByteArray> expectedLines = expected.split('\n');
        // The line counts are compared first, so the loop indexes both lists within range and the
        // first differing line is reported with its number.
        QCOMPARE(lines.size(), expectedLines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i] == expectedLines[i],
                     qPrintable(QStringLiteral("line %1:\n%2\n%3")
                                    .arg(i + 1)
                                    .arg(QString::fromLatin1(lines[i]), QString::fromLatin1(expectedLines[i]))));
        // Two characters in the second line of Form 0000 fall outside Windows-1252. They come from
        // the golden rows and yield exactly one warning.
        QCOMPARE(r.characterWarnings,
                 QStringList{QStringLiteral("Form 0000 baris 2: 2 karakter di luar kode Windows-1252 ditulis \"?\"")});
        const QStringList shown = db->prompter().texts();
        // The order is fixed: the report-kind confirmation, the character warnings joined by
        // newlines, and then the completion notice.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0], QStringLiteral("Pastikan Anda sudah memilih Kode Jenis Laporan dengan benar, Lanjutkan ?"));
        QCOMPARE(shown[1], r.characterWarnings.join(QLatin1Char('\n')));
        QCOMPARE(shown[2], QStringLiteral("Proses telah selesai...!, Jangan lupa klik tombol Save Point untuk "
                                          "menyimpan arsip laporan"));
    }

    // Form 0000's flag decides the allowance columns of 0500 and 0600 in the same run.
    void publicOfferingFlag_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QByteArray>("tail");
        // Flag 1 writes the allowance fields, 2 leaves them empty, and a missing Form 0000 row is
        // treated like flag 1.
        QTest::newRow("public offering: written") << 1 << QByteArray("|18991230|18991230||11|0|0|A|");
        QTest::newRow("no public offering: blank") << 2 << QByteArray("|18991230|18991230||||||");
        QTest::newRow("no Form 0000 row: written") << 0 << QByteArray("|18991230|18991230||11|0|0|A|");
    }
    void publicOfferingFlag() {
        QFETCH(int, flag);
        QFETCH(QByteArray, tail);
        // For the "no row" case, the Form 0000 rows are copied aside into keep0000 before the
        // table is emptied.
        if (flag == 0)
            db->exec(QStringLiteral("CREATE TABLE keep0000 AS SELECT * FROM mirel_f0000"));
        if (flag == 0)
            db->exec(QStringLiteral("DELETE FROM mirel_f0000"));
        else
            setPublicOffering(flag);
        QTemporaryDir dir;
        const ExportAllResult r = exportTo(dir.path(), Scope(kDecember));
        // The rows are put back before any check, because a failing QCOMPARE returns at once and
        // would otherwise leave Form 0000 empty for later cases.
        if (flag == 0) {
            db->exec(QStringLiteral("INSERT INTO mirel_f0000 SELECT * FROM keep0000"));
            db->exec(QStringLiteral("DROP TABLE keep0000"));
        }
        QCOMPARE(r.outcome, ExportOutcome::Completed);
        const QList<QByteArray> lines = ReadAll(FilePath(dir.path(), QStringLiteral("0600"), kDecember)).split('\n');
        QVERIFY2(lines.value(1).endsWith(tail + '\r'), lines.value(1).constData());
    }

    void monthSelections_data() {
        QTest::addColumn<QDate>("period");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("rows");
        // The expected counts follow from the golden rows loaded in initTestCase. A count of 0
        // still requires a file holding just its header, because DetailCount of a missing file is
        // -1.
        QTest::newRow("0008 July") << QDate(2024, 7, 31) << "0008" << 0;
        QTest::newRow("0008 September") << QDate(2024, 9, 30) << "0008" << 1;
        QTest::newRow("0017 November") << QDate(2024, 11, 30) << "0017" << 0;
        QTest::newRow("0018 November") << QDate(2024, 11, 30) << "0018" << 0;
        QTest::newRow("0018 December") << kDecember << "0018" << 2;
        QTest::newRow("0007 a day earlier: not started yet") << QDate(2024, 11, 30) << "0007" << 0;
    }
    void monthSelections() {
        QFETCH(QDate, period);
        QFETCH(QString, form);
        QFETCH(int, rows);
        QTemporaryDir dir;
        const ExportAllResult r = exportTo(dir.path(), Scope(period));
        QCOMPARE(r.outcome, ExportOutcome::Completed);
        QCOMPARE(DetailCount(FilePath(dir.path(), form, period)), rows);
        // The record count reported in the result must equal the number of lines written.
        const auto file = std::find_if(r.files.begin(), r.files.end(), [&](const ExportedFile& f) { return f.formCode == form; });
        QVERIFY(file != r.files.end());
        QCOMPARE(file->records, rows);
    }

    // One file per registry form, in form-code order; the same month twice gives the same bytes.
    void everyFormOnceAndRepeatable() {
        QTemporaryDir first;
        QTemporaryDir second;
        const ExportAllResult a = exportTo(first.path(), Scope(kDecember));
        // Two runs into separate folders, so the second cannot see or reuse the first's files.
        const ExportAllResult b = exportTo(second.path(), Scope(kDecember));
        QCOMPARE(a.outcome, ExportOutcome::Completed);
        const QStringList registry = [&] {
            QStringList codes;
            db::Result q = db->con().query(QStringLiteral("SELECT kode_form FROM mirel_ref_kode_form ORDER BY kode_form"));
            while (q.next())
                codes << q.text(0);
            return codes;
        }();
        // a.files follows the registry sorted by kode_form, one entry per form, and matching files
        // of the two runs are identical byte for byte.
        QCOMPARE(a.files.size(), registry.size());
        for (qsizetype i = 0; i < a.files.size(); ++i) {
            QCOMPARE(a.files[i].formCode, registry[i]);
            QCOMPARE(ReadAll(a.files[i].path), ReadAll(b.files[i].path));
        }
        // The folder holds nothing beyond one file per form.
        QCOMPARE(QDir(first.path()).entryList(QDir::Files).size(), registry.size());
    }

    // A gauge on screen knows each form's row count before its rows come.
    void recordsGaugeGetsTheRowCount() {
        // Records each total passed to start(), so the list shows one entry per start call, in
        // order.
        struct Gauge final : Progress {
            QList<qint64> totals;
            void start(const QString&, qint64 total) override { totals << total; }
            void step(qint64) override {}
            void finish() override {}
        } records;
        QTemporaryDir dir;
        // exportTo is bypassed here to pass this gauge as the records progress. The confirmation
        // is still queued by hand.
        db->prompter().answers = {true};
        const ExportAllResult r = RunExportAll(
            db->dm(), ExportAllRequest{.scope = Scope(kDecember), .folder = dir.path()}, none, records);
        QCOMPARE(r.outcome, ExportOutcome::Completed);
        QCOMPARE(records.totals.size(), r.files.size());
        qint64 rows = 0;
        for (qsizetype i = 0; i < r.files.size(); ++i) {
            QCOMPARE(records.totals[i], r.files[i].records);
            rows += r.files[i].records;
        }
        QVERIFY(rows > 0);
    }

    // Kind 2 carries its letter number; exporting again refreshes only that.
    void headerTable() {
        // Emptied so the row count below reflects only the two runs in this case.
        db->exec(QStringLiteral("DELETE FROM mirel_header"));
        QTemporaryDir dir;
        ExportScope scope = Scope(kDecember, 2);
        scope.choice.letterNumber = QStringLiteral("S-1/OJK");
        QCOMPARE(exportTo(dir.path(), scope).outcome, ExportOutcome::Completed);
        scope.choice.letterNumber = QStringLiteral("S-2/OJK");
        // The second run updates the existing header rows instead of adding to them. This is why
        // the count equals the registry size and 0600 carries S-2/OJK.
        QCOMPARE(exportTo(dir.path(), scope).outcome, ExportOutcome::Completed);
        QCOMPARE(db->value(QStringLiteral("SELECT COUNT(*) FROM mirel_header")),
                 db->value(QStringLiteral("SELECT COUNT(*) FROM mirel_ref_kode_form")));
        QCOMPARE(db->value(QStringLiteral(
                     "SELECT CONCAT_WS('|', flag_header, kode_sektor, sandi_bpr, periode_data, kode_jenis_pelaporan, "
                     "kode_form_laporan, kode_status_koreksi, nomor_surat) FROM mirel_header WHERE kode_form_laporan='0600'")),
                 QStringLiteral("H01|010201|600999|2024-12-31|LBBPRK|0600|2|S-2/OJK"));
        // Kind 2 uses "K" in the file name. The header line is 50 characters plus CR LF, which
        // gives 52, and it repeats the stored header row field by field.
        QCOMPARE(ReadAll(FilePath(dir.path(), QStringLiteral("0600"), kDecember, QStringLiteral("K"))).left(52),
                 QByteArray("H01|010201|600999|2024-12-31|LBBPRK|0600|2|S-2/OJK\r\n"));
    }

    // An archived month asks first; No touches nothing. A cancelled folder dialog neither.
    void questionsBeforeAnything() {
        db->exec(QStringLiteral("DELETE FROM mirel_header"));
        // An archive entry for the same month makes the run ask before doing anything, and its
        // archive code is quoted in the question.
        db->exec(QStringLiteral("INSERT INTO mirel_backup_log (kode_arsip, tgl_laporan) VALUES ('1_K_2122024', '2024-12-31')"));
        QTemporaryDir dir;
        ExportScope scope = Scope(kDecember);
        scope.choice.correction = true;
        scope.choice.correctionNumber = 2;
        // Answering "no" to the archive question must end the run. The log entry is removed before
        // the checks so a failed check does not leave it behind.
        ExportAllResult r = exportTo(dir.path(), scope, {false});
        db->exec(QStringLiteral("DELETE FROM mirel_backup_log"));
        QCOMPARE(r.outcome, ExportOutcome::Cancelled);
        QCOMPARE(db->prompter().texts(),
                 QStringList{QStringLiteral("Maaf, Status Kirim Data Pelaporan Bulan=Desember Tahun=2024 Koreksi Ke=2 "
                                            "sudah ada...! (Kode Arsip : 1_K_2122024), Lanjutkan ?")});
        // Neither files nor header rows exist after the refusal.
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(db->value(QStringLiteral("SELECT COUNT(*) FROM mirel_header")), QStringLiteral("0"));

        // No folder given: the dialog asks, and cancelling it ends the run.
        db->prompter().shown.clear();
        db->prompter().answers = {true};
        // Only a start folder is given, so the folder dialog is shown. No input is queued for it,
        // and the run ends as Cancelled.
        r = RunExportAll(db->dm(), ExportAllRequest{.scope = Scope(kDecember), .startFolder = dir.path()}, none, none);
        QCOMPARE(r.outcome, ExportOutcome::Cancelled);
        QCOMPARE(db->prompter().texts().last(), QStringLiteral("Pilih Folder Penyimpanan"));
        db->prompter().answers = {true};
        // The queued input becomes the chosen folder, and the result reports it in r.folder.
        db->prompter().inputs = {dir.path()};
        r = RunExportAll(db->dm(), ExportAllRequest{.scope = Scope(kDecember)}, none, none);
        QCOMPARE(r.outcome, ExportOutcome::Completed);
        QCOMPARE(r.folder, dir.path());
        QVERIFY(QFile::exists(FilePath(dir.path(), QStringLiteral("0000"), kDecember)));
    }

    // A run that fails at any form leaves the folder exactly as the earlier run
    // left it: no new file, no earlier file lost, "iphist.dat" still there.
    void failureLeavesTheFolderAsItWas_data() {
        QTest::addColumn<QStringList>("breakIt");
        QTest::addColumn<QStringList>("mendIt");
        QTest::addColumn<QString>("message");
        // The real table is renamed away and replaced by a copy with the same structure and rows.
        // The breaking statements then change only the copy, and restore0600 brings the original
        // back.
        const QStringList copy0600{"RENAME TABLE mirel_f0600 TO keep0600", "CREATE TABLE mirel_f0600 LIKE keep0600",
                                   "INSERT INTO mirel_f0600 SELECT * FROM keep0600"};
        const QStringList restore0600{"DROP TABLE mirel_f0600", "RENAME TABLE keep0600 TO mirel_f0600"};
        // The registry gains form 0650, whose table does not exist. Because it sorts after 0602,
        // earlier forms have already been rendered when the run fails.
        QTest::newRow("a registry table that is missing, after 0602")
            << QStringList{"INSERT INTO mirel_ref_kode_form (kode_form, nama_form, nama_table) "
                           "VALUES ('0650', 'Tidak ada', 'mirel_f0650')"}
            << QStringList{"DELETE FROM mirel_ref_kode_form WHERE kode_form='0650'"} << "mirel_f0650";
        QTest::newRow("a dropped column")
            << copy0600 + QStringList{"ALTER TABLE mirel_f0600 DROP COLUMN jenis_ckpn"} << restore0600
            << "Tabel mirel_f0600 tidak sesuai dengan Form 0600: kolom jenis_ckpn tidak ada";
        QTest::newRow("an added column")
            << copy0600 + QStringList{"ALTER TABLE mirel_f0600 ADD COLUMN catatan VARCHAR(10) NOT NULL DEFAULT ''"}
            << restore0600 << "Tabel mirel_f0600 tidak sesuai dengan Form 0600: kolom catatan tidak dikenal";
        // Moving no_cif puts no_identitas at its place, and the message names the first position
        // that differs.
        QTest::newRow("a moved column")
            << copy0600 + QStringList{"ALTER TABLE mirel_f0600 MODIFY COLUMN no_cif VARCHAR(25) NOT NULL DEFAULT '' "
                                      "AFTER no_rekening"}
            << restore0600 << "Tabel mirel_f0600 tidak sesuai dengan Form 0600: kolom ke-3 adalah no_identitas, "
                              "seharusnya no_cif";
        // The trigger refuses only the 0700 header insert, so the run fails partway through the
        // registry.
        QTest::newRow("the header row refused at 0700")
            << QStringList{"CREATE TRIGGER no0700 BEFORE INSERT ON mirel_header FOR EACH ROW "
                           "IF NEW.kode_form_laporan='0700' THEN SIGNAL SQLSTATE '45000'; END IF"}
            << QStringList{"DROP TRIGGER no0700"} << "Proses Header Form 0700 GAGAL...!";
    }
    void failureLeavesTheFolderAsItWas() {
        QFETCH(QStringList, breakIt);
        QFETCH(QStringList, mendIt);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // A complete earlier run supplies the set that the failing run must leave untouched.
        QCOMPARE(exportTo(dir.path(), Scope(kDecember)).outcome, ExportOutcome::Completed);
        // The earlier run's 0600 file differs from what this run would write.
        QFile earlier(FilePath(dir.path(), QStringLiteral("0600"), kDecember));
        // The appended line makes the earlier 0600 file differ from a fresh one, so an overwrite
        // would show.
        QVERIFY(earlier.open(QIODevice::Append));
        earlier.write("D01|earlier\r\n");
        earlier.close();
        // "iphist.dat" and a file under the name the 0650 case would write exist beforehand. A
        // failing run must neither delete nor replace them.
        for (const char* name : {"iphist.dat", "LBBPRK-0650-R-M-20241231-600999-01.txt"}) {
            QFile other(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("old");
        }
        const QMap<QString, QByteArray> before = FolderContents(dir.path());

        // Emptied so the run inserts its header rows afresh, which the 0700 trigger needs because
        // it fires only on INSERT.
        db->exec(QStringLiteral("DELETE FROM mirel_header"));
        for (const QString& sql : breakIt)
            db->exec(sql);
        const ExportAllResult r = exportTo(dir.path(), Scope(kDecember));
        // The database is mended before any check, for the same reason as in publicOfferingFlag.
        for (const QString& sql : mendIt)
            db->exec(sql);

        QCOMPARE(r.outcome, ExportOutcome::Failed);
        // A failed run reports no files, even for forms it finished before failing.
        QVERIFY(r.files.isEmpty());
        const QString shown = db->prompter().texts().last();
        QVERIFY2(shown.contains(message), qPrintable(shown));
        // The last prompt carries the failure message and is shown as a warning.
        QCOMPARE(db->prompter().shown.last().kind, Prompter::Kind::Warning);
        // The folder must match the earlier snapshot name for name and byte for byte.
        QCOMPARE(FolderContents(dir.path()), before);
    }

    // A full set replaces the earlier one whole and only then deletes "iphist.dat".
    void completeRunReplacesTheSet() {
        QTemporaryDir dir;
        QCOMPARE(exportTo(dir.path(), Scope(kDecember)).outcome, ExportOutcome::Completed);
        const QMap<QString, QByteArray> fresh = FolderContents(dir.path());
        QFile earlier(FilePath(dir.path(), QStringLiteral("0600"), kDecember));
        QVERIFY(earlier.open(QIODevice::Append));
        earlier.write("D01|earlier\r\n");
        earlier.close();
        QFile iphist(dir.filePath(QStringLiteral("iphist.dat")));
        QVERIFY(iphist.open(QIODevice::WriteOnly));
        iphist.close();
        QCOMPARE(exportTo(dir.path(), Scope(kDecember)).outcome, ExportOutcome::Completed);
        // Equal to the fresh set, so the appended 0600 line is gone and "iphist.dat" was deleted.
        QCOMPARE(FolderContents(dir.path()), fresh);
    }

    // The format has no escape: a "|" or a line break in stored text becomes "?",
    // each reported by form, line and column; the record keeps its field count.
    void separatorsInStoredText() {
        // One loan with a "|" in no_cif and a CR LF in kode_kelompok_kredit. It is removed right
        // after the export, before any check.
        db->exec(QStringLiteral("INSERT INTO mirel_f0600 (sandi_kantor, no_cif, no_rekening, kode_kelompok_kredit, "
                                "kualitas, baki_debet) VALUES ('002', 'C|9', 'S-9', 'A\r\nB', '1', 10)"));
        QTemporaryDir dir;
        const ExportAllResult r = exportTo(dir.path(), Scope(kDecember));
        db->exec(QStringLiteral("DELETE FROM mirel_f0600 WHERE no_rekening='S-9'"));
        QCOMPARE(r.outcome, ExportOutcome::Completed);
        const QByteArray file = ReadAll(FilePath(dir.path(), QStringLiteral("0600"), kDecember));
        const QList<QByteArray> lines = file.split('\n');
        QCOMPARE(file.count("\r\n"), 1 + 3); // header and three loans, one line each
        // Every CR is paired with an LF, so the stored CR LF was not written through.
        QCOMPARE(file.count('\r'), file.count('\n'));
        const QByteArray added = lines[3];
        // The replacement keeps the record at the same field count as the first detail line.
        QCOMPARE(added.count('|') + 1, qsizetype(lines[1].count('|') + 1));
        QVERIFY2(added.startsWith("D01|002|C?9|"), added.constData());
        // The CR and the LF are each replaced, which gives two "?".
        QVERIFY2(added.contains("|A??B|"), added.constData());
        QVERIFY(r.characterWarnings.contains(
            QStringLiteral("Form 0600 baris 4 kolom no_cif: tanda \"|\" atau pindah baris ditulis \"?\"")));
        QVERIFY(r.characterWarnings.contains(QStringLiteral(
            "Form 0600 baris 4 kolom kode_kelompok_kredit: tanda \"|\" atau pindah baris ditulis \"?\"")));
    }

    // A letter number with the separator or a line break is refused before any
    // question or file, for the kind that writes it; other kinds do not carry it.
    void letterWithSeparatorIsRefused_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("refused");
        // Kind 2 writes the letter number into its header, so "|", CR LF and a lone LF are all
        // refused.
        QTest::newRow("kind 2 with |") << 2 << "S-1|OJK|X" << true;
        QTest::newRow("kind 2 with CR LF") << 2 << "S-1\r\nOJK" << true;
        QTest::newRow("kind 2 with LF") << 2 << "S-1\nOJK" << true;
        // Kind 0 writes no letter number, so the same text does not stop the run.
        QTest::newRow("kind 0 does not write it") << 0 << "S-1|OJK" << false;
    }
    void letterWithSeparatorIsRefused() {
        QFETCH(int, kind);
        QFETCH(QString, letter);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        ExportScope scope = Scope(kDecember, kind);
        scope.choice.letterNumber = letter;
        const ExportAllResult r = exportTo(dir.path(), scope);
        QCOMPARE(r.outcome, refused ? ExportOutcome::Failed : ExportOutcome::Completed);
        if (!refused)
            return;
        // The refusal is the only prompt, shown before the report-kind confirmation.
        QCOMPARE(db->prompter().texts(),
                 QStringList{QStringLiteral("No Surat tidak boleh berisi tanda \"|\" atau pindah baris...!")});
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void unwritableFileIsAnError() {
        QTemporaryDir dir;
        const QString blocked = FilePath(dir.path(), QStringLiteral("0000"), kDecember);
        // A directory at the file's path makes opening the file for writing fail.
        QVERIFY(QDir().mkpath(blocked)); // a folder where the file should go
        const ExportAllResult r = exportTo(dir.path(), Scope(kDecember));
        QCOMPARE(r.outcome, ExportOutcome::Failed);
        QVERIFY(r.files.isEmpty());
        const QString message = db->prompter().texts().last();
        // The message shows the path with the platform's native separators.
        QVERIFY2(message.startsWith(QStringLiteral("File ") + QDir::toNativeSeparators(blocked) +
                                    QStringLiteral(" tidak dapat ditulis: ")),
                 qPrintable(message));
        // No file is left behind, only the blocking directory, which entryList(QDir::Files) does
        // not list.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
    }

    void headerRowFailureStopsTheRun() {
        // Without the header table, the first header insert fails. The table is renamed back
        // before any check.
        db->exec(QStringLiteral("RENAME TABLE mirel_header TO mirel_header_away"));
        QTemporaryDir dir;
        const ExportAllResult r = exportTo(dir.path(), Scope(kDecember));
        db->exec(QStringLiteral("RENAME TABLE mirel_header_away TO mirel_header"));
        QCOMPARE(r.outcome, ExportOutcome::Failed);
        // The run stops at 0000, the first form, and writes nothing.
        QCOMPARE(db->prompter().texts().last(), QStringLiteral("Proses Header Form 0000 GAGAL...!"));
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

MIREL_TEST(ExportAllTest)
#include "tst_exportall.moc"
