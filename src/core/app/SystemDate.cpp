/*
 * Decides whether a chosen business date may become the session's TanggalSistem, and builds the
 * text that describes a date. ReadSystemDateRules turns four SYS parameters into flags that both
 * DescribeSystemDate and ConfirmSystemDate use. The holiday helpers read hari_libur only after
 * finding that table in the session's database. ConfirmSystemDate checks in a fixed order: a
 * closed weekend day, a holiday or a missing month-end closing refuses the date, and an end-of-day
 * mismatch either warns or refuses; only an accepted date is stored and logged.
 */
#include "core/app/SystemDate.h"

#include "core/common/Calendar.h"
#include "core/base/Dates.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/base/SystemInfo.h"
#include "core/base/Text.h"
#include "core/common/UserAccess.h"
#include "core/data/DataModule.h"

namespace mirel {

namespace {
const QString kMenu = QStringLiteral("fr_GetSystemDate");
const QString kCrLf = QStringLiteral("\r\n");

// Every rule is read from the SYS group, with the default passed as Latin-1 text.
QString param(DataModule& dm, const char* key, const char* def) {
    return GetSysParameter(dm, QStringLiteral("SYS"), QString::fromLatin1(key), QString::fromLatin1(def));
}

// Counts information_schema rows for hari_libur in the session's database; any answer other than
// "0" means the table is present, so holidayText is only asked where its SELECT can run.
bool hasHolidayTable(DataModule& dm) {
    return GetSqlValue(dm, QStringLiteral("select count(*) as hasil from information_schema.tables where "
                                          "table_schema=") +
                               QuoteSql(dm.session().NamaDatabase) + QStringLiteral(" and table_name=") +
                               QuoteSql(QStringLiteral("hari_libur"))) != QLatin1String("0");
}

QString holidayText(DataModule& dm, const QDate& d) {
    return GetSqlValue(dm, QStringLiteral("SELECT keterangan FROM ") + dm.qualified(QStringLiteral("hari_libur")) +
                               QStringLiteral(" WHERE tgl=") + SqlDate(d));
}

void log(DataModule& dm, const QString& text) { WriteUserLog(dm, kMenu, true, text); }
} // namespace

SystemDateRules ReadSystemDateRules(DataModule& dm) {
    SystemDateRules r;
    // The comparisons are exact and case-sensitive, so "Tidak" or any other text than the one
    // compared gives the other state.
    r.saturdayClosed = param(dm, "SYS_TRANSAKSI_SABTU", "YA") == QLatin1String("TIDAK");
    r.sundayClosed = param(dm, "SYS_TRANSAKSI_MINGGU", "TIDAK") == QLatin1String("TIDAK");
    r.endOfMonthCheck = param(dm, "SYS_AKTIF_EOM_OTOMATIS", "TIDAK") == QLatin1String("YA");
    r.endOfDayCheck = param(dm, "SYS_AKTIF_TUTUP_TRANSAKSI", "") == QLatin1String("YA");
    return r;
}

QDate ServerDate(DataModule& dm) {
    // CONCAT with '' turns the function's value into text for GetSqlValue. The first ten
    // characters are read as yyyy-MM-dd, so a time part is dropped, and text in any other form
    // gives an invalid QDate.
    const QString text =
        GetSqlValue(dm, QStringLiteral("SELECT CONCAT(") + dm.session().NamaDatabase + QStringLiteral(".`get_tgl`(),'')"));
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString DescribeSystemDate(DataModule& dm, const SystemDateRules& rules, const QDate& d) {
    QString text = DayNameID(d) + QLatin1Char('\n') + LongDateID(d);
    if (rules.saturdayClosed && d.dayOfWeek() == Qt::Saturday)
        text += QStringLiteral("\nHARI SABTU LIBUR KERJA");
    if (rules.sundayClosed && d.dayOfWeek() == Qt::Sunday)
        text += QStringLiteral("\nHARI MINGGU LIBUR KERJA");
    // The table is checked on every call, so describing a date costs one or two queries.
    if (hasHolidayTable(dm)) {
        const QString holiday = holidayText(dm, d);
        if (!IsBlank(holiday))
            text += QLatin1Char('\n') + holiday.toUpper();
    }
    return text;
}

bool ConfirmSystemDate(DataModule& dm, const QDate& d) {
    Session& s = dm.session();
    Prompter& p = dm.prompter();
    const SystemDateRules rules = ReadSystemDateRules(dm);
    const QString longDate = LongDateID(d);
    // The weekend and holiday refusals come first and need no closing dates, so a closed day is
    // refused before the closing dates or the server's date are read.
    if (rules.saturdayClosed && d.dayOfWeek() == Qt::Saturday) {
        ShowMessageKind(p, 2, QStringLiteral("Tanggal ") + longDate + QStringLiteral(" merupakan hari sabtu...!"));
        return false;
    }
    if (rules.sundayClosed && d.dayOfWeek() == Qt::Sunday) {
        ShowMessageKind(p, 2, QStringLiteral("Tanggal ") + longDate + QStringLiteral(" merupakan hari minggu...!"));
        return false;
    }
    // IsHoliday knows a database without a holiday table: it has no holidays.
    if (IsHoliday(dm, d)) {
        ShowMessageKind(p, 2, QStringLiteral("Tanggal ") + longDate + QStringLiteral(" merupakan hari libur ") +
                                  holidayText(dm, d) + QStringLiteral("...!"));
        return false;
    }

    const QDate server = ServerDate(dm);
    const QDate lastDay = GetClosingDate(dm, s.KodeCabangUser);
    const QDate lastMonth = GetMonthlyClosingDate(dm, s.KodeCabangUser);
    const QDate expected = lastDay.addDays(1);

    // The last day of the month before d: for d = 2016-03-15, the 1st of March minus one day gives
    // 2016-02-29. With the check on, a monthly closing earlier than that refuses every date of
    // March.
    const QDate previousMonthEnd = QDate(d.year(), d.month(), 1).addDays(-1);
    if (rules.endOfMonthCheck && lastMonth < previousMonthEnd) {
        ShowMessageKind(p, 2, QStringLiteral("Maaf, System belum melakukan Proses EOM Periode : ") +
                                  MonthNameID(previousMonthEnd.month()) + QLatin1Char('-') +
                                  QString::number(previousMonthEnd.year()) + QStringLiteral("...!") + kCrLf +
                                  QStringLiteral("HARAP tunggu notifikasi selanjutnya...!"));
        log(dm, QStringLiteral("Login Before EOM ") + LongDateID(previousMonthEnd) + QStringLiteral(" Tanggal Server ") +
                    LongDateID(server));
        return false;
    }

    // A warning only. With the last closing on 2016-08-30, d = 2016-08-31 and the server on
    // 2016-09-01, the user is warned and the event logged; d then equals expected, so the date is
    // accepted through the success branch below.
    if (rules.endOfDayCheck && server > d && d == expected) {
        ShowMessageKind(p, 2, QStringLiteral("Tanggal berbeda dengan Tanggal SERVER (") + LongDateID(server) +
                                  QStringLiteral(")...!") + kCrLf +
                                  QStringLiteral("Jika anda User TELLER, HARAP tidak melakukan transaksi sebelum "
                                                 "proses EOD selesai...!"));
        log(dm, QStringLiteral("Login Before EOD ") + longDate + QStringLiteral(" Tanggal Server ") + LongDateID(server));
    }

    const QString closings = kCrLf + QStringLiteral("Tanggal EOD Terakhir Tanggal ") + LongDateID(lastDay) + kCrLf +
                             QStringLiteral("Tanggal EOM Terakhir Tanggal ") + LongDateID(lastMonth);
    // With the check on, a date after the day following the last closing is refused (2016-09-01
    // against an expected 2016-08-31). An earlier date is warned about, logged as a backdate and
    // still accepted.
    if (rules.endOfDayCheck && d != expected) {
        if (d > expected) {
            ShowMessageKind(p, 2, QStringLiteral("Tanggal melebihi periode akuntansi...!") + closings);
            return false;
        }
        ShowMessageKind(p, 2, QStringLiteral("Tanggal diluar periode akuntansi...!") + closings);
        log(dm, QStringLiteral("Login Otorisasi Backdate Tgl System ") + longDate + QStringLiteral("User ID Otorisator "));
    } else {
        log(dm, QStringLiteral("Login Tgl System Sukses : ") + s.UserLogin + QStringLiteral(" Tgl System : ") + longDate +
                    QStringLiteral(" IP : ") + GetLocalIPAddress() + QStringLiteral(" OS User : ") +
                    GetOSUserName().toUpper());
    }
    // Reached only by accepted dates; every refusal above returns before the session is changed.
    s.TanggalSistem = d;
    return true;
}

} // namespace mirel
