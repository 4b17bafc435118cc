/*
 * Runs Import for the chosen branch, Import All over the listed branches, and Import Item for one
 * line, each asking and telling through the form's rules. Every computation clears the ledger
 * first so balances are read anew. A line's amounts come from the rules' own computation
 * (lineAmounts or lineAmount) or from ledger balances of its mappings. Lines are either saved one
 * by one, each followed by the edits' parent recomputation, or worked out together in memory and
 * written one statement per column with a single afterSaves call. canComputeTogether decides
 * between the two.
 */
#include "core/forms/PositionImport.h"

#include "core/base/Progress.h"
#include "core/base/Text.h"
#include "core/common/LedgerBalances.h"
#include "core/forms/PositionBranches.h"
#include "core/forms/PositionFigures.h"
#include "core/forms/PositionRules.h"

#include <QHash>
#include <QSet>

namespace mirel::forms {

namespace {

// A line counts as computed when it has a code and at least one nonblank mapping.
bool computed(const PositionRow& row) {
    if (IsBlank(row.code))
        return false;
    for (const QString& m : row.mappings)
        if (!IsBlank(m))
            return true;
    return false;
}

// A null branch means the whole bank: office "*" for the ledger and an empty sandi for the rows.
QString officeOf(const Office* branch) { return branch ? branch->kodeKantor : QStringLiteral("*"); }
QString sandiOf(const Office* branch) { return branch ? branch->sandiCabang : QString(); }

} // namespace

Decimal PositionImport::lineAmount(const QString& office, const QString& mapping, const PositionRow& row) {
    if (rules_.lineAmount)
        return rules_.lineAmount(p_.figures, office, mapping, row);
    const Decimal amount = p_.figures.ledgerBalance(office, mapping);
    // With a sign column the balance is multiplied by the line's sign, so a balance of 100 with
    // sign -1 gives -100.
    return p_.rows.form().positions->signColumn ? amount * Decimal::fromInt(row.sign) : amount;
}

bool PositionImport::mayCompute(const PositionRow& row) const {
    // A form with its own computation may compute any coded line. Otherwise only mapped lines are
    // computed.
    return rules_.lineAmounts ? !IsBlank(row.code) : computed(row);
}

bool PositionImport::computeInto(const QString& office, PositionRow& row) {
    if (IsBlank(row.code))
        return false;
    if (rules_.lineAmounts)
        return rules_.lineAmounts(p_.figures, row, row.amounts);
    if (!computed(row))
        return false;
    // Each nonblank mapping m fills the slot amountSlotOfMapping(m). All other slots keep the
    // values read from the table.
    for (int m = 0; m < row.mappings.size(); ++m)
        if (!IsBlank(row.mappings[m]))
            row.amounts[size_t(p_.rows.amountSlotOfMapping(m))] = lineAmount(office, row.mappings[m], row);
    return true;
}

void PositionImport::computeLine(const Office* branch, const PositionRow& row) {
    if (IsBlank(row.code))
        return;
    const QString sandi = sandiOf(branch);
    // The row is copied so the caller's row stays as it was read.
    PositionRow line = row;
    if (!computeInto(officeOf(branch), line))
        return; // a line without a mapping keeps its amount
    // Only the amounts of a mapping are written; the rest of the row stays.
    QStringList columns;
    QList<Decimal> values;
    for (int a = 0; a < p_.rows.amountColumns().size(); ++a) {
        // With the form's own computation, every non-computed column is written. Otherwise only
        // the columns some mapping fills are written: with mappings {"", "acc"} and mapping 1 in
        // slot 2, only column 2 is stored.
        bool written = rules_.lineAmounts != nullptr && !p_.rows.isComputed(a);
        for (int m = 0; m < row.mappings.size() && !written; ++m)
            written = !IsBlank(row.mappings[m]) && p_.rows.amountSlotOfMapping(m) == a;
        if (written) {
            columns << p_.rows.amountColumns()[a];
            values << line.amounts[size_t(a)];
        }
    }
    p_.rows.storeAmounts(sandi, row.code, columns, values);
    // Recomputes the parent from the table after this line's save.
    p_.edits.afterLineSaved(sandi, row.code, row.parent);
}

// Line by line, each save recomputes the line's parent from the table at that
// moment (one level). The same sequence run over the branch's rows in memory
// ends in the same amounts, which are then written in a few statements
// instead of several per line. Line amounts come from the ledger, never from
// the form's table, so computing them first changes nothing.
bool PositionImport::canComputeTogether(const std::vector<PositionRow>& rows) const {
    // A form with only a per-line afterSave hook needs it called after each line, which the
    // grouped path does not do.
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
    // A computed line whose parent is missing from the rows would make at.value() return 0 and sum
    // into the first row instead.
    for (const PositionRow& row : rows)
        if (mayCompute(row) && !IsBlank(row.parent) && !codes.contains(row.parent))
            return false;
    return true;
}

void PositionImport::computeTogether(const Office* branch, const std::vector<PositionRow>& rows, Progress& lines) {
    const QString office = officeOf(branch);
    const QString sandi = sandiOf(branch);
    // A working copy in which hasRow marks the rows the table would hold at each step.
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
    // Marks the row as existing and records it once, in the order it was first saved, for the
    // column writes.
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
        if (computeInto(office, row)) {
            touch(i);
            saved << row.code;
            // Only one level is summed, as in the line-by-line save: the parent's own parent is
            // not recomputed here.
            if (rules_.parentSums && !IsBlank(row.parent)) {
                // The parent becomes the sum of its children's rows, as the table holds them now.
                PositionRow& parent = state[size_t(at.value(row.parent))];
                // Only children that have a row are counted. With children A=5 (has a row) and B=3
                // (no row yet), the parent is 5 until B is computed, and 8 after.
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
    const QStringList& columns = p_.rows.amountColumns();
    // One storeColumn per amount column covers every written row. Columns with nothing to write
    // are skipped.
    for (int c = 0; c < columns.size(); ++c) {
        QList<QPair<QString, Decimal>> amounts;
        for (int i : written)
            amounts.append({state[size_t(i)].code, state[size_t(i)].amounts[size_t(c)]});
        if (!amounts.isEmpty())
            p_.rows.storeColumn(sandi, columns[c], amounts);
    }
    // The set-level hook receives every saved line and every recomputed parent at once.
    if (rules_.afterSaves && !saved.isEmpty())
        rules_.afterSaves(p_.figures, sandi, saved, parents);
    lines.finish();
}

void PositionImport::computeLines(const Office* branch, const std::vector<PositionRow>& rows, Progress& lines) {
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

bool PositionImport::askChosen() {
    const Office* branch = p_.branches.chosen();
    // A branch form with no branch chosen stops here without asking.
    if (p_.rows.hasBranches() && !branch)
        return false;
    // Rows are created before the question, so they exist even if the user answers No.
    if (rules_.rows == RowCreation::WhenEmptyAtImport)
        p_.rows.createIfNone({});
    return AskRule(prompter_, rules_.importQuestion, branch ? branch->text() : QString());
}

void PositionImport::computeChosen(Progress& lines) {
    const Office* branch = p_.branches.chosen();
    // Cleared so that this run reads the ledger anew.
    p_.ledger.clear();
    if (rules_.rows == RowCreation::RebuildAtImport) {
        // Every row is deleted and the rows are created again before the computation reads them.
        p_.rows.deleteAll();
        p_.rows.createIfNone({});
    }
    computeLines(branch, p_.rows.read(sandiOf(branch)), lines);
}

void PositionImport::tellChosen() {
    const Office* branch = p_.branches.chosen();
    TellRule(prompter_, rules_.importDone, branch ? branch->text() : QString());
}

// A whole-bank form never asks, and Import All does nothing for it.
bool PositionImport::askAll() { return p_.rows.hasBranches() && AskRule(prompter_, rules_.importAllQuestion, {}); }

void PositionImport::computeAll(Progress& lines, Progress& branches) {
    p_.ledger.clear();
    // All amounts are zeroed before any branch is computed.
    if (rules_.zeroBeforeImportAll)
        p_.rows.zeroAll();
    const QList<Office>& list = p_.branches.list();
    const qint64 total = list.size();
    for (qint64 i = 0; i < total; ++i) {
        const Office& b = list[int(i)];
        // The branch gauge is restarted for each branch with its name as the label. It steps to i
        // before that branch's lines and to i+1 after them.
        branches.start(QStringLiteral("% ") + b.text(), total);
        branches.step(i);
        // Rows are created first so that read() returns the branch's lines.
        p_.rows.createIfNone(b.sandiCabang);
        computeLines(&b, p_.rows.read(b.sandiCabang), lines);
        branches.step(i + 1);
    }
    branches.finish();
}

void PositionImport::tellAll() { TellRule(prompter_, rules_.importAllDone, {}); }

bool PositionImport::importItem(const PositionRow& row) {
    const Office* branch = p_.branches.chosen();
    if (p_.rows.hasBranches() && !branch)
        return false;
    if (!AskRule(prompter_, rules_.importItemQuestion, {}))
        return false;
    // A single line is recomputed against a freshly read ledger and saved with its parent.
    p_.ledger.clear();
    computeLine(branch, row);
    return true;
}

} // namespace mirel::forms
