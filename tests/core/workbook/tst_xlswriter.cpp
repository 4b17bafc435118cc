// Excel 97-2003 workbooks as xlrd and FreeXL read them: typed cells, the
// shared strings across their record boundaries, the sheets that continue a
// list past 65,536 rows, the compound file at the sizes where its tables grow,
// and a failed write that leaves the target as it was.
#include "XlsReaders.h"
#include "core/workbook/CompoundFile.h"
#include "core/workbook/XlsWriter.h"
#include "support/FolderContents.h"
#include "support/TestRegistry.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mirel;
using namespace mirel::workbook;
using namespace mirel::test;

namespace {

using Rows = QList<QVariantList>;

// A cell as the readers print it; a QString, double or QDate value, anything else blank.
QString Expected(const QVariant& v) {
    // Maps a value to the string ReadSheet::values gives for it. An empty QString or a null QDate
    // is an empty cell, so it maps to "" like an unset QVariant. Doubles use 17 significant
    // digits, enough to tell any two doubles apart, so 0.1 must come back as
    // "number:0.10000000000000001"; any rounding in the written file fails the comparison.
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isEmpty() ? QString() : QStringLiteral("text:") + v.toString();
    case QMetaType::Double:
        return QStringLiteral("number:") + QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return v.toDate().isNull() ? QString() : QStringLiteral("date:") + v.toDate().toString(Qt::ISODate);
    default:
        return {};
    }
}

// Drops trailing empty strings so an expected row matches values(), which leaves out the empty
// cells at a row's end. {"text:a", "", ""} becomes {"text:a"}, and a row of blanks becomes an
// empty list.
QStringList Trimmed(QStringList values) {
    while (!values.isEmpty() && values.last().isEmpty())
        values.removeLast();
    return values;
}

// Picks the writer call by the variant's type, the same three types Expected knows; an invalid
// QVariant or any other type writes a blank cell. endRow runs even for an empty list, so {} still
// takes a row of its own.
void WriteRow(SheetWriter& w, const QVariantList& row) {
    for (const QVariant& v : row) {
        if (v.typeId() == QMetaType::QString)
            w.text(v.toString());
        else if (v.typeId() == QMetaType::Double)
            w.number(v.toDouble());
        else if (v.typeId() == QMetaType::QDate)
            w.date(v.toDate());
        else
            w.blank();
    }
    w.endRow();
}

// Every caption becomes a text column 12 characters wide; cells() then sets its own widths.
SheetLayout Layout(const QString& title, const QStringList& headers, const QStringList& captions) {
    SheetLayout l;
    l.title = title;
    l.headerLines = headers;
    for (const QString& c : captions)
        l.columns << SheetColumn{c, 12, CellKind::Text};
    return l;
}

// Returns the error from begin or finish, or an empty string when both succeed, so callers compare
// it with QString() and see the message on failure. The cell calls in between are not checked
// here.
QString Write(const QString& path, const SheetLayout& layout, const Rows& rows) {
    XlsWriter w;
    QString error;
    if (!w.begin(path, layout, error))
        return error;
    for (const QVariantList& r : rows)
        WriteRow(w, r);
    if (!w.finish(error))
        return error;
    return {};
}

// Fixed bytes: i*7 cycles through 251 values and i/509 shifts that cycle every 509 bytes, so
// neither period lines up with 512. Byte j and byte j+512 differ by 71 or 72 modulo 251, never 0,
// so neighbouring sectors hold different bytes and a misplaced sector changes the SHA-1.
QByteArray Pattern(qint64 size) {
    QByteArray b(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 509) % 251);
    return b;
}

} // namespace

// All test functions share one temporary folder. cleanup empties its files after each one, and a
// test that makes a folder removes it itself.
class XlsWriterTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    // Header lines, captions and data rows of each kind, read back cell by cell.
    void cells_data() {
        // An empty font name and size 0 stand for the defaults. The checks below expect Arial at
        // 10 points for them, the same as the header lines always use.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("borders");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("size");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("sheetName");

        // The empty middle header line reads back as an empty row, which Trimmed turns into an
        // empty expected list.
        const QStringList headers{QStringLiteral("PT BPR Sejahtera"), QString(),
                                  QStringLiteral("Daftar Nominatif Kredit per 31/01/2024")};
        const QStringList captions{QStringLiteral("Nama Debitur"), QStringLiteral("Plafon"),
                                   QStringLiteral("Tgl Realisasi"), QStringLiteral("Keterangan")};
        // Blank cases: the second row has a null date and an empty string, the third starts with
        // an invalid QVariant and stops after three cells, and the fourth is empty. "Ani Suryani"
        // appears three times, twice within the last row. A negative, a 1e15 and an inexact 0.1
        // test the number path.
        const Rows typed{
            {QStringLiteral("Ani Suryani"), 150000000.0, QDate(2024, 1, 31), QStringLiteral("lancar")},
            {QStringLiteral("Budi"), -0.25, QDate(), QString()},
            {QVariant(), 1e15, QDate(1999, 12, 31)},
            {},
            {QStringLiteral("Ani Suryani"), 0.1, QDate(2024, 2, 29), QStringLiteral("Ani Suryani")},
        };
        QTest::newRow("typed rows, bordered narrow font")
            << "Kredit" << headers << captions << true << "Arial Narrow" << 8 << typed << "Kredit";
        QTest::newRow("typed rows, plain default font")
            << "Kredit" << headers << captions << false << "" << 0 << typed << "Kredit";
        QTest::newRow("headers only") << "Kredit" << headers << captions << true << "Arial Narrow" << 8 << Rows{}
                                      << "Kredit";
        QTest::newRow("accents, euro, quotes, line breaks")
            << "Tabungan" << QStringList{QStringLiteral("Café \"Ñ\" €")} << captions << true << "Tahoma" << 9
            << Rows{{QStringLiteral("Ré'sumé \"kutip\""), 1.0, QDate(2023, 7, 1), QStringLiteral("€ 1.000")},
                    {QStringLiteral("baris1\nbaris2\ttab"), 2.0, QDate(2023, 7, 2),
                     QStringLiteral("\u4e2d\u6587 \U0001F600")}}
            << "Tabungan";
        QTest::newRow("long title with forbidden characters")
            << "Laporan [Kredit]: 2024/01 * ? \\ nominatif semua kantor" << QStringList{} << captions << false
            << "" << 0 << Rows{{QStringLiteral("x")}} << "Laporan _Kredit__ 2024_01 _ _ _";
    }
    void cells() {
        QFETCH(QString, title);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, captions);
        QFETCH(bool, borders);
        QFETCH(QString, font);
        QFETCH(int, size);
        QFETCH(Rows, rows);
        QFETCH(QString, sheetName);

        SheetLayout layout = Layout(title, headers, captions);
        // Widths of 8.5, 13.5, 18.5 and 23.5 characters. xlrd gives them in 256ths of a character,
        // so 8.5 reads as 2176 and 13.5 as 3456.
        for (int i = 0; i < layout.columns.size(); ++i)
            layout.columns[i].width = 8.5 + i * 5;
        layout.borders = borders;
        layout.fontName = font;
        layout.fontSize = size;
        const QString file = path("cells.xls");
        QCOMPARE(Write(file, layout, rows), QString());
        // Only the finished file is in the folder, with no work file left beside it.
        QCOMPARE(FolderContents(dir.path()).keys(), QStringList{QStringLiteral("cells.xls")});

        QList<QStringList> expected;
        for (const QString& h : headers)
            expected << Trimmed({h.isEmpty() ? QString() : QStringLiteral("text:") + h});
        QStringList captionRow;
        for (const QString& c : captions)
            captionRow << QStringLiteral("text:") + c;
        expected << captionRow;
        for (const QVariantList& r : rows) {
            QStringList line;
            for (const QVariant& v : r)
                line << Expected(v);
            expected << Trimmed(line);
        }
        // The reported row count must stop at the last row holding a value. Three header lines,
        // the captions and five typed rows give 9, and the empty fourth data row inside them still
        // counts.
        int lastRow = int(expected.size());
        while (lastRow > 0 && expected.at(lastRow - 1).isEmpty())
            --lastRow;

        // Both readers must agree on names, row count and every value. The formatting checks that
        // follow use xlrd alone, the reader that reports fonts, borders and widths.
        for (const Workbook& book : {ReadWithXlrd(file), ReadWithFreeXl(file)}) {
            QCOMPARE(book.error, QString());
            QCOMPARE(book.names(), QStringList{sheetName});
            const ReadSheet& sheet = book.sheets.first();
            QCOMPARE(sheet.rows, lastRow);
            for (int r = 0; r < lastRow; ++r)
                QCOMPARE(sheet.values(r), expected.at(r));
        }

        const ReadSheet sheet = ReadWithXlrd(file).sheets.first();
        QMap<int, int> widths;
        for (int i = 0; i < captions.size(); ++i)
            widths.insert(i, int((8.5 + i * 5) * 256));
        QCOMPARE(sheet.widths, widths);
        const QList<int> hair{7, 7, 7, 7};
        const QList<int> none{0, 0, 0, 0};
        // Header lines plain; captions bold in the data font, bordered with the data.
        for (int r = 0; r < lastRow; ++r) {
            for (const ReadCell& c : sheet.cells.value(r)) {
                // A cell with neither a value nor borders has nothing to check and is skipped; a
                // bordered empty cell is still checked.
                if (c.value.isEmpty() && c.borders.isEmpty())
                    continue;
                // Rows from the captions row on form the table and take the layout's font and
                // size, while header lines stay in Arial 10. Heights are in twentieths of a point,
                // so 8 points reads as 160 and the default as 200.
                const bool table = r >= headers.size();
                QCOMPARE(c.font, table && !font.isEmpty() ? font : QStringLiteral("Arial"));
                QCOMPARE(c.height, (table && size ? size : 10) * 20);
                // Only the captions row, just after the header lines, is bold.
                QCOMPARE(c.bold, r == headers.size());
                // Table cells have line style 7 on all four sides when borders are on and none
                // otherwise; header lines never have borders.
                QCOMPARE(c.borders, table && borders ? hair : none);
            }
        }
        // Empty data cells keep their borders, so the table's lines are whole.
        if (borders)
            for (int k = 0; k < rows.size(); ++k)
                for (int i = 0; i < rows.at(k).size(); ++i)
                    QCOMPARE(sheet.cells.value(int(headers.size()) + 1 + k).value(i).borders, hair);
    }

    // Excel counts a 29 February 1900 that never was; days it has no number
    // for are written as text.
    void dates_data() {
        // Each row gives what each reader must print for the date in row 1; "-" means FreeXL is
        // not read for that row.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("xlrd");
        QTest::addColumn<QString>("freexl");
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "date:2024-02-29" << "date:2024-02-29";
        QTest::newRow("first day after the false leap day")
            << QDate(1900, 3, 1) << "date:1900-03-01" << "date:1900-03-01";
        // xlrd will not name days before March 1900; their serials are Excel's.
        QTest::newRow("last day before it") << QDate(1900, 2, 28) << "serial:59" << "date:1900-02-28";
        QTest::newRow("first day of the system") << QDate(1900, 1, 1) << "serial:1" << "date:1900-01-01";
        // A day before 1 January 1900 has no serial, so it is written as dd/MM/yyyy text and both
        // readers read that text.
        QTest::newRow("before the system") << QDate(1899, 12, 31) << "text:31/12/1899" << "text:31/12/1899";
        // FreeXL's own calendar goes astray near the year 9999: not asked.
        QTest::newRow("last day Excel knows") << QDate(9999, 12, 31) << "date:9999-12-31" << "-";
        QTest::newRow("no date") << QDate() << "" << "";
    }
    void dates() {
        QFETCH(QDate, date);
        QFETCH(QString, xlrd);
        QFETCH(QString, freexl);
        const QString file = path("dates.xls");
        // There are no header lines, so row 0 holds the captions and row 1 the date followed by
        // the number 1.
        QCOMPARE(Write(file, Layout(QStringLiteral("T"), {}, {QStringLiteral("Tgl"), QStringLiteral("n")}),
                       {{date, 1.0}}),
                 QString());
        // sheets.value(0) gives a default ReadSheet instead of indexing past an empty list.
        QCOMPARE(ReadWithXlrd(file).sheets.value(0).values(1).value(0), xlrd);
        if (freexl != u"-")
            QCOMPARE(ReadWithFreeXl(file).sheets.value(0).values(1).value(0), freexl);
    }

    // The shared string table runs over into CONTINUE records every 8,224
    // bytes; a string split there goes on after a repeated option byte.
    void sharedStrings_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expected");
        // FreeXL reads a string continued in one CONTINUE record only; Excel
        // and xlrd follow it through as many as it takes.
        QTest::addColumn<bool>("freexl");
        QStringList latin, wide;
        for (int i = 0; i < 3000; ++i) {
            // i % 2500 repeats the first 500 texts, so 3,000 cells share 2,500 distinct strings
            // (2,700 for the wide ones). The euro sign needs two-byte storage, while é fits in one
            // byte.
            latin << QStringLiteral("Nasabah nomor %1 é").arg(i % 2500);
            wide << QStringLiteral("Rp € %1").arg(i % 2700);
        }
        QTest::newRow("many short one-byte texts, some repeated") << latin << latin << true;
        QTest::newRow("many short two-byte texts, some repeated") << wide << wide << true;
        QStringList mixed;
        // Every third text is two-byte, so the records mix both storage widths.
        for (int i = 0; i < 3000; ++i)
            mixed << (i % 3 ? latin.at(i) : wide.at(i));
        QTest::newRow("both kinds mixed") << mixed << mixed << true;
        // 20,000 one-byte characters take three records, and 12,000 euro signs, at 24,000 bytes,
        // take three or more; FreeXL cannot follow either.
        const QStringList longOnes{QString(20000, QLatin1Char('a')), QString(12000, QChar(0x20AC)),
                                   QStringLiteral("pendek")};
        QTest::newRow("texts over several records") << longOnes << longOnes << false;
        // The table's first record holds 8,216 bytes of strings after its counts.
        const QStringList oddStart{QString(8001, QLatin1Char('b')), QString(300, QChar(0x20AC))};
        QTest::newRow("two-byte text split at an odd place") << oddStart << oddStart << true;
        // 3 + 8,211 leaves 2 bytes, too few for the next text's three-byte head, so that head must
        // open the CONTINUE record.
        const QStringList noRoom{QString(8211, QLatin1Char('c')), QStringLiteral("d")};
        QTest::newRow("no room left for the next text's head") << noRoom << noRoom << true;
        // 3 + 8,213 fills the 8,216 bytes exactly, so the second text starts in the next record.
        const QStringList exact{QString(8213, QLatin1Char('e')), QStringLiteral("f")};
        QTest::newRow("a text ending on the record end") << exact << exact << true;
        // A cell keeps at most 32,767 characters. The emoji's surrogate pair sits across that
        // limit, so both halves go and 32,766 remain.
        QTest::newRow("texts over the cell limit are cut")
            << QStringList{QString(40000, QLatin1Char('x')), QString(40000, QChar(0x20AC)),
                           QString(32766, QLatin1Char('y')) + QStringLiteral("\U0001F600")}
            << QStringList{QString(32767, QLatin1Char('x')), QString(32767, QChar(0x20AC)),
                           QString(32766, QLatin1Char('y'))}
            << false;
    }
    void sharedStrings() {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        QFETCH(bool, freexl);
        Rows rows;
        for (const QString& t : texts)
            rows << QVariantList{t};
        const QString file = path("strings.xls");
        QCOMPARE(Write(file, Layout(QStringLiteral("S"), {}, {}), rows), QString());
        QList<Workbook> books{ReadWithXlrd(file)};
        if (freexl)
            books << ReadWithFreeXl(file);
        for (const Workbook& book : std::as_const(books)) {
            QCOMPARE(book.error, QString());
            QCOMPARE(book.sheets.size(), 1);
            const ReadSheet& sheet = book.sheets.first();
            QCOMPARE(sheet.rows, int(expected.size()) + 1);
            for (int i = 0; i < expected.size(); ++i)
                QCOMPARE(sheet.values(i + 1).value(0), QStringLiteral("text:") + expected.at(i));
        }
    }

    // A sheet holds 65,536 rows; the rest go to the next sheet under its own
    // header lines and captions. Over 7 MB the container needs DIFAT sectors.
    void sheetsOf65536Rows_data() {
        // Two header lines and the captions take 3 of each sheet's 65,536 rows, leaving 65,533 for
        // data. 65,534 rows put one data row on a second sheet of 4 rows; 70,000 leave 4,467, so
        // 4,470. The second name keeps 27 characters so that " (2)" fits in 31.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("rows");
        const QString one = QStringLiteral("Daftar Nominatif Kredit Januari");
        QTest::newRow("the first sheet full") << 65533 << 1 << QStringList{one} << QList<int>{65536};
        QTest::newRow("one row more")
            << 65534 << 1 << QStringList{one, QStringLiteral("Daftar Nominatif Kredit Jan (2)")}
            << QList<int>{65536, 4};
        QTest::newRow("70,000 rows over 7 MB")
            << 70000 << 9 << QStringList{one, QStringLiteral("Daftar Nominatif Kredit Jan (2)")}
            << QList<int>{65536, 4470};
    }
    void sheetsOf65536Rows() {
        QFETCH(int, count);
        QFETCH(int, numbers);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, rows);
        QStringList captions{QStringLiteral("Nama")};
        for (int i = 0; i < numbers; ++i)
            captions << QStringLiteral("N%1").arg(i);
        const SheetLayout layout =
            Layout(QStringLiteral("Daftar Nominatif Kredit Januari 2024"),
                   {QStringLiteral("PT BPR Sejahtera"), QStringLiteral("Per 31/01/2024")}, captions);
        const QString file = path("rows.xls");
        XlsWriter w;
        QString error;
        QVERIFY(w.begin(file, layout, error));
        // The values expected for data row i: its text, then i + n/4 in number column n, so row 10
        // reads 10, 10.25, 10.5 and so on.
        const auto dataRow = [&](int i) {
            QStringList line{QStringLiteral("text:Baris %1").arg(i)};
            for (int n = 0; n < numbers; ++n)
                line << Expected(double(i) + n / 4.0);
            return line;
        };
        for (int i = 0; i < count; ++i) {
            w.text(QStringLiteral("Baris %1").arg(i));
            for (int n = 0; n < numbers; ++n)
                w.number(double(i) + n / 4.0);
            w.endRow();
        }
        QVERIFY2(w.finish(error), qPrintable(error));
        // Only the nine-column case is large enough to need DIFAT sectors, so only it checks the
        // size.
        if (numbers > 1)
            QVERIFY(QFileInfo(file).size() > 7 * 1024 * 1024);

        const int perSheet = XlsWriter::kSheetRows - 3;
        // A row limit of 4 reads the two header lines, the captions and the first data row, plus
        // each sheet's last row, which is all the checks below use.
        for (const Workbook& book : {ReadWithXlrd(file, 4), ReadWithFreeXl(file, 4)}) {
            QCOMPARE(book.error, QString());
            QCOMPARE(book.names(), names);
            for (int s = 0; s < book.sheets.size(); ++s) {
                const ReadSheet& sheet = book.sheets.at(s);
                QCOMPARE(sheet.rows, rows.at(s));
                QCOMPARE(sheet.values(0), QStringList{QStringLiteral("text:PT BPR Sejahtera")});
                QCOMPARE(sheet.values(2).value(0), QStringLiteral("text:Nama"));
                QCOMPARE(sheet.values(3), dataRow(s * perSheet));
                // Sheet s starts at data row s × 65,533 and ends one before the lesser of count
                // and the next sheet's start. For 70,000 rows, sheet 1 runs from 65,533 to 69,999.
                QCOMPARE(sheet.values(sheet.rows - 1), dataRow(std::min(count, (s + 1) * perSheet) - 1));
            }
        }
    }

    // The container alone, read by xlrd's compound file reader, at the sizes
    // where the allocation table and its index grow by a sector.
    void compoundFile_data() {
        // A 512-byte FAT sector holds 128 entries, counting data, directory and FAT sectors: 126 +
        // 1 + 1 fills one. The header lists 109 FAT sectors: 109 × 128 = 13,952 = 13,842 + 1 +
        // 109. Each DIFAT sector lists 127 more. 20,000,000 bytes need 308 FAT sectors, 199 beyond
        // the header, hence two.
        QTest::addColumn<qint64>("size");
        QTest::newRow("empty") << qint64(0);
        QTest::newRow("one byte") << qint64(1);
        QTest::newRow("the mini stream limit") << qint64(4096);
        QTest::newRow("one over it") << qint64(4097);
        QTest::newRow("one FAT sector full") << qint64(126 * 512);
        QTest::newRow("a second FAT sector") << qint64(126 * 512 + 1);
        QTest::newRow("109 FAT sectors, the header's index full") << qint64(13842 * 512);
        QTest::newRow("the first DIFAT sector") << qint64(13842 * 512 + 1);
        QTest::newRow("two DIFAT sectors") << qint64(20'000'000);
    }
    void compoundFile() {
        QFETCH(qint64, size);
        const QByteArray data = Pattern(size);
        const QString file = path("container.bin");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The stream's size is given up front. Writing in 100,000-byte pieces makes pieces start
        // and end inside sectors.
        CompoundFile cf(out, QStringLiteral("Workbook"), quint64(size));
        QVERIFY(cf.begin());
        for (qint64 at = 0; at < size; at += 100000)
            QVERIFY(cf.write(data.constData() + at, std::min<qint64>(100000, size - at)));
        QVERIFY2(cf.finish(), qPrintable(cf.error()));
        out.close();
        // The container is a whole number of 512-byte sectors.
        QCOMPARE(out.size() % 512, qint64(0));

        // A stream under 4,096 bytes, the mini stream limit, comes back zero-padded to 4,096, and
        // the empty stream reads as 4,096 zero bytes.
        const QByteArray padded = data + QByteArray(std::max<qint64>(0, 4096 - size), '\0');
        const StreamRead read = ReadStreamWithXlrd(file, QStringLiteral("Workbook"));
        QCOMPARE(read.error, QString());
        QCOMPARE(read.size, qint64(padded.size()));
        QCOMPARE(read.sha1, QCryptographicHash::hash(padded, QCryptographicHash::Sha1).toHex());
    }

    // The declared size is binding. 5 of 10 bytes fails at finish, 5 bytes into a 3-byte stream
    // fails at the write, and 3 GiB is refused at begin with a message.
    void compoundFileRefusesOtherSizes() {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        CompoundFile shorter(out, QStringLiteral("Workbook"), 10);
        QVERIFY(shorter.begin());
        QVERIFY(shorter.write("12345", 5));
        QVERIFY(!shorter.finish());
        CompoundFile longer(out, QStringLiteral("Workbook"), 3);
        QVERIFY(longer.begin());
        QVERIFY(!longer.write("12345", 5));
        CompoundFile huge(out, QStringLiteral("Workbook"), quint64(3) << 30);
        QVERIFY(!huge.begin());
        QVERIFY(!huge.error().isEmpty());
    }

    // A file that cannot be made is an error naming it, and nothing is left.
    void cannotBegin_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("columns");
        // 257 columns is one more than a sheet holds.
        QTest::newRow("folder is a file") << "plain.txt/out.xls" << 2;
        QTest::newRow("folder missing") << "missing/out.xls" << 2;
        QTest::newRow("more columns than a sheet has") << "out.xls" << 257;
    }
    void cannotBegin() {
        QFETCH(QString, where);
        QFETCH(int, columns);
        QFile plain(path("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // The snapshot includes plain.txt, so a failed begin must leave that file and add nothing.
        const auto before = FolderContents(dir.path());
        const QString file = dir.filePath(where);
        QStringList captions;
        for (int i = 0; i < columns; ++i)
            captions << QString::number(i);
        XlsWriter w;
        QString error;
        QVERIFY(!w.begin(file, Layout(QStringLiteral("T"), {}, captions), error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(file)), qPrintable(error));
        // Calls after a failed begin are accepted, and finish still reports failure without
        // creating the file.
        w.text(QStringLiteral("ignored"));
        w.endRow();
        QVERIFY(!w.finish(error));
        QCOMPARE(FolderContents(dir.path()), before);
        QFile::remove(plain.fileName());
    }

    // The old file stays until the new one is complete; a writer dropped
    // half-way or failing at the end leaves the folder as it was.
    void replacesOnlyWhenFinished() {
        const QString file = path("daftar.xls");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old list");
        old.close();
        const auto before = FolderContents(dir.path());
        const SheetLayout layout = Layout(QStringLiteral("Daftar"), {}, {QStringLiteral("A")});
        QString error;
        {
            // This writer is destroyed at the closing brace without finish. The old file keeps its
            // content and nothing else stays behind.
            XlsWriter dropped;
            QVERIFY(dropped.begin(file, layout, error));
            WriteRow(dropped, {QStringLiteral("baru")});
            // While rows are written, the target still holds the old bytes; it changes only at
            // finish.
            QCOMPARE(FolderContents(dir.path()).value(QStringLiteral("daftar.xls")), QByteArray("the old list"));
        }
        QCOMPARE(FolderContents(dir.path()), before);

        XlsWriter w;
        QVERIFY(w.begin(file, layout, error));
        WriteRow(w, {QStringLiteral("baru")});
        QCOMPARE(FolderContents(dir.path()).value(QStringLiteral("daftar.xls")), QByteArray("the old list"));
        QVERIFY2(w.finish(error), qPrintable(error));
        // After finish the folder holds only the new file under the target's name.
        QCOMPARE(FolderContents(dir.path()).keys(), QStringList{QStringLiteral("daftar.xls")});
        QCOMPARE(ReadWithXlrd(file).sheets.value(0).values(1), QStringList{QStringLiteral("text:baru")});
        QFile::remove(file);

        // A folder in the way: the rename at the end fails.
        const QString taken = path("taken.xls");
        // A folder with the target's name makes the final replacement fail. The error names the
        // target, and the folder's contents are as before.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.xls")));
        const auto withFolder = FolderContents(dir.path());
        XlsWriter blocked;
        QVERIFY(blocked.begin(taken, layout, error));
        WriteRow(blocked, {QStringLiteral("baru")});
        QVERIFY(!blocked.finish(error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(taken)), qPrintable(error));
        QCOMPARE(FolderContents(dir.path()), withFolder);
        QVERIFY(QFileInfo(taken).isDir());
        QDir(dir.path()).rmdir(QStringLiteral("taken.xls"));
    }

    // Runs after each test function; Hidden also clears dot-named files. Folders are left, so
    // tests that make one remove it.
    void cleanup() {
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(name));
    }
};

MIREL_TEST(XlsWriterTest)
#include "tst_xlswriter.moc"
