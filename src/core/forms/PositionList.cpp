#include "core/forms/PositionList.h"

#include <QSet>

#include "core/common/Calendar.h"
#include "core/base/Progress.h"
#include "core/base/Prompter.h"
#include "core/common/SqlRunner.h"
#include "core/base/SqlText.h"
#include "core/base/Text.h"
#include "core/data/Db.h"
#include "core/data/DataModule.h"

#include <cstring>
#include <stdexcept>

namespace mirel::forms {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

bool isAmountType(ColumnType t) {
    return t == ColumnType::Number || t == ColumnType::Integer || t == ColumnType::SmallInt;
}

void requireName(const QString& name) {
    if (!db::IsPlainName(name))
        throw std::invalid_argument("position list: not a plain name: " + name.toStdString());
}

const QLatin1String kKonsolBranch("000");

} // namespace

bool PositionRow::editable() const { return !IsBlank(code) && !header && !total; }

PositionList::PositionList(DataModule& dm, const FormDecl& form, const QDate& reportDate)
    : dm_(dm), form_(form), rules_(PositionRulesFor(form)), reportDate_(reportDate), ledger_(dm) {
    if (form.shape != FormShape::PositionList || !form.positions)
        throw std::invalid_argument("position list: form has no line table");
    const PositionDecl& p = *form.positions;
    requireName(u(form.table));
    requireName(u(p.table));
    requireName(u(p.captionColumn));
    for (const ColumnDecl& c : form.columns) {
        if (std::strcmp(c.name, "sandi_kantor") == 0)
            hasBranches_ = true;
        if (isAmountType(c.type)) {
            requireName(u(c.name));
            amountColumns_ << u(c.name);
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
    gridColumns_ << PositionGridColumn{GridRole::Code, QStringLiteral("sandi"), QStringLiteral("Sandi Pos"), {}, -1}
                 << PositionGridColumn{GridRole::Caption, u(p.captionColumn), u(rules_.captionTitle), {}, -1};
    QList<bool> placed(amountColumns_.size(), false);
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
    for (int a = 0; a < amountColumns_.size(); ++a)
        if (!placed[a])
            gridColumns_ << amount(a);
}

QString PositionList::formTable() const { return dm_.qualified(u(form_.table)); }
QString PositionList::positionTable() const { return dm_.qualified(u(form_.positions->table)); }

int PositionList::amountSlotOfMapping(int mappingSlot) const {
    if (mappingColumns_.size() > 1 && mappingSlot < amountColumns_.size())
        return mappingSlot;
    const int jumlah = amountColumns_.indexOf(QStringLiteral("jumlah"));
    return jumlah >= 0 ? jumlah : 0;
}

QString PositionList::branchCondition(const QString& branch) const {
    return hasBranches_ ? QStringLiteral("sandi_kantor=") + QuoteSql(branch) + QStringLiteral(" AND ") : QString();
}

Decimal PositionList::decimalValue(const QString& query) {
    db::Result r = dm_.con().query(TagStatement(dm_.session().UserLogin, query));
    return r.next() ? r.decimal(0) : Decimal();
}

// --- branches ---

QString PositionList::branchFilter() const {
    return QStringLiteral("WHERE kode_kantor=kode_cabang  AND ((tgl_mulai IS NULL) OR (tgl_mulai < '") +
           reportDate_.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("'))");
}

void PositionList::loadBranches() {
    branches_.clear();
    chosen_ = -1;
    if (!hasBranches_)
        return;
    db::Result r = dm_.con().query(
        QStringLiteral("SELECT sandi_cabang, kode_kantor, CONCAT(sandi_cabang,' - ',nama_kantor) AS nama_kantor, "
                       "nama_database FROM ") +
        dm_.qualified(QStringLiteral("app_kode_kantor")) + QLatin1Char(' ') + branchFilter() +
        QStringLiteral(" ORDER BY kode_kantor"));
    while (r.next())
        branches_ << BranchChoice{r.text(0), r.text(1), r.text(2), r.text(3)};
}

int PositionList::userBranchIndex() {
    if (branches_.isEmpty())
        return -1;
    const Session& s = dm_.session();
    QString branch = s.KodeCabangUser.trimmed();
    if (branch.isEmpty() && !s.KodeKantorUser.trimmed().isEmpty())
        branch = GetBranchCode(dm_, s.KodeKantorUser).trimmed();
    for (int i = 0; i < branches_.size(); ++i)
        if (branches_[i].kodeKantor == branch)
            return i;
    return 0;
}

void PositionList::chooseBranch(int index) {
    if (index < 0 || index >= branches_.size())
        return;
    chosen_ = index;
    createRowsIfNone(branches_[index].sandiCabang);
}

const BranchChoice* PositionList::chosenBranch() const {
    return chosen_ >= 0 && chosen_ < branches_.size() ? &branches_[chosen_] : nullptr;
}

QString PositionList::shownBranch() const {
    if (!hasBranches_)
        return {};
    if (konsol_)
        return kKonsolBranch;
    const BranchChoice* b = chosenBranch();
    return b ? b->sandiCabang : QString();
}

bool PositionList::createRowsIfNone(const QString& branch) {
    const QString where = hasBranches_ ? QStringLiteral(" WHERE sandi_kantor=") + QuoteSql(branch) : QString();
    if (!decimalValue(QStringLiteral("SELECT COUNT(*) AS hasil FROM ") + formTable() + where).isZero())
        return false;
    QStringList columns, values;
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
    return ExecSql(dm_, QStringLiteral("INSERT INTO ") + formTable() + QStringLiteral(" (") +
                            columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                            values.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + positionTable() +
                            QStringLiteral(" WHERE sandi <> ''"));
}

// --- rows ---

std::vector<PositionRow> PositionList::readRows() { return readRows(shownBranch()); }

std::vector<PositionRow> PositionList::readRows(const QString& branch) {
    const PositionDecl& p = *form_.positions;
    QString sql = QStringLiteral("SELECT p.id, p.sandi, p.") + u(p.captionColumn);
    for (const QString& m : mappingColumns_)
        sql += QStringLiteral(", p.") + m;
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
        row.hasRow = !r.isNull(7 + m);
        for (int a = 0; a < amountColumns_.size(); ++a)
            row.amounts.push_back(r.decimal(8 + m + a));
        rows.push_back(std::move(row));
    }
    return rows;
}

// --- edits ---

bool PositionList::storeAmounts(const QString& branch, const QString& line, const QStringList& columns,
                                const QList<Decimal>& values) {
    QStringList names, literals, updates;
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
        updates << columns[i] + QLatin1Char('=') + values[i].toString();
    }
    return ExecSql(dm_, QStringLiteral("INSERT INTO ") + formTable() + QStringLiteral(" (") +
                            names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                            literals.join(QStringLiteral(", ")) + QStringLiteral(") ON DUPLICATE KEY UPDATE ") +
                            updates.join(QStringLiteral(", ")));
}

bool PositionList::saveAmount(const PositionRow& row, int amountSlot, const Decimal& value) {
    if (!row.editable() || konsol_ || amountSlot < 0 || amountSlot >= amountColumns_.size())
        return false;
    if (hasBranches_ && !chosenBranch())
        return false;
    const QString branch = shownBranch();
    if (!storeAmounts(branch, row.code, {amountColumns_[amountSlot]}, {value}))
        return false;
    afterLineSaved(branch, row.code, row.parent);
    return true;
}

bool PositionList::saveMapping(const PositionRow& row, int mappingSlot, const QString& text) {
    if (!row.editable() || konsol_)
        return false;
    return setMapping(row, mappingSlot, text);
}

bool PositionList::setMapping(const PositionRow& row, int mappingSlot, const QString& text) {
    if (IsBlank(row.code) || mappingSlot < 0 || mappingSlot >= mappingColumns_.size())
        return false;
    return ExecSql(dm_,
                   QStringLiteral("UPDATE ") + positionTable() + QStringLiteral(" SET ") + mappingColumns_[mappingSlot] +
                       QLatin1Char('=') + QuoteSql(text) + QStringLiteral(" WHERE sandi=") + QuoteSql(row.code),
                   true);
}

QString PositionList::AppendAccount(const QString& mapping, const QString& account) {
    return IsBlank(mapping) ? account : mapping + QLatin1Char(';') + account;
}

bool PositionList::appendAccount(const PositionRow& row, int mappingSlot, const QString& account) {
    if (IsBlank(account) || mappingSlot < 0 || mappingSlot >= row.mappings.size())
        return false;
    return setMapping(row, mappingSlot, AppendAccount(row.mappings[mappingSlot], account));
}

Decimal PositionList::sumOfChildren(const QString& branch, const QStringList& parents, const QString& column) {
    QStringList quoted;
    for (const QString& p : parents)
        quoted << QuoteSql(p);
    return decimalValue(QStringLiteral("SELECT SUM(") + column + QStringLiteral(") AS total FROM ") + formTable() +
                        QStringLiteral(" WHERE ") + branchCondition(branch) +
                        QStringLiteral("sandi_pos IN (SELECT sandi FROM ") + positionTable() +
                        QStringLiteral(" WHERE sandi_induk IN (") + quoted.join(QStringLiteral(", ")) +
                        QStringLiteral("))"));
}

bool PositionList::storeColumn(const QString& branch, const QString& column,
                               const QList<QPair<QString, Decimal>>& amounts) {
    QString head = QStringLiteral("INSERT INTO ") + formTable() + QStringLiteral(" (");
    QStringList names;
    if (form_.findColumn("flag_detail"))
        names << QStringLiteral("flag_detail");
    if (hasBranches_)
        names << QStringLiteral("sandi_kantor");
    names << QStringLiteral("sandi_pos") << column;
    head += names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
    const QString tail = QStringLiteral(" ON DUPLICATE KEY UPDATE ") + column + QStringLiteral("=VALUES(") + column +
                         QLatin1Char(')');
    bool ok = true;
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
        ok = ExecSql(dm_, head + rows.join(QStringLiteral(", ")) + tail) && ok;
    }
    return ok;
}

void PositionList::konsolSums(const QStringList& lines) {
    if (lines.isEmpty())
        return;
    QStringList quoted, sums, updates;
    for (const QString& l : lines)
        quoted << QuoteSql(l);
    for (const QString& c : amountColumns_) {
        sums << QStringLiteral("SUM(") + c + QLatin1Char(')');
        updates << c + QStringLiteral("=VALUES(") + c + QLatin1Char(')');
    }
    ExecSql(dm_, QStringLiteral("INSERT INTO ") + formTable() + QStringLiteral(" (flag_detail, sandi_kantor, sandi_pos, ") +
                     amountColumns_.join(QStringLiteral(", ")) + QStringLiteral(") SELECT 'D01', '000', sandi_pos, ") +
                     sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + formTable() +
                     QStringLiteral(" WHERE sandi_kantor <> '000' AND sandi_pos IN (") + quoted.join(QStringLiteral(", ")) +
                     QStringLiteral(") GROUP BY sandi_pos ON DUPLICATE KEY UPDATE ") + updates.join(QStringLiteral(", ")));
}

Decimal PositionList::sumOverBranches(const QString& line, const QString& column) {
    return decimalValue(QStringLiteral("SELECT SUM(") + column + QStringLiteral(") AS total FROM ") + formTable() +
                        QStringLiteral(" WHERE sandi_kantor <> '000' AND sandi_pos=") + QuoteSql(line));
}

void PositionList::recomputeParent(const QString& branch, const QString& parent) {
    if (IsBlank(parent))
        return;
    QList<Decimal> sums;
    for (const QString& column : amountColumns_)
        sums << sumOfChildren(branch, {parent}, column);
    storeAmounts(branch, parent, amountColumns_, sums);
}

void PositionList::afterLineSaved(const QString& branch, const QString& line, const QString& parent) {
    recomputeParent(branch, parent);
    if (rules_.afterSave)
        rules_.afterSave(*this, branch, line, parent);
}

// --- imports ---

bool PositionList::ask(const char* question, const QString& branchText) {
    return ShowMessageKind(dm_.prompter(), 3, u(question).replace(QStringLiteral("%1"), branchText));
}

void PositionList::tell(const char* message, const QString& branchText) {
    if (message)
        ShowMessageKind(dm_.prompter(), 1, u(message).replace(QStringLiteral("%1"), branchText));
}

Decimal PositionList::lineAmount(const QString& office, const QString& mapping, const PositionRow& row) {
    if (rules_.lineAmount)
        return rules_.lineAmount(*this, office, mapping, row);
    const Decimal amount = ledgerBalance(office, mapping);
    return form_.positions->signColumn ? amount * Decimal::fromInt(row.sign) : amount;
}

void PositionList::computeLine(const BranchChoice* branch, const PositionRow& row) {
    if (IsBlank(row.code))
        return;
    const QString office = branch ? branch->kodeKantor : QStringLiteral("*");
    const QString sandi = branch ? branch->sandiCabang : QString();
    bool stored = false;
    for (int m = 0; m < row.mappings.size(); ++m) {
        const QString& mapping = row.mappings[m];
        if (IsBlank(mapping))
            continue; // a line without a mapping keeps its amount
        storeAmounts(sandi, row.code, {amountColumns_[amountSlotOfMapping(m)]}, {lineAmount(office, mapping, row)});
        stored = true;
    }
    if (stored)
        afterLineSaved(sandi, row.code, row.parent);
}

namespace {

bool computed(const PositionRow& row) {
    if (IsBlank(row.code))
        return false;
    for (const QString& m : row.mappings)
        if (!IsBlank(m))
            return true;
    return false;
}

} // namespace

// Line by line, each save recomputes the line's parent from the table at that
// moment (one level). The same sequence run over the branch's rows in memory
// ends in the same amounts, which are then written in a few statements
// instead of several per line. Line amounts come from the ledger, never from
// the form's table, so computing them first changes nothing.
bool PositionList::canComputeTogether(const std::vector<PositionRow>& rows) const {
    if (rules_.afterSave && !rules_.afterSaves)
        return false;
    QSet<QString> codes;
    for (const PositionRow& row : rows) {
        if (IsBlank(row.code))
            continue;
        if (codes.contains(row.code))
            return false; // a code on two lines: the table sums them together
        codes.insert(row.code);
    }
    for (const PositionRow& row : rows)
        if (computed(row) && !IsBlank(row.parent) && !codes.contains(row.parent))
            return false;
    return true;
}

void PositionList::computeTogether(const BranchChoice* branch, const std::vector<PositionRow>& rows, Progress& lines) {
    const QString office = branch ? branch->kodeKantor : QStringLiteral("*");
    const QString sandi = branch ? branch->sandiCabang : QString();
    std::vector<PositionRow> state = rows;
    QHash<QString, int> at;
    QHash<QString, QList<int>> children;
    for (int i = 0; i < int(state.size()); ++i) {
        if (IsBlank(state[i].code))
            continue;
        at.insert(state[i].code, i);
        if (!IsBlank(state[i].parent))
            children[state[i].parent].append(i);
    }
    QList<int> written; // rows to write, in the order they were first saved
    QSet<int> seen;
    const auto touch = [&](int i) {
        state[size_t(i)].hasRow = true;
        if (!seen.contains(i)) {
            seen.insert(i);
            written.append(i);
        }
    };
    QStringList saved, parents;
    lines.start(QString(), qint64(rows.size()));
    qint64 done = 0;
    for (int i = 0; i < int(state.size()); ++i) {
        PositionRow& row = state[size_t(i)];
        if (computed(row)) {
            for (int m = 0; m < row.mappings.size(); ++m)
                if (!IsBlank(row.mappings[m]))
                    row.amounts[size_t(amountSlotOfMapping(m))] = lineAmount(office, row.mappings[m], row);
            touch(i);
            saved << row.code;
            if (!IsBlank(row.parent)) {
                // The parent becomes the sum of its children's rows, as the table holds them now.
                PositionRow& parent = state[size_t(at.value(row.parent))];
                for (size_t c = 0; c < parent.amounts.size(); ++c) {
                    Decimal sum;
                    for (int child : children.value(row.parent))
                        if (state[size_t(child)].hasRow)
                            sum += state[size_t(child)].amounts[c];
                    parent.amounts[c] = sum;
                }
                touch(at.value(row.parent));
                if (!parents.contains(row.parent))
                    parents << row.parent;
            }
        }
        lines.step(++done);
    }
    for (int c = 0; c < amountColumns_.size(); ++c) {
        QList<QPair<QString, Decimal>> amounts;
        for (int i : written)
            amounts.append({state[size_t(i)].code, state[size_t(i)].amounts[size_t(c)]});
        if (!amounts.isEmpty())
            storeColumn(sandi, amountColumns_[c], amounts);
    }
    if (rules_.afterSaves && !saved.isEmpty())
        rules_.afterSaves(*this, sandi, saved, parents);
    lines.finish();
}

Decimal PositionList::ledgerBalance(const QString& office, const QString& accounts) {
    return ledger_.ledgerBalance(office, accounts, reportDate_);
}

void PositionList::computeLines(const BranchChoice* branch, const std::vector<PositionRow>& rows, Progress& lines) {
    if (canComputeTogether(rows))
        return computeTogether(branch, rows, lines);
    lines.start(QString(), qint64(rows.size()));
    qint64 done = 0;
    for (const PositionRow& row : rows) {
        computeLine(branch, row);
        lines.step(++done);
    }
    lines.finish();
}

bool PositionList::importChosen(Progress& lines) {
    const BranchChoice* branch = chosenBranch();
    if (hasBranches_ && !branch)
        return false;
    const QString text = branch ? branch->text : QString();
    if (rules_.rows == RowCreation::WhenEmptyAtImport)
        createRowsIfNone({});
    if (!ask(rules_.importQuestion, text))
        return false;
    ledger_.clear();
    if (rules_.rows == RowCreation::RebuildAtImport) {
        ExecSql(dm_, QStringLiteral("DELETE FROM ") + formTable());
        createRowsIfNone({});
    }
    computeLines(branch, readRows(branch ? branch->sandiCabang : QString()), lines);
    tell(rules_.importDone, text);
    return true;
}

bool PositionList::importAll(Progress& lines, Progress& branches) {
    if (!hasBranches_ || !ask(rules_.importAllQuestion, {}))
        return false;
    ledger_.clear();
    if (rules_.zeroBeforeImportAll) {
        QStringList zero;
        for (const QString& a : amountColumns_)
            zero << a + QStringLiteral(" = 0");
        ExecSql(dm_, QStringLiteral("UPDATE ") + formTable() + QStringLiteral(" SET ") + zero.join(QStringLiteral(", ")));
    }
    const qint64 total = branches_.size();
    for (qint64 i = 0; i < total; ++i) {
        const BranchChoice& b = branches_[int(i)];
        branches.start(QStringLiteral("% ") + b.text, total);
        branches.step(i);
        createRowsIfNone(b.sandiCabang);
        computeLines(&b, readRows(b.sandiCabang), lines);
        branches.step(i + 1);
    }
    branches.finish();
    tell(rules_.importAllDone, {});
    return true;
}

bool PositionList::importItem(const PositionRow& row) {
    const BranchChoice* branch = chosenBranch();
    if (hasBranches_ && !branch)
        return false;
    if (!ask(rules_.importItemQuestion, {}))
        return false;
    ledger_.clear();
    computeLine(branch, row);
    return true;
}

// --- View Konsol and totals ---

void PositionList::setKonsol(bool down) {
    if (down == konsol_)
        return;
    konsol_ = down;
    if (down && rules_.konsol)
        rules_.konsol(*this);
}

bool PositionList::updateKonsol(Progress& rows) {
    if (!rules_.updateKonsol || !ask(rules_.updateKonsolQuestion, {}))
        return false;
    rules_.updateKonsol(*this, rows);
    tell(rules_.updateKonsolDone, {});
    return true;
}

QList<PositionTotal> PositionList::totals() {
    return rules_.totals ? rules_.totals(*this, shownBranch()) : QList<PositionTotal>();
}

} // namespace mirel::forms
