// Export All of a month whose Form 0600 holds 1,000,000 loans (generated; any
// count as the first argument), against the server's own dump of the same
// rows (`SELECT ... INTO OUTFILE` of the form's columns, same selection)
// measured in the same run. Prints both times, the ratio, and the program's
// peak memory before and after the export.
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
#include <cstdio>

using namespace mirel;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_export_all: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const int rows = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const QString database = QStringLiteral("mirel_bench_export");
    bench::WorkingDatabase fresh(database, database, SharedTables::Own);
    DataModule& dm = fresh.dm;
    QElapsedTimer t;
    t.start();
    bench::FillLoans(dm.con(), rows);
    const double filled = bench::Seconds(t);
    const double before = bench::PeakMiB();

    QTemporaryDir out;
    exports::ExportAllRequest request;
    request.scope.choice.kind = 0;
    request.scope.choice.period = ReportMonth(QDate(2024, 12, 31));
    request.scope.sectorCode = QStringLiteral("010201");
    request.scope.institutionCode = QStringLiteral("600999");
    request.folder = out.path();
    request.confirmKind = false;
    NullProgress forms, records;
    t.restart();
    const exports::ExportAllResult result = exports::RunExportAll(dm, request, forms, records);
    const double exported = bench::Seconds(t);
    const double after = bench::PeakMiB();
    qint64 written = 0;
    for (const exports::ExportedFile& f : result.files)
        if (f.formCode == QLatin1String("0600"))
            written = f.records;

    // The server's own dump of the same rows and columns.
    QStringList columns;
    for (const forms::ColumnDecl& c : forms::FindForm(QStringLiteral("0600"))->columns)
        columns << QLatin1Char('`') + QString::fromUtf8(c.name) + QLatin1Char('`');
    const QString dump = QDir(out.path()).filePath(QStringLiteral("server-dump.txt"));
    t.restart();
    dm.con().exec(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(" INTO OUTFILE '") + dump +
                  QStringLiteral("' FIELDS TERMINATED BY '|' LINES TERMINATED BY '\r\n' FROM mirel_f0600 "
                                 "WHERE baki_debet > 0"));
    const double server = bench::Seconds(t);

    std::printf("rows of Form 0600:           %d (filled in %.1f s)\n", rows, filled);
    std::printf("Export All, every form:      %8.2f s (%lld records of 0600)\n", exported, static_cast<long long>(written));
    std::printf("server dump of the rows:     %8.2f s (reference)\n", server);
    std::printf("ratio export / dump:         %8.2f\n", exported / server);
    std::printf("peak memory before export:   %8.1f MiB\n", before);
    std::printf("peak memory after export:    %8.1f MiB\n", after);
    dm.con().exec(QStringLiteral("DROP DATABASE ") + database);
    return result.outcome == exports::ExportOutcome::Completed ? 0 : 1;
}
