// Import All of Form 0100 on a demo bank of 10 branches (each with a cash
// office) and 12 months, the way the list window runs it, with the ledger
// figures read grouped per office and date, against the reference of the
// per-account routine (GetLedgerBalance: one or two statements per account,
// detail account and office) measured in the same run. Prints both times,
// the ratio and whether both runs stored the same figures; each time is the
// best of three runs.
#include "BenchServer.h"
#include "core/data/Session.h"
#include "core/common/LedgerBalances.h"
#include "core/base/Progress.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/schema/Migrations.h"
#include "core/demo/DemoBank.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/PositionList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace mirel;

namespace {

QString value(db::Connection& con, const QString& sql) {
    db::Result r = con.query(sql);
    return r.next() ? r.text(0) : QString();
}

// Import All of Form 0100 from empty rows; returns seconds.
double importAll(DataModule& dm, const QDate& period, LedgerBalances::Mode mode) {
    dm.con().exec(QStringLiteral("DELETE FROM ") + dm.qualified(QStringLiteral("mirel_f0100")));
    forms::PositionList list(dm, *forms::FindForm(QStringLiteral("0100")), period);
    list.loadBranches();
    list.chooseBranch(0);
    list.ledger().setMode(mode);
    NullProgress lines, branches;
    QElapsedTimer t;
    t.start();
    list.importAll(lines, branches);
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_ledger_import: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const QString core = QStringLiteral("mirel_bench_ledger_core");
    const QString working = QStringLiteral("mirel_bench_ledger");
    demo::DemoBankOptions o;
    o.offices = 10;
    o.months = 12;
    // Optional: a larger bank, `bench_ledger_import LOANS SAVINGS`.
    if (argc >= 3) {
        o.loans = QString::fromLocal8Bit(argv[1]).toInt();
        o.savings = QString::fromLocal8Bit(argv[2]).toInt();
    }
    NullProgress quiet;
    QElapsedTimer t;
    t.start();
    demo::GenerateDemoBank(bench::Server(), core, o, quiet);
    const double generated = double(t.nsecsElapsed()) / 1e9;

    bench::WorkingDatabase fresh(working, core, SharedTables::Views);
    DataModule& dm = fresh.dm;
    const QString lines = value(dm.con(), QStringLiteral("SELECT COUNT(*) FROM ") + core + QStringLiteral(".transaksi_detail"));
    const QString offices = value(dm.con(), QStringLiteral("SELECT COUNT(*) FROM ") + core + QStringLiteral(".app_kode_kantor"));
    const QString branches = value(dm.con(), QStringLiteral("SELECT COUNT(*) FROM ") + core +
                                                 QStringLiteral(".app_kode_kantor WHERE kode_kantor=kode_cabang"));

    dm.con().exec(QStringLiteral("SET SESSION group_concat_max_len = 100000000"));
    const QString figures = QStringLiteral("SELECT MD5(GROUP_CONCAT(sandi_kantor, ':', sandi_pos, '=', jumlah ORDER BY "
                                           "sandi_kantor, sandi_pos)) FROM ") + working + QStringLiteral(".mirel_f0100");
    const QDate period = o.period.lastDay();
    double groupedRead = 0;
    {
        // The two grouped statements of a date alone (the journal of every office).
        LedgerBalances ledger(dm);
        QElapsedTimer read;
        read.start();
        ledger.officeLedgerBalance(QStringLiteral("1"), value(dm.con(), QStringLiteral("SELECT MIN(kode_kantor) FROM ") +
                                                                      core + QStringLiteral(".app_kode_kantor")),
                                   period);
        groupedRead = double(read.nsecsElapsed()) / 1e9;
    }
    // The best of three runs each, so a busy moment of the machine does not decide the ratio.
    const auto best = [&](LedgerBalances::Mode mode) {
        double fastest = importAll(dm, period, mode);
        for (int run = 1; run < 3; ++run)
            fastest = std::min(fastest, importAll(dm, period, mode));
        return fastest;
    };
    const double grouped = best(LedgerBalances::Mode::Grouped);
    const QString groupedFigures = value(dm.con(), figures);
    const double perAccount = best(LedgerBalances::Mode::PerAccount);
    const QString perAccountFigures = value(dm.con(), figures);
    {
        db::Result r = dm.con().query(QStringLiteral("SELECT COUNT(*), SUM(ABS(jumlah)) FROM ") + working +
                                      QStringLiteral(".mirel_f0100"));
        r.next();
        std::printf("demo bank:                    %s branches, %s offices, %s journal lines (generated in %.1f s)\n",
                    qPrintable(branches), qPrintable(offices), qPrintable(lines), generated);
        std::printf("form rows written:            %s\n", qPrintable(r.text(0)));
    }
    std::printf("Import All 0100, grouped:     %8.2f s (of which %.2f s reading the journal of a date)\n", grouped,
                groupedRead);
    std::printf("Import All 0100, per account: %8.2f s (reference)\n", perAccount);
    std::printf("ratio reference / grouped:    %8.1f\n", perAccount / grouped);
    std::printf("same figures:                 %s\n", groupedFigures == perAccountFigures ? "yes" : "NO");
    dm.con().exec(QStringLiteral("DROP DATABASE ") + working);
    dm.con().exec(QStringLiteral("DROP DATABASE ") + core);
    return groupedFigures == perAccountFigures ? 0 : 1;
}
