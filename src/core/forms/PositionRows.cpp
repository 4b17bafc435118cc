/*
 * Reads and writes the position list's two tables: the line table, with codes, captions, mapping
 * columns, parents and flags, and the form table, which holds the amounts per line and, where it
 * has sandi_kantor, per branch. The constructor checks every table and column name and derives
 * from the form declaration the amount columns, their computed expressions and the grid layout.
 * Writes go through exec, which records a failure in failed_ and, while stopAtFailure_ is set,
 * skips later statements. Amount writes are inserts that update on a duplicate key, followed by a
 * refresh of the computed columns for the lines touched. PositionEdits checks the row and slot,
 * writes through these functions, then lets the form's rules recompute parents and react.
 */
#include "core/forms/PositionRows.h"

#include "core/base/SqlText.h"
#include "core/base/Text.h"
#include "core/common/SqlRunner.h"
#include "core/data/DataModule.h"
#include "core/data/Db.h"
#include "core/forms/PositionRules.h"

#include <cstring>
#include <stdexcept>

namespace mirel::forms {

namespace {

// Converts the declaration's C strings as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }

// Only these column types count as amount columns.
bool isAmountType(ColumnType t) {
    return t == ColumnType::Number || t == ColumnType::Integer || t == ColumnType::SmallInt;
}

void requireName(const QString& name) {
    // Names are written into the SQL text unquoted, so each must pass IsPlainName, or construction
    // throws.
    if (!db::IsPlainName(name))
        throw std::invalid_argument("position list: not a plain name: " + name.toStdString());
}

QString quotedList(const QStringList& values) {
    // Each value is quoted with QuoteSql and joined with commas, for use inside IN lists.
    QStringList quoted;
    for (const QString& v : values)
        quoted << QuoteSql(v);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

// A line is editable only with a non-blank code that is neither a heading nor a total.
bool PositionRow::editable() const { return !IsBlank(code) && !header && !total; }

PositionRows::PositionRows(DataModule& dm, const FormDecl& form, const PositionRules& rules) : dm_(dm), form_(form) {
    // Construction throws unless the form is declared as a position list and has a line table.
    if (form.shape != FormShape::PositionList || !form.positions)
        throw std::invalid_argument("position list: form has no line table");
    const PositionDecl& p = *form.positions;
    requireName(u(form.table));
    requireName(u(p.table));
    requireName(u(p.captionColumn));
    for (const ColumnDecl& c : form.columns) {
        // The presence of a sandi_kantor column alone makes the form keyed by branch.
        if (std::strcmp(c.name, "sandi_kantor") == 0)
            hasBranches_ = true;
        if (isAmountType(c.type)) {
            requireName(u(c.name));
            amountColumns_ << u(c.name);
            // computed_ runs parallel to amountColumns_, with an empty string for a stored column,
            // so index a names the same column in both.
            computed_ << (c.computedAs ? u(c.computedAs) : QString());
        }
    }
    for (const char* m : p.mappingColumns) {
        requireName(u(m));
        mappingColumns_ << u(m);
    }
    if (amountColumns_.isEmpty())
        throw std::invalid_argument("position list: form has no amount column");

    auto amountCaption = [&](int slot) { return u(form.findColumn(amountColumns_[slot].toUtf8().constData())->caption); };
    auto amountFormat = [&](int slot) { return u(form.findColumn(amountColumns_[slot].toUtf8().constData())->format); };
    auto amount = [&](int slot) {
        return PositionGridColumn{GridRole::Amount, amountColumns_[slot], amountCaption(slot), amountFormat(slot), slot};
    };
    // The grid starts with code and caption, which take slot -1 because they have no mapping or
    // amount slot.
    gridColumns_ << PositionGridColumn{GridRole::Code, QStringLiteral("sandi"), QStringLiteral("Sandi Pos"), {}, -1}
                 << PositionGridColumn{GridRole::Caption, u(p.captionColumn), u(rules.captionTitle), {}, -1};
    QList<bool> placed(amountColumns_.size(), false);
    // A single mapping follows the caption. Several mappings each sit beside the amount they feed:
    // with mappings m0, m1 and amounts a0, a1, a2 the grid is code, caption, m0, a0, m1, a1, a2.
    if (mappingColumns_.size() == 1) {
        gridColumns_ << PositionGridColumn{GridRole::Mapping, mappingColumns_[0], QStringLiteral("Kode Perkiraan"), {}, 0};
    } else {
        // Each mapping beside the amount it feeds.
        for (int m = 0; m < mappingColumns_.size(); ++m) {
            const int slot = amountSlotOfMapping(m);
            gridColumns_ << PositionGridColumn{GridRole::Mapping, mappingColumns_[m],
                                               QStringLiteral("Kode Perk ") + amountCaption(slot), {}, m}
                         << amount(slot);
            placed[slot] = true;
        }
    }
    // Amounts not already placed beside a mapping are appended in declaration order.
    for (int a = 0; a < amountColumns_.size(); ++a)
        if (!placed[a])
            gridColumns_ << amount(a);
}

bool PositionRows::exec(const QString& statement, bool log) {
    // Once a statement has failed and stopAtFailure_ is set, later statements are not run and
    // return false.
    if (failed_ && stopAtFailure_)
        return false;
    const bool ok = ExecSql(dm_, statement, log);
    // A failure stays recorded across later successful statements.
    failed_ = failed_ || !ok;
    return ok;
}

QString PositionRows::formTable() const { return dm_.qualified(u(form_.table)); }
QString PositionRows::positionTable() const { return dm_.qualified(u(form_.positions->table)); }

int PositionRows::amountSlotOfMapping(int mappingSlot) const {
    // With several mappings, mapping i feeds amount i. Otherwise the jumlah column is fed, or the
    // first amount when there is no jumlah; e.g. one mapping with amounts {saldo, jumlah} gives 1.
    if (mappingColumns_.size() > 1 && mappingSlot < amountColumns_.size())
        return mappingSlot;
    const int jumlah = amountColumns_.indexOf(QStringLiteral("jumlah"));
    return jumlah >= 0 ? jumlah : 0;
}

QString PositionRows::branchCondition(const QString& branch) const {
    // The result ends in " AND " so that callers can append the next condition; it is empty on
    // forms without branches, where branch is ignored.
    return hasBranches_ ? QStringLiteral("sandi_kantor=") + QuoteSql(branch) + QStringLiteral(" AND ") : QString();
}

Decimal PositionRows::decimalValue(const QString& query) {
    // The query is tagged with the user's login; the result is the first column of the first row,
    // or a default Decimal when no row comes back.
    db::Result r = dm_.con().query(TagStatement(dm_.session().UserLogin, query));
    return r.next() ? r.decimal(0) : Decimal();
}

std::vector<PositionRow> PositionRows::read(const QString& branch) {
    const PositionDecl& p = *form_.positions;
    // Column order is id, sandi, caption, the m mappings, parent, total, header, sign,
    // f.sandi_pos, then the amounts; with m = 2, parent is at 5 and the amounts start at 10.
    QString sql = QStringLiteral("SELECT p.id, p.sandi, p.") + u(p.captionColumn);
    for (const QString& m : mappingColumns_)
        sql += QStringLiteral(", p.") + m;
    // IFNULL turns a missing parent into an empty string; a line table without a sign column reads
    // sign 1 for every line.
    sql += QStringLiteral(", IFNULL(p.sandi_induk,''), p.flg_total, p.flg_header, ") +
           (p.signColumn ? QStringLiteral("p.flg_minus") : QStringLiteral("1")) + QStringLiteral(", f.sandi_pos");
    for (const QString& a : amountColumns_)
        sql += QStringLiteral(", f.") + a;
    // The branch belongs to the join, so every line shows once whatever other
    // branches hold.
    sql += QStringLiteral(" FROM ") + positionTable() + QStringLiteral(" p LEFT JOIN ") + formTable() +
           QStringLiteral(" f ON f.sandi_pos=p.sandi");
    if (hasBranches_)
        sql += QStringLiteral(" AND f.sandi_kantor=") + QuoteSql(branch);
    sql += QStringLiteral(" ORDER BY p.id");

    std::vector<PositionRow> rows;
    db::Result r = dm_.con().query(sql);
    const int m = int(mappingColumns_.size());
    while (r.next()) {
        PositionRow row;
        row.id = int(r.toInt(0));
        row.code = r.text(1);
        row.caption = r.text(2);
        for (int i = 0; i < m; ++i)
            row.mappings << r.text(3 + i);
        row.parent = r.text(3 + m);
        row.total = r.toInt(4 + m) == 1;
        row.header = r.toInt(5 + m) == 1;
        row.sign = int(r.toInt(6 + m));
        // hasRow tells whether the join found a form row, judged by the joined sandi_pos being
        // non-null.
        row.hasRow = !r.isNull(7 + m);
        for (int a = 0; a < amountColumns_.size(); ++a)
            row.amounts.push_back(r.decimal(8 + m + a));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool PositionRows::createIfNone(const QString& branch) {
    const QString where = hasBranches_ ? QStringLiteral(" WHERE sandi_kantor=") + QuoteSql(branch) : QString();
    // When any row already exists for the branch, or any row at all on a whole-bank form, nothing
    // is inserted and the result is false.
    if (!decimalValue(QStringLiteral("SELECT COUNT(*) AS hasil FROM ") + formTable() + where).isZero())
        return false;
    QStringList columns, values;
    // One form row is inserted per line with a non-blank code. sandi_pos is taken from the line's
    // own sandi column rather than from a literal, amounts start at 0, dates at NULL and other
    // columns at ''.
    for (const ColumnDecl& c : form_.columns) {
        const QString name = u(c.name);
        columns << name;
        if (name == QLatin1String("flag_detail"))
            values << QStringLiteral("'D01'");
        else if (name == QLatin1String("sandi_kantor"))
            values << QuoteSql(branch);
        else if (name == QLatin1String("sandi_pos"))
            values << QStringLiteral("sandi");
        else if (isAmountType(c.type))
            values << QStringLiteral("0");
        else if (c.type == ColumnType::Date)
            values << QStringLiteral("NULL");
        else
            values << QStringLiteral("''");
    }
    return exec( QStringLiteral("INSERT INTO ") + formTable() + QStringLiteral(" (") +
                            columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                            values.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + positionTable() +
                            QStringLiteral(" WHERE sandi <> ''"));
}

// Both this and zeroAll act on the whole form table, across every branch.
bool PositionRows::deleteAll() { return exec( QStringLiteral("DELETE FROM ") + formTable()); }

bool PositionRows::zeroAll() {
    QStringList zero;
    for (const QString& a : amountColumns_)
        zero << a + QStringLiteral(" = 0");
    return exec( QStringLiteral("UPDATE ") + formTable() + QStringLiteral(" SET ") + zero.join(QStringLiteral(", ")));
}

bool PositionRows::storeAmounts(const QString& branch, const QString& line, const QStringList& columns,
                                const QList<Decimal>& values) {
    QStringList names, literals, updates;
    // flag_detail is written only where the form declares it, and the branch only on branch forms.
    if (form_.findColumn("flag_detail")) {
        names << QStringLiteral("flag_detail");
        literals << QStringLiteral("'D01'");
    }
    if (hasBranches_) {
        names << QStringLiteral("sandi_kantor");
        literals << QuoteSql(branch);
    }
    names << QStringLiteral("sandi_pos");
    literals << QuoteSql(line);
    for (int i = 0; i < columns.size(); ++i) {
        names << columns[i];
        literals << values[i].toString();
        // When the insert hits an existing key, only the given columns are overwritten; the rest
        // of the row is kept.
        updates << columns[i] + QLatin1Char('=') + values[i].toString();
    }
    const bool ok = exec( QStringLiteral("INSERT INTO ") + formTable() + QStringLiteral(" (") +
                                     names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                     literals.join(QStringLiteral(", ")) + QStringLiteral(") ON DUPLICATE KEY UPDATE ") +
                                     updates.join(QStringLiteral(", ")));
    // Computed columns are refreshed even after a failed insert; the result reports the insert
    // only.
    refreshComputed(branch, {line});
    return ok;
}

void PositionRows::refreshComputed(const QString& branch, const QStringList& lines) {
    QStringList sets;
    // Each computed column is set from its SQL expression; the update is skipped when there are no
    // computed columns or no lines.
    for (int a = 0; a < amountColumns_.size(); ++a)
        if (isComputed(a))
            sets << amountColumns_[a] + QStringLiteral(" = ") + computed_[a];
    if (sets.isEmpty() || lines.isEmpty())
        return;
    exec( QStringLiteral("UPDATE ") + formTable() + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE ") + branchCondition(branch) + QStringLiteral("sandi_pos IN (") +
                     quotedList(lines) + QLatin1Char(')'));
}

void PositionRows::storeSumOf(const QString& branch, const QString& line, const QStringList& lines,
                              const QStringList& parents) {
    QStringList columns, sums;
    // Computed columns are left out because storeAmounts recomputes them from the stored ones.
    for (int a = 0; a < amountColumns_.size(); ++a)
        if (!isComputed(a)) {
            columns << amountColumns_[a];
            sums << QStringLiteral("SUM(") + amountColumns_[a] + QLatin1Char(')');
        }
    QStringList which;
    // Rows are selected by the listed lines or by the children of the listed parents, joined with
    // OR; e.g. lines {A} and parents {P} sum A plus every child of P. With neither list, nothing
    // is stored.
    if (!lines.isEmpty())
        which << QStringLiteral("sandi_pos IN (") + quotedList(lines) + QLatin1Char(')');
    if (!parents.isEmpty())
        which << QStringLiteral("sandi_pos IN (SELECT sandi FROM ") + positionTable() +
                     QStringLiteral(" WHERE sandi_induk IN (") + quotedList(parents) + QStringLiteral("))");
    if (which.isEmpty())
        return;
    db::Result r = dm_.con().query(TagStatement(
        dm_.session().UserLogin, QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                     formTable() + QStringLiteral(" WHERE ") + branchCondition(branch) + QLatin1Char('(') +
                                     which.join(QStringLiteral(" OR ")) + QLatin1Char(')')));
    QList<Decimal> values;
    // When no result row comes back, default Decimals are stored.
    const bool any = r.next();
    for (int c = 0; c < columns.size(); ++c)
        values << (any ? r.decimal(c) : Decimal());
    storeAmounts(branch, line, columns, values);
}

bool PositionRows::storeColumn(const QString& branch, const QString& column,
                               const QList<QPair<QString, Decimal>>& amounts) {
    QString head = QStringLiteral("INSERT INTO ") + formTable() + QStringLiteral(" (");
    QStringList names;
    if (form_.findColumn("flag_detail"))
        names << QStringLiteral("flag_detail");
    if (hasBranches_)
        names << QStringLiteral("sandi_kantor");
    names << QStringLiteral("sandi_pos") << column;
    head += names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
    // On a duplicate key, VALUES(column) takes the amount from the row being inserted.
    const QString tail = QStringLiteral(" ON DUPLICATE KEY UPDATE ") + column + QStringLiteral("=VALUES(") + column +
                         QLatin1Char(')');
    bool ok = true;
    // Rows go out in batches of 500 per statement, e.g. 1,200 amounts make three statements of
    // 500, 500 and 200.
    constexpr qsizetype kRowsPerStatement = 500;
    for (qsizetype from = 0; from < amounts.size(); from += kRowsPerStatement) {
        QStringList rows;
        for (qsizetype i = from; i < std::min(amounts.size(), from + kRowsPerStatement); ++i) {
            QStringList values;
            if (form_.findColumn("flag_detail"))
                values << QStringLiteral("'D01'");
            if (hasBranches_)
                values << QuoteSql(branch);
            values << QuoteSql(amounts[i].first) << amounts[i].second.toString();
            rows << QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        // exec is written first so that it still runs after an earlier batch failed; ok turns
        // false if any batch fails.
        ok = exec( head + rows.join(QStringLiteral(", ")) + tail) && ok;
    }
    QStringList lines;
    for (const auto& [line, amount] : amounts)
        lines << line;
    // Computed columns are refreshed once, for all lines, after every batch.
    refreshComputed(branch, lines);
    return ok;
}

void PositionRows::recomputeParent(const QString& branch, const QString& parent) {
    // A top-level line has a blank parent, so there is nothing to recompute.
    if (IsBlank(parent))
        return;
    QList<Decimal> sums;
    // Each amount column, computed ones included, is summed over the parent's direct children in
    // one query per column; storeAmounts then recomputes the computed ones.
    for (const QString& column : amountColumns_)
        sums << sumOfChildren(branch, {parent}, column);
    storeAmounts(branch, parent, amountColumns_, sums);
}

bool PositionRows::storeMapping(const QString& line, int mappingSlot, const QString& text) {
    // The mapping is written to the line table, so every branch shares it; the statement is
    // written with log set.
    return exec(
                   QStringLiteral("UPDATE ") + positionTable() + QStringLiteral(" SET ") + mappingColumns_[mappingSlot] +
                       QLatin1Char('=') + QuoteSql(text) + QStringLiteral(" WHERE sandi=") + QuoteSql(line),
                   true);
}

Decimal PositionRows::sumOfChildren(const QString& branch, const QStringList& parents, const QString& column) {
    return decimalValue(QStringLiteral("SELECT SUM(") + column + QStringLiteral(") AS total FROM ") + formTable() +
                        QStringLiteral(" WHERE ") + branchCondition(branch) +
                        QStringLiteral("sandi_pos IN (SELECT sandi FROM ") + positionTable() +
                        QStringLiteral(" WHERE sandi_induk IN (") + quotedList(parents) + QStringLiteral("))"));
}

Decimal PositionRows::sumOverBranches(const QString& line, const QString& column, const QStringList& except) {
    // "000" is always left out, together with any branches listed in except.
    const QString branches = except.isEmpty()
                                 ? QStringLiteral("sandi_kantor <> '000'")
                                 : QStringLiteral("sandi_kantor NOT IN ('000', ") + quotedList(except) + QLatin1Char(')');
    return decimalValue(QStringLiteral("SELECT SUM(") + column + QStringLiteral(") AS total FROM ") + formTable() +
                        QStringLiteral(" WHERE ") + branches + QStringLiteral(" AND sandi_pos=") + QuoteSql(line));
}

Decimal PositionRows::lineSum(const QString& branch, const QString& line, const QString& column) {
    return decimalValue(QStringLiteral("SELECT SUM(") + column + QStringLiteral(") AS total FROM ") + formTable() +
                        QStringLiteral(" WHERE ") + branchCondition(branch) + QStringLiteral("sandi_pos=") +
                        QuoteSql(line));
}

Decimal PositionRows::branchSum(const QString& branch, const QString& column) {
    // This and branchRecords filter on sandi_kantor directly, not through branchCondition.
    return decimalValue(QStringLiteral("SELECT SUM(") + column + QStringLiteral(") AS total FROM ") + formTable() +
                        QStringLiteral(" WHERE sandi_kantor=") + QuoteSql(branch));
}

Decimal PositionRows::branchRecords(const QString& branch) {
    return decimalValue(QStringLiteral("SELECT COUNT(*) AS total FROM ") + formTable() +
                        QStringLiteral(" WHERE sandi_kantor=") + QuoteSql(branch));
}

// --- edits ---

bool PositionEdits::saveAmount(const PositionRow& row, int amountSlot, const Decimal& value, const QString& branch) {
    // Refuses blank codes, headings, totals, slots out of range and computed columns.
    if (!row.editable() || amountSlot < 0 || amountSlot >= rows_.amountColumns().size() || rows_.isComputed(amountSlot))
        return false;
    // When the write fails, neither the parent nor the form's afterSave hook is run.
    if (!rows_.storeAmounts(branch, row.code, {rows_.amountColumns()[amountSlot]}, {value}))
        return false;
    afterLineSaved(branch, row.code, row.parent);
    return true;
}

bool PositionEdits::saveMapping(const PositionRow& row, int mappingSlot, const QString& text) {
    // Only saveMapping requires an editable row; setMapping and appendAccount check just for a
    // non-blank code and a valid slot.
    return row.editable() && setMapping(row, mappingSlot, text);
}

bool PositionEdits::setMapping(const PositionRow& row, int mappingSlot, const QString& text) {
    if (IsBlank(row.code) || mappingSlot < 0 || mappingSlot >= rows_.mappingColumns().size())
        return false;
    return rows_.storeMapping(row.code, mappingSlot, text);
}

QString PositionEdits::AppendAccount(const QString& mapping, const QString& account) {
    // Accounts are joined with ';', e.g. "110" and "120" give "110;120"; a blank mapping gives the
    // account alone.
    return IsBlank(mapping) ? account : mapping + QLatin1Char(';') + account;
}

bool PositionEdits::appendAccount(const PositionRow& row, int mappingSlot, const QString& account) {
    // The slot is checked against the row's mappings here, and then against the mapping columns in
    // setMapping.
    if (IsBlank(account) || mappingSlot < 0 || mappingSlot >= row.mappings.size())
        return false;
    return setMapping(row, mappingSlot, AppendAccount(row.mappings[mappingSlot], account));
}

void PositionEdits::afterLineSaved(const QString& branch, const QString& line, const QString& parent) {
    // The parent is recomputed before afterSave runs, so the hook sees the parent's updated
    // amounts.
    if (rules_.parentSums)
        rows_.recomputeParent(branch, parent);
    if (rules_.afterSave)
        rules_.afterSave(figures_, branch, line, parent);
}

} // namespace mirel::forms
