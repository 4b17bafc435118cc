#pragma once
// Time deposits of the demo bank: terms of 1 to 12 months, automatic
// roll-overs, withdrawals at maturity, monthly interest and tax, pledged
// deposits, unamortised costs and other banks' deposits.
#include "core/demo/DemoContext.h"

#include <QByteArray>
#include <vector>

namespace mirel::demo {

class DepositBook {
public:
    explicit DepositBook(DemoContext& ctx);
    void open();
    void month(const Month& m);
    void finish();

private:
    struct Deposit {
        QByteArray number;
        int office = 0;
        int customer = 0;
        int ledgerAccount = 0;
        const char* product = "DEP03";
        int term = 3;
        bool otherBank = false;
        bool rollOver = true;
        bool verified = true;
        bool pledged = false;
        qint64 registered = 0, start = 0, maturity = 0, closed = 0;
        qint64 amount = 0, rate = 0, fee = 0;
        bool placed = false;
    };

    void trans(const Deposit& d, qint64 day, int kind, const char* code, qint64 principal, qint64 interest,
               qint64 tax, const char* text);

    DemoContext& ctx_;
    DemoRandom r_;
    std::vector<Deposit> deposits_;
    BulkTable* deptrans_ = nullptr;
    BulkTable* rollOvers_ = nullptr;
    int cash_, interest_, tax_, interOffice_;
};

} // namespace mirel::demo
