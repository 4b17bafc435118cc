// One field of a regulator file read back as its column's value, and one line
// of the file decoded: what is taken, what it becomes, and what is refused.
#include "core/textimport/FieldValues.h"
#include "core/textimport/TextLines.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::textimport;
using forms::ColumnType;

Q_DECLARE_METATYPE(mirel::forms::ColumnType)
Q_DECLARE_METATYPE(mirel::textimport::TextEncoding)

class FieldValuesTest : public QObject {
    Q_OBJECT
private slots:
    // `value` is what goes to the server; an empty `value` expects a refusal
    // whose reason contains `reason`.
    void fieldValue_data() {
        QTest::addColumn<ColumnType>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("reason");
        const auto ok = [](const char* name, ColumnType t, int w, const char* f, const char* v) {
            QTest::newRow(name) << t << w << QByteArray(f) << QByteArray(v) << QString();
        };
        const auto bad = [](const char* name, ColumnType t, int w, const char* f, const char* why) {
            QTest::newRow(name) << t << w << QByteArray(f) << QByteArray() << QString::fromUtf8(why);
        };
        ok("blank number is 0", ColumnType::Number, 0, "", "0");
        ok("plain amount", ColumnType::Number, 0, "1234567.46", "1234567.46");
        ok("grouped amount is the number it renders", ColumnType::Number, 0, "1,234,567.46", "1234567.46");
        ok("grouped negative whole", ColumnType::Number, 0, "-12,500", "-12500");
        ok("leading zeros dropped", ColumnType::Number, 0, "007", "7");
        bad("decimal comma", ColumnType::Number, 0, "12,5", "bukan angka");
        bad("grouping off by one", ColumnType::Number, 0, "1,23,456", "bukan angka");
        bad("letters", ColumnType::Number, 0, "12x", "bukan angka: \"12x\"");
        bad("exponent", ColumnType::Number, 0, "1e5", "bukan angka");
        bad("lone sign", ColumnType::Number, 0, "-", "bukan angka");
        bad("seven decimals", ColumnType::Number, 0, "1.1234567", "lebih dari 6 angka desimal");
        bad("beyond DECIMAL(24,6)", ColumnType::Number, 0, "1234567890123456789", "angka terlalu besar");
        ok("whole number with zero decimals", ColumnType::Integer, 0, "5.00", "5");
        ok("blank flag is 0", ColumnType::SmallInt, 0, "", "0");
        bad("fraction in a whole-number column", ColumnType::Integer, 0, "5.5", "bukan bilangan bulat");
        bad("flag out of SMALLINT", ColumnType::SmallInt, 0, "40000", "di luar batas kolom");
        bad("count out of INT", ColumnType::Integer, 0, "2147483648", "di luar batas kolom");
        ok("INT minimum", ColumnType::Integer, 0, "-2147483648", "-2147483648");
        ok("blank date is day zero", ColumnType::Date, 0, "", "1899-12-30");
        ok("yyyyMMdd", ColumnType::Date, 0, "20160831", "2016-08-31");
        ok("day zero written", ColumnType::Date, 0, "18991230", "1899-12-30");
        ok("short date of the text-only forms", ColumnType::Date, 0, "08/31/2016", "2016-08-31");
        bad("ISO date", ColumnType::Date, 0, "2016-08-31", "bukan tanggal yyyyMMdd");
        bad("no such day", ColumnType::Date, 0, "20160231", "tanggal tidak ada");
        ok("quote kept", ColumnType::Text, 20, "O'Brien", "O'Brien");
        ok("backslash and tab escaped for the load", ColumnType::Text, 20, "a\\b\tc", "a\\\\b\\tc");
        ok("width counts characters, not bytes", ColumnType::Text, 3, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9");
        bad("longer than the column", ColumnType::Text, 3, "abcd", "4 karakter, kolom menampung 3");
    }
    void fieldValue() {
        QFETCH(ColumnType, type);
        QFETCH(int, width);
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, value);
        QFETCH(QString, reason);
        const forms::ColumnDecl column{.name = "c", .type = type, .width = width};
        QByteArray row("x");
        const QString why = AppendFieldValue(row, column, std::string_view(field.constData(), field.size()));
        if (reason.isEmpty()) {
            QCOMPARE(why, QString());
            QCOMPARE(row, QByteArray("x") + value);
        } else {
            QVERIFY2(why.contains(reason), qPrintable(why));
            QCOMPARE(row, QByteArray("x")); // nothing half-written
        }
    }

    void decodeLine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QString>("reason");
        const TextEncoding ansi = TextEncoding::Windows1252, utf8 = TextEncoding::Utf8;
        QTest::newRow("ASCII with a tab") << QByteArray("D01|a\tb") << ansi << QByteArray("D01|a\tb") << QString();
        QTest::newRow("Latin letter") << QByteArray("Jos\xE9") << ansi << QByteArray("Jos\xC3\xA9") << QString();
        QTest::newRow("euro sign of 0x80") << QByteArray("\x80 5") << ansi << QByteArray("\xE2\x82\xAC 5") << QString();
        QTest::newRow("NUL of a binary file") << QByteArray("D01|\x00|x", 7) << ansi << QByteArray()
                                              << QStringLiteral("byte kontrol 0x00");
        QTest::newRow("byte Windows-1252 leaves undefined") << QByteArray("a\x81z") << ansi << QByteArray()
                                                            << QStringLiteral("byte 0x81 tidak ada dalam Windows-1252");
        QTest::newRow("UTF-8 without its mark") << QByteArray("Jos\xC3\xA9") << ansi << QByteArray()
                                                << QStringLiteral("tanpa tanda UTF-8 (BOM)");
        QTest::newRow("UTF-8 with its mark") << QByteArray("Jos\xC3\xA9") << utf8 << QByteArray("Jos\xC3\xA9")
                                             << QString();
        QTest::newRow("broken UTF-8") << QByteArray("Jos\xE9!") << utf8 << QByteArray()
                                      << QStringLiteral("byte 0xE9 bukan UTF-8 yang sah");
    }
    void decodeLine() {
        QFETCH(QByteArray, line);
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, utf8);
        QFETCH(QString, reason);
        QByteArray out;
        const QString why = DecodeLine(line, encoding, out);
        if (reason.isEmpty()) {
            QCOMPARE(why, QString());
            QCOMPARE(out, utf8);
        } else {
            QVERIFY2(why.contains(reason), qPrintable(why));
        }
    }
};

MIREL_TEST(FieldValuesTest)
#include "tst_fieldvalues.moc"
