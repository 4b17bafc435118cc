// The month's validation of a month whose Form 0600 holds 100,000 loans
// (generated; any count as the first argument), against Export All of the
// same month measured in the same run: what checking before sending costs
// beside writing the files. Prints both times, their ratio, the findings,
// and whether the validation stays within its 30-second budget.
#include "BenchServer.h"
#include "core/base/Progress.h"
#include "core/export/ExportAll.h"
#include "core/validation/Validation.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace mirel;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_validation: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const int rows = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int rounds = std::max(1, argc >= 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 3);
    const QString database = QStringLiteral("mirel_bench_validation");
    bench::WorkingDatabase fresh(database, database, SharedTables::Own);
    DataModule& dm = fresh.dm;
    bench::FillLoans(dm.con(), rows);
    // Each debtor in Form 0016, a collateral row per loan, and one loan in a hundred with an unknown code.
    dm.con().exec(QStringLiteral("INSERT INTO mirel_f0016 (id_pihak_lawan, jenis_identitas, nomor_identitas, nama_nasabah) "
                                 "SELECT no_cif, '1', no_identitas, CONCAT('Nasabah ', no_cif) FROM mirel_f0600"));
    dm.con().exec(QStringLiteral("INSERT INTO mirel_f0601 (sandi_kantor, no_agunan, no_rekening, jenis_agunan, "
                                 "nilai_agunan_nominal, nilai_diperhitungkan_nonlikuid) SELECT sandi_kantor, "
                                 "CONCAT('AG', no_rekening), no_rekening, '211', baki_debet * 1.5, baki_debet FROM mirel_f0600"));
    dm.con().exec(QStringLiteral("UPDATE mirel_f0600 SET jenis_penggunaan = 'ZZ' WHERE MOD(CAST(SUBSTRING(no_rekening, 4) "
                                 "AS UNSIGNED), 100) = 0"));

    QTemporaryDir out;
    const exports::ExportAllRequest request = bench::DecemberFiles(out.path());
    NullProgress none;
    double validated = 1e9, exported = 1e9;
    validation::ValidationResult result;
    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer t;
        t.start();
        result = validation::Validate(dm, {.reportDate = request.scope.choice.period.lastDay()}, none);
        const double v = bench::Seconds(t);
        t.restart();
        NullProgress forms, records;
        const exports::ExportAllResult files = exports::RunExportAll(dm, request, forms, records);
        const double e = bench::Seconds(t);
        if (files.outcome != exports::ExportOutcome::Completed) {
            std::fprintf(stderr, "bench_validation: Export All did not complete\n");
            return 1;
        }
        std::printf("round %d: validation %.2f s, Export All %.2f s\n", round, v, e);
        validated = std::min(validated, v);
        exported = std::min(exported, e);
    }
    std::printf("loans of Form 0600:   %d\n", rows);
    std::printf("findings:             %d errors, %d warnings, %lld failures\n", result.count(validation::Severity::Error),
                result.count(validation::Severity::Warning), static_cast<long long>(result.failures.size()));
    std::printf("validation (best):    %.2f s (budget 30 s: %s)\n", validated, validated <= 30 ? "within" : "OVER");
    std::printf("Export All (best):    %.2f s\n", exported);
    std::printf("ratio validation / Export All: %.2f\n", validated / exported);
    if (!qEnvironmentVariableIsSet("MIREL_BENCH_KEEP"))
        dm.con().exec(QStringLiteral("DROP DATABASE ") + database);
    return result.failures.isEmpty() && validated <= 30 ? 0 : 1;
}
