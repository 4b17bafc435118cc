// Export All of a month whose Form 0600 holds 1,000,000 loans (generated; any
// count as the first argument), against the server's own dump of the same
// rows (`SELECT ... INTO OUTFILE` of the form's columns, same selection)
// measured in the same run, in turn for a number of rounds (the second
// argument, 3). Export All runs headless (no gauge, as in a script) and with a
// gauge on screen, for which it counts each form's rows first. Prints each
// round, the best times, their ratios, and the program's peak memory before
// and after the exports.
#include "BenchServer.h"
#include "core/data/Session.h"
#include "core/base/Progress.h"
#include "core/data/DataModule.h"
#include "core/schema/Migrations.h"
#include "core/export/ExportAll.h"
#include "core/forms/FormCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace mirel;

namespace {

// The desktop's gauge without a screen: its rows are counted first.
class ShownGauge final : public Progress {
public:
    void start(const QString&, qint64) override {}
    void step(qint64) override {}
    void finish() override {}
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_export_all: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const int rows = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int rounds = std::max(1, argc >= 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 3);
    const QString database = QStringLiteral("mirel_bench_export");
    bench::WorkingDatabase fresh(database, database, SharedTables::Own);
    DataModule& dm = fresh.dm;
    QElapsedTimer t;
    t.start();
    bench::FillLoans(dm.con(), rows);
    const double filled = bench::Seconds(t);
    const double before = bench::PeakMiB();

    QTemporaryDir out;
    const exports::ExportAllRequest request = bench::DecemberFiles(out.path());
    NullProgress forms, headless;
    ShownGauge gauge;
    // The server's own dump of the same rows and columns.
    QStringList columns;
    for (const forms::ColumnDecl& c : forms::FindForm(QStringLiteral("0600"))->columns)
        columns << QLatin1Char('`') + QString::fromUtf8(c.name) + QLatin1Char('`');
    const QString dump = QDir(out.path()).filePath(QStringLiteral("server-dump.txt"));

    std::printf("rows of Form 0600:           %d (filled in %.1f s)\n", rows, filled);
    // Other builds share the machine: each side's best of the rounds, taken in turn.
    double exported = 0, counted = 0, server = 0, after = 0;
    qint64 written = 0;
    bool completed = true;
    const auto exportAll = [&](Progress& records) {
        t.restart();
        const exports::ExportAllResult result = exports::RunExportAll(dm, request, forms, records);
        const double time = bench::Seconds(t);
        after = bench::PeakMiB();
        completed = completed && result.outcome == exports::ExportOutcome::Completed;
        for (const exports::ExportedFile& f : result.files)
            if (f.formCode == QLatin1String("0600"))
                written = f.records;
        return time;
    };
    for (int round = 1; round <= rounds; ++round) {
        const double exportTime = exportAll(headless);
        const double countedTime = exportAll(gauge);

        QFile::remove(dump);
        t.restart();
        dm.con().exec(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(" INTO OUTFILE '") + dump +
                      QStringLiteral("' FIELDS TERMINATED BY '|' LINES TERMINATED BY '\r\n' FROM mirel_f0600 "
                                     "WHERE baki_debet > 0"));
        const double dumpTime = bench::Seconds(t);
        QFile::remove(dump);
        std::printf("round %d: Export All %.2f s (with a gauge %.2f s), server dump %.2f s\n", round, exportTime,
                    countedTime, dumpTime);
        exported = round == 1 ? exportTime : std::min(exported, exportTime);
        counted = round == 1 ? countedTime : std::min(counted, countedTime);
        server = round == 1 ? dumpTime : std::min(server, dumpTime);
    }

    std::printf("Export All, every form:      %8.2f s (best of %d; %lld records of 0600)\n", exported, rounds,
                static_cast<long long>(written));
    std::printf("... with a gauge (counted):  %8.2f s (best of %d; the rows counted first)\n", counted, rounds);
    std::printf("server dump of the rows:     %8.2f s (best of %d; reference)\n", server, rounds);
    std::printf("ratio export / dump:         %8.2f\n", exported / server);
    std::printf("ratio with a gauge / dump:   %8.2f\n", counted / server);
    std::printf("peak memory before export:   %8.1f MiB\n", before);
    std::printf("peak memory after export:    %8.1f MiB\n", after);
    dm.con().exec(QStringLiteral("DROP DATABASE ") + database);
    return completed ? 0 : 1;
}
