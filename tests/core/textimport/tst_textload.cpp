// A regulator file read back into a table: the records that go in, and the
// files that are refused with every bad line named while the table keeps the
// rows it had.
#include "core/base/Progress.h"
#include "core/data/Db.h"
#include "core/forms/FormDecl.h"
#include "core/textimport/TextLoad.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::textimport;
using namespace mirel::test;

namespace {

// Five columns: text, text, number, date, date.
constexpr forms::ColumnDecl kColumns[] = {
    forms::kFlagDetail,
    {.name = "kode", .type = forms::ColumnType::Text, .width = 10},
    {.name = "jumlah", .type = forms::ColumnType::Number},
    {.name = "tgl_mulai", .type = forms::ColumnType::Date},
    {.name = "tgl_akhir", .type = forms::ColumnType::Date},
};
// Form 9990 loads into tl_five, the table initTestCase creates; kode's width of 10 is the limit
// the "text wider than its column" case goes past.
constexpr forms::FormDecl kFive{.code = "9990", .caption = "Form 9990", .table = "tl_five", .columns = kColumns};

// Field 6, 9990, matches kFive's code; the "file of another form" case puts 0600 in its place.
const QByteArray kHeader("H01|010201|600999|2016-08-31|LBBPRK|9990|0|\r\n");
// init loads this row before each test, so every refusal can be checked against the LAMA row still
// being there afterwards.
const QByteArray kSeed("D01|LAMA|5|20150101|20150101\r\n");

} // namespace

class TextLoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> db;
    QTemporaryDir dir;
    NullProgress none;

    QString write(const QByteArray& bytes) {
        // Always the same name, which is why every problem line starts "LBBPRK-9990.txt".
        const QString path = dir.filePath(QStringLiteral("LBBPRK-9990.txt"));
        QFile f(path);
        // qFatal ends the whole run, because a missing or short file would make every check that
        // follows meaningless.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write the test file");
        return path;
    }

    TextLoad load(const QString& path) {
        db::Transaction tx(db->con());
        // The table name goes in with its backquotes.
        TextLoad r = LoadTextIntoTable(db->con(), QStringLiteral("`tl_five`"), kFive, path, none);
        // Commits only a load with no problems; otherwise the Transaction goes out of scope
        // uncommitted, and refuses expects the seed row to be there afterwards.
        if (r.ok())
            tx.commit();
        return r;
    }

    QStringList rows() {
        // Ordering by id keeps the file's order of lines; DECIMAL(24,6) prints 5 as 5.000000,
        // which is why every expected amount has six decimals.
        return db->column(QStringLiteral("SELECT CONCAT_WS(',', flag_detail, kode, jumlah, tgl_mulai, tgl_akhir) "
                                         "FROM tl_five ORDER BY id"));
    }

private slots:
    void initTestCase() {
        db = std::make_unique<TestDb>(QStringLiteral("tl"));
        db->exec(QStringLiteral("CREATE TABLE tl_five (id INT AUTO_INCREMENT PRIMARY KEY, flag_detail VARCHAR(3), "
                                "kode VARCHAR(10), jumlah DECIMAL(24,6), tgl_mulai DATE, tgl_akhir DATE)"));
    }
    void init() {
        // The table is emptied and seeded again through the loader itself before each test and
        // each data row, and the QVERIFY fails the test if the seed does not load.
        db->exec(QStringLiteral("DELETE FROM tl_five"));
        QVERIFY(load(write(kHeader + kSeed)).ok());
    }
    void cleanupTestCase() { db.reset(); }

    void loads_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        // A file with only a header leaves the table empty, so a load replaces the rows rather
        // than adding to them.
        QTest::newRow("header only empties the table") << kHeader << QStringList();
        // A blank amount is stored as 0 and a blank date as 1899-12-30, the day zero the comments
        // call it.
        QTest::newRow("five fields: blank number 0, blank last date day zero")
            << kHeader + "D01|001||20160831|\r\n"
            << QStringList{"D01,001,0.000000,2016-08-31,1899-12-30"};
        // Empty and blank-only lines are skipped wherever they are, and the last line needs no
        // line ending.
        QTest::newRow("blank lines anywhere, LF endings")
            << QByteArray("H01|010201|600999|2016-08-31|LBBPRK|9990|0|\n\n   \nD01|A|1|20160101|20160102\n\n"
                          "D01|B|2|20160103|20160104")
            << QStringList{"D01,A,1.000000,2016-01-01,2016-01-02", "D01,B,2.000000,2016-01-03,2016-01-04"};
        // Commas group thousands when a dot marks the decimals; "1,5" in refuses_data is refused
        // as not a number.
        QTest::newRow("grouped amount") << kHeader + "D01|G|1,234,567.46|20160831|20160831\r\n"
                                        << QStringList{"D01,G,1234567.460000,2016-08-31,2016-08-31"};
        QTest::newRow("quote and backslash stored as written")
            << kHeader + "D01|O'Brien\\x|0|20160831|20160831\r\n"
            << QStringList{"D01,O'Brien\\x,0.000000,2016-08-31,2016-08-31"};
        // Without a byte-order mark, byte \xE9 is read as Windows-1252 é, and blanks around every
        // field, even around "D01", are dropped.
        QTest::newRow("fields trimmed, Windows-1252 letters")
            << kHeader + "D01 |  Jos\xE9  | 7 |20160831| 20160831\r\n"
            << QStringList{"D01,Jos\u00e9,7.000000,2016-08-31,2016-08-31"};
        // The mark switches decoding to UTF-8, so the two bytes \xC3\xA9 become é; here both dates
        // are blank and both become day zero.
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") + kHeader + "D01|Jos\xC3\xA9|1||\r\n"
                                             << QStringList{"D01,Jos\u00e9,1.000000,1899-12-30,1899-12-30"};
    }
    void loads() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        const TextLoad r = load(write(file));
        QVERIFY2(r.ok(), qPrintable(r.problems.lines().join('\n')));
        // records counts the detail lines stored, not the header.
        QCOMPARE(r.records, qint64(expected.size()));
        QCOMPARE(rows(), expected);
    }

    // Every bad line is named; the table keeps the row it had.
    void refuses_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("problems");
        // An empty file gets a problem with no line number, only the file name.
        QTest::newRow("empty file") << QByteArray()
                                    << QStringList{"LBBPRK-9990.txt: file kosong: tidak ada record header"};
        QTest::newRow("no header")
            << QByteArray("D01|A|1|20160101|20160101\r\n")
            << QStringList{"LBBPRK-9990.txt:1: baris pertama bukan record header \"H01|...\" file pelaporan"};
        QTest::newRow("file of another form")
            << QByteArray("H01|010201|600999|2016-08-31|LBBPRK|0600|0|\r\nD01|A|1|20160101|20160101\r\n")
            << QStringList{"LBBPRK-9990.txt:1: field 6 (kode_form_laporan): file untuk Form 0600, bukan Form 9990"};
        QTest::newRow("wrong field count and bad values, each named")
            << kHeader + "D01|A|1|20160101\r\nD01|B|1,5|20160101|20160101\r\nD01|C|2|2016-01-01|x\r\n"
            << QStringList{"LBBPRK-9990.txt:2: 4 field, Form 9990 memerlukan 5",
                           "LBBPRK-9990.txt:3: field 3 (jumlah): bukan angka: \"1,5\"",
                           "LBBPRK-9990.txt:4: field 4 (tgl_mulai): bukan tanggal yyyyMMdd: \"2016-01-01\"",
                           "LBBPRK-9990.txt:4: field 5 (tgl_akhir): bukan tanggal yyyyMMdd: \"x\""};
        QTest::newRow("text wider than its column")
            << kHeader + "D01|ABCDEFGHIJK|1|20160101|20160101\r\n"
            << QStringList{"LBBPRK-9990.txt:2: field 2 (kode): 11 karakter, kolom menampung 10"};
        // Lines are capped at 262144 bytes (256 KiB); only the long line is named, and the good
        // line after it adds nothing.
        QTest::newRow("a 1 MiB line")
            << kHeader + "D01|" + QByteArray(1024 * 1024, 'A') + "|1|20160101|20160101\r\nD01|B|1|20160101|20160101\r\n"
            << QStringList{"LBBPRK-9990.txt:2: baris lebih dari 262144 byte"};
        QTest::newRow("binary bytes") << kHeader + QByteArray("D01|") + QByteArray("\x00\x01\x02", 3) +
                                             "|1|20160101|20160101\r\n"
                                      << QStringList{"LBBPRK-9990.txt:2: byte kontrol 0x00 (bukan file teks?)"};
        // UTF-8 bytes without the mark are refused rather than read as Windows-1252.
        QTest::newRow("UTF-8 without its mark")
            << kHeader + "D01|Jos\xC3\xA9|1|20160101|20160101\r\n"
            << QStringList{"LBBPRK-9990.txt:2: teks UTF-8 dalam file tanpa tanda UTF-8 (BOM); simpan sebagai "
                           "Windows-1252 (ANSI) atau UTF-8 dengan BOM"};
        QTest::newRow("bad line after good ones") << kHeader + "D01|A|1|20160101|20160101\r\nD01|B|x|20160101|20160101\r\n"
                                                  << QStringList{"LBBPRK-9990.txt:3: field 3 (jumlah): bukan angka: \"x\""};
    }
    void refuses() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, problems);
        const TextLoad r = load(write(file));
        QCOMPARE(r.problems.lines(), problems);
        // After each refusal the seed row from init is still the only row.
        QCOMPARE(rows(), QStringList{"D01,LAMA,5.000000,2015-01-01,2015-01-01"});
    }

    void missingFile() {
        const TextLoad r = load(dir.filePath(QStringLiteral("nowhere.txt")));
        QCOMPARE(r.problems.list.size(), 1);
        // The problem names the file without a line number; the text after the name is not
        // checked.
        QVERIFY(r.problems.list.first().text().startsWith(QStringLiteral("nowhere.txt: ")));
        QCOMPARE(rows().size(), 1);
    }

    // A file of bad lines only reports the first ones, counts the rest, and
    // still leaves the table as it was.
    void manyBadLines() {
        QByteArray file = kHeader;
        for (int i = 0; i < 250; ++i)
            file += "D01|A|x|20160101|20160101\r\n";
        const TextLoad r = load(write(file));
        // The problem list stops at kKept entries and counts the rest in more.
        QCOMPARE(r.problems.list.size(), TextProblems::kKept);
        QCOMPARE(r.problems.more, qint64(250 - TextProblems::kKept));
        // 250 bad lines minus kKept kept give the 50 in the last line, so kKept is 200 here.
        QCOMPARE(r.problems.lines().last(), QStringLiteral("... dan 50 kesalahan lainnya"));
        QCOMPARE(rows().size(), 1);
    }
};

MIREL_TEST(TextLoadTest)
#include "tst_textload.moc"
