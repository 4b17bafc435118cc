/*
 * Finds an office's branch, reads a branch's closing dates from stored parameters, and decides
 * whether a date is a non-working day. Both closing-date readers differ only in the parameter key
 * and share ParseClosingDate. IsHoliday applies the weekend parameters first and queries the
 * holiday table only for dates they do not rule out.
 */
#include "core/common/Calendar.h"

#include "core/common/Offices.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/base/Text.h"
#include "core/data/DataModule.h"

namespace mirel {

QString GetBranchCode(DataModule& dm, const QString& office) {
    // An office code that matches no office gives an empty branch code rather than an error.
    const QList<Office> found = Offices(dm, {.filter = OfficeFilter::Code, .code = office});
    return found.isEmpty() ? QString() : found.front().kodeCabang;
}

QDate ParseClosingDate(const QString& stored) {
    bool okDay = false, okMonth = false, okYear = false;
    // The positions assume 1-based MidText, so characters 1–2 are the day, 4–5 the month and 7–10
    // the year. The separators at positions 3 and 6 are never checked.
    const int day = MidText(stored, 1, 2).toInt(&okDay);
    const int month = MidText(stored, 4, 2).toInt(&okMonth);
    const int year = MidText(stored, 7, 4).toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return {};
    // Parts that are numbers but name no real day, such as month 13, still give an invalid QDate.
    return QDate(year, month, day);
}

QDate GetClosingDate(DataModule& dm, const QString& branch) {
    // The key is the fixed parameter name with the branch code appended. A missing parameter falls
    // back to the fixed default text.
    return ParseClosingDate(
        GetParameter(dm, QStringLiteral("SYS_TANGGAL_TUTUP_TRANSAKSI") + branch, QStringLiteral("30/09/2013")));
}

QDate GetMonthlyClosingDate(DataModule& dm, const QString& branch) {
    return ParseClosingDate(GetParameter(dm, QStringLiteral("SYS_TANGGAL_TUTUP_TRANSAKSI_BULANAN") + branch,
                                         QStringLiteral("30/09/2013")));
}

bool IsHoliday(DataModule& dm, const QDate& date) {
    const int dow = date.dayOfWeek();
    // A Sunday is a holiday only when its parameter is exactly "TIDAK". Any other value, including
    // the default, passes on to the holiday-table check.
    if (dow == Qt::Sunday && GetParameter(dm, QStringLiteral("SYS_TRANSAKSI_MINGGU"), QStringLiteral("YA")) ==
                                 QLatin1String("TIDAK"))
        return true;
    if (dow == Qt::Saturday && GetParameter(dm, QStringLiteral("SYS_TRANSAKSI_SABTU"), QStringLiteral("YA")) ==
                                   QLatin1String("TIDAK"))
        return true;
    // A date the weekend rules let through is a holiday when the holiday table has at least one
    // row for it.
    try {
        return GetSqlValue(dm, QStringLiteral("SELECT COUNT(*) AS hasil FROM ") + dm.session().NamaDatabase +
                                   QStringLiteral(".hari_libur WHERE tgl=") + SqlDate(date))
                   .toInt() > 0;
    } catch (const db::DbError& e) {
        // A working database without a holiday table has no holidays.
        if (e.code() == db::ErrNoSuchTable)
            return false;
        // Every database error other than a missing table reaches the caller unchanged.
        throw;
    }
}

} // namespace mirel
