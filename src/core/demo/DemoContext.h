#pragma once
// What every part of the demo bank generator shares: the options, the random
// stream, the calendar of the history, offices, customers and the ledger.
#include "core/base/Progress.h"
#include "core/demo/DemoOptions.h"
#include "core/demo/DemoRandom.h"
#include "core/demo/Ledger.h"

#include <QByteArray>
#include <memory>
#include <unordered_set>
#include <vector>

namespace mirel::db {
class Connection;
}

namespace mirel::demo {

class BulkTable;

struct Office {
    QByteArray code;   // kode_kantor
    QByteArray branch; // kode_cabang
    QByteArray name;
    QByteArray city;
    QByteArray regency; // sandi_kota_kab
    bool cashOffice = false;
};

enum class CustomerKind : char { Person = '0', Business = '1', Bank = '2' };

struct Customer {
    QByteArray id;
    QByteArray name;
    QByteArray idNumber;
    int office = 0;
    CustomerKind kind = CustomerKind::Person;
};

// One calendar month of the history. The month after the period is generated
// only up to the last day (the core's last end of day) and takes no snapshots.
struct Month {
    qint64 first = 0;
    qint64 last = 0;   // last day with transactions
    qint64 end = 0;    // calendar month end
    bool snapshot = true;
    bool yearEnd = false;
};

struct DemoContext {
    DemoContext(db::Connection& con, const DemoBankOptions& options, Progress& progress, DemoBankReport& report);
    ~DemoContext();

    db::Connection& con;
    const DemoBankOptions& options;
    Progress& progress;
    DemoBankReport& report;
    DemoRandom rng;

    qint64 openingDay = 0; // the month end before the history: opening balances
    qint64 firstDay = 0;
    qint64 period = 0;
    qint64 lastDay = 0;
    std::vector<Month> months;

    std::vector<Office> offices;
    std::vector<QByteArray> officeCodes;
    std::vector<Customer> customers;
    std::vector<int> banks; // customers that are banks
    std::unordered_set<qint64> holidays;
    Ledger ledger;

    // A table to fill; it is sent and counted in the report by finishTables().
    BulkTable& table(const char* name, const QStringList& columns);
    void finishTables();

    bool isWorkingDay(qint64 day) const;
    // A working day within [from, to]; `to` when none is.
    qint64 workingDayIn(qint64 from, qint64 to);
    // The same day of month `months` later (clamped to the month's end).
    static qint64 addMonths(qint64 day, int months);
    static qint64 monthEnd(qint64 day);
    static int dayOfMonth(qint64 day);
    static int monthsBetween(qint64 from, qint64 to); // calendar months from from's month to to's month

private:
    std::vector<std::unique_ptr<BulkTable>> tables_;
};

// Half-up integer division of money by a positive divisor.
inline qint64 DivRound(qint64 amount, qint64 divisor) {
    return amount >= 0 ? (amount + divisor / 2) / divisor : -((-amount + divisor / 2) / divisor);
}

} // namespace mirel::demo
