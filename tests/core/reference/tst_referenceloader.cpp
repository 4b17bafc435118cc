// Code tables from the catalogue and reference lists loaded from files: each
// table replaced whole or left as it was, with every problem named by file
// and line.
#include "core/base/Progress.h"
#include "core/base/SqlText.h"
#include "core/forms/CodeTables.h"
#include "core/forms/FormCatalog.h"
#include "core/reference/ReferenceLoader.h"
#include "support/HostileInput.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

using namespace mirel;
using namespace mirel::reference;
using namespace mirel::test;

namespace {

// QVERIFY returns only from this helper. A failed open records the failure, but the calling test
// carries on.
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A tab-separated list whose first line names the columns. It has three rows, all with selectable
// 1, and serves wherever a valid mirel_ref_kualitas file is needed.
const QByteArray kGoodKualitas = "id\tsandi\tkualitas\tselectable\n"
                                 "1\t1\tLancar\t1\n"
                                 "2\t2\tDalam Perhatian Khusus\t1\n"
                                 "3\t3\tKurang Lancar\t1\n";

// Turns every problem into its message text, so a failing QVERIFY2 can print them all at once.
QStringList problemTexts(const ReferenceLoadReport& r) {
    QStringList out;
    for (const ReferenceProblem& p : r.problems)
        out << p.toString();
    return out;
}

} // namespace

class ReferenceLoaderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDb> t_;

    // Reads the table as sandi=kualitas pairs joined by commas in id order. One compare then
    // checks both content and order; the row seeded in init reads "9=Lama".
    QString kualitas() {
        return t_->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sandi,'=',kualitas) ORDER BY id) FROM mirel_ref_kualitas"));
    }

private slots:
    void initTestCase() { t_ = std::make_unique<TestDb>(QStringLiteral("ref")); }
    void cleanupTestCase() { t_.reset(); }
    // Before each slot the table holds the single row 9=Lama. Any slot can then tell a table
    // replaced whole, where that row is gone, from one left as it was.
    void init() {
        t_->exec(QStringLiteral("DELETE FROM mirel_ref_kualitas"));
        t_->exec(QStringLiteral("INSERT INTO mirel_ref_kualitas (id, sandi, kualitas) VALUES (1,'9','Lama')"));
    }

    // Every coded column of every form finds its table with the code, the
    // description it names and the selectable flag the lookups filter on.
    void everyCodedColumnHasItsTable() {
        for (const forms::FormDecl* f : forms::AllForms())
            for (const forms::ColumnDecl& c : f->columns) {
                if (!QByteArrayView(c.codeTable).startsWith("mirel_ref_"))
                    continue; // another form's table, checked with the form tables
                // Counts which of id, sandi, selectable and the column named by codeName exist in
                // the coded table. Anything below 4 means one is missing.
                const QString sql = QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=%1 "
                                                   "AND TABLE_NAME=%2 AND COLUMN_NAME IN ('id','sandi','selectable',%3)")
                                        .arg(QuoteSql(t_->name()), QuoteSql(QString::fromUtf8(c.codeTable)),
                                             QuoteSql(QString::fromUtf8(c.codeName)));
                QVERIFY2(t_->value(sql) == QLatin1String("4"), qPrintable(QString::fromUtf8(c.codeTable)));
            }
        // mirel_ref_kotakab must also carry a wilayah_bpr column.
        QCOMPARE(t_->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() "
                                          "AND TABLE_NAME='mirel_ref_kotakab' AND COLUMN_NAME='wilayah_bpr'")),
                 QStringLiteral("1"));
        // These four tables must exist in the test database.
        for (const char* master : {"mirel_f1100_tabungan", "mirel_f1200_deposito", "mirel_f1300_simpanan_bank_lain",
                                   "mirel_ref_ati_coa"})
            QVERIFY2(t_->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() "
                                              "AND TABLE_NAME=%1")
                                   .arg(QuoteSql(QLatin1String(master)))) == QLatin1String("1"),
                     master);
    }

    void loadsGoodFilesAndReportsCounts() {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("mirel_ref_kualitas.tsv")), kGoodKualitas);
        // A file that is not a .tsv list is passed over without a problem, so exactly one table is
        // loaded and the report stays ok.
        writeFile(dir.filePath(QStringLiteral("README.md")), "not a list");
        NullProgress progress;
        const ReferenceLoadReport r = LoadReferenceDirectory(t_->con(), dir.path(), progress);
        QVERIFY2(r.ok(), qPrintable(problemTexts(r).join('\n')));
        QCOMPARE(r.loaded.size(), std::size_t(1));
        QCOMPARE(r.loaded[0].table, QStringLiteral("mirel_ref_kualitas"));
        // rows counts the data lines only, with the header excluded: three.
        QCOMPARE(r.loaded[0].rows, qint64(3));
        // The seeded 9=Lama row is gone, so the file replaced the table rather than adding to it.
        QCOMPARE(kualitas(), QStringLiteral("1=Lancar,2=Dalam Perhatian Khusus,3=Kurang Lancar"));
        QCOMPARE(t_->value(QStringLiteral("SELECT SUM(selectable) FROM mirel_ref_kualitas")), QStringLiteral("3"));
    }

    // A file with any problem leaves its table as it was; the others still load.
    void badFileLeavesItsTableAlone_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing field") << QByteArray("id\tsandi\tkualitas\n1\t1\tLancar\n2\t2\n")
                                       << QStringLiteral("mirel_ref_kualitas.tsv baris 3: 2 kolom, seharusnya 3");
        QTest::newRow("not a number") << QByteArray("id\tsandi\tkualitas\tselectable\n1\t1\tLancar\tya\n")
                                      << QStringLiteral("mirel_ref_kualitas.tsv baris 2: kolom selectable bukan angka: \"ya\"");
        QTest::newRow("too long") << QByteArray("id\tsandi\tkualitas\n1\t123456789012345678901\tLancar\n")
                                  << QStringLiteral("mirel_ref_kualitas.tsv baris 2: kolom sandi lebih dari 20 karakter");
        QTest::newRow("null code") << QByteArray("id\tsandi\tkualitas\n1\t\\N\tLancar\n")
                                   << QStringLiteral("mirel_ref_kualitas.tsv baris 2: kolom sandi tidak boleh NULL");
        QTest::newRow("unknown column") << QByteArray("id\tsandi\tketerangan\n1\t1\tLancar\n")
                                        << QStringLiteral("mirel_ref_kualitas.tsv baris 1: kolom tidak dikenal atau ganda: \"keterangan\"");
        // A repeated id is not tied to a line. The whole file is refused, and only the start of
        // the message is compared.
        QTest::newRow("duplicate id") << QByteArray("id\tsandi\tkualitas\n1\t1\tLancar\n1\t2\tDPK\n")
                                      << QStringLiteral("mirel_ref_kualitas.tsv: tidak dimuat, isi tabel tetap: ");
        QTest::newRow("empty file") << QByteArray("") << QStringLiteral("mirel_ref_kualitas.tsv: file kosong, baris judul kolom tidak ada");
        // An invalid byte on the third line is reported on that line.
        QTest::newRow("ANSI text") << QByteArray("id\tsandi\tkualitas\n1\t1\tLancar\n2\t2\tDalam Perhatian \xA9\n")
                                   << QStringLiteral("mirel_ref_kualitas.tsv baris 3: bukan teks UTF-8");
        QTest::newRow("broken header") << QByteArray("id\tsandi\tkualitas\xC3\n1\t1\tLancar\n")
                                       << QStringLiteral("mirel_ref_kualitas.tsv baris 1: bukan teks UTF-8");
        // Twenty-one copies of U+00E9 are 42 UTF-8 bytes but 21 characters. The limit of 20 is
        // counted in characters, so this fails by one.
        QTest::newRow("too long in characters")
            << (QByteArray("id\tsandi\tkualitas\n1\t") + QString(21, QChar(0x00E9)).toUtf8() + "\tLancar\n")
            << QStringLiteral("mirel_ref_kualitas.tsv baris 2: kolom sandi lebih dari 20 karakter");
    }
    void badFileLeavesItsTableAlone() {
        QFETCH(QByteArray, file);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("mirel_ref_kualitas.tsv")), file);
        // A second, valid list sits in the same folder to show that one bad file does not stop the
        // others from loading.
        writeFile(dir.filePath(QStringLiteral("mirel_ref_jenis_ckpn.tsv")), "id\tsandi\tjenis_ckpn\n1\t1\tIndividual\n");
        NullProgress progress;
        const ReferenceLoadReport r = LoadReferenceDirectory(t_->con(), dir.path(), progress);
        QVERIFY(!r.ok());
        // Only the first problem is checked; the full list is printed when it does not match.
        QVERIFY2(problemTexts(r).first().startsWith(problem), qPrintable(problemTexts(r).join('\n')));
        QCOMPARE(kualitas(), QStringLiteral("9=Lama"));
        // Only mirel_ref_jenis_ckpn counts as loaded.
        QCOMPARE(r.loaded.size(), std::size_t(1));
        QCOMPARE(t_->value(QStringLiteral("SELECT jenis_ckpn FROM mirel_ref_jenis_ckpn")), QStringLiteral("Individual"));
    }

    // Widths count characters as the server does: a character outside the
    // Basic Multilingual Plane is one, not two UTF-16 units.
    void widthsCountCharacters_data() {
        QTest::addColumn<int>("characters");
        QTest::newRow("11 of 20") << 11;
        QTest::newRow("all 20") << 20;
    }
    void widthsCountCharacters() {
        QFETCH(int, characters);
        QString code;
        // U+1F600 is one character but two UTF-16 units and four UTF-8 bytes. Eleven of them make
        // 22 UTF-16 units, over 20, and must still load; 20 is the edge that must fit.
        for (int i = 0; i < characters; ++i)
            code += QString::fromUcs4(U"\U0001F600");
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("mirel_ref_kualitas.tsv")),
                  "id\tsandi\tkualitas\n1\t" + code.toUtf8() + "\tLancar\n");
        NullProgress progress;
        const ReferenceLoadReport r = LoadReferenceDirectory(t_->con(), dir.path(), progress);
        QVERIFY2(r.ok(), qPrintable(problemTexts(r).join('\n')));
        // The stored code must come back identical to the text in the file.
        QCOMPARE(t_->value(QStringLiteral("SELECT sandi FROM mirel_ref_kualitas")), code);
    }

    // Hostile texts as a code and as a description: stored exactly, or the
    // file refused with its line named and the table as it was. A code never
    // holds what a field of the regulator's file cannot carry.
    void hostileFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("breaksRecord");
        for (const HostileText& h : HostileTexts())
            QTest::newRow(h.name) << h.text << h.breaksRecord;
    }
    void hostileFields() {
        QFETCH(QString, text);
        QFETCH(bool, breaksRecord);
        // Each text is tried first as the code, then as the description. init is called by hand to
        // reseed the table between the two runs.
        for (const bool asCode : {true, false}) {
            init();
            QTemporaryDir dir;
            const QByteArray line = asCode ? "1\t" + text.toUtf8() + "\tLancar\n" : "1\t1\t" + text.toUtf8() + "\n";
            writeFile(dir.filePath(QStringLiteral("mirel_ref_kualitas.tsv")), "id\tsandi\tkualitas\n" + line);
            NullProgress progress;
            const ReferenceLoadReport r = LoadReferenceDirectory(t_->con(), dir.path(), progress);
            const QString column = asCode ? QStringLiteral("sandi") : QStringLiteral("kualitas");
            if (r.ok()) {
                // A load may succeed with the text as the code only when breaksRecord is false. As
                // a description, such a text may be stored.
                QVERIFY(!asCode || !breaksRecord);
                // HEX on both sides compares bytes, so the column's collation cannot make two
                // different texts compare equal.
                QCOMPARE(t_->value(QStringLiteral("SELECT COUNT(*) FROM mirel_ref_kualitas WHERE HEX(%1) = HEX(%2)")
                                       .arg(column, QuoteSql(text))),
                         QStringLiteral("1"));
            } else {
                // A refusal must name a line of the file, and the table must still read 9=Lama.
                QVERIFY2(problemTexts(r).first().startsWith(QStringLiteral("mirel_ref_kualitas.tsv baris ")),
                         qPrintable(problemTexts(r).join('\n')));
                QCOMPARE(kualitas(), QStringLiteral("9=Lama"));
            }
        }
    }

    // Only the folder's own regular files are read: a link could bring in any
    // file of the machine (and echo its first line), a pipe would block.
    void readsOnlyTheFoldersOwnFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        // All four link cases expect the same message, whatever the link points at, including a
        // target that does not exist.
        const QString link = QStringLiteral("mirel_ref_kualitas.tsv: tautan simbolik tidak dibaca");
        QTest::newRow("link to a list elsewhere") << "list" << link;
        QTest::newRow("link to another file") << "secret" << link;
        QTest::newRow("link to nothing") << "dangling" << link;
        QTest::newRow("link to a folder") << "folder" << link;
        QTest::newRow("pipe") << "pipe" << QStringLiteral("mirel_ref_kualitas.tsv: bukan file biasa");
        QTest::newRow("folder") << "dir" << QStringLiteral("mirel_ref_kualitas.tsv: bukan file biasa");
    }
    void readsOnlyTheFoldersOwnFiles() {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        // Files outside the folder being read. secret holds a line starting with root, so the test
        // can check that none of it reaches a message.
        QTemporaryDir elsewhere;
        const QString list = elsewhere.filePath(QStringLiteral("list.tsv"));
        writeFile(list, kGoodKualitas);
        const QString secret = elsewhere.filePath(QStringLiteral("secret"));
        writeFile(secret, "root:x:0:0:rahasia\n");
        QTemporaryDir dir;
        const QString entry = dir.filePath(QStringLiteral("mirel_ref_kualitas.tsv"));
        // mkfifo returns 0 when it has made the named pipe at the entry's path.
        if (kind == u"list")
            QVERIFY(QFile::link(list, entry));
        else if (kind == u"secret")
            QVERIFY(QFile::link(secret, entry));
        else if (kind == u"dangling")
            QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("gone.tsv")), entry));
        else if (kind == u"folder")
            QVERIFY(QFile::link(elsewhere.path(), entry));
        else if (kind == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
        else
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mirel_ref_kualitas.tsv")));
        // A valid second list shows that the refused entry does not stop the rest.
        writeFile(dir.filePath(QStringLiteral("mirel_ref_jenis_ckpn.tsv")), "id\tsandi\tjenis_ckpn\n1\t1\tIndividual\n");
        NullProgress progress;
        const ReferenceLoadReport r = LoadReferenceDirectory(t_->con(), dir.path(), progress);
        const QStringList problems = problemTexts(r);
        // Exactly one problem is reported, and it must not contain the link target's content.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().startsWith(problem), qPrintable(problems.first()));
        QVERIFY(!problems.first().contains(QStringLiteral("root")));
        QCOMPARE(kualitas(), QStringLiteral("9=Lama"));
        QCOMPARE(r.loaded.size(), std::size_t(1));
    }

    void refusesWhatIsNotAReferenceList_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("problem");
        // The file name without .tsv is the target table. A name the database does not know is
        // refused as unknown.
        QTest::newRow("no such table") << QStringLiteral("mirel_ref_tidak_ada.tsv")
                                       << QStringLiteral("mirel_ref_tidak_ada.tsv: tabel tidak dikenal: mirel_ref_tidak_ada");
        // Existing tables that are not reference lists are refused by name. mirel_ref_kode_form is
        // refused although it starts with mirel_ref_.
        QTest::newRow("report table") << QStringLiteral("mirel_f0600.tsv")
                                      << QStringLiteral("mirel_f0600.tsv: bukan tabel referensi: mirel_f0600");
        QTest::newRow("form registry") << QStringLiteral("mirel_ref_kode_form.tsv")
                                       << QStringLiteral("mirel_ref_kode_form.tsv: bukan tabel referensi: mirel_ref_kode_form");
        // A name with a semicolon is refused with the same message as any other table that is not
        // a reference list.
        QTest::newRow("odd name") << QStringLiteral("mirel_ref_x;drop.tsv")
                                  << QStringLiteral("mirel_ref_x;drop.tsv: bukan tabel referensi: mirel_ref_x;drop");
    }
    void refusesWhatIsNotAReferenceList() {
        QFETCH(QString, file);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        writeFile(dir.filePath(file), "id\tsandi\n1\t1\n");
        NullProgress progress;
        // The registry's row count is taken before the load and compared after it, to show the
        // refused file changed nothing.
        const QString registry = t_->value(QStringLiteral("SELECT COUNT(*) FROM mirel_ref_kode_form"));
        const ReferenceLoadReport r = LoadReferenceDirectory(t_->con(), dir.path(), progress);
        QCOMPARE(problemTexts(r), QStringList{problem});
        QVERIFY(r.loaded.empty());
        QCOMPARE(t_->value(QStringLiteral("SELECT COUNT(*) FROM mirel_ref_kode_form")), registry);
    }

    void folderWithoutListsIsAnError() {
        QTemporaryDir dir;
        NullProgress progress;
        // A blank name is no folder, not the current one.
        writeFile(dir.filePath(QStringLiteral("mirel_ref_kualitas.tsv")), kGoodKualitas);
        // The working directory moves into the folder holding a good list, so reading it for a
        // blank name would change the table and be caught.
        const QString cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        for (const QString& blank : {QString(), QStringLiteral(" ")}) {
            try {
                LoadReferenceDirectory(t_->con(), blank, progress);
                // The directory is restored before QFAIL, because QFAIL returns from the slot at
                // once.
                QDir::setCurrent(cwd);
                QFAIL("a blank folder name was read");
            } catch (const std::runtime_error& e) {
                // Both the null name and a single blank give this message, so the name is checked
                // after trimming.
                QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Folder referensi tidak disebut"));
            }
        }
        QVERIFY(QDir::setCurrent(cwd));
        // The table still reads 9=Lama, so neither blank name loaded the list in the current
        // directory.
        QCOMPARE(kualitas(), QStringLiteral("9=Lama"));
        // With the list removed, a folder holding no lists throws, and so does a folder that does
        // not exist.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("mirel_ref_kualitas.tsv"))));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, LoadReferenceDirectory(t_->con(), dir.path(), progress));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 LoadReferenceDirectory(t_->con(), dir.filePath(QStringLiteral("nope")), progress));
    }
};

MIREL_TEST(ReferenceLoaderTest)
#include "tst_referenceloader.moc"
