// Export All Excel of a month whose Form 0600 holds 1,000,000 loans
// (generated; any count as the first argument), against Export All's text
// files of the same month measured in the same run, in turn for a number of
// rounds (the second argument, 2). Both run headless. Prints each round, the
// best times, their ratio, and the program's peak memory after the workbooks
// (taken before any text export, so it is theirs).
#include "BenchServer.h"
#include "core/base/Progress.h"
#include "core/data/DataModule.h"
#include "core/excel/ExportAllExcel.h"
#include "core/export/ExportAll.h"
#include "core/schema/Migrations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace mirel;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_export_excel: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const int rows = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int rounds = std::max(1, argc >= 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 2);
    const QString database = QStringLiteral("mirel_bench_excel");
    bench::WorkingDatabase fresh(database, database, SharedTables::Own);
    DataModule& dm = fresh.dm;
    QElapsedTimer t;
    t.start();
    bench::FillLoans(dm.con(), rows);
    const double filled = bench::Seconds(t);
    const double before = bench::PeakMiB();

    QTemporaryDir out;
    const excel::ExportAllExcelRequest request{.files = bench::DecemberFiles(out.path()),
                                               .windowCaption = QStringLiteral("MIREL - BPR Bench (mirel_bench_excel)")};
    NullProgress forms, records;

    std::printf("rows of Form 0600:           %d (filled in %.1f s)\n", rows, filled);
    double workbooks = 0, texts = 0, workbookPeak = 0;
    qint64 written = 0, workbookBytes = 0;
    bool completed = true;
    for (int round = 1; round <= rounds; ++round) {
        t.restart();
        const exports::ExportAllResult excel = excel::RunExportAllExcel(dm, request, forms, records);
        const double excelTime = bench::Seconds(t);
        if (round == 1)
            workbookPeak = bench::PeakMiB();
        completed = completed && excel.outcome == exports::ExportOutcome::Completed;
        for (const exports::ExportedFile& f : excel.files)
            if (f.formCode == QLatin1String("0600")) {
                written = f.records;
                workbookBytes = QFileInfo(f.path).size();
            }

        t.restart();
        const exports::ExportAllResult text = exports::RunExportAll(dm, request.files, forms, records);
        const double textTime = bench::Seconds(t);
        completed = completed && text.outcome == exports::ExportOutcome::Completed;
        std::printf("round %d: Export All Excel %.2f s, Export All %.2f s\n", round, excelTime, textTime);
        workbooks = round == 1 ? excelTime : std::min(workbooks, excelTime);
        texts = round == 1 ? textTime : std::min(texts, textTime);
    }

    std::printf("Export All Excel:            %8.2f s (best of %d; %lld rows of 0600, %.1f MiB workbook)\n",
                workbooks, rounds, static_cast<long long>(written), double(workbookBytes) / (1024.0 * 1024.0));
    std::printf("Export All (text files):     %8.2f s (best of %d; reference)\n", texts, rounds);
    std::printf("ratio workbooks / texts:     %8.2f\n", workbooks / texts);
    std::printf("peak memory before export:   %8.1f MiB\n", before);
    std::printf("peak memory after workbooks: %8.1f MiB\n", workbookPeak);
    dm.con().exec(QStringLiteral("DROP DATABASE ") + database);
    return completed ? 0 : 1;
}
