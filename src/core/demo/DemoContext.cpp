/*
 * Derives the calendar of the demo history from the options and owns the bulk tables that the
 * generator's parts fill. The constructor computes the opening day, first day, period end and last
 * day, plus one Month for each calendar month up to the last day. table() hands out tables that
 * stay pending until finishTables() sends them, adds their row counts to the report and drops
 * them. The remaining helpers do calendar arithmetic on Julian day numbers.
 */
#include "core/demo/DemoContext.h"

#include "core/base/Progress.h"
#include "core/demo/BulkTable.h"

#include <QDate>

namespace mirel::demo {

DemoContext::DemoContext(db::Connection& c, const DemoBankOptions& o, Progress& p, DemoBankReport& r)
    : con(c), options(o), progress(p), report(r), rng(o.seed), ledger(2 * std::max(1, o.offices)) {
    const QDate periodDate = o.period.lastDay();
    period = periodDate.toJulianDay();
    // For example, a December 2024 period with 12 months: 31 December plus one day is 1 January
    // 2025, and twelve months earlier gives a first day of 1 January 2024.
    const QDate first = periodDate.addDays(1).addMonths(-std::max(1, o.months));
    firstDay = first.toJulianDay();
    openingDay = firstDay - 1;
    // The core has run its end of day ten days into the next month.
    lastDay = period + 10;
    // Runs through the month that holds lastDay, so the month after the period is included but
    // only partially; with a December period that is January, ending on 10 January.
    for (QDate m = first; m.toJulianDay() <= lastDay; m = m.addMonths(1)) {
        Month month;
        month.first = m.toJulianDay();
        month.end = QDate(m.year(), m.month(), m.daysInMonth()).toJulianDay();
        month.snapshot = month.end <= period;
        month.last = month.snapshot ? month.end : lastDay;
        month.yearEnd = month.snapshot && m.month() == 12;
        months.push_back(month);
    }
    report.firstDay = first;
    report.period = periodDate;
    report.lastDay = QDate::fromJulianDay(lastDay);
}

DemoContext::~DemoContext() = default;

BulkTable& DemoContext::table(const char* name, const QStringList& columns) {
    tables_.push_back(std::make_unique<BulkTable>(con, QString::fromLatin1(name), columns));
    return *tables_.back();
}

void DemoContext::finishTables() {
    for (auto& t : tables_) {
        t->finish();
        // Counts are keyed by table name, so several tables with the same name add up.
        report.rows[t->name()] += t->rows();
    }
    tables_.clear();
}

bool DemoContext::isWorkingDay(qint64 day) const {
    // Sundays are closed (SYS_TRANSAKSI_MINGGU "TIDAK"), Saturdays open.
    return QDate::fromJulianDay(day).dayOfWeek() != 7 && !holidays.count(day);
}

// Scans day by day, so an empty range (from after to) returns `to` at once.
qint64 DemoContext::workingDayIn(qint64 from, qint64 to) {
    for (qint64 d = from; d <= to; ++d)
        if (isWorkingDay(d))
            return d;
    return to;
}

qint64 DemoContext::addMonths(qint64 day, int months) { return QDate::fromJulianDay(day).addMonths(months).toJulianDay(); }

qint64 DemoContext::monthEnd(qint64 day) {
    const QDate d = QDate::fromJulianDay(day);
    return QDate(d.year(), d.month(), d.daysInMonth()).toJulianDay();
}

int DemoContext::dayOfMonth(qint64 day) { return QDate::fromJulianDay(day).day(); }

int DemoContext::monthsBetween(qint64 from, qint64 to) {
    const QDate a = QDate::fromJulianDay(from), b = QDate::fromJulianDay(to);
    return (b.year() - a.year()) * 12 + b.month() - a.month();
}

} // namespace mirel::demo
