// Writing from the bytes the server sends: stored text into Windows-1252,
// amounts on their digits, dates from their text. Each agrees with the
// rendering of the same value as text.
#include "core/export/DecimalText.h"
#include "core/export/FieldFormat.h"
#include "core/export/Windows1252.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::exports;

// Checks the writers that turn a column's received bytes straight into export text against the
// QString and Decimal renderings of the same value. Text goes through AppendFieldText into a
// LineBuffer, which also reports how many characters fell outside the code page and how many
// separators were replaced. Amounts go through AppendPatternDigits and AppendPlainDigits, which
// either write or decline and leave the buffer alone. Dates go through AppendDateField and
// AppendShortDateField. Every case starts from Started(), and most digit cases recompute the
// expected text through PatternField or PlainNumberField, so the two paths must keep agreeing.
Q_DECLARE_METATYPE(mirel::exports::FieldText)

namespace {

// Default-constructed, so isNull() is true; the "blank" row's QByteArray("") is empty but not
// null, and digitsDecline covers both.
const QByteArray kNull; // what the row gives for NULL

// A line that already holds "<", so nothing is written over what came before.
LineBuffer Started() {
    LineBuffer line;
    line.append('<');
    return line;
}

} // namespace

// Each *_data slot fills the QTest table that the slot of the same name without the suffix reads
// row by row through QFETCH.
class ReceivedBytesTest : public QObject {
    Q_OBJECT

private slots:
    // "outside" is the count of characters written as '?' because Windows-1252 has no byte for
    // them; "separators" counts '|', CR and LF written as '?'.
    void fieldText_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<FieldText>("how");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("outside");
        QTest::addColumn<int>("separators");
        const FieldText as = FieldText::AsStored;
        // Plain ASCII, apostrophe included, is copied through unchanged.
        QTest::newRow("ascii") << QByteArray("D01 a'b") << as << QByteArray("D01 a'b") << 0 << 0;
        // NULL writes nothing and counts nothing.
        QTest::newRow("NULL") << kNull << as << QByteArray() << 0 << 0;
        QTest::newRow("latin-1") << QStringLiteral("Caf\u00e9 \u00bd").toUtf8() << as << QByteArray("Caf\xe9 \xbd")
                                 << 0 << 0;
        // Characters that Windows-1252 places in its 0x80–0x9F block come out as those single
        // bytes, not as '?'.
        QTest::newRow("0x80 block") << QStringLiteral("\u20ac\u2018\u2019\u201c\u201d\u2014\u0178").toUtf8() << as
                                    << QByteArray("\x80\x91\x92\x93\x94\x97\x9f") << 0 << 0;
        // Code points U+0081 and U+008D are written as the byte of the same value, since no other
        // character in that block claims those bytes.
        QTest::newRow("undefined bytes keep their C1 control")
            << QStringLiteral("\u0081\u008d").toUtf8() << as << QByteArray("\x81\x8d") << 0 << 0;
        // Byte 0x80 already stands for the first character of the "0x80 block" row, so U+0080 has
        // no byte of its own and counts as outside.
        QTest::newRow("C1 control without a glyph") << QStringLiteral("\u0080").toUtf8() << as << QByteArray("?") << 1
                                                    << 0;
        // Of four characters, only the one with a Latin-1 byte survives; the other two become '?'
        // and give outside = 2.
        QTest::newRow("outside the code page") << QStringLiteral("\u0141\u00f3d\u017a").toUtf8() << as
                                               << QByteArray("?\xf3" "d?") << 2 << 0;
        // A character above U+FFFF is four UTF-8 bytes (two UTF-16 units in QString) yet yields
        // one '?' and one count.
        QTest::newRow("outside the plane counts once") << QStringLiteral("a\U0001F600b").toUtf8() << as
                                                       << QByteArray("a?b") << 1 << 0;
        // '|', CR and LF each become '?': three separators, and none count as outside.
        QTest::newRow("separators") << QByteArray("a|b\r\nc") << as << QByteArray("a?b??c") << 0 << 3;
        // Stripped drops blanks, '.', ',', '-', '/', CR and LF, while '|' still becomes '?' and
        // counts once: separators is 1 here.
        QTest::newRow("stripped") << QByteArray(" 01.02,03-04/05\r\n06|x") << FieldText::Stripped
                                  << QByteArray("010203040506?x") << 0 << 1;
        // Only punctuation and blanks are stripped; letters, including Latin-1 ones, stay.
        QTest::newRow("stripped keeps letters") << QStringLiteral("Jl. Caf\u00e9").toUtf8() << FieldText::Stripped
                                                << QByteArray("JlCaf\xe9") << 0 << 0;
        // Malformed UTF-8 gives one '?' per bad byte, each counted as outside: the lone
        // continuation byte gives 1, the cut sequence 2, the overlong form 2 and the encoded
        // surrogate 3.
        QTest::newRow("stray continuation byte") << QByteArray("a\x80" "b") << as << QByteArray("a?b") << 1 << 0;
        QTest::newRow("cut sequence") << QByteArray("\xe2\x82") << as << QByteArray("??") << 2 << 0;
        QTest::newRow("overlong form") << QByteArray("\xc0\xaf") << as << QByteArray("??") << 2 << 0;
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << as << QByteArray("???") << 3 << 0;
    }
    void fieldText() {
        QFETCH(QByteArray, stored);
        QFETCH(FieldText, how);
        QFETCH(QByteArray, bytes);
        QFETCH(int, outside);
        QFETCH(int, separators);
        LineBuffer out = Started();
        const WrittenText written = AppendFieldText(out, stored, how);
        // Comparing the whole buffer, '<' included, shows the writer appended rather than
        // overwrote.
        QCOMPARE(out.view().toByteArray(), "<" + bytes);
        QCOMPARE(written.outsideCodePage, outside);
        QCOMPARE(written.separators, separators);
    }

    // Every character read from UTF-8 comes out as the same character read
    // from Qt's own text.
    void everyCharacterAgreesWithText() {
        // Walks every code point below 0x10000 one by one, then samples the higher planes in steps
        // of 0x1001 (0x10000, 0x11001, ...).
        for (char32_t c = 1; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 0x1001) {
            // Lone surrogates cannot be encoded as a character; '|', CR and LF are left out
            // because the stored path replaces them as separators.
            if ((c >= 0xD800 && c <= 0xDFFF) || c == u'|' || c == u'\r' || c == u'\n')
                continue;
            // The same character is built once as QString text and, through toUtf8, as the bytes
            // the server would send.
            const QString text = QString::fromUcs4(&c, 1);
            QByteArray fromText;
            const int replaced = AppendWindows1252(fromText, text);
            LineBuffer fromStored;
            const WrittenText written = AppendFieldText(fromStored, text.toUtf8(), FieldText::AsStored);
            // On a mismatch the failure names the code point as U+ with at least four hex digits.
            if (fromStored.view() != fromText || written.outsideCodePage != replaced)
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0'))));
        }
    }

    // With withSign false the value is written without its minus, as its absolute value.
    void patternDigits_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("withSign");
        QTest::addColumn<QByteArray>("text");
        // "#0" gives no decimals and no grouping: 1234567.456 becomes 1234567.
        QTest::newRow("#0") << QByteArray("1234567.456000") << "#0" << true << QByteArray("1234567");
        // "#,#0.00" groups by threes and keeps two places: .456 rounds to .46.
        QTest::newRow("#,#0.00") << QByteArray("1234567.456000") << "#,#0.00" << true << QByteArray("1,234,567.46");
        // Halves round away from zero: -0.5 becomes -1, not -0.
        QTest::newRow("half away from zero") << QByteArray("-0.500000") << "#0" << true << QByteArray("-1");
        // -0.004 rounds to 0.00, and a zero result loses its minus.
        QTest::newRow("rounds to zero: no sign") << QByteArray("-0.004000") << "#0.00" << true
                                                 << QByteArray("0.00");
        QTest::newRow("negative zero") << QByteArray("-0.000000") << "#,#0" << true << QByteArray("0");
        // Rounding .995 up carries through every nine: -999999.995 becomes -1,000,000.00, gaining
        // a digit and a group.
        QTest::newRow("carry through every digit") << QByteArray("-999999.995000") << "#,#0.00" << true
                                                   << QByteArray("-1,000,000.00");
        // Eighteen whole digits are more than a double holds exactly, so this rounding must be
        // done on the digits themselves.
        QTest::newRow("eighteen digits") << QByteArray("123456789012345678.999999") << "#,#0.00" << true
                                         << QByteArray("123,456,789,012,345,679.00");
        // Thirty-two nines plus .5 carry into a 33-digit result; 33 stored digits are declined
        // (see digitsDecline), so 32 is the widest accepted.
        QTest::newRow("thirty-two digits")
            << QByteArray("99999999999999999999999999999999.5") << "#0" << true
            << QByteArray("100000000000000000000000000000000");
        // Leading zeros drop, and .60 rounds 120 up to 121.
        QTest::newRow("leading zeros") << QByteArray("000120.60") << "#0" << true << QByteArray("121");
        QTest::newRow("fewer decimals than the pattern") << QByteArray("12.5") << "#0.00" << true
                                                         << QByteArray("12.50");
        QTest::newRow("no decimals") << QByteArray("-1000") << "#,#0" << true << QByteArray("-1,000");
        QTest::newRow("without its sign") << QByteArray("-1234.500000") << "#,#0" << false << QByteArray("1,235");
    }
    // Beyond the written text, parses the same bytes with NumberOfText and checks that
    // PatternField gives the same string, using abs() when the sign is left off.
    void patternDigits() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, pattern);
        QFETCH(bool, withSign);
        QFETCH(QByteArray, text);
        LineBuffer out = Started();
        QVERIFY(AppendPatternDigits(out, stored, PatternOf(pattern), withSign));
        QCOMPARE(out.view().toByteArray(), "<" + text);
        const Decimal value = NumberOfText(QString::fromLatin1(stored));
        QCOMPARE(QString::fromLatin1(text), PatternField(withSign ? value : value.abs(), pattern));
    }

    // The plain form drops trailing fractional zeros and keeps at most 15 significant digits.
    void plainDigits_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("fraction") << QByteArray("1234567.500000") << QByteArray("1234567.5");
        QTest::newRow("whole") << QByteArray("250000.000000") << QByteArray("250000");
        QTest::newRow("small") << QByteArray("0.000001") << QByteArray("0.000001");
        QTest::newRow("negative") << QByteArray("-12.250000") << QByteArray("-12.25");
        // -0.000000 prints as 0 with no minus.
        QTest::newRow("negative zero") << QByteArray("-0.000000") << QByteArray("0");
        // 123456789012.345678 has 18 significant digits; rounding to 15 leaves 123456789012.346.
        QTest::newRow("15 significant digits") << QByteArray("123456789012.345678") << QByteArray("123456789012.346");
        // -99999999999999.95 has 16 significant digits; rounding to 15 carries through to
        // -100000000000000.
        QTest::newRow("carry to a 16th digit") << QByteArray("-99999999999999.950000")
                                               << QByteArray("-100000000000000");
        // A whole part longer than 15 digits is kept whole; only the fraction goes, and .5 rounds
        // it up to ...457.
        QTest::newRow("past 15 whole digits") << QByteArray("1234567890123456.5") << QByteArray("1234567890123457");
    }
    void plainDigits() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, text);
        LineBuffer out = Started();
        QVERIFY(AppendPlainDigits(out, stored));
        QCOMPARE(out.view().toByteArray(), "<" + text);
        // The expected text must also match PlainNumberField applied to the Decimal parsed from
        // the same bytes.
        QCOMPARE(QString::fromLatin1(text), PlainNumberField(NumberOfText(QString::fromLatin1(stored))));
    }

    // What is not a plain decimal of at most six decimals is left to the
    // number renderings, untouched.
    void digitsDecline_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("NULL") << kNull;
        QTest::newRow("blank") << QByteArray("");
        // Exponents, a bare sign, a missing whole digit, letters, blanks, seven decimals or 33
        // digits all make both writers return false.
        QTest::newRow("exponent") << QByteArray("1.5e20");
        QTest::newRow("sign only") << QByteArray("-");
        QTest::newRow("no whole digits") << QByteArray(".5");
        QTest::newRow("junk") << QByteArray("12a");
        QTest::newRow("blanks") << QByteArray(" 12");
        QTest::newRow("seven decimals") << QByteArray("0.4999995");
        QTest::newRow("thirty-three digits") << QByteArray("123456789012345678901234567890123");
    }
    // Both writers are tried on the same buffer, and it must still hold only "<" afterwards, so
    // declining writes nothing.
    void digitsDecline() {
        QFETCH(QByteArray, stored);
        LineBuffer out = Started();
        QVERIFY(!AppendPatternDigits(out, stored, PatternOf(u"#,#0.00")));
        QVERIFY(!AppendPlainDigits(out, stored));
        QCOMPARE(out.view().toByteArray(), QByteArray("<"));
    }
    void patternsTheDigitsFollow() {
        // PatternOf reads the number of places after '.' and whether ',' asks for grouping.
        QCOMPARE(PatternOf(u"#,#0.00").places, 2);
        QVERIFY(PatternOf(u"#,#0.00").grouped);
        QCOMPARE(PatternOf(u"#0").places, 0);
        QVERIFY(!PatternOf(u"#0").grouped);
        LineBuffer out;
        QVERIFY2(!AppendPatternDigits(out, "12.5", PatternOf(u"")), "an empty pattern shows the exact value");
    }

    // NumberOfStored accepts exponent forms that the digit writers decline; NULL and text that is
    // not a number give zero instead of failing.
    void storedNumbers_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("value");
        QTest::newRow("decimal") << QByteArray("-1234.500000") << "-1234.5";
        QTest::newRow("exponent") << QByteArray("1.5e3") << "1500";
        QTest::newRow("NULL") << kNull << "0";
        QTest::newRow("not a number") << QStringLiteral("\u0141").toUtf8() << "0";
    }
    void storedNumbers() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, value);
        // Decimal::parse returns something that must be dereferenced, so the expected value is
        // unwrapped before the comparison.
        QCOMPARE(NumberOfStored(stored), *Decimal::parse(value));
    }

    // The long form is YYYYMMDD, or the fallback passed in when the bytes are not a usable date;
    // the short form is MM/DD/YYYY, or nothing at all.
    void storedDates_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QByteArray>("shortDate");
        QTest::newRow("date") << QByteArray("2016-08-31") << QByteArray("20160831") << QByteArray("08/31/2016");
        // A time after the date is ignored.
        QTest::newRow("date and time") << QByteArray("2024-03-05 10:11:12") << QByteArray("20240305")
                                       << QByteArray("03/05/2024");
        QTest::newRow("leap day") << QByteArray("2024-02-29") << QByteArray("20240229") << QByteArray("02/29/2024");
        // 2023 is not a leap year, so Feb 29 falls back: 19000101, and no short date.
        QTest::newRow("no such day") << QByteArray("2023-02-29") << QByteArray("19000101") << QByteArray();
        QTest::newRow("zero date") << QByteArray("0000-00-00") << QByteArray("19000101") << QByteArray();
        // A real calendar day, yet it gets the same fallback as invalid dates.
        QTest::newRow("day zero of the old date system") << QByteArray("1899-12-30") << QByteArray("19000101")
                                                         << QByteArray();
        QTest::newRow("NULL") << kNull << QByteArray("19000101") << QByteArray();
        // A one-digit month is not accepted.
        QTest::newRow("junk") << QByteArray("2024-1-05") << QByteArray("19000101") << QByteArray();
    }
    void storedDates() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, date);
        QFETCH(QByteArray, shortDate);
        LineBuffer out = Started();
        // The third argument is what gets written when the stored value gives no usable date.
        AppendDateField(out, stored, "19000101");
        QCOMPARE(out.view().toByteArray(), "<" + date);
        // The buffer is started again so the short form is checked on its own.
        out = Started();
        AppendShortDateField(out, stored);
        QCOMPARE(out.view().toByteArray(), "<" + shortDate);
    }
};

MIREL_TEST(ReceivedBytesTest)
#include "tst_receivedbytes.moc"
