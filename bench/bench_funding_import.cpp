// The funding side's imports on a demo bank of SAVINGS savings accounts
// (300,000 by default) and DEPOSITS time deposits (50,000), two month ends:
// Form 1100 for the whole bank and for one branch, Form 1200 for the whole
// bank, each set-based against the account-by-account procedure measured in
// the same run on the same bank (inside one transaction too, so the ratio
// counts round trips and per-row work, not commits). Both must leave
// identical rows. A tenth of the accounts carry a reporting master.
#include "BenchServer.h"
#include "core/base/Progress.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/demo/DemoBank.h"
#include "core/forms/catalog/Form1100/SavingsImport.h"
#include "core/forms/catalog/Form1200/DepositImport.h"
#include "core/schema/Migrations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

using namespace mirel;
using namespace mirel::forms;

namespace {

// Returns the first column of the first row as text, or an empty string when the query yields no
// row.
QString value(db::Connection& con, const QString& sql) {
    db::Result r = con.query(sql);
    return r.next() ? r.text(0) : QString();
}

// Times of the first and the second (refresh) date, the accounts the last import returned, and a
// digest of the table afterwards.
struct Run {
    double first = 0;
    double refresh = 0;
    qint64 accounts = 0;
    QString digest;
};

using Pull = std::function<qint64(const QDate&)>;

// Runs one import procedure over two dates on an emptied table of the working database and digests
// what it left, so two procedures can be compared row for row.
class Bench {
public:
    Bench(DataModule& dm, const QString& working) : dm_(dm), working_(working) {
        // The digests concatenate every column of every row; at the server's default length limit
        // they would cover only a prefix.
        dm_.con().exec(QStringLiteral("SET SESSION group_concat_max_len = 1000000000"));
    }

    // Only the table is emptied before the first date; the second date then imports over the rows
    // the first one left, which is what the refresh time measures.
    Run run(const QString& table, const QDate& first, const QDate& second, const Pull& pull) {
        dm_.con().exec(QStringLiteral("DELETE FROM %1.%2").arg(working_, table));
        Run r;
        r.first = timed(first, pull, r);
        r.refresh = timed(second, pull, r);
        // Ordering by no_rekening makes the digest independent of the order the procedures wrote
        // rows in.
        r.digest = value(dm_.con(), QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', %3) ORDER BY no_rekening)) "
                                                   "FROM %1.%2").arg(working_, table, columns(table)));
        return r;
    }

private:
    // run.accounts is overwritten on each call, so after run() it holds the second date's count.
    double timed(const QDate& date, const Pull& pull, Run& run) {
        QElapsedTimer t;
        t.start();
        run.accounts = pull(date);
        return double(t.nsecsElapsed()) / 1e9;
    }
    // Lists the table's columns in their defined order, each wrapped in IFNULL because CONCAT_WS
    // skips NULL arguments, which would let a NULL and a shifted neighbour give the same string.
    QString columns(const QString& table) {
        QStringList out;
        db::Result r = dm_.con().query(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                      "table_schema='%1' AND table_name='%2' ORDER BY ordinal_position")
                                           .arg(working_, table));
        while (r.next())
            out << QStringLiteral("IFNULL(`%1`, 'NULL')").arg(r.text(0));
        return out.join(QStringLiteral(", "));
    }

    DataModule& dm_;
    QString working_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_funding_import: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const QString core = QStringLiteral("mirel_bench_funding_core");
    const QString working = QStringLiteral("mirel_bench_funding");
    // Few loans, since only the funding imports are measured.
    demo::DemoBankOptions o;
    o.offices = 10;
    o.months = 2;
    o.loans = 1000;
    o.savings = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 300000;
    o.deposits = argc >= 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 50000;
    NullProgress quiet;
    QElapsedTimer t;
    t.start();
    demo::GenerateDemoBank(bench::Server(), core, o, quiet);
    const double generated = double(t.nsecsElapsed()) / 1e9;

    // The working database reads the generated core through views.
    bench::WorkingDatabase fresh(working, core, SharedTables::Views);
    DataModule& dm = fresh.dm;
    // Reporting masters for a tenth of the accounts: codes, a reason, a cost.
    for (const auto& [master, source] : {std::pair{"mirel_f1100_tabungan", "tabung"}, {"mirel_f1200_deposito", "deposito"}})
        dm.con().exec(QStringLiteral("INSERT INTO %1.%2 (kode_kantor, nasabah_id, no_rekening, hubungan_bank, "
                                     "golongan_nasabah, lokasi_nasabah, nominal_diblokir, alasan_blokir, "
                                     "biaya_transaksi_belum_amortisasi) SELECT kode_kantor, nasabah_id, no_rekening, "
                                     "'11', '875', '0391', IF(MOD(CRC32(no_rekening), 3) = 0, 1000, 0), "
                                     "IF(MOD(CRC32(no_rekening), 2) = 0, '01', ''), 500 FROM `%3`.%4 WHERE "
                                     "MOD(CRC32(no_rekening), 10) = 0")
                         .arg(working, QLatin1String(master), core, QLatin1String(source)));

    const QDate second = o.period.lastDay();
    // Adding a day first lands on the first of the next month, so going back a month and a day
    // gives the previous month's last day; calling addMonths(-1) on the end of a 30-day month
    // would instead give the 30th of a 31-day month.
    const QDate first = second.addDays(1).addMonths(-1).addDays(-1);
    const QList<Office> offices = ReportOffices(dm);
    Bench bench(dm, working);
    // The reference inside one transaction, as the statements run.
    const auto inOne = [&](const std::function<qint64()>& work) {
        db::Transaction tx(dm.con());
        const qint64 n = work();
        tx.commit();
        return n;
    };
    std::printf("demo bank: %d savings, %d deposits, 10 branches (generated in %.1f s)\n", o.savings, o.deposits,
                generated);
    std::printf("%-32s %9s %12s %12s %8s %6s\n", "import, scope, date", "accounts", "set-based", "per account", "ratio",
                "same");
    bool same = true;
    double wholeSavings = 0;
    const auto report = [&](const char* name, const QString& scope, const Pull& set, const Pull& reference,
                            const QString& table) {
        // Set-based first, then the reference; each run empties the table itself.
        const Run s = bench.run(table, first, second, set);
        const Run r = bench.run(table, first, second, reference);
        // One mismatch in any import makes the whole bench fail.
        same = same && s.digest == r.digest;
        const auto line = [&](const QDate& date, double setSeconds, double referenceSeconds) {
            // Both lines print s.accounts, which holds the second date's count, and the ratio is
            // reference time over set-based time.
            std::printf("%-32s %9lld %10.2f s %10.2f s %8.1f %6s\n",
                        qPrintable(QString::fromLatin1(name) + QLatin1Char(' ') + scope + QLatin1Char(' ') +
                                   date.toString(Qt::ISODate)),
                        static_cast<long long>(s.accounts), setSeconds, referenceSeconds, referenceSeconds / setSeconds,
                        s.digest == r.digest ? "yes" : "NO");
        };
        line(first, s.first, r.first);
        line(second, s.refresh, r.refresh);
        return s;
    };
    // The first two report offices; the scope label is "all" for the consolidated one, otherwise
    // the branch code.
    for (const Office& office : {offices.front(), offices.at(1)}) {
        const QString scope = office.consolidated() ? QStringLiteral("all") : office.sandiCabang;
        const Run s = report(
            "1100", scope, [&](const QDate& d) { return savings::ImportSavings(dm, d, office); },
            [&](const QDate& d) { return inOne([&] { return savings::ImportSavingsPerAccount(dm, d, office); }); },
            QStringLiteral("mirel_f1100"));
        // The slower of the two dates of the set-based whole-bank import is the figure held
        // against the 30 s target.
        if (office.consolidated())
            wholeSavings = std::max(s.first, s.refresh);
    }
    // The deposit import takes no office, so Form 1200 is measured for the whole bank only.
    report(
        "1200", QStringLiteral("all"), [&](const QDate& d) { return deposits::ImportDeposits(dm, d); },
        [&](const QDate& d) { return inOne([&] { return deposits::ImportDepositsPerAccount(dm, d); }); },
        QStringLiteral("mirel_f1200"));
    std::printf("whole-bank savings import: %.1f s (target under 30 s)\n", wholeSavings);
    dm.con().exec(QStringLiteral("DROP DATABASE ") + working);
    dm.con().exec(QStringLiteral("DROP DATABASE ") + core);
    // Non-zero when any import left different rows than its reference.
    return same ? 0 : 1;
}
