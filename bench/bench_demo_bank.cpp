// Generates the big demo bank (100,000 loans, 300,000 savings accounts, 12
// months) on the server of MIREL_TEST_DB_* and prints the time, rows per
// second, and the ratio against the server copying the three largest tables
// into fresh tables of the same structure (INSERT ... SELECT): the server's
// own bulk insert rate for the same rows and indexes, measured in the same run.
#include "core/base/Progress.h"
#include "BenchServer.h"
#include "core/data/Db.h"
#include "core/demo/DemoBank.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace mirel;

namespace {

class PrintProgress final : public Progress {
public:
    void start(const QString& label, qint64) override {
        std::fprintf(stderr, "  %6.1f s  %s\n", double(clock_.elapsed()) / 1000.0, qPrintable(label));
    }
    void step(qint64) override {}
    void finish() override {}
    QElapsedTimer clock_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_demo_bank: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const QString database = QStringLiteral("mirel_bench_demo_bank");
    demo::DemoBankOptions options;
    options.loans = 100000;
    options.savings = 300000;
    options.months = 12;

    PrintProgress progress;
    progress.clock_.start();
    QElapsedTimer clock;
    clock.start();
    const demo::DemoBankReport report = demo::GenerateDemoBank(bench::Server(), database, options, progress);
    const double seconds = double(clock.elapsed()) / 1000.0;
    const qint64 rows = report.totalRows();

    db::Connection con;
    db::ConnectOptions o = bench::Server();
    o.database = database;
    con.open(o);
    qint64 referenceRows = 0;
    clock.restart();
    for (const char* table : {"tabtrans", "kretrans", "kre_nominatif_hist"}) {
        const QString t = QString::fromLatin1(table);
        con.exec(QStringLiteral("CREATE TABLE ref_%1 LIKE %1").arg(t));
        referenceRows += qint64(con.exec(QStringLiteral("INSERT INTO ref_%1 SELECT * FROM %1").arg(t)));
    }
    const double referenceSeconds = double(clock.elapsed()) / 1000.0;
    con.exec(QStringLiteral("DROP DATABASE ") + database);

    const double rate = double(rows) / seconds;
    const double referenceRate = double(referenceRows) / referenceSeconds;
    std::printf("demo bank: %lld loans, %lld savings, %lld deposits, %d months\n",
                static_cast<long long>(options.loans), static_cast<long long>(options.savings),
                static_cast<long long>(options.deposits), options.months);
    for (auto it = report.rows.cbegin(); it != report.rows.cend(); ++it)
        if (it.value() >= 100000)
            std::printf("  %-22s %10lld rows\n", qPrintable(it.key()), static_cast<long long>(it.value()));
    std::printf("generated %lld rows in %.1f s: %.0f rows/s\n", static_cast<long long>(rows), seconds, rate);
    std::printf("reference: server copy of %lld rows (INSERT ... SELECT) in %.1f s: %.0f rows/s\n",
                static_cast<long long>(referenceRows), referenceSeconds, referenceRate);
    std::printf("ratio generator / server copy: %.2f\n", rate / referenceRate);
    return 0;
}
