// Report kinds and the archive code built from the screen's values.
#include "support/TestRegistry.h"
#include "core/report/ReportChoice.h"
#include "core/report/ReportKind.h"

#include <QTest>

using namespace mirel;

class ArchiveCodeTest : public QObject {
    Q_OBJECT

private slots:
    void archiveCode_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("correction");
        QTest::addColumn<int>("number");
        QTest::addColumn<QDate>("period");
        QTest::addColumn<QString>("code");
        const QDate aug(2016, 8, 31);
        // 31 August 2016 gives the month part 082016. A routine report without correction is the
        // prefix 1_ followed by that month.
        QTest::newRow("routine") << 0 << false << 1 << aug << "1_082016";
        // A correction inserts K_ and then the number directly before the month, with no
        // separator: number 1 gives 1_K_1082016.
        QTest::newRow("routine, first correction") << 0 << true << 1 << aug << "1_K_1082016";
        QTest::newRow("bank's initiative") << 1 << false << 1 << aug << "2_082016";
        QTest::newRow("bank's initiative, first correction") << 1 << true << 1 << aug << "2_K_1082016";
        QTest::newRow("supervisor's adjustment") << 2 << false << 3 << aug << "3_082016";
        QTest::newRow("supervisor's adjustment, third") << 2 << true << 3 << aug << "3_K_3082016";
        // Number 12 and December 2024 give 12 followed by 122024, so 4_K_12122024.
        QTest::newRow("auditor's adjustment, twelfth") << 3 << true << 12 << QDate(2024, 12, 31) << "4_K_12122024";
        // Without the correction box the number is left out, even when it is 12.
        QTest::newRow("number ignored without the box") << 3 << false << 12 << QDate(2024, 1, 31) << "4_012024";
    }
    void archiveCode() {
        QFETCH(int, kind);
        QFETCH(bool, correction);
        QFETCH(int, number);
        QFETCH(QDate, period);
        QFETCH(QString, code);
        QCOMPARE(ArchiveCode(ReportChoice{.kind = kind, .correction = correction, .correctionNumber = number,
                                          .period = ReportMonth(period)}),
                 code);
    }

    void kinds() {
        const auto kinds = ReportKinds();
        QCOMPARE(int(kinds.size()), 4);
        QStringList files, status, letter;
        for (const ReportKind& k : kinds) {
            files << k.fileKind;
            status << k.statusCode;
            letter << (k.carriesLetterNumber ? QStringLiteral("y") : QStringLiteral("n"));
        }
        // Kind 0 has file kind R and the other three have K; the status codes run 0 to 3 in kind
        // order.
        QCOMPARE(files.join(QString()), QStringLiteral("RKKK"));
        QCOMPARE(status.join(QString()), QStringLiteral("0123"));
        QCOMPARE(letter.join(QString()), QStringLiteral("nnyn")); // only the supervisor's adjustment
        QCOMPARE(kinds[2].caption, QStringLiteral("Laporan Bulanan BPR Penyesuaian Pengawas OJK"));
        // An index below 0 or past the last kind falls back to the first kind's prefix, 1_.
        QCOMPARE(ReportKindAt(-1).archivePrefix, QStringLiteral("1_"));
        QCOMPARE(ReportKindAt(4).archivePrefix, QStringLiteral("1_"));
    }
};

MIREL_TEST(ArchiveCodeTest)
#include "tst_archivecode.moc"
