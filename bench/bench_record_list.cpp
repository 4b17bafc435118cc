// Opens Form 0600's list over 100,000 loans the way the list window does (the
// row count, then the rows on screen) and scrolls through it a screen at a
// time, against the reference of reading the whole table into memory first,
// measured in the same run. Prints the time to the first screen, the time to
// scroll the whole list, the rows held in memory, and the ratios.
#include "BenchServer.h"
#include "core/data/Db.h"
#include "core/schema/Migrations.h"
#include "core/forms/FormCatalog.h"
#include "core/forms/RecordModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

using namespace mirel;

namespace {

constexpr int kRows = 100000;
constexpr int kScreen = 40;

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::ServerConfigured()) {
        std::fprintf(stderr, "bench_record_list: set MIREL_TEST_DB_HOST/_PORT/_USER/_PASSWORD\n");
        return 2;
    }
    const QString database = QStringLiteral("mirel_bench_record_list");
    db::Connection con;
    con.open(bench::Server());
    con.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + database);
    InitWorkingDatabase(con, database, database, SharedTables::Own);
    con.exec(QStringLiteral(
        "INSERT INTO mirel_f0600 (no_rekening, sandi_kantor, no_cif, no_identitas, jenis, kualitas, jangka_waktu_mulai, "
        "jangka_waktu_jatuh_tempo, plafon_awal, plafon_efektif, baki_debet, suku_bunga_persentase) "
        "SELECT CONCAT('01-', LPAD(seq, 8, '0')), '001', LPAD(seq, 10, '0'), LPAD(seq * 7919, 16, '3'), '10', "
        "1 + seq % 5, '2023-01-01' + INTERVAL seq % 700 DAY, '2026-01-01' + INTERVAL seq % 900 DAY, seq * 1000, "
        "seq * 1000, seq * 731.25, 12.5 FROM seq_1_to_%1")
                 .arg(kRows));
    const forms::FormDecl& form = *forms::FindForm(QStringLiteral("0600"));

    // The list window: count, then the first screen; then every screen in turn.
    forms::RecordModel model(con, form, database);
    QElapsedTimer t;
    t.start();
    model.reload();
    qint64 cells = 0;
    for (int r = 0; r < kScreen; ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            cells += model.data(model.index(r, c)).toString().size();
    const double pagedOpen = ms(t);
    t.restart();
    for (int top = 0; top < model.rowCount(); top += kScreen)
        for (int r = top; r < std::min(top + kScreen, model.rowCount()); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                cells += model.data(model.index(r, c)).toString().size();
    const double pagedScroll = ms(t);
    const int pagedRowsHeld = model.cachedPages() * forms::RecordModel::kPageRows;

    // Reference: every row read into memory before the first screen shows.
    t.restart();
    std::vector<QStringList> all;
    {
        db::Result r = con.query(QStringLiteral("SELECT * FROM mirel_f0600 ORDER BY no_rekening"));
        while (r.next()) {
            QStringList row;
            for (int c = 0; c < r.columnCount(); ++c)
                row << r.text(c);
            all.push_back(std::move(row));
        }
    }
    const double fullOpen = ms(t);

    std::printf("rows in the list:            %d (%d columns)\n", model.rowCount(), model.columnCount());
    std::printf("first screen, paged model:   %8.1f ms\n", pagedOpen);
    std::printf("first screen, whole table:   %8.1f ms (reference)\n", fullOpen);
    std::printf("ratio reference / paged:     %8.1f\n", fullOpen / pagedOpen);
    std::printf("scroll all, paged model:     %8.1f ms (%.3f ms per screen)\n", pagedScroll,
                pagedScroll / (double(kRows) / kScreen));
    std::printf("rows held, paged model:      %8d\n", pagedRowsHeld);
    std::printf("rows held, whole table:      %8zu\n", all.size());
    std::printf("ratio held whole / paged:    %8.1f\n", double(all.size()) / pagedRowsHeld);
    con.exec(QStringLiteral("DROP DATABASE ") + database);
    return cells > 0 ? 0 : 1;
}
