/*
 * Generates the demo bank's savings accounts and their monthly movement into the core tables and
 * the ledger. open() draws every account once and posts the balances that existed before the
 * history. month() must then be called month by month in order. It posts first deposits made
 * inside the history, closures, one possible withdrawal and one possible deposit, and the
 * month-end interest and tax. It also plants an overdrawn account and an over-blocked account in
 * the period month. finish() writes the account master from the balances and dates those calls
 * left in accounts_.
 */
#include "core/demo/Savings.h"

#include "core/demo/BulkTable.h"
#include "core/demo/Customers.h"

namespace mirel::demo {

namespace {
constexpr const char* kJournal = "TRX";
// Like the other amounts here, these are in cents.
constexpr qint64 kInterestFloor = 100000000;  // Rp 1,000,000: no interest below
constexpr qint64 kTaxFloor = 750000000;       // Rp 7,500,000: interest taxed above
// These two selectors never pick the same account: one takes index 150 in each 200, the other
// index 50.
constexpr qint64 kOverdraft = 5000000;        // Rp 50,000 below zero

// Planted by position, not drawn, so the random streams stay as they were:
// one account in 200 is overdrawn at the period's end (a negative balance
// the savings list leaves out, a difference for Adj Tabungan), another is
// blocked for twice its balance (the list caps the block at the balance).
bool overdrawn(size_t index) { return index % 200 == 150; }
bool overBlocked(size_t index) { return index % 200 == 50; }

// Other banks hold Rp 50 to 500 million. Own customers fall into four bands of thousands of
// rupiah: 40% Rp 50k to 1m, 40% Rp 1m to 10m, 17% Rp 10m to 100m and 3% Rp 100m to 1bn. The result
// is rounded to whole Rp 1,000.
qint64 openingBalance(DemoRandom& r, bool bank) {
    if (bank)
        return r.between(50, 500) * 100000000; // Rp 50 .. 500 million
    const qint64 band = r.below(100);
    const qint64 thousands = band < 40 ? r.between(50, 1000) : band < 80 ? r.between(1000, 10000)
                           : band < 97 ? r.between(10000, 100000) : r.between(100000, 1000000);
    return thousands * 100000;
}
} // namespace

SavingsBook::SavingsBook(DemoContext& ctx) : ctx_(ctx), r_(ctx.rng.fork(4)) {
    cash_ = AccountIndex(acct::Cash);
    interest_ = AccountIndex(acct::SavingsInterestExpense);
    tax_ = AccountIndex(acct::TaxPayable);
    interOffice_ = AccountIndex(acct::InterOffice);
    tabtrans_ = &ctx.table("tabtrans", {"no_rekening", "tgl_trans", "my_kode_trans", "kode_trans", "pokok",
                                        "kode_kantor", "keterangan"});
    blocks_ = &ctx.table("tabung_blokir", {"no_rekening", "tgl_blokir", "tgl_buka_blokir", "jumlah_blokir", "keterangan"});
}

void SavingsBook::trans(const Account& a, qint64 day, int kind, const char* code, qint64 amount, const char* text) {
    tabtrans_->text(a.number).date(day).num(kind).text(code).money(amount).text(ctx_.officeCodes[size_t(a.office)]).text(text);
    tabtrans_->endRow();
}

void SavingsBook::open() {
    DemoRandom& r = r_;
    // The first half of the offices are drawn twice as often as the second half.
    const int branches = int(ctx_.offices.size()) / 2;
    ctx_.progress.start(QStringLiteral("Tabungan: rekening"), ctx_.options.savings);
    accounts_.reserve(size_t(ctx_.options.savings));
    for (int i = 0; i < ctx_.options.savings; ++i) {
        Account a;
        // About 1.5% of accounts belong to other banks, and only when the customer list has banks.
        // They are all kept at office 0.
        a.otherBank = !ctx_.banks.empty() && r.perMille(15);
        if (a.otherBank) {
            a.customer = ctx_.banks[size_t(r.below(qint64(ctx_.banks.size())))];
            a.office = 0;
            a.ledgerAccount = AccountIndex(acct::BankSavings);
        } else {
            const qint64 x = r.below(3 * branches);
            // x ranges over 3 × branches. Its first 2 × branches values map in pairs to offices 0
            // to branches-1, and the rest map one-to-one to the later offices. With 4 offices, x
            // 0,1→0; 2,3→1; 4→2; 5→3.
            a.office = int(x < 2 * branches ? x / 2 : branches + (x - 2 * branches));
            a.customer = PickCustomer(ctx_, r, a.office);
            const bool student = r.perMille(230);
            a.product = student ? "TAB02" : "TAB01";
            a.ledgerAccount = AccountIndex(student ? acct::SavingsStudent : acct::SavingsGeneral);
        }
        a.number = ctx_.officeCodes[size_t(a.office)] + "1" + QByteArray::number(i + 1).rightJustified(7, '0');
        // Other banks earn 450 and student savings 100. General savings draw from 100 to 300 in
        // steps of 25, all in hundredths of a percent a year.
        a.rate = a.otherBank ? 450 : (qstrcmp(a.product, "TAB02") == 0 ? 100 : r.between(4, 12) * 25);
        a.opening = openingBalance(r, a.otherBank);
        // About 20% of accounts open inside the history; their first deposit is posted by month()
        // when its month comes. The rest opened up to eight years before it.
        const bool inHistory = r.perMille(200);
        a.opened = inHistory ? ctx_.workingDayIn(ctx_.firstDay + r.below(ctx_.period - ctx_.firstDay), ctx_.period)
                             : ctx_.workingDayIn(ctx_.firstDay - r.between(30, 365 * 8), ctx_.openingDay);
        // About 3% close. A closure falls at least 30 days after opening, never before the first
        // day, and before the period; if no such day exists the account stays open.
        if (r.perMille(30)) {
            const qint64 from = std::max(a.opened + 30, ctx_.firstDay);
            if (from < ctx_.period)
                a.closing = ctx_.workingDayIn(from + r.below(ctx_.period - from), ctx_.period);
        }
        if (r.perMille(5)) {
            // Opened at the counter, not yet verified: no transactions yet.
            a.verified = false;
            // The account is dated the last day with no closing, and month() skips it, so it never
            // moves and keeps a zero balance.
            a.opened = ctx_.lastDay;
            a.closing = 0;
        } else if (!inHistory) {
            trans(a, a.opened, 100, "01", a.opening, "Setoran awal");
            a.balance = a.opening;
            // Balances from before the history enter the ledger once, on the opening day, against
            // the inter-office account.
            ctx_.ledger.post(ctx_.openingDay, a.office, Module::TAB, "SA", interOffice_, a.ledgerAccount, a.balance);
        }
        // Blocked amounts: pledges and court orders, some lifted again.
        if (a.verified && r.perMille(30)) {
            const qint64 from = std::max(a.opened, ctx_.firstDay - 200);
            const qint64 day = from + r.below(std::max<qint64>(1, ctx_.period - from));
            const qint64 amount = DivRound(a.opening * r.between(10, 60), 100 * 100000) * 100000;
            blocks_->text(a.number).date(day);
            // Three in ten blocks are lifted 20 to 120 days later, capped at the last day; the
            // rest have a null lift date and stay blocked.
            if (r.perMille(300))
                blocks_->date(std::min(ctx_.lastDay, day + r.between(20, 120)));
            else
                blocks_->null();
            blocks_->money(std::max<qint64>(amount, 10000000)).text(r.perMille(700) ? "Jaminan kredit" : "Blokir atas permintaan nasabah");
            blocks_->endRow();
        }
        accounts_.push_back(a);
        // The progress bar advances every 4096 accounts, not on each one.
        if ((i & 4095) == 0)
            ctx_.progress.step(i);
    }
    ctx_.progress.finish();
}

void SavingsBook::month(const Month& m) {
    DemoRandom& r = r_;
    const qint64 span = m.last - m.first + 1;
    const bool periodMonth = m.end == ctx_.period;
    for (Account& a : accounts_) {
        if (!a.verified || a.opened > m.last || a.closed)
            continue;
        const size_t index = size_t(&a - accounts_.data());
        const int o = a.office;
        // The first deposit of an account opened this month is posted in cash on its opening day,
        // which replaces the zero balance left by open().
        if (a.opened >= m.first) {
            trans(a, a.opened, 100, "01", a.opening, "Setoran awal");
            ctx_.ledger.post(a.opened, o, Module::TAB, kJournal, cash_, a.ledgerAccount, a.opening);
            a.balance = a.opening;
        }
        // A closure withdraws the whole balance and ends the account's month; closed then makes
        // later months skip it.
        if (a.closing >= m.first && a.closing <= m.last) {
            trans(a, a.closing, 200, "02", a.balance, "Penutupan rekening");
            ctx_.ledger.post(a.closing, o, Module::TAB, kJournal, a.ledgerAccount, cash_, a.balance);
            a.balance = 0;
            a.closed = a.closing;
            continue;
        }
        // Withdrawals come out of what was there at the start of the month.
        if (r.perMille(300) && a.balance > 5000000) {
            const qint64 day = ctx_.workingDayIn(m.first + r.below(span), m.last);
            // The amount is 5% to 50% of the balance, rounded to Rp 1,000. It is at least Rp
            // 50,000 and never more than leaves Rp 20,000. With a balance of 10,000,000 and 5%,
            // 500,000 is raised to 5,000,000, under the 8,000,000 cap.
            const qint64 amount = std::min(a.balance - 2000000,
                                           std::max<qint64>(5000000, DivRound(a.balance * r.between(5, 50), 100 * 100000) * 100000));
            // The day is drawn over the whole month, so an account opened mid-month can draw a day
            // before its opening; such a movement is skipped, though its random draws are still
            // consumed.
            if (day >= a.opened && amount > 0) {
                const bool transfer = r.perMille(200);
                trans(a, day, transfer ? 201 : 200, transfer ? "04" : "02", amount, transfer ? "Transfer keluar" : "Penarikan tunai");
                ctx_.ledger.post(day, o, Module::TAB, kJournal, a.ledgerAccount, cash_, amount);
                a.balance -= amount;
            }
        }
        if (r.perMille(450)) {
            const qint64 day = ctx_.workingDayIn(m.first + r.below(span), m.last);
            // A deposit is sized on the larger of the balance and the first deposit, so an emptied
            // account still receives a sensible amount.
            const qint64 amount = std::max<qint64>(5000000, DivRound(std::max(a.balance, a.opening) * r.between(5, 60), 100 * 100000) * 100000);
            if (day >= a.opened) {
                const bool transfer = r.perMille(250);
                trans(a, day, transfer ? 101 : 100, transfer ? "03" : "01", amount, transfer ? "Transfer masuk" : "Setoran tunai");
                ctx_.ledger.post(day, o, Module::TAB, kJournal, cash_, a.ledgerAccount, amount);
                a.balance += amount;
            }
        }
        if (m.snapshot && a.balance >= kInterestFloor) {
            // Monthly interest is balance × rate / 120000. For 1,000,000,000 cents at 200 that is
            // 1,666,667.
            const qint64 interest = DivRound(a.balance * a.rate, 120000);
            if (interest > 0) {
                trans(a, m.end, 102, "05", interest, "Bunga tabungan");
                ctx_.ledger.post(m.end, o, Module::TAB, kJournal, interest_, a.ledgerAccount, interest);
                a.balance += interest;
                // Tax is 20% of the interest. It applies only when the balance, with the interest
                // added, exceeds Rp 7.5 million, and never to other banks. The 1,666,667 above is
                // taxed 333,333.
                if (a.balance > kTaxFloor && !a.otherBank) {
                    const qint64 tax = DivRound(interest, 5);
                    trans(a, m.end, 202, "06", tax, "Pajak bunga");
                    ctx_.ledger.post(m.end, o, Module::TAB, kJournal, a.ledgerAccount, tax_, tax);
                    a.balance -= tax;
                }
            }
        }
        // Both plants need an own, open account with a positive balance, so the block and the
        // overdraft have something to act on.
        if (periodMonth && !a.otherBank && a.closing == 0 && a.balance > 0) {
            if (overBlocked(index)) {
                // The court block is for twice the balance from the month's first day and is never
                // lifted.
                blocks_->text(a.number).date(m.first).null().money(2 * a.balance).text("Blokir atas perintah pengadilan");
                blocks_->endRow();
            } else if (overdrawn(index)) {
                const qint64 amount = a.balance + kOverdraft;
                trans(a, m.end, 200, "02", amount, "Penarikan melebihi saldo");
                ctx_.ledger.post(m.end, o, Module::TAB, kJournal, a.ledgerAccount, cash_, amount);
                // The withdrawal takes the balance plus Rp 50,000, leaving exactly -5,000,000
                // cents.
                a.balance = -kOverdraft;
            }
        }
    }
}

void SavingsBook::finish() {
    BulkTable& t = ctx_.table("tabung", {"no_rekening", "nasabah_id", "kode_kantor", "kode_produk", "verifikasi", "abp",
                                         "tgl_register", "suku_bunga", "saldo_akhir", "tgl_tutup"});
    for (const Account& a : accounts_) {
        t.text(a.number).text(ctx_.customers[size_t(a.customer)].id).text(ctx_.officeCodes[size_t(a.office)])
            .text(a.product).num(a.verified ? 1 : 0).num(a.otherBank ? 1 : 0).date(a.opened).rate(a.rate)
            .money(a.balance).date(a.closed);
        t.endRow();
    }
}

} // namespace mirel::demo
