/*
 * Builds the consolidated rows of branch "000" from the branch rows of a position form's table.
 * KonsolAdds gathers additions per (branch, line) in memory and writes them in batches of INSERT …
 * ON DUPLICATE KEY UPDATE that add to `jumlah`. RunKonsolWalk zeroes the parents, "000" and the
 * given lines, then reads every branch row once and feeds those additions. KonsolSums and
 * RebuildKonsol build "000" directly in SQL. PositionKonsol runs the form's konsol hook when View
 * Konsol goes down, and runs Update Konsol inside one transaction.
 */
#include "core/forms/PositionKonsol.h"

#include "core/base/Progress.h"
#include "core/base/SqlText.h"
#include "core/base/Text.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/data/DbErrorText.h"
#include "core/forms/PositionFigures.h"
#include "core/forms/PositionRows.h"
#include "core/forms/PositionRules.h"

#include <vector>

namespace mirel::forms {

namespace {

const QString kKonsol = QString::fromLatin1(kKonsolBranch);
// With 1200 additions, the rows go out in three statements of 500, 500 and 200.
constexpr int kRowsPerStatement = 500;

} // namespace

void KonsolAdds::add(const QString& branch, const QString& line, const Decimal& amount) {
    // Repeated additions to the same branch and line accumulate, starting from the default
    // Decimal.
    adds_[{branch, line}] += amount;
}

void KonsolAdds::addBoth(const KonsolRow& row, const QString& line, const Decimal& amount) {
    // An amount added both to the row's own branch and to "000".
    add(row.branch, line, amount);
    add(kKonsol, line, amount);
}

void KonsolAdds::write(PositionRows& rows) const {
    QStringList values;
    const auto flush = [&] {
        if (values.isEmpty())
            return;
        // An existing row gets the amount added to its `jumlah`, which is why the walk zeroes rows
        // first. A missing row is inserted with the amount.
        rows.exec(QStringLiteral("INSERT INTO ") + rows.formTable() +
                               QStringLiteral(" (flag_detail, sandi_kantor, sandi_pos, jumlah) VALUES ") +
                               values.join(QStringLiteral(", ")) +
                               QStringLiteral(" ON DUPLICATE KEY UPDATE jumlah = jumlah + VALUES(jumlah)"));
        values.clear();
    };
    for (auto it = adds_.constBegin(); it != adds_.constEnd(); ++it) {
        values << QStringLiteral("('D01', ") + QuoteSql(it.key().first) + QStringLiteral(", ") +
                      QuoteSql(it.key().second) + QStringLiteral(", ") + it.value().toString() + QLatin1Char(')');
        // Flushes each full batch of 500.
        if (values.size() == kRowsPerStatement)
            flush();
    }
    // Writes the last, partial batch.
    flush();
}

void RunKonsolWalk(PositionRows& positions, Progress& gauge, const QStringList& clearedLines,
                   void (*perRow)(KonsolAdds& adds, const KonsolRow& row)) {
    DataModule& dm = positions.dm();
    const QString table = positions.formTable();
    const QString lines = positions.positionTable();
    // Parents are zeroed because the walk adds every child's amount to them. Without this, the old
    // parent amounts would remain and the new ones would be added on top.
    positions.exec(QStringLiteral("UPDATE ") + table +
                    QStringLiteral(" SET jumlah=0 WHERE sandi_pos IN (SELECT DISTINCT sandi_induk FROM ") + lines +
                    QStringLiteral(" WHERE sandi_induk IS NOT NULL)"));
    QStringList cleared;
    for (const QString& line : clearedLines)
        cleared << QuoteSql(line);
    // With no cleared lines only "000" is zeroed. Otherwise the listed lines are zeroed in every
    // branch as well.
    positions.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET jumlah=0 WHERE sandi_kantor='000'") +
                    (cleared.isEmpty() ? QString()
                                       : QStringLiteral(" OR sandi_pos IN (") + cleared.join(QStringLiteral(", ")) +
                                             QLatin1Char(')')));

    // The list over every branch but "000", in line order. A line no branch
    // holds a row of has no amount to add.
    std::vector<KonsolRow> rows;
    {
        // The rows are read after the zeroing, so parents and cleared lines bring 0 themselves and
        // receive only what is added to them.
        db::Result r = dm.con().query(
            QStringLiteral("SELECT f.sandi_kantor, p.sandi, IFNULL(p.sandi_induk,''), f.jumlah FROM ") + lines +
            QStringLiteral(" p JOIN ") + table +
            QStringLiteral(" f ON f.sandi_pos=p.sandi WHERE f.sandi_kantor<>'000' ORDER BY p.id"));
        while (r.next())
            rows.push_back({r.text(0), r.text(1), r.text(2), r.decimal(3)});
    }
    gauge.start(QString(), qint64(rows.size()));
    KonsolAdds adds;
    qint64 done = 0;
    for (const KonsolRow& row : rows) {
        // Each row's own amount goes to the same line in "000".
        if (!IsBlank(row.line))
            adds.add(kKonsol, row.line, row.amount);
        if (perRow)
            perRow(adds, row);
        // For branch 001, line A=5 with parent P adds 5 to 000.A (above), to 001.P and to 000.P.
        if (!IsBlank(row.parent))
            adds.addBoth(row, row.parent, row.amount);
        gauge.step(++done);
    }
    // All additions are written only after the whole walk.
    adds.write(positions);
    gauge.finish();
}

void KonsolSums(PositionRows& rows, const QStringList& lines) {
    // With no lines there is nothing to sum, and no statement runs.
    if (lines.isEmpty())
        return;
    QStringList quoted, sums, updates;
    for (const QString& l : lines)
        quoted << QuoteSql(l);
    for (const QString& c : rows.amountColumns()) {
        sums << QStringLiteral("SUM(") + c + QLatin1Char(')');
        updates << c + QStringLiteral("=VALUES(") + c + QLatin1Char(')');
    }
    const QString table = rows.formTable();
    // Unlike KonsolAdds, existing "000" rows are replaced by the sums (VALUES), not added to.
    // Every amount column is summed over the branches.
    rows.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (flag_detail, sandi_kantor, sandi_pos, ") +
                           rows.amountColumns().join(QStringLiteral(", ")) +
                           QStringLiteral(") SELECT 'D01', '000', sandi_pos, ") + sums.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE sandi_kantor <> '000' AND sandi_pos IN (") +
                           quoted.join(QStringLiteral(", ")) + QStringLiteral(") GROUP BY sandi_pos ON DUPLICATE KEY UPDATE ") +
                           updates.join(QStringLiteral(", ")));
}

void RebuildKonsol(PositionRows& rows) {
    const QString table = rows.formTable();
    // After the delete, "000" holds only lines that some branch has a row of, with `jumlah`
    // summed.
    rows.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE sandi_kantor = '000'"));
    rows.exec(QStringLiteral("INSERT INTO ") + table +
                    QStringLiteral(" (flag_detail, sandi_kantor, sandi_pos, jumlah) SELECT 'D01', '000', sandi_pos, "
                                   "SUM(jumlah) AS total FROM ") +
                    table + QStringLiteral(" WHERE sandi_kantor <> '000' GROUP BY sandi_pos"));
}

void PositionKonsol::set(bool down) {
    // Setting the same state again does nothing. The konsol hook runs only when View Konsol goes
    // down.
    if (down == down_)
        return;
    down_ = down;
    if (down && rules_.konsol)
        rules_.konsol(figures_);
}

// All or nothing, as an import: the first failed statement rolls "000" back.
ImportRun PositionKonsol::update(Progress& rows) {
    ImportRun run;
    // Without an Update Konsol hook, or when the answer is No, the default run is returned and
    // nothing is touched.
    if (!rules_.updateKonsol || !AskRule(prompter_, rules_.updateKonsolQuestion, {}))
        return run;
    PositionRows& positions = figures_.rows();
    try {
        db::Transaction tx(positions.dm().con());
        positions.startRun();
        // Declared after the transaction, so its destructor runs first: endRun() is called before
        // the transaction ends, on every exit path, including the early return and a thrown error.
        struct EndRun {
            PositionRows& rows;
            ~EndRun() { rows.endRun(); }
        } end{positions};
        rules_.updateKonsol(figures_, rows);
        // A statement can fail without throwing. This is checked here and the function returns
        // before commit.
        if (positions.failed()) {
            run.outcome = ImportRun::Outcome::Failed;
            run.error = QStringLiteral("Update Konsol gagal (lihat log kesalahan); data tidak berubah.");
            return run;
        }
        tx.commit();
    } catch (const db::DbError& e) {
        run.outcome = ImportRun::Outcome::Failed;
        // The database error text is masked before it is shown.
        run.error = QStringLiteral("Update Konsol gagal, data tidak berubah: ") + positions.dm().masked(db::DescribeDbError(e));
        return run;
    }
    // The closing message is given only after the commit.
    TellRule(prompter_, rules_.updateKonsolDone, {});
    run.outcome = ImportRun::Outcome::Imported;
    return run;
}

} // namespace mirel::forms
