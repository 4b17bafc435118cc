/*
 * Opens the demo bank's placements with other banks at the head office, then drives them month by
 * month and finally dumps their master rows. The constructor fetches ledger account indexes and
 * the transaction, interest and allowance tables. open() must run first: it builds placements_
 * from kPlacements, splits the total over them and posts the opening balances. month() is then
 * called for each month in order. It mutates balances, writes core rows and posts cash movements
 * or month-end accruals, and moveCash() shifts head-office cash through the first current account
 * in between. finish() writes the master rows and the reporting-code rows from the state left
 * behind.
 */
#include "core/demo/Placements.h"

#include "core/demo/BulkTable.h"

namespace mirel::demo {

namespace {
constexpr const char* kJournal = "TRX";

// Where the bank places its funds. The customer list's banks are, in order:
// BRI, Mandiri, BNI, BJB, three BPRs and BCA.
struct PlacementDecl {
    // Index into ctx.banks, taken modulo its size in open(); the result is a customer index.
    int bank;
    const char* kind; // jenis_aba
    const char* bpr;  // sandi_bpr of another BPR
    const char* commercial; // sandi_bank of a commercial bank
    const char* account;
    int share;        // per mille of the total
    int rate;         // hundredths of a percent a year
};
// At the period the core shows three figures the ledger does not, for the
// reconciliation to find: a correction of the savings placement's balance
// (reversed the next day), the first deposit's accrued interest, and the
// allowance of the second current account. Planted by position, not drawn,
// so the random streams stay as they were.
constexpr qint64 kAmountDifference = 7500000;     // Rp 75,000.00
constexpr qint64 kInterestDifference = 1234567;   // Rp 12,345.67
constexpr qint64 kAllowanceDifference = -750000;  // Rp -7,500.00
// Indexes into kPlacements, which are also indexes into placements_ because open() pushes them in
// the same order. Index 2 is the savings placement, 3 the first deposit and 1 the second current
// account.
constexpr std::size_t kAmountPlacement = 2, kInterestPlacement = 3, kAllowancePlacement = 1;

// The shares add up to 1000, so the seven rows split the whole total.
constexpr PlacementDecl kPlacements[] = {
    {0, "10", "", "002", acct::PlacementGiro, 150, 100},
    {3, "10", "", "110", acct::PlacementGiro, 100, 100},
    {1, "20", "", "008", acct::PlacementSavings, 100, 200},
    {3, "30", "", "110", acct::PlacementDeposit, 250, 550},
    {4, "30", "600101001", "", acct::PlacementDeposit, 150, 650},
    {5, "30", "600102002", "", acct::PlacementDeposit, 150, 675},
    {6, "30", "600103003", "", acct::PlacementDeposit, 100, 650},
};
} // namespace

// Fork 6 gives this book its own random stream, so draws here leave the other books' streams
// unchanged.
PlacementBook::PlacementBook(DemoContext& ctx) : ctx_(ctx), r_(ctx.rng.fork(6)) {
    cash_ = AccountIndex(acct::Cash);
    income_ = AccountIndex(acct::PlacementInterestIncome);
    accrued_ = AccountIndex(acct::AccruedPlacementInterest);
    allowanceAccount_ = AccountIndex(acct::PlacementAllowance);
    allowanceExpense_ = AccountIndex(acct::AllowanceExpense);
    interOffice_ = AccountIndex(acct::InterOffice);
    abatrans_ = &ctx.table("abatrans", {"no_rekening", "tgl_trans", "my_kode_trans", "kode_trans", "pokok",
                                        "kode_kantor", "keterangan"});
    interest_ = &ctx.table("deptrans_bunga_aba", {"no_rekening", "tgl_trans", "bunga", "pyad"});
    allowance_ = &ctx.table("aba_ppapwd", {"tgl_proses", "no_rekening", "kolek", "ppapwd", "ckpn"});
}

// Every core transaction is booked at the head office, officeCodes[0], whatever bank the placement
// is with.
void PlacementBook::trans(const Placement& p, qint64 day, int kind, const char* code, qint64 amount, const char* text) {
    abatrans_->text(p.number).date(day).num(kind).text(code).money(amount).text(ctx_.officeCodes[0]).text(text);
    abatrans_->endRow();
}

void PlacementBook::open(qint64 total) {
    qint64 left = total;
    int n = 0;
    for (const PlacementDecl& decl : kPlacements) {
        Placement p;
        // The account number is the head-office code, then "5", then the one-based sequence padded
        // to seven digits; the third placement ends in 50000003.
        p.number = ctx_.officeCodes[0] + "5" + QByteArray::number(++n).rightJustified(7, '0');
        p.bank = ctx_.banks[size_t(decl.bank) % ctx_.banks.size()];
        p.kind = decl.kind;
        p.bpr = decl.bpr;
        p.commercial = decl.commercial;
        p.ledgerAccount = AccountIndex(decl.account);
        p.rate = decl.rate;
        // Each share is rounded to whole Rp 1,000 (100000 cents); for a total of 10,000,000,000
        // cents and share 150 that gives 1,500,000,000. The last placement takes whatever is left,
        // so rounding never makes the sum drift from total.
        p.balance = n == int(std::size(kPlacements)) ? left : DivRound(total * decl.share, 1000 * 100000) * 100000;
        left -= p.balance;
        // Registered 60 to 900 days before the history starts, on a working day no later than the
        // opening day.
        p.registered = ctx_.workingDayIn(ctx_.firstDay - r_.between(60, 900), ctx_.openingDay);
        // Only deposits (kind starting with '3') get a maturity. It is rolled forward a year at a
        // time from registration until it falls after the last day, so no deposit matures inside
        // the history.
        if (decl.kind[0] == '3') {
            p.maturity = p.registered;
            while (p.maturity <= ctx_.lastDay)
                p.maturity = DemoContext::addMonths(p.maturity, 12);
        }
        // One deposit at another BPR is withdrawn during the history.
        if (n == 6 && ctx_.months.size() > 2)
            p.closing = ctx_.workingDayIn(ctx_.months[1].first + 9, ctx_.months[1].last);
        trans(p, p.registered, 100, "01", p.balance, "Penempatan dana");
        // The ledger sees every opening balance on the opening day against the inter-office
        // account, whatever day the core registered it.
        ctx_.ledger.post(ctx_.openingDay, 0, Module::ABA, "SA", p.ledgerAccount, interOffice_, p.balance);
        placements_.push_back(p);
    }
    qint64 pyad = 0, ppap = 0;
    for (const Placement& p : placements_) {
        if (p.kind[0] == '3')
            pyad += DivRound(p.balance * p.rate, 120000) / 2;
        // The allowance is 0.5% of every placement's balance, rounded.
        ppap += DivRound(p.balance * 5, 1000);
    }
    ctx_.ledger.post(ctx_.openingDay, 0, Module::ABA, "SA", accrued_, interOffice_, pyad);
    ctx_.ledger.post(ctx_.openingDay, 0, Module::ABA, "SA", interOffice_, allowanceAccount_, ppap);
}

void PlacementBook::month(const Month& m) {
    qint64 pyad = 0, ppap = 0;
    // Differences are planted only in the snapshot month that ends on the reporting period.
    const bool planted = m.snapshot && m.end == ctx_.period;
    // Records each planted figure in the report, so the reconciliation's expected findings are
    // known.
    const auto plant = [&](const Placement& p, const char* what, const char* ledger, qint64 cents) {
        ctx_.report.differences.append({QString::fromLatin1(what), QString::fromLatin1(p.number),
                                        QString::fromLatin1(ctx_.officeCodes[0]), QString::fromLatin1(ledger), cents});
    };
    for (Placement& p : placements_) {
        const std::size_t at = std::size_t(&p - placements_.data());
        // A closed placement moves no more; the next line closes it.
        if (p.closed)
            continue;
        if (p.closing >= m.first && p.closing <= m.last) {
            trans(p, p.closing, 200, "02", p.balance, "Pencairan penempatan");
            ctx_.ledger.post(p.closing, 0, Module::ABA, kJournal, cash_, p.ledgerAccount, p.balance);
            p.balance = 0;
            p.closed = p.closing;
            // A closed placement still gets a zero interest row in a snapshot month, so the
            // month's interest table lists it.
            if (m.snapshot) {
                interest_->text(p.number).date(m.end).money(0).money(0);
                interest_->endRow();
            }
            continue;
        }
        // A month's interest is balance × rate / 10000 / 12. The divisor 120000 does both steps,
        // because rate is in hundredths of a percent a year.
        const qint64 monthly = DivRound(p.balance * p.rate, 120000);
        if (p.kind[0] != '3') {
            // Current accounts and savings: interest credited at month end.
            if (m.snapshot) {
                trans(p, m.end, 101, "05", monthly, "Bunga penempatan");
                ctx_.ledger.post(m.end, 0, Module::ABA, kJournal, p.ledgerAccount, income_, monthly);
                // Interest credited to current accounts and savings compounds into the balance
                // before the allowance below is taken.
                p.balance += monthly;
            }
        } else {
            // Deposits: interest received in cash mid-month, accrued at month end.
            const qint64 day = ctx_.workingDayIn(m.first + 14, std::min(m.first + 20, m.last));
            p.received = 0;
            // Cash is received only when the month reaches its 15th day; otherwise received stays
            // zero for the row below.
            if (m.first + 14 <= m.last) {
                ctx_.ledger.post(day, 0, Module::ABA, kJournal, cash_, income_, monthly);
                p.received = monthly;
            }
            if (m.snapshot) {
                // Accrued interest covers the days from receipt to month end over a 30-day month.
                // Received on day 15 of a month ending on day 30, it is half the monthly figure.
                const qint64 accrued = DivRound(monthly * (m.end - day), 30);
                const qint64 shown = planted && at == kInterestPlacement ? accrued + kInterestDifference : accrued;
                interest_->text(p.number).date(m.end).money(p.received).money(shown);
                interest_->endRow();
                // The ledger always takes the true accrual; only the core row carries the planted
                // difference.
                pyad += accrued;
                if (shown != accrued)
                    plant(p, "PYAD", acct::AccruedPlacementInterest, kInterestDifference);
            }
        }
        if (m.snapshot) {
            // The allowance is 0.5% of the balance as it stands after this month's credits.
            const qint64 allowance = DivRound(p.balance * 5, 1000);
            const qint64 shown = planted && at == kAllowancePlacement ? allowance + kAllowanceDifference : allowance;
            allowance_->date(m.end).text(p.number).num(1).money(shown).money(shown);
            allowance_->endRow();
            ppap += allowance;
            if (shown != allowance)
                plant(p, "PPAP", acct::PlacementAllowance, kAllowanceDifference);
        }
        // The core alone: the ledger never sees the correction or its reversal.
        if (planted && at == kAmountPlacement && ctx_.lastDay > m.end) {
            trans(p, m.end, 100, "01", kAmountDifference, "Koreksi saldo");
            trans(p, m.end + 1, 200, "02", kAmountDifference, "Batal koreksi saldo");
            plant(p, "PENEMPATAN", acct::PlacementSavings, kAmountDifference);
        }
    }
    if (m.snapshot) {
        // The month-end accrued interest and the allowance go to the ledger as one accrual each
        // for all placements, not one per placement.
        ctx_.ledger.accrue(m.end, 0, Module::ABA, accrued_, income_, pyad);
        ctx_.ledger.accrue(m.end, 0, Module::ABA, allowanceAccount_, allowanceExpense_, ppap);
    }
}

void PlacementBook::moveCash(qint64 day, qint64 amount) {
    Placement& giro = placements_.front();
    // A withdrawal is capped at the current account's balance, so the balance never goes below
    // zero. With a balance of 300,000,000, an amount of -500,000,000 becomes -300,000,000.
    amount = std::max(amount, -giro.balance);
    if (amount == 0)
        return;
    // The core row carries the absolute amount, with the in or out code and text chosen by the
    // sign.
    trans(giro, day, amount > 0 ? 100 : 200, amount > 0 ? "01" : "02", amount > 0 ? amount : -amount,
          amount > 0 ? "Setoran kas ke giro" : "Penarikan giro untuk kas");
    // The signed amount goes to the ledger unchanged, with the current account first and cash
    // second.
    ctx_.ledger.post(day, 0, Module::ABA, kJournal, giro.ledgerAccount, cash_, amount);
    giro.balance += amount;
}

void PlacementBook::finish() {
    BulkTable& t = ctx_.table("aba", {"no_rekening", "nasabah_id", "kode_kantor", "verifikasi", "tgl_register",
                                      "jenis_aba", "sandi_bpr", "sandi_bank", "suku_bunga", "saldo_akhir_pokok", "tgl_jt",
                                      "tgl_tutup"});
    for (const Placement& p : placements_) {
        t.text(p.number).text(ctx_.customers[size_t(p.bank)].id).text(ctx_.officeCodes[0]).num(1).date(p.registered)
            .text(p.kind).text(p.bpr).text(p.commercial).rate(p.rate).money(p.balance).date(p.maturity).date(p.closed);
        t.endRow();
    }
    // The reporting codes the bank keeps per placement; the first deposit
    // with another BPR is pledged in half for a loan of this bank.
    BulkTable& m = ctx_.table("mirel_f0500_aba", {"no_rekening", "sandi_kantor", "sandi_bank", "lokasi_bank", "jenis",
                                                   "hubungan_bank", "jangka_waktu_mulai", "jangka_waktu_jatuh_tempo",
                                                   "kualitas", "suku_bunga", "nominal_dijaminkan", "alasan_blokir",
                                                   "status_bmpk", "id_pihak_lawan", "klasifikasi_aset", "jenis_ckpn"});
    bool pledged = false;
    for (const Placement& p : placements_) {
        // A placement with another BPR has a non-empty bpr code; commercial-bank placements have
        // an empty one.
        const bool bpr = *p.bpr != '\0';
        const bool pledge = bpr && !pledged;
        // Once set, pledged stays true, so at most one placement, the first with a BPR, is
        // pledged.
        pledged = pledged || pledge;
        // For another BPR the bank code is the first six characters of its sandi_bpr; for a
        // commercial bank it is the commercial code. The maturity date is filled only for
        // deposits, and the pledged nominal is half the balance.
        m.text(p.number).text(ctx_.offices[0].branch).text(bpr ? QByteArray(p.bpr).left(6) : QByteArray(p.commercial))
            .text(ctx_.offices[0].regency).text(p.kind).text("20").date(p.registered)
            .date(p.kind[0] == '3' ? p.maturity : 0).text("1").rate(p.rate).money(pledge ? p.balance / 2 : 0)
            .text(pledge ? "01" : "").text(bpr ? "00" : "").text(ctx_.customers[size_t(p.bank)].id).text("3").text("2");
        m.endRow();
    }
}

} // namespace mirel::demo
