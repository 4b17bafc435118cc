#pragma once
// Savings of the demo bank: the bank's own customers' general and student
// savings and other banks' savings, with deposits, withdrawals, interest, tax,
// blocked amounts and closures.
#include "core/demo/DemoContext.h"

#include <QByteArray>
#include <vector>

namespace mirel::demo {

class SavingsBook {
public:
    explicit SavingsBook(DemoContext& ctx);
    void open();
    void month(const Month& m);
    void finish();

private:
    struct Account {
        QByteArray number;
        int office = 0;
        int customer = 0;
        int ledgerAccount = 0;
        const char* product = "TAB01";
        bool otherBank = false;
        bool verified = true;
        qint64 opened = 0, closing = 0, closed = 0;
        qint64 balance = 0;
        qint64 rate = 0; // hundredths of a percent a year
        qint64 opening = 0; // first deposit
    };

    void trans(const Account& a, qint64 day, int kind, const char* code, qint64 amount, const char* text);

    DemoContext& ctx_;
    DemoRandom r_;
    std::vector<Account> accounts_;
    BulkTable* tabtrans_ = nullptr;
    BulkTable* blocks_ = nullptr;
    int cash_, interest_, tax_, interOffice_;
};

} // namespace mirel::demo
