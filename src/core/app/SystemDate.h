#pragma once
// The business date of a session: which days are refused, which are accepted with
// a warning, and the lines describing a date.
#include <QDate>
#include <QString>

namespace mirel {

class DataModule;

// The day parameters, created with these defaults when missing.
struct SystemDateRules {
    bool saturdayClosed = false;   // SYS_TRANSAKSI_SABTU = "TIDAK" (default "YA")
    bool sundayClosed = true;      // SYS_TRANSAKSI_MINGGU = "TIDAK" (default "TIDAK")
    bool endOfMonthCheck = false;  // SYS_AKTIF_EOM_OTOMATIS = "YA" (default "TIDAK")
    bool endOfDayCheck = false;    // SYS_AKTIF_TUTUP_TRANSAKSI = "YA" (default empty)
};

SystemDateRules ReadSystemDateRules(DataModule& dm);

// Day name, long date, and a line for a closed Saturday or Sunday and for a
// holiday (its description in upper case); lines separated by "\n".
QString DescribeSystemDate(DataModule& dm, const SystemDateRules& rules, const QDate& date);

// The OK of the date window: refuses with a warning (false), or accepts, possibly
// after a warning, sets TanggalSistem and writes the user log (true).
bool ConfirmSystemDate(DataModule& dm, const QDate& date);

// The server's date (stored function get_tgl).
QDate ServerDate(DataModule& dm);

} // namespace mirel
