#pragma once
// The demo bank's general ledger. Product postings are gathered into one
// journal per day, office, module and journal kind (the core's daily posting),
// so the ledger moves exactly with the product transactions. Running balances
// per office let month-end accruals book the difference to a target.
#include "core/demo/ChartOfAccounts.h"

#include <QByteArray>
#include <map>
#include <tuple>
#include <vector>

namespace mirel::demo {

class BulkTable;

enum class Module { GL, KRE, TAB, DEP, ABA };

class Ledger {
public:
    explicit Ledger(int offices);

    // One side of a posting; amounts in cents, debit and credit >= 0.
    void debit(qint64 day, int office, Module module, const char* journal, int account, qint64 cents);
    void credit(qint64 day, int office, Module module, const char* journal, int account, qint64 cents);
    // A two-line posting: debit one account, credit another.
    void post(qint64 day, int office, Module module, const char* journal, int debitAccount, int creditAccount,
              qint64 cents);

    // Books target - balance on `account` against `counter` (month-end accrual);
    // target is in the account's normal direction.
    void accrue(qint64 day, int office, Module module, int account, int counter, qint64 target,
                const char* journal = "EOM");

    // Closes every income and expense account of every office into retained
    // earnings, and the year's equity changes into their accounts
    // (YearEndTransfers), with a "CLS" journal dated `day`.
    void closeYear(qint64 day);

    // Balance of an account at an office in its normal direction, after every
    // posting made so far.
    qint64 balance(int office, int account) const;

    // Writes the journals (headers and lines) in date order.
    void write(BulkTable& masters, BulkTable& details, const std::vector<QByteArray>& officeCodes) const;

private:
    struct Key {
        qint64 day;
        int office;
        Module module;
        QByteArray journal;
        bool operator<(const Key& o) const {
            return std::tie(day, office, module, journal) < std::tie(o.day, o.office, o.module, o.journal);
        }
    };
    struct Sides {
        qint64 debit = 0;
        qint64 credit = 0;
    };
    std::map<int, Sides>& lines(qint64 day, int office, Module module, const char* journal);

    int accounts_;
    std::vector<qint64> signed_; // debit minus credit per office and account
    std::map<Key, std::map<int, Sides>> journals_;
    std::map<Key, std::map<int, Sides>>::iterator last_ = journals_.end();
};

} // namespace mirel::demo
