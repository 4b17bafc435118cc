// Save Point and Update Status of a month whose Form 0600 holds 1,000,000
// loans (any count as the first argument), each against the server's own
// INSERT ... SELECT of the same rows measured in the same run: the copy of
// the form table into an empty table, and the copy of that into a table like
// the archive under a code. Prints both times and the ratios.
#include "BenchServer.h"
#include "core/archive/MonthArchive.h"
#include "core/base/Progress.h"
#include "core/forms/FormCatalog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace mirel;

namespace {
double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_month_archive: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const int rows = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const QString database = QStringLiteral("mirel_bench_archive");
    bench::WorkingDatabase fresh(database, database, SharedTables::Own);
    DataModule& dm = fresh.dm;
    dm.con().selectDatabase(database);
    fresh.session.UserId = QStringLiteral("BENCH");
    QElapsedTimer t;
    t.start();
    bench::FillLoans(dm.con(), rows);
    std::printf("rows of Form 0600:           %d (filled in %.1f s)\n", rows, seconds(t));

    // The references: the server copying the same rows, as plainly as it can.
    QStringList columns;
    for (const forms::ColumnDecl& c : forms::FindForm(u"0600")->columns)
        columns << QLatin1Char('`') + QString::fromUtf8(c.name) + QLatin1Char('`');
    const QString list = columns.join(QStringLiteral(", "));
    dm.con().exec(QStringLiteral("CREATE TABLE ref_copy SELECT * FROM mirel_f0600 LIMIT 0"));
    dm.con().exec(QStringLiteral("CREATE TABLE ref_arsip LIKE mirel_f0600_arsip"));
    t.restart();
    dm.con().exec(QStringLiteral("INSERT INTO ref_copy SELECT * FROM mirel_f0600"));
    const double copyReference = seconds(t);
    t.restart();
    dm.con().exec(QStringLiteral("INSERT INTO ref_arsip (") + list + QStringLiteral(", kode_arsip) SELECT ") + list +
                  QStringLiteral(", '1_122024' FROM ref_copy"));
    const double archiveReference = seconds(t);

    const ArchiveRequest request{.choice = {.period = ReportMonth(QDate(2024, 12, 31))},
                                 .institutionCode = QStringLiteral("600999"),
                                 .offerRetry = false};
    NullProgress forms;
    t.restart();
    const ArchiveOutcome saved = RunSavePoint(dm, request, forms).outcome;
    const double savePoint = seconds(t);
    t.restart();
    const ArchiveOutcome archived = RunUpdateStatus(dm, request, forms).outcome;
    const double updateStatus = seconds(t);

    std::printf("Save Point, every form:      %8.2f s\n", savePoint);
    std::printf("server INSERT ... SELECT:    %8.2f s (reference: form table into an empty copy)\n", copyReference);
    std::printf("ratio save point / copy:     %8.2f\n", savePoint / copyReference);
    std::printf("Update Status, every form:   %8.2f s\n", updateStatus);
    std::printf("server INSERT ... SELECT:    %8.2f s (reference: the copy into an archive table)\n",
                archiveReference);
    std::printf("ratio update status / copy:  %8.2f\n", updateStatus / archiveReference);
    dm.con().exec(QStringLiteral("DROP DATABASE ") + database);
    return saved == ArchiveOutcome::Completed && archived == ArchiveOutcome::Completed ? 0 : 1;
}
