// Form 0600's pull from core banking on a demo bank of LOANS loans (100,000
// by default) over two month ends: the set-based pull (a loan's first pull
// on the earlier month end, refreshes on the later one) against the
// per-account procedure measured in the same run on the same bank, the
// whole bank and then one branch. Both pulls must leave identical rows.
#include "BenchServer.h"
#include "core/data/Session.h"
#include "core/base/Progress.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/schema/Migrations.h"
#include "core/demo/DemoBank.h"
#include "core/loans/LoanImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace mirel;
using namespace mirel::loans;

namespace {

// Returns the first column of the first row, or an empty QString when the query yields no row;
// digest reads its single MD5 value through it.
QString value(db::Connection& con, const QString& sql) {
    db::Result r = con.query(sql);
    return r.next() ? r.text(0) : QString();
}

// accounts is overwritten by each pull, so after run it holds the later month end's count.
struct Run {
    double first = 0;   // seconds, earlier month end
    double refresh = 0; // seconds, later month end
    qint64 accounts = 0;
    QString digest;     // report and master rows
};

// Both kinds of pull start from identical core data: the constructor snapshots the generated loan
// table once, and run restores it before each pair of pulls.
class Bench {
public:
    Bench(DataModule& dm, const QString& core, const QString& working) : dm_(dm), core_(core), working_(working) {
        exec(QStringLiteral("DROP TABLE IF EXISTS %1.master_generated").arg(core_));
        // Taken before any pull changes the core table, so the snapshot is the bank exactly as
        // generated.
        exec(QStringLiteral("CREATE TABLE %1.master_generated AS SELECT * FROM %1.mirel_f0600_kredit").arg(core_));
        // GROUP_CONCAT cuts its result at group_concat_max_len, so without raising it the digest
        // would hash only the start of the rows and could miss differences further on.
        exec(QStringLiteral("SET SESSION group_concat_max_len = 1000000000"));
    }

    Run run(const QDate& first, const QDate& second, const ReportOffice& office, bool perAccount) {
        // Emptying the report table and restoring the core table first keeps one run's rows from
        // reaching the next.
        exec(QStringLiteral("DELETE FROM %1.mirel_f0600").arg(working_));
        exec(QStringLiteral("DELETE FROM %1.mirel_f0600_kredit").arg(core_));
        exec(QStringLiteral("INSERT INTO %1.mirel_f0600_kredit SELECT * FROM %1.master_generated").arg(core_));
        Run r;
        // The earlier month end must be pulled first, since the later one refreshes the loans it
        // pulled.
        r.first = pull(first, office, perAccount, r);
        r.refresh = pull(second, office, perAccount, r);
        // Both tables' MD5s joined into one string, so main compares the report and the core rows
        // in one test.
        r.digest = digest(working_, QStringLiteral("mirel_f0600")) + digest(core_, QStringLiteral("mirel_f0600_kredit"));
        return r;
    }

private:
    // Only the import call is timed; a failed pull ends the process with 1, so no comparison is
    // made on partial rows.
    double pull(const QDate& date, const ReportOffice& office, bool perAccount, Run& run) {
        NullProgress quiet;
        QElapsedTimer t;
        t.start();
        const LoanImportResult r = perAccount ? ImportLoansPerAccount(dm_, date, office, quiet)
                                              : ImportLoans(dm_, date, office, quiet);
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        if (r.outcome != LoanImportResult::Outcome::Imported) {
            std::fprintf(stderr, "bench_loan_import: the pull failed: %s\n", qPrintable(r.error));
            std::exit(1);
        }
        run.accounts = r.accounts;
        return seconds;
    }
    // Every row with every column, NULL shown.
    QString digest(const QString& database, const QString& table) {
        // Ordering by no_rekening makes the hash independent of the order the server stores rows
        // in; CONCAT_WS skips NULL arguments, hence the IFNULL around every column from columns.
        return value(dm_.con(), QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', %3) ORDER BY no_rekening)) "
                                               "FROM %1.%2")
                                    .arg(database, table, columns(table, database)));
    }
    // Column names in ordinal order, e.g. columns a and b give "IFNULL(`a`, 'NULL'), IFNULL(`b`,
    // 'NULL')".
    QString columns(const QString& table, const QString& database) {
        QStringList out;
        db::Result r = dm_.con().query(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                      "table_schema='%1' AND table_name='%2' ORDER BY ordinal_position")
                                           .arg(database, table));
        while (r.next())
            out << QStringLiteral("IFNULL(`%1`, 'NULL')").arg(r.text(0));
        return out.join(QStringLiteral(", "));
    }
    void exec(const QString& sql) { dm_.con().exec(sql); }

    DataModule& dm_;
    QString core_;
    QString working_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_loan_import: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const QString core = QStringLiteral("mirel_bench_loans_core");
    const QString working = QStringLiteral("mirel_bench_loans");
    demo::DemoBankOptions o;
    o.offices = 10;
    o.months = 2;
    // A first argument that is not a number gives toInt's 0.
    o.loans = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    o.savings = 2000;
    o.deposits = 1000;
    NullProgress quiet;
    QElapsedTimer t;
    t.start();
    demo::GenerateDemoBank(bench::Server(), core, o, quiet);
    const double generated = double(t.nsecsElapsed()) / 1e9;

    bench::WorkingDatabase fresh(working, core, SharedTables::Views);
    DataModule& dm = fresh.dm;

    const QDate second = o.period.lastDay();
    // Going through the first of the next month gives the previous month end for any month length:
    // 2024-11-30 gives 2024-12-01, then 2024-11-01, then 2024-10-31, where addMonths(-1) alone
    // would give 2024-10-30.
    const QDate first = second.addDays(1).addMonths(-1).addDays(-1);
    const QList<ReportOffice> offices = ReportOffices(dm);
    Bench bench(dm, core, working);
    std::printf("demo bank: %d loans, 10 branches (generated in %.1f s)\n", o.loans, generated);
    std::printf("%-24s %9s %12s %12s %12s %8s\n", "scope", "accounts", "set-based", "per account", "ratio", "same");
    bool same = true;
    // Needs ReportOffices to return at least two entries.
    for (const ReportOffice& office : {offices.front(), offices.at(1)}) {
        const Run set = bench.run(first, second, office, false);
        // Run after the set-based pull but from the same restored core data, so the order does not
        // change the input.
        const Run reference = bench.run(first, second, office, true);
        // Once any scope differs, same stays false and the program ends with 1.
        same = same && set.digest == reference.digest;
        // ratio is per-account time over set-based time, e.g. 12.0 s against 1.5 s prints 8.0; the
        // account count shown is the set-based run's, on both lines.
        const auto line = [&](const QDate& date, double setSeconds, double referenceSeconds) {
            std::printf("%-24s %9lld %10.2f s %10.2f s %12.1f %8s\n",
                        qPrintable(office.text().left(13) + QLatin1Char(' ') + date.toString(Qt::ISODate)),
                        static_cast<long long>(set.accounts), setSeconds, referenceSeconds,
                        referenceSeconds / setSeconds, set.digest == reference.digest ? "yes" : "NO");
        };
        line(first, set.first, reference.first);
        line(second, set.refresh, reference.refresh);
    }
    std::printf("(the earlier month end is most loans' first pull, the later one refreshes them)\n");
    // Both databases are dropped only on this path; a failed pull exits earlier and leaves them.
    dm.con().exec(QStringLiteral("DROP DATABASE ") + working);
    dm.con().exec(QStringLiteral("DROP DATABASE ") + core);
    return same ? 0 : 1;
}
