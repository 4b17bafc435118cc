#include "core/report/ReportMonth.h"

namespace mirel {

ReportMonth::ReportMonth(const QDate& anyDay)
    : lastDay_(anyDay.isValid() ? QDate(anyDay.year(), anyDay.month(), anyDay.daysInMonth()) : QDate()) {}

std::optional<ReportMonth> ReportMonth::FromText(const QString& text) {
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    return ReportMonth(day);
}

// The day after the last day opens the next month: 2016-12-31 gives 2017-01-31.
ReportMonth ReportMonth::next() const { return isValid() ? ReportMonth(lastDay_.addDays(1)) : ReportMonth(); }

QString ReportMonth::archiveText() const { return lastDay_.toString(QStringLiteral("MMyyyy")); }

} // namespace mirel
