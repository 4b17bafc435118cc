// Sheet names Excel accepts, whatever the window caption they come from.
#include "core/workbook/SheetWriter.h"
#include "support/TestRegistry.h"

#include <QTest>

using mirel::workbook::SheetName;

class SheetNameTest : public QObject {
    Q_OBJECT

private slots:
    void names_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("name");
        // Rows trace the 31-character limit. " Daftar Rekening Kredit Yang Diberikan" keeps its
        // first 31 units, while part 2 keeps 27 so that " (2)" still fits in 31. A cut that leaves
        // a trailing apostrophe loses it, and so does a cut that would leave half a surrogate
        // pair: 30 x's plus an emoji is 32 UTF-16 units, so both cases give 30. A title of spaces
        // only becomes "Sheet".
        QTest::newRow("kept") << " Daftar Agunan" << 1 << " Daftar Agunan";
        QTest::newRow("cut to 31") << " Daftar Rekening Kredit Yang Diberikan" << 1 << " Daftar Rekening Kredit Yang Di";
        QTest::newRow("continued") << " Daftar Rekening Kredit Yang Diberikan" << 2
                                   << " Daftar Rekening Kredit Yan (2)";
        QTest::newRow("refused characters") << "a[b]c:d*e?f/g\\h\ti" << 1 << "a_b_c_d_e_f_g_h_i";
        QTest::newRow("apostrophes at the ends") << "'Laporan'" << 1 << "Laporan";
        QTest::newRow("apostrophe left by the cut") << QString(30, QLatin1Char('x')) + "'y" << 1
                                                    << QString(30, QLatin1Char('x'));
        QTest::newRow("no half character") << QString(30, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x98\x80")
                                           << 1 << QString(30, QLatin1Char('x'));
        QTest::newRow("empty") << "  " << 1 << "Sheet";
    }
    void names() {
        QFETCH(QString, title);
        QFETCH(int, part);
        QFETCH(QString, name);
        QCOMPARE(SheetName(title, part), name);
        // The bound is checked apart from the expected name, so each row also proves that
        // kSheetNameMax holds.
        QVERIFY(SheetName(title, part).size() <= mirel::workbook::kSheetNameMax);
    }
};

MIREL_TEST(SheetNameTest)
#include "tst_sheetname.moc"
