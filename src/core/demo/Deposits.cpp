/*
 * Generates the demo bank's time deposits and their history. The constructor takes random stream 5
 * and opens the transaction and roll-over tables. open() creates every deposit, posting the ones
 * already running before the history as opening balances. month() must then be called once per
 * month, in order, to post placements, monthly interest with tax, and maturities that roll over or
 * pay out. finish() writes the deposit rows and the fee amortisation.
 */
#include "core/demo/Deposits.h"

#include "core/demo/BulkTable.h"
#include "core/demo/Customers.h"

namespace mirel::demo {

namespace {
constexpr const char* kJournal = "TRX";
// Deposits above this many cents have a fifth of their interest withheld as tax, except deposits
// of other banks.
constexpr qint64 kTaxFloor = 750000000; // Rp 7,500,000

struct ProductDecl {
    const char* code;
    int months;
    const char* account;
    // The shares add up to 1000 across kProducts, so open() picks a product by cumulative share.
    int perMille; // share of the bank's own deposits
};
constexpr ProductDecl kProducts[] = {
    {"DEP01", 1, acct::Deposit1, 200},
    {"DEP03", 3, acct::Deposit3, 400},
    {"DEP06", 6, acct::Deposit6, 250},
    {"DEP12", 12, acct::Deposit12, 150},
};
} // namespace

DepositBook::DepositBook(DemoContext& ctx) : ctx_(ctx), r_(ctx.rng.fork(5)) {
    cash_ = AccountIndex(acct::Cash);
    interest_ = AccountIndex(acct::DepositInterestExpense);
    tax_ = AccountIndex(acct::TaxPayable);
    interOffice_ = AccountIndex(acct::InterOffice);
    deptrans_ = &ctx.table("deptrans", {"no_rekening", "tgl_trans", "my_kode_trans", "kode_trans", "pokok_trans",
                                        "bunga_trans", "pajak_trans", "kode_kantor", "keterangan"});
    rollOvers_ = &ctx.table("dep_history_perpanjangan",
                            {"no_rekening", "tgl_perpanjangan", "tgl_registrasi_baru", "tgl_jt_baru", "suku_bunga_baru",
                             "tgl_registrasi_lama", "tgl_jt_lama", "suku_bunga_lama"});
}

// Writes one deptrans row in the column order of the constructor's list; kind and code fill the
// two transaction-type columns.
void DepositBook::trans(const Deposit& d, qint64 day, int kind, const char* code, qint64 principal, qint64 interest,
                        qint64 tax, const char* text) {
    deptrans_->text(d.number).date(day).num(kind).text(code);
    if (principal == 0)
        deptrans_->null(); // interest-only rows carry no principal
    else
        deptrans_->money(principal);
    deptrans_->money(interest).money(tax).text(ctx_.officeCodes[size_t(d.office)]).text(text);
    deptrans_->endRow();
}

void DepositBook::open() {
    DemoRandom& r = r_;
    const int branches = int(ctx_.offices.size()) / 2;
    ctx_.progress.start(QStringLiteral("Deposito: rekening"), ctx_.options.deposits);
    deposits_.reserve(size_t(ctx_.options.deposits));
    for (int i = 0; i < ctx_.options.deposits; ++i) {
        Deposit d;
        // Walks the cumulative shares: e.g. a pick of 650 passes DEP01 (leaving 450), passes DEP03
        // (leaving 50) and stops at DEP06 because 50 is below 250.
        qint64 pick = r.below(1000);
        const ProductDecl* product = &kProducts[0];
        for (const ProductDecl& p : kProducts) {
            product = &p;
            if (pick < p.perMille)
                break;
            pick -= p.perMille;
        }
        d.product = product->code;
        d.term = product->months;
        // About 4% of deposits, and only when bank customers exist, belong to other banks; these
        // sit at the head office on the bank-deposits account.
        d.otherBank = !ctx_.banks.empty() && r.perMille(40);
        if (d.otherBank) {
            d.customer = ctx_.banks[size_t(r.below(qint64(ctx_.banks.size())))];
            d.office = 0;
            d.ledgerAccount = AccountIndex(acct::BankDeposits);
            d.amount = r.between(1, 10) * 10000000000; // Rp 100 million steps
        } else {
            // Same office weighting as for customers: the first half of the offices gets twice the
            // share.
            const qint64 x = r.below(3 * branches);
            d.office = int(x < 2 * branches ? x / 2 : branches + (x - 2 * branches));
            d.customer = PickCustomer(ctx_, r, d.office);
            d.ledgerAccount = AccountIndex(product->account);
            const qint64 band = r.below(100);
            // 60% of deposits are Rp 5 to 50 million, 35% are Rp 50 to 500 million and 5% are Rp
            // 500 million to 2 billion.
            d.amount = (band < 60 ? r.between(5, 50) : band < 95 ? r.between(50, 500) : r.between(500, 2000)) * 100000000;
        }
        // The number is the office code, then 2, then the deposit's position padded to seven
        // digits.
        d.number = ctx_.officeCodes[size_t(d.office)] + "2" + QByteArray::number(i + 1).rightJustified(7, '0');
        d.rate = r.between(16, 27) * 25; // 4.00% .. 6.75%
        d.rollOver = r.perMille(700);
        d.pledged = !d.otherBank && r.perMille(50);
        if (r.perMille(100))
            d.fee = DivRound(d.amount, 400);
        // A quarter are registered during the history and placed by month(); the rest started
        // before it.
        const bool inHistory = r.perMille(250);
        if (inHistory) {
            d.registered = ctx_.workingDayIn(ctx_.firstDay + r.below(ctx_.period - ctx_.firstDay), ctx_.period);
            d.start = d.registered;
        } else if (d.rollOver) {
            d.registered = ctx_.workingDayIn(ctx_.firstDay - r.between(20, 730), ctx_.openingDay);
            // The term running at the first day of the history.
            d.start = d.registered;
            // Steps whole terms until the next maturity falls on or after the first day; e.g. a
            // 3-month deposit from 15 May, with a first day of 1 January, advances to 15 November
            // and matures on 15 February.
            while (DemoContext::addMonths(d.start, d.term) < ctx_.firstDay)
                d.start = DemoContext::addMonths(d.start, d.term);
        } else {
            // Non-rolling deposits from before the history are registered within one term before
            // the first day, so they are still running when it starts.
            d.registered = ctx_.workingDayIn(DemoContext::addMonths(ctx_.firstDay, -d.term) + r.between(1, 25), ctx_.openingDay);
            d.start = d.registered;
        }
        d.maturity = DemoContext::addMonths(d.start, d.term);
        // About 0.5% are unverified and dated at the last day; month() skips them, so they never
        // post.
        if (r.perMille(5)) {
            d.verified = false;
            d.registered = d.start = ctx_.lastDay;
            d.maturity = DemoContext::addMonths(d.start, d.term);
        } else if (!inHistory) {
            // Deposits already running get their placement row on the registration day but reach
            // the ledger on the opening day against inter-office, as opening balances.
            trans(d, d.registered, 100, "01", d.amount, 0, 0, "Penempatan deposito");
            ctx_.ledger.post(ctx_.openingDay, d.office, Module::DEP, "SA", interOffice_, d.ledgerAccount, d.amount);
            d.placed = true;
        }
        deposits_.push_back(d);
        if ((i & 4095) == 0)
            ctx_.progress.step(i);
    }
    ctx_.progress.finish();
}

void DepositBook::month(const Month& m) {
    for (Deposit& d : deposits_) {
        // closed holds the payout day and is zero while the deposit is open.
        if (!d.verified || d.registered > m.last || d.closed)
            continue;
        const int o = d.office;
        if (!d.placed && d.registered >= m.first) {
            trans(d, d.registered, 100, "01", d.amount, 0, 0, "Penempatan deposito");
            ctx_.ledger.post(d.registered, o, Module::DEP, kJournal, cash_, d.ledgerAccount, d.amount);
            d.placed = true;
        }
        // Interest is paid out monthly on the day of the month the term started.
        for (int k = 1; k <= d.term; ++k) {
            const qint64 day = DemoContext::addMonths(d.start, k);
            if (day < m.first || day > m.last)
                continue;
            // The rate is in hundredths of a percent. For example, Rp 10 million at 500 (5.00%)
            // gives 10^9 × 500 / 120000 ≈ 4,166,667 cents, about Rp 41,667 a month.
            const qint64 interest = DivRound(d.amount * d.rate, 120000);
            // The tax is 20% of the interest; the cash credit below is the interest net of that
            // tax.
            const qint64 tax = d.amount > kTaxFloor && !d.otherBank ? DivRound(interest, 5) : 0;
            trans(d, day, 300, "05", 0, interest, tax, "Bunga deposito");
            ctx_.ledger.debit(day, o, Module::DEP, kJournal, interest_, interest);
            ctx_.ledger.credit(day, o, Module::DEP, kJournal, cash_, interest - tax);
            ctx_.ledger.credit(day, o, Module::DEP, kJournal, tax_, tax);
        }
        if (d.maturity >= m.first && d.maturity <= m.last) {
            if (d.rollOver) {
                // The new rate moves by minus 25, 0 or plus 25 hundredths and never drops below
                // 300 (3.00%).
                const qint64 rate = std::max<qint64>(300, d.rate + (r_.below(3) - 1) * 25);
                const qint64 next = DemoContext::addMonths(d.maturity, d.term);
                rollOvers_->text(d.number).date(d.maturity).date(d.maturity).date(next).rate(rate).date(d.start)
                    .date(d.maturity).rate(d.rate);
                rollOvers_->endRow();
                // Interest for the ended term was paid above on its maturity day; later months
                // count k from the new start.
                d.start = d.maturity;
                d.maturity = next;
                d.rate = rate;
            } else {
                // Pays out on the first working day from maturity up to three days after, no later
                // than the month's last day; if no day in that window is a working day, the
                // window's last day is used.
                const qint64 day = ctx_.workingDayIn(d.maturity, std::max(d.maturity, std::min(d.maturity + 3, m.last)));
                trans(d, day, 200, "02", d.amount, 0, 0, "Pencairan deposito");
                ctx_.ledger.post(day, o, Module::DEP, kJournal, d.ledgerAccount, cash_, d.amount);
                // Recording the payout day stops later months from touching the deposit and
                // becomes tgl_tutup.
                d.closed = day;
            }
        }
    }
}

void DepositBook::finish() {
    BulkTable& t = ctx_.table("deposito", {"no_rekening", "nasabah_id", "kode_kantor", "kode_produk", "verifikasi",
                                           "abp", "tgl_registrasi", "tgl_mulai", "tgl_jt", "jangka_waktu", "suku_bunga",
                                           "jml_deposito", "saldo_jam_kredit", "tgl_tutup"});
    BulkTable& fees = ctx_.table("dep_accru_fee", {"NO_REKENING", "fee_awal", "fee_saldo", "tgl_update"});
    const qint64 period = ctx_.period;
    for (const Deposit& d : deposits_) {
        t.text(d.number).text(ctx_.customers[size_t(d.customer)].id).text(ctx_.officeCodes[size_t(d.office)])
            .text(d.product).num(d.verified ? 1 : 0).num(d.otherBank ? 1 : 0).date(d.registered).date(d.start)
            .date(d.maturity).num(d.term).rate(d.rate).money(d.amount);
        // Pledged deposits put their whole amount in saldo_jam_kredit; the others get NULL.
        if (d.pledged)
            t.money(d.amount);
        else
            t.null();
        t.date(d.closed);
        t.endRow();
        if (d.fee > 0 && d.verified) {
            // The cost is amortised over the current term.
            const int left = std::max(0, DemoContext::monthsBetween(period, d.maturity));
            fees.text(d.number).money(d.fee).money(d.closed ? 0 : DivRound(d.fee * std::min(left, d.term), d.term))
                .date(period);
            fees.endRow();
        }
    }
}

} // namespace mirel::demo
