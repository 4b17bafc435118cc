// The business-date rules: closed weekend days, holidays, the end-of-day window
// and the missing end of month.
#include "core/app/SystemDate.h"
#include "core/base/Dates.h"
#include "core/base/SystemInfo.h"
#include "support/TestDb.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace mirel;
using namespace mirel::test;

// A fresh TestDb is built in init and dropped in cleanup for every case and every data row, so
// parameters written by one row never reach the next.
class SystemDateTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> t;

    // Returns the newest user_log row, by highest id, as "kd_menu|ket"; the refused rows expect an
    // empty string here, that is no log row in the fresh database.
    QString lastLog() {
        return t->value(QStringLiteral("SELECT CONCAT(kd_menu,'|',ket) FROM user_log ORDER BY id DESC LIMIT 1"));
    }

private slots:
    void init() {
        t = std::make_unique<TestDb>(QStringLiteral("date"));
        // The branch code is the suffix of the closing-date parameter ids inserted below, so those
        // rows belong to this session.
        t->session().KodeCabangUser = QStringLiteral("01");
        // A sentinel far from every tested date: confirm checks it is still the session date after
        // a refusal.
        t->session().TanggalSistem = QDate(2000, 1, 1);
        // Last end of day Wednesday 10 April 2024, last end of month 31 March 2024.
        t->exec(QStringLiteral("INSERT INTO parameter VALUES ('SYS_TANGGAL_TUTUP_TRANSAKSI01','10/04/2024'), "
                               "('SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN01','31/03/2024')"));
        // The only holiday, a Monday before the last end of day; both the refusal and the
        // description repeat its name.
        t->exec(QStringLiteral("INSERT INTO hari_libur VALUES ('2024-04-08','Idul Fitri 1445 H')"));
    }
    void cleanup() { t.reset(); }

    // Each row gives parameter overrides as "id=value", the date offered, whether it is accepted,
    // the warnings in the order shown and the newest log line expected afterwards.
    void confirm_data() {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("log");
        // The server's date is read when the case runs, not here: a run may cross midnight.
        const QString server = QStringLiteral("%SERVER%");
        // The success log line: %1 takes the date in its long form, and the IP address and
        // upper-cased OS user name come from this machine.
        const QString ok = QStringLiteral("fr_GetSystemDate|Login Tgl System Sukses : tester Tgl System : %1 IP : ") +
                           GetLocalIPAddress() + QStringLiteral(" OS User : ") + GetOSUserName().toUpper();
        // Appended to both accounting-period refusals: the last end of day and end of month stored
        // by init, with month names in the long form.
        const QString closings = QStringLiteral("\r\nTanggal EOD Terakhir Tanggal 10 April 2024\r\n"
                                                "Tanggal EOM Terakhir Tanggal 31 Maret 2024");
        // Switches on the end-of-day checks; rows without it exercise the weekday and holiday
        // rules alone.
        const QStringList eod{QStringLiteral("SYS_AKTIF_TUTUP_TRANSAKSI=YA")};

        // No overrides means the defaults parametersAreCreatedWithTheirDefaults shows: Sunday
        // closed, Saturday open.
        QTest::newRow("default: Sunday closed") << QStringList() << QDate(2024, 4, 14) << false
                                                << QStringList{"Tanggal 14 April 2024 merupakan hari minggu...!"} << "";
        QTest::newRow("default: Saturday open") << QStringList() << QDate(2024, 4, 13) << true << QStringList()
                                                << ok.arg(QStringLiteral("13 April 2024"));
        QTest::newRow("Saturday closed") << QStringList{"SYS_TRANSAKSI_SABTU=TIDAK"} << QDate(2024, 4, 13) << false
                                         << QStringList{"Tanggal 13 April 2024 merupakan hari sabtu...!"} << "";
        QTest::newRow("Sunday open") << QStringList{"SYS_TRANSAKSI_MINGGU=YA"} << QDate(2024, 4, 14) << true
                                     << QStringList() << ok.arg(QStringLiteral("14 April 2024"));
        // The holiday's name from hari_libur is appended to the refusal, and the day keeps two
        // digits.
        QTest::newRow("holiday") << QStringList() << QDate(2024, 4, 8) << false
                                 << QStringList{"Tanggal 08 April 2024 merupakan hari libur Idul Fitri 1445 H...!"} << "";
        // The day after the last end of day is accepted, but it differs from the server's date, so
        // the teller warning is shown and the login is still logged.
        QTest::newRow("day after the end of day, server later: teller warning")
            << eod << QDate(2024, 4, 11) << true
            << QStringList{QStringLiteral("Tanggal berbeda dengan Tanggal SERVER (") + server +
                           QStringLiteral(")...!\r\nJika anda User TELLER, HARAP tidak melakukan transaksi sebelum "
                                          "proses EOD selesai...!")}
            << ok.arg(QStringLiteral("11 April 2024"));
        // Two days after the last end of day lies beyond the period: refused with both closing
        // dates, and nothing is logged.
        QTest::newRow("beyond the period") << eod << QDate(2024, 4, 12) << false
                                           << QStringList{QStringLiteral("Tanggal melebihi periode akuntansi...!") + closings}
                                           << "";
        // A day before the last end of day is outside the period yet accepted; the log records a
        // back-date login in place of the plain success line.
        QTest::newRow("back date") << eod << QDate(2024, 4, 9) << true
                                   << QStringList{QStringLiteral("Tanggal diluar periode akuntansi...!") + closings}
                                   << "fr_GetSystemDate|Login Otorisasi Backdate Tgl System 09 April 2024User ID Otorisator ";
        // With the automatic end of month on and the last one recorded two months before the date,
        // the month in between has no end of month, so the date is refused and the log names that
        // month's last day, a leap day here, with the server date.
        QTest::newRow("end of month missing")
            << QStringList{"SYS_AKTIF_EOM_OTOMATIS=YA", "SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN01=31/01/2024"}
            << QDate(2024, 3, 5) << false
            << QStringList{"Maaf, System belum melakukan Proses EOM Periode : Pebruari-2024...!\r\n"
                           "HARAP tunggu notifikasi selanjutnya...!"}
            << QStringLiteral("fr_GetSystemDate|Login Before EOM 29 Pebruari 2024 Tanggal Server ") + server;
        // Recording that leap day as the last end of month lets the same date through.
        QTest::newRow("end of month recorded")
            << QStringList{"SYS_AKTIF_EOM_OTOMATIS=YA", "SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN01=29/02/2024"}
            << QDate(2024, 3, 5) << true << QStringList() << ok.arg(QStringLiteral("05 Maret 2024"));
    }
    void confirm() {
        QFETCH(QStringList, params);
        QFETCH(QDate, date);
        QFETCH(bool, accepted);
        QFETCH(QStringList, texts);
        QFETCH(QString, log);
        // REPLACE lets a row overwrite a parameter init already inserted, such as the monthly
        // closing date; section splits at the first '=', so "A=B" gives id A and value B.
        for (const QString& p : params)
            t->exec(QStringLiteral("REPLACE INTO parameter VALUES ('%1','%2')").arg(p.section('=', 0, 0), p.section('=', 1)));
        QCOMPARE(ConfirmSystemDate(t->dm(), date), accepted);
        const QString server = LongDateID(QDate::currentDate());
        texts.replaceInStrings(QStringLiteral("%SERVER%"), server);
        log.replace(QStringLiteral("%SERVER%"), server);
        // Prompts must match in text and in order, and every prompt shown must be a warning.
        QCOMPARE(t->prompter().texts(), texts);
        for (const auto& s : t->prompter().shown)
            QCOMPARE(s.kind, Prompter::Kind::Warning);
        // Only an accepted date becomes the session date; a refused one leaves the sentinel from
        // init.
        QCOMPARE(t->session().TanggalSistem, accepted ? date : QDate(2000, 1, 1));
        QCOMPARE(lastLog(), log);
    }

    void parametersAreCreatedWithTheirDefaults() {
        // Reading the rules creates each missing parameter with its default, the end-of-day switch
        // as an empty value; the backslash makes each '_' in the LIKE patterns literal rather than
        // any one character.
        ReadSystemDateRules(t->dm());
        QCOMPARE(t->value(QStringLiteral("SELECT GROUP_CONCAT(id,'=',value ORDER BY id) FROM parameter WHERE id LIKE "
                                         "'SYS\\_TRANSAKSI%' OR id LIKE 'SYS\\_AKTIF%'")),
                 QStringLiteral("SYS_AKTIF_EOM_OTOMATIS=TIDAK,SYS_AKTIF_TUTUP_TRANSAKSI=,"
                                "SYS_TRANSAKSI_MINGGU=TIDAK,SYS_TRANSAKSI_SABTU=YA"));
    }

    // The expected text is the weekday name and the long date, plus a third upper-cased line
    // naming the holiday or the closed weekend day.
    void description_data() {
        QTest::addColumn<QString>("param");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("working day") << "" << QDate(2024, 4, 10) << "Rabu\n10 April 2024";
        QTest::newRow("holiday in upper case") << "" << QDate(2024, 4, 8) << "Senin\n08 April 2024\nIDUL FITRI 1445 H";
        QTest::newRow("Sunday") << "" << QDate(2024, 4, 14) << "Minggu\n14 April 2024\nHARI MINGGU LIBUR KERJA";
        QTest::newRow("Saturday open") << "" << QDate(2024, 4, 13) << "Sabtu\n13 April 2024";
        QTest::newRow("Saturday closed") << "SYS_TRANSAKSI_SABTU" << QDate(2024, 4, 13)
                                         << "Sabtu\n13 April 2024\nHARI SABTU LIBUR KERJA";
    }
    void description() {
        QFETCH(QString, param);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        // The parameter is inserted as TIDAK only when a row names one; init creates none of these
        // rows, so the INSERT cannot collide.
        if (!param.isEmpty())
            t->exec(QStringLiteral("INSERT INTO parameter VALUES ('%1','TIDAK')").arg(param));
        QCOMPARE(DescribeSystemDate(t->dm(), ReadSystemDateRules(t->dm()), date), text);
    }

    // Without hari_libur, both the description and the confirmation treat the Monday holiday as a
    // working day, with no prompt.
    void noHolidayTableMeansNoHolidays() {
        t->exec(QStringLiteral("DROP TABLE hari_libur"));
        QCOMPARE(DescribeSystemDate(t->dm(), ReadSystemDateRules(t->dm()), QDate(2024, 4, 8)),
                 QStringLiteral("Senin\n08 April 2024"));
        QVERIFY(ConfirmSystemDate(t->dm(), QDate(2024, 4, 8)));
        QCOMPARE(t->prompter().texts(), QStringList());
    }
};

MIREL_TEST(SystemDateTest)
#include "tst_systemdate.moc"
