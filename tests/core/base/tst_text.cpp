/*
 * Checks the text helpers: blank tests, 1-based substrings, zero padding, digit checks, separator
 * stripping, repeating and replacing characters, substring search, and splitting on a separator.
 * Out-of-range positions give a shorter or empty result, not an error. GetToken returns the last
 * field for n of 0 or past the end. Each helper has either a _data table or a run of direct
 * comparisons.
 */
#include "core/base/Text.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <limits>

using namespace mirel;

class TestText : public QObject {
    Q_OBJECT
private slots:
    void blank_data();
    void blank();
    void positions_data();
    void positions();
    void padding_data();
    void padding();
    void digitsAndStripping();
    void replaceChar();
    void tokens_data();
    void tokens();
};

void TestText::blank_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blanks") << QStringLiteral("   ") << true;
    QTest::newRow("tab and line breaks") << QStringLiteral("\t\r\n ") << true;
    QTest::newRow("text") << QStringLiteral(" a ") << false;
    QTest::newRow("zero") << QStringLiteral("0") << false;
}

void TestText::blank() {
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(IsBlank(text), blank);
}

// PosText, LeftText, MidText and RightFrom share the 1-based counting of the
// regulator's field tables; one table keeps their edges side by side.
void TestText::positions_data() {
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("expected");

    const QString abc = QStringLiteral("abcdef");
    // Rows give the routine, the text, a first and second number, and the expected text. Only mid
    // uses the second number.
    QTest::newRow("left 3") << "left" << abc << 3 << 0 << "abc";
    QTest::newRow("left longer than text") << "left" << abc << 10 << 0 << "abcdef";
    QTest::newRow("left 0") << "left" << abc << 0 << 0 << "";
    QTest::newRow("left negative") << "left" << abc << -1 << 0 << "";
    // MidText(text, 2, 3) starts at the 2nd character and takes 3, so abcdef gives bcd.
    QTest::newRow("mid inside") << "mid" << abc << 2 << 3 << "bcd";
    QTest::newRow("mid to the end only") << "mid" << abc << 5 << 10 << "ef";
    QTest::newRow("mid n 0 counts as 1") << "mid" << abc << 3 << 0 << "c";
    QTest::newRow("mid n negative counts as 1") << "mid" << abc << 3 << -4 << "c";
    QTest::newRow("mid from past end") << "mid" << abc << 7 << 2 << "";
    QTest::newRow("mid from last") << "mid" << abc << 6 << 2 << "f";
    // A start of 0 is read as 1, and a count of 0 or below is read as one character.
    QTest::newRow("mid from 0 counts as 1") << "mid" << abc << 0 << 2 << "ab";
    QTest::newRow("right from 1") << "right" << abc << 1 << 0 << "abcdef";
    QTest::newRow("right from 4") << "right" << abc << 4 << 0 << "def";
    QTest::newRow("right from last") << "right" << abc << 6 << 0 << "f";
    // RightFrom returns everything from the 1-based position to the end, so 7 on six characters
    // gives nothing.
    QTest::newRow("right past end") << "right" << abc << 7 << 0 << "";
}

void TestText::positions() {
    QFETCH(QString, routine);
    QFETCH(QString, text);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, expected);
    QString got;
    // Any routine name other than left or mid runs RightFrom.
    if (routine == u"left")
        got = LeftText(text, a);
    else if (routine == u"mid")
        got = MidText(text, a, b);
    else
        got = RightFrom(text, a);
    QCOMPARE(got, expected);
}

void TestText::padding_data() {
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("7 to 2") << qint64(7) << 2 << "07";
    QTest::newRow("123 to 2 is not cut") << qint64(123) << 2 << "123";
    QTest::newRow("exact width") << qint64(12) << 2 << "12";
    QTest::newRow("zero") << qint64(0) << 3 << "000";
    QTest::newRow("width 0") << qint64(5) << 0 << "5";
    // The sign goes before the zeros and counts toward the width: -7 at width 4 is -007.
    QTest::newRow("negative sign before zeros") << qint64(-7) << 4 << "-007";
    QTest::newRow("large") << qint64(1234567890123) << 15 << "001234567890123";
    // The qint64 minimum has no positive qint64 counterpart, yet it must still print all its
    // digits with the sign.
    QTest::newRow("minimum") << std::numeric_limits<qint64>::min() << 2 << "-9223372036854775808";
}

void TestText::padding() {
    QFETCH(qint64, number);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(ZeroPad(number, width), expected);
}

void TestText::digitsAndStripping() {
    QVERIFY(IsDigitsOnly(QString()));
    QVERIFY(IsDigitsOnly(QStringLiteral("0123456789")));
    QVERIFY(!IsDigitsOnly(QStringLiteral("12 3")));
    QVERIFY(!IsDigitsOnly(QStringLiteral("-1")));
    QVERIFY(!IsDigitsOnly(QStringLiteral("1.0")));
    QVERIFY(!IsDigitsOnly(QString::fromUtf8("\u0661\u0662"))); // Arabic-Indic digits are not 0-9

    // Blank, period, comma, dash, slash, CR and LF are removed. Underscore, tab and semicolon
    // stay, as the next line checks.
    QCOMPARE(StripSeparators(QStringLiteral(" 01.02,03-04/05\r\n06 ")), QStringLiteral("010203040506"));
    QCOMPARE(StripSeparators(QStringLiteral("A_b\t;")), QStringLiteral("A_b\t;"));
    QCOMPARE(StripSeparators(QString()), QString());

    QCOMPARE(RepeatChar(QLatin1Char('-'), 3), QStringLiteral("---"));
    QCOMPARE(RepeatChar(QLatin1Char('-'), 0), QString());
    // Counts of 0 or below give an empty string.
    QCOMPARE(RepeatChar(QLatin1Char('-'), -2), QString());

    // PosText takes the text to find first and returns the 1-based position of its first match, or
    // 0 when it is absent. The search is case-sensitive, and an empty search text gives 0.
    QCOMPARE(PosText(QStringLiteral("cd"), QStringLiteral("abcdcd")), 3);
    QCOMPARE(PosText(QStringLiteral("a"), QStringLiteral("abc")), 1);
    QCOMPARE(PosText(QStringLiteral("x"), QStringLiteral("abc")), 0);
    QCOMPARE(PosText(QStringLiteral("C"), QStringLiteral("abc")), 0);
    QCOMPARE(PosText(QString(), QStringLiteral("abc")), 0);
}

void TestText::replaceChar() {
    QCOMPARE(ReplaceChar(QStringLiteral("a,b,,c"), QLatin1Char(','), QStringLiteral(".")),
             QStringLiteral("a.b..c"));
    // An empty replacement removes the character, and a longer replacement is allowed too, as
    // doubling a quote shows.
    QCOMPARE(ReplaceChar(QStringLiteral("1.234.567"), QLatin1Char('.'), QString()), QStringLiteral("1234567"));
    QCOMPARE(ReplaceChar(QStringLiteral("a'b"), QLatin1Char('\''), QStringLiteral("''")),
             QStringLiteral("a''b"));
    QCOMPARE(ReplaceChar(QStringLiteral("abc"), QLatin1Char('x'), QStringLiteral("y")), QStringLiteral("abc"));
}

void TestText::tokens_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("fields"); // GetToken for n = 0 .. count + 1

    // n = 0 and n = count + 1 both give the last field as it stands.
    QTest::newRow("fields trimmed, last untrimmed")
        << "a | b | c" << "|" << 3 << QStringList{" c", "a", "b", " c", " c"};
    QTest::newRow("no separator gives whole text")
        << " whole text " << "|" << 1 << QStringList{" whole text ", " whole text ", " whole text "};
    QTest::newRow("empty text") << "" << "|" << 1 << QStringList{"", "", ""};
    QTest::newRow("empty fields") << "||x" << "|" << 3 << QStringList{"x", "", "", "x", "x"};
    // A trailing separator makes an empty last field, so a;b; counts as 3.
    QTest::newRow("trailing separator") << "a;b;" << ";" << 3 << QStringList{"", "a", "b", "", ""};
    QTest::newRow("separator of two characters")
        << "1, 2, 3" << ", " << 3 << QStringList{"3", "1", "2", "3", "3"};
}

void TestText::tokens() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(int, count);
    QFETCH(QStringList, fields);
    QCOMPARE(CountTokens(text, separator), count);
    // fields must hold count + 2 entries so that n can run from 0 to one past the last field.
    QCOMPARE(fields.size(), count + 2);
    for (int n = 0; n <= count + 1; ++n)
        QCOMPARE(GetToken(text, n, separator), fields.at(n));
}

MIREL_TEST(TestText)
#include "tst_text.moc"
