/*
 * Keeps the demo bank's general ledger in memory. Each debit or credit is added both to a line map
 * for its day, office, module and journal code, and to a flat signed running total per office and
 * account. Product books call post, debit and credit as they replay transactions, accrue at month
 * ends to move an account to a computed target, and closeYear to sweep the year. write then emits
 * one header per journal key and one line per nonzero side, with journal ids in key order: day,
 * then office, module and journal.
 */
#include "core/demo/Ledger.h"

#include "core/demo/BulkTable.h"

#include <cstring>

namespace mirel::demo {

namespace {

const char* moduleName(Module m) {
    switch (m) {
    case Module::KRE: return "KRE";
    case Module::TAB: return "TAB";
    case Module::DEP: return "DEP";
    case Module::ABA: return "ABA";
    case Module::GL: break;
    }
    return "GL";
}

// Any code not listed, such as the "TRX" journal used for loan postings, gets the daily posting
// text.
const char* journalText(const QByteArray& journal) {
    if (journal == "SA") return "Saldo awal";
    if (journal == "SAK") return "Saldo awal kas";
    if (journal == "CLS") return "Jurnal penutup tahun";
    if (journal == "EOM") return "Jurnal akhir bulan";
    if (journal == "MEM") return "Jurnal memorial";
    return "Posting harian";
}

bool debitNormal(int account) { return DemoChart()[size_t(account)].normal == Normal::Debit; }

} // namespace

// signed_ is laid out office by office with accounts_ entries each, so office o, account a sits at
// o * accounts_ + a; closeYear recovers the office count from this size.
Ledger::Ledger(int offices) : accounts_(int(DemoChart().size())), signed_(size_t(offices) * size_t(accounts_), 0) {}

std::map<int, Ledger::Sides>& Ledger::lines(qint64 day, int office, Module module, const char* journal) {
    // Postings come in runs of the same journal; keep the last one at hand.
    if (last_ != journals_.end() && last_->first.day == day && last_->first.office == office &&
        last_->first.module == module && last_->first.journal == journal)
        return last_->second;
    // try_emplace leaves an existing journal's lines untouched, and map iterators survive later
    // insertions, so last_ stays usable across calls.
    last_ = journals_.try_emplace(Key{day, office, module, QByteArray(journal)}).first;
    return last_->second;
}

void Ledger::debit(qint64 day, int office, Module module, const char* journal, int account, qint64 cents) {
    // Returning before lines() means a zero amount creates neither a journal nor a line.
    if (cents == 0)
        return;
    lines(day, office, module, journal)[account].debit += cents;
    signed_[size_t(office) * size_t(accounts_) + size_t(account)] += cents;
}

void Ledger::credit(qint64 day, int office, Module module, const char* journal, int account, qint64 cents) {
    if (cents == 0)
        return;
    lines(day, office, module, journal)[account].credit += cents;
    signed_[size_t(office) * size_t(accounts_) + size_t(account)] -= cents;
}

void Ledger::post(qint64 day, int office, Module module, const char* journal, int debitAccount, int creditAccount,
                  qint64 cents) {
    // A negative amount is booked as its positive mirror: post(a, b, -5) debits b 5 and credits a
    // 5. accrue and closeYear rely on this to book amounts in either direction.
    if (cents < 0) {
        std::swap(debitAccount, creditAccount);
        cents = -cents;
    }
    debit(day, office, module, journal, debitAccount, cents);
    credit(day, office, module, journal, creditAccount, cents);
}

qint64 Ledger::balance(int office, int account) const {
    const qint64 s = signed_[size_t(office) * size_t(accounts_) + size_t(account)];
    // A credit-normal account credited 100 has a signed total of -100 and reports 100.
    return debitNormal(account) ? s : -s;
}

void Ledger::accrue(qint64 day, int office, Module module, int account, int counter, qint64 target,
                    const char* journal) {
    // Example: a debit-normal account at 700 with target 1000 gives delta 300, debited to it and
    // credited to counter. A target of 500 gives -200, which post turns into a credit to the
    // account. A delta of 0 books nothing.
    const qint64 delta = target - balance(office, account);
    if (debitNormal(account))
        post(day, office, module, journal, account, counter, delta);
    else
        post(day, office, module, journal, counter, account, delta);
}

void Ledger::closeYear(qint64 day) {
    const auto& chart = DemoChart();
    const int retained = AccountIndex(acct::RetainedEarnings);
    const int offices = int(signed_.size() / size_t(accounts_));
    for (int office = 0; office < offices; ++office) {
        for (int a = 0; a < accounts_; ++a) {
            const AccountDecl& decl = chart[size_t(a)];
            if (!decl.detail || (std::strcmp(decl.type, kTypeIncome) != 0 && std::strcmp(decl.type, kTypeExpense) != 0))
                continue;
            const qint64 s = signed_[size_t(office) * size_t(accounts_) + size_t(a)];
            // Income (credit balance) is debited, expense (debit balance) credited.
            if (s < 0) {
                debit(day, office, Module::GL, "CLS", a, -s);
                credit(day, office, Module::GL, "CLS", retained, -s);
            } else if (s > 0) {
                credit(day, office, Module::GL, "CLS", a, s);
                debit(day, office, Module::GL, "CLS", retained, s);
            }
        }
        // Each transfer debits to with from's signed total. A positive total credits from by that
        // amount, and a negative one is swapped by post, so from ends at zero either way. The
        // totals are read after the income and expense sweep above.
        for (const YearEndTransfer& t : YearEndTransfers()) {
            const int from = AccountIndex(t.from);
            const qint64 s = signed_[size_t(office) * size_t(accounts_) + size_t(from)];
            post(day, office, Module::GL, "CLS", AccountIndex(t.to), from, s);
        }
    }
}

void Ledger::write(BulkTable& masters, BulkTable& details, const std::vector<QByteArray>& officeCodes) const {
    const auto& chart = DemoChart();
    // Journal ids run from 1 in key order, and detail line ids run from 1 across all journals.
    qint64 id = 0;
    qint64 lineId = 0;
    for (const auto& [key, accountLines] : journals_) {
        ++id;
        const QByteArray office = officeCodes[size_t(key.office)];
        // The voucher joins the journal code, office code, the date text with dashes removed and
        // the module name, separated by slashes.
        const QByteArray voucher = key.journal + '/' + office + '/' + DateText(key.day).replace('-', "") + '/' +
                                   moduleName(key.module);
        masters.num(id).date(key.day).text(office).text(key.journal).text(voucher).text(journalText(key.journal))
            .text(moduleName(key.module));
        masters.endRow();
        for (const auto& [account, sides] : accountLines) {
            const char* code = chart[size_t(account)].code;
            // An account with both sides in one journal yields two detail lines, debit first.
            if (sides.debit != 0) {
                details.num(++lineId).num(id).text(code).money(sides.debit).money(0).text(chart[size_t(account)].name);
                details.endRow();
            }
            if (sides.credit != 0) {
                details.num(++lineId).num(id).text(code).money(0).money(sides.credit).text(chart[size_t(account)].name);
                details.endRow();
            }
        }
    }
}

} // namespace mirel::demo
