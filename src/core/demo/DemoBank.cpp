/*
 * Builds the whole demo bank. After validating the options, it recreates the core database on a
 * fresh connection and fills it in a fixed order. Offices, holidays, chart, settings and customers
 * come first. Then the loan, savings and deposit books open their accounts, and openBooks balances
 * their opening positions with placements and equity. Each month runs every book in turn, evens
 * out cash at snapshot month ends and closes the year in December. Finally the books and the
 * ledger are written, and two deliberate provision differences are added and reported.
 */
#include "core/demo/DemoBank.h"

#include "core/base/Progress.h"
#include "core/base/Prompter.h"
#include "core/data/DataModule.h"
#include "core/demo/BankSetup.h"
#include "core/demo/BulkTable.h"
#include "core/demo/CoreSchema.h"
#include "core/demo/Customers.h"
#include "core/demo/DemoContext.h"
#include "core/demo/Deposits.h"
#include "core/demo/Loans.h"
#include "core/demo/OwnBooks.h"
#include "core/demo/Placements.h"
#include "core/demo/Savings.h"

#include <QDate>

namespace mirel::demo {

namespace {

// Called before anything is dropped, so options out of range never cost an existing database.
void check(const DemoBankOptions& o) {
    if (o.offices < 1 || o.offices > 99)
        throw DemoOptionsError("--offices takes 1 to 99");
    if (o.loans < 0 || o.savings < 0 || o.deposits < 0)
        throw DemoOptionsError("account counts cannot be negative");
    if (o.months < 1 || o.months > 120)
        throw DemoOptionsError("--months takes 1 to 120");
    if (!o.period.isValid() || o.period.year() < 2000 || o.period.year() > 2098)
        throw DemoOptionsError("--period takes a date from 2000 to 2098");
}

// Opening balances of the offices: the bank's own accounts, then placements
// so that equity comes to about 12% of assets, then equity at the head office.
// Each office's opening journal balances through the inter-office account,
// which adds up to zero over the bank.
void openBooks(DemoContext& ctx, OwnBooks& own, PlacementBook& placements) {
    Ledger& ledger = ctx.ledger;
    const int interOffice = AccountIndex(acct::InterOffice);
    own.open();
    qint64 netAssets = 0, liabilities = 0;
    const auto& chart = DemoChart();
    for (size_t i = 0; i < ctx.offices.size(); ++i) {
        // netAssets sums the inter-office balances the books have posted so far; detail accounts
        // whose code starts with 2, other than inter-office, are summed as liabilities.
        netAssets += ledger.balance(int(i), interOffice);
        for (int a = 0; a < int(chart.size()); ++a)
            if (chart[size_t(a)].detail && chart[size_t(a)].code[0] == '2' && a != interOffice)
                liabilities += ledger.balance(int(i), a);
    }
    // Equity at 12% of assets equals 12/88 of liabilities; e.g. liabilities of 880 give an equity
    // target of 120.
    const qint64 equityTarget = DivRound(liabilities * 12, 88);
    // Amounts are in cents. Placements are at least Rp 500 million, at least 3% of liabilities,
    // and large enough to lift net assets to the equity target.
    const qint64 placed = std::max(std::max<qint64>(qint64(500000000) * 100, DivRound(liabilities * 3, 100)),
                                   equityTarget - netAssets);
    // Rounded to whole Rp 1 million, which is 10^8 cents.
    placements.open(DivRound(placed, 100000000) * 100000000);
    qint64 equity = 0;
    // Equity is read after the placements open, so it includes them.
    for (size_t i = 0; i < ctx.offices.size(); ++i)
        equity += ledger.balance(int(i), interOffice);
    // For example, equity of Rp 2.5 billion gives capital of Rp 1 billion (70% is Rp 1.75 billion,
    // cut down to whole billions) and retained earnings of Rp 1.5 billion.
    const qint64 capital = equity > 0 ? equity * 7 / 10 / 100000000000 * 100000000000 : 0; // whole Rp 1 billion
    ledger.post(ctx.openingDay, 0, Module::GL, "SA", interOffice, AccountIndex(acct::PaidInCapital), capital);
    ledger.post(ctx.openingDay, 0, Module::GL, "SA", interOffice, AccountIndex(acct::RetainedEarnings), equity - capital);
}

// At each month end the offices' vaults are brought back to their usual
// level through the head office, whose surplus or shortfall goes to or comes
// from its current account at a commercial bank.
void balanceCash(DemoContext& ctx, const OwnBooks& own, PlacementBook& placements, const Month& m) {
    const int cash = AccountIndex(acct::Cash);
    const int interOffice = AccountIndex(acct::InterOffice);
    // The loop starts at 1 because the head office's own cash is settled against its bank account
    // after the loop.
    for (size_t i = 1; i < ctx.offices.size(); ++i) {
        const qint64 move = own.usualCash(int(i)) - ctx.ledger.balance(int(i), cash);
        ctx.ledger.post(m.end, int(i), Module::GL, "EOM", cash, interOffice, move);
        ctx.ledger.post(m.end, 0, Module::GL, "EOM", interOffice, cash, move);
    }
    placements.moveCash(m.end, ctx.ledger.balance(0, cash) - own.usualCash(0));
}

} // namespace

QString ReplaceDatabaseQuestion(const QString& database) {
    return QStringLiteral("Database core %1 sudah ada.\r\nHapus dan buat ulang dengan data bank demo ?").arg(database);
}

DemoBankReport GenerateDemoBank(const db::ConnectOptions& server, const QString& database,
                                const DemoBankOptions& options, Progress& progress) {
    check(options);
    db::ConnectOptions o = server;
    // Connects without a default database, since the target database is about to be dropped and
    // recreated.
    o.database.clear();
    o.compress = false; // bulk loads on the same machine: compression only costs time
    db::Connection con;
    con.open(o);
    RecreateCoreDatabase(con, database);

    DemoBankReport report;
    DemoContext ctx(con, options, progress, report);
    MakeOffices(ctx);
    MakeHolidays(ctx);
    WriteChart(ctx);
    WriteBankSettings(ctx);
    const qint64 accounts = qint64(options.loans) + options.savings + options.deposits;
    // At least 60 customers, otherwise two for every three accounts; e.g. 6000 accounts give 4000
    // customers.
    MakeCustomers(ctx, int(std::max<qint64>(60, accounts * 2 / 3)));

    LoanBook loans(ctx);
    SavingsBook savings(ctx);
    DepositBook deposits(ctx);
    PlacementBook placements(ctx);
    OwnBooks own(ctx);
    loans.open();
    savings.open();
    deposits.open();
    // Must follow the books' open() calls, because it balances the opening positions they posted.
    openBooks(ctx, own, placements);

    progress.start(QStringLiteral("Transaksi bulanan"), qint64(ctx.months.size()));
    int done = 0;
    for (const Month& m : ctx.months) {
        own.payDues(m);
        loans.month(m);
        savings.month(m);
        deposits.month(m);
        placements.month(m);
        own.month(m, placements);
        // Cash is evened out only in snapshot months, so the partial month after the period leaves
        // the vaults as they are.
        if (m.snapshot)
            balanceCash(ctx, own, placements, m);
        if (m.yearEnd)
            ctx.ledger.closeYear(m.end);
        progress.step(++done);
    }
    progress.finish();

    progress.start(QStringLiteral("Rekening dan jurnal"), 1);
    loans.finish();
    savings.finish();
    deposits.finish();
    placements.finish();
    {
        BulkTable& masters = ctx.table("transaksi_master", {"trans_id", "tgl_trans", "kode_kantor", "kode_jurnal",
                                                            "no_bukti", "uraian", "modul"});
        BulkTable& details = ctx.table("transaksi_detail", {"trans_id", "master_id", "kode_perk", "debet", "kredit",
                                                            "keterangan"});
        // Written after every book has finished, so all their postings are in the journal.
        ctx.ledger.write(masters, details, ctx.officeCodes);
    }
    // Sends every table filled so far; the query below reads loan history rows that must already
    // be on the server.
    ctx.finishTables();
    // Manual corrections of unamortised provision on two loans: the loan
    // report shows them, the ledger does not.
    {
        db::Result r = con.query(QStringLiteral(
            "SELECT no_rekening, kode_kantor FROM kre_nominatif_hist WHERE tgl_laporan = '") +
            QString::fromLatin1(DateText(ctx.period)) +
            QStringLiteral("' AND saldo_provisi > 1000000 ORDER BY no_rekening LIMIT 2"));
        BulkTable& adj = ctx.table("kre_nominatif_adj", {"no_rekening", "saldo_provisi", "saldo_adm", "saldo_biaya",
                                                          "keterangan"});
        // The first matching loan gets plus Rp 50,000 and the second minus Rp 25,000, both in
        // cents, each reported as core figure minus booked figure.
        qint64 delta = 5000000;
        while (r.next()) {
            adj.text(r.text(0)).money(delta).money(0).money(0).text("Koreksi provisi manual");
            adj.endRow();
            report.differences.append({QStringLiteral("PROVISI"), r.text(0), r.text(1),
                                       QString::fromLatin1(acct::LoanUnamortisedFee), delta});
            delta = -2500000;
        }
    }
    ctx.finishTables();
    progress.finish();
    return report;
}

std::optional<DemoBankReport> CreateDemoBank(DataModule& dm, const DemoBankOptions& options, Progress& progress) {
    check(options);
    const QString database = dm.session().NamaDatabaseCore;
    if (!db::IsPlainName(database))
        throw DemoOptionsError("the core-banking database name may hold only letters, digits and _");
    // Asks only when the database exists; a refusal returns nullopt and leaves the database
    // untouched.
    if (DatabaseExists(dm.con(), database) &&
        !ShowMessageKind(dm.prompter(), 3, ReplaceDatabaseQuestion(database)))
        return std::nullopt;
    // Takes the session connection's options, but GenerateDemoBank opens its own connection with
    // them.
    return GenerateDemoBank(dm.con().options(), database, options, progress);
}

} // namespace mirel::demo
