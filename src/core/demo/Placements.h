#pragma once
// The demo bank's placements with other banks, held at the head office:
// current accounts, savings and deposits at commercial banks and other BPRs,
// with interest, accrued interest and allowance.
#include "core/demo/DemoContext.h"

#include <QByteArray>
#include <vector>

namespace mirel::demo {

class PlacementBook {
public:
    explicit PlacementBook(DemoContext& ctx);
    // Opens placements worth `total` cents at the first day of the history.
    void open(qint64 total);
    void month(const Month& m);
    void finish();
    // Moves cash of the head office into (positive) or out of (negative) its
    // current account at a commercial bank.
    void moveCash(qint64 day, qint64 amount);

private:
    struct Placement {
        QByteArray number;
        int bank = 0; // customer index
        const char* kind = "30";
        const char* bpr = "";
        const char* commercial = "";
        int ledgerAccount = 0;
        qint64 registered = 0, maturity = 0, closed = 0, closing = 0;
        qint64 balance = 0, rate = 0, received = 0;
    };
    void trans(const Placement& p, qint64 day, int kind, const char* code, qint64 amount, const char* text);

    DemoContext& ctx_;
    DemoRandom r_;
    std::vector<Placement> placements_;
    BulkTable* abatrans_ = nullptr;
    BulkTable* interest_ = nullptr;
    BulkTable* allowance_ = nullptr;
    int cash_, income_, accrued_, allowanceAccount_, allowanceExpense_, interOffice_;
};

} // namespace mirel::demo
