// What a field of the regulator's file can carry, and widths counted as the
// server counts them.
#include "core/base/FileField.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;

class FileFieldTest : public QObject {
    Q_OBJECT

private slots:
    void breakAndCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("breakAt");
        QTest::addColumn<int>("characters");
        // Rows give the text, the index FileFieldBreakAt reports for a character a field cannot
        // carry (-1 when there is none), and the length in characters. Tab and the right-to-left
        // mark pass. The separator, line breaks, NUL, escape and delete stop the field.
        QTest::newRow("plain") << "Jl. Merdeka 1" << -1 << 13;
        QTest::newRow("tab is carried") << "a\tb" << -1 << 3;
        QTest::newRow("separator") << "ab|c" << 2 << 4;
        QTest::newRow("line feed") << "a\nb" << 1 << 3;
        QTest::newRow("carriage return") << "a\rb" << 1 << 3;
        QTest::newRow("NUL") << QString::fromUtf8("a\0b", 3) << 1 << 3;
        QTest::newRow("escape") << "ab\x1b" << 2 << 3;
        QTest::newRow("delete") << "\x7f" << 0 << 1;
        // Counting is by code point: four UTF-8 bytes make one character, while QString holds them
        // as two units, and a lone surrogate still counts as one.
        QTest::newRow("four-byte character is one") << QString::fromUtf8("\xF0\x9F\x8F\xA6x") << -1 << 2;
        QTest::newRow("lone surrogate counts") << QString(QChar(0xD83C)) << -1 << 1;
        QTest::newRow("right-to-left mark is carried") << QString::fromUtf8("\xE2\x80\x8F") << -1 << 1;
    }
    void breakAndCount() {
        QFETCH(QString, text);
        QFETCH(int, breakAt);
        QFETCH(int, characters);
        QCOMPARE(FileFieldBreakAt(text), qsizetype(breakAt));
        QCOMPARE(CharacterCount(text), qsizetype(characters));
    }
};

MIREL_TEST(FileFieldTest)
#include "tst_filefield.moc"
