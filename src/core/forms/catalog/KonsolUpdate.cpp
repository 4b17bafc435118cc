/*
 * Rebuilds the consolidated office "000" and the parent lines of a position form from the
 * branches' rows. RunKonsolWalk first zeroes every parent line, the whole of "000" and the form's
 * cleared lines. It then reads the branch rows, so those zeroed amounts add nothing. Each row's
 * additions gather in one KonsolAdds map, keyed by (branch, line), and write() turns that map into
 * batched INSERT statements. The clearing must run before the read, or the sums would build on
 * stale totals.
 */
#include "core/forms/catalog/KonsolUpdate.h"

#include "core/base/Progress.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/base/Text.h"
#include "core/data/DataModule.h"
#include "core/forms/PositionList.h"

#include <vector>

namespace mirel::forms {

namespace {

// The consolidated office code. The SQL in RunKonsolWalk spells the same "000" literally.
const QString kKonsol = QStringLiteral("000");
// The batch size for write(): 1,200 pending additions go out as statements of 500, 500 and 200
// rows.
constexpr int kRowsPerStatement = 500;

} // namespace

void KonsolAdds::add(const QString& branch, const QString& line, const Decimal& amount) {
    // Repeated additions to the same pair add up in one map entry, so write() emits a single
    // VALUES tuple for each (branch, line).
    adds_[{branch, line}] += amount;
}

void KonsolAdds::addBoth(const KonsolRow& row, const QString& line, const Decimal& amount) {
    add(row.branch, line, amount);
    // The same amount goes to the line in the row's own branch and to the line in "000".
    add(kKonsol, line, amount);
}

void KonsolAdds::write(PositionList& list) const {
    QStringList values;
    const auto flush = [&] {
        // Returning on an empty list means an empty map writes no statement at all.
        if (values.isEmpty())
            return;
        ExecSql(list.dm(), QStringLiteral("INSERT INTO ") + list.formTable() +
                               QStringLiteral(" (flag_detail, sandi_kantor, sandi_pos, jumlah) VALUES ") +
                               values.join(QStringLiteral(", ")) +
                               QStringLiteral(" ON DUPLICATE KEY UPDATE jumlah = jumlah + VALUES(jumlah)"));
        values.clear();
    };
    // QMap iterates in key order: by branch, then by line.
    for (auto it = adds_.constBegin(); it != adds_.constEnd(); ++it) {
        values << QStringLiteral("('D01', ") + QuoteSql(it.key().first) + QStringLiteral(", ") +
                      QuoteSql(it.key().second) + QStringLiteral(", ") + it.value().toString() + QLatin1Char(')');
        // Flushes at exactly 500 rows; the final flush after the loop sends the remainder.
        if (values.size() == kRowsPerStatement)
            flush();
    }
    flush();
}

void RunKonsolWalk(PositionList& list, Progress& gauge, const QStringList& clearedLines,
                   void (*perRow)(KonsolAdds& adds, const KonsolRow& row)) {
    DataModule& dm = list.dm();
    const QString table = list.formTable();
    const QString lines = list.positionTable();
    // Zeroes the parent lines in every branch, so their own rows contribute 0 when read below.
    ExecSql(dm, QStringLiteral("UPDATE ") + table +
                    QStringLiteral(" SET jumlah=0 WHERE sandi_pos IN (SELECT DISTINCT sandi_induk FROM ") + lines +
                    QStringLiteral(" WHERE sandi_induk IS NOT NULL)"));
    QStringList cleared;
    for (const QString& line : clearedLines)
        cleared << QuoteSql(line);
    // The OR clause is appended only when cleared lines were given, which avoids an empty IN ().
    ExecSql(dm, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET jumlah=0 WHERE sandi_kantor='000'") +
                    (cleared.isEmpty() ? QString()
                                       : QStringLiteral(" OR sandi_pos IN (") + cleared.join(QStringLiteral(", ")) +
                                             QLatin1Char(')')));

    // The list over every branch but "000", in line order. A line no branch
    // holds a row of has no amount to add.
    std::vector<KonsolRow> rows;
    {
        // The inner join drops lines that have no row in the form table. ORDER BY p.id gives line
        // order.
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
        if (!IsBlank(row.line))
            adds.add(kKonsol, row.line, row.amount);
        // A form's own additions run before the parent addition. A null hook is skipped.
        if (perRow)
            perRow(adds, row);
        if (!IsBlank(row.parent))
            adds.addBoth(row, row.parent, row.amount);
        gauge.step(++done);
    }
    // Written only once every row has been summed, so each pair gets one upsert.
    adds.write(list);
    gauge.finish();
}

} // namespace mirel::forms
