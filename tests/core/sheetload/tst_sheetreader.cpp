// Workbooks read as typed cells: the same sheet written by openpyxl (.xlsx)
// and xlwt (.xls) reads alike; a hand-made package shows the parts other
// writers use (inline and rich strings, formulas, custom date formats, the
// 1904 calendar); damaged, truncated and foreign files are refused.
#include "core/workbook/SheetReader.h"
#include "support/TestRegistry.h"
#include "support/WorkbookFixture.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::test;
using workbook::SheetCell;

namespace {

// "ROW A=T:text C=N:12 D=D:2024-01-31": each cell that is not blank.
QStringList Render(const workbook::SheetContents& sheet) {
    QStringList out;
    for (const workbook::SheetRow& row : sheet.rows) {
        QString line = QString::number(row.number);
        for (int c = 0; c < row.cells.size(); ++c) {
            const SheetCell& cell = row.cells[c];
            const QString at = QLatin1Char(' ') + workbook::ColumnLetters(c) + QLatin1Char('=');
            switch (cell.kind) {
            case SheetCell::Kind::Blank:
                break;
            case SheetCell::Kind::Text:
                line += at + QStringLiteral("T:") + cell.text;
                break;
            case SheetCell::Kind::Number:
                line += at + QStringLiteral("N:") + workbook::NumberText(cell.number);
                break;
            case SheetCell::Kind::Date:
                line += at + QStringLiteral("D:") + (cell.date.isValid() ? cell.date.toString(Qt::ISODate)
                                                                         : QStringLiteral("none"));
                break;
            }
        }
        out << line;
    }
    return out;
}

const char* const kTwoSheets = R"([
    ("Data", [
        ["teks", 12, -1234567.46, D(2024, 1, 31), DT(2024, 2, 29, 13, 45)],
        [],
        [None, "Jos\u00e9 'y'", "baris\nkedua", 0.1, "01/15/2024", None, 1e15],
    ]),
    ("Rekap", [["kedua"]]),
])";


// A stored (not deflated) package whose sheet bytes are changed after its
// checksum was taken: the damage only the checksum shows.
const char* const kDamaged = R"PY(
import sys, zipfile
src, dst = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(src) as z, zipfile.ZipFile(dst, "w", zipfile.ZIP_STORED) as out:
    for i in z.infolist():
        out.writestr(i.filename, z.read(i.filename))
data = open(dst, "rb").read()
at = data.index(b"<sheetData>")
open(dst, "wb").write(data[:at] + b"<sheetDatb>" + data[at + 11:])
)PY";

const char* const kZipOfText = R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("catatan.txt", "bukan workbook")
)PY";

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class SheetReaderTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString workbook(const QString& name, WorkbookKind kind, const char* sheets) {
        return FixtureWorkbook(dir, name, kind, QString::fromUtf8(sheets));
    }

private slots:
    void bothKindsReadAlike_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("xlsx (openpyxl)") << int(WorkbookKind::Xlsx);
        QTest::newRow("xls (xlwt)") << int(WorkbookKind::Xls);
    }
    void bothKindsReadAlike() {
        QFETCH(int, kind);
        // The name says nothing: the kind is read from the file's first bytes.
        const QString path = workbook(QStringLiteral("dua-sheet.bin"), WorkbookKind(kind), kTwoSheets);

        const workbook::SheetContents first = workbook::ReadSheet(path);
        QVERIFY2(first.ok(), qPrintable(first.error));
        QCOMPARE(first.sheetNames, (QStringList{"Data", "Rekap"}));
        QCOMPARE(first.sheetName, QStringLiteral("Data"));
        QCOMPARE(Render(first),
                 (QStringList{"1 A=T:teks B=N:12 C=N:-1234567.46 D=D:2024-01-31 E=D:2024-02-29",
                              QStringLiteral("3 B=T:Jos\u00e9 'y' C=T:baris\nkedua D=N:0.1 E=T:01/15/2024 "
                                             "G=N:1000000000000000")}));

        const workbook::SheetContents rekap = workbook::ReadSheet(path, QStringLiteral("Rekap"));
        QVERIFY2(rekap.ok(), qPrintable(rekap.error));
        QCOMPARE(Render(rekap), QStringList{"1 A=T:kedua"});

        const workbook::SheetContents missing = workbook::ReadSheet(path, QStringLiteral("rekap "));
        QCOMPARE(missing.error, QStringLiteral("sheet \"rekap \" tidak ada; sheet dalam file: Data, Rekap"));
        QVERIFY(missing.rows.isEmpty());
    }

    void otherWritersParts() {
        // Laid out as other writers do, by the script beside this test.
        const QString path = dir.filePath(QStringLiteral("tangan.xlsx"));
        QFile script(qEnvironmentVariable("MIREL_SOURCE_DIR") + QStringLiteral("/tests/core/sheetload/handmade_xlsx.py"));
        QVERIFY2(script.open(QIODevice::ReadOnly), "MIREL_SOURCE_DIR must name the source tree (ctest sets it)");
        QCOMPARE(RunPython(QString::fromUtf8(script.readAll()), {path}), QString());
        const workbook::SheetContents s = workbook::ReadSheet(path);
        QVERIFY2(s.ok(), qPrintable(s.error));
        QCOMPARE(s.sheetNames, QStringList{"S1"});
        // 1904 calendar: serial 0 is 1 January 1904, 43000 is 2021-09-23.
        QCOMPARE(Render(s), (QStringList{"2 A=T:kata  C=T:sebaris D=D:1904-01-01 E=N:3 F=N:0.5",
                                         "3 A=N:1 B=N:2 C=T:ab D=T:#N/A E=D:2021-09-23 F=T:dua"}));
    }

    void refusedFiles_data() {
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty file") << "empty" << "file kosong";
        QTest::newRow("text file named .xls") << "text" << "bukan file Excel (.xls atau .xlsx)";
        QTest::newRow("zip that is no workbook")
            << "zip" << "bukan file Excel (.xls atau .xlsx): arsip zip tanpa workbook";
        QTest::newRow("xlsx cut in half") << "half-xlsx" << "file Excel rusak atau terpotong (";
        QTest::newRow("xls cut in half") << "half-xls" << "file Excel rusak atau terpotong (";
        QTest::newRow("xlsx with a changed sheet part")
            << "damaged" << "file Excel rusak atau terpotong (bagian xl/worksheets/sheet1.xml tidak utuh)";
        QTest::newRow("no such file") << "none" << "file tidak dapat dibuka: ";
    }
    void refusedFiles() {
        QFETCH(QString, make);
        QFETCH(QString, error);
        const QString path = dir.filePath(QStringLiteral("refused.xls"));
        QFile::remove(path);
        if (make == QLatin1String("empty")) {
            Write(path, {});
        } else if (make == QLatin1String("text")) {
            Write(path, "H01|010201|600999|2024-11-30|LBBPRK|0007|0|\r\nD01|C1\r\n");
        } else if (make == QLatin1String("zip")) {
            QCOMPARE(RunPython(QString::fromUtf8(kZipOfText), {path}), QString());
        } else if (make.startsWith(QLatin1String("half-"))) {
            const QByteArray whole = Bytes(workbook(QStringLiteral("whole.bin"),
                                                    make.endsWith(QLatin1String("xlsx")) ? WorkbookKind::Xlsx
                                                                                         : WorkbookKind::Xls,
                                                    kTwoSheets));
            Write(path, whole.left(whole.size() / 2));
        } else if (make == QLatin1String("damaged")) {
            const QString good = workbook(QStringLiteral("good.xlsx"), WorkbookKind::Xlsx, kTwoSheets);
            QCOMPARE(RunPython(QString::fromUtf8(kDamaged), {good, path}), QString());
        }
        const workbook::SheetContents s = workbook::ReadSheet(path);
        QVERIFY(!s.ok());
        QVERIFY2(s.error.startsWith(error), qPrintable(s.error));
        QVERIFY(s.rows.isEmpty());
    }

    void columnLetters() {
        QCOMPARE(workbook::ColumnLetters(0), QStringLiteral("A"));
        QCOMPARE(workbook::ColumnLetters(16), QStringLiteral("Q"));
        QCOMPARE(workbook::ColumnLetters(25), QStringLiteral("Z"));
        QCOMPARE(workbook::ColumnLetters(26), QStringLiteral("AA"));
        QCOMPARE(workbook::ColumnLetters(16383), QStringLiteral("XFD"));
    }
};

MIREL_TEST(SheetReaderTest)
#include "tst_sheetreader.moc"
