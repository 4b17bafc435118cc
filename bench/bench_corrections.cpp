// Adj PYAD of Form 0600 in percentage mode over LOANS loans of one office
// (100,000 by default): the set-based correction (one statement per pass)
// against the row-by-row procedure (one statement per changed loan) measured
// in the same run on the same rows. Both must leave identical rows.
#include "BenchServer.h"
#include "core/base/Progress.h"
#include "core/forms/Corrections.h"
#include "core/forms/FormCatalog.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

using namespace mirel;
using namespace mirel::forms;

namespace {

// Returns the first column of the first row as text, or an empty string when the query yields no
// row; the runs use it to read their one-row MD5 digest.
QString value(db::Connection& con, const QString& sql) {
    db::Result r = con.query(sql);
    return r.next() ? r.text(0) : QString();
}

// One timed correction: its wall time, what the correction reported (rows changed and the amount
// left), and a digest of every loan's account and PYAD afterwards.
struct Run {
    double seconds = 0;
    CorrectionRun result;
    QString digest;
};

// Refills mirel_f0600 from the bench_loans snapshot first, so the set-based and the row-by-row run
// each start from the same rows whichever runs first.
Run correct(DataModule& dm, const Office& office, bool perRow) {
    dm.con().exec(QStringLiteral("DELETE FROM mirel_f0600"));
    dm.con().exec(QStringLiteral("INSERT INTO mirel_f0600 SELECT * FROM bench_loans"));
    const FormDecl& form = *FindForm(QStringLiteral("0600"));
    const CorrectionDecl& pyad = *FindCorrection(form, u"bt_adj_pyad");
    NullProgress quiet;
    // The clock covers only the correction call; the refill before it and the digest after it are
    // not timed.
    QElapsedTimer t;
    t.start();
    Run run;
    run.result = perRow ? RunCorrectionPerRow(dm, form, pyad, office, quiet) : RunCorrection(dm, form, pyad, office, quiet);
    run.seconds = bench::Seconds(t);
    // GROUP_CONCAT ordered by account makes the digest independent of row order; it relies on the
    // group_concat_max_len raised in main, since a truncated concatenation would compare only a
    // prefix of the rows.
    run.digest = value(dm.con(), QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', no_rekening, pyad) ORDER BY "
                                                "no_rekening)) FROM mirel_f0600"));
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_corrections: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    // QString::toInt yields 0 for text it cannot parse, so a bad argument runs with no loans.
    const int loans = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString working = QStringLiteral("mirel_bench_corrections");
    bench::WorkingDatabase fresh(working, working, SharedTables::Own);
    DataModule& dm = fresh.dm;
    // Needed for the digest: at the server's default limit the concatenation of 100,000 rows would
    // be cut short.
    dm.con().exec(QStringLiteral("SET SESSION group_concat_max_len = 1000000000"));
    // Accrued interest of 0.37 to 5,000.36 per loan, the quality 1 or 2 that the correction may touch.
    dm.con().exec(QStringLiteral("INSERT INTO mirel_f0600 (sandi_kantor, no_rekening, kualitas, baki_debet, pyad) "
                                 "SELECT '001', CONCAT('01-', LPAD(seq, 9, '0')), IF(MOD(seq, 3) = 0, '2', '1'), "
                                 "1000000, MOD(seq * 7919, 500000) / 100 + 0.37 FROM seq_1_to_%1")
                      .arg(loans));
    // The snapshot is taken before the ledger row goes into mirel_f0900, so each refill restores
    // only the loans.
    dm.con().exec(QStringLiteral("CREATE TABLE bench_loans AS SELECT * FROM mirel_f0600"));
    // The ledger 0.1% above the loans: a difference above 1000, below the row count.
    const Office office{.kodeKantor = QStringLiteral("001"), .kodeCabang = QStringLiteral("001"),
                        .sandiCabang = QStringLiteral("001"), .name = QStringLiteral("PUSAT")};
    const Decimal nominative = Reconcile(dm, *FindForm(QStringLiteral("0600")), office).figures[3].nominative;
    // millionths / 1,000,000,000 is the nominative in whole units divided by 1000 (0.1%),
    // truncated; it is capped at 90% of the loan count, so with 100,000 loans the difference is at
    // most 90,000.
    const Decimal difference =
        Decimal::fromInt(std::min<qint64>(qint64(loans) * 9 / 10, qint64(nominative.millionths() / 1000000000)));
    // The ledger figure is set to the loans' nominative plus the difference, which is the gap the
    // correction then works off.
    dm.con().exec(QStringLiteral("INSERT INTO mirel_f0900 (flag_detail, sandi_kantor, sandi_pos, jumlah) VALUES "
                                 "('D01', '001', '1299010200', %1)")
                      .arg((nominative + difference).toString()));

    const Run set = correct(dm, office, false);
    const Run reference = correct(dm, office, true);
    // Both the rows and the reported count of changed rows must match.
    const bool same = set.digest == reference.digest && set.result.changed == reference.result.changed;
    std::printf("Adj PYAD, percentage mode: %d loans, difference %s\n", loans, qPrintable(difference.toString(2)));
    std::printf("%-12s %12s %12s %12s\n", "", "rows changed", "seconds", "left");
    std::printf("%-12s %12lld %10.2f s %12s\n", "set-based", static_cast<long long>(set.result.changed), set.seconds,
                qPrintable(set.result.remaining.toString(2)));
    std::printf("%-12s %12lld %10.2f s %12s\n", "row by row", static_cast<long long>(reference.result.changed),
                reference.seconds, qPrintable(reference.result.remaining.toString(2)));
    // Above 1 means the row-by-row procedure was slower by that factor.
    std::printf("ratio %.1f, same rows: %s\n", reference.seconds / set.seconds, same ? "yes" : "NO");
    // With MIREL_BENCH_KEEP set, the database is left in place.
    if (!qEnvironmentVariableIsSet("MIREL_BENCH_KEEP")) // kept to look into the statements
        dm.con().exec(QStringLiteral("DROP DATABASE ") + working);
    return same ? 0 : 1;
}
