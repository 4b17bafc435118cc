#pragma once
// What the demo bank generator is asked for and what it reports back.
#include "core/report/ReportMonth.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

namespace mirel::demo {

// The default report period is fixed, not taken from the clock, so the default
// bank is the same on every machine and every day.
inline ReportMonth DefaultDemoPeriod() { return ReportMonth(QDate(2024, 12, 31)); }

struct DemoBankOptions {
    quint64 seed = 20241231;
    int offices = 3;   // head office "001" and its branches; each has one cash office
    int loans = 2000;
    int savings = 3000;
    int deposits = 1000;
    int months = 12;   // months of history ending at the period
    ReportMonth period = DefaultDemoPeriod(); // the last generated month
};

// A deliberate difference between a report figure of the core and the ledger,
// left for the reconciliation to find.
struct DemoDifference {
    QString what;      // "PYAD", "PPAP", "PROVISI", "PENEMPATAN" (a placement's balance)
    QString account;   // loan or placement account
    QString office;    // kode_kantor
    QString ledger;    // ledger account the figure is booked on
    qint64 cents = 0;  // core figure minus booked figure
};

struct DemoBankReport {
    QDate firstDay;  // first day of the history
    QDate period;    // last month end with snapshots
    QDate lastDay;   // last day with transactions (the core's last end of day)
    QMap<QString, qint64> rows; // rows written per table
    QList<DemoDifference> differences;
    qint64 totalRows() const {
        qint64 n = 0;
        for (qint64 v : rows)
            n += v;
        return n;
    }
};

// The demo users and their passwords, printed for the people trying the demo.
struct DemoUser {
    const char* user;
    const char* password;
    const char* name;
    int level;
};
inline constexpr DemoUser kDemoUsers[] = {
    {"admin", "admin123", "Administrator", 1},
    {"staf", "staf123", "Staf Pelaporan", 2},
};

} // namespace mirel::demo
