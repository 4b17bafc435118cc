/*
 * Generates the demo bank's loan book and replays it through the shared ledger. open creates every
 * loan with makeLoan, records repayments made before the history and posts opening balances for
 * loans disbursed before it. month runs once per month, booking disbursements, instalments or
 * arrears, early payoffs, foreclosures, write-offs and recoveries. On snapshot months takeSnapshot
 * writes the per-loan report rows and accrues each office's ledger to the summed figures. finish
 * writes the master, collateral, foreclosure, write-off and syndicated tables from the loan state
 * these calls leave behind, so the order is open, months, finish.
 */
#include "core/demo/Loans.h"

#include "core/demo/BankSetup.h"
#include "core/demo/BulkTable.h"
#include "core/demo/Customers.h"

#include <algorithm>

namespace mirel::demo {

namespace {

constexpr const char* kJournal = "TRX";

// Months in arrears at the period: most loans pay, some fall behind by a
// little, some by years (quality 1 to 5 and write-offs).
int arrearsMonths(DemoRandom& r) {
    // The cut points split x into five bands. Below 840 means no arrears; the bands ending at 910,
    // 940, 960 and 1000 give 1 to 3, 4 to 6, 7 to 12 and 13 to 30 months.
    const qint64 x = r.below(1000);
    if (x < 840)
        return 0;
    if (x < 910)
        return int(r.between(1, 3));
    if (x < 940)
        return int(r.between(4, 6));
    if (x < 960)
        return int(r.between(7, 12));
    return int(r.between(13, 30));
}

// 0 or fewer days late is quality 1, up to 90 is 2, up to 180 is 3, up to 360 is 4, and beyond
// that 5. For example, 100 days gives 3.
int quality(qint64 daysLate) {
    if (daysLate <= 0)
        return 1;
    if (daysLate <= 90)
        return 2;
    if (daysLate <= 180)
        return 3;
    if (daysLate <= 360)
        return 4;
    return 5;
}

// Share of the collateral value counted against the allowance.
qint64 countedPerMille(char kind) {
    // Kinds '1' to '3' count in full, '6' at 70% and '5' at 50%, and any other kind counts
    // nothing; a value of 200,000 of kind '6' counts 140,000.
    switch (kind) {
    case '1': case '2': case '3': return 1000;
    case '6': return 700;
    case '5': return 500;
    default: return 0;
    }
}

// Allowance rate per quality, in tenths of a percent.
constexpr qint64 kAllowanceRate[] = {0, 5, 30, 100, 500, 1000};

} // namespace

// Ledger account indices are resolved once here. The three tables are registered with their column
// lists, and every row written later must supply values in the same order.
LoanBook::LoanBook(DemoContext& ctx) : ctx_(ctx), r_(ctx.rng.fork(3)) {
    cash_ = AccountIndex(acct::Cash);
    unamortised_ = AccountIndex(acct::LoanUnamortisedFee);
    accrued_ = AccountIndex(acct::AccruedLoanInterest);
    allowanceAccount_ = AccountIndex(acct::LoanAllowance);
    interestIncome_ = AccountIndex(acct::LoanInterestIncome);
    feeIncome_ = AccountIndex(acct::FeeIncome);
    allowanceExpense_ = AccountIndex(acct::AllowanceExpense);
    foreclosed_ = AccountIndex(acct::Foreclosed);
    recoveries_ = AccountIndex(acct::WrittenOffRecoveries);
    writtenOffAccount_ = AccountIndex(acct::WrittenOffLoans);
    writtenOffContra_ = AccountIndex(acct::WrittenOffContra);
    interOffice_ = AccountIndex(acct::InterOffice);
    cost_ = AccountIndex(acct::LoanUnamortisedCost);
    costAmortisation_ = AccountIndex(acct::CostAmortisation);
    deferred_ = AccountIndex(acct::DeferredInterest);
    deferredContra_ = AccountIndex(acct::DeferredInterestContra);
    kretrans_ = &ctx.table("kretrans", {"no_rekening", "tgl_trans", "my_kode_trans", "kode_trans", "pokok", "bunga",
                                        "denda", "kode_kantor", "keterangan"});
    nominative_ = &ctx.table(
        "kre_nominatif_hist",
        {"tgl_laporan", "no_rekening", "nasabah_id", "kode_kantor", "type_kredit", "tgl_realisasi", "tgl_jatuh_tempo",
         "tgl_angsuran_pokok_1", "kolek_bi", "tgl_macet_terakhir", "ft_hari_pokok", "ft_hari_bunga",
         "jumlah_tunggakan_pokok", "jumlah_tunggakan_bunga", "jml_pinjaman", "baki_debet", "saldo_provisi",
         "saldo_adm", "saldo_biaya", "ckpn", "jml_pyad", "jml_pad", "jml_diperhitungkan", "jml_ppapwd",
         "restruktur_ke", "suku_bunga_per_tahun", "bi_jenis_penggunaan", "debius", "ayda", "tgl_ayda", "saldo_ayda",
         "jenis_agunan", "nilai_taksasi_agunan"});
    allowance_ = &ctx.table("kre_ppapwd", {"tgl_proses", "no_rekening", "kolek", "nilai_acuan", "nilai_diperhitungkan",
                                           "ppapwd"});
}

// Type 100 repays in equal parts, with the remainder on the last instalment: a limit of 1000 over
// 3 months gives 333, 333 and 334. Every other type repays the whole limit at instalment term, and
// instalments outside 1..term owe nothing.
qint64 LoanBook::principalDue(const Loan& l, int k) const {
    if (k < 1 || k > l.term)
        return 0;
    if (l.type != 100)
        return k == l.term ? l.limit : 0;
    const qint64 each = l.limit / l.term;
    return k < l.term ? each : l.limit - each * (l.term - 1);
}

// Interest is flat on the original limit, not the outstanding. rate holds hundredths of a percent
// a year, so dividing by 100 * 100 * 12 gives one month: a limit of 12,000,000 at 1200 gives
// 120,000.
qint64 LoanBook::interestDue(const Loan& l) const { return DivRound(l.limit * l.rate, 120000); }

bool LoanBook::onBooks(const Loan& l, qint64 day) const {
    // A zero event day means the event never happens. A loan leaves the books on the day of its
    // payoff, write-off or foreclosure, not the day after.
    return l.verified && l.disbursed <= day && (l.paidOffDay == 0 || l.paidOffDay > day) &&
           (l.writeOffDay == 0 || l.writeOffDay > day) && (l.foreclosureDay == 0 || l.foreclosureDay > day);
}

void LoanBook::trans(const Loan& l, qint64 day, int kind, const char* code, qint64 principal, qint64 interest,
                     const char* text) {
    // The denda column is always written as zero.
    kretrans_->text(l.account).date(day).num(kind).text(code).money(principal).money(interest).money(0)
        .text(ctx_.officeCodes[size_t(l.office)]).text(text);
    kretrans_->endRow();
}

void LoanBook::makeLoan(int index) {
    DemoRandom& r = r_;
    Loan l;
    // Offices in the first half are weighted twice. With 4 offices, branches is 2 and x runs 0..5:
    // 0 and 1 pick office 0, 2 and 3 office 1, 4 office 2 and 5 office 3.
    const int branches = int(ctx_.offices.size()) / 2;
    const qint64 x = r.below(3 * branches);
    l.office = int(x < 2 * branches ? x / 2 : branches + (x - 2 * branches));
    l.customer = PickCustomer(ctx_, r, l.office);
    // The number is the office code, a "3" and index + 1 padded to seven digits, so index 41 ends
    // in 0000042.
    l.account = ctx_.officeCodes[size_t(l.office)] + "3" + QByteArray::number(index + 1).rightJustified(7, '0');

    const qint64 use = r.below(100);
    if (use < 50) {
        l.usage = "10";
        l.ledgerAccount = AccountIndex(acct::LoanWorkingCapital);
        l.sector = kSectors[r.below(10)].code;
    } else if (use < 65) {
        l.usage = "20";
        l.ledgerAccount = AccountIndex(acct::LoanInvestment);
        l.sector = kSectors[r.below(10)].code;
    } else {
        l.usage = "30";
        l.ledgerAccount = AccountIndex(acct::LoanConsumer);
        // Consumer loans draw from sector entries 10 and 11, the others from entries 0 to 9.
        l.sector = kSectors[10 + r.below(2)].code;
    }
    l.businessSize = l.usage[0] == '3' ? "4" : (r.perMille(700) ? "1" : (r.perMille(800) ? "2" : "3"));
    const qint64 band = r.below(100);
    const qint64 rupiah = band < 50 ? r.between(10, 50) : band < 85 ? r.between(50, 200) : band < 98 ? r.between(200, 1000)
                                                                                                   : r.between(1000, 4000);
    // rupiah counts steps of Rp 500,000 and the limit is held in cents, so 20 steps give
    // 1,000,000,000.
    l.limit = rupiah * 500000 * 100; // in steps of Rp 500,000
    static const int terms[] = {12, 18, 24, 36, 48, 60};
    l.term = r.pick(terms);
    // These types differ from 100, so principalDue makes them repay the whole limit at maturity,
    // over a 3 to 12 month term.
    if (r.perMille(50)) {
        l.type = r.perMille(500) ? 300 : 500;
        l.term = int(r.between(3, 12));
    }
    l.instalmentUnit = r.perMille(30) ? 'M' : 'B';
    l.rate = r.between(48, 120) * 25; // 12.00% .. 30.00%
    // The fee is 1% and the cost 0.25% of the limit; snapshot amortises both straight-line over
    // the term.
    l.fee = DivRound(l.limit, 100);
    l.cost = DivRound(l.limit, 400);

    // Every hundred loans hold at least one of each rare kind, so a small
    // bank has them all: a foreclosure, a write-off, a restructuring and a
    // repayment just after the period.
    const int slot = index % 100;
    // Slot 37 gets 10 months of arrears and kind '6' collateral, which qualifies it for
    // foreclosure. Slot 73 gets 24 months, which qualifies it for a write-off. Slots 11 and 55 pay
    // on time: 11 as a candidate for payoff after the period, and 55 to be restructured.
    int arrears = arrearsMonths(r);
    if (slot == 37)
        arrears = 10;
    else if (slot == 73)
        arrears = 24;
    else if (slot == 11 || slot == 55)
        arrears = 0;
    // Only loans without arrears, and never slot 11, are disbursed inside the history. All others
    // start before firstDay and get their opening state in open.
    const bool inHistory = arrears == 0 && slot != 11 && r.perMille(300);
    if (inHistory) {
        l.disbursed = ctx_.workingDayIn(ctx_.firstDay + r.below(ctx_.period - ctx_.firstDay - 5), ctx_.period);
    } else {
        qint64 back = r.between(5, std::max<qint64>(6, qint64(l.term - 1) * 30));
        // A loan in arrears is pushed back far enough for arrears + 1 months of 31 days to pass
        // before the period. With 24 months and a 180-day history, back is at least 775 - 180 =
        // 595 days, plus up to 59 more.
        if (arrears > 0)
            back = std::max<qint64>(back, qint64(arrears + 1) * 31 - (ctx_.period - ctx_.firstDay) + r.below(60));
        l.disbursed = ctx_.workingDayIn(ctx_.firstDay - back, ctx_.firstDay - back + 5);
    }
    l.maturity = DemoContext::addMonths(l.disbursed, l.term);
    if (arrears > 0)
        l.stopDay = std::max(l.disbursed + 1, DemoContext::addMonths(ctx_.period, -arrears) + 1);

    if (arrears <= 3 && (r.perMille(35) || slot == 55)) {
        l.status = r.perMille(650) ? "RESCHEDULE" : "RESTRUKTURISASI COVID-19";
        l.restructured = int(r.between(1, 3));
    }

    // Collateral: land and buildings, vehicles, or deposits, savings and gold.
    if (r.perMille(720) || slot == 37) {
        const qint64 k = r.below(100);
        char kind;
        if (slot == 37)
            kind = '6';
        else if (l.usage[0] == '3')
            kind = k < 60 ? '5' : k < 90 ? '6' : char('1' + r.below(3));
        else
            kind = k < 55 ? '6' : k < 90 ? '5' : char('1' + r.below(3));
        // A second item takes kind '5' when the first is '6', and kind '6' otherwise; it also gets
        // half the drawn value.
        const int items = r.perMille(120) ? 2 : 1;
        for (int i = 0; i < items; ++i) {
            Collateral c;
            c.id = "AG" + ctx_.officeCodes[size_t(l.office)] + QByteArray::number(index * 2 + i + 1).rightJustified(7, '0');
            c.kind = i == 0 ? kind : (kind == '6' ? '5' : '6');
            // The value is 120% to 220% of the limit, rounded to a multiple of 100,000 cents.
            c.value = DivRound(l.limit * r.between(120, 220), 100 * 100000) * 100000; // whole thousands
            if (i > 0)
                c.value /= 2;
            l.collateral.push_back(c);
        }
    }

    // Events: write-off and take-over of the collateral of long-unpaid loans,
    // early repayment in the history and just after the period.
    if (arrears >= 15 && (r.perMille(600) || slot == 73)) {
        // The write-off falls on the month end about 400 days after payments stopped, and is
        // dropped if that lies after the period.
        const qint64 day = DemoContext::monthEnd(l.stopDay + 400);
        if (day <= ctx_.period)
            l.writeOffDay = day;
    } else if (arrears >= 7 && arrears <= 14 && !l.collateral.empty() &&
               (l.collateral[0].kind == '5' || l.collateral[0].kind == '6') && (r.perMille(350) || slot == 37)) {
        // Half a year after the payments stopped, but inside the history: the
        // opening balances know no taken-over collateral.
        const qint64 end = std::max(DemoContext::monthEnd(l.stopDay + 200), DemoContext::monthEnd(ctx_.firstDay));
        // The foreclosure is a working day in the last week before that month end, and is dropped
        // if it lies outside the history.
        const qint64 day = ctx_.workingDayIn(end - 6, end);
        if (day >= ctx_.firstDay && day <= ctx_.period)
            l.foreclosureDay = day;
    } else if (arrears == 0 && l.disbursed < ctx_.period - 40) {
        if (r.perMille(40)) {
            const qint64 from = std::max(ctx_.firstDay, l.disbursed + 35);
            if (from < ctx_.period && from < l.maturity - 20)
                l.payoffDay = ctx_.workingDayIn(from + r.below(std::min(ctx_.period, l.maturity - 20) - from + 1), ctx_.period);
        } else if ((r.perMille(15) || slot == 11) && l.maturity > ctx_.lastDay + 30) {
            // This payoff falls after the period and by lastDay, so the period snapshot still
            // lists the loan.
            l.payoffDay = ctx_.workingDayIn(ctx_.period + 1 + r.below(ctx_.lastDay - ctx_.period), ctx_.lastDay);
        }
    }
    // Syndication needs a limit of at least Rp 500,000,000, held in cents.
    l.syndicated = l.limit >= qint64(500000000) * 100 && l.writeOffDay == 0 && l.foreclosureDay == 0 && r.perMille(300);
    // One loan in two hundred is entered but not yet approved and disbursed.
    if (index % 200 == 150) {
        l.verified = false;
        // Unverified loans are disbursed after lastDay and carry no events. open, month and
        // takeSnapshot skip them, but finish still writes their master row.
        l.disbursed = ctx_.lastDay + r.between(1, 5);
        l.maturity = DemoContext::addMonths(l.disbursed, l.term);
        l.stopDay = l.payoffDay = l.writeOffDay = l.foreclosureDay = 0;
    }
    loans_.push_back(std::move(l));
}

void LoanBook::open() {
    ctx_.progress.start(QStringLiteral("Kredit: rekening"), ctx_.options.loans);
    loans_.reserve(size_t(ctx_.options.loans));
    std::vector<qint64> pyad(ctx_.offices.size()), ppap(ctx_.offices.size()), provision(ctx_.offices.size()),
        cost(ctx_.offices.size()), pad(ctx_.offices.size());
    for (int i = 0; i < ctx_.options.loans; ++i) {
        makeLoan(i);
        Loan& l = loans_.back();
        // Loans disbursed inside the history are booked by month; only earlier ones get opening
        // balances here.
        if (!l.verified || l.disbursed >= ctx_.firstDay)
            continue;
        // Before the history: the disbursement, the principal repaid up to the
        // migration as one row, and a write-off when it came before.
        trans(l, l.disbursed, 700, "385", l.limit, 0, "Pencairan kredit");
        l.outstanding = l.limit;
        // Repayments are counted up to the write-off day when it came by the opening day, and
        // otherwise up to the opening day.
        const qint64 until = l.writeOffDay && l.writeOffDay <= ctx_.openingDay ? l.writeOffDay : ctx_.openingDay;
        qint64 repaid = 0;
        for (int k = 1; k <= l.term; ++k) {
            const qint64 due = DemoContext::addMonths(l.disbursed, k);
            if (due > until)
                break;
            // Each instalment due by until is either repaid or, from stopDay on, added to arrears
            // with a month's interest. firstUnpaid keeps the earliest unpaid due date.
            if (l.stopDay == 0 || due < l.stopDay) {
                repaid += principalDue(l, k);
            } else {
                l.arrearsPrincipal += principalDue(l, k);
                l.arrearsInterest += interestDue(l);
                if (!l.firstUnpaid)
                    l.firstUnpaid = due;
            }
        }
        if (repaid > 0) {
            // When history ends at a write-off, the repayment row is dated the day before it, so
            // it precedes the write-off row.
            trans(l, until == ctx_.openingDay ? until : until - 1, 710, "710", repaid, 0, "Angsuran s.d. migrasi");
            l.outstanding -= repaid;
        }
        if (l.outstanding == 0) {
            // A loan fully repaid before the opening gets no ledger balance.
            l.paidOffDay = until;
            continue;
        }
        const int office = l.office;
        if (l.writeOffDay && l.writeOffDay <= ctx_.openingDay) {
            trans(l, l.writeOffDay, 800, "800", l.outstanding, 0, "Hapus buku");
            l.writtenOff = l.writtenOffAmount = l.outstanding;
            l.writtenOffInterest = l.arrearsInterest;
            l.outstanding = 0;
            // An earlier write-off posts only the off-balance pair; the loan account itself gets
            // no opening balance.
            ctx_.ledger.post(ctx_.openingDay, office, Module::KRE, "SA", writtenOffAccount_, writtenOffContra_, l.writtenOff);
            continue;
        }
        ctx_.ledger.post(ctx_.openingDay, office, Module::KRE, "SA", l.ledgerAccount, interOffice_, l.outstanding);
        const Snapshot s = snapshot(l, ctx_.openingDay);
        pyad[size_t(office)] += s.pyad;
        ppap[size_t(office)] += s.ppap;
        provision[size_t(office)] += s.provision;
        cost[size_t(office)] += s.cost;
        pad[size_t(office)] += s.pad;
        if ((i & 1023) == 0)
            ctx_.progress.step(i);
    }
    // Each office gets one opening posting per figure, summed over its loans. Zero sums post
    // nothing, because debit and credit skip zero.
    for (size_t o = 0; o < ctx_.offices.size(); ++o) {
        ctx_.ledger.post(ctx_.openingDay, int(o), Module::KRE, "SA", accrued_, interOffice_, pyad[o]);
        ctx_.ledger.post(ctx_.openingDay, int(o), Module::KRE, "SA", interOffice_, allowanceAccount_, ppap[o]);
        ctx_.ledger.post(ctx_.openingDay, int(o), Module::KRE, "SA", interOffice_, unamortised_, provision[o]);
        ctx_.ledger.post(ctx_.openingDay, int(o), Module::KRE, "SA", cost_, interOffice_, cost[o]);
        ctx_.ledger.post(ctx_.openingDay, int(o), Module::KRE, "SA", deferred_, deferredContra_, pad[o]);
    }
    ctx_.progress.finish();
}

LoanBook::Snapshot LoanBook::snapshot(const Loan& l, qint64 day) const {
    Snapshot s;
    // Quality is computed before the on-books check, so written-off and foreclosed loans still
    // report one. Their amounts stay at Snapshot's defaults.
    s.days = l.firstUnpaid ? day - l.firstUnpaid : 0;
    s.quality = quality(s.days);
    if (!onBooks(l, day))
        return s;
    const int elapsed = DemoContext::monthsBetween(l.disbursed, day);
    // Fee and cost are amortised by whole months: a fee of 120,000 over 12 months with 3 elapsed
    // leaves 90,000. At or past the term nothing remains.
    s.provision = l.term > elapsed ? DivRound(l.fee * (l.term - elapsed), l.term) : 0;
    s.cost = l.term > elapsed ? DivRound(l.cost * (l.term - elapsed), l.term) : 0;
    // Interest due but unpaid on a non-performing loan on the books stays off them.
    s.pad = s.quality >= 3 ? l.arrearsInterest : 0;
    qint64 collateral = 0;
    for (const Collateral& c : l.collateral)
        collateral += DivRound(c.value * countedPerMille(c.kind), 1000);
    s.counted = std::min(collateral, l.outstanding);
    // Quality 1 loans reserve on the full balance, worse ones only on the part above counted
    // collateral. Outstanding 10,000,000 with 4,000,000 counted at quality 3 gives 6,000,000 * 30
    // / 1000 = 180,000.
    const qint64 base = s.quality == 1 ? l.outstanding : l.outstanding - s.counted;
    s.ppap = DivRound(base * kAllowanceRate[s.quality], 1000);
    if (s.quality <= 2) {
        // Interest accrued since the last due date (or the disbursement).
        qint64 since = l.disbursed;
        // Only the due dates for elapsed - 1 and elapsed are checked; the latest one not after day
        // becomes since.
        for (int k = std::max(1, elapsed - 1); k <= elapsed && k <= l.term; ++k) {
            const qint64 due = DemoContext::addMonths(l.disbursed, k);
            if (due <= day)
                since = due;
        }
        // Accrued interest grows by a thirtieth of a month's interest per day, capped at one
        // month: 120,000 over 10 days gives 40,000.
        s.pyad = std::min(interestDue(l), DivRound(interestDue(l) * (day - since), 30));
    }
    return s;
}

void LoanBook::writeNominative(const Loan& l, const Snapshot& s, qint64 day, qint64 pyad, qint64 ppap) {
    // The event flags compare with day, so a snapshot before an event still shows the loan as
    // open.
    const bool writtenOff = l.writeOffDay && l.writeOffDay <= day;
    const bool foreclosed = l.foreclosureDay && l.foreclosureDay <= day;
    const Collateral* main = l.collateral.empty() ? nullptr : &l.collateral.front();
    // Type 100 loans show the first instalment a month after disbursement, other types at
    // maturity.
    const qint64 firstDue = l.type == 100 ? DemoContext::addMonths(l.disbursed, 1) : l.maturity;
    BulkTable& t = *nominative_;
    // Quality 5 is dated firstUnpaid + 361, the first day quality() gives 5. Principal days late
    // show only when principal is in arrears, and a written-off loan shows zero outstanding.
    t.date(day).text(l.account).text(ctx_.customers[size_t(l.customer)].id).text(ctx_.officeCodes[size_t(l.office)])
        .num(l.type).date(l.disbursed).date(l.maturity).date(firstDue).num(s.quality)
        .date(s.quality == 5 ? l.firstUnpaid + 361 : 0).num(l.arrearsPrincipal > 0 ? s.days : 0).num(s.days)
        .money(l.arrearsPrincipal).money(l.arrearsInterest).money(l.limit)
        .money(writtenOff ? 0 : l.outstanding).money(s.provision).money(0).money(s.cost).money(ppap).money(pyad)
        .money(s.quality >= 3 ? l.arrearsInterest : 0).money(s.counted).money(ppap).num(l.restructured)
        .rate(l.rate).text(l.usage).num(writtenOff ? 1 : 0).num(foreclosed ? 1 : 0)
        .date(foreclosed ? l.foreclosureDay : 0).money(foreclosed ? l.foreclosedValue : 0)
        .text(main ? QByteArray(1, main->kind) : QByteArray()).money(main ? main->value : 0);
    t.endRow();
    // The allowance row needs collateral and a loan still on the books. It reports the full
    // collateral value next to the counted part.
    if (main && onBooks(l, day)) {
        qint64 total = 0;
        for (const Collateral& c : l.collateral)
            total += c.value;
        allowance_->date(day).text(l.account).num(s.quality).money(total).money(s.counted).money(ppap);
        allowance_->endRow();
    }
}

void LoanBook::payInstalment(Loan& l, const Month& m) {
    // At most one instalment is handled per month: the k-th due date, and only if it lies inside
    // m.
    const int k = DemoContext::monthsBetween(l.disbursed, m.first);
    if (k < 1 || k > l.term)
        return;
    const qint64 due = DemoContext::addMonths(l.disbursed, k);
    if (due < m.first || due > m.last)
        return;
    const qint64 principal = principalDue(l, k);
    const qint64 interest = interestDue(l);
    // From stopDay on, an instalment becomes arrears and nothing is posted.
    if (l.stopDay && due >= l.stopDay) {
        l.arrearsPrincipal += principal;
        l.arrearsInterest += interest;
        if (!l.firstUnpaid)
            l.firstUnpaid = due;
        return;
    }
    if (l.payoffDay >= m.first && l.payoffDay <= m.last)
        return; // paid off in full this month instead
    // Payment falls on a working day within three days of the due date, but no later than the
    // month's last day.
    const qint64 day = ctx_.workingDayIn(due, std::max(due, std::min(due + 3, m.last)));
    trans(l, day, 710, "710", principal, interest, "Angsuran kredit");
    ctx_.ledger.debit(day, l.office, Module::KRE, kJournal, cash_, principal + interest);
    ctx_.ledger.credit(day, l.office, Module::KRE, kJournal, l.ledgerAccount, principal);
    ctx_.ledger.credit(day, l.office, Module::KRE, kJournal, interestIncome_, interest);
    l.outstanding -= principal;
    // The last instalment marks the loan paid off, which makes it inactive in later months.
    if (l.outstanding == 0)
        l.paidOffDay = day;
}

void LoanBook::month(const Month& m) {
    for (Loan& l : loans_) {
        if (!l.verified || l.disbursed > m.last)
            continue;
        const int o = l.office;
        // A disbursement in this month posts the loan against cash and moves the fee into the
        // unamortised account. It also books a 0.5% admin fee as income and pays the transaction
        // cost; only the disbursement row goes to kretrans.
        if (l.disbursed >= m.first) {
            trans(l, l.disbursed, 700, "385", l.limit, 0, "Pencairan kredit");
            const qint64 admin = DivRound(l.limit, 200);
            ctx_.ledger.post(l.disbursed, o, Module::KRE, kJournal, l.ledgerAccount, cash_, l.limit);
            ctx_.ledger.post(l.disbursed, o, Module::KRE, kJournal, cash_, unamortised_, l.fee);
            ctx_.ledger.post(l.disbursed, o, Module::KRE, kJournal, cash_, feeIncome_, admin);
            ctx_.ledger.post(l.disbursed, o, Module::KRE, kJournal, cost_, cash_, l.cost);
            l.outstanding = l.limit;
        }
        // Loans written off or foreclosed in this month stay active so that their event is booked
        // here; events before m.first end the loan.
        const bool active = l.paidOffDay == 0 && !(l.writeOffDay && l.writeOffDay < m.first) &&
                            !(l.foreclosureDay && l.foreclosureDay < m.first);
        if (active) {
            payInstalment(l, m);
            // The payoff settles the remaining balance plus one month's interest.
            if (l.payoffDay >= m.first && l.payoffDay <= m.last && l.outstanding > 0) {
                const qint64 interest = interestDue(l);
                trans(l, l.payoffDay, 711, "711", l.outstanding, interest, "Pelunasan dipercepat");
                ctx_.ledger.debit(l.payoffDay, o, Module::KRE, kJournal, cash_, l.outstanding + interest);
                ctx_.ledger.credit(l.payoffDay, o, Module::KRE, kJournal, l.ledgerAccount, l.outstanding);
                ctx_.ledger.credit(l.payoffDay, o, Module::KRE, kJournal, interestIncome_, interest);
                l.outstanding = 0;
                l.paidOffDay = l.payoffDay;
            }
            if (l.foreclosureDay >= m.first && l.foreclosureDay <= m.last) {
                // foreclosedValue keeps the balance moved to the foreclosed asset, for the report
                // rows and finish.
                l.foreclosedValue = l.outstanding;
                ctx_.ledger.post(l.foreclosureDay, o, Module::KRE, kJournal, foreclosed_, l.ledgerAccount, l.outstanding);
            }
            if (l.writeOffDay >= m.first && l.writeOffDay <= m.last) {
                trans(l, l.writeOffDay, 800, "800", l.outstanding, 0, "Hapus buku");
                // The balance is charged against the allowance and held off-balance in the
                // written-off pair.
                ctx_.ledger.post(l.writeOffDay, o, Module::KRE, kJournal, allowanceAccount_, l.ledgerAccount, l.outstanding);
                ctx_.ledger.post(l.writeOffDay, o, Module::KRE, kJournal, writtenOffAccount_, writtenOffContra_, l.outstanding);
                l.writtenOff = l.writtenOffAmount = l.outstanding;
                l.writtenOffInterest = l.arrearsInterest;
                l.outstanding = 0;
            }
        } else if (l.writeOffDay && l.writeOffDay < m.first && l.writtenOff > 0 && r_.perMille(120)) {
            // Collections on written-off loans.
            const qint64 amount = std::min(l.writtenOff, DivRound(l.writtenOff * r_.between(2, 15), 100 * 100000) * 100000);
            if (amount > 0) {
                const qint64 day = ctx_.workingDayIn(m.first + r_.below(m.last - m.first + 1), m.last);
                trans(l, day, 900, "900", amount, 0, "Penerimaan kredit hapus buku");
                ctx_.ledger.post(day, o, Module::KRE, kJournal, cash_, recoveries_, amount);
                ctx_.ledger.post(day, o, Module::KRE, kJournal, writtenOffContra_, writtenOffAccount_, amount);
                // writtenOff tracks what is left to collect, while writtenOffAmount keeps the
                // amount at write-off.
                l.writtenOff -= amount;
                l.collected += amount;
            }
        }
    }
    if (m.snapshot)
        takeSnapshot(m);
}

void LoanBook::takeSnapshot(const Month& m) {
    const qint64 day = m.end;
    std::vector<qint64> pyad(ctx_.offices.size()), ppap(ctx_.offices.size()), provision(ctx_.offices.size()),
        cost(ctx_.offices.size()), pad(ctx_.offices.size());
    // At the period a few loans carry figures the ledger does not: a
    // reconciliation has to find them.
    int pyadDifferences = day == ctx_.period ? 2 : 0;
    int ppapDifferences = pyadDifferences;
    for (Loan& l : loans_) {
        if (!l.verified || l.disbursed > day)
            continue;
        // Written-off and foreclosed loans stay listed after their event, but loans paid off by
        // day do not.
        const bool listed = onBooks(l, day) || (l.writeOffDay && l.writeOffDay <= day) ||
                            (l.foreclosureDay && l.foreclosureDay <= day);
        if (!listed)
            continue;
        const Snapshot s = snapshot(l, day);
        const size_t o = size_t(l.office);
        pyad[o] += s.pyad;
        ppap[o] += s.ppap;
        provision[o] += s.provision;
        cost[o] += s.cost;
        pad[o] += s.pad;
        qint64 shownPyad = s.pyad, shownPpap = s.ppap;
        // PYAD shifts go to office 1 when there are more than two offices, otherwise to office 0.
        // A loan gets at most one shift; the deltas are +1,234,567 and then +750,000 cents.
        if (pyadDifferences > 0 && s.pyad > 0 && l.office == int(ctx_.offices.size() > 2 ? 1 : 0)) {
            const qint64 delta = pyadDifferences == 2 ? 1234567 : 750000;
            shownPyad += delta;
            ctx_.report.differences.append({QStringLiteral("PYAD"), QString::fromLatin1(l.account),
                                            QString::fromLatin1(ctx_.officeCodes[o]), QString::fromLatin1(acct::AccruedLoanInterest), delta});
            --pyadDifferences;
        } else if (ppapDifferences > 0 && s.quality >= 2 && s.ppap > 0 && l.office == 0) {
            // PPAP shifts hit office 0 loans of quality 2 or worse, with deltas of +2,500,000 and
            // then -1,000,000 cents.
            const qint64 delta = ppapDifferences == 2 ? 2500000 : -1000000;
            shownPpap += delta;
            ctx_.report.differences.append({QStringLiteral("PPAP"), QString::fromLatin1(l.account),
                                            QString::fromLatin1(ctx_.officeCodes[o]), QString::fromLatin1(acct::LoanAllowance), delta});
            --ppapDifferences;
        }
        writeNominative(l, s, day, shownPyad, shownPpap);
        // The period figures, including any shifted PYAD and PPAP, are kept for the syndicated
        // rows written in finish.
        if (day == ctx_.period) {
            l.periodQuality = s.quality;
            l.periodPyad = shownPyad;
            l.periodPpap = shownPpap;
            l.periodCounted = s.counted;
            l.periodProvision = s.provision;
            l.periodCost = s.cost;
            l.periodDays = s.days;
            l.periodOutstanding = l.writeOffDay && l.writeOffDay <= day ? 0 : l.outstanding;
            l.periodArrearsPrincipal = l.arrearsPrincipal;
            l.periodArrearsInterest = l.arrearsInterest;
        }
    }
    for (size_t o = 0; o < ctx_.offices.size(); ++o) {
        // Accrual moves each account to the true per-office total, so the ledger matches the
        // snapshot sums, not the shifted rows.
        ctx_.ledger.accrue(day, int(o), Module::KRE, accrued_, interestIncome_, pyad[o]);
        ctx_.ledger.accrue(day, int(o), Module::KRE, allowanceAccount_, allowanceExpense_, ppap[o]);
        ctx_.ledger.accrue(day, int(o), Module::KRE, unamortised_, feeIncome_, provision[o]);
        ctx_.ledger.accrue(day, int(o), Module::KRE, cost_, costAmortisation_, cost[o]);
        ctx_.ledger.accrue(day, int(o), Module::KRE, deferred_, deferredContra_, pad[o]);
    }
}

void LoanBook::finish() {
    BulkTable& kredit = ctx_.table(
        "kredit", {"no_rekening", "nasabah_id", "kode_kantor", "verifikasi", "type_kredit", "bi_jenis_penggunaan",
                   "bi_sektor_ekonomi", "kode_jenis_usaha", "satuan_waktu_angsuran", "jangka_waktu",
                   "suku_bunga_per_tahun", "jml_pinjaman", "status_kredit", "pokok_saldo_akhir", "tgl_realisasi",
                   "tgl_jatuh_tempo", "tgl_lunas", "ayda", "tgl_ayda", "debius", "tgl_debius", "agunan_id1",
                   "jenis_agunan", "ikatan_agunan", "nilai_taksasi_agunan"});
    BulkTable& agunan = ctx_.table("kre_agunan", {"agunan_id", "no_rekening_agunan", "kode_kantor", "jenis_agunan_detail",
                                                  "ikatan_agunan_detail", "alamat_agunan", "penilai_independen",
                                                  "tgl_penilaian", "nilai_agunan", "kend_no_mesin", "tanah_no_shm",
                                                  "tanah_no_shgb"});
    BulkTable& ayda = ctx_.table("mirel_f0700_ayda", {"no_rekening", "alamat_agunan", "tgl_pengambilalihan",
                                                      "akumulasi_kerugian", "nilai_bersih"});
    BulkTable& debius = ctx_.table(
        "mirel_f1500_debius",
        {"no_rekening", "jenis", "golongan_debitur", "hubungan_bank", "tgl_hapus_buku", "saldo_pokok_hapus_buku",
         "saldo_pokok_akumulasi_tertagih", "saldo_pokok_per_posisi_laporan", "tunggakan_bunga_hapus_buku",
         "tunggakan_bunga_akumulasi_tertagih", "tunggakan_bunga_akumulasi_bunga_berjalan",
         "tunggakan_bungan_per_posisi_laporan", "agunan_jenis", "agunan_alamat", "agunan_nilai"});
    QStringList masterColumns = {
        "sandi_cabang", "nasabah_id", "no_identitas", "kode_kelompok_kredit", "no_rekening", "jenis",
        "status_restrukturisasi", "jenis_penggunaan", "hubungan_bank", "sumber_dana_pelunasan",
        "periode_pembayaran_pokok", "periode_pembayaran_bunga", "jangka_waktu_mulai", "jangka_waktu_jatuh_tempo",
        "angsuran_pokok_pertama", "kualitas", "tgl_mulai_macet", "jml_hari_tunggakan_pokok",
        "jml_hari_tunggakan_bunga", "nominal_tunggakan_pokok", "nominal_tunggakan_bunga", "jenis_debitur",
        "sandi_bank", "sektor_ekonomi", "kategori_usaha", "lokasi_penggunaan", "suku_bunga_persentase",
        "suku_bunga_cara_hitung", "golongan_penjamin", "bagian_dijamin", "agunan_likuid_nilai",
        "agunan_nonlikuid_nilai_ppap", "kelonggaran_tarik", "plafon_awal", "plafon_efektif", "baki_debet",
        "provisi_belum_amortisasi", "biaya_transaksi_belum_amortisasi", "pendapatan_bunga_ditangguhkan",
        "cadangan_kerugian", "baki_debet_neto", "ppap_dibentuk", "ppap_kelebihan", "pyad", "pad", "status_bmpk",
        "sifat_kredit", "kredit_program_pemerintah", "sektor_kur", "tgl_akad_awal", "tgl_akad_akhir", "sandi_lpbbti",
        "ckpn_baik", "ckpn_kurang_baik", "ckpn_tidak_baik", "klasifikasi_aset", "jenis_ckpn"};
    BulkTable& master = ctx_.table("mirel_f0600_kredit", masterColumns);

    // A code with no matching sector reports as an empty string.
    const auto sectorReport = [](const char* code) {
        for (const SectorDecl& s : kSectors)
            if (qstrcmp(s.code, code) == 0)
                return s.reportCode;
        return "";
    };
    // get_tgl_akad_awal: the customer's first verified disbursement.
    std::vector<qint64> firstContract(ctx_.customers.size(), 0);
    // Unverified loans do not count toward a customer's first contract date.
    for (const Loan& l : loans_)
        if (l.verified && (!firstContract[size_t(l.customer)] || l.disbursed < firstContract[size_t(l.customer)]))
            firstContract[size_t(l.customer)] = l.disbursed;
    // n numbers the loans in order and seeds the collateral addresses and the engine and
    // certificate numbers.
    int n = 0;
    for (const Loan& l : loans_) {
        const Collateral* main = l.collateral.empty() ? nullptr : &l.collateral.front();
        const QByteArray office = ctx_.officeCodes[size_t(l.office)];
        const QByteArray kind = main ? QByteArray(1, main->kind) : QByteArray();
        const QByteArray bond = !main ? QByteArray() : main->kind == '6' ? "1" : main->kind == '5' ? "2" : "3";
        // Every loan gets a row, unverified ones included; a payoff after lastDay shows as no
        // payoff date.
        kredit.text(l.account).text(ctx_.customers[size_t(l.customer)].id).text(office).num(l.verified ? 1 : 0)
            .num(l.type).text(l.usage).text(l.sector).text(l.businessSize).text(QByteArray(1, l.instalmentUnit))
            .num(l.term).rate(l.rate).money(l.limit).text(l.status).money(l.outstanding).date(l.disbursed)
            .date(l.maturity).date(l.paidOffDay && l.paidOffDay <= ctx_.lastDay ? l.paidOffDay : 0);
        // Foreclosure and write-off each write a flag and a date, or 0 and a null date.
        if (l.foreclosureDay)
            kredit.num(1).date(l.foreclosureDay);
        else
            kredit.num(0).null();
        if (l.writeOffDay)
            kredit.num(1).date(l.writeOffDay);
        else
            kredit.num(0).null();
        kredit.text(main ? main->id : QByteArray()).text(kind).text(bond).money(main ? main->value : 0);
        kredit.endRow();

        for (const Collateral& c : l.collateral) {
            const bool land = c.kind == '6';
            agunan.text(c.id).text(l.account).text(office).text(QByteArray(1, c.kind))
                .text(land ? "1" : c.kind == '5' ? "2" : "3");
            // Kind '6' always gets an address and kind '5' only for odd n. An appraiser is named
            // only for kind '6' worth at least Rp 500,000,000.
            if (land || (c.kind == '5' && (n & 1)))
                agunan.text("Kp. " + QByteArray::number(n % 90 + 1) + " Desa Sukamaju " + ctx_.offices[size_t(l.office)].city);
            else
                agunan.null();
            if (land && c.value >= qint64(500000000) * 100)
                agunan.text("KJPP Demo Penilai dan Rekan");
            else
                agunan.null();
            // The valuation is dated a week before disbursement. Kind '5' fills kend_no_mesin and
            // kind '6' fills tanah_no_shm.
            agunan.date(l.disbursed - 7).money(c.value).text(c.kind == '5' ? "MSN" + QByteArray::number(100000 + n) : "")
                .text(land ? "SHM " + QByteArray::number(1000 + n) : "").text("");
            agunan.endRow();
        }
        if (l.foreclosureDay) {
            // The accumulated loss is a tenth of the foreclosed value, and the net value is the
            // rest.
            const qint64 loss = DivRound(l.foreclosedValue, 10);
            ayda.text(l.account).text("Kp. " + QByteArray::number(n % 90 + 1) + " Desa Sukamaju")
                .date(l.foreclosureDay).money(loss).money(l.foreclosedValue - loss);
            ayda.endRow();
        }
        if (l.writeOffDay) {
            // Principal follows as the amount at write-off, the amount collected so far and the
            // remainder. The arrears interest at write-off fills both the first and the last
            // interest column.
            debius.text(l.account).text("").text("").text("").date(l.writeOffDay).money(l.writtenOffAmount)
                .money(l.collected).money(l.writtenOff).money(l.writtenOffInterest).money(0).money(0)
                .money(l.writtenOffInterest).text(kind).text("").money(main ? main->value : 0);
            debius.endRow();
        }
        // periodQuality is set only by takeSnapshot at the period, where quality() gives 1 to 5,
        // so this row needs the loan to have been listed then.
        if (l.syndicated && l.periodQuality > 0) {
            // The loan's standing report attributes as the loan import would
            // write them, marked as a syndicated loan (jenis "01").
            const Customer& c = ctx_.customers[size_t(l.customer)];
            const char* payment = l.instalmentUnit == 'B' ? "3" : "2";
            qint64 liquid = 0;
            for (const Collateral& item : l.collateral)
                if (item.kind <= '3')
                    liquid += item.value;
            const qint64 provision = l.periodProvision;
            const qint64 balance = l.periodOutstanding;
            // plafon_efektif gets the balance less principal arrears. baki_debet_neto gets the
            // balance less unamortised fee plus unamortised cost.
            master.text(ctx_.offices[size_t(l.office)].branch).text(c.id).text(c.idNumber.left(25)).text("")
                .text(l.account).text("01")
                .text(l.restructured ? (l.restructured <= 1 ? "20" : l.restructured == 2 ? "21" : "22") : "10")
                .text(l.usage).text("20").text(qstrcmp(l.usage, "10") == 0 ? "22" : "10").text(payment).text(payment)
                .date(l.disbursed).date(l.maturity).date(DemoContext::addMonths(l.disbursed, 1)).num(l.periodQuality)
                .date(l.periodQuality == 5 ? l.firstUnpaid + 361 : 0)
                .num(l.periodArrearsPrincipal > 0 ? l.periodDays : 0).num(l.periodDays)
                .money(l.periodArrearsPrincipal).money(l.periodArrearsInterest).text("875").text("")
                .text(sectorReport(l.sector)).text(l.businessSize).text(ctx_.offices[size_t(l.office)].regency)
                .rate(l.rate).text("22").text("000").money(0).money(liquid).money(l.periodCounted).money(0)
                .money(l.limit).money(balance - l.periodArrearsPrincipal).money(balance).money(provision)
                .money(l.periodCost).money(0).money(0).money(balance - provision + l.periodCost).money(l.periodPpap).money(0).money(l.periodPyad)
                .money(l.periodQuality >= 3 ? l.periodArrearsInterest : 0).text("00").text("9").text("10").text("99")
                .date(firstContract[size_t(l.customer)]).date(l.disbursed).text("").money(0).money(0).money(0)
                .text("3").text("2");
            master.endRow();
        }
        ++n;
    }
}

} // namespace mirel::demo
