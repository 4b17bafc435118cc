/*
 * Checks the month names, weekday names and long date text that the date helpers produce,
 * comparing each against spelled-out strings. Out-of-range months and an invalid QDate are
 * expected to give an empty string.
 */
#include "core/base/Dates.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void monthNames();
    void dayNames();
    void longDate_data();
    void longDate();
};

void TestDates::monthNames() {
    const QStringList expected{"Januari", "Pebruari", "Maret",     "April",   "Mei",      "Juni",
                               "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    // Months are 1-based: m = 1 reads expected.at(0), so 0 and 13, just outside the range, are
    // checked on their own below.
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(MonthNameID(m), expected.at(m - 1));
    QCOMPARE(MonthNameID(0), QString());
    QCOMPARE(MonthNameID(13), QString());
}

void TestDates::dayNames() {
    // 7 January 2024 was a Sunday.
    const QStringList expected{"Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jum'at", "Sabtu"};
    // Adding i days to that Sunday walks one full week, so the list runs Sunday first.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(DayNameID(QDate(2024, 1, 7 + i)), expected.at(i));
    QCOMPARE(DayNameID(QDate()), QString());
}

void TestDates::longDate_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // The day is zero-padded to two digits, so day 1 prints as 01.
    QTest::newRow("single-digit day") << QDate(2024, 2, 1) << "01 Pebruari 2024";
    QTest::newRow("leap day") << QDate(2024, 2, 29) << "29 Pebruari 2024";
    QTest::newRow("year end") << QDate(2023, 12, 31) << "31 Desember 2023";
    QTest::newRow("invalid") << QDate() << "";
}

void TestDates::longDate() {
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(LongDateID(date), expected);
}

MIREL_TEST(TestDates)
#include "tst_dates.moc"
