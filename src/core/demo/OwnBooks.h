#pragma once
// The bank's own accounts beside its products: premises, vehicles, equipment
// and software with their depreciation, prepaid rent and stationery, staff
// costs and benefits, the deposit-insurance premium, taxes, sundry items held
// for or owed by others, and the shareholders' yearly decisions on equity.
// Payments touch the vault; accruals are memorial journals, so a cash-flow
// statement read from the cash journals sees only what moved cash.
#include "core/demo/DemoContext.h"

#include <vector>

namespace mirel::demo {

class PlacementBook;

class OwnBooks {
public:
    explicit OwnBooks(DemoContext& ctx);

    // Opening balances of every office against the inter-office account; the
    // products must have opened (the premium accrued is read off the funds).
    void open();
    // What falls due early in the month, before the products move: taxes
    // withheld and accrued, premiums, rent, stationery, advances, remittances.
    void payDues(const Month& m);
    // The rest of the month: salaries, purchases, the shareholders' meeting
    // and, at a month end, depreciation and accruals (income tax last).
    void month(const Month& m, PlacementBook& placements);

    // Cash an office keeps in its vault.
    qint64 usualCash(int office) const;

private:
    struct Asset {
        const char* cost;
        const char* depreciation;
        qint64 monthly = 0; // depreciation a month
    };
    struct OfficeBooks {
        qint64 cash = 0, salaries = 0, rent = 0, stationery = 0, advance = 0, held = 0;
        int rentMonth = 1; // month the year's rent is paid in advance
        std::vector<Asset> assets;
    };

    void buy(qint64 day, int office, const char* account, qint64 cost, int lifeMonths);
    void shareholdersMeeting(qint64 day, PlacementBook& placements);
    void accrueIncomeTax(qint64 day);
    qint64 funds(int office) const;
    int monthOf(qint64 day) const;
    bool meetingMonth(const Month& m) const;

    DemoContext& ctx_;
    DemoRandom r_;
    std::vector<OfficeBooks> offices_;
};

} // namespace mirel::demo
