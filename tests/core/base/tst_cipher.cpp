/*
 * Checks the text helpers of Cipher: HashMD5 against fixed digests, and EncryptText with
 * DecryptText through round trips, blank input, output that varies per call, and rejected input.
 * Sealed text is uppercase hexadecimal, 32 digits for the leading IV plus two digits per byte of
 * the padded UTF-8 text. DecryptText returns an empty string for every rejected input and, when
 * given an ok pointer, sets it false.
 */
#include "core/base/Cipher.h"
#include "support/TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

using namespace mirel;

namespace {
// The wrong-phrase row differs from it only in the last letter.
const QString phrase = QStringLiteral("tawuno");
}

class TestCipher : public QObject {
    Q_OBJECT
private slots:
    void md5_data();
    void md5();
    void roundTrip_data();
    void roundTrip();
    void blankUnchanged();
    void randomIv();
    void rejects_data();
    void rejects();
};

void TestCipher::md5_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << "" << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("abc") << "abc" << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("sentence") << "The quick brown fox jumps over the lazy dog"
                              << "9e107d9d372bb6826bd81d3542a419d6";
    // One byte per character: "é" is the single byte E9, not UTF-8's C3 A9.
    QTest::newRow("latin-1 letter") << QString::fromUtf8("é") << "3406877694691ddd1dfb0aca54681407";
    QTest::newRow("beyond latin-1 counts as ?") << QString::fromUtf8("€") << "d1457b72c3fb323a2671125aef3eab5d";
}

void TestCipher::md5() {
    QFETCH(QString, text);
    QFETCH(QString, digest);
    QCOMPARE(HashMD5(text), digest);
}

void TestCipher::roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hexLength");
    // "root" is 4 bytes, padded to one 16-byte block; with the 16-byte IV that is 32 bytes, 64 hex
    // digits.
    QTest::newRow("short") << "root" << 64;
    QTest::newRow("one full block gains a padding block") << "0123456789abcdef" << 96;
    QTest::newRow("inner and outer blanks") << " pass word " << 64;
    // 29 UTF-8 bytes pad to 32; with the IV, 48 bytes or 96 digits.
    QTest::newRow("non-ASCII") << QString::fromUtf8("Kata sandi: é€ 日本 😀") << 96;
    // 5003 bytes pad to 5008, the next multiple of 16.
    QTest::newRow("long") << QString(5000, QLatin1Char('x')) + QStringLiteral("end") << 32 + 2 * 5008;
}

void TestCipher::roundTrip() {
    QFETCH(QString, text);
    QFETCH(int, hexLength);
    const QString sealed = EncryptText(text, phrase);
    QCOMPARE(sealed.size(), hexLength);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(sealed).hasMatch());
    bool ok = false;
    QCOMPARE(DecryptText(sealed, phrase, &ok), text);
    QVERIFY(ok);
    // Ini values may come back lower-cased or with blanks around them.
    QCOMPARE(DecryptText(QLatin1Char(' ') + sealed.toLower() + QLatin1Char(' '), phrase, &ok), text);
    QVERIFY(ok);
}

void TestCipher::blankUnchanged() {
    for (const QString& blank : {QString(), QStringLiteral("  ")}) {
        // All-space input counts as blank, in line with the trimming of blanks around sealed text.
        QCOMPARE(EncryptText(blank, phrase), blank);
        bool ok = false;
        QCOMPARE(DecryptText(blank, phrase, &ok), blank);
        QVERIFY(ok);
    }
}

void TestCipher::randomIv() {
    const QString a = EncryptText(QStringLiteral("secret"), phrase);
    const QString b = EncryptText(QStringLiteral("secret"), phrase);
    // Equal text and phrase give different output each call, so sealed strings cannot be compared
    // to tell whether their texts are equal.
    QVERIFY(a != b);
    QCOMPARE(DecryptText(a, phrase), QStringLiteral("secret"));
    QCOMPARE(DecryptText(b, phrase), QStringLiteral("secret"));
}

void TestCipher::rejects_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("passphrase");

    // 27 bytes pad to two blocks, 96 digits with the IV, so dropping one block still leaves the IV
    // and data.
    const QString sealed = EncryptText(QStringLiteral("a rather longer secret text"), phrase);
    QTest::newRow("wrong pass phrase") << sealed << "tawunp";
    QTest::newRow("empty pass phrase") << sealed << "";
    QTest::newRow("not hexadecimal") << QString(64, QLatin1Char('Z')) << phrase;
    QTest::newRow("plain text") << "root" << phrase;
    // Trimming one digit leaves half a byte; two digits leave whole bytes but not whole blocks.
    QTest::newRow("odd length") << sealed.left(sealed.size() - 1) << phrase;
    QTest::newRow("IV only") << sealed.left(32) << phrase;
    QTest::newRow("not whole blocks") << sealed.left(sealed.size() - 2) << phrase;
    QTest::newRow("block dropped") << sealed.left(sealed.size() - 32) << phrase;
    QTest::newRow("inner blank") << sealed.left(10) + QLatin1Char(' ') + sealed.mid(11) << phrase;
    // Valid hex in whole blocks, so only the decryption itself can refuse it.
    QTest::newRow("zeros") << QString(96, QLatin1Char('0')) << phrase;
    // Decrypts with valid padding to 15 bytes that are not UTF-8: what a wrong
    // pass phrase yields about once in 256 tries.
    QTest::newRow("valid padding, not UTF-8")
        << "7F37B178127DE1DE4F646467535E5EDDD9C782A9DAE1A2B0AFCA491BB8F2CA43" << phrase;
}

void TestCipher::rejects() {
    QFETCH(QString, input);
    QFETCH(QString, passphrase);
    // ok starts true, so a pass proves the call sets it false.
    bool ok = true;
    QCOMPARE(DecryptText(input, passphrase, &ok), QString());
    QVERIFY(!ok);
    QCOMPARE(DecryptText(input, passphrase), QString()); // no out-parameter needed
}

MIREL_TEST(TestCipher)
#include "tst_cipher.moc"
