// The renderings of single values, the code page, file names, header lines and
// the exception table against the form catalogue.
#include "core/export/ExportScope.h"
#include "core/export/FieldExceptions.h"
#include "core/export/FieldFormat.h"
#include "core/export/HeaderRecord.h"
#include "core/export/Windows1252.h"
#include "core/forms/FormCatalog.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::exports;

class FieldFormatTest : public QObject {
    Q_OBJECT

private slots:
    void numberPatterns_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        // "#0" gives no decimals and "#0.00" gives two. A "," groups the integer part in threes.
        // Rounding is half away from zero: 1234567.456 gives 1234567 and 1234567.46.
        QTest::newRow("#0") << "1234567.456" << "#0" << "1234567";
        QTest::newRow("#0.00") << "1234567.456" << "#0.00" << "1234567.46";
        QTest::newRow("#,#0") << "1234567.456" << "#,#0" << "1,234,567";
        QTest::newRow("#,#0.00") << "1234567.456" << "#,#0.00" << "1,234,567.46";
        // -0.5 rounds away from zero to -1, not to even.
        QTest::newRow("#0 half away from zero") << "-0.5" << "#0" << "-1";
        QTest::newRow("#0.00 of -0.5") << "-0.5" << "#0.00" << "-0.50";
        QTest::newRow("#,#0 of -0.5") << "-0.5" << "#,#0" << "-1";
        QTest::newRow("#,#0.00 of -0.5") << "-0.5" << "#,#0.00" << "-0.50";
        QTest::newRow("up at .5") << "2500.5" << "#0" << "2501";
        QTest::newRow("down below .5") << "2500.49" << "#0" << "2500";
        // -0.4 rounds to zero and is written without a sign, so "-0" never appears.
        QTest::newRow("rounds to zero: no sign") << "-0.4" << "#0" << "0";
        QTest::newRow("zero") << "0" << "#,#0.00" << "0.00";
        QTest::newRow("negative grouped") << "-1234567.5" << "#,#0" << "-1,234,568";
        // 12.345 is parsed as an exact decimal, so the third decimal rounds up to 12.35 rather
        // than falling below it as a binary double might.
        QTest::newRow("third decimal rounds up") << "12.345" << "#0.00" << "12.35";
    }
    void numberPatterns() {
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(PatternField(*Decimal::parse(value), pattern), text);
    }

    // The fast "#0" of server texts agrees with the pattern on the exact value.
    void roundedIntegerText_data() {
        // The inputs include six-decimal server text, a 17-digit integer with .5, bare integers, a
        // missing integer part ("0.5") and leading zeros ("000120.60", which gives 121).
        QTest::addColumn<QString>("text");
        for (const char* t : {"1234567.456000", "-0.500000", "-0.400000", "0.000000", "2500.500000", "2500.499999",
                              "999.500000", "-999.500000", "99999999999999999.5", "12", "-7", "0.5", "000120.60"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void roundedIntegerText() {
        QFETCH(QString, text);
        const auto fast = RoundedIntegerText(text);
        QVERIFY(fast.has_value());
        // The fast path must give exactly what "#0" gives on the decimal parsed from the same
        // text.
        QCOMPARE(*fast, PatternField(NumberOfText(text), u"#0"));
    }
    void roundedIntegerTextLeavesOthers() {
        // Empty text, an exponent, a bare sign, a leading dot and a trailing letter must yield no
        // value rather than a wrong number.
        for (const char* t : {"", "1e5", "-", ".5", "12a"})
            QVERIFY2(!RoundedIntegerText(QString::fromLatin1(t)).has_value(), t);
    }

    void plainNumbers_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        // Trailing zeros are dropped, and a whole number loses its decimal point.
        QTest::newRow("fraction") << "1234567.500000" << "1234567.5";
        QTest::newRow("whole") << "250000.000000" << "250000";
        QTest::newRow("small") << "0.000001" << "0.000001";
        QTest::newRow("negative") << "-12.250000" << "-12.25";
        QTest::newRow("zero") << "0.000000" << "0";
        // The number is cut to 15 significant digits with rounding: 123456789012.345678 has 18, so
        // it becomes 123456789012.346.
        QTest::newRow("15 significant digits") << "123456789012.345678" << "123456789012.346";
        QTest::newRow("exactly 15") << "123456789.123456" << "123456789.123456";
        // Exponent text is accepted by NumberOfText and written out in full.
        QTest::newRow("exponent text") << "1.5e3" << "1500";
    }
    void plainNumbers() {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(PlainNumberField(NumberOfText(value)), text);
    }

    void dates() {
        QCOMPARE(DateField(QDate(2016, 8, 31)), QStringLiteral("20160831"));
        // An invalid date writes 18991230 unless the second argument gives another text for it.
        QCOMPARE(DateField(QDate()), QStringLiteral("18991230"));
        QCOMPARE(DateField(QDate(), u"19000101"), QStringLiteral("19000101"));
        // Day zero is the empty date: a blank date read back writes as it did.
        QCOMPARE(DateField(QDate(1899, 12, 30), u"19000101"), QStringLiteral("19000101"));
        // The short form is MM/dd/yyyy and is empty for both an invalid date and 1899-12-30.
        QCOMPARE(ShortDateField(QDate(1899, 12, 30)), QString());
        QCOMPARE(ShortDateField(QDate(2024, 3, 5)), QStringLiteral("03/05/2024"));
        QCOMPARE(ShortDateField(QDate()), QString());
    }

    void windows1252_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("replaced");
        QTest::newRow("ascii") << "D01|a'b" << QByteArray("D01|a'b") << 0;
        QTest::newRow("latin-1") << QStringLiteral("Caf\u00e9 \u00bd") << QByteArray("Caf\xe9 \xbd") << 0;
        QTest::newRow("0x80 block") << QStringLiteral("\u20ac\u201c\u201d\u2014\u0178")
                                    << QByteArray("\x80\x93\x94\x97\x9f") << 0;
        // Each character outside the code page becomes one "?" and is counted.
        QTest::newRow("outside the code page") << QStringLiteral("\u0141\u00f3d\u017a") << QByteArray("?\xf3" "d?") << 2;
        // A character outside the Basic Multilingual Plane is a surrogate pair in QString, yet it
        // is replaced and counted once.
        QTest::newRow("outside the plane counts once") << QStringLiteral("a\U0001F600b") << QByteArray("a?b") << 1;
        // U+0080 is not in Windows-1252, where byte 0x80 is the euro sign, so it is replaced.
        QTest::newRow("C1 control without a glyph") << QStringLiteral("\u0080") << QByteArray("?") << 1;
    }
    void windows1252() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(int, replaced);
        QByteArray out;
        // The text is appended to out, and the return value is the number of replaced characters.
        QCOMPARE(AppendWindows1252(out, text), replaced);
        QCOMPARE(out, bytes);
    }

    void fileNamesAndHeaders_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("correction");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("header");
        // Kind 0 uses "R" in the file name and all other kinds use "K". The correction flag
        // changes neither the name nor the header in these rows. Only kind 2 fills the last header
        // field, with the letter number.
        QTest::newRow("routine") << 0 << false << "LBBPRK-0600-R-M-20160831-600999-01.txt"
                                 << "H01|010201|600999|2016-08-31|LBBPRK|0600|0|";
        QTest::newRow("routine, correction 3") << 0 << true << "LBBPRK-0600-R-M-20160831-600999-01.txt"
                                               << "H01|010201|600999|2016-08-31|LBBPRK|0600|0|";
        QTest::newRow("bank's initiative") << 1 << false << "LBBPRK-0600-K-M-20160831-600999-01.txt"
                                           << "H01|010201|600999|2016-08-31|LBBPRK|0600|1|";
        QTest::newRow("supervisor: letter number") << 2 << true << "LBBPRK-0600-K-M-20160831-600999-01.txt"
                                                   << "H01|010201|600999|2016-08-31|LBBPRK|0600|2|S-12/PB.1/2016";
        QTest::newRow("auditor") << 3 << false << "LBBPRK-0600-K-M-20160831-600999-01.txt"
                                 << "H01|010201|600999|2016-08-31|LBBPRK|0600|3|";
    }
    void fileNamesAndHeaders() {
        QFETCH(int, kind);
        QFETCH(bool, correction);
        QFETCH(QString, fileName);
        QFETCH(QString, header);
        const ExportScope scope{.choice = {.kind = kind,
                                           .correction = correction,
                                           .correctionNumber = 3,
                                           .letterNumber = QStringLiteral("S-12/PB.1/2016"),
                                           .period = ReportMonth(QDate(2016, 8, 31))},
                                .sectorCode = QStringLiteral("010201"),
                                .institutionCode = QStringLiteral("600999")};
        QCOMPARE(RegulatorFileName(scope, QStringLiteral("0600")), fileName);
        QCOMPARE(HeaderLine(MakeHeaderRecord(scope, QStringLiteral("0600"))), header);
    }

    // Every exception names its form's column at its place in the record, and
    // the column its condition reads.
    void exceptionsMatchTheCatalogue() {
        // Field numbers are 1-based positions in the form's column list, so they are checked
        // against the size before being indexed.
        for (const FieldException& e : FieldExceptions()) {
            const QString where = QStringLiteral("%1 field %2 %3").arg(e.form).arg(e.field).arg(e.column);
            const forms::FormDecl* form = forms::FindForm(QString::fromLatin1(e.form));
            QVERIFY2(form, qPrintable(where));
            QVERIFY2(e.field >= 1 && e.field <= int(form->columns.size()), qPrintable(where));
            QVERIFY2(QLatin1String(form->columns[e.field - 1].name) == QLatin1String(e.column), qPrintable(where));
            // A condition whose column is an empty C string has no column to check.
            if (*e.when.column)
                QVERIFY2(form->findColumn(e.when.column), qPrintable(where + QStringLiteral(" condition")));
            // The lookup by form and column must return this very entry, so a second entry for the
            // same pair fails here.
            QVERIFY2(FindFieldException(QString::fromLatin1(e.form), QString::fromLatin1(e.column)) == &e,
                     qPrintable(where + QStringLiteral(" listed twice")));
        }
        // The public-offering flag read from Form 0000 must name a column the catalogue declares.
        const forms::FormDecl* f0000 = forms::FindForm(QString::fromLatin1(kPublicOfferingForm));
        QVERIFY(f0000 && f0000->findColumn(kPublicOfferingColumn));
    }
};

MIREL_TEST(FieldFormatTest)
#include "tst_fieldformat.moc"
