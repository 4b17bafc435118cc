#include "core/report/ReportPeriod.h"

#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/data/DataModule.h"

namespace mirel {

namespace {
const QString kPeriodKind = QStringLiteral("TGL_MIREL");
const QDate kFirstPeriod(2018, 12, 31);
} // namespace

QDate LastDayOfMonth(const QDate& date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

QDate NextReportPeriod(const QDate& period) { return LastDayOfMonth(period.addMonths(1)); }

std::optional<QDate> StoredReportPeriod(DataModule& dm) {
    const QDate stored = LookupDate(dm, dm.qualified(QStringLiteral("sistem")), QStringLiteral("jenis"), kPeriodKind,
                                    QStringLiteral("tanggal"));
    if (stored.isValid() && stored.year() >= 2018)
        return stored;
    return std::nullopt;
}

QDate LoadReportPeriod(DataModule& dm) {
    if (const std::optional<QDate> stored = StoredReportPeriod(dm))
        return *stored;
    ExecSql(dm, StoreReportPeriodStatement(dm, kFirstPeriod));
    return kFirstPeriod;
}

bool StoreReportPeriod(DataModule& dm, const QDate& period) {
    return ExecSql(dm, StoreReportPeriodStatement(dm, period));
}

QString StoreReportPeriodStatement(DataModule& dm, const QDate& period) {
    return QStringLiteral("INSERT INTO ") + dm.qualified(QStringLiteral("`sistem`")) +
           QStringLiteral(" (`jenis`, `tanggal`) VALUES (") + QuoteSql(kPeriodKind) + QStringLiteral(", ") +
           SqlDate(period) + QStringLiteral(") ON DUPLICATE KEY UPDATE tanggal=") + SqlDate(period);
}

} // namespace mirel
