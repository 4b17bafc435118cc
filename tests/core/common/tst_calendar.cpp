// Branches, closing dates and working days.
#include "core/common/Calendar.h"
#include "core/common/SqlRunner.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// Checks the calendar helpers: stored closing dates per branch, the day-month-year text they are
// kept in, looking up an office's branch, and which dates are holidays. Every slot builds its own
// database, so parameters set in one never reach another. holidays builds a fresh one for each
// data row.
class CalendarTest : public QObject {
    Q_OBJECT

private slots:
    void closingDates() {
        TestDb t(QStringLiteral("cal"));
        SetParameter(t.dm(), QStringLiteral("SYS_TANGGAL_TUTUP_TRANSAKSI001"), QStringLiteral("15/08/2023"));
        QCOMPARE(GetClosingDate(t.dm(), QStringLiteral("001")), QDate(2023, 8, 15));
        // A branch without a stored closing date gets 30/09/2013, and reading it writes that
        // default into the parameter table, as the next check shows.
        QCOMPARE(GetClosingDate(t.dm(), QStringLiteral("002")), QDate(2013, 9, 30));
        QCOMPARE(t.value(QStringLiteral("SELECT value FROM parameter WHERE id='SYS_TANGGAL_TUTUP_TRANSAKSI002'")),
                 QStringLiteral("30/09/2013"));
        SetParameter(t.dm(), QStringLiteral("SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN001"), QStringLiteral("31/07/2023"));
        QCOMPARE(GetMonthlyClosingDate(t.dm(), QStringLiteral("001")), QDate(2023, 7, 31));
        SetParameter(t.dm(), QStringLiteral("SYS_TANGGAL_TUTUP_TRANSAKSI003"), QStringLiteral("rusak"));
        // A stored text that is not a date gives an invalid QDate rather than a guess.
        QVERIFY(!GetClosingDate(t.dm(), QStringLiteral("003")).isValid());

        t.exec(QStringLiteral("INSERT INTO app_kode_kantor (kode_kantor, kode_cabang) VALUES ('01','001'),('02','001')"));
        QCOMPARE(GetBranchCode(t.dm(), QStringLiteral("02")), QStringLiteral("001"));
        // The office code is used as a value, so the quoted text matches no office and the branch
        // is empty.
        QCOMPARE(GetBranchCode(t.dm(), QStringLiteral("02' OR '1'='1")), QString());
    }

    void parseByPosition_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("date");
        QTest::newRow("dd/mm/yyyy") << "01/02/2024" << QDate(2024, 2, 1);
        QTest::newRow("other separators") << "29-02-2024" << QDate(2024, 2, 29);
        // Day, month and year are read at fixed places, so any separator works. A one-digit part
        // shifts the places and fails, and 31 February is refused.
        QTest::newRow("impossible day") << "31/02/2024" << QDate();
        QTest::newRow("too short") << "1/2/2024" << QDate();
    }
    void parseByPosition() {
        QFETCH(QString, stored);
        QFETCH(QDate, date);
        QCOMPARE(ParseClosingDate(stored), date);
    }

    void holidays_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("saturday");
        QTest::addColumn<QString>("sunday");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("holiday");
        const QDate sat(2024, 3, 16), sun(2024, 3, 17), mon(2024, 3, 18);
        // An unlisted date is a holiday only when its weekend parameter is TIDAK; a listed date is
        // one whatever the parameters say.
        QTest::newRow("saturday worked, not listed") << sat << "YA" << "YA" << false << false;
        QTest::newRow("saturday worked, listed") << sat << "YA" << "YA" << true << true;
        QTest::newRow("saturday off") << sat << "TIDAK" << "YA" << false << true;
        QTest::newRow("sunday off") << sun << "YA" << "TIDAK" << false << true;
        QTest::newRow("sunday worked") << sun << "TIDAK" << "YA" << false << false;
        QTest::newRow("monday listed") << mon << "TIDAK" << "TIDAK" << true << true;
        QTest::newRow("monday") << mon << "TIDAK" << "TIDAK" << false << false;
    }
    void holidays() {
        QFETCH(QDate, date);
        QFETCH(QString, saturday);
        QFETCH(QString, sunday);
        QFETCH(bool, listed);
        QFETCH(bool, holiday);
        TestDb t(QStringLiteral("hol"));
        SetParameter(t.dm(), QStringLiteral("SYS_TRANSAKSI_SABTU"), saturday);
        SetParameter(t.dm(), QStringLiteral("SYS_TRANSAKSI_MINGGU"), sunday);
        // The date is stored in ISO form so the row matches the date that is asked about.
        if (listed)
            t.exec(QStringLiteral("INSERT INTO hari_libur (tgl) VALUES ('%1')").arg(date.toString(Qt::ISODate)));
        QCOMPARE(IsHoliday(t.dm(), date), holiday);
    }

    void withoutHolidayTableNoDateIsAHoliday() {
        TestDb t(QStringLiteral("nohol"));
        t.exec(QStringLiteral("DROP TABLE hari_libur"));
        // With no holiday table, a Monday is answered without reading SYS_TRANSAKSI_SABTU. The
        // Saturday read then creates that parameter as YA, so Saturday is a working day.
        QVERIFY(!IsHoliday(t.dm(), QDate(2024, 3, 18)));
        QCOMPARE(t.value(QStringLiteral("SELECT value FROM parameter WHERE id='SYS_TRANSAKSI_SABTU'")), QString());
        QVERIFY(!IsHoliday(t.dm(), QDate(2024, 3, 16)));
        QCOMPARE(t.value(QStringLiteral("SELECT value FROM parameter WHERE id='SYS_TRANSAKSI_SABTU'")), QStringLiteral("YA"));
    }
};

MIREL_TEST(CalendarTest)
#include "tst_calendar.moc"
