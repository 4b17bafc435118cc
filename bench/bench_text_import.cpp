// Import TXT of a Form 0600 file of 1,000,000 loans (any count as the first
// argument), written by Export All from generated rows, against the server's
// own LOAD DATA LOCAL INFILE of the same file into the same table, measured in
// the same run. Both replace the table's rows in one transaction. Prints both
// times, the ratio, and the program's peak memory around the import.
#include "BenchServer.h"
#include "core/base/Progress.h"
#include "core/data/DataModule.h"
#include "core/export/ExportAll.h"
#include "core/forms/FormCatalog.h"
#include "core/textimport/TextLoad.h"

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
        std::fprintf(stderr, "bench_text_import: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const int rows = argc >= 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const QString database = QStringLiteral("mirel_bench_text_import");
    bench::WorkingDatabase fresh(database, database, SharedTables::Own);
    DataModule& dm = fresh.dm;
    bench::FillLoans(dm.con(), rows);
    dm.con().exec(QStringLiteral("DELETE FROM mirel_ref_kode_form WHERE kode_form <> '0600'"));

    QTemporaryDir out;
    const exports::ExportAllRequest request = bench::DecemberFiles(out.path());
    NullProgress none;
    if (exports::RunExportAll(dm, request, none, none).outcome != exports::ExportOutcome::Completed)
        return 1;
    const QString file = QDir(out.path()).filePath(QStringLiteral("LBBPRK-0600-R-M-20241231-600999-01.txt"));
    const forms::FormDecl& form = *forms::FindForm(u"0600");
    const double before = bench::PeakMiB();

    QElapsedTimer t;
    t.start();
    textimport::TextLoad load;
    {
        db::Transaction tx(dm.con());
        load = textimport::LoadTextIntoTable(dm.con(), QStringLiteral("`mirel_f0600`"), form, file, none);
        if (!load.ok()) {
            for (const QString& line : load.problems.lines())
                std::fprintf(stderr, "%s\n", qPrintable(line));
            return 1;
        }
        tx.commit();
    }
    const double ours = bench::Seconds(t);
    const double after = bench::PeakMiB();

    // The server's own load of the same file: no checks, its own conversions.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = in.readAll();
    QStringList columns;
    for (const forms::ColumnDecl& c : form.columns)
        columns << db::QuoteIdentifier(QString::fromLatin1(c.name));
    t.restart();
    {
        db::Transaction tx(dm.con());
        dm.con().exec(QStringLiteral("DELETE FROM mirel_f0600"));
        dm.con().loadDataLocal(QStringLiteral("LOAD DATA LOCAL INFILE 'f.txt' INTO TABLE mirel_f0600 CHARACTER SET "
                                              "latin1 FIELDS TERMINATED BY '|' LINES TERMINATED BY '\r\n' "
                                              "IGNORE 1 LINES (") +
                                   columns.join(QLatin1Char(',')) + QLatin1Char(')'),
                               bytes);
        tx.commit();
    }
    const double server = bench::Seconds(t);

    std::printf("lines of the Form 0600 file: %lld (%.0f MiB)\n", static_cast<long long>(load.records),
                double(bytes.size()) / 1048576.0);
    std::printf("Import TXT, checked:         %8.2f s\n", ours);
    std::printf("server LOAD DATA of it:      %8.2f s (reference)\n", server);
    std::printf("ratio import / server load:  %8.2f\n", ours / server);
    std::printf("peak memory before import:   %8.1f MiB\n", before);
    std::printf("peak memory after import:    %8.1f MiB\n", after);
    dm.con().exec(QStringLiteral("DROP DATABASE ") + database);
    return 0;
}
