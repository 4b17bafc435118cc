/*
 * Keeps the demo bank's own books, apart from its customer business. open() sizes one OfficeBooks
 * per office and posts opening balances against the inter-office account. payDues() settles each
 * office's payables and prepayments early in a month. month() posts mid-month flows, purchases,
 * salaries and the shareholders' meeting, then at a snapshot month end books depreciation, expense
 * accruals and income tax as memorial journals. The per-office figures set in open() drive every
 * later amount, so open() must run before the others, which index offices_ by office.
 */
#include "core/demo/OwnBooks.h"

#include "core/demo/Placements.h"

#include <QDate>
#include <algorithm>
#include <cstring>

namespace mirel::demo {

namespace {

constexpr qint64 M = 100000000; // Rp 1 million in cents
constexpr qint64 kThousand = 100000; // Rp 1,000 in cents
constexpr const char* kTrx = "TRX";
constexpr const char* kMemorial = "MEM";

// Staff benefits accrue at 8% of the salaries; the premium at 0.2% a year of
// the funds; income tax at 22% of the year's result.
constexpr qint64 kBenefitPercent = 8;
// Two per mille a year, charged monthly as funds × 2 / 12000: funds of Rp 1,200 million accrue Rp
// 0.2 million a month.
constexpr qint64 kPremiumPerMilleYear = 2;
constexpr qint64 kTaxPercent = 22;

int idx(const char* code) { return AccountIndex(code); }

// Rounds amount to a multiple of unit through DivRound; roundTo(x, M) gives whole millions.
qint64 roundTo(qint64 amount, qint64 unit) { return DivRound(amount, unit) * unit; }

} // namespace

// Fork 7 gives this class a random stream of its own, apart from the other books drawing on
// ctx.rng.
OwnBooks::OwnBooks(DemoContext& ctx) : ctx_(ctx), r_(ctx.rng.fork(7)) {}

int OwnBooks::monthOf(qint64 day) const { return QDate::fromJulianDay(day).month(); }

// The level set in open(); office must index offices_.
qint64 OwnBooks::usualCash(int office) const { return offices_[size_t(office)].cash; }

// Sums the office's balances on detail accounts whose codes begin with "202" or "203"; this total
// is the base of the premium.
qint64 OwnBooks::funds(int office) const {
    qint64 total = 0;
    const auto& chart = DemoChart();
    for (int a = 0; a < int(chart.size()); ++a)
        if (chart[size_t(a)].detail &&
            (std::strncmp(chart[size_t(a)].code, "202", 3) == 0 || std::strncmp(chart[size_t(a)].code, "203", 3) == 0))
            total += ctx_.ledger.balance(office, a);
    return total;
}

void OwnBooks::open() {
    Ledger& ledger = ctx_.ledger;
    const qint64 day = ctx_.openingDay;
    const int interOffice = idx(acct::InterOffice);
    const int openingMonth = monthOf(day);
    const auto opening = [&](int office, const char* account, qint64 amount) {
        // Debit-normal accounts and any code starting with '1' are debited, all others credited,
        // each against the inter-office account, so every opening posting balances within the
        // office.
        if (DemoChart()[size_t(idx(account))].normal == Normal::Debit || account[0] == '1')
            ledger.post(day, office, Module::GL, "SA", idx(account), interOffice, amount);
        else
            ledger.post(day, office, Module::GL, "SA", interOffice, idx(account), amount);
    };
    offices_.resize(ctx_.offices.size());
    for (size_t i = 0; i < ctx_.offices.size(); ++i) {
        OfficeBooks& b = offices_[i];
        const int o = int(i);
        struct Held {
            const char* cost;
            const char* depreciation;
            qint64 value, depreciated, monthly;
        };
        std::vector<Held> held;
        // Office 0 carries the land, buildings, software, claims and deposits; cash offices get
        // the smallest figures, other offices figures in between.
        if (i == 0) {
            b.cash = 500 * M;
            b.salaries = 90 * M;
            b.stationery = 3 * M;
            b.advance = 5 * M;
            b.held = 8 * M;
            opening(o, acct::Land, 1000 * M);
            // Each entry is cost, depreciation already accumulated, and monthly depreciation; 625
            // * M / 100 is Rp 6.25 million a month.
            held = {{acct::Buildings, acct::BuildingsDepreciation, 1500 * M, 300 * M, 625 * M / 100},
                    {acct::Equipment, acct::EquipmentDepreciation, 400 * M, 150 * M, 5 * M},
                    {acct::Vehicles, acct::VehiclesDepreciation, 350 * M, 105 * M, 4 * M},
                    {acct::Software, acct::SoftwareAmortisation, 120 * M, 48 * M, 2 * M}};
            opening(o, acct::InsuranceClaims, 45 * M);
            opening(o, acct::SecurityDeposits, 20 * M);
        } else if (ctx_.offices[i].cashOffice) {
            b.cash = 100 * M;
            b.salaries = 15 * M;
            b.rent = 2 * M;
            b.stationery = M / 2;
            b.advance = M;
            b.held = 15 * M / 10;
            held = {{acct::Equipment, acct::EquipmentDepreciation, 60 * M, 20 * M, M}};
        } else {
            b.cash = 250 * M;
            b.salaries = 45 * M;
            b.rent = 5 * M;
            b.stationery = 15 * M / 10;
            b.advance = 2 * M;
            b.held = 4 * M;
            held = {{acct::Equipment, acct::EquipmentDepreciation, 150 * M, 50 * M, 2 * M},
                    {acct::Vehicles, acct::VehiclesDepreciation, 220 * M, 66 * M, 25 * M / 10}};
        }
        // Spreads the rent months: office 0 in January, office 1 in June, office 2 in November.
        // Prepaid rent then holds the months still to run, e.g. rentMonth 6 and opening month 3
        // give (6 - 3 - 1) = 2 months.
        b.rentMonth = int(i * 5 % 12) + 1;
        // The vault's opening cash has a journal of its own: a cash flow read
        // from the cash journals then sees no movement before the history.
        ledger.post(day, o, Module::GL, "SAK", idx(acct::Cash), interOffice, b.cash);
        for (const Held& h : held) {
            opening(o, h.cost, h.value);
            ledger.post(day, o, Module::GL, "SA", interOffice, idx(h.depreciation), h.depreciated);
            // Keeps the monthly figure, to which buy() later adds purchases.
            b.assets.push_back({h.cost, h.depreciation, h.monthly});
        }
        // The year's rent is paid in its month; what is not used up yet.
        opening(o, acct::PrepaidRent, b.rent * (((b.rentMonth - openingMonth - 1) % 12 + 12) % 12));
        // Stationery is bought at the start of each quarter for three months.
        opening(o, acct::Stationery, b.stationery * ((3 - openingMonth % 3) % 3));
        opening(o, acct::OperatingAdvances, b.advance);
        opening(o, acct::HeldForThirdParties, b.held);
        // Thirty months of the 8% accrual: salaries of Rp 45 million open at Rp 108 million.
        opening(o, acct::EmployeeBenefits, DivRound(b.salaries * kBenefitPercent * 30, 100));
        // The premium is paid in January and July for the half-year before.
        opening(o, acct::PremiumPayable,
                DivRound(funds(o) * kPremiumPerMilleYear * ((openingMonth - 1) % 6 + 1), 12000));
    }
}

// Each payment is a cash credit on a day picked by dayFrom; every office is handled the same way,
// and only the insurance settlement is at office 0 alone.
void OwnBooks::payDues(const Month& m) {
    Ledger& ledger = ctx_.ledger;
    const int cash = idx(acct::Cash);
    const int month = monthOf(m.first);
    // A working day from the n-th of the month on, when the month has it.
    const auto dayFrom = [&](int n, qint64& day) {
        // A month shorter than n days skips that payment.
        if (m.first + n - 1 > m.last)
            return false;
        // The window runs from the n-th to the (n+4)-th day, cut at month end.
        day = ctx_.workingDayIn(m.first + n - 1, std::min(m.first + n + 3, m.last));
        return true;
    };
    const auto pay = [&](qint64 day, int office, const char* account, qint64 amount) {
        ledger.post(day, office, Module::GL, kTrx, idx(account), cash, amount);
    };
    qint64 day = 0;
    for (size_t i = 0; i < offices_.size(); ++i) {
        const int o = int(i);
        OfficeBooks& b = offices_[i];
        // Last month's remittances held for others go out first.
        if (dayFrom(3, day))
            pay(day, o, acct::HeldForThirdParties, ledger.balance(o, idx(acct::HeldForThirdParties)));
        if (dayFrom(5, day)) {
            // The advance of last month is returned, this month's handed out.
            const qint64 advance = roundTo(b.advance * r_.between(80, 120) / 100, kThousand);
            // One posting of the difference returns the old advance and hands out the new one; a
            // smaller advance gives a negative amount.
            pay(day, o, acct::OperatingAdvances, advance - ledger.balance(o, idx(acct::OperatingAdvances)));
            // The whole year's rent is prepaid in the rent month, then released one month at a
            // time in month().
            if (month == b.rentMonth && b.rent > 0)
                pay(day, o, acct::PrepaidRent, 12 * b.rent);
        }
        // Months 1, 4, 7 and 10 buy three months of stationery, matching the opening stock open()
        // books.
        if (month % 3 == 1 && dayFrom(8, day))
            pay(day, o, acct::Stationery, 3 * b.stationery);
        // Taxes withheld on interest and the income tax of last month.
        if (dayFrom(10, day)) {
            // Both payables are cleared to nil at their current balances.
            pay(day, o, acct::TaxPayable, ledger.balance(o, idx(acct::TaxPayable)));
            pay(day, o, acct::IncomeTaxPayable, ledger.balance(o, idx(acct::IncomeTaxPayable)));
        }
        if ((month == 1 || month == 7) && dayFrom(14, day))
            pay(day, o, acct::PremiumPayable, ledger.balance(o, idx(acct::PremiumPayable)));
        // A quarter of the benefits balance, in whole thousands, is paid in June.
        if (month == 6 && dayFrom(22, day))
            pay(day, o, acct::EmployeeBenefits, roundTo(ledger.balance(o, idx(acct::EmployeeBenefits)) / 4, kThousand));
    }
    // The insurer settles half of the open claims in March and September.
    if ((month == 3 || month == 9) && dayFrom(20, day))
        ledger.post(day, 0, Module::GL, kTrx, cash, idx(acct::InsuranceClaims),
                    roundTo(ledger.balance(0, idx(acct::InsuranceClaims)) / 2, kThousand));
}

// Debits the asset account and credits cash at the office.
void OwnBooks::buy(qint64 day, int office, const char* account, qint64 cost, int lifeMonths) {
    ctx_.ledger.post(day, office, Module::GL, kTrx, idx(account), idx(acct::Cash), cost);
    for (Asset& a : offices_[size_t(office)].assets)
        if (std::strcmp(a.cost, account) == 0) {
            // Depreciation grows by cost / lifeMonths, e.g. 36 million over 48 months adds 0.75
            // million. An office with no asset on that account gets no added depreciation.
            a.monthly += DivRound(cost, lifeMonths);
            return;
        }
}

// Only snapshot months can hold the meeting.
bool OwnBooks::meetingMonth(const Month& m) const {
    if (!m.snapshot)
        return false;
    const QDate d = QDate::fromJulianDay(m.first);
    if (d.month() == 4)
        return true;
    // A history that starts after April of the period's year holds that
    // year's meeting in its first month.
    const QDate first = QDate::fromJulianDay(ctx_.firstDay);
    // A history beginning in June of the period's year holds the meeting in June; one beginning
    // after April of an earlier year has no meeting that year.
    return d.year() == QDate::fromJulianDay(ctx_.period).year() && first.year() == d.year() && first.month() > 4 &&
           d.month() == first.month();
}

// The shareholders pay out part of the retained earnings, set part aside
// as reserves and, in the period's year, add capital.
void OwnBooks::shareholdersMeeting(qint64 day, PlacementBook& placements) {
    Ledger& ledger = ctx_.ledger;
    const int cash = idx(acct::Cash);
    qint64 retained = 0;
    for (size_t o = 0; o < offices_.size(); ++o)
        retained += ledger.balance(int(o), idx(acct::RetainedEarnings));
    // Retained earnings of Rp 2,000 million give a dividend of 600 and reserves of 200, of which
    // 133 general and 67 for purposes. With no profit all three are zero, but capital is still
    // added.
    const qint64 dividend = retained > 0 ? roundTo(retained * 30 / 100, M) : 0;
    const qint64 reserves = retained > 0 ? roundTo(retained / 10, M) : 0;
    const qint64 general = roundTo(reserves * 2 / 3, M);
    const qint64 capital =
        QDate::fromJulianDay(day).year() == QDate::fromJulianDay(ctx_.period).year() ? 500 * M : 0;
    // When the dividend exceeds the new capital, the net outflow is passed as a negative amount to
    // placements.moveCash; 600 against 500 passes −100 million.
    if (dividend > capital)
        placements.moveCash(day, capital - dividend);
    // Retained earnings are summed over every office, but all postings go to office 0.
    ledger.post(day, 0, Module::GL, kTrx, idx(acct::DividendsThisYear), cash, dividend);
    ledger.post(day, 0, Module::GL, kTrx, cash, idx(acct::CapitalAddedThisYear), capital);
    ledger.post(day, 0, Module::GL, kMemorial, idx(acct::AppropriatedThisYear), idx(acct::GeneralReserveThisYear),
                general);
    ledger.post(day, 0, Module::GL, kMemorial, idx(acct::AppropriatedThisYear), idx(acct::PurposeReserveThisYear),
                reserves - general);
}

// Income tax on the year's result so far, booked at the head office.
void OwnBooks::accrueIncomeTax(qint64 day) {
    const auto& chart = DemoChart();
    const int tax = idx(acct::IncomeTaxExpense);
    qint64 result = 0;
    for (size_t o = 0; o < offices_.size(); ++o)
        for (int a = 0; a < int(chart.size()); ++a) {
            const AccountDecl& d = chart[size_t(a)];
            // The tax expense is left out so the accrual does not reduce its own base.
            if (!d.detail || a == tax)
                continue;
            if (std::strcmp(d.type, kTypeIncome) == 0)
                result += ctx_.ledger.balance(int(o), a);
            else if (std::strcmp(d.type, kTypeExpense) == 0)
                result -= ctx_.ledger.balance(int(o), a);
        }
    // A result of Rp 1,000 million passes 220 million to ledger.accrue; a loss or nil passes zero.
    ctx_.ledger.accrue(day, 0, Module::GL, tax, idx(acct::IncomeTaxPayable),
                       result > 0 ? DivRound(result * kTaxPercent, 100) : 0, kMemorial);
}

void OwnBooks::month(const Month& m, PlacementBook& placements) {
    Ledger& ledger = ctx_.ledger;
    const int cash = idx(acct::Cash);
    const int month = monthOf(m.first);
    const bool periodYear = QDate::fromJulianDay(m.first).year() == QDate::fromJulianDay(ctx_.period).year();
    for (size_t i = 0; i < offices_.size(); ++i) {
        const int o = int(i);
        OfficeBooks& b = offices_[i];
        // Each office's steps are skipped when the month has too few days for their window.
        if (m.first + 14 <= m.last) {
            // Money customers leave for third parties (notaries, insurers).
            const qint64 day = ctx_.workingDayIn(m.first + 14, std::min(m.first + 18, m.last));
            ledger.post(day, o, Module::GL, kTrx, cash, idx(acct::HeldForThirdParties),
                        roundTo(b.held * r_.between(70, 130) / 100, kThousand));
        }
        // March buys equipment over 48 months: 36 million at the head office, 6 million at a cash
        // office, 18 million elsewhere.
        if (month == 3 && m.first + 11 <= m.last)
            buy(ctx_.workingDayIn(m.first + 11, std::min(m.first + 15, m.last)), o, acct::Equipment,
                i == 0 ? 36 * M : ctx_.offices[i].cashOffice ? 6 * M : 18 * M, 48);
        // Salaries are paid from the 25th, on a working day up to the 28th.
        if (m.first + 24 <= m.last)
            ledger.post(ctx_.workingDayIn(m.first + 24, std::min(m.first + 27, m.last)), o, Module::GL, kTrx,
                        idx(acct::SalaryExpense), cash, b.salaries);
    }
    // The head office buys a vehicle every August and, in the period's year only, software each
    // February.
    if (month == 8 && m.first + 9 <= m.last)
        buy(ctx_.workingDayIn(m.first + 9, std::min(m.first + 13, m.last)), 0, acct::Vehicles, 240 * M, 96);
    if (periodYear && month == 2 && m.first + 6 <= m.last)
        buy(ctx_.workingDayIn(m.first + 6, std::min(m.first + 10, m.last)), 0, acct::Software, 180 * M, 60);
    // Runs around the 20th, after the month's other postings.
    if (meetingMonth(m))
        shareholdersMeeting(ctx_.workingDayIn(m.first + 19, std::min(m.first + 23, m.last)), placements);
    // Depreciation, accruals and tax are booked only at a snapshot month end, dated m.end.
    if (!m.snapshot)
        return;

    const auto memorial = [&](int office, const char* debit, const char* credit, qint64 amount) {
        ledger.post(m.end, office, Module::GL, kMemorial, idx(debit), idx(credit), amount);
    };
    for (size_t i = 0; i < offices_.size(); ++i) {
        const int o = int(i);
        const OfficeBooks& b = offices_[i];
        for (const Asset& a : b.assets) {
            // Depreciation is capped at the remaining book value, so a fully written-down asset
            // stops depreciating; a negative value gives zero.
            const qint64 left = ledger.balance(o, idx(a.cost)) - ledger.balance(o, idx(a.depreciation));
            memorial(o, acct::DepreciationExpense, a.depreciation, std::clamp<qint64>(left, 0, a.monthly));
        }
        // Each month's rent or stationery is released at its usual amount but never more than is
        // still prepaid.
        memorial(o, acct::RentExpense, acct::PrepaidRent,
                 std::min(b.rent, ledger.balance(o, idx(acct::PrepaidRent))));
        memorial(o, acct::StationeryExpense, acct::Stationery,
                 std::min(b.stationery, ledger.balance(o, idx(acct::Stationery))));
        // The benefits accrual is charged to salary expense at 8% of the salaries.
        memorial(o, acct::SalaryExpense, acct::EmployeeBenefits, DivRound(b.salaries * kBenefitPercent, 100));
        memorial(o, acct::PremiumExpense, acct::PremiumPayable, DivRound(funds(o) * kPremiumPerMilleYear, 12000));
    }
    // Runs after every office's accruals, so they are part of the result being taxed.
    accrueIncomeTax(m.end);
}

} // namespace mirel::demo
