// The report period: start-up rewrite of an old period, month arithmetic, and
// the change to the next month behind the Update Status check.
#include "support/WorkspaceFixture.h"
#include "support/TestRegistry.h"
#include "core/workspace/PeriodChange.h"
#include "core/report/ReportChoice.h"
#include "core/report/ReportPeriod.h"

#include <QTest>

// Declared as a metatype so ReportChoice can be a column of QTest data.
Q_DECLARE_METATYPE(mirel::ReportChoice)

using namespace mirel;
using namespace mirel::test;

class ReportPeriodTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Writes the log row ChangeToNextMonth looks for, with code and period spliced into the
    // statement as given and created_by set to S1.
    void archive(const QString& code, const QString& period) {
        t->exec(QStringLiteral("INSERT INTO mirel_backup_log (kode_arsip, tgl_laporan, created_by, last_created) "
                               "VALUES ('") + code + QStringLiteral("','") + period + QStringLiteral("','S1',NOW())"));
    }
    static QString notArchivedWarning(const QString& month, const QString& year) {
        return QStringLiteral("Maaf, Anda belum melakukan Update Status Kirim Data Pelaporan Bulan=") + month +
               QStringLiteral(" Tahun=") + year +
               QStringLiteral("...!\n Step-Step untuk Update Status Kirim Data\n 1. Klik Button Export ALL \n"
                              " 2. Klik Button Save Point \n 3. Klik Button Update Status");
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestDb>(QStringLiteral("per"));
        AddWorkspaceUsers(*t);
    }
    void cleanupTestCase() { t.reset(); }
    void init() { ResetWorkspaceState(*t); }

    void startUpPeriod_data() {
        QTest::addColumn<QString>("stored"); // empty: no row; "null": a row without date
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("storedAfter");
        // A stored period in 2017 is rewritten to 31 December 2018, both on screen and in the
        // table. A missing row or a row without a date ends the same way, and sistem holds one row
        // afterwards.
        QTest::newRow("2017 becomes December 2018") << "2017-11-30" << QDate(2018, 12, 31) << "2018-12-31";
        QTest::newRow("no row") << "" << QDate(2018, 12, 31) << "2018-12-31";
        QTest::newRow("row without date") << "null" << QDate(2018, 12, 31) << "2018-12-31";
        // A period from 2018 on is shown and kept exactly as stored.
        QTest::newRow("January 2018 is kept") << "2018-01-31" << QDate(2018, 1, 31) << "2018-01-31";
        QTest::newRow("leap February") << "2024-02-29" << QDate(2024, 2, 29) << "2024-02-29";
    }
    void startUpPeriod() {
        QFETCH(QString, stored);
        QFETCH(QDate, shown);
        QFETCH(QString, storedAfter);
        if (stored == QLatin1String("null"))
            SetStoredPeriod(*t, QString());
        else if (!stored.isEmpty())
            SetStoredPeriod(*t, stored);
        QCOMPARE(LoadReportPeriod(t->dm()).lastDay(), shown);
        QCOMPARE(StoredPeriod(*t), storedAfter);
        QCOMPARE(t->value(QStringLiteral("SELECT COUNT(*) FROM sistem")), QStringLiteral("1"));
    }

    void nextPeriod_data() {
        QTest::addColumn<QDate>("period");
        QTest::addColumn<QDate>("next");
        // next always gives the last day of the following month. 31 January 2024 becomes 29
        // February, and 15 April becomes 31 May.
        QTest::newRow("31 January, leap year") << QDate(2024, 1, 31) << QDate(2024, 2, 29);
        QTest::newRow("31 January") << QDate(2023, 1, 31) << QDate(2023, 2, 28);
        QTest::newRow("February to March") << QDate(2023, 2, 28) << QDate(2023, 3, 31);
        QTest::newRow("December to next January") << QDate(2024, 12, 31) << QDate(2025, 1, 31);
        QTest::newRow("not a month end") << QDate(2024, 4, 15) << QDate(2024, 5, 31);
    }
    void nextPeriod() {
        QFETCH(QDate, period);
        QFETCH(QDate, next);
        QCOMPARE(ReportMonth(period).next().lastDay(), next);
    }

    // Every command line and window reads a month through this one parser.
    void monthFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("lastDay"); // invalid: refused
        // FromText takes year-month-day text only. Any real day stands for its month, so 10
        // February 2024 gives 29 February.
        QTest::newRow("any day stands for its month") << "2024-02-10" << QDate(2024, 2, 29);
        QTest::newRow("month end") << "2023-12-31" << QDate(2023, 12, 31);
        // 30 February is no date, so the text is refused.
        QTest::newRow("no such day") << "2023-02-30" << QDate();
        QTest::newRow("day first") << "31-12-2023" << QDate();
        QTest::newRow("month only") << "2023-12" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void monthFromText() {
        QFETCH(QString, text);
        QFETCH(QDate, lastDay);
        const std::optional<ReportMonth> month = ReportMonth::FromText(text);
        QCOMPARE(month.has_value(), lastDay.isValid());
        if (month) {
            QCOMPARE(month->lastDay(), lastDay);
            // archiveText is the month's last day written as MMyyyy, 012024 for January 2024.
            QCOMPARE(month->archiveText(), lastDay.toString(QStringLiteral("MMyyyy")));
        }
    }

    void refusedBeforeUpdateStatus_data() {
        QTest::addColumn<QString>("archived"); // kode_arsip|tgl_laporan in the log, or empty
        // None of these is 1_012024, the code of a routine January 2024 report without correction.
        // Another month, a correction of the month and another kind all leave the move refused.
        QTest::newRow("no archive") << "";
        QTest::newRow("another month") << "1_122023|2023-12-31";
        QTest::newRow("the correction of the month") << "1_K_1012024|2024-01-31";
        QTest::newRow("another kind") << "2_012024|2024-01-31";
    }
    void refusedBeforeUpdateStatus() {
        QFETCH(QString, archived);
        if (!archived.isEmpty())
            archive(archived.section(QLatin1Char('|'), 0, 0), archived.section(QLatin1Char('|'), 1));
        SetStoredPeriod(*t, QStringLiteral("2024-01-31"));
        // A yes answer is queued, yet only the warning is shown, so the archive check comes before
        // the question.
        t->prompter().answers = {true};
        bool reloaded = false;
        // The move returns false, the reload callback is never called, and the stored period stays
        // 31 January.
        QVERIFY(!ChangeToNextMonth(t->dm(), ReportChoice{.period = ReportMonth(QDate(2024, 1, 31))}, [&] { reloaded = true; }));
        QCOMPARE(t->prompter().texts(), QStringList{notArchivedWarning(QStringLiteral("Januari"), "2024")});
        QCOMPARE(t->prompter().shown.first().kind, Prompter::Kind::Warning);
        QCOMPARE(StoredPeriod(*t), QStringLiteral("2024-01-31"));
        QVERIFY(!reloaded);
    }

    void movesAfterUpdateStatus_data() {
        QTest::addColumn<ReportChoice>("choice");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("storedAfter");
        // The archived code must equal ArchiveCode of the choice for the same period: 1_012024 for
        // a routine January 2024.
        QTest::newRow("31 January to 29 February")
            << ReportChoice{.period = ReportMonth(QDate(2024, 1, 31))} << "1_012024"
            << "Jalankan Proses Ganti Bulan Data manjadi Pebruari-2024 ?" << "2024-02-29";
        QTest::newRow("December to next January")
            << ReportChoice{.period = ReportMonth(QDate(2024, 12, 31))} << "1_122024"
            << "Jalankan Proses Ganti Bulan Data manjadi Januari-2025 ?" << "2025-01-31";
        // Kind 1 with correction 2 for January 2023 is 2_K_2012023. That exact code in the log
        // allows the move to February 2023.
        QTest::newRow("a correction's own code")
            << ReportChoice{.kind = 1, .correction = true, .correctionNumber = 2, .period = ReportMonth(QDate(2023, 1, 31))}
            << "2_K_2012023" << "Jalankan Proses Ganti Bulan Data manjadi Pebruari-2023 ?" << "2023-02-28";
    }
    void movesAfterUpdateStatus() {
        QFETCH(ReportChoice, choice);
        QFETCH(QString, code);
        QFETCH(QString, question);
        QFETCH(QString, storedAfter);
        SetStoredPeriod(*t, choice.period.lastDay().toString(Qt::ISODate));
        archive(code, choice.period.lastDay().toString(Qt::ISODate));
        ScriptedPrompter& p = t->prompter();

        // A no answer returns false after only the question, and the stored period is unchanged.
        p.answers = {false};
        QVERIFY(!ChangeToNextMonth(t->dm(), choice, {}));
        QCOMPARE(p.texts(), QStringList{question});
        QCOMPARE(StoredPeriod(*t), choice.period.lastDay().toString(Qt::ISODate));

        // The record of shown prompts is cleared so the second run's texts can be compared alone.
        p.shown.clear();
        p.answers = {true};
        QString seenAtReload;
        // The reload runs after the new period is written, and while only the question has been
        // shown, so the screen is refreshed before the closing message.
        QVERIFY(ChangeToNextMonth(t->dm(), choice, [&] {
            seenAtReload = StoredPeriod(*t);
            QCOMPARE(p.shown.size(), 1); // the screen is refreshed before the user is told
        }));
        QCOMPARE(seenAtReload, storedAfter);
        QCOMPARE(p.texts(), (QStringList{question, QStringLiteral("Proses Ganti Bulan sudah dijalankan...")}));
        QCOMPARE(p.shown.last().kind, Prompter::Kind::Information);
        QCOMPARE(StoredPeriod(*t), storedAfter);
        // LoadReportPeriod reads the new month back from the table.
        QCOMPARE(LoadReportPeriod(t->dm()).lastDay().toString(Qt::ISODate), storedAfter);
    }

    void failedWriteKeepsTheScreen() {
        // A database of its own, so renaming sistem does not disturb the shared one.
        TestDb own(QStringLiteral("perw")); // its `sistem` table goes away
        AddWorkspaceUsers(own);
        // The January archive row lets the check pass, so the question is asked and answered yes.
        own.exec(QStringLiteral("INSERT INTO mirel_backup_log (kode_arsip, tgl_laporan) VALUES ('1_012024','2024-01-31')"));
        // Without sistem the write of the new period fails after the yes.
        own.exec(QStringLiteral("ALTER TABLE sistem RENAME TO sistem_lama"));
        own.prompter().answers = {true};
        bool reloaded = false;
        QVERIFY(!ChangeToNextMonth(own.dm(), ReportChoice{.period = ReportMonth(QDate(2024, 1, 31))}, [&] { reloaded = true; }));
        QVERIFY(!reloaded);
        QCOMPARE(own.prompter().shown.size(), 1); // the question only
        // One row in rakit_logbin is expected after the failed write.
        QCOMPARE(own.value(QStringLiteral("SELECT COUNT(*) FROM rakit_logbin")), QStringLiteral("1"));
    }
};

MIREL_TEST(ReportPeriodTest)
#include "tst_reportperiod.moc"
