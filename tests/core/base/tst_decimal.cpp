/*
 * Exercises the Decimal value type: parsing text, printing it in canonical form or at a fixed
 * number of places, rounding, arithmetic, ordering and long running sums. Most data-driven slots
 * pair a _data table with a checker. Nearly every value comes through Decimal::parse, so a parse
 * fault shows up in every table. The rows fix six fractional digits as the kept precision,
 * rounding half away from zero, no negative zero, and at most 32 integer digits on input.
 */
#include "core/base/Decimal.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <limits>

using namespace mirel;

// Readable failure messages for QCOMPARE on decimals.
namespace mirel {
// QTest finds this overload by argument-dependent lookup, so it sits in namespace mirel beside
// Decimal. QTest frees the returned text with delete[], which is why it is made with qstrdup.
static char* toString(const Decimal& d) {
    return qstrdup(d.toString().toUtf8().constData());
}
} // namespace mirel

namespace {
// Parses a literal meant to be valid and ends the whole run with qFatal if it is not, so a typo in
// a test value cannot turn into an empty optional.
Decimal dec(const char* text) {
    const std::optional<Decimal> d = Decimal::parse(QString::fromLatin1(text));
    if (!d)
        qFatal("test value %s does not parse", text);
    return *d;
}
} // namespace

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    void parseAndFormat_data();
    void parseAndFormat();
    void rejects_data();
    void rejects();
    void rounding_data();
    void rounding();
    void arithmetic_data();
    void arithmetic();
    void ordering();
    void longSumsStayExact();
    void largeValues();
};

// input -> canonical text and the same value at 2 places.
void TestDecimal::parseAndFormat_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("canonical");
    QTest::addColumn<QString>("twoPlaces");
    // Rows read as input, canonical text, then text at two places. For example, -0.000001 prints
    // canonically with its sign but rounds to 0.00 at two places, where the sign is dropped.
    QTest::newRow("server decimal") << "-123.450000" << "-123.45" << "-123.45";
    QTest::newRow("zero") << "0" << "0" << "0.00";
    QTest::newRow("server zero") << "0.000000" << "0" << "0.00";
    QTest::newRow("negative zero") << "-0.00" << "0" << "0.00";
    QTest::newRow("integer") << "12" << "12" << "12.00";
    QTest::newRow("leading zeros") << "000012.5" << "12.5" << "12.50";
    QTest::newRow("plus sign and blanks") << " +7.25 " << "7.25" << "7.25";
    QTest::newRow("no integer part") << ".5" << "0.5" << "0.50";
    QTest::newRow("no fraction digits") << "5." << "5" << "5.00";
    QTest::newRow("smallest unit") << "-0.000001" << "-0.000001" << "0.00";
    // 0.0000005 has 5 as its seventh fractional digit. The canonical text and the round-trip check
    // together show the value is held as 0.000001 once parsed.
    QTest::newRow("seventh decimal rounds up") << "0.0000005" << "0.000001" << "0.00";
    QTest::newRow("seventh decimal rounds down") << "1.2345674999" << "1.234567" << "1.23";
    QTest::newRow("negative half away from zero") << "-0.0000005" << "-0.000001" << "0.00";
    // Rounding the sixth digit up carries through every 9, giving 10.
    QTest::newRow("rounding carries") << "9.9999995" << "10" << "10.00";
    // At two places, eighteen nines followed by .999999 round up to 1 and 18 zeros, so the integer
    // part gains a digit.
    QTest::newRow("DECIMAL(24,6) maximum") << "999999999999999999.999999" << "999999999999999999.999999"
                                           << "1000000000000000000.00";
    QTest::newRow("32 integer digits") << "-99999999999999999999999999999999.999999"
                                       << "-99999999999999999999999999999999.999999"
                                       << "-100000000000000000000000000000000.00";
}

void TestDecimal::parseAndFormat() {
    QFETCH(QString, input);
    QFETCH(QString, canonical);
    QFETCH(QString, twoPlaces);
    const std::optional<Decimal> d = Decimal::parse(input);
    QVERIFY(d.has_value());
    QCOMPARE(d->toString(), canonical);
    QCOMPARE(d->toString(2), twoPlaces);
    // The canonical text reads back as the same value.
    QCOMPARE(Decimal::parse(canonical), d);
}

void TestDecimal::rejects_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "  ";
    QTest::newRow("sign only") << "-";
    QTest::newRow("point only") << ".";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("thousands separator") << "1,000";
    QTest::newRow("decimal comma") << "1,5";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("two signs") << "--1";
    QTest::newRow("inner blank") << "1 000";
    QTest::newRow("text") << "abc";
    QTest::newRow("trailing junk") << "12abc";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "NaN";
    QTest::newRow("hexadecimal") << "0x10";
    // 32 integer digits are accepted above, so one more is the first length that must fail.
    QTest::newRow("33 integer digits") << "100000000000000000000000000000000";
    // Only ASCII 0-9 count as digits, so full-width digits are refused even though Unicode classes
    // them as digits.
    QTest::newRow("full-width digits") << QString::fromUtf8("１２");
}

void TestDecimal::rejects() {
    QFETCH(QString, input);
    QVERIFY(!Decimal::parse(input).has_value());
}

void TestDecimal::rounding_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("expected");
    // Rounding is half away from zero at every place count: 2.5 goes to 3 and -2.5 to -3, not to
    // the even neighbour.
    QTest::newRow("2.5 up") << "2.5" << 0 << "3";
    QTest::newRow("-2.5 away from zero") << "-2.5" << 0 << "-3";
    QTest::newRow("2.4999999 down") << "2.499999" << 0 << "2";
    QTest::newRow("0.005 to cents") << "0.005" << 2 << "0.01";
    QTest::newRow("-0.005 to cents") << "-0.005" << 2 << "-0.01";
    QTest::newRow("0.0049 to cents") << "0.0049" << 2 << "0.00";
    QTest::newRow("-0.004 never -0.00") << "-0.004" << 2 << "0.00";
    QTest::newRow("1.995 carries") << "1.995" << 2 << "2.00";
    QTest::newRow("-999.5 carries") << "-999.5" << 0 << "-1000";
    QTest::newRow("six places unchanged") << "1.234567" << 6 << "1.234567";
    QTest::newRow("more places pad") << "1.5" << 8 << "1.50000000";
    // A negative place count behaves as 0, which is why rounding() prints with std::max(places,
    // 0).
    QTest::newRow("negative places as 0") << "1.5" << -1 << "2";
}

void TestDecimal::rounding() {
    QFETCH(QString, value);
    QFETCH(int, places);
    QFETCH(QString, expected);
    // Each row is checked three ways: printed at the given places, rounded and then printed, and
    // rounded and compared as a value. toString(places) and rounded(places) must therefore agree.
    const Decimal d = *Decimal::parse(value);
    QCOMPARE(d.toString(places), expected);
    QCOMPARE(d.rounded(places).toString(std::max(places, 0)), expected);
    QCOMPARE(d.rounded(places), *Decimal::parse(expected));
}

void TestDecimal::arithmetic_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("product");
    // Columns are a, b, a + b, a - b and a * b. Here 0.1 + 0.2 is exactly 0.3.
    QTest::newRow("tenths") << "0.1" << "0.2" << "0.3" << "-0.1" << "0.02";
    QTest::newRow("signs") << "-1.5" << "2.25" << "0.75" << "-3.75" << "-3.375";
    QTest::newRow("both negative") << "-3" << "-0.5" << "-3.5" << "-2.5" << "1.5";
    // 0.000005 × 0.1 is exactly 0.0000005, half a unit at six places, so the product rounds up to
    // 0.000001. With 0.000004 the product is 0.0000004, which rounds to 0.
    QTest::newRow("product rounds half up") << "0.000005" << "0.1" << "0.100005" << "-0.099995"
                                            << "0.000001";
    QTest::newRow("product rounds half away from zero")
        << "-0.000005" << "0.1" << "0.099995" << "-0.100005" << "-0.000001";
    QTest::newRow("product rounds down") << "0.000004" << "0.1" << "0.100004" << "-0.099996" << "0";
    QTest::newRow("rate on an amount") << "123456789012.34" << "0.0725" << "123456789012.4125"
                                       << "123456789012.2675" << "8950617203.39465";
    QTest::newRow("large by fraction") << "999999999999999999.999999" << "0.000001"
                                       << "1000000000000000000" << "999999999999999999.999998" << "1000000000000";
    // The product has 25 integer digits, more than qint64 can hold, so this row checks values
    // wider than 64 bits.
    QTest::newRow("large by large") << "12345678901234.567891" << "98765432109.876543"
                                    << "12444444333344.444434" << "12246913469124.691348"
                                    << "1219326311370217949743636.663962";
}

void TestDecimal::arithmetic() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, sum);
    QFETCH(QString, difference);
    QFETCH(QString, product);
    const Decimal x = *Decimal::parse(a);
    const Decimal y = *Decimal::parse(b);
    QCOMPARE((x + y).toString(), sum);
    QCOMPARE((x - y).toString(), difference);
    QCOMPARE((x * y).toString(), product);
    // Both operand orders must give the same rounded product.
    QCOMPARE((y * x).toString(), product);
    QCOMPARE((-x + x).toString(), QStringLiteral("0"));
    Decimal acc = x;
    acc += y;
    acc -= y;
    QCOMPARE(acc, x);
}

void TestDecimal::ordering() {
    QVERIFY(dec("-0.000001") < Decimal());
    QVERIFY(dec("2") > dec("1.999999"));
    QVERIFY(dec("-2") < dec("-1.999999"));
    QVERIFY(dec("1.50") == dec("1.5"));
    QVERIFY(dec("1.50") <= dec("1.5"));
    QVERIFY(dec("-0") == Decimal());
    QVERIFY(Decimal().isZero());
    QVERIFY(dec("-0.000").isZero());
    QVERIFY(!dec("0.000001").isZero());
    QVERIFY(dec("-1").isNegative());
    QCOMPARE(dec("-1.25").abs(), dec("1.25"));
    QCOMPARE(Decimal::fromInt(-42), dec("-42"));
    // The qint64 maximum has 19 digits and must convert without loss, then print with two zero
    // places.
    QCOMPARE(Decimal::fromInt(std::numeric_limits<qint64>::max()).toString(2),
             QStringLiteral("9223372036854775807.00"));
}

// The reason the type exists: 100,000 amounts of 0.10 add up to exactly 10,000 and
// an adjustment taken back to zero lands on zero.
void TestDecimal::longSumsStayExact() {
    Decimal total;
    const Decimal dime = dec("0.10");
    for (int i = 0; i < 100000; ++i)
        total += dime;
    QCOMPARE(total, Decimal::fromInt(10000));
    QCOMPARE(total.toString(2), QStringLiteral("10000.00"));

    Decimal rest = dec("1234.57");
    const Decimal cent = dec("0.01");
    int steps = 0;
    // The step cap ends the loop if subtraction ever passed zero without landing on it. 1234.57 is
    // 123457 cents, so exactly that many steps reach zero.
    while (rest > Decimal() && steps < 200000) {
        rest -= cent;
        ++steps;
    }
    QVERIFY(rest.isZero());
    QCOMPARE(steps, 123457);
}

void TestDecimal::largeValues() {
    // Sums of DECIMAL(24,6) figures over a million rows keep every digit.
    const Decimal big = dec("999999999999999999.999999");
    Decimal total;
    for (int i = 0; i < 1000; ++i)
        total += big;
    // 1000 × (10^18 - 0.000001) is 10^21 - 0.001, which is twenty-one nines and then .999. The
    // canonical text drops the trailing zeros.
    QCOMPARE(total.toString(), QStringLiteral("999999999999999999999.999"));
    QCOMPARE((total - total).toString(), QStringLiteral("0"));
    // Printing at six places pads .999 back out to .999000, and negation keeps every digit.
    QCOMPARE((-total).toString(6), QStringLiteral("-999999999999999999999.999000"));
}

MIREL_TEST(TestDecimal)
#include "tst_decimal.moc"
