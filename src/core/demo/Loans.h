#pragma once
// The demo bank's loans: every kind the loan, collateral, taken-over
// collateral and write-off imports tell apart, with their transactions,
// month-end nominatives, allowance calculations and ledger postings.
#include "core/demo/DemoContext.h"

#include <QByteArray>
#include <array>
#include <vector>

namespace mirel::demo {

class LoanBook {
public:
    explicit LoanBook(DemoContext& ctx);

    void open();                 // accounts, their history before the first day, opening balances
    void month(const Month& m);  // one month's transactions and, at a snapshot month end, the nominative
    void finish();               // the loan masters and the per-loan report details as they stand now

private:
    struct Collateral {
        QByteArray id;
        char kind = 0; // '1' deposit, '2' savings, '3' gold, '5' vehicle, '6' land and buildings
        qint64 value = 0;
    };
    struct Loan {
        QByteArray account;
        int office = 0;
        int customer = 0;
        int ledgerAccount = 0;
        const char* usage = "10";
        const char* sector = "";
        const char* businessSize = "1";
        char instalmentUnit = 'B';
        int type = 100; // 300, 500: principal at maturity
        int term = 12;
        qint64 rate = 0; // hundredths of a percent a year
        qint64 limit = 0;
        qint64 fee = 0;  // provision fee, amortised over the term
        qint64 cost = 0; // transaction costs paid at disbursement, amortised over the term
        qint64 disbursed = 0, maturity = 0;
        qint64 stopDay = 0; // instalments due from this day on are not paid (0 = all are paid)
        qint64 payoffDay = 0, writeOffDay = 0, foreclosureDay = 0, paidOffDay = 0;
        qint64 outstanding = 0;  // principal on the books (KreGetSaldoAkhir)
        qint64 writtenOff = 0;   // written-off principal not yet collected
        qint64 writtenOffAmount = 0, writtenOffInterest = 0, collected = 0;
        qint64 foreclosedValue = 0;
        qint64 arrearsPrincipal = 0, arrearsInterest = 0, firstUnpaid = 0;
        int restructured = 0;
        const char* status = "NORMAL";
        bool verified = true;
        bool syndicated = false;
        std::vector<Collateral> collateral;
        // The nominative of the period, kept for the syndicated loans' report row.
        int periodQuality = 0;
        qint64 periodPyad = 0, periodPpap = 0, periodCounted = 0, periodProvision = 0, periodDays = 0;
        qint64 periodCost = 0, periodOutstanding = 0, periodArrearsPrincipal = 0, periodArrearsInterest = 0;
    };
    struct Snapshot {
        int quality = 1;
        qint64 days = 0, pyad = 0, ppap = 0, counted = 0, provision = 0, cost = 0, pad = 0;
    };

    void makeLoan(int index);
    qint64 principalDue(const Loan& l, int k) const;
    qint64 interestDue(const Loan& l) const;
    bool onBooks(const Loan& l, qint64 day) const;
    Snapshot snapshot(const Loan& l, qint64 day) const;
    void writeNominative(const Loan& l, const Snapshot& s, qint64 day, qint64 pyad, qint64 ppap);
    void trans(const Loan& l, qint64 day, int kind, const char* code, qint64 principal, qint64 interest,
               const char* text);
    void payInstalment(Loan& l, const Month& m);
    void takeSnapshot(const Month& m);

    DemoContext& ctx_;
    DemoRandom r_;
    std::vector<Loan> loans_;
    BulkTable* kretrans_ = nullptr;
    BulkTable* nominative_ = nullptr;
    BulkTable* allowance_ = nullptr;
    int cash_, unamortised_, accrued_, allowanceAccount_, interestIncome_, feeIncome_, allowanceExpense_,
        foreclosed_, recoveries_, writtenOffAccount_, writtenOffContra_, interOffice_, cost_, costAmortisation_,
        deferred_, deferredContra_;
};

} // namespace mirel::demo
